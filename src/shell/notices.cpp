// SPDX-License-Identifier: MIT
#include "shell/notices.h"

#include <algorithm>
#include <optional>

#include "core/text.h"

namespace morrowlin {

namespace {

// Copies the last part of the path, as LastPathPart finds it, into a string of its own, so the
// notice text can outlive the result it came from.
std::string FileNameOf(const std::string& path) { return std::string(LastPathPart(path)); }

std::string HotkeyProblemText(const HotkeyProblem& problem) {
  // A problem with no key text is named by kEmptyHotkeyText, so the sentence still has a subject.
  const std::string key = problem.text.empty() ? kEmptyHotkeyText : problem.text;
  switch (problem.reason) {
    case HotkeyOutcome::Refused:
      return key + kHotkeyRefusedEnd;
    case HotkeyOutcome::SameAsOther:
      return key + kHotkeySameAsOtherEnd;
    // Registered and NamesNoKey fall through, with any value outside the listed ones, to the
    // invalid-key ending.
    case HotkeyOutcome::Registered:
    case HotkeyOutcome::NamesNoKey:
      break;
  }
  return key + kHotkeyInvalidEnd;
}

}  // namespace

std::string NoRegionText(const HotkeyState& hotkeys) {
  // When the overlay hotkey has a problem, that problem and the advice to choose a key replace the
  // hotkey's name, which would name a key that does nothing.
  if (!hotkeys.OverlayProblem.empty()) {
    return hotkeys.OverlayProblem + kProblemSeparator + kChooseHotkeyAdvice;
  }
  return kNoRegionStart + hotkeys.OverlayText + kNoRegionEnd;
}

std::string AlreadyRunningText(const HotkeyState& hotkeys) {
  if (!hotkeys.OverlayProblem.empty()) {
    return kInTrayStart + hotkeys.OverlayProblem + kProblemSeparator + kChooseHotkeyAdvice;
  }
  return kAlreadyRunningStart + hotkeys.OverlayText + kAlreadyRunningEnd;
}

std::string OverlayHotkeyProblemText(const HotkeyState& hotkeys,
                                     const std::vector<HotkeyProblem>& problems) {
  // Empty when the overlay hotkey is registered or nothing failed; otherwise the first problem in
  // the list is the one shown.
  if (hotkeys.OverlayRegistered || problems.empty()) return {};
  return HotkeyProblemText(problems.front());
}

std::string NotWritableText(const std::string& folder) { return kNotWritableStart + folder; }

std::string HotkeyProblemsText(const std::vector<HotkeyProblem>& problems) {
  // The problems are joined with kProblemSeparator; an empty list gives an empty string.
  std::string text;
  for (const HotkeyProblem& problem : problems) {
    if (!text.empty()) text += kProblemSeparator;
    text += HotkeyProblemText(problem);
  }
  return text;
}

void ShowNotice(const TrayState& tray, NoticeRoles roles, BalloonIcon kind,
                const std::string& title, const std::string& text) {
  Diagnostics& diagnostics = roles;
  // The notice is logged before the tray is tried, so the log holds every notice, including those
  // no balloon shows.
  diagnostics.Log("notice: " + title + ": " + text);
  // Without a tray icon there is nowhere to show it; the log has it.
  if (tray.IconIds.empty() || !roles.Get<Tray>().ShowBalloon(tray.Icon, kind, title, text)) {
    diagnostics.Log("notice: the tray did not take the balloon");
  }
}

void WithdrawNotice(const TrayState& tray, NoticeRoles roles) {
  // With no tray icon, nothing is called and nothing is logged, since no balloon can be showing.
  if (!tray.IconIds.empty() && !roles.Get<Tray>().WithdrawBalloon(tray.Icon)) {
    roles.Get<Diagnostics>().Log("notice: the tray did not take the balloon away");
  }
}

int ShowMessage(MessageRoles roles, WindowHandle owner, const std::string& text,
                const std::string& title, std::uint32_t type) {
  // The message is logged before the dialog is shown; the dialog's result, the button pressed, is
  // returned unchanged.
  roles.Get<Diagnostics>().Log("message: " + title + ": " + text);
  return roles.Get<Dialogs>().ShowMessageBox(owner, text, title, type);
}

namespace {

struct Notice {
  BalloonIcon kind;
  std::string title;
  std::string text;
};

// What a direct capture came to, as the user is told it; nothing for a
// success the user switched off.
std::optional<Notice> DirectCaptureNotice(const ProgramState& state,
                                          const DirectCaptureResult& result) {
  // Each outcome but a quiet success gives a notice; a value outside the listed outcomes gives
  // none.
  switch (result.outcome) {
    case DirectCaptureOutcome::Written:
      // The file is there; that the clipboard was not to be had is told
      // even when successes are kept quiet.
      if (result.copied == ClipboardOutcome::NotPut) {
        return Notice{BalloonIcon::Warning, kNotCopiedTitle,
                      FileNameOf(result.file) + kSavedNotCopiedMiddle + kClipboardHeldText};
      }
      if (!state.DirectCapture.NotifySuccess) return std::nullopt;
      return Notice{BalloonIcon::Info, kCaptureSavedTitle, FileNameOf(result.file)};
    case DirectCaptureOutcome::NoSelection:
      return Notice{BalloonIcon::Warning, kNoRegionTitle, NoRegionText(state.Hotkeys)};
    case DirectCaptureOutcome::OffEveryMonitor:
      return Notice{BalloonIcon::Warning, kCaptureNotSavedTitle, kOffEveryMonitorText};
    case DirectCaptureOutcome::FolderRefused:
      return Notice{BalloonIcon::Warning, kCaptureNotSavedTitle, state.Folders.CaptureDirProblem};
    case DirectCaptureOutcome::TooLarge:
      return Notice{BalloonIcon::Warning, kCaptureNotSavedTitle, kRegionTooLargeText};
    case DirectCaptureOutcome::NotGrabbed:
      return Notice{BalloonIcon::Warning, kCaptureNotSavedTitle, kNotGrabbedText};
    case DirectCaptureOutcome::NoActiveWindow:
      return Notice{BalloonIcon::Warning, kCaptureNotSavedTitle, kNoActiveWindowText};
    case DirectCaptureOutcome::NotWritten:
      return Notice{BalloonIcon::Warning, kCaptureNotSavedTitle,
                    NotWritableText(state.Folders.CaptureDir)};
  }
  return std::nullopt;
}

}  // namespace

std::string DirectCaptureProblemText(const ProgramState& state, const DirectCaptureResult& result) {
  // A written capture gives no problem text, even when the clipboard could not be had; that
  // warning reaches the user only through the notices.
  if (result.Written()) return {};
  const std::optional<Notice> notice = DirectCaptureNotice(state, result);
  return notice ? notice->text : std::string();
}

void NoticeDirectCapture(const ProgramState& state, NoticeRoles roles,
                         const DirectCaptureResult& result) {
  // A single result takes the same path as several, so it is worded the same way.
  NoticeDirectCaptures(state, roles, {result});
}

void NoticeDirectCaptures(const ProgramState& state, NoticeRoles roles,
                          const std::vector<DirectCaptureResult>& results) {
  std::vector<Notice> notices;
  for (const DirectCaptureResult& result : results) {
    if (auto notice = DirectCaptureNotice(state, result)) notices.push_back(std::move(*notice));
  }
  // When every result was a success kept quiet, no balloon is shown.
  if (notices.empty()) return;
  // The failures first: a balloon may be cut, and they are what the user
  // must act on.
  std::stable_partition(notices.begin(), notices.end(),
                        [](const Notice& notice) { return notice.kind == BalloonIcon::Warning; });
  // The balloon takes its title and icon from the first notice after the partition, so one warning
  // makes the whole balloon a warning. Example: a saved capture and then a NoSelection give
  // kNoRegionTitle, the no-region text as the first line, and "kCaptureSavedTitle, separator, file
  // name" as the second.
  const Notice& first = notices.front();
  std::string text;
  for (const Notice& notice : notices) {
    if (!text.empty()) text += "\n";
    // A line under another title says its own.
    text +=
        notice.title == first.title ? notice.text : notice.title + kTitleSeparator + notice.text;
  }
  ShowNotice(state.Tray, roles, first.kind, first.title, text);
}

void NoticeHotkeyProblems(const ProgramState& state, NoticeRoles roles,
                          const std::vector<HotkeyProblem>& problems) {
  // Without problems, nothing is shown.
  if (problems.empty()) return;
  ShowNotice(state.Tray, roles, BalloonIcon::Warning, kHotkeyUnavailableTitle,
             HotkeyProblemsText(problems));
}

void NoticeSettingsProblems(const ProgramState& state, NoticeRoles roles,
                            const std::vector<HotkeyProblem>& problems) {
  const std::string& folder = state.Folders.CaptureDirProblem;
  const std::string& pattern = state.DirectCapture.NamePatternProblem;
  // Without a folder or name pattern problem, the hotkey problems alone go out under their own
  // title.
  if (folder.empty() && pattern.empty()) {
    NoticeHotkeyProblems(state, roles, problems);
    return;
  }
  // One balloon: a second would take the first one's place at once.
  std::vector<std::string> lines;
  // Lines go in a fixed order: folder, pattern, hotkeys. The title is the folder's whenever a
  // folder problem exists, and otherwise the name pattern's. Example: a bad pattern and two
  // refused keys give two lines under kNamePatternRefusedTitle.
  if (!folder.empty()) lines.push_back(folder);
  if (!pattern.empty()) lines.push_back(pattern + kProblemSeparator + kNamePatternDefaultUsed);
  if (!problems.empty()) lines.push_back(HotkeyProblemsText(problems));
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  ShowNotice(state.Tray, roles, BalloonIcon::Warning,
             folder.empty() ? kNamePatternRefusedTitle : kFolderTextRefusedTitle, text);
}

void NoticeSelectionUnsaved(ProgramState& state, NoticeRoles roles) {
  // The flag is set before the balloon is tried, so a refused balloon is not tried again; this
  // state shows this notice at most once.
  if (state.Selection.NoticeShown) return;
  state.Selection.NoticeShown = true;
  ShowNotice(state.Tray, roles, BalloonIcon::Warning, kSelectionNotSavedTitle,
             kSelectionNotSavedText);
}

}  // namespace morrowlin
