// SPDX-License-Identifier: MIT
#include "capture/overlay/overlay_session.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "capture/grab/monitor_layout.h"
#include "capture/overlay/overlay_commands.h"
#include "capture/overlay/size_label.h"
#include "core/dpi_scale.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"

namespace morrowlin {

namespace {

bool HasPicture(const PixelRect& picture) { return picture.w > 0 && picture.h > 0; }

unsigned Differences(const OverlayScene& before, const OverlayScene& after) {
  unsigned changed = 0;
  if (before.dimming != after.dimming) changed |= kDimmingPart;
  if (before.selection != after.selection) changed |= kSelectionPart;
  if (before.handles != after.handles) changed |= kHandlesPart;
  if (before.candidate != after.candidate) changed |= kCandidatePart;
  if (before.label != after.label) changed |= kLabelPart;
  if (before.magnifier != after.magnifier) changed |= kMagnifierPart;
  if (before.toolbar != after.toolbar) changed |= kToolbarPart;
  if (before.pointer != after.pointer) changed |= kPointerPart;
  if (before.marking != after.marking) changed |= kToolbarPart;
  if (before.marks != after.marks || before.markHandles != after.markHandles ||
      before.textBox != after.textBox) {
    changed |= kMarksPart;
  }
  return changed;
}

// Desktop coordinates one pixel along an arrow key.
Point Step(int key) {
  switch (key) {
    case kLeftKey:
      return {-1, 0};
    case kRightKey:
      return {1, 0};
    case kUpKey:
      return {0, -1};
    default:
      return {0, 1};
  }
}

Side SideOf(int key) {
  switch (key) {
    case kLeftKey:
      return Side::Left;
    case kRightKey:
      return Side::Right;
    case kUpKey:
      return Side::Top;
    default:
      return Side::Bottom;
  }
}

bool IsArrow(int key) { return key >= kLeftKey && key <= kDownKey; }

}  // namespace

OverlaySession::OverlaySession(OverlaySetup setup) : setup_(std::move(setup)) {
  pointer_ = setup_.pointer;
  // A region on a monitor that has gone since is shown as far as it is
  // still on the screen, and skipped where nothing of it is.
  std::vector<PixelRect> onScreen;
  for (const PixelRect& region : setup_.history) {
    if (const auto kept = Intersection(region, setup_.screen)) onScreen.push_back(*kept);
  }
  history_ = HistoryCursor(std::move(onScreen));
  if (setup_.remembered) {
    // Kept where it was, not shown: a press anywhere starts afresh, so that
    // a region chosen earlier never takes hold of the first drag.
    if (const auto kept = Intersection(*setup_.remembered, setup_.screen)) {
      selection_.emplace(*kept, setup_.screen);
    }
  }
  scene_ = Compose();
}

std::optional<PixelRect> OverlaySession::Chosen() const {
  if (!shown_ || !selection_) return std::nullopt;
  return selection_->Picture();
}

std::array<PixelRect, 8> OverlaySession::Handles(const PixelRect& picture) const {
  // A rectangle across monitors of different scaling has handles of each
  // monitor's size.
  const std::array<PixelRect, 8> centres = HandleSquares(picture, kDefaultDpi);
  std::array<PixelRect, 8> handles{};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const PixelRect& c = centres[i];
    const int dpi = MonitorAt(Point{c.x + c.w / 2, c.y + c.h / 2}).dpi;
    handles[i] = HandleSquares(picture, dpi)[i];
  }
  return handles;
}

MonitorInfo OverlaySession::MonitorAt(Point point) const {
  // Without monitors (the screen could not be read), the virtual screen
  // stands for one.
  return MonitorNearest(setup_.monitors, point)
      .value_or(MonitorInfo{setup_.screen, kDefaultDpi, false});
}

bool OverlaySession::MagnifierShown() const {
  // While choosing where to start, while drawing, and while a handle is
  // dragged: whenever an exact pixel matters. Not while the whole rectangle
  // moves, where it would hide what the user is placing.
  if (gesture_ == Gesture::Drawing) return true;
  if (gesture_ == Gesture::Adjusting) return selection_->Held() != SelectionHit::Move;
  return !shown_;
}

