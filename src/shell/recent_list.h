// SPDX-License-Identifier: MIT
// 最近截图: the files the program wrote lately, kept in recent.txt beside
// config.ini across runs, offered by the tray menu, opened or pinned from
// there.
#pragma once

#include <string>
#include <vector>

#include "core/program_state.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "platform/tray.h"
#include "shell/pin_windows.h"

namespace morrowlin {

using RecentRoles = Roles<Files, Diagnostics>;

// Reads recent.txt with the limit config.ini gives (state.Recent.Limit);
// a missing or unreadable file is an empty list.
void LoadRecentCaptures(ProgramState& state, RecentRoles roles);

// `file` was written just now: it goes first, and recent.txt is written
// again (a failure is logged). Nothing is kept with a limit of 0.
void RememberCapture(ProgramState& state, RecentRoles roles, const std::string& file);

// 清除列表: the list and recent.txt are emptied.
void ClearRecentCaptures(ProgramState& state, RecentRoles roles);

// The files the menu lists: those of the list that are still there as
// BMP or PNG files (not folders), newest first.
std::vector<std::string> RecentCapturesToOffer(ProgramState& state, Files& files);

// A file chosen in 最近截图: opened as 是 opens a saved picture, or, with
// Shift held, pinned at its own size on the monitor under the pointer. A
// file that is gone or cannot be read as a picture is told in a balloon.
using RecentChoiceRoles = Roles<Files, Dialogs, Screen, Tray, Diagnostics>;
void OpenRecentCapture(const ProgramState& state, RecentChoiceRoles roles, const std::string& file,
                       bool pin, PinWindows* pins);

}  // namespace morrowlin
