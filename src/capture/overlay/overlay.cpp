// SPDX-License-Identifier: MIT
#include "capture/overlay/overlay.h"

#include "capture/grab/capture_region.h"
#include "capture/marks/mark_renderer.h"
#include "capture/overlay/magnifier.h"
#include "capture/picture/picture_output.h"
#include "core/bitmap_file.h"
#include "core/twips.h"

namespace morrowlin {

namespace {

// How the overlay's lines in the log start.
constexpr const char* kSaveLog = "save";
constexpr const char* kCopyLog = "copy";

PixelSize SizeOf(const PixelRect& region) { return {region.w, region.h}; }

}  // namespace

CaptureOverlay::CaptureOverlay(SelectionState& selection, OverlayRoles roles, OverlayView& view)
    : selection_(selection), roles_(roles), view_(view) {}

void CaptureOverlay::Load(WindowListing listing) {
  // The frozen screen stays in memory for the life of the overlay: the
  // region the user picks is cut from it, never taken from the live screen
  // again (where the message box and the save dialog may still show). The
  // monitors are read anew at every opening.
  if (listing == WindowListing::WhileCopying) listedAside_.emplace(roles_.Get<Windowing>());
  if (auto grabbed = FrozenScreen::Grab(roles_)) frozen_.emplace(std::move(*grabbed));
  std::vector<WindowRecord> windows;
  if (listedAside_) {
    windows = listedAside_->Take();
  } else {
    windows = roles_.Get<Windowing>().ListWindows();
  }
  const PixelRect area = frozen_ ? frozen_->Area() : roles_.Get<Screen>().VirtualScreen();
  if (!frozen_) roles_.Get<Diagnostics>().Log("overlay: the screen could not be copied");
  view_.SetBounds(area);
  view_.ShowPicture(frozen_ ? &*frozen_ : nullptr);
  // On top before it shows, not only in the move that shows it: under
  // 64-bit Wine a window made topmost in the move that shows it lost the
  // pointer's last moves of a drag, so that a selection ended short.
  SetTopmost(true);
  StartSession(windows);
}

WindowCandidates CaptureOverlay::ListedCandidates(const std::vector<WindowRecord>& windows) const {
  const PixelRect screen = frozen_ ? frozen_->Area() : roles_.Get<Screen>().VirtualScreen();
  std::vector<MonitorInfo> monitors = frozen_ ? frozen_->Monitors() : std::vector<MonitorInfo>{};
  return WindowCandidates(windows, std::move(monitors), screen, view_.Window());
}

void CaptureOverlay::StartSession(const std::vector<WindowRecord>& windows) {
  OverlaySetup setup;
  setup.screen = frozen_ ? frozen_->Area() : roles_.Get<Screen>().VirtualScreen();
  setup.monitors = frozen_ ? frozen_->Monitors() : std::vector<MonitorInfo>{};
  setup.candidates = ListedCandidates(windows);
  const PixelRect remembered =
      SelectionToPixels(selection_.Left, selection_.Top, selection_.Width, selection_.Height);
  if (remembered.w > 0 && remembered.h > 0) setup.remembered = remembered;
  setup.history = selection_.History.NewestFirst();
  setup.pointer = view_.PointerPosition();
  const FrozenScreen* frozen = frozen_ ? &*frozen_ : nullptr;
  setup.colourAt = [frozen](Point p) -> std::optional<Colour> {
    if (!frozen) return std::nullopt;
    return ColourAt(*frozen, p);
  };
  setup.measureLabel = [this](const std::string& text) { return view_.MeasureLabel(text); };
  setup.measureText = [this](const std::string& text, int fontPixels) {
    return roles_.Get<PictureDrawing>().MeasureMarkText(text, fontPixels);
  };
  session_.emplace(std::move(setup));
  view_.SceneChanged(session_->Scene(), ~0U);
}

void CaptureOverlay::Leave() {
  // The frozen screen goes with the overlay: nothing of it is kept between
  // openings.
  view_.ShowPicture(nullptr);
  frozen_.reset();
  unloaded_ = true;
  view_.Unload();
}

void CaptureOverlay::Close() {
  if (!unloaded_) Leave();
}

void CaptureOverlay::SetTopmost(bool topmost) {
  roles_.Get<Windowing>().SetWindowPos(view_.Window(),
                                       topmost ? os::HwndTopmost : os::HwndNoTopmost, 0, 0, 0, 0,
                                       os::SwpNoMoveNoSize);
}

OverlayOutcome CaptureOverlay::SaveToFile(const std::function<std::vector<std::uint8_t>()>& picture,
                                          PixelSize size) {
  const SaveChoice choice = ChooseSaveFile(roles_, view_.Window(), kSaveLog);
  if (!choice.file) {
    switch (choice.ended.result) {
      case PictureSaveResult::Cancelled:
        return {};
      case PictureSaveResult::NameTooLong:
        return {OverlayResult::NameTooLong, {}, {}, {}};
      default:
        return {OverlayResult::SaveFailed, {}, {}, {}};
    }
  }
  for (int pass = 0; pass < kEventPassesBeforeSave; ++pass)
    roles_.Get<Windowing>().ProcessPendingEvents();
  std::vector<std::uint8_t> region = picture();
  if (region.empty()) return {OverlayResult::SaveFailed, {}, {}, {}};
  const PictureSaveOutcome saved =
      WriteChosenFile(roles_, *choice.file, Picture{std::move(region), size}, kSaveLog);
  if (saved.result != PictureSaveResult::Saved) return {OverlayResult::SaveFailed, {}, {}, {}};
  OpenSavedPicture(roles_, saved.file, kSaveLog);
  return {OverlayResult::Saved, saved.file, {}, {}};
}

bool CaptureOverlay::CopyToClipboard(std::vector<std::uint8_t> region, PixelSize size) {
  if (region.empty()) return false;
  return CopyPicture(roles_, view_.Window(), Picture{std::move(region), size}, kCopyLog) !=
         ClipboardOutcome::NotPut;
}

OverlayOutcome CaptureOverlay::Edit(const SessionInput& input) {
  if (unloaded_ || !session_) return {};
  const OverlayReaction reaction = input(*session_);
  if (reaction.changed != 0) view_.SceneChanged(session_->Scene(), reaction.changed);
  if (reaction.movePointerTo) view_.MovePointer(*reaction.movePointerTo);
  return CarryOut(reaction.outcome);
}

OverlayOutcome CaptureOverlay::CarryOut(const SessionOutcome& outcome) {
  switch (outcome.action) {
    case OverlayAction::HandOver:
      return {OverlayResult::HandedOver, {}, outcome.region, {}, outcome.use, outcome.marks};
    case OverlayAction::AskQuestion:
      return Ask(outcome);
    case OverlayAction::CopyColour:
      if (!roles_.Get<Clipboard>().CopyTextToClipboard(view_.Window(), outcome.text)) {
        SetTopmost(false);
        return {OverlayResult::CopyFailed, {}, {}, {}};
      }
      Leave();
      return {};
    case OverlayAction::Leave:
      Leave();
      return {};
    case OverlayAction::ChooseColour:
      if (const auto chosen = view_.ChooseColour(session_->Scene().marking.colour)) {
        return Edit([&](OverlaySession& session) { return session.SetColour(*chosen); });
      }
      return {};
    case OverlayAction::None:
      return {};
  }
  return {};
}

OverlayOutcome CaptureOverlay::Copy(const PixelRect& region, const std::vector<Mark>& marks) {
  if (unloaded_) return {};
  SetTopmost(false);
  if (!CopyToClipboard(MarkedRegion(region, marks), SizeOf(region))) {
    return {OverlayResult::CopyFailed, {}, {}, {}};
  }
  RememberRegionAndUnload(region);
  return {OverlayResult::Copied, {}, region, {}};
}

OverlayOutcome CaptureOverlay::Save(const PixelRect& region, const std::vector<Mark>& marks) {
  if (unloaded_) return {};
  SetTopmost(false);
  OverlayOutcome saved = SaveToFile([&] { return MarkedRegion(region, marks); }, SizeOf(region));
  // Cancelled: stays open, no longer topmost, with its rectangle; not
  // saved: stays as it was for another try.
  if (saved.result != OverlayResult::Saved) return saved;
  RememberRegionAndUnload(region);
  saved.region = region;
  return saved;
}

OverlayOutcome CaptureOverlay::Take(const PixelRect& region, const std::vector<Mark>& marks) {
  if (unloaded_) return {};
  std::vector<std::uint8_t> picture = MarkedRegion(region, marks);
  if (picture.empty()) return {};
  RememberRegionAndUnload(region);
  return {OverlayResult::Taken, {}, region, std::move(picture)};
}

OverlayOutcome CaptureOverlay::TakeIfKept(const PixelRect& region, const std::vector<Mark>& marks,
                                          const std::function<bool(const Picture&)>& keep) {
  if (unloaded_) return {};
  Picture picture{MarkedRegion(region, marks), SizeOf(region)};
  if (picture.bitmapFile.empty()) return {};
  if (!keep(picture)) {
    SetTopmost(false);
    return {};
  }
  RememberRegionAndUnload(region);
  return {OverlayResult::Taken, {}, region, std::move(picture.bitmapFile)};
}

// The question of the double-click: the overlay is not on top while it is
// asked, so that the question shows over it, and back on top when the user
// goes back to choosing. It stands over the rectangle asked about, on that
// rectangle's monitor.
OverlayOutcome CaptureOverlay::Ask(const SessionOutcome& outcome) {
  SetTopmost(false);
  QuestionAnswer answer = QuestionAnswer::Cancel;
  switch (roles_.Get<Dialogs>().ShowMessageBoxOver(view_.Window(), kSaveQuestion, kPromptTitle,
                                                   os::MbYesNoCancel, outcome.region)) {
    case os::IdYes:
      answer = QuestionAnswer::Yes;
      break;
    case os::IdNo:
      answer = QuestionAnswer::No;
      break;
    default:
      SetTopmost(true);
      break;
  }
  return Edit([answer](OverlaySession& session) { return session.Answer(answer); });
}

std::vector<std::uint8_t> CaptureOverlay::MarkedRegion(const PixelRect& region,
                                                       const std::vector<Mark>& marks) const {
  if (!frozen_) return {};
  // The region and the frozen screen are both in desktop pixels.
  if (marks.empty()) {
    auto cropped = frozen_->CropToBitmapFile(region);
    return cropped ? std::move(*cropped) : std::vector<std::uint8_t>{};
  }
  // The same renderer as the window's draws the marks into the picture, so
  // that what is kept is what the user saw.
  const PixelView frozen{frozen_->Area(), frozen_->Bits()};
  const auto rows = roles_.Get<PictureDrawing>().DrawPicture(
      PixelSize{region.w, region.h},
      [&](Drawing& drawing) { DrawMarkedPicture(drawing, frozen, region, marks); });
  if (!rows) {
    roles_.Get<Diagnostics>().Log("overlay: the marked picture of " + std::to_string(region.w) +
                                  "x" + std::to_string(region.h) + " could not be drawn");
    return {};
  }
  auto file = BitmapFileFrom32BitRows(rows->data(), PixelRect{0, 0, region.w, region.h},
                                      PixelRect{0, 0, region.w, region.h});
  return file ? std::move(*file) : std::vector<std::uint8_t>{};
}

void CaptureOverlay::RememberRegionAndUnload(const PixelRect& region) {
  if (const auto twips = PixelsToSelection(region)) {
    selection_.Left = twips->left;
    selection_.Top = twips->top;
    selection_.Width = twips->width;
    selection_.Height = twips->height;
  }
  Leave();
}

void CaptureOverlay::Resume() {
  if (!unloaded_) SetTopmost(true);
}

}  // namespace morrowlin
