// The clipboard role.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/os_types.h"

namespace morrowlin {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Empties the clipboard and puts the bitmap (a whole bitmap file's bytes)
  // on it. False when the clipboard cannot be had (another program holds it).
  virtual bool PutBitmapOnClipboard(WindowHandle owner,
                                    const std::vector<std::uint8_t>& bitmapFile) = 0;
};

}  // namespace morrowlin
