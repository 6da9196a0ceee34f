// The clipboard role.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os_types.h"

namespace morrowlin {

// What went onto the clipboard.
enum class ClipboardOutcome {
  NotPut,  // nothing: the clipboard cannot be had (another program holds it)
  BitmapOnly,
  BitmapAndPng,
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
  // Empties the clipboard and puts `text` (UTF-8) on it as Unicode text;
  // false when the clipboard cannot be had.
  virtual bool CopyTextToClipboard(WindowHandle owner, const std::string& text) = 0;
};

}  // namespace morrowlin
