// SPDX-License-Identifier: MIT
#include "capture/overlay.h"

#include <algorithm>
#include <cmath>

#include "capture/capture_region.h"
#include "capture/magnifier.h"
#include "capture/mark_renderer.h"
#include "capture/monitor_layout.h"
#include "capture/picture_encoding.h"
#include "capture/picture_file_name.h"
#include "capture/size_label.h"
#include "core/bitmap_file.h"
#include "core/number_rules.h"
#include "core/picture_format.h"
#include "core/temporary_name.h"
#include "core/twips.h"

namespace morrowlin {

CaptureOverlay::CaptureOverlay(ProgramState& state, Desktop& desktop, OverlayView& view)
    : state_(state), desktop_(desktop), view_(view) {}

CaptureOverlay::~CaptureOverlay() {
  if (frozen_ && state_.OpenOverlayScreen == &*frozen_) state_.OpenOverlayScreen = nullptr;
}

void CaptureOverlay::Load() {
  // The frozen screen stays in memory for the life of the overlay: the
  // region the user picks is cut from it, never taken from the live screen
  // again (where the message box and the save dialog may still show). The
  // monitors are read anew at every opening.
  if (auto grabbed = FrozenScreen::Grab(desktop_)) frozen_.emplace(std::move(*grabbed));
  const PixelRect area = frozen_ ? frozen_->Area() : desktop_.VirtualScreen();
  origin_ = Point{area.x, area.y};
  if (!frozen_) desktop_.Log("overlay: the screen could not be copied");
  state_.OpenOverlayScreen = frozen_ ? &*frozen_ : nullptr;
  view_.SetBounds(area);
  view_.ShowPicture(frozen_ ? &*frozen_ : nullptr);
  SetTopmost(true);

  // The remembered selection is in desktop coordinates; the window's start
  // at the virtual screen's top-left.
  SelectionShape shape = shape_;
  shape.Left = state_.SelLeft - static_cast<double>(origin_.x) * TWIPS_PER_PIXEL;
  shape.Top = state_.SelTop - static_cast<double>(origin_.y) * TWIPS_PER_PIXEL;
  shape.Width = state_.SelWidth;
  shape.Height = state_.SelHeight;
  SetShape(shape);
  StartSession();
}

void CaptureOverlay::StartSession() {
  OverlaySetup setup;
  setup.screen = frozen_ ? frozen_->Area() : desktop_.VirtualScreen();
  setup.monitors = frozen_ ? frozen_->Monitors() : std::vector<MonitorInfo>{};
  // Read before the overlay shows: afterwards it would cover them all.
  setup.candidates =
      WindowCandidates(desktop_.ListWindows(), setup.monitors, setup.screen, view_.Window());
  const PixelRect remembered =
      SelectionToPixels(state_.SelLeft, state_.SelTop, state_.SelWidth, state_.SelHeight);
  if (remembered.w > 0 && remembered.h > 0) setup.remembered = remembered;
  setup.history = state_.History.NewestFirst();
  setup.pointer = view_.PointerPosition();
  const FrozenScreen* frozen = frozen_ ? &*frozen_ : nullptr;
  setup.colourAt = [frozen](Point p) -> std::optional<Colour> {
    if (!frozen) return std::nullopt;
    return ColourAt(*frozen, p);
  };
  setup.measureLabel = [this](const std::string& text) { return view_.MeasureLabel(text); };
  setup.measureText = [this](const std::string& text, int fontPixels) {
    return desktop_.MeasureMarkText(text, fontPixels);
  };
  session_.emplace(std::move(setup));
  view_.SceneChanged(session_->Scene(), ~0U);
}

// A rectangle that is not shown is no target for a press or a double-click.
bool CaptureOverlay::Contains(double x, double y) const {
  return shape_.Visible && shape_.Left <= x && x <= shape_.Left + shape_.Width && shape_.Top <= y &&
         y <= shape_.Top + shape_.Height;
}

bool CaptureOverlay::StrictlyContains(double x, double y) const {
  return shape_.Visible && shape_.Left < x && x < shape_.Left + shape_.Width && shape_.Top < y &&
         y < shape_.Top + shape_.Height;
}

void CaptureOverlay::SetShape(const SelectionShape& shape) {
  if (shape == shape_) return;
  shape_ = shape;
  view_.ShapeChanged(shape_);
  ShowSizeLabel();
}

void CaptureOverlay::ShowSizeLabel() {
  const PixelRect picture = SelectionToPixels(shape_.Left, shape_.Top, shape_.Width, shape_.Height);
  // Shown while dragging, and afterwards for a rectangle that gives a
  // picture (not for the one collapsed into the corner).
  if (!shape_.Visible || (!Dragging && (picture.w <= 0 || picture.h <= 0))) {
    view_.ShowSizeLabel(std::nullopt);
    return;
  }
  const PixelRect outline{TwipsToPixels(shape_.Left), TwipsToPixels(shape_.Top),
                          TwipsToPixels(shape_.Width), TwipsToPixels(shape_.Height)};
  const std::string text = SizeLabelText(picture);
  // On the monitor of the rectangle's corner, in the window's coordinates.
  const std::vector<MonitorInfo> monitors =
      frozen_ ? frozen_->Monitors() : std::vector<MonitorInfo>{};
  const auto monitor =
      MonitorNearest(monitors, Point{outline.x + origin_.x, outline.y + origin_.y});
  const PixelRect bounds =
      monitor ? Relative(monitor->bounds, origin_) : Relative(desktop_.VirtualScreen(), origin_);
  view_.ShowSizeLabel(SizeLabel{text, PlaceSizeLabel(outline, view_.MeasureLabel(text), bounds)});
}

void CaptureOverlay::Leave() {
  // The frozen screen goes with the overlay: nothing of it is kept between
  // openings.
  if (frozen_ && state_.OpenOverlayScreen == &*frozen_) state_.OpenOverlayScreen = nullptr;
  view_.ShowPicture(nullptr);
  frozen_.reset();
  unloaded_ = true;
  view_.Unload();
}

void CaptureOverlay::KeyDown(int keyCode) {
  if (keyCode == kEscapeKey && !unloaded_) Leave();
}

void CaptureOverlay::Close() {
  if (!unloaded_) Leave();
}

void CaptureOverlay::SetTopmost(bool topmost) {
  desktop_.SetWindowPos(view_.Window(), topmost ? os::HwndTopmost : os::HwndNoTopmost, 0, 0, 0, 0,
                        os::SwpNoMoveNoSize);
}

void CaptureOverlay::MouseDown(int button, int, double x, double y) {
  if (unloaded_) return;
  if (button == kRightButton) {
    // A right click takes a shown rectangle away (back to choosing) and,
    // with none shown, leaves.
    Dragging = false;
    if (shape_.Visible) {
      SelectionShape hidden = shape_;
      hidden.Visible = false;
      SetShape(hidden);
    } else {
      Leave();
    }
    return;
  }
  if (button != kLeftButton) return;
  DownX = x;
  DownY = y;
  // A press on the shown rectangle, edges included, keeps it (it may be the
  // first half of a double-click); any other press starts a new one.
  if (Contains(x, y)) return;
  AnchorX = x;
  AnchorY = y;
  Dragging = true;
  // Nothing is shown until the pointer moves: a click alone leaves no
  // rectangle, and a right click after it still leaves.
  SetShape(SelectionShape{x, y, 0, 0, false});
}

void CaptureOverlay::MouseMove(int button, int, double x, double y) {
  if ((button & kLeftButton) == 0 || !Dragging || unloaded_) return;
  // The rectangle between the press and the pointer, whichever way the
  // pointer went.
  const double width = std::abs(x - AnchorX);
  const double height = std::abs(y - AnchorY);
  SetShape(SelectionShape{std::min(AnchorX, x), std::min(AnchorY, y), width, height,
                          width > 0 || height > 0});
}

void CaptureOverlay::MouseUp(int button, int shift, double x, double y) {
  // The release point ends the drag, whether or not its last move arrived.
  if (button != kLeftButton || !Dragging) return;
  MouseMove(kLeftButton, shift, x, y);
  Dragging = false;
  ShowSizeLabel();
}

std::vector<std::uint8_t> CaptureOverlay::SelectedRegion() const {
  if (!frozen_) return {};
  const PixelRect region =
      Relative(SelectionToPixels(shape_.Left, shape_.Top, shape_.Width, shape_.Height),
               Point{-origin_.x, -origin_.y});
  auto cropped = frozen_->CropToBitmapFile(region);
  return cropped ? std::move(*cropped) : std::vector<std::uint8_t>{};
}

OverlayOutcome CaptureOverlay::SaveToFile() {
  return SaveToFile([this] { return SelectedRegion(); });
}

OverlayOutcome CaptureOverlay::SaveToFile(
    const std::function<std::vector<std::uint8_t>()>& picture) {
  const SaveDialogAnswer answer = desktop_.ShowSaveDialog(view_.Window(), kSaveFilter);
  if (answer.name.empty()) return {};
  // The format and the opening follow the name the file system will give
  // the file, not the one as typed ("b.png." is stored as "b.png").
  const std::string stored = NameAsStored(answer.name);
  if (stored.empty() || stored.back() == '\\' || stored.back() == '/') {
    desktop_.Log("save: no file name is left of \"" + answer.name + "\"");
    return {OverlayResult::SaveFailed, {}, {}, {}};
  }
  const std::string name = NameWithTypeExtension(stored, kSaveFilter, answer.filterIndex);
  if (LastPartTooLong(name)) {
    desktop_.Log("save: the file name is too long: " + name);
    return {OverlayResult::NameTooLong, {}, {}, {}};
  }
  for (int pass = 0; pass < kEventPassesBeforeSave; ++pass) desktop_.ProcessPendingEvents();
  const std::vector<std::uint8_t> region = picture();
  if (region.empty()) return {OverlayResult::SaveFailed, {}, {}, {}};
  const PictureWrite written =
      WritePictureFile(desktop_, desktop_, name, FormatOfFileName(name), region);
  if (written == PictureWrite::NotEncoded) {
    desktop_.Log("save: the picture could not be encoded for " + name);
    return {OverlayResult::SaveFailed, {}, {}, {}};
  }
  if (written != PictureWrite::Written) return {OverlayResult::SaveFailed, {}, {}, {}};
  // A name with another extension is saved as typed, but only a picture is
  // handed to the shell: it would run "shot.cmd" as a program.
  if (IsPictureFileName(name)) {
    // The picture is saved either way; only the log hears of it.
    if (const SystemResult opened = desktop_.ShellExecuteOpen(name); !opened.done) {
      desktop_.Log("save: " + name + " could not be opened: " + opened.reason);
    }
  }
  return {OverlayResult::Saved, name, {}, {}};
}

bool CaptureOverlay::CopyToClipboard() { return CopyToClipboard(SelectedRegion()); }

bool CaptureOverlay::CopyToClipboard(const std::vector<std::uint8_t>& region) {
  if (region.empty()) return false;
  // Programs that read a PNG take it with better fidelity than the bitmap;
  // without one, the bitmap alone still serves every program.
  const auto png = desktop_.EncodePng(region);
  if (!png) desktop_.Log("copy: no PNG could be made; the bitmap goes on the clipboard alone");
  const ClipboardOutcome outcome = desktop_.PutBitmapOnClipboard(
      view_.Window(), region, png.value_or(std::vector<std::uint8_t>{}));
  if (png && outcome == ClipboardOutcome::BitmapOnly) {
    desktop_.Log("copy: the clipboard did not take the PNG; the bitmap is there alone");
  }
  return outcome != ClipboardOutcome::NotPut;
}

void CaptureOverlay::RememberSelectionAndUnload() {
  // All four values or none: a region remembered in part would be one the
  // user never chose.
  const auto left = ToInt32(shape_.Left + static_cast<double>(origin_.x) * TWIPS_PER_PIXEL);
  const auto top = ToInt32(shape_.Top + static_cast<double>(origin_.y) * TWIPS_PER_PIXEL);
  const auto width = ToInt32(shape_.Width);
  const auto height = ToInt32(shape_.Height);
  if (left && top && width && height) {
    state_.SelLeft = *left;
    state_.SelTop = *top;
    state_.SelWidth = *width;
    state_.SelHeight = *height;
  }
  Leave();
}

OverlayOutcome CaptureOverlay::DoubleClick() {
  if (unloaded_ || !StrictlyContains(DownX, DownY)) return {};
  SetTopmost(false);
  switch (desktop_.ShowMessageBox(view_.Window(), kSaveQuestion, kPromptTitle, os::MbYesNoCancel)) {
    case os::IdYes: {
      OverlayOutcome saved = SaveToFile();
      // Cancelled: stays open, no longer topmost, with its rectangle.
      // Nothing saved: the overlay stays as it was for another try.
      if (saved.result == OverlayResult::Saved) RememberSelectionAndUnload();
      return saved;
    }
    case os::IdNo:
      if (!CopyToClipboard()) return {OverlayResult::CopyFailed, {}, {}, {}};
      RememberSelectionAndUnload();
      return {OverlayResult::Copied, {}, {}, {}};
    default:
      SetTopmost(true);
      // Nothing is left drawn: the next right click leaves.
      SetShape(SelectionShape{0, 0, 0, 0, false});
      return {};
  }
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
    case OverlayAction::Copy: {
      SetTopmost(false);
      if (!CopyToClipboard(MarkedRegion(outcome.region, outcome.marks))) {
        return {OverlayResult::CopyFailed, {}, {}, {}};
      }
      RememberRegionAndUnload(outcome.region);
      return {OverlayResult::Copied, {}, outcome.region, {}};
    }
    case OverlayAction::Save: {
      SetTopmost(false);
      OverlayOutcome saved =
          SaveToFile([&] { return MarkedRegion(outcome.region, outcome.marks); });
      // Cancelled: stays open, no longer topmost, with its rectangle; not
      // saved: stays as it was for another try.
      if (saved.result != OverlayResult::Saved) return saved;
      RememberRegionAndUnload(outcome.region);
      saved.region = outcome.region;
      return saved;
    }
    case OverlayAction::Pin: {
      std::vector<std::uint8_t> picture = MarkedRegion(outcome.region, outcome.marks);
      if (picture.empty()) return {};
      RememberRegionAndUnload(outcome.region);
      return {OverlayResult::Pinned, {}, outcome.region, std::move(picture)};
    }
    case OverlayAction::AskQuestion:
      return Ask(outcome);
    case OverlayAction::CopyColour:
      if (!desktop_.CopyTextToClipboard(view_.Window(), outcome.text)) {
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

// The question of the double-click, as it always was: not on top while it
// is asked, and back on top when the user goes back to choosing.
OverlayOutcome CaptureOverlay::Ask(const SessionOutcome&) {
  SetTopmost(false);
  QuestionAnswer answer = QuestionAnswer::Cancel;
  switch (desktop_.ShowMessageBox(view_.Window(), kSaveQuestion, kPromptTitle, os::MbYesNoCancel)) {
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
  const auto rows = desktop_.DrawPicture(PixelSize{region.w, region.h}, [&](Drawing& drawing) {
    DrawMarkedPicture(drawing, frozen, region, marks);
  });
  if (!rows) {
    desktop_.Log("overlay: the marked picture of " + std::to_string(region.w) + "x" +
                 std::to_string(region.h) + " could not be drawn");
    return {};
  }
  auto file = BitmapFileFrom32BitRows(rows->data(), PixelRect{0, 0, region.w, region.h},
                                      PixelRect{0, 0, region.w, region.h});
  return file ? std::move(*file) : std::vector<std::uint8_t>{};
}

void CaptureOverlay::RememberRegionAndUnload(const PixelRect& region) {
  // The remembered selection is the outline around the picture, in twips.
  const double left = (region.x - 1.0) * TWIPS_PER_PIXEL;
  const double top = (region.y - 1.0) * TWIPS_PER_PIXEL;
  const auto width = ToInt32((region.w + 2.0) * TWIPS_PER_PIXEL);
  const auto height = ToInt32((region.h + 2.0) * TWIPS_PER_PIXEL);
  const auto l = ToInt32(left);
  const auto t = ToInt32(top);
  if (l && t && width && height) {
    state_.SelLeft = *l;
    state_.SelTop = *t;
    state_.SelWidth = *width;
    state_.SelHeight = *height;
  }
  Leave();
}

void CaptureOverlay::Resume() {
  if (!unloaded_) SetTopmost(true);
}

}  // namespace morrowlin
