// SPDX-License-Identifier: MIT
#include "capture/pin/pin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/input_state.h"
#include "core/virtual_keys.h"

namespace morrowlin {

namespace {

constexpr int kPercent = 100;
constexpr int kAlphaOpaque = 255;

// A side of the picture at `zoom` %, rounded, never below one pixel.
std::int32_t Zoomed(std::int32_t side, int zoom) {
  // Adding half of kPercent rounds to the nearest pixel, and 64 bits keep side times zoom from
  // overflowing. For example, a side of 101 at 50 % gives (5050 + 50) / 100 = 51.
  const std::int64_t scaled = (static_cast<std::int64_t>(side) * zoom + kPercent / 2) / kPercent;
  return static_cast<std::int32_t>(std::max<std::int64_t>(scaled, 1));
}

}  // namespace

Pin::Pin(Picture picture, Point topLeft) : picture_(std::move(picture)), origin_(topLeft) {}

PixelRect Pin::PictureBounds() const {
  return {origin_.x, origin_.y, Zoomed(picture_.size.width, zoom_),
          Zoomed(picture_.size.height, zoom_)};
}

PixelRect Pin::WindowBounds() const {
  const PixelRect picture = PictureBounds();
  // The edge lies outside the picture on all four sides, so the window grows by two edge widths in
  // each direction.
  return {picture.x - kPinEdgeWidth, picture.y - kPinEdgeWidth, picture.w + 2 * kPinEdgeWidth,
          picture.h + 2 * kPinEdgeWidth};
}

std::uint8_t Pin::OpacityAlpha() const {
  // Rounds the percentage to the nearest alpha: 50 % gives (12750 + 50) / 100 = 128.
  return static_cast<std::uint8_t>((opacity_ * kAlphaOpaque + kPercent / 2) / kPercent);
}

PinScaling Pin::Scaling() const {
  // Zooms of 100 % and above use Nearest.
  return zoom_ < kOwnSizeZoom ? PinScaling::Smooth : PinScaling::Nearest;
}

PinReaction Pin::Press(int button, Point at) {
  // Only the left button starts a drag; other presses change nothing.
  if (button == kLeftButton) draggedFrom_ = at;
  return {};
}

PinReaction Pin::Move(int buttons, Point at) {
  if (!draggedFrom_) return {};
  // A release that never arrived (the button let go outside) ends the drag.
  if ((buttons & kLeftButton) == 0) {
    draggedFrom_.reset();
    return {};
  }
  // A move to the same point reports no change, so the window is not asked to move.
  if (at == *draggedFrom_) return {};
  // The pin moves by the pointer's change since the last point, which then becomes the new
  // reference.
  origin_.x += at.x - draggedFrom_->x;
  origin_.y += at.y - draggedFrom_->y;
  draggedFrom_ = at;
  return {kPinPlacePart, PinAction::None};
}

PinReaction Pin::Release(int button, Point at) {
  if (button == kRightButton) {
    // Kept so that OriginalSize from the menu later zooms about this point.
    menuAt_ = at;
    return {0, PinAction::ShowMenu};
  }
  if (button != kLeftButton) return {};
  // The release point counts as a final move, so the drag ends where the button was let go; only
  // then is the drag cleared.
  PinReaction reaction = Move(kLeftButton, at);
  draggedFrom_.reset();
  return reaction;
}

PinReaction Pin::DoubleClick(Point) {
  // A double click ends any drag in progress and asks for the pin to close.
  draggedFrom_.reset();
  return {0, PinAction::Close};
}

PinReaction Pin::Wheel(int delta, int modifiers, Point at) {
  // Parts of a notch are gathered until they make whole notches; zero means no whole notch yet.
  const int notches = wheel_.Add(delta);
  if (notches == 0) return {};
  if ((modifiers & kCtrlHeld) != 0) {
    const int opacity =
        std::clamp(opacity_ + notches * kPinOpacityStep, kMinPinOpacity, kMaxPinOpacity);
    // At a limit, the clamp leaves the opacity as it was and nothing is reported.
    if (opacity == opacity_) return {};
    opacity_ = opacity;
    return {kPinOpacityPart, PinAction::None};
  }
  // Steps stay on the 10 % grid even from a zoom off it.
  const int zoom =
      std::clamp((zoom_ / kPinZoomStep + notches) * kPinZoomStep, kMinPinZoom, kMaxPinZoom);
  return ZoomAbout(zoom, at);
}

PinReaction Pin::ZoomAbout(int zoom, Point at) {
  if (zoom == zoom_) return {};
  // The picture point under the pointer, in the picture's own pixels, lands
  // under the pointer again at the new zoom.
  const double pictureX = static_cast<double>(at.x - origin_.x) * kPercent / zoom_;
  const double pictureY = static_cast<double>(at.y - origin_.y) * kPercent / zoom_;
  origin_.x = at.x - static_cast<int>(std::lround(pictureX * zoom / kPercent));
  origin_.y = at.y - static_cast<int>(std::lround(pictureY * zoom / kPercent));
  zoom_ = zoom;
  return {kPinPlacePart, PinAction::None};
}

PinReaction Pin::KeyDown(int key, int modifiers) {
  const bool ctrl = (modifiers & kCtrlHeld) != 0;
  if (key == kEscapeKey) return {0, PinAction::Close};
  if (ctrl && key == kCKey) return {0, PinAction::Copy};
  if (ctrl && key == kSKey) return {0, PinAction::Save};
  return {};
}

PinReaction Pin::Command(PinCommand command) {
  switch (command) {
    case PinCommand::Copy:
      return {0, PinAction::Copy};
    case PinCommand::SaveAs:
      return {0, PinAction::Save};
    case PinCommand::OriginalSize:
      // menuAt_ holds the point of the last right-button release, which is where the menu was
      // asked for.
      return ZoomAbout(kOwnSizeZoom, menuAt_);
    case PinCommand::Close:
      return {0, PinAction::Close};
    case PinCommand::CloseAll:
      return {0, PinAction::CloseAll};
    case PinCommand::ReadText:
      return {0, PinAction::ReadText};
  }
  // Reached only for a value outside the enum's listed ones.
  return {};
}

Point PinPlaceOnMonitor(PixelSize size, const MonitorInfo& monitor) {
  const PixelRect& m = monitor.bounds;
  // Centres the picture by halving the spare room on each axis. Negative spare room, from a
  // picture larger than the monitor, is clamped to zero, which puts the picture at the monitor's
  // top-left.
  return {m.x + std::max(0, (m.w - size.width) / 2), m.y + std::max(0, (m.h - size.height) / 2)};
}

PinId Pins::Add(Pin pin) {
  // Ids only grow, so a closed pin's id is not given again. The std::map keeps ids sorted, so
  // Ids() lists pins in the order they were added.
  const PinId id = next_++;
  pins_.emplace(id, std::move(pin));
  return id;
}

Pin* Pins::Find(PinId id) {
  const auto found = pins_.find(id);
  return found == pins_.end() ? nullptr : &found->second;
}

bool Pins::Close(PinId id) { return pins_.erase(id) > 0; }

std::vector<PinId> Pins::CloseAll() {
  // The ids are taken before clearing, so the caller learns which windows to destroy.
  std::vector<PinId> ids = Ids();
  pins_.clear();
  return ids;
}

std::vector<PinId> Pins::Ids() const {
  std::vector<PinId> ids;
  for (const auto& entry : pins_) ids.push_back(entry.first);
  return ids;
}

}  // namespace morrowlin
