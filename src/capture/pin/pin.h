// SPDX-License-Identifier: MIT
// A pin: a picture kept floating above every window at a place on the
// desktop, zoomed and made translucent by the wheel, moved by dragging. This
// is its model and its input rules; the pin's window paints PictureBounds()
// with Scaling() at Opacity() and carries out the actions it is given.
// Every point is in desktop pixels.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "capture/picture/picture.h"
#include "core/colour.h"
#include "core/input_state.h"
#include "core/ui_texts.h"

namespace morrowlin {

// Zoom and opacity in percent, and one wheel notch's step of each.
inline constexpr int kOwnSizeZoom = 100;
inline constexpr int kMinPinZoom = 10;
inline constexpr int kMaxPinZoom = 1000;
inline constexpr int kPinZoomStep = 10;
inline constexpr int kMinPinOpacity = 10;
inline constexpr int kMaxPinOpacity = 100;
inline constexpr int kPinOpacityStep = 10;

// The edge drawn outside the picture, so that a pin stands apart from the
// screen it shows.
inline constexpr int kPinEdgeWidth = 1;
inline constexpr Colour kPinEdgeColour{0x1E, 0x90, 0xFF};

// How the window scales the picture: smoothly when reduced (so that text
// stays readable), by the nearest pixel when enlarged (so that each pixel
// stays a sharp square) or at its own size.
enum class PinScaling { Smooth, Nearest };

// The right-click menu, in its order.
enum class PinCommand { Copy, SaveAs, ReadText, OriginalSize, Close, CloseAll };

struct PinMenuItem {
  PinCommand command;
  const char* text;
};

inline constexpr std::array<PinMenuItem, 6> kPinMenu{{
    {PinCommand::Copy, kPinMenuCopyText},
    {PinCommand::SaveAs, kPinMenuSaveAsText},
    {PinCommand::ReadText, kPinMenuTextRecognitionText},
    {PinCommand::OriginalSize, kPinMenuOriginalSizeText},
    {PinCommand::Close, kPinMenuCloseText},
    {PinCommand::CloseAll, kPinMenuCloseAllText},
}};

// What the window carries out after an event.
enum class PinAction {
  None,
  ShowMenu,  // the right-click menu (kPinMenu) at the pointer; its choice goes to Command()
  Copy,      // the picture at its own size onto the clipboard
  Save,      // the picture at its own size through the save dialog (BMP or PNG)
  Close,     // this pin
  CloseAll,  // every pin
  ReadText,  // the picture's text, read in a 文字识别 window beside the pin
};

// The parts of the window an event changed, as bits.
enum PinPart : unsigned {
  kPinPlacePart = 1U << 0,  // WindowBounds() moved or was resized (zoom)
  kPinOpacityPart = 1U << 1,
};

struct PinReaction {
  unsigned changed = 0;
  PinAction action = PinAction::None;
  friend bool operator==(const PinReaction&, const PinReaction&) = default;
};

class Pin {
 public:
  // The picture at its own size with its top-left pixel at `topLeft`: a pin
  // from the overlay lies exactly over what it shows.
  Pin(Picture picture, Point topLeft);

  const Picture& Held() const { return picture_; }
  // Where the zoomed picture lies.
  PixelRect PictureBounds() const;
  // The window: the picture with its edge around it.
  PixelRect WindowBounds() const;
  int Zoom() const { return zoom_; }
  int Opacity() const { return opacity_; }
  // The opacity as a layered window's alpha, 0 to 255.
  std::uint8_t OpacityAlpha() const;
  PinScaling Scaling() const;

  // `button` and `buttons` as core/input_state.h counts them (kLeftButton…),
  // `modifiers` likewise (kCtrlHeld…). A left drag moves the pin; a right
  // click (on its release) asks for the menu.
  PinReaction Press(int button, Point at);
  PinReaction Move(int buttons, Point at);
  PinReaction Release(int button, Point at);
  PinReaction DoubleClick(Point at);
  // The wheel by `delta` (kWheelNotch a notch, positive away from the
  // user): zoom about the pointer, or with Ctrl the opacity. Each notch is
  // one step; parts of a notch add up.
  PinReaction Wheel(int delta, int modifiers, Point at);
  // Virtual-key codes: Esc closes, Ctrl+C copies, Ctrl+S saves.
  PinReaction KeyDown(int key, int modifiers);
  // A menu choice; 原始大小 zooms to 100 % about where the menu was asked
  // for.
  PinReaction Command(PinCommand command);

 private:
  // Zooms to `zoom` % keeping the picture point under `at` under it.
  PinReaction ZoomAbout(int zoom, Point at);

  Picture picture_;
  Point origin_;
  int zoom_ = kOwnSizeZoom;
  int opacity_ = kMaxPinOpacity;
  WheelNotches wheel_;
  std::optional<Point> draggedFrom_;
  Point menuAt_;
};

// Where a picture of `size` is pinned to be centred on `monitor`; a picture
// larger than the monitor starts at its top-left, so that the pin can be
// taken hold of.
Point PinPlaceOnMonitor(PixelSize size, const MonitorInfo& monitor);

// Every pin the program shows, for 关闭全部贴图 and for the exit. An id is
// never given twice.
using PinId = std::uint32_t;

class Pins {
 public:
  PinId Add(Pin pin);
  // Nothing for a pin that is closed.
  Pin* Find(PinId id);
  // False when there was no such pin.
  bool Close(PinId id);
  // The ids of every pin, in the order they were added, the list then
  // empty: the windows to destroy.
  std::vector<PinId> CloseAll();
  std::vector<PinId> Ids() const;
  std::size_t Count() const { return pins_.size(); }

 private:
  std::map<PinId, Pin> pins_;
  PinId next_ = 1;
};

}  // namespace morrowlin
