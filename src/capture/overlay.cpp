#include "capture/overlay.h"

#include "capture/bitmap_file.h"
#include "capture/capture_region.h"
#include "capture/picture_file_name.h"
#include "capture/picture_format.h"
#include "core/number_rules.h"
#include "core/twips.h"
#include "settings/settings_file.h"

namespace morrowlin {

CaptureOverlay::CaptureOverlay(ProgramState& state, Desktop& desktop, OverlayView& view)
    : state_(state), desktop_(desktop), view_(view) {}

void CaptureOverlay::Load() {
  const PixelSize screen = desktop_.ScreenPixels();
  const double width = static_cast<double>(screen.width) * TWIPS_PER_PIXEL;
  const double height = static_cast<double>(screen.height) * TWIPS_PER_PIXEL;
  view_.SetSize(width, height);

  // The frozen screen stays in memory for the life of the overlay: the
  // region the user picks is cut from it, never taken from the live screen
  // again (where the message box and the save dialog may still show).
  if (auto frozen = GrabScreenBitmap(desktop_, 0, 0, TwipsToPixels(width), TwipsToPixels(height))) {
    frozen_ = std::move(*frozen);
  }
  view_.ShowPicture(frozen_);
  SetTopmost(true);

  SelectionShape shape = shape_;
  shape.Left = state_.SelLeft;
  shape.Top = state_.SelTop;
  shape.Width = state_.SelWidth;
  shape.Height = state_.SelHeight;
  SetShape(shape);
}

bool CaptureOverlay::Contains(double x, double y) const {
  return shape_.Left <= x && x <= shape_.Left + shape_.Width && shape_.Top <= y &&
         y <= shape_.Top + shape_.Height;
}

bool CaptureOverlay::StrictlyContains(double x, double y) const {
  return shape_.Left < x && x < shape_.Left + shape_.Width && shape_.Top < y &&
         y < shape_.Top + shape_.Height;
}

void CaptureOverlay::SetShape(const SelectionShape& shape) {
  if (shape == shape_) return;
  shape_ = shape;
  view_.ShapeChanged(shape_);
}

void CaptureOverlay::SetTopmost(bool topmost) {
  desktop_.SetWindowPos(view_.Window(), topmost ? os::HwndTopmost : os::HwndNoTopmost, 0, 0, 0, 0,
                        os::SwpNoMoveNoSize);
}

void CaptureOverlay::MouseDown(int button, int, double x, double y) {
  if (button != kLeftButton || unloaded_) return;
  DownX = x;
  DownY = y;
  // A press on the rectangle, edges included, keeps it (it may be the first
  // half of a double-click); only a press outside starts a new one.
  if (Contains(x, y)) return;
  SetShape(SelectionShape{x, y, 0, 0, true});
  Dragging = true;
}

void CaptureOverlay::MouseMove(int button, int, double x, double y) {
  if (button != kLeftButton || !Dragging || unloaded_) return;
  // The rectangle grows only to the right and downwards from the press.
  SelectionShape shape = shape_;
  if (x - shape.Left >= 0) shape.Width = x - shape.Left;
  if (y - shape.Top >= 0) shape.Height = y - shape.Top;
  SetShape(shape);
}

void CaptureOverlay::MouseUp(int, int, double, double) { Dragging = false; }

std::vector<std::uint8_t> CaptureOverlay::SelectedRegion() const {
  const PixelRect region = SelectionToPixels(shape_.Left, shape_.Top, shape_.Width, shape_.Height);
  auto cropped = CropBitmapFile(frozen_, region);
  return cropped ? std::move(*cropped) : std::vector<std::uint8_t>{};
}

CaptureOverlay::SaveOutcome CaptureOverlay::SaveToFile() {
  const SaveDialogAnswer answer = desktop_.ShowSaveDialog(view_.Window(), kSaveFilter);
  if (answer.name.empty()) return SaveOutcome::Cancelled;
  const std::string name = NameWithTypeExtension(answer.name, kSaveFilter, answer.filterIndex);
  for (int pass = 0; pass < kEventPassesBeforeSave; ++pass) desktop_.ProcessPendingEvents();
  const std::vector<std::uint8_t> region = SelectedRegion();
  if (region.empty()) return SaveOutcome::Failed;
  const auto file = EncodePicture(desktop_, FormatOfFileName(name), region);
  if (!file) {
    desktop_.Log("save: the picture could not be encoded for " + name);
    return SaveOutcome::Failed;
  }
  if (!desktop_.WriteWholeFile(name, *file)) return SaveOutcome::Failed;
  // A name with another extension is saved as typed, but only a picture is
  // handed to the shell: it would run "shot.cmd" as a program.
  if (IsPictureFileName(name)) desktop_.ShellExecuteOpen(name);
  return SaveOutcome::Saved;
}

bool CaptureOverlay::CopyToClipboard() {
  const std::vector<std::uint8_t> region = SelectedRegion();
  if (region.empty()) return false;
  // Programs that read a PNG take it with better fidelity than the bitmap;
  // without one, the bitmap alone still serves every program.
  const auto png = desktop_.EncodePng(region);
  if (!png) desktop_.Log("copy: no PNG could be made; the bitmap goes on the clipboard alone");
  const ClipboardOutcome outcome = desktop_.PutBitmapOnClipboard(
      view_.Window(), region, png.value_or(std::vector<std::uint8_t>{}));
  if (png && outcome == ClipboardOutcome::BitmapOnly) {
    desktop_.Log("copy: the clipboard did not take the PNG; the bitmap is there alone");
  }
  return outcome != ClipboardOutcome::NotPut;
}

void CaptureOverlay::RememberSelectionAndUnload() {
  // All four values or none: a region remembered in part would be one the
  // user never chose.
  const auto left = ToInt32(shape_.Left);
  const auto top = ToInt32(shape_.Top);
  const auto width = ToInt32(shape_.Width);
  const auto height = ToInt32(shape_.Height);
  if (left && top && width && height) {
    state_.SelLeft = *left;
    state_.SelTop = *top;
    state_.SelWidth = *width;
    state_.SelHeight = *height;
  }
  // Stored at once, so that re-reading the settings or losing the program
  // does not bring back an older region.
  WriteSelection(state_, desktop_);
  unloaded_ = true;
  view_.Unload();
}

void CaptureOverlay::DoubleClick() {
  if (unloaded_ || !StrictlyContains(DownX, DownY)) return;
  SetTopmost(false);
  switch (desktop_.ShowMessageBox(view_.Window(), kSaveQuestion, kPromptTitle, os::MbYesNoCancel)) {
    case os::IdYes:
      switch (SaveToFile()) {
        case SaveOutcome::Saved:
          RememberSelectionAndUnload();
          break;
        case SaveOutcome::Failed:
          // Nothing was saved: the overlay stays as it was for another try.
          SetTopmost(true);
          break;
        case SaveOutcome::Cancelled:
          break;  // stays open, no longer topmost, with its rectangle
      }
      return;
    case os::IdNo:
      if (CopyToClipboard()) {
        RememberSelectionAndUnload();
      } else {
        SetTopmost(true);
      }
      return;
    default:
      SetTopmost(true);
      SetShape(SelectionShape{0, 0, 0, 0, shape_.Visible});
      return;
  }
}

}  // namespace morrowlin
