// SPDX-License-Identifier: MIT
#include "platform/sim/sim_clipboard.h"

#include <utility>

#include "core/bitmap_file.h"

namespace morrowlin::sim {

// A clipboard another program holds open refuses the picture and leaves every form as it was.
// Otherwise each earlier form is dropped first, so what remains is this bitmap file and, only when
// `png` is not empty, the PNG beside it.
ClipboardOutcome SimClipboard::PutBitmapOnClipboard(WindowHandle,
                                                    const std::vector<std::uint8_t>& bitmapFile,
                                                    const std::vector<std::uint8_t>& png) {
  if (clipboardHeld_) return ClipboardOutcome::NotPut;
  clipboardText_.reset();
  clipboardPng_.reset();
  otherDib_.reset();
  otherFiles_.clear();
  clipboardBitmap_ = bitmapFile;
  if (png.empty()) return ClipboardOutcome::BitmapOnly;
  clipboardPng_ = png;
  return ClipboardOutcome::BitmapAndPng;
}

// Forms passed as nothing stay absent, so a later read sees exactly what this call left.
void SimClipboard::PutPictureFromAnotherProgram(std::optional<std::vector<std::uint8_t>> dib,
                                                std::optional<std::vector<std::uint8_t>> png) {
  clipboardText_.reset();
  clipboardBitmap_.reset();
  otherFiles_.clear();
  otherDib_ = std::move(dib);
  clipboardPng_ = std::move(png);
}

ClipboardPictureData SimClipboard::ReadPictureFromClipboard(WindowHandle) {
  // A held clipboard gives the default data, not marked opened.
  if (clipboardHeld_) return {};
  ClipboardPictureData data;
  data.opened = true;
  data.png = clipboardPng_;
  data.files = otherFiles_;
  if (otherDib_) {
    data.dib = otherDib_;
  } else if (clipboardBitmap_ && clipboardBitmap_->size() > kFileHeaderSize) {
    // The clipboard holds the program's own bitmap without its file header.
    data.dib.emplace(clipboardBitmap_->begin() + kFileHeaderSize, clipboardBitmap_->end());
  }
  return data;
}

}  // namespace morrowlin::sim
