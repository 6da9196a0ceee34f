// SPDX-License-Identifier: MIT
// The simulated clipboard: what the program put there, what another program
// left, and a clipboard another program holds open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"

namespace morrowlin::sim {

class SimClipboard : public virtual Clipboard {
 public:
  // Another program empties the clipboard and puts `text` there.
  void PutTextOnClipboard(std::string text) {
    Empty();
    clipboardText_ = std::move(text);
  }
  const std::optional<std::string>& ClipboardText() const { return clipboardText_; }
  // A bitmap file's bytes as the program put them there.
  const std::optional<std::vector<std::uint8_t>>& ClipboardBitmap() const {
    return clipboardBitmap_;
  }
  // The PNG file's bytes under the registered format "PNG".
  const std::optional<std::vector<std::uint8_t>>& ClipboardPng() const { return clipboardPng_; }
  void HoldClipboardElsewhere(bool held) { clipboardHeld_ = held; }
  // Another program empties the clipboard and puts a bitmap (CF_DIB bytes)
  // and a PNG there, either of them or neither.
  void PutPictureFromAnotherProgram(std::optional<std::vector<std::uint8_t>> dib,
                                    std::optional<std::vector<std::uint8_t>> png);

  // Another program (the file manager) empties the clipboard and puts these
  // files there as copied files.
  void PutFilesFromAnotherProgram(std::vector<std::string> files) {
    Empty();
    otherFiles_ = std::move(files);
  }

  ClipboardOutcome PutBitmapOnClipboard(WindowHandle owner,
                                        const std::vector<std::uint8_t>& bitmapFile,
                                        const std::vector<std::uint8_t>& png) override;
  ClipboardPictureData ReadPictureFromClipboard(WindowHandle owner) override;
  bool CopyTextToClipboard(WindowHandle, const std::string& text) override {
    if (clipboardHeld_) return false;
    Empty();
    clipboardText_ = text;
    return true;
  }

 private:
  // Every form goes, as the system's EmptyClipboard takes them all.
  void Empty() {
    clipboardText_.reset();
    clipboardBitmap_.reset();
    clipboardPng_.reset();
    otherDib_.reset();
    otherFiles_.clear();
  }

  std::optional<std::string> clipboardText_;
  std::optional<std::vector<std::uint8_t>> clipboardBitmap_;
  std::optional<std::vector<std::uint8_t>> clipboardPng_;
  // A bitmap another program put there, as CF_DIB holds it.
  std::optional<std::vector<std::uint8_t>> otherDib_;
  // Files another program copied there, as CF_HDROP lists them.
  std::vector<std::string> otherFiles_;
  bool clipboardHeld_ = false;
};

}  // namespace morrowlin::sim