std::string OverlaySession::ColourTextAt(Point point, bool shift) const {
  const auto colour = setup_.colourAt ? setup_.colourAt(point) : std::nullopt;
  if (!colour) return {};
  return ColourText(*colour, shift ? ColourNotation::Decimal : ColourNotation::Hex);
}

OverlayScene OverlaySession::Compose() const {
  OverlayScene scene;
  const PixelRect* picture = (shown_ && selection_) ? &selection_->Picture() : nullptr;
  if (picture) {
    scene.selection = *picture;
    const bool whole = HasPicture(*picture);
    // Once marked, the rectangle stays as it is, so that no mark slides off
    // the picture: its handles go until every mark is taken back.
    if (whole && gesture_ != Gesture::Drawing && !Marked() && !draft_) {
      scene.handles = Handles(*picture);
    }
    if (whole && (gesture_ == Gesture::None || gesture_ == Gesture::Marking)) {
      const PixelRect outline = OutlineOf(*picture);
      // Right-aligned under the rectangle: the monitor of its bottom-right
      // corner is where the toolbar sits.
      const Point corner{outline.x + outline.w - 1, outline.y + outline.h - 1};
      scene.toolbar = PlaceToolbar(*picture, MonitorAt(corner), kToolbarCommands.size());
    }
    // The label counts a drawn rectangle up from nothing, and afterwards
    // stands only for one that gives a picture.
    if (whole || gesture_ == Gesture::Drawing) {
      const PixelRect outline = OutlineOf(*picture);
      const std::string text = SizeLabelText(*picture);
      const PixelSize size = setup_.measureLabel ? setup_.measureLabel(text) : PixelSize{};
      const MonitorInfo monitor = MonitorAt(Point{outline.x, outline.y});
      const std::optional<PixelRect> toolbar =
          scene.toolbar ? std::optional<PixelRect>(scene.toolbar->bounds) : std::nullopt;
      scene.label = OverlayLabel{text, PlaceSizeLabel(outline, size, monitor.bounds, toolbar)};
    }
  } else {
    scene.candidate =
        setup_.candidates.At(gesture_ == Gesture::Pressed ? pressedAt_ : pointer_, snap_);
  }
  if (picture) {
    scene.dimming = Dimming{*picture, kDimmedAlpha};
  } else if (scene.candidate) {
    scene.dimming = Dimming{scene.candidate->picture, kLightlyDimmedAlpha};
  }
  if (MagnifierShown()) {
    scene.magnifier = MagnifierScene{PlaceMagnifier(pointer_, MonitorAt(pointer_)),
                                     CoordinatesText(pointer_), ColourTextAt(pointer_, shift_)};
  }
  if (gesture_ == Gesture::Adjusting) {
    scene.pointer = PointerFor(selection_->Held());
  } else if (gesture_ == Gesture::Marking) {
    scene.pointer = edit_ ? PointerShape::Move : PointerShape::Crosshair;
  } else if (gesture_ == Gesture::None && picture && !tool_ && !textBox_) {
    if (Marked()) {
      const int grab = ScaleForDpi(kGrabDistance, MonitorAt(pointer_).dpi);
      if (marks_.HitTest(pointer_, grab)) scene.pointer = PointerShape::Move;
    } else {
      scene.pointer = PointerFor(HitTest(*picture, pointer_, MonitorAt(pointer_).dpi));
    }
  }
  ComposeMarks(scene);
  return scene;
}

OverlayReaction OverlaySession::Rebuilt(OverlayReaction reaction) {
  OverlayScene scene = Compose();
  reaction.changed |= Differences(scene_, scene);
  scene_ = std::move(scene);
  return reaction;
}

void OverlaySession::Show(const PixelRect& picture) {
  selection_.emplace(picture, setup_.screen);
  shown_ = true;
}

void OverlaySession::Hide() {
  // The rectangle stays where it was, only not shown, as a right click
  // always left it.
  shown_ = false;
  gesture_ = Gesture::None;
  if (selection_) selection_->EndDrag();
}

OverlayReaction OverlaySession::Outcome(OverlayAction action) {
  OverlayReaction reaction;
  reaction.outcome.action = action;
  if (const auto chosen = Chosen()) reaction.outcome.region = *chosen;
  if (action == OverlayAction::HandOver || action == OverlayAction::AskQuestion) {
    reaction.outcome.marks = marks_.List();
  }
  return reaction;
}

