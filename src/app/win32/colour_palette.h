// SPDX-License-Identifier: MIT
// The marks' colours offered under the toolbar's colour button: a menu of
// the eight swatches and 自定义, which opens the system's colour dialog.
#pragma once

#include <windows.h>

#include <array>
#include <optional>

#include "core/colour.h"
#include "platform/diagnostics.h"

namespace morrowlin::win32 {

class ColourPalette {
 public:
  // The menu at `at` (screen pixels, its top-left), owned by `owner`, with
  // `current` checked. The colour chosen, or nothing when the menu or the
  // dialog was dismissed. Failures are logged.
  std::optional<Colour> Choose(HWND owner, POINT at, Colour current, int dpi, Diagnostics& log);

 private:
  std::optional<Colour> ChooseCustom(HWND owner, Colour current, Diagnostics& log);

  // The colour dialog's sixteen colours of the user's own, kept while the
  // overlay is open.
  std::array<COLORREF, 16> customColours_{};
};

}  // namespace morrowlin::win32
