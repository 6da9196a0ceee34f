// The real clipboard.
#pragma once

#include <windows.h>

#include <cstring>

#include "capture/bitmap_file.h"
#include "platform/clipboard.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class Win32Clipboard : public virtual Clipboard {
 public:
  bool PutBitmapOnClipboard(WindowHandle owner,
                            const std::vector<std::uint8_t>& bitmapFile) override {
    if (bitmapFile.size() <= kFileHeaderSize) return false;
    // The clipboard takes the bitmap without its file header (CF_DIB); the
    // system offers it as CF_BITMAP too.
    const std::size_t size = bitmapFile.size() - kFileHeaderSize;
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!memory) return false;
    void* bytes = GlobalLock(memory.get());
    if (!bytes) return false;
    std::memcpy(bytes, bitmapFile.data() + kFileHeaderSize, size);
    GlobalUnlock(memory.get());

    // Another program may hold the clipboard for a moment.
    for (int attempt = 0; attempt < 10; ++attempt) {
      OpenClipboardGuard clipboard(As<HWND>(owner));
      if (!clipboard) {
        Sleep(20);
        continue;
      }
      if (!EmptyClipboard() || !SetClipboardData(CF_DIB, memory.get())) return false;
      memory.Release();  // the clipboard owns it now
      return true;
    }
    return false;
  }
};

}  // namespace morrowlin::win32
