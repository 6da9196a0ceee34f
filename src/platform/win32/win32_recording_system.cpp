// SPDX-License-Identifier: MIT
#include "platform/win32/win32_recording_system.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "core/temporary_name.h"
#include "platform/win32/handle_cast.h"
#include "platform/win32/system_error.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// Up to ten tries spaced 20 ms apart, so a clipboard held by another program is waited on for
// about 200 ms in all before giving up.
constexpr int kClipboardAttempts = 10;
constexpr DWORD kClipboardWaitMs = 20;
// The three colour channels of a 32-bit BI_RGB pixel, each kChannelBits wide. The top byte is
// never read from a drawn pixel; in the result it carries alpha, at kAlphaShift.
constexpr int kChannels = 3;
constexpr WORD kBitsPerPixel = 32;
constexpr std::uint32_t kFull = 255;
constexpr int kAlphaShift = 24;
constexpr int kChannelBits = 8;
constexpr std::uint32_t kChannelMask = 0xFF;

// A file opened for writing that takes bytes in order. path_ is the temporary name it was made
// under, and its errors go to the shared diagnostics.
class Win32GrowingFile : public GrowingFile {
 public:
  Win32GrowingFile(std::string path, FileHandle file, Diagnostics& log)
      : path_(std::move(path)), file_(std::move(file)), log_(log) {}
  const std::string& Path() const override { return path_; }
  bool Append(std::span<const std::uint8_t> bytes) override {
    if (!file_) return false;
    // WriteFile may write fewer bytes than asked and takes at most a DWORD count, so the span goes
    // in parts. For example, 5 GiB is written as 4 GiB minus one byte, then the remaining 1 GiB
    // plus one byte.
    while (!bytes.empty()) {
      const DWORD part = static_cast<DWORD>(
          std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
      DWORD written = 0;
      // A zero count is a failure too: the span would not shrink and the loop would never end.
      if (!WriteFile(file_.get(), bytes.data(), part, &written, nullptr) || written == 0) {
        log_.Log("record: " + path_ + " could not be written: " + LastErrorText());
        return false;
      }
      bytes = bytes.subspan(written);
    }
    return true;
  }
  bool Close() override {
    if (!file_) return false;
    // What Reset reports about closing is what the caller gets; a failure is logged with the last
    // system error.
    if (!file_.Reset()) {
      log_.Log("record: " + path_ + " could not be closed: " + LastErrorText());
      return false;
    }
    return true;
  }

 private:
  std::string path_;
  FileHandle file_;
  Diagnostics& log_;
};

// The pointer drawn over a 32-bit top-down bitmap filled with `background`.
std::vector<std::uint32_t> DrawnPointer(HCURSOR cursor, int width, int height,
                                        std::uint32_t background) {
  ScreenDC screen(GetDC(nullptr));
  if (!screen) return {};
  MemoryDC memory(CreateCompatibleDC(screen.get()));
  if (!memory) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(
      CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return {};
  // Counted in size_t, so width times height cannot overflow int.
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  // Every pixel starts as the background, so any pixel the cursor leaves alone reads back as
  // exactly that colour.
  std::fill(pixels, pixels + count, background);
  {
    // The bitmap is selected only inside this block; leaving the block puts the previous object
    // back before the pixels are read.
    const SelectedObject selected(memory.get(), bitmap.get());
    if (!DrawIconEx(memory.get(), 0, 0, cursor, width, height, 0, nullptr, DI_NORMAL)) return {};
  }
  // GDI may batch drawing; flushing makes sure DrawIconEx has written into the DIB memory before
  // it is copied.
  GdiFlush();
  // Copied out because `bits` is the DIB section's memory, which lives only as long as `bitmap`.
  return std::vector<std::uint32_t>(pixels, pixels + count);
}

}  // namespace

// Tries names made from the target, the process id and a counter until one is free. CREATE_NEW
// fails rather than open a file that exists, and share mode 0 keeps others from opening the file
// while it is written. The counter is a member that is never reset, so later calls do not try
// earlier numbers again.
std::unique_ptr<GrowingFile> Win32RecordingSystem::CreateGrowingFileBeside(
    const std::string& target) {
  for (std::uint32_t attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string name = TemporaryNameFor(target, GetCurrentProcessId(), nextTemporary_++);
    FileHandle file(CreateFileW(Utf8ToWide(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // The system object itself becomes the file's Diagnostics, so the file logs to the same place
    // and keeps a reference to this object.
    if (file) return std::make_unique<Win32GrowingFile>(name, std::move(file), *this);
    const DWORD error = GetLastError();
    // Only a name clash moves on to the next number. Any other error, such as a missing folder or
    // denied access, would repeat for every name, so the loop stops at once.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      Log("record: no file could be made beside " + target + ": " + SystemErrorText(error));
      break;
    }
  }
  return nullptr;
}

// Moves a finished temporary file to its final name, falling back to copying and then deleting.
// When replace is false, an existing target gives NameTaken rather than Failed.
// MOVEFILE_COPY_ALLOWED lets the move cross volumes.
NewFileOutcome Win32RecordingSystem::MoveClosedFile(const std::string& from, const std::string& to,
                                                    bool replace) {
  const DWORD flags = MOVEFILE_COPY_ALLOWED | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), flags)) {
    return NewFileOutcome::Written;
  }
  const DWORD error = GetLastError();
  // When replace is true an existing target is overwritten and is no error, so these codes are
  // read only in the no-replace case.
  if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
    return NewFileOutcome::NameTaken;
  }
  // A folder that no longer lets the file go (made read-only since, or the
  // file held without leave to delete it) still lets it be read: copied,
  // the recording is kept, and only the temporary file stays behind.
  if (CopyFileW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), replace ? FALSE : TRUE)) {
    Log("record: " + from + " could not be moved (" + SystemErrorText(error) +
        ") and was copied to " + to);
    // The copy already holds the recording, so a temporary file left behind is only logged, and
    // the outcome stays Written.
    if (!DeleteFileW(Utf8ToWide(from).c_str())) {
      Log("record: the temporary file " + from +
          " could not be removed: " + SystemErrorText(GetLastError()));
    }
    return NewFileOutcome::Written;
  }
  const DWORD copyError = GetLastError();
  // The copy's fail-if-exists flag is the inverse of replace, so a name taken between the move and
  // the copy still comes back as NameTaken.
  if (!replace && (copyError == ERROR_ALREADY_EXISTS || copyError == ERROR_FILE_EXISTS)) {
    return NewFileOutcome::NameTaken;
  }
  // Both error codes are logged, the move's and the copy's, since they can differ.
  Log("record: " + from + " could not be moved to " + to + ": " + SystemErrorText(error) +
      "; nor copied: " + SystemErrorText(copyError));
  return NewFileOutcome::Failed;
}

