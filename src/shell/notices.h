// SPDX-License-Identifier: MIT
// What the user is told when something was done or could not be done: a
// balloon on the tray icon where no window of the program is open, a
// message box over the window the user works in where one is. Balloons never
// wait for the user. Every notice and message goes to the log as well.
#pragma once

#include <string>
#include <vector>

#include "capture/direct/direct_capture.h"
#include "core/program_state.h"
#include "core/ui_texts.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/roles.h"
#include "platform/tray.h"
#include "settings/settings_file.h"

namespace morrowlin {

// "请先按 CTRL+Q 选择区域" for the overlay hotkey's text; with that hotkey
// not registered, why and what to do instead ("F5 无效，打开设置选择快捷键").
std::string NoRegionText(const HotkeyState& hotkeys);
// "程序已在托盘中，按 CTRL+Q 截图", or, with the overlay hotkey not
// registered, "程序已在托盘中，F5 无效，打开设置选择快捷键".
std::string AlreadyRunningText(const HotkeyState& hotkeys);
// The overlay's problem among those ApplySettings gives (it comes first), as
// a notice says it; empty when that hotkey was registered.
std::string OverlayHotkeyProblemText(const HotkeyState& hotkeys,
                                     const std::vector<HotkeyProblem>& problems);
// "无法写入 D:\cap".
std::string NotWritableText(const std::string& folder);
// One line for every hotkey that is not registered, e.g.
// "CTRL+Q 已被其他程序占用，F5 无效".
std::string HotkeyProblemsText(const std::vector<HotkeyProblem>& problems);

// What a balloon takes, and what a message box takes.
using NoticeRoles = Roles<Tray, Diagnostics>;
using MessageRoles = Roles<Dialogs, Diagnostics>;

// A balloon on the program's tray icon, and its line in the log.
void ShowNotice(const TrayState& tray, NoticeRoles roles, BalloonIcon kind,
                const std::string& title, const std::string& text);
// Takes away the program's balloon, shown or still waiting to be shown; a
// tray that refuses says so in the log.
void WithdrawNotice(const TrayState& tray, NoticeRoles roles);
// A message box over `owner`, and its line in the log; the button pressed.
int ShowMessage(MessageRoles roles, WindowHandle owner, const std::string& text,
                const std::string& title, std::uint32_t type);

// What a direct capture came to: the file written (unless the user switched
// that notice off), or why nothing was.
void NoticeDirectCapture(const ProgramState& state, NoticeRoles roles,
                         const DirectCaptureResult& result);
// Why a direct capture wrote nothing, as its notice says it; empty for one
// that was written.
std::string DirectCaptureProblemText(const ProgramState& state, const DirectCaptureResult& result);
// What several direct captures came to (those made while the overlay was
// open), in one balloon: the failures first, each on its own line.
void NoticeDirectCaptures(const ProgramState& state, NoticeRoles roles,
                          const std::vector<DirectCaptureResult>& results);
// One balloon for every hotkey that could not be registered; none when both
// were.
void NoticeHotkeyProblems(const ProgramState& state, NoticeRoles roles,
                          const std::vector<HotkeyProblem>& problems);
// What the settings just applied came to: the hotkeys that could not be
// registered, a stored folder text and a name pattern that cannot be used,
// in one balloon;
// none when all is well.
void NoticeSettingsProblems(const ProgramState& state, NoticeRoles roles,
                            const std::vector<HotkeyProblem>& problems);
// Once per run: a chosen region could not be stored in config.ini.
void NoticeSelectionUnsaved(ProgramState& state, NoticeRoles roles);

}  // namespace morrowlin
