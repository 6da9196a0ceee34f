// SPDX-License-Identifier: MIT
// The overlay's commands (capture/overlay/overlay_commands.h) carried out,
// whether a key or a toolbar button gave them.
#include "capture/overlay/overlay_session.h"

namespace morrowlin {

OverlayReaction OverlaySession::Command(const CommandRow& command) {
  return Run(command, CommandSource::Button);
}

OverlayReaction OverlaySession::Run(const CommandRow& command, CommandSource source) {
  // The buttons show only under a chosen rectangle while nothing is dragged;
  // a click on one ends the text being typed.
  const bool idle = Chosen().has_value() && gesture_ == Gesture::None;
  if (source == CommandSource::Button) {
    if (!idle) return Rebuilt();
    if (textBox_) EndText();
  }
  switch (command.command) {
    case OverlayCommand::Tool:
      if (!idle) return Rebuilt();
      // A pressed tool's button lets it go; its key keeps it.
      if (source == CommandSource::Button && tool_ == command.tool) {
        ChooseTool(std::nullopt);
      } else {
        ChooseTool(command.tool);
      }
      return Rebuilt();
    case OverlayCommand::HandOver:
      return idle ? HandOver(command.use) : Rebuilt();
    case OverlayCommand::Undo:
    case OverlayCommand::Redo:
      if (!idle) return Rebuilt();
      selectedMark_.reset();
      if (command.command == OverlayCommand::Undo) {
        marks_.Undo();
      } else {
        marks_.Redo();
      }
      return Rebuilt();
    case OverlayCommand::Colour: {
      if (!idle) return Rebuilt();
      OverlayReaction reaction;
      reaction.outcome.action = OverlayAction::ChooseColour;
      reaction.outcome.text = ColourText(colour_, ColourNotation::Hex);
      return Rebuilt(reaction);
    }
    case OverlayCommand::Width:
      if (!idle) return Rebuilt();
      return SetWidth((width_ + 1) % static_cast<int>(kMarkWidths.size()));
    case OverlayCommand::Cancel:
      // Esc first lets the tool go; only the next one leaves.
      if (source == CommandSource::Key && tool_) {
        ChooseTool(std::nullopt);
        return Rebuilt();
      }
      return Rebuilt(Outcome(OverlayAction::Leave));
    case OverlayCommand::DeleteMark:
      if (idle && selectedMark_) {
        marks_.Delete(*selectedMark_);
        selectedMark_.reset();
      }
      return Rebuilt();
    case OverlayCommand::TakeMonitor:
      return TakeMonitor();
    case OverlayCommand::CopyColour:
      return CopyColour();
    case OverlayCommand::EarlierRegion:
    case OverlayCommand::LaterRegion:
      return StepHistory(command.command == OverlayCommand::EarlierRegion);
    case OverlayCommand::SwitchSnapping:
      snap_ = (snap_ == SnapLevel::Windows) ? SnapLevel::Controls : SnapLevel::Windows;
      return Rebuilt();
  }
  return Rebuilt();
}

OverlayReaction OverlaySession::HandOver(PictureUse use) {
  OverlayReaction reaction = Outcome(OverlayAction::HandOver);
  reaction.outcome.use = use;
  return Rebuilt(reaction);
}

OverlayReaction OverlaySession::StepHistory(bool back) {
  // Marks hold the rectangle where it is.
  if (gesture_ != Gesture::None || Marked()) return Rebuilt();
  // Shown as if drawn: adjusted and taken like any other rectangle.
  if (const auto region = back ? history_.Back() : history_.Forward()) Show(*region);
  return Rebuilt();
}

OverlayReaction OverlaySession::TakeMonitor() {
  if (gesture_ != Gesture::None || Marked()) return Rebuilt();
  if (const auto monitor = setup_.candidates.MonitorAt(pointer_)) Show(monitor->picture);
  return Rebuilt();
}

OverlayReaction OverlaySession::CopyColour() {
  // Only while the magnifier shows the colour; beyond the picture there is
  // none to copy.
  if (!MagnifierShown()) return Rebuilt();
  OverlayReaction reaction = Outcome(OverlayAction::CopyColour);
  reaction.outcome.text = ColourTextAt(pointer_, shift_);
  if (reaction.outcome.text.empty()) return Rebuilt();
  return Rebuilt(reaction);
}

}  // namespace morrowlin
