// The real clipboard.
#pragma once

#include "platform/clipboard.h"

namespace morrowlin::win32 {

class Win32Clipboard : public virtual Clipboard {
 public:
  bool PutBitmapOnClipboard(WindowHandle owner,
                            const std::vector<std::uint8_t>& bitmapFile) override;
};

}  // namespace morrowlin::win32
