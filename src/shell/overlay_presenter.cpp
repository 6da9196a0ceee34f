// SPDX-License-Identifier: MIT
#include "shell/overlay_presenter.h"

#include <optional>
#include <utility>
#include <vector>

#include "capture/direct/direct_capture.h"
#include "capture/grab/monitor_layout.h"
#include "capture/text/text_ground.h"
#include "settings/settings_file.h"
#include "shell/notices.h"
#include "shell/recent_list.h"

namespace morrowlin {

namespace {

const char* FailureText(OverlayResult result) {
  switch (result) {
    case OverlayResult::NameTooLong:
      return kFileNameTooLongText;
    case OverlayResult::CopyFailed:
      return kClipboardHeldText;
    default:
      return kFileNotSavedText;
  }
}

}  // namespace

OverlayPresenter::OverlayPresenter(ProgramState& state, OverlayPresenterRoles roles,
                                   OverlayView& view, PinWindows* pins, OpenOverlay* open,
                                   TextWindows* texts, RecordingWindows* recorder)
    : state_(state),
      roles_(roles),
      view_(view),
      pins_(pins),
      open_(open),
      texts_(texts),
      recorder_(recorder),
      overlay_(state.Selection, roles, view) {
  if (open_) open_->overlay = &overlay_;
}

OverlayPresenter::~OverlayPresenter() {
  if (open_ && open_->overlay == &overlay_) open_->overlay = nullptr;
}

void OverlayPresenter::Load(WindowListing listing) {
  // A balloon of ours, shown or about to be (the shell may hold it back a
  // moment), would sit above the overlay, in the frozen picture or over the
  // spot where the user starts to drag, and take the press.
  WithdrawNotice(state_.Tray, roles_);
  // The window the user worked in, before the overlay takes its place.
  activeTitle_ = TitleForPattern(state_, roles_.Get<Windowing>());
  overlay_.Load(listing);
}

// One handler for each use of a picture the overlay hands over.
OverlayOutcome OverlayPresenter::Use(const OverlayOutcome& handed) {
  switch (handed.use) {
    case PictureUse::Save:
      return overlay_.Save(handed.region, handed.marks);
    case PictureUse::Copy:
      return overlay_.Copy(handed.region, handed.marks);
    case PictureUse::Pin:
      return Pin(handed);
    case PictureUse::Long:
      return StartLong(handed);
    case PictureUse::QuickSave:
      return QuickSave(handed);
    case PictureUse::Text:
      return ReadText(handed);
    case PictureUse::Record:
      return Record(handed);
  }
  return {};
}

OverlayOutcome OverlayPresenter::Pin(const OverlayOutcome& handed) {
  OverlayOutcome taken = overlay_.Take(handed.region, handed.marks);
  // Exactly where the region was: the pin lies over what it shows.
  if (taken.result == OverlayResult::Taken && pins_) {
    pins_->Open(Picture{taken.picture, PixelSize{taken.region.w, taken.region.h}},
                Point{taken.region.x, taken.region.y});
  }
  return taken;
}

OverlayOutcome OverlayPresenter::StartLong(const OverlayOutcome& handed) {
  // The overlay leaves, so that the live screen shows; the rectangle is
  // remembered as after any capture, the marks stay with the frozen screen.
  OverlayOutcome taken = overlay_.Take(handed.region, {});
  if (taken.result == OverlayResult::Taken) longAsked_ = taken.region;
  taken.picture.clear();
  return taken;
}

OverlayOutcome OverlayPresenter::QuickSave(const OverlayOutcome& handed) {
  // Written while the overlay is still open: a picture that could not be
  // written is still there, with its marks, to be saved elsewhere or copied
  // once the user is told why.
  std::optional<DirectCaptureResult> written;
  OverlayOutcome taken =
      overlay_.TakeIfKept(handed.region, handed.marks, [&](const Picture& picture) {
        written = WritePictureAsCapture(state_, roles_, picture, activeTitle_);
        return written->Written();
      });
  if (!written) return taken;
  if (!written->Written()) {
    ShowMessage(roles_, view_.Window(), DirectCaptureProblemText(state_, *written),
                kCaptureNotSavedTitle, os::MbOk | os::MbIconWarning);
    overlay_.Resume();
    return {};
  }
  // The overlay has closed: where the picture went is told as a direct
  // capture's is, in a balloon.
  RememberCapture(state_, roles_, written->file);
  NoticeDirectCapture(state_, roles_, *written);
  return taken;
}

OverlayOutcome OverlayPresenter::ReadText(const OverlayOutcome& handed) {
  // The text on the screen is read, not the marks drawn over it. The window
  // opens at once, beside the rectangle, and reads while the overlay is
  // already gone.
  std::vector<MonitorInfo> monitors;
  if (const FrozenScreen* frozen = overlay_.Frozen()) monitors = frozen->Monitors();
  OverlayOutcome taken = overlay_.Take(handed.region, {});
  if (taken.result == OverlayResult::Taken && texts_) {
    Picture picture{taken.picture, PixelSize{taken.region.w, taken.region.h}};
    // What no monitor shows is the frozen screen's black, no page: read as
    // a dark block beside the text, it can hide the text from the engine.
    std::vector<PixelRect> unshown;
    if (!monitors.empty()) {
      for (const PixelRect& part : HiddenParts(monitors, taken.region)) {
        unshown.push_back(Relative(part, Point{taken.region.x, taken.region.y}));
      }
    }
    PaintAsGround(picture, unshown);
    texts_->Open(std::move(picture), taken.region);
  }
  return taken;
}

OverlayOutcome OverlayPresenter::Record(const OverlayOutcome& handed) {
  // One recording at a time. Refused while the overlay is still open, so
  // that the rectangle and its marks stay for another use; closed first,
  // the overlay would seem to start a recording that never comes.
  if (recorder_ && recorder_->Open()) {
    ShowMessage(roles_, view_.Window(), kRecordingAlreadyOpenText, kPromptTitle,
                os::MbOk | os::MbIconWarning);
    overlay_.Resume();
    return {};
  }
  // The overlay closes first: the recording takes the live screen (the
  // marks stay with the frozen one), and its border lies outside the region.
  OverlayOutcome taken = overlay_.Take(handed.region, {});
  if (taken.result == OverlayResult::Taken && recorder_) recorder_->Start(taken.region);
  taken.picture.clear();
  return taken;
}

void OverlayPresenter::Tell(const OverlayOutcome& outcome) {
  switch (outcome.result) {
    case OverlayResult::HandedOver:
      Tell(Use(outcome));
      return;
    case OverlayResult::Saved:
      RememberCapture(state_, roles_, outcome.file);
      [[fallthrough]];
    case OverlayResult::Copied:
    case OverlayResult::Taken:
      state_.Selection.History.Add(outcome.region);
      // Stored at once, so that re-reading the settings or losing the
      // program does not bring back an older region.
      if (!WriteSelection(state_, roles_)) {
        NoticeSelectionUnsaved(state_, roles_);
      }
      return;
    case OverlayResult::SaveFailed:
    case OverlayResult::NameTooLong:
    case OverlayResult::CopyFailed:
      ShowMessage(roles_, view_.Window(), FailureText(outcome.result), kPromptTitle,
                  os::MbOk | os::MbIconWarning);
      overlay_.Resume();
      return;
    case OverlayResult::Nothing:
      return;
  }
}

}  // namespace morrowlin
