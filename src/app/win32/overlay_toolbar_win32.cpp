// SPDX-License-Identifier: MIT
#include "app/win32/overlay_toolbar_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/text_encoding.h"

namespace morrowlin::win32 {

namespace {

// Button faces and glyph inks; Draw paints the pressed face while a button is held down or while
// it is the chosen tool, and the greyed ink while it is disabled.
constexpr COLORREF kFace = RGB(245, 245, 245);
constexpr COLORREF kPressedFace = RGB(200, 220, 255);
constexpr COLORREF kGlyph = RGB(40, 40, 40);
constexpr COLORREF kGreyedGlyph = RGB(170, 170, 170);

// The marker's light shade.
constexpr COLORREF kHighlight = RGB(250, 210, 60);
constexpr COLORREF kOnDisc = RGB(255, 255, 255);

// Where glyph units land in a button: kGlyphReach of them are three tenths
// of its side from its centre.
class GlyphFrame {
 public:
  // The side is the box's shorter side and the reach three tenths of it, in integer pixels: a
  // 40x30 box gives side 30, reach 9 and centre (20, 15).
  explicit GlyphFrame(const RECT& box)
      : side_(std::min(box.right - box.left, box.bottom - box.top)),
        reach_(side_ * 3 / 10),
        cx_((box.left + box.right) / 2),
        cy_((box.top + box.bottom) / 2) {}

  int Side() const { return side_; }
  // Units count from the centre, negative ones left or up; multiplying before dividing keeps small
  // reaches exact. In the 40x30 box, X(kGlyphReach) is 29 and X(-kGlyphReach) is 11.
  int X(int units) const { return cx_ + reach_ * units / kGlyphReach; }
  int Y(int units) const { return cy_ + reach_ * units / kGlyphReach; }
  int Length(int units) const { return reach_ * units / kGlyphReach; }
  POINT At(const GlyphPoint& p) const { return POINT{X(p.x), Y(p.y)}; }

