#include "shell/notices.h"

#include "core/text.h"

namespace morrowlin {

namespace {

std::string FileNameOf(const std::string& path) { return std::string(LastPathPart(path)); }

std::string HotkeyProblemText(const HotkeyProblem& problem) {
  const std::string key = problem.text.empty() ? kEmptyHotkeyText : problem.text;
  switch (problem.reason) {
    case HotkeyOutcome::Refused:
      return key + kHotkeyRefusedEnd;
    case HotkeyOutcome::SameAsOther:
      return key + kHotkeySameAsOtherEnd;
    case HotkeyOutcome::Registered:
    case HotkeyOutcome::NamesNoKey:
      break;
  }
  return key + kHotkeyInvalidEnd;
}

}  // namespace

std::string NoRegionText(const std::string& overlayHotkey) {
  return kNoRegionStart + overlayHotkey + kNoRegionEnd;
}

std::string AlreadyRunningText(const std::string& overlayHotkey) {
  return kAlreadyRunningStart + overlayHotkey + kAlreadyRunningEnd;
}

std::string NotWritableText(const std::string& folder) { return kNotWritableStart + folder; }

std::string HotkeyProblemsText(const std::vector<HotkeyProblem>& problems) {
  std::string text;
  for (const HotkeyProblem& problem : problems) {
    if (!text.empty()) text += kProblemSeparator;
    text += HotkeyProblemText(problem);
  }
  return text;
}

void ShowNotice(const ProgramState& state, Tray& tray, Diagnostics& diagnostics, BalloonIcon kind,
                const std::string& title, const std::string& text) {
  diagnostics.Log("notice: " + title + ": " + text);
  // Without a tray icon there is nowhere to show it; the log has it.
  if (state.TrayIconIds.empty() || !tray.ShowBalloon(state.TrayIcon, kind, title, text)) {
    diagnostics.Log("notice: the tray did not take the balloon");
  }
}

void WithdrawNotice(const ProgramState& state, Tray& tray, Diagnostics& diagnostics) {
  if (!state.TrayIconIds.empty() && !tray.WithdrawBalloon(state.TrayIcon)) {
    diagnostics.Log("notice: the tray did not take the balloon away");
  }
}

int ShowMessage(Dialogs& dialogs, Diagnostics& diagnostics, WindowHandle owner,
                const std::string& text, const std::string& title, std::uint32_t type) {
  diagnostics.Log("message: " + title + ": " + text);
  return dialogs.ShowMessageBox(owner, text, title, type);
}

void NoticeDirectCapture(const ProgramState& state, Tray& tray, Diagnostics& diagnostics,
                         const DirectCaptureResult& result) {
  switch (result.outcome) {
    case DirectCaptureOutcome::Written:
      if (state.NotifySuccess) {
        ShowNotice(state, tray, diagnostics, BalloonIcon::Info, kCaptureSavedTitle,
                   FileNameOf(result.file));
      }
      return;
    case DirectCaptureOutcome::NoSelection:
      ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kNoRegionTitle,
                 NoRegionText(state.OverlayHotkeyText));
      return;
    case DirectCaptureOutcome::OffEveryMonitor:
      ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kCaptureNotSavedTitle,
                 kOffEveryMonitorText);
      return;
    case DirectCaptureOutcome::NotGrabbed:
      ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kCaptureNotSavedTitle,
                 kNotGrabbedText);
      return;
    case DirectCaptureOutcome::NotWritten:
      ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kCaptureNotSavedTitle,
                 NotWritableText(state.CaptureDir));
      return;
  }
}

void NoticeHotkeyProblems(const ProgramState& state, Tray& tray, Diagnostics& diagnostics,
                          const std::vector<HotkeyProblem>& problems) {
  if (problems.empty()) return;
  ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kHotkeyUnavailableTitle,
             HotkeyProblemsText(problems));
}

void NoticeSelectionUnsaved(ProgramState& state, Tray& tray, Diagnostics& diagnostics) {
  if (state.SelectionNoticeShown) return;
  state.SelectionNoticeShown = true;
  ShowNotice(state, tray, diagnostics, BalloonIcon::Warning, kSelectionNotSavedTitle,
             kSelectionNotSavedText);
}

}  // namespace morrowlin
