// SPDX-License-Identifier: MIT
#include "app/win32/overlay_toolbar_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

constexpr COLORREF kFace = RGB(245, 245, 245);
constexpr COLORREF kPressedFace = RGB(200, 220, 255);
constexpr COLORREF kGlyph = RGB(40, 40, 40);
constexpr COLORREF kGreyedGlyph = RGB(170, 170, 170);

// A glyph drawn in `box` for every DPI: lines in proportion to the button.
void DrawGlyph(HDC dc, const RECT& box, ToolbarCommand command, COLORREF colour) {
  const int side = std::min(box.right - box.left, box.bottom - box.top);
  const int pen = std::max(1, side / 14);
  const GdiObject<HPEN> line(CreatePen(PS_SOLID, pen, colour));
  const SelectedObject selectedPen(dc, line.get());
  const SelectedObject noFill(dc, GetStockObject(NULL_BRUSH));
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  const int r = side * 3 / 10;
  switch (command) {
    case ToolbarCommand::Save:
      // A disk: a square with its label and shutter.
      Rectangle(dc, cx - r, cy - r, cx + r, cy + r);
      Rectangle(dc, cx - r / 2, cy - r, cx + r / 2, cy - r / 3);
      Rectangle(dc, cx - r / 2, cy + r / 4, cx + r / 2, cy + r);
      break;
    case ToolbarCommand::Copy:
      // Two sheets, one over the other.
      Rectangle(dc, cx - r, cy - r, cx + r / 3, cy + r / 3);
      Rectangle(dc, cx - r / 3, cy - r / 3, cx + r, cy + r);
      break;
    case ToolbarCommand::Cancel:
      MoveToEx(dc, cx - r, cy - r, nullptr);
      LineTo(dc, cx + r, cy + r);
      MoveToEx(dc, cx + r, cy - r, nullptr);
      LineTo(dc, cx - r, cy + r);
      break;
    case ToolbarCommand::Rectangle:
      Rectangle(dc, cx - r, cy - r * 3 / 4, cx + r, cy + r * 3 / 4);
      break;
    case ToolbarCommand::Ellipse:
      Ellipse(dc, cx - r, cy - r * 3 / 4, cx + r, cy + r * 3 / 4);
      break;
    case ToolbarCommand::Arrow:
      MoveToEx(dc, cx - r, cy + r, nullptr);
      LineTo(dc, cx + r, cy - r);
      LineTo(dc, cx + r / 4, cy - r);
      MoveToEx(dc, cx + r, cy - r, nullptr);
      LineTo(dc, cx + r, cy - r / 4);
      break;
    case ToolbarCommand::Line:
      MoveToEx(dc, cx - r, cy + r, nullptr);
      LineTo(dc, cx + r, cy - r);
      break;
    case ToolbarCommand::Undo:
    case ToolbarCommand::Redo: {
      // The head points back for undo, on for redo.
      const int dir = command == ToolbarCommand::Undo ? 1 : -1;
      MoveToEx(dc, cx + dir * r, cy + r / 2, nullptr);
      LineTo(dc, cx - dir * r, cy + r / 2);
      MoveToEx(dc, cx - dir * r, cy + r / 2, nullptr);
      LineTo(dc, cx - dir * r / 2, cy);
      MoveToEx(dc, cx - dir * r, cy + r / 2, nullptr);
      LineTo(dc, cx - dir * r / 2, cy + r);
      break;
    }
    case ToolbarCommand::Pen: {
      // A free-hand stroke.
      const POINT stroke[] = {{cx - r, cy + r / 2},
                              {cx - r / 2, cy - r / 2},
                              {cx, cy + r / 3},
                              {cx + r / 2, cy - r / 3},
                              {cx + r, cy - r / 2}};
      Polyline(dc, stroke, static_cast<int>(std::size(stroke)));
      break;
    }
    case ToolbarCommand::Marker: {
      // A wide stroke in a light shade.
      const GdiObject<HPEN> wide(CreatePen(PS_SOLID, std::max(3, side / 5), RGB(250, 210, 60)));
      const SelectedObject widePen(dc, wide.get());
      MoveToEx(dc, cx - r, cy, nullptr);
      LineTo(dc, cx + r, cy);
      break;
    }
    case ToolbarCommand::Mosaic: {
      // A checkerboard of blocks.
      const int block = std::max(2, r * 2 / 3);
      const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
      for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
          if ((row + column) % 2 != 0) continue;
          const RECT cell{cx - r + column * block, cy - r + row * block,
                          cx - r + (column + 1) * block, cy - r + (row + 1) * block};
          FillRect(dc, &cell, fill.get());
        }
      }
      break;
    }
    case ToolbarCommand::Step: {
      // A filled circle with a 1 in it.
      const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
      const SelectedObject brush(dc, fill.get());
      Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
      const GdiObject<HFONT> font(CreateFontW(
          -r * 3 / 2, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, nullptr));
      const SelectedObject selectedFont(dc, font.get());
      RECT rect = box;
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      DrawTextW(dc, L"1", 1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      break;
    }
    case ToolbarCommand::Pin: {
      // A picture held up by a pin: a sheet, a round head and its needle.
      Rectangle(dc, cx - r, cy - r / 3, cx + r, cy + r);
      const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
      const SelectedObject brush(dc, fill.get());
      const int head = std::max(2, r / 3);
      Ellipse(dc, cx - head, cy - r - head / 2, cx + head + 1, cy - r + head + head / 2 + 1);
      MoveToEx(dc, cx, cy - r + head, nullptr);
      LineTo(dc, cx, cy + r / 4);
      break;
    }
    default: {
      // The others by the first character of their name.
      const GdiObject<HFONT> font(CreateFontW(
          -side / 2, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Microsoft YaHei"));
      const SelectedObject selectedFont(dc, font.get());
      std::wstring name;
      for (const ToolbarButton& button : kOverlayToolbarButtons) {
        if (button.command == command) name = Utf8ToWide(button.name).substr(0, 1);
      }
      RECT rect = box;
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, colour);
      DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &rect,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      break;
    }
  }
}