void OverlaySession::Hover(Point at) {
  pointer_ = at;
  switch (gesture_) {
    case Gesture::Pressed:
      if (std::max(std::abs(at.x - pressedAt_.x), std::abs(at.y - pressedAt_.y)) <= kClickSlop) {
        break;
      }
      gesture_ = Gesture::Drawing;
      shown_ = true;
      [[fallthrough]];
    case Gesture::Drawing: {
      // Dragged beyond the window (it holds the mouse), the pointer still
      // reaches no farther than the outline around the whole screen.
      const PixelRect& s = setup_.screen;
      const Point clamped{std::clamp(at.x, s.x - 1, s.x + s.w + 1),
                          std::clamp(at.y, s.y - 1, s.y + s.h + 1)};
      selection_.emplace(PictureBetween(pressedAt_, clamped), setup_.screen);
      break;
    }
    case Gesture::Adjusting:
      selection_->DragTo(at);
      break;
    case Gesture::Marking:
      if (draft_) draft_->MoveTo(at, shift_);
      if (edit_) edit_->DragTo(at);
      break;
    case Gesture::None:
      break;
  }
}

OverlayReaction OverlaySession::Press(int button, int modifiers, Point at) {
  shift_ = (modifiers & kShiftHeld) != 0;
  pointer_ = at;
  if (textBox_ && (button == kRightButton || button == kLeftButton)) {
    // A click anywhere but on the text ends it, and does nothing more; a
    // right click lets the tool go too.
    if (button == kRightButton || !Holds(TextBounds(), at)) {
      EndText();
      if (button == kRightButton) ChooseTool(std::nullopt);
    }
    return Rebuilt();
  }
  if (button == kRightButton) {
    // With a tool chosen, a right click only drops the tool.
    if (tool_) {
      ChooseTool(std::nullopt);
      return Rebuilt();
    }
    // A marked rectangle stays: the right click only lets go of a mark.
    if (Marked() && shown_) {
      if (gesture_ == Gesture::Marking) return Rebuilt();
      selectedMark_.reset();
      return Rebuilt();
    }
    // A right click takes a rectangle away (back to choosing), or with none
    // leaves.
    if (shown_ || gesture_ != Gesture::None) {
      Hide();
      return Rebuilt();
    }
    return Rebuilt(Outcome(OverlayAction::Leave));
  }
  if (button != kLeftButton) return Rebuilt();
  // A second press before the first one's release (it was lost) changes
  // nothing of the mark in hand.
  if (gesture_ == Gesture::Marking) return Rebuilt();
  if (Chosen() && gesture_ == Gesture::None && (tool_ || Marked())) return PressToMark(at);
  if (shown_ && selection_) {
    // A press on the shown rectangle, its outline and handles included,
    // keeps it (it may be the first half of a double-click) and takes hold
    // of what is under the pointer.
    const SelectionHit hit = HitTest(selection_->Picture(), at, MonitorAt(at).dpi);
    if (hit != SelectionHit::Outside) {
      selection_->BeginDrag(hit, at);
      gesture_ = Gesture::Adjusting;
      return Rebuilt();
    }
  }
  // Any other press starts afresh: a click takes the candidate, a drag draws.
  shown_ = false;
  gesture_ = Gesture::Pressed;
  pressedAt_ = at;
  return Rebuilt();
}

OverlayReaction OverlaySession::Move(int buttons, int modifiers, Point at) {
  shift_ = (modifiers & kShiftHeld) != 0;
  // A gesture follows only the left button; a move without it before the
  // release arrived changes nothing of the gesture.
  if (gesture_ != Gesture::None && (buttons & kLeftButton) == 0) {
    pointer_ = at;
    return Rebuilt();
  }
  Hover(at);
  return Rebuilt();
}

