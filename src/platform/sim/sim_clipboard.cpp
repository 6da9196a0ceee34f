#include "platform/sim/sim_clipboard.h"

namespace morrowlin::sim {

bool SimClipboard::PutBitmapOnClipboard(WindowHandle, const std::vector<std::uint8_t>& bitmapFile) {
  if (clipboardHeld_) return false;
  clipboardText_.reset();
  clipboardBitmap_ = bitmapFile;
  return true;
}

}  // namespace morrowlin::sim
