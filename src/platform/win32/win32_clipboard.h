// SPDX-License-Identifier: MIT
// The real clipboard.
#pragma once

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "platform/clipboard.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

// The registered format other programs look for a PNG file under.
inline constexpr wchar_t kPngClipboardFormat[] = L"PNG";

class Win32Clipboard : public virtual Clipboard {
 public:
  ClipboardPictureData ReadPictureFromClipboard(WindowHandle owner) override;
  ClipboardOutcome PutBitmapOnClipboard(WindowHandle owner,
                                        const std::vector<std::uint8_t>& bitmapFile,
                                        const std::vector<std::uint8_t>& png) override;
  bool CopyTextToClipboard(WindowHandle owner, const std::string& text) override;

 private:
  // The bytes the open clipboard holds in `format`; nothing when it holds
  // none or they cannot be read. The clipboard keeps its memory.
  static std::optional<std::vector<std::uint8_t>> CopyFromClipboard(UINT format);
  // The files the open clipboard holds as CF_HDROP, as UTF-8 paths.
  static std::vector<std::string> CopiedFiles();

  // Global memory locked for reading, unlocked again on every path.
  class LockedMemory;

  // Movable global memory holding a copy of the bytes; none when it cannot
  // be had.
  static GlobalMemory CopyToGlobal(const std::uint8_t* data, std::size_t size);
};

}  // namespace morrowlin::win32