// Reads the visible pointer as straight (not premultiplied) ARGB, plus a flag for each pixel that
// inverts what lies under it. It gives nullopt when the pointer is hidden or any step fails.
// topLeft is the screen position minus the hotspot: where the picture's first pixel lands.
std::optional<PointerPicture> Win32RecordingSystem::CurrentPointer() {
  CURSORINFO cursor{};
  cursor.cbSize = sizeof cursor;
  // A hidden pointer, or one reported without a handle, gives nothing to draw.
  if (!GetCursorInfo(&cursor) || (cursor.flags & CURSOR_SHOWING) == 0 || !cursor.hCursor) {
    return std::nullopt;
  }
  ICONINFO icon{};
  if (!GetIconInfo(cursor.hCursor, &icon)) return std::nullopt;
  // GetIconInfo makes the bitmaps for the caller.
  const GdiObject<HBITMAP> mask(icon.hbmMask);
  const GdiObject<HBITMAP> colour(icon.hbmColor);
  BITMAP shape{};
  if (!GetObjectW(icon.hbmMask, sizeof shape, &shape)) return std::nullopt;
  const int width = shape.bmWidth;
  // A cursor without colour holds its AND and XOR masks one above the other.
  const int height = icon.hbmColor ? shape.bmHeight : shape.bmHeight / 2;
  if (width <= 0 || height <= 0) return std::nullopt;
  // Drawn over black and over white: a pixel that shows the background
  // through is see-through by as much, one that turns black white inverts.
  const std::vector<std::uint32_t> overBlack = DrawnPointer(cursor.hCursor, width, height, 0);
  const std::vector<std::uint32_t> overWhite =
      DrawnPointer(cursor.hCursor, width, height, 0x00FFFFFF);
  if (overBlack.empty() || overWhite.empty()) return std::nullopt;
  PointerPicture pointer;
  pointer.topLeft = {cursor.ptScreenPos.x - static_cast<int>(icon.xHotspot),
                     cursor.ptScreenPos.y - static_cast<int>(icon.yHotspot)};
  pointer.size = {width, height};
  pointer.argb.resize(overBlack.size());
  pointer.inverts.resize(overBlack.size());
  // Each pixel is compared as it came out over black and over white.
  for (std::size_t at = 0; at < overBlack.size(); ++at) {
    std::uint32_t shown = 0;  // how much of the background shows, summed over the channels
    bool inverts = false;
    for (int channel = 0; channel < kChannels; ++channel) {
      const std::uint32_t black = (overBlack[at] >> (channel * kChannelBits)) & kChannelMask;
      const std::uint32_t white = (overWhite[at] >> (channel * kChannelBits)) & kChannelMask;
      // A channel that is darker over white than over black cannot come from blending, so the
      // pixel is marked as inverting.
      if (black > white) inverts = true;
      shown += white >= black ? white - black : 0;
    }
    // An inverting pixel keeps the zero argb it was given by resize and is only flagged.
    if (inverts) {
      pointer.inverts[at] = 1;
      continue;
    }
    // Worked example: each channel is 64 over black and 192 over white, so shown = 3 × 128 = 384
    // and alpha = 255 − 128 = 127. An opaque pixel looks the same on both backgrounds (shown 0,
    // alpha 255); a clear one is 0 over black and 255 over white (alpha 0). Since shown is at most
    // 765, alpha stays within 0..255.
    const std::uint32_t alpha = kFull - shown / kChannels;
    std::uint32_t argb = alpha << kAlphaShift;
    // At alpha 0 the colour stays 0, which also avoids dividing by zero.
    if (alpha > 0) {
      for (int channel = 0; channel < kChannels; ++channel) {
        const std::uint32_t black = (overBlack[at] >> (channel * kChannelBits)) & kChannelMask;
        // Over black the pixel is its colour times its alpha.
        const std::uint32_t straight = std::min(kFull, (black * kFull + alpha / 2) / alpha);
        argb |= straight << (channel * kChannelBits);
      }
    }
    pointer.argb[at] = argb;
  }
  return pointer;
}

