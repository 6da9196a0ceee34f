// SPDX-License-Identifier: MIT
#include "platform/win32/win32_clipboard.h"

#include <shellapi.h>

namespace morrowlin::win32 {

// Locks a global handle for the object's lifetime; bytes() is null when the lock failed, and the
// destructor then unlocks nothing.
class Win32Clipboard::LockedMemory {
 public:
  explicit LockedMemory(HANDLE memory) : memory_(memory), bytes_(GlobalLock(memory)) {}
  LockedMemory(const LockedMemory&) = delete;
  LockedMemory& operator=(const LockedMemory&) = delete;
  ~LockedMemory() {
    if (bytes_) GlobalUnlock(memory_);
  }
  const void* bytes() const { return bytes_; }

 private:
  HANDLE memory_;
  void* bytes_;
};

// Up to ten tries, 20 ms apart, at opening the clipboard. Once it is open, the DIB, the PNG (when
// the format registered) and any file list are copied, and opened is set so that the caller can
// tell an empty clipboard from one that could not be opened. The guard closes the clipboard when
// the loop body ends.
ClipboardPictureData Win32Clipboard::ReadPictureFromClipboard(WindowHandle owner) {
  const UINT pngFormat = RegisterClipboardFormatW(kPngClipboardFormat);
  for (int attempt = 0; attempt < 10; ++attempt) {
    OpenClipboardGuard clipboard(As<HWND>(owner));
    if (!clipboard) {
      Sleep(20);
      continue;
    }
    ClipboardPictureData data;
    data.opened = true;
    data.dib = CopyFromClipboard(CF_DIB);
    if (pngFormat != 0) data.png = CopyFromClipboard(pngFormat);
    data.files = CopiedFiles();
    return data;
  }
  return {};
}

ClipboardOutcome Win32Clipboard::PutBitmapOnClipboard(WindowHandle owner,
                                                      const std::vector<std::uint8_t>& bitmapFile,
                                                      const std::vector<std::uint8_t>& png) {
  // A file no longer than its header carries no DIB, so the clipboard is not touched.
  if (bitmapFile.size() <= kFileHeaderSize) return ClipboardOutcome::NotPut;
  // The clipboard takes the bitmap without its file header (CF_DIB); the
  // system offers it as CF_BITMAP too.
  GlobalMemory dib =
      CopyToGlobal(bitmapFile.data() + kFileHeaderSize, bitmapFile.size() - kFileHeaderSize);
  if (!dib) return ClipboardOutcome::NotPut;
  // All memory is prepared before the clipboard is opened, so it stays open only for the calls
  // themselves; a PNG that cannot be copied only drops the PNG format.
  GlobalMemory pngMemory = png.empty() ? GlobalMemory() : CopyToGlobal(png.data(), png.size());
  const UINT pngFormat = pngMemory ? RegisterClipboardFormatW(kPngClipboardFormat) : 0;

  // Another program may hold the clipboard for a moment.
  for (int attempt = 0; attempt < 10; ++attempt) {
    OpenClipboardGuard clipboard(As<HWND>(owner));
    if (!clipboard) {
      Sleep(20);
      continue;
    }
    // If SetClipboardData fails, dib still owns its memory, because Release has not yet run.
    if (!EmptyClipboard() || !SetClipboardData(CF_DIB, dib.get())) {
      return ClipboardOutcome::NotPut;
    }
    dib.Release();  // the clipboard owns it now
    // The bitmap is already placed by now, so a PNG failure still reports the bitmap as put.
    if (pngFormat == 0 || !SetClipboardData(pngFormat, pngMemory.get())) {
      return ClipboardOutcome::BitmapOnly;
    }
    pngMemory.Release();
    return ClipboardOutcome::BitmapAndPng;
  }
  return ClipboardOutcome::NotPut;
}

bool Win32Clipboard::CopyTextToClipboard(WindowHandle owner, const std::string& text) {
  const std::wstring wide = Utf8ToWide(text);
  // The size counts the terminating null, which CF_UNICODETEXT needs: "abc" takes 4 wide
  // characters, 8 bytes.
  GlobalMemory memory = CopyToGlobal(reinterpret_cast<const std::uint8_t*>(wide.c_str()),
                                     (wide.size() + 1) * sizeof(wchar_t));
  if (!memory) return false;
  for (int attempt = 0; attempt < 10; ++attempt) {
    OpenClipboardGuard clipboard(As<HWND>(owner));
    if (!clipboard) {
      Sleep(20);
      continue;
    }
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.Release();  // the clipboard owns it now
    return true;
  }
  return false;
}

std::optional<std::vector<std::uint8_t>> Win32Clipboard::CopyFromClipboard(UINT format) {
  // Checked first, so that GetClipboardData is never asked for a format the clipboard lacks.
  if (!IsClipboardFormatAvailable(format)) return std::nullopt;
  const HANDLE memory = GetClipboardData(format);
  if (!memory) return std::nullopt;
  // GlobalSize can be larger than what the other program asked for, so the copy may end in extra
  // bytes.
  const SIZE_T size = GlobalSize(memory);
  const LockedMemory locked(memory);
  if (!locked.bytes()) return std::nullopt;
  const auto* first = static_cast<const std::uint8_t*>(locked.bytes());
  return std::vector<std::uint8_t>(first, first + size);
}

std::vector<std::string> Win32Clipboard::CopiedFiles() {
  std::vector<std::string> files;
  if (!IsClipboardFormatAvailable(CF_HDROP)) return files;
  const auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  if (!drop) return files;
  // The list is asked for its count, then each name for its length: the
  // system checks the block the other program put there.
  constexpr UINT kCountOfFiles = 0xFFFFFFFF;
  const UINT count = DragQueryFileW(drop, kCountOfFiles, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length excludes the null, so the buffer gets one more; the name is then trimmed to what
    // was copied.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0) continue;
    std::wstring name(length + 1, L'\0');
    const UINT copied = DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(copied);
    if (!name.empty()) files.push_back(WideToUtf8(name));
  }
  return files;
}

// Moveable memory, as SetClipboardData requires; it must be locked to get an address to copy into,
// and a failed lock returns an empty object.
GlobalMemory Win32Clipboard::CopyToGlobal(const std::uint8_t* data, std::size_t size) {
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return memory;
  void* bytes = GlobalLock(memory.get());
  if (!bytes) return GlobalMemory();
  std::memcpy(bytes, data, size);
  GlobalUnlock(memory.get());
  return memory;
}

}  // namespace morrowlin::win32
