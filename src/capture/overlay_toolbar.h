// The overlay's whole toolbar: the marking tools, undo and redo, colour and
// width, then the selection's own buttons.
#pragma once

#include <array>
#include <optional>

#include "capture/mark_tools.h"
#include "capture/toolbar_layout.h"

namespace morrowlin {

// Left to right.
inline constexpr std::array<ToolbarButton, 16> kOverlayToolbarButtons = {{
    {ToolbarCommand::Rectangle, "矩形", "矩形 (R)"},
    {ToolbarCommand::Ellipse, "椭圆", "椭圆 (E)"},
    {ToolbarCommand::Arrow, "箭头", "箭头 (A)"},
    {ToolbarCommand::Line, "直线", "直线 (L)"},
    {ToolbarCommand::Pen, "画笔", "画笔 (P)"},
    {ToolbarCommand::Marker, "荧光笔", "荧光笔 (M)"},
    {ToolbarCommand::Text, "文字", "文字 (T)"},
    {ToolbarCommand::Mosaic, "马赛克", "马赛克 (X)"},
    {ToolbarCommand::Step, "序号", "序号 (N)"},
    {ToolbarCommand::Undo, "撤销", "撤销 (Ctrl+Z)"},
    {ToolbarCommand::Redo, "重做", "重做 (Ctrl+Y)"},
    {ToolbarCommand::Colour, "颜色", "颜色"},
    {ToolbarCommand::Width, "粗细", "粗细 (滚轮)"},
    {ToolbarCommand::Save, "保存", "保存 (Ctrl+S)"},
    {ToolbarCommand::Copy, "复制", "复制 (Enter)"},
    {ToolbarCommand::Cancel, "取消", "取消 (Esc)"},
}};

// The colour palette's last entry, after kMarkColours: the system's colour
// dialog.
inline constexpr const char* kCustomColourName = "自定义";

// The tool a toolbar command chooses, if it chooses one.
constexpr std::optional<MarkTool> ToolOfCommand(ToolbarCommand command) {
  const int first = static_cast<int>(ToolbarCommand::Rectangle);
  const int index = static_cast<int>(command) - first;
  if (index < 0 || index >= static_cast<int>(kMarkTools.size())) return std::nullopt;
  return kMarkTools[static_cast<std::size_t>(index)].tool;
}

}  // namespace morrowlin