OverlayReaction OverlaySession::Release(int button, int modifiers, Point at) {
  shift_ = (modifiers & kShiftHeld) != 0;
  if (button != kLeftButton || gesture_ == Gesture::None) return Rebuilt();
  // The release point ends the gesture, whether or not its last move arrived.
  Hover(at);
  switch (gesture_) {
    case Gesture::Pressed:
      if (const auto candidate = setup_.candidates.At(pressedAt_, snap_)) Show(candidate->picture);
      break;
    case Gesture::Drawing:
      // A rectangle with no picture inside its outline is none at all.
      if (!HasPicture(selection_->Picture())) {
        selection_.reset();
        shown_ = false;
      }
      break;
    case Gesture::Adjusting:
      selection_->EndDrag();
      break;
    case Gesture::Marking:
      if (draft_) {
        if (auto mark = draft_->Finish(at, shift_)) marks_.Add(std::move(*mark));
        draft_.reset();
      }
      if (edit_) {
        marks_.Change(*selectedMark_, edit_->Current());
        edit_.reset();
      }
      break;
    case Gesture::None:
      break;
  }
  gesture_ = Gesture::None;
  return Rebuilt();
}

OverlayReaction OverlaySession::DoubleClick(int modifiers, Point at) {
  // With a tool, a quick second click is one more mark (the next step).
  if (tool_ || textBox_) return Press(kLeftButton, modifiers, at);
  const auto chosen = Chosen();
  if (gesture_ == Gesture::None && chosen && Holds(*chosen, at)) {
    pointer_ = at;
    return Rebuilt(Outcome(OverlayAction::AskQuestion));
  }
  // Elsewhere the second press is a press like the first.
  return Press(kLeftButton, modifiers, at);
}

OverlayReaction OverlaySession::Answer(QuestionAnswer answer) {
  switch (answer) {
    case QuestionAnswer::Yes:
      return HandOver(PictureUse::Save);
    case QuestionAnswer::No:
      return HandOver(PictureUse::Copy);
    case QuestionAnswer::Cancel:
      break;
  }
  // Marks are never thrown away by a question: back to marking.
  if (Marked()) return Rebuilt();
  // Back to choosing afresh: the rectangle is gone.
  selection_.reset();
  Hide();
  return Rebuilt();
}

OverlayReaction OverlaySession::Close() { return Rebuilt(Outcome(OverlayAction::Leave)); }

OverlayReaction OverlaySession::Arrow(int key, int modifiers) {
  if (shown_ && gesture_ == Gesture::None && Marked()) {
    // The rectangle is fixed; a selected mark moves a pixel a key, each
    // one step to undo.
    if (selectedMark_ && modifiers == 0) {
      const Point step = Step(key);
      marks_.Change(*selectedMark_, MovedWithin(marks_.List()[*selectedMark_], step.x, step.y,
                                                MarkRoom{*Chosen(), setup_.screen}));
    }
    return Rebuilt();
  }
  if (shown_ && gesture_ == Gesture::None) {
    if ((modifiers & kCtrlHeld) != 0) {
      selection_->Grow(SideOf(key));
    } else if ((modifiers & kShiftHeld) != 0) {
      selection_->Shrink(SideOf(key));
    } else {
      const Point step = Step(key);
      selection_->MoveBy(step.x, step.y);
    }
    return Rebuilt();
  }
  // With nothing chosen (or while a drag goes on) the pointer itself moves,
  // so that a drag can start, or end, on an exact pixel.
  const Point step = Step(key);
  const PixelRect& s = setup_.screen;
  const Point to{std::clamp(pointer_.x + step.x, s.x, s.x + s.w - 1),
                 std::clamp(pointer_.y + step.y, s.y, s.y + s.h - 1)};
  Hover(to);
  OverlayReaction reaction;
  reaction.movePointerTo = to;
  return Rebuilt(reaction);
}

OverlayReaction OverlaySession::KeyDown(int key, int modifiers) {
  if (key == kShiftKey) {
    shift_ = true;
    // A square, a circle or a snapped line shows as soon as Shift goes down.
    if (draft_) draft_->MoveTo(pointer_, shift_);
    return Rebuilt();
  }
  shift_ = (modifiers & kShiftHeld) != 0;
  if (textBox_) return TextKey(key, modifiers);
  if (IsArrow(key)) return Arrow(key, modifiers);
  if (const CommandRow* command = CommandForKey(key, modifiers)) {
    return Run(*command, CommandSource::Key);
  }
  return Rebuilt();
}

OverlayReaction OverlaySession::KeyUp(int key, int modifiers) {
  shift_ = key == kShiftKey ? false : (modifiers & kShiftHeld) != 0;
  if (draft_) draft_->MoveTo(pointer_, shift_);
  return Rebuilt();
}

}  // namespace morrowlin
