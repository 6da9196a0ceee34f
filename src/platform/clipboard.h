// SPDX-License-Identifier: MIT
// The clipboard role.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/handles.h"

namespace morrowlin {

// What went onto the clipboard.
enum class ClipboardOutcome {
  NotPut,  // nothing: the clipboard cannot be had (another program holds it)
  BitmapOnly,
  BitmapAndPng,
};

// A picture another program left on the clipboard, in the forms the program
// reads, each as its bytes.
struct ClipboardPictureData {
  // False when the clipboard could not be had (another program holds it).
  bool opened = false;
  // CF_DIB: the info header, any colour table or masks, then the pixels.
  std::optional<std::vector<std::uint8_t>> dib;
  // The registered format "PNG": a whole PNG file.
  std::optional<std::vector<std::uint8_t>> png;
  // CF_HDROP: the files copied in the file manager, as UTF-8 paths in the
  // order given.
  std::vector<std::string> files;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Empties the clipboard and puts the bitmap (a whole bitmap file's bytes)
  // on it and, unless `png` is empty, the same picture as a PNG file under
  // the registered format "PNG". The bitmap goes first: a PNG the clipboard
  // does not take leaves the bitmap there alone.
  virtual ClipboardOutcome PutBitmapOnClipboard(WindowHandle owner,
                                                const std::vector<std::uint8_t>& bitmapFile,
                                                const std::vector<std::uint8_t>& png) = 0;

  // Reads what the clipboard holds as CF_DIB, under "PNG" and as CF_HDROP,
  // leaving it as it is.
  virtual ClipboardPictureData ReadPictureFromClipboard(WindowHandle owner) = 0;
  // Empties the clipboard and puts `text` (UTF-8) on it as Unicode text;
  // false when the clipboard cannot be had.
  virtual bool CopyTextToClipboard(WindowHandle owner, const std::string& text) = 0;
};

}  // namespace morrowlin
