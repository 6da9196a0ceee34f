// SPDX-License-Identifier: MIT
// The overlay's whole toolbar: the marking tools, undo and redo, colour and
// width, then pinning and the selection's own buttons.
#pragma once

#include <array>
#include <optional>

#include "capture/marks/mark_tools.h"
#include "capture/overlay/toolbar_layout.h"
#include "core/fixed_names.h"
#include "core/ui_texts.h"

namespace morrowlin {

// Left to right.
inline constexpr std::array<ToolbarButton, 17> kOverlayToolbarButtons = {{
    {ToolbarCommand::Rectangle, kToolbarRectangleName, kToolbarRectangleTip},
    {ToolbarCommand::Ellipse, kToolbarEllipseName, kToolbarEllipseTip},
    {ToolbarCommand::Arrow, kToolbarArrowName, kToolbarArrowTip},
    {ToolbarCommand::Line, kToolbarLineName, kToolbarLineTip},
    {ToolbarCommand::Pen, kToolbarPenName, kToolbarPenTip},
    {ToolbarCommand::Marker, kToolbarMarkerName, kToolbarMarkerTip},
    {ToolbarCommand::Text, kToolbarTextName, kToolbarTextTip},
    {ToolbarCommand::Mosaic, kToolbarMosaicName, kToolbarMosaicTip},
    {ToolbarCommand::Step, kToolbarStepName, kToolbarStepTip},
    {ToolbarCommand::Undo, kToolbarUndoName, kToolbarUndoTip},
    {ToolbarCommand::Redo, kToolbarRedoName, kToolbarRedoTip},
    {ToolbarCommand::Colour, kToolbarColourName, kToolbarColourTip},
    {ToolbarCommand::Width, kToolbarWidthName, kToolbarWidthTip},
    {ToolbarCommand::Pin, kToolbarPinName, kToolbarPinTip},
    {ToolbarCommand::Save, kToolbarSaveName, kToolbarSaveTip},
    {ToolbarCommand::Copy, kToolbarCopyName, kToolbarCopyTip},
    {ToolbarCommand::Cancel, kToolbarCancelName, kToolbarCancelTip},
}};

// The tool a toolbar command chooses, if it chooses one.
constexpr std::optional<MarkKind> ToolOfCommand(ToolbarCommand command) {
  const int first = static_cast<int>(ToolbarCommand::Rectangle);
  const int index = static_cast<int>(command) - first;
  if (index < 0 || index >= static_cast<int>(kMarkKinds.size())) return std::nullopt;
  return kMarkKinds[static_cast<std::size_t>(index)].kind;
}

}  // namespace morrowlin