 private:
  int side_;
  int reach_;
  int cx_;
  int cy_;
};

// A negative height asks GDI for that character height in pixels rather than cell height. On a
// disc the letter is bold and always white, whatever `colour` is; it is centred in the whole box
// on one line, with '&' shown as itself.
void DrawLetter(HDC dc, const RECT& box, const std::wstring& letter, int height, bool onDisc,
                COLORREF colour) {
  const GdiObject<HFONT> font(CreateFontW(
      -height, 0, 0, 0, onDisc ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Microsoft YaHei"));
  const SelectedObject selectedFont(dc, font.get());
  RECT rect = box;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, onDisc ? kOnDisc : colour);
  DrawTextW(dc, letter.c_str(), static_cast<int>(letter.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The colour chosen: a square of it with a grey edge.
void DrawColourGlyph(HDC dc, const RECT& box, Colour colour) {
  // The inset is a quarter of the shorter side, so a 24-pixel box gets a 12x12 square: filled
  // grey, then its inside one pixel smaller is filled with the colour, leaving a one-pixel grey
  // edge.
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
  // A 24-pixel box gives radii 2, 4 and 6 for widths 0, 1 and 2; the floor of 1 keeps a dot in
  // tiny buttons.
  const int radius = std::max(1, side * (width + 1) / 12);
  const int cx = (box.left + box.right) / 2;
  const int cy = (box.top + box.bottom) / 2;
  const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
  const SelectedObject brush(dc, fill.get());
  // No outline: only the brush fills the dot. Ellipse leaves out its right and bottom edges, hence
  // the +1, which makes the dot 2r+1 pixels across, centred.
  const SelectedObject noPen(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, cx - radius, cy - radius, cx + radius + 1, cy + radius + 1);
}

void DrawPart(HDC dc, const RECT& box, const GlyphFrame& frame, const GlyphPart& part,
              const OverlayScene& scene, COLORREF colour) {
  // The glyph's points in pixels. Box, Oval, Block and Disc read only the first two as opposite
  // corners; `corners` pushes the far one out by `outside` pixels, 1 for Disc and 0 for Block.
  std::vector<POINT> points;
  for (const GlyphPoint& p : part.Points()) points.push_back(frame.At(p));
  const auto corners = [&](int outside) {
    return RECT{points[0].x, points[0].y, points[1].x + outside, points[1].y + outside};
  };
  switch (part.shape) {
    case GlyphShape::Lines:
      // Lines, Box and Oval use the pen and the hollow brush that DrawGlyph selected, so boxes and
      // ovals are drawn as outlines only.
      Polyline(dc, points.data(), static_cast<int>(points.size()));
      break;
    case GlyphShape::Box:
      Rectangle(dc, points[0].x, points[0].y, points[1].x, points[1].y);
      break;
    case GlyphShape::Oval:
      Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
      break;
    case GlyphShape::Block: {
      const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
      const RECT cell = corners(0);
      FillRect(dc, &cell, fill.get());
      break;
    }
    case GlyphShape::Disc: {
      const GdiObject<HBRUSH> fill(CreateSolidBrush(colour));
      const SelectedObject brush(dc, fill.get());
      const RECT disc = corners(1);
      Ellipse(dc, disc.left, disc.top, disc.right, disc.bottom);
      break;
    }
    case GlyphShape::Highlight: {
      // A fifth of the side wide, at least 3 pixels, and always in the marker's shade rather than
      // `colour`; the thin pen comes back once this part is drawn.
      const GdiObject<HPEN> wide(CreatePen(PS_SOLID, std::max(3, frame.Side() / 5), kHighlight));
      const SelectedObject widePen(dc, wide.get());
      Polyline(dc, points.data(), static_cast<int>(points.size()));
      break;
    }
    case GlyphShape::Letter:
    case GlyphShape::LetterOnDisc:
      // The letter's height is `part.size` glyph units; a null letter draws nothing.
      DrawLetter(dc, box, Utf8ToWide(part.letter ? part.letter : ""), frame.Length(part.size),
                 part.shape == GlyphShape::LetterOnDisc, colour);
      break;
    case GlyphShape::ChosenColour:
      // Drawn in the scene's chosen colour, not the glyph ink, so it does not grey out when the
      // button is disabled.
      DrawColourGlyph(dc, box, scene.marking.colour);
      break;
    case GlyphShape::ChosenWidth:
      DrawWidthGlyph(dc, box, scene.marking.width, colour);
      break;
  }
}

// The command's glyph drawn in `box` for every DPI: lines in proportion to
// the button; a command without one shows its name's first letter.
void DrawGlyph(HDC dc, const RECT& box, const CommandRow& command, const OverlayScene& scene,
               COLORREF colour) {
  const GlyphFrame frame(box);
  // Without a glyph the button shows the name's first UTF-16 unit; an empty or null name shows
  // nothing.
  if (command.glyph.empty()) {
    const std::wstring name = Utf8ToWide(command.name ? command.name : "");
    DrawLetter(dc, box, name.substr(0, 1), frame.Length(kNameLetterSize), false, colour);
    return;
  }
  // The stroke is a fourteenth of the side, at least 1 pixel: a 28-pixel button gets 2.
  const GdiObject<HPEN> line(CreatePen(PS_SOLID, std::max(1, frame.Side() / 14), colour));
  const SelectedObject selectedPen(dc, line.get());
  const SelectedObject noFill(dc, GetStockObject(NULL_BRUSH));
  for (const GlyphPart& part : command.glyph) DrawPart(dc, box, frame, part, scene, colour);
}

}  // namespace

// The buttons are made without WS_VISIBLE and zero-sized; Show places them. A button that could
// not be made stays in buttons_ as null, so index i of buttons_ still matches kToolbarCommands[i]
// and id kFirstButtonId + i.
OverlayToolbar::OverlayToolbar(HWND overlay, Point origin) : origin_(origin) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  using InitCommonControlsExFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  const auto init = commonControls_.Get<InitCommonControlsExFunction>("InitCommonControlsEx");
  // Without them the buttons work still, only without their tooltips.
  if (!init || !init(&controls)) OutputDebugStringW(L"overlay: the tooltips are not available\n");
  // Owned by the overlay and topmost like it; TTS_ALWAYSTIP shows tips even while the overlay is
  // not active.
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, overlay,
                              nullptr, instance, nullptr);
  int id = kFirstButtonId;
  for (const CommandRow* command : kToolbarCommands) {
    const std::wstring name = Utf8ToWide(command->name);
    const HWND window =
        CreateWindowExW(0, L"BUTTON", name.c_str(), WS_CHILD | BS_OWNERDRAW, 0, 0, 0, 0, overlay,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    buttons_.push_back(window);
    if (tooltips_ && window) {
      // TTF_IDISHWND makes uId the button's handle, and TTF_SUBCLASS lets the tooltip watch the
      // button's mouse messages itself. `tip` lives until the message has been handled.
      std::wstring tip = Utf8ToWide(TooltipOf(*command));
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

// The tooltip window goes after every button that registered a tool with it.
OverlayToolbar::~OverlayToolbar() {
  // Children of the overlay, destroyed before it in reverse order.
  for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
    if (*it) DestroyWindow(*it);
  }
  if (tooltips_) DestroyWindow(tooltips_);
}

const CommandRow* OverlayToolbar::CommandOf(int id) {
  // Ids outside the row map to null: id 99 gives index -1. Being static, it serves WM_COMMAND even
  // before any toolbar is made.
  const int index = id - kFirstButtonId;
  if (index < 0 || index >= static_cast<int>(kToolbarCommands.size())) return nullptr;
  return kToolbarCommands[static_cast<std::size_t>(index)];
}

void OverlayToolbar::Show(const OverlayScene& scene) {
  // A scene without a toolbar, or with a different count of places, hides everything; the hide is
  // sent only when the buttons were shown, so repeated scenes cost nothing.
  if (!scene.toolbar || scene.toolbar->buttons.size() != buttons_.size()) {
    if (shown_) {
      for (HWND button : buttons_) ShowWindow(button, SW_HIDE);
    }
    shown_ = false;
    return;
  }
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const OverlayCommand command = kToolbarCommands[i]->command;
    // Only undo and redo change their enabled state here; every other button keeps its own.
    if (command == OverlayCommand::Undo) EnableWindow(buttons_[i], scene.marking.canUndo);
    if (command == OverlayCommand::Redo) EnableWindow(buttons_[i], scene.marking.canRedo);
    const PixelRect& place = scene.toolbar->buttons[i];
    // Desktop pixels to client pixels by taking off the origin; HWND_TOP raises the button over
    // the overlay's other children.
    SetWindowPos(buttons_[i], HWND_TOP, place.x - origin_.x, place.y - origin_.y, place.w, place.h,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Every button is redrawn, even one that did not move, so that its owner-drawn face follows
    // the scene's tool, colour and width.
    InvalidateRect(buttons_[i], nullptr, FALSE);
  }
  shown_ = true;
}

void OverlayToolbar::Draw(const DRAWITEMSTRUCT& item, const OverlayScene& scene) const {
  const CommandRow* command = CommandOf(static_cast<int>(item.CtlID));
  if (!command) return;
  const bool chosenTool =
      command->command == OverlayCommand::Tool && scene.marking.tool == command->tool;
  // The chosen tool stays pressed even when the mouse is not holding it.
  const bool pressed = (item.itemState & ODS_SELECTED) != 0 || chosenTool;
  const GdiObject<HBRUSH> face(CreateSolidBrush(pressed ? kPressedFace : kFace));
  FillRect(item.hDC, &item.rcItem, face.get());
  const COLORREF glyph = (item.itemState & ODS_DISABLED) != 0 ? kGreyedGlyph : kGlyph;
  DrawGlyph(item.hDC, item.rcItem, *command, scene, glyph);
}

HWND OverlayToolbar::Button(OverlayCommand command) const {
  // The first button of that command in kToolbarCommands order; it may be null where that button
  // could not be made.
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    if (kToolbarCommands[i]->command == command) return buttons_[i];
  }
  return nullptr;
}

}  // namespace morrowlin::win32