// The colour chosen: a square of it with a grey edge.
void DrawColourGlyph(HDC dc, const RECT& box, Colour colour) {
  const int side = std::min(box.right - box.left, box.bottom - box.top);
  const int inset = side / 4;
  const RECT square{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
  const GdiObject<HBRUSH> edge(CreateSolidBrush(RGB(128, 128, 128)));
  const GdiObject<HBRUSH> fill(CreateSolidBrush(RGB(colour.red, colour.green, colour.blue)));
  FillRect(dc, &square, edge.get());
  const RECT inside{square.left + 1, square.top + 1, square.right - 1, square.bottom - 1};
  FillRect(dc, &inside, fill.get());
}

// The width chosen: a dot as thick as the stroke, one of three sizes.
void DrawWidthGlyph(HDC dc, const RECT& box, int width, COLORREF colour) {
  const int side = std::min(box.right - box.left, box.bottom - box.top);
  const int radius = std::max(1, side * (width + 1) / 12);
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
  const SelectedObject brush(dc, fill.get());
  const SelectedObject noPen(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
}

}  // namespace

OverlayToolbar::OverlayToolbar(HWND overlay, Point origin) : origin_(origin) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  const auto init = commonControls_.Get<InitCommonControlsExFunction>("InitCommonControlsEx");
  // Without them the buttons work still, only without their tooltips.
  if (!init || !init(&controls)) OutputDebugStringW(L"overlay: the tooltips are not available\n");
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, overlay,
                              nullptr, instance, nullptr);
  int id = kFirstButtonId;
  for (const ToolbarButton& button : kOverlayToolbarButtons) {
    const std::wstring name = Utf8ToWide(button.name);
    const HWND window =
        CreateWindowExW(0, L"BUTTON", name.c_str(), WS_CHILD | BS_OWNERDRAW, 0, 0, 0, 0, overlay,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    buttons_.push_back(window);
    if (tooltips_ && window) {
      std::wstring tip = Utf8ToWide(button.tooltip);
      TOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.hwnd = overlay;
      tool.uId = reinterpret_cast<UINT_PTR>(window);
      tool.lpszText = tip.data();
      SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ++id;
  }
}

OverlayToolbar::~OverlayToolbar() {
  // Children of the overlay, destroyed before it in reverse order.
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    if (*it) DestroyWindow(*it);
  }
  if (tooltips_) DestroyWindow(tooltips_);
}

std::optional<ToolbarCommand> OverlayToolbar::CommandOf(int id) {
  const int index = id - kFirstButtonId;
  if (index < 0 || index >= static_cast<int>(kOverlayToolbarButtons.size())) return std::nullopt;
  return kOverlayToolbarButtons[static_cast<std::size_t>(index)].command;
}

void OverlayToolbar::Show(const OverlayScene& scene) {
  if (!scene.toolbar || scene.toolbar->buttons.size() != buttons_.size()) {
    if (shown_) {
      for (HWND button : buttons_) ShowWindow(button, SW_HIDE);
    }
    shown_ = false;
    return;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const ToolbarCommand command = kOverlayToolbarButtons[i].command;
    if (command == ToolbarCommand::Undo) EnableWindow(buttons_[i], scene.marking.canUndo);
    if (command == ToolbarCommand::Redo) EnableWindow(buttons_[i], scene.marking.canRedo);
    const PixelRect& place = scene.toolbar->buttons[i];
    SetWindowPos(buttons_[i], HWND_TOP, place.x - origin_.x, place.y - origin_.y, place.w, place.h,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(buttons_[i], nullptr, FALSE);
  }
  shown_ = true;
}

void OverlayToolbar::Draw(const DRAWITEMSTRUCT& item, const OverlayScene& scene) const {
  const auto command = CommandOf(static_cast<int>(item.CtlID));
  if (!command) return;
  const auto tool = ToolOfCommand(*command);
  const bool pressed = (item.itemState & ODS_SELECTED) != 0 || (tool && scene.marking.tool == tool);
  const GdiObject<HBRUSH> face(CreateSolidBrush(pressed ? kPressedFace : kFace));
  FillRect(item.hDC, &item.rcItem, face.get());
  COLORREF glyph = (item.itemState & ODS_DISABLED) != 0 ? kGreyedGlyph : kGlyph;
  if (*command == ToolbarCommand::Colour) {
    DrawColourGlyph(item.hDC, item.rcItem, scene.marking.colour);
  } else if (*command == ToolbarCommand::Width) {
    DrawWidthGlyph(item.hDC, item.rcItem, scene.marking.width, glyph);
  } else {
    DrawGlyph(item.hDC, item.rcItem, *command, glyph);
  }
}

HWND OverlayToolbar::Button(ToolbarCommand command) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (kOverlayToolbarButtons[i].command == command) return buttons_[i];
  }
  return nullptr;
}

}  // namespace morrowlin::win32
