// SPDX-License-Identifier: MIT
// The overlay's marking: tools drawing marks, finished marks selected and
// dragged, the text box, and the colour and width.
#include <algorithm>
#include <utility>

#include "capture/overlay/overlay_session.h"
#include "core/dpi_scale.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"

namespace morrowlin {

PixelRect OverlaySession::TextBounds() const {
  const MarkStyle& style = textBox_->Style();
  if (textBox_->Text().empty()) {
    return PixelRect{textBox_->At().x, textBox_->At().y, 1, FontPixelsFor(style.width)};
  }
  return BoxOf(TextMark(textBox_->At(), textBox_->Text(), style, setup_.measureText));
}

MarkStyle OverlaySession::StyleAt(Point at) const {
  const int dpi = MonitorAt(at).dpi;
  return MarkStyle{colour_, ScaleForDpi(kMarkWidths[static_cast<std::size_t>(width_)], dpi), dpi};
}

void OverlaySession::ComposeMarks(OverlayScene& scene) const {
  scene.marking = MarkingState{tool_, colour_, width_, marks_.CanUndo(), marks_.CanRedo()};
  scene.marks = marks_.List();
  if (edit_ && selectedMark_) scene.marks[*selectedMark_] = edit_->Current();
  if (draft_) {
    if (auto mark = draft_->Current()) {
      if (mark->kind == MarkKind::Step) mark->step = marks_.NextStep();
      scene.marks.push_back(std::move(*mark));
    }
  }
  if (selectedMark_ && *selectedMark_ < scene.marks.size()) {
    const Mark& selected = scene.marks[*selectedMark_];
    const PixelRect bounds = BoundsOf(selected);
    const int dpi = MonitorAt(Point{bounds.x, bounds.y}).dpi;
    scene.markHandles = MarkHandles(selected, dpi);
    // A mark without handles shows it is selected by its box's corners.
    if (scene.markHandles.empty()) {
      const auto squares = HandleSquares(bounds, dpi);
      constexpr std::size_t kTopLeft = 0;
      constexpr std::size_t kTopRight = 2;
      constexpr std::size_t kBottomRight = 4;
      constexpr std::size_t kBottomLeft = 6;
      scene.markHandles = {squares[kTopLeft], squares[kTopRight], squares[kBottomRight],
                           squares[kBottomLeft]};
    }
  }
  if (textBox_) {
    const MarkStyle& style = textBox_->Style();
    scene.textBox = TextBoxScene{textBox_->At(), textBox_->Text(), FontPixelsFor(style.width),
                                 style.colour, TextBounds()};
  }
}

OverlayReaction OverlaySession::PressToMark(Point at) {
  if (tool_) {
    selectedMark_.reset();
    if (KindRow(*tool_).typed) {
      // A click places the text box; typing fills it.
      textBox_.emplace(at, StyleAt(at));
      return Rebuilt();
    }
    draft_.emplace(*tool_, at, StyleAt(at));
    gesture_ = Gesture::Marking;
    return Rebuilt();
  }
  // No tool: a press takes hold of the selected mark's handles, or of the
  // topmost mark under it.
  const int dpi = MonitorAt(at).dpi;
  const MarkRoom room{*Chosen(), setup_.screen};
  if (selectedMark_) {
    if (auto edit = MarkEdit::Begin(marks_.List()[*selectedMark_], at, dpi, room)) {
      edit_ = std::move(edit);
      gesture_ = Gesture::Marking;
      return Rebuilt();
    }
  }
  selectedMark_ = marks_.HitTest(at, ScaleForDpi(kGrabDistance, dpi));
  if (selectedMark_) {
    edit_ = MarkEdit::Begin(marks_.List()[*selectedMark_], at, dpi, room);
    if (edit_) gesture_ = Gesture::Marking;
  }
  return Rebuilt();
}

void OverlaySession::EndText() {
  if (!textBox_) return;
  if (auto mark = textBox_->Finish(setup_.measureText)) marks_.Add(std::move(*mark));
  textBox_.reset();
}

void OverlaySession::ChooseTool(std::optional<MarkKind> tool) {
  tool_ = tool;
  draft_.reset();
  selectedMark_.reset();
  edit_.reset();
  if (gesture_ == Gesture::Marking) gesture_ = Gesture::None;
}

void OverlaySession::ApplyToSelectedMark(const std::function<void(Mark&)>& change) {
  if (!selectedMark_ || tool_ || gesture_ != Gesture::None) return;
  Mark mark = marks_.List()[*selectedMark_];
  // A mosaic has neither colour nor width of its own.
  if (!KindRow(mark.kind).styled) return;
  change(mark);
  // A text's letters follow its width: its box is measured again, so that
  // the repaint and a press reach all of it, and an undo brings back the
  // old box with the old width.
  if (KindRow(mark.kind).typed && !mark.points.empty()) {
    mark = TextMark(mark.points[0], mark.text, MarkStyle{mark.colour, mark.width, kDefaultDpi},
                    setup_.measureText);
  }
  marks_.Change(*selectedMark_, std::move(mark));
}

OverlayReaction OverlaySession::TextKey(int key, int modifiers) {
  const bool ctrl = (modifiers & kCtrlHeld) != 0;
  if (key == kEscapeKey) {
    // Esc ends the text empty: it leaves no mark.
    textBox_.reset();
  } else if (key == kEnterKey && ctrl) {
    EndText();
  } else if (key == kBackKey) {
    textBox_->Backspace();
  }
  // Every other key is typing, which arrives through Type().
  return Rebuilt();
}

OverlayReaction OverlaySession::Type(std::u16string_view units) {
  if (textBox_) textBox_->Type(units);
  return Rebuilt();
}

OverlayReaction OverlaySession::Wheel(int delta) {
  if (!tool_ && !textBox_) {
    // Turns made with nothing to widen count for nothing later.
    wheel_.Reset();
    return Rebuilt();
  }
  const int notches = wheel_.Add(delta);
  if (notches == 0) return Rebuilt();
  const int last = static_cast<int>(kMarkWidths.size()) - 1;
  return SetWidth(std::clamp(width_ + notches, 0, last));
}

OverlayReaction OverlaySession::SetColour(Colour colour) {
  colour_ = colour;
  if (textBox_) {
    MarkStyle style = textBox_->Style();
    style.colour = colour;
    textBox_->Restyle(style);
  }
  ApplyToSelectedMark([colour](Mark& mark) { mark.colour = colour; });
  return Rebuilt();
}

OverlayReaction OverlaySession::SetWidth(int width) {
  if (width < 0 || width >= static_cast<int>(kMarkWidths.size())) return Rebuilt();
  width_ = width;
  if (textBox_) textBox_->Restyle(StyleAt(textBox_->At()));
  if (selectedMark_) {
    const int dpi = MonitorAt(marks_.List()[*selectedMark_].points.front()).dpi;
    const int pixels = ScaleForDpi(kMarkWidths[static_cast<std::size_t>(width)], dpi);
    ApplyToSelectedMark([pixels](Mark& mark) { mark.width = pixels; });
  }
  return Rebuilt();
}

}  // namespace morrowlin
