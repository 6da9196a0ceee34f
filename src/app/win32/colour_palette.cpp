// SPDX-License-Identifier: MIT
#include "app/win32/colour_palette.h"

// After windows.h, whose types it uses; WIN32_LEAN_AND_MEAN leaves it out.
#include <commdlg.h>

#include <string>
#include <vector>

#include "capture/marks/mark_tools.h"
#include "capture/overlay/magnifier.h"
#include "core/dpi_scale.h"
#include "core/ui_texts.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_module.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// The swatch's side at 96 dpi.
constexpr int kSwatchSide = 16;
// Menu ids from 1: 0 is a dismissed menu.
constexpr UINT kFirstSwatchId = 1;
constexpr UINT kCustomId = kFirstSwatchId + static_cast<UINT>(kMarkColours.size());

COLORREF ColourRef(Colour c) { return RGB(c.red, c.green, c.blue); }

Colour FromColourRef(COLORREF c) { return Colour{GetRValue(c), GetGValue(c), GetBValue(c)}; }

// A square of `colour` with a grey edge, so that white shows on a white menu.
GdiObject<HBITMAP> Swatch(HDC screen, Colour colour, int side) {
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, side, side));
  const MemoryDC dc(CreateCompatibleDC(screen));
  if (!bitmap || !dc) return bitmap;
  const SelectedObject selected(dc.get(), bitmap.get());
  const RECT all{0, 0, side, side};
  const GdiObject<HBRUSH> edge(CreateSolidBrush(RGB(128, 128, 128)));
  const GdiObject<HBRUSH> fill(CreateSolidBrush(ColourRef(colour)));
  FillRect(dc.get(), &all, edge.get());
  const RECT inside{1, 1, side - 1, side - 1};
  FillRect(dc.get(), &inside, fill.get());
  return bitmap;
}

}  // namespace

std::optional<Colour> ColourPalette::Choose(HWND owner, POINT at, Colour current, int dpi,
                                            Diagnostics& log) {
  const ScreenDC screen(GetDC(nullptr));
  const int side = ScaleForDpi(kSwatchSide, dpi);
  // The swatches live until the menu that shows them is gone.
  std::vector<GdiObject<HBITMAP>> swatches;
  for (const Colour& colour : kMarkColours) swatches.push_back(Swatch(screen.get(), colour, side));
  const OwnedMenu menu(CreatePopupMenu());
  if (!menu) {
    log.Log("overlay: the colour menu could not be made: " + LastErrorText());
    return std::nullopt;
  }
  for (std::size_t i = 0; i < kMarkColours.size(); ++i) {
    // The colour's value is the item's text, for the user and for scripts.
    std::wstring text = Utf8ToWide(ColourText(kMarkColours[i], ColourNotation::Hex));
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_STATE;
    item.wID = kFirstSwatchId + static_cast<UINT>(i);
    item.dwTypeData = text.data();
    item.hbmpItem = swatches[i].get();
    item.fState = kMarkColours[i] == current ? MFS_CHECKED : MFS_UNCHECKED;
    if (!InsertMenuItemW(menu.get(), static_cast<UINT>(i), TRUE, &item)) {
      log.Log("overlay: a colour could not be added to the colour menu: " + LastErrorText());
    }
  }
  if (!AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr) ||
      !AppendMenuW(menu.get(), MF_STRING, kCustomId, Utf8ToWide(kCustomColourName).c_str())) {
    log.Log("overlay: 自定义 could not be added to the colour menu: " + LastErrorText());
  }

  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY, at.x,
                     at.y, 0, owner, nullptr));
  if (chosen >= kFirstSwatchId && chosen < kCustomId) return kMarkColours[chosen - kFirstSwatchId];
  if (chosen == kCustomId) return ChooseCustom(owner, current, log);
  return std::nullopt;
}

std::optional<Colour> ColourPalette::ChooseCustom(HWND owner, Colour current, Diagnostics& log) {
  // From the system folder at run time: an import would be searched for
  // beside the program before it could restrict where DLLs come from.
  const SystemModule dialogs(L"comdlg32.dll");
  const auto chooseColour = dialogs.Get<BOOL(WINAPI*)(LPCHOOSECOLORW)>("ChooseColorW");
  if (!chooseColour) {
    log.Log("overlay: the colour dialog is not available: " + LastErrorText());
    return std::nullopt;
  }
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.rgbResult = ColourRef(current);
  dialog.lpCustColors = customColours_.data();
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!chooseColour(&dialog)) {
    const auto getError = dialogs.Get<DWORD(WINAPI*)()>("CommDlgExtendedError");
    const DWORD error = getError ? getError() : 0;
    // Zero: the user closed it without choosing.
    if (error != 0) log.Log("overlay: the colour dialog failed: error " + std::to_string(error));
    return std::nullopt;
  }
  return FromColourRef(dialog.rgbResult);
}

}  // namespace morrowlin::win32
