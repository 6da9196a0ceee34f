// The selection overlay: the frozen screen on which the user drags a red
// rectangle and, with a double-click inside it, saves it to a file or puts
// it on the clipboard.
//
// This is the window's logic; the real window (platform/win32) hands it the
// mouse events in twips and draws what OverlayView is told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/input_state.h"
#include "core/program_state.h"
#include "platform/desktop.h"

namespace morrowlin {

inline constexpr const char* kPromptTitle = "提示";
inline constexpr const char* kSaveQuestion =
    "要保存图片吗？\r\n"
    "选择“是”将保存到文件并退出程序\r\n"
    "选择“否”将保存到剪切板并退出程序\r\n"
    "选择“取消”将返回程序重新选择";
// The file types of the save dialog; a name typed without an extension gets
// the chosen type's, and the file's format follows its extension.
inline constexpr const char* kSaveFilter = "图片文件|*.bmp|PNG 图片|*.png";
// Passes over the pending events between the save dialog and the save, so
// that the dialog is gone from the screen before anything else happens.
inline constexpr int kEventPassesBeforeSave = 1001;

// The red rectangle, in twips. It starts invisible, 255 x 255 at 0, 0.
struct SelectionShape {
  double Left = 0;
  double Top = 0;
  double Width = 255;
  double Height = 255;
  bool Visible = false;
  friend bool operator==(const SelectionShape&, const SelectionShape&) = default;
};

// What the overlay's window shows.
class OverlayView {
 public:
  virtual ~OverlayView() = default;
  virtual WindowHandle Window() = 0;
  virtual void SetSize(double widthTwips, double heightTwips) = 0;
  // The frozen screen as a bitmap file's bytes; empty when none could be had.
  virtual void ShowPicture(const std::vector<std::uint8_t>& bitmapFile) = 0;
  virtual void ShapeChanged(const SelectionShape& shape) = 0;
  // The overlay is done: close the window.
  virtual void Unload() = 0;
};

class CaptureOverlay {
 public:
  CaptureOverlay(ProgramState& state, Desktop& desktop, OverlayView& view);
  CaptureOverlay(const CaptureOverlay&) = delete;
  CaptureOverlay& operator=(const CaptureOverlay&) = delete;

  // Freezes the screen and places the (invisible) rectangle at the
  // remembered selection.
  void Load();
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  void DoubleClick();

  const SelectionShape& Shape() const { return shape_; }
  bool Unloaded() const { return unloaded_; }
  const std::vector<std::uint8_t>& FrozenScreen() const { return frozen_; }

 private:
  bool Contains(double x, double y) const;
  bool StrictlyContains(double x, double y) const;
  void SetShape(const SelectionShape& shape);
  void SetTopmost(bool topmost);
  // The frozen image inside the red border; empty when there is none.
  std::vector<std::uint8_t> SelectedRegion() const;
  enum class SaveOutcome { Saved, Cancelled, Failed };
  SaveOutcome SaveToFile();
  bool CopyToClipboard();
  void RememberSelectionAndUnload();

  ProgramState& state_;
  Desktop& desktop_;
  OverlayView& view_;
  SelectionShape shape_;
  std::vector<std::uint8_t> frozen_;
  double DownX = 0;
  double DownY = 0;
  bool Dragging = false;
  bool unloaded_ = false;
};

}  // namespace morrowlin