// Offers the file as a one-entry CF_HDROP list, so it can be pasted as a file.
bool Win32RecordingSystem::PutFileOnClipboard(WindowHandle owner, const std::string& file) {
  // DROPFILES, then the path, then the empty name that ends the list.
  const std::wstring path = Utf8ToWide(file);
  // Two extra wide characters: the path's terminator and the empty name that ends the list.
  // GMEM_ZEROINIT supplies both zeros, so only the path's characters are copied in.
  const std::size_t size = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
  if (!memory) return false;
  auto* bytes = static_cast<std::uint8_t*>(GlobalLock(memory.get()));
  if (bytes == nullptr) return false;
  DROPFILES header{};
  // pFiles is the offset from the start of the block to the first name, which follows the header
  // directly; fWide marks the names as UTF-16.
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(bytes, &header, sizeof header);
  std::memcpy(bytes + sizeof header, path.c_str(), path.size() * sizeof(wchar_t));
  // Unlocked before it is handed over, because clipboard data must not stay locked.
  GlobalUnlock(memory.get());
  for (int attempt = 0; attempt < kClipboardAttempts; ++attempt) {
    // Opening fails while another window has the clipboard open. The guard closes the clipboard at
    // the end of each pass, on the returns as well.
    OpenClipboardGuard clipboard(As<HWND>(owner));
    if (!clipboard) {
      Sleep(kClipboardWaitMs);
      continue;
    }
    // Emptying first makes `owner` the clipboard owner and drops any older formats, so only this
    // file list is offered.
    if (!EmptyClipboard() || !SetClipboardData(CF_HDROP, memory.get())) {
      Log("record: the file could not be put on the clipboard: " + LastErrorText());
      return false;
    }
    memory.Release();  // the clipboard owns it now
    return true;
  }
  Log("record: the clipboard is held by another program");
  return false;
}

}  // namespace morrowlin::win32
