// SPDX-License-Identifier: MIT
#include "shell/overlay_presenter.h"

#include "settings/settings_file.h"
#include "shell/notices.h"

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

OverlayPresenter::OverlayPresenter(ProgramState& state, Desktop& desktop, OverlayView& view,
                                   PinWindows* pins)
    : state_(state), desktop_(desktop), view_(view), pins_(pins), overlay_(state, desktop, view) {}

void OverlayPresenter::Load(WindowListing listing) {
  // A balloon of ours, shown or about to be (the shell may hold it back a
  // moment), would sit above the overlay, in the frozen picture or over the
  // spot where the user starts to drag, and take the press.
  WithdrawNotice(state_, desktop_, desktop_);
  overlay_.Load(listing);
}

void OverlayPresenter::Tell(const OverlayOutcome& outcome) {
  switch (outcome.result) {
    case OverlayResult::Saved:
    case OverlayResult::Copied:
    case OverlayResult::Pinned:
      state_.History.Add(outcome.region);
      // Exactly where the region was: the pin lies over what it shows.
      if (outcome.result == OverlayResult::Pinned && pins_) {
        pins_->Open(Picture{outcome.picture, PixelSize{outcome.region.w, outcome.region.h}},
                    Point{outcome.region.x, outcome.region.y});
      }
      // Stored at once, so that re-reading the settings or losing the
      // program does not bring back an older region.
      if (!WriteSelection(state_, desktop_, desktop_)) {
        NoticeSelectionUnsaved(state_, desktop_, desktop_);
      }
      return;
    case OverlayResult::SaveFailed:
    case OverlayResult::NameTooLong:
    case OverlayResult::CopyFailed:
      ShowMessage(desktop_, desktop_, view_.Window(), FailureText(outcome.result), kPromptTitle,
                  os::MbOk | os::MbIconWarning);
      overlay_.Resume();
      return;
    case OverlayResult::Nothing:
      return;
  }
}

}  // namespace morrowlin
