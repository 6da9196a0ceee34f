#include "platform/sim/sim_clipboard.h"

namespace morrowlin::sim {

ClipboardOutcome SimClipboard::PutBitmapOnClipboard(WindowHandle,
                                                    const std::vector<std::uint8_t>& bitmapFile,
                                                    const std::vector<std::uint8_t>& png) {
  if (clipboardHeld_) return ClipboardOutcome::NotPut;
  clipboardText_.reset();
  clipboardPng_.reset();
  clipboardBitmap_ = bitmapFile;
  if (png.empty()) return ClipboardOutcome::BitmapOnly;
  clipboardPng_ = png;
  return ClipboardOutcome::BitmapAndPng;
}

}  // namespace morrowlin::sim
