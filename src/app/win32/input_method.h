// SPDX-License-Identifier: MIT
// The input method of a window: on only while text is typed, its
// composition shown at the caret, and the text it settles on. Its calls come
// from the system folder at run time rather than as imports, which are
// loaded before the program restricts where DLLs come from.
#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/system_module.h"

namespace morrowlin::win32 {

class InputMethod {
 public:
  // Typing goes to the input method only while text is being typed: the
  // overlay's letter keys must reach it as keys, not as the start of a
  // composition.
  void Enable(HWND window, bool enabled);
  // The composition and its candidates are shown at `caret` (client pixels).
  void PlaceAt(HWND window, POINT caret, int lineHeight);
  // The text the input method settled on, typed at once.
  std::u16string Result(HWND window) const;

 private:
  SystemModule imm_{L"imm32.dll"};
};

}  // namespace morrowlin::win32
