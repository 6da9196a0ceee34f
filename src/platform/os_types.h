// SPDX-License-Identifier: MIT
// The handles, values and records that cross the boundary between the
// program's logic and the operating system, shared by every role of the
// desktop (see platform/desktop.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/handles.h"

namespace morrowlin {

// Values of the system the program passes or receives. They are spelled in
// this program's style because windows.h defines the system's own spellings
// as macros.
namespace os {
constexpr std::uint32_t WmRButtonDown = 0x204;
constexpr std::uint32_t WmHotkey = 0x312;
constexpr std::uint32_t NimAdd = 0;
constexpr std::uint32_t NimModify = 1;
constexpr std::uint32_t NimDelete = 2;
constexpr std::uint32_t ModAlt = 1;
constexpr std::uint32_t ModControl = 2;
constexpr std::uint32_t ModShift = 4;
constexpr std::uint32_t DibRgbColors = 0;
constexpr std::uint32_t SrcCopy = 0xCC0020;
constexpr WindowHandle HwndTopmost = static_cast<WindowHandle>(-1);
constexpr WindowHandle HwndNoTopmost = static_cast<WindowHandle>(-2);
constexpr std::uint32_t SwpNoMoveNoSize = 3;
constexpr std::uint32_t TpmReturnCmdNoNotify = 0x180;
// AppendMenu's flags: an item that opens a submenu (its id the submenu's
// handle), a line between items, a greyed item.
constexpr std::uint32_t MfPopup = 0x10;
constexpr std::uint32_t MfSeparator = 0x800;
constexpr std::uint32_t MfGrayed = 0x1;
constexpr std::uint32_t MbOk = 0;
constexpr std::uint32_t MbOkCancel = 1;
constexpr std::uint32_t MbYesNoCancel = 3;
constexpr std::uint32_t MbIconWarning = 0x30;
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;
}  // namespace os

struct LocalTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A hotkey that reached the program's window: its identifier.
using HotkeyHandler = std::function<void(WParam id)>;

// Whether the system did what was asked and, when not, why in its own words
// (for the log).
struct SystemResult {
  bool done = true;
  std::string reason;
  static SystemResult Failed(std::string why) { return {false, std::move(why)}; }
};

}  // namespace morrowlin
