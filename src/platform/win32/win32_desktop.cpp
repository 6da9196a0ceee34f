/*
 * Implements Win32Desktop's calls as thin wrappers over Win32. The platform's integer handles
 * become Win32 handle types through As and go back through Raw, and UTF-8 strings are converted to
 * UTF-16 or to the system code page at each boundary. Window messages reach a single static
 * handler: HookProcedure stores it and returns the address of HookEntry, a value of the type
 * SetWindowLongA takes, and a second HookProcedure replaces the first handler. Files are written
 * through a side file, clipboard writes retry while another program holds the clipboard, and
 * pending messages are pumped only when ProcessPendingEvents is called.
 */
#include "platform/win32/win32_desktop.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cstring>

#include "platform/win32/save_dialog_loader.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

// A plain reinterpret_cast; uintptr_t is wide enough to hold any handle value.
template <typename Handle>
Handle As(std::uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}

template <typename Handle>
std::uintptr_t Raw(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

// The one handler the hook entry forwards to.
MessageHandler& HookHandler() {
  // A function-local static: one handler for the whole process, built on first use and shared by
  // every window that runs HookEntry.
  static MessageHandler handler;
  return handler;
}

// Has the WNDPROC signature, so its address can stand where a window procedure goes; it only
// forwards each message, with the window passed as an integer.
LRESULT CALLBACK HookEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return HookHandler()(Raw(window), message, wParam, lParam);
}

}  // namespace

bool Win32Desktop::Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) {
  // Zeroed, so that every field the record does not set starts at zero.
  NOTIFYICONDATAA data;
  std::memset(&data, 0, sizeof data);
  // The original record layout; on 32-bit Windows that is the 88 bytes the
  // record names.
  data.cbSize = NOTIFYICONDATAA_V1_SIZE;
  data.hWnd = As<HWND>(record.hWnd);
  data.uID = record.uID;
  data.uFlags = record.uFlags;
  data.uCallbackMessage = record.uCallbackMessage;
  data.hIcon = As<HICON>(record.hIcon);
  // The whole tip field is copied and its last byte is then forced to null, so a tip that fills
  // the field loses one character rather than going unterminated.
  std::memcpy(data.szTip, record.szTip.data(), sizeof data.szTip);
  data.szTip[sizeof data.szTip - 1] = '\0';
  return ::Shell_NotifyIconA(message, &data) != FALSE;
}

ProcedureHandle Win32Desktop::HookProcedure(MessageHandler handler) {
  // Replaces any handler stored before.
  HookHandler() = std::move(handler);
  return Raw(&HookEntry);
}

ProcedureHandle Win32Desktop::SetWindowLongA(WindowHandle window, int index,
                                             ProcedureHandle procedure) {
  // SetWindowLongPtrA returns the value previously held at index; for the procedure index, that is
  // the procedure CallWindowProcA can pass messages on to.
  return static_cast<ProcedureHandle>(
      ::SetWindowLongPtrA(As<HWND>(window), index, static_cast<LONG_PTR>(procedure)));
}

// As<WNDPROC> turns the stored integer back into a procedure pointer.
MessageResult Win32Desktop::CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                            std::uint32_t message, WParam wParam,
                                            LParam lParam) {
  return ::CallWindowProcA(As<WNDPROC>(procedure), As<HWND>(window), message, wParam, lParam);
}

bool Win32Desktop::RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                                  std::uint32_t virtualKey) {
  return ::RegisterHotKey(As<HWND>(window), id, modifiers, virtualKey) != FALSE;
}

bool Win32Desktop::UnregisterHotKey(WindowHandle window, int id) {
  return ::UnregisterHotKey(As<HWND>(window), id) != FALSE;
}

std::string Win32Desktop::GetPrivateProfileStringA(const std::string& section,
                                                   const std::string& key,
                                                   const std::string& defaultValue,
                                                   std::uint32_t bufferLength,
                                                   const std::string& file) {
  // A zero length would leave no room even for the terminator, so the file is not read.
  if (bufferLength == 0) return {};
  std::string buffer(bufferLength, '\0');
  ::GetPrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                             Utf8ToAnsi(defaultValue).c_str(), buffer.data(), bufferLength,
                             Utf8ToAnsi(file).c_str());
  // The system writes a null-terminated value, and the rest of the buffer is cut off: with a
  // length of 256 and the value "on", the result is "on".
  buffer.resize(std::strlen(buffer.c_str()));
  return AnsiToUtf8(buffer);
}

bool Win32Desktop::WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                              const std::string& value,
                                              const std::string& file) {
  // Each converted argument is a temporary that lives until the whole call expression ends, so the
  // pointers stay valid during the call.
  return ::WritePrivateProfileStringA(Utf8ToAnsi(section).c_str(), Utf8ToAnsi(key).c_str(),
                                      Utf8ToAnsi(value).c_str(),
                                      Utf8ToAnsi(file).c_str()) != FALSE;
}

// A failed GetDC comes back as 0.
GdiHandle Win32Desktop::GetDC(WindowHandle window) { return Raw(::GetDC(As<HWND>(window))); }

int Win32Desktop::ReleaseDC(WindowHandle window, GdiHandle dc) {
  return ::ReleaseDC(As<HWND>(window), As<HDC>(dc));
}

GdiHandle Win32Desktop::CreateCompatibleDC(GdiHandle dc) {
  return Raw(::CreateCompatibleDC(As<HDC>(dc)));
}

GdiHandle Win32Desktop::CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header,
                                         std::uint32_t usage, void** bits) {
  // Only the header is filled; the single colour entry after it stays zero.
  BITMAPINFO info;
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = header.biSize;
  info.bmiHeader.biWidth = header.biWidth;
  info.bmiHeader.biHeight = header.biHeight;
  info.bmiHeader.biPlanes = header.biPlanes;
  info.bmiHeader.biBitCount = header.biBitCount;
  info.bmiHeader.biCompression = header.biCompression;
  info.bmiHeader.biSizeImage = header.biSizeImage;
  info.bmiHeader.biXPelsPerMeter = header.biXPelsPerMeter;
  info.bmiHeader.biYPelsPerMeter = header.biYPelsPerMeter;
  info.bmiHeader.biClrUsed = header.biClrUsed;
  info.bmiHeader.biClrImportant = header.biClrImportant;
  // The final null section and zero offset let the system allocate the pixel memory itself; its
  // address goes to *bits.
  return Raw(::CreateDIBSection(As<HDC>(dc), &info, usage, bits, nullptr, 0));
}

GdiHandle Win32Desktop::SelectObject(GdiHandle dc, GdiHandle object) {
  return Raw(::SelectObject(As<HDC>(dc), As<HGDIOBJ>(object)));
}

bool Win32Desktop::BitBlt(GdiHandle destination, int x, int y, int width, int height,
                          GdiHandle source, int sourceX, int sourceY, std::uint32_t rop) {
  return ::BitBlt(As<HDC>(destination), x, y, width, height, As<HDC>(source), sourceX, sourceY,
                  rop) != FALSE;
}

bool Win32Desktop::DeleteObject(GdiHandle object) {
  return ::DeleteObject(As<HGDIOBJ>(object)) != FALSE;
}

bool Win32Desktop::DeleteDC(GdiHandle dc) { return ::DeleteDC(As<HDC>(dc)) != FALSE; }

// GetModuleFileNameW returns the buffer size when the path is cut short, so a length equal to the
// size doubles the buffer and the call is tried again: 260, 520, 1040 characters. A zero return
// means failure and gives ".".
std::string Win32Desktop::ApplicationDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  // Keeps everything before the last backslash or slash: C:\Apps\m.exe gives C:\Apps. With no
  // separator, npos keeps the whole path.
  return WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

LocalTime Win32Desktop::Now() {
  SYSTEMTIME time;
  GetLocalTime(&time);
  // Local time, not UTC.
  return LocalTime{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

bool Win32Desktop::MakeDirectory(const std::string& path) {
  // Only the last folder of the path is made; the call fails when the folder already exists or its
  // parent is missing.
  return CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr) != FALSE;
}

bool Win32Desktop::PathExists(const std::string& path) {
  // Any answer other than INVALID_FILE_ATTRIBUTES, for a file or a folder, counts as existing.
  return GetFileAttributesW(Utf8ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Win32Desktop::WriteWholeFile(const std::string& path,
                                  const std::vector<std::uint8_t>& bytes) {
  const std::wstring target = Utf8ToWide(path);
  // Written beside the target and moved over it, so that a failure (a full
  // disk, a vanished folder) leaves the old file or none, never half a file.
  const std::wstring partial = target + L".partial";
  // Share mode 0 keeps other programs out of the side file while it is written; CREATE_ALWAYS
  // empties any side file left from an earlier failed write.
  FileHandle file(CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  // One WriteFile call; the written count is compared too, because a write can succeed while
  // writing fewer bytes.
  const bool complete =
      WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  // The file is closed before it is moved, so the move does not meet an open handle; a failed
  // close also counts as failure.
  if (!file.Close() || !complete ||
      !MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(partial.c_str());
    return false;
  }
  return true;
}

bool Win32Desktop::RemoveFile(const std::string& path) {
  return DeleteFileW(Utf8ToWide(path).c_str()) != FALSE;
}

// Ends the process with exit code 0; the call does not return.
void Win32Desktop::EndProgram() { ExitProcess(0); }

bool Win32Desktop::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y,
                                int cx, int cy, std::uint32_t flags) {
  return ::SetWindowPos(As<HWND>(window), As<HWND>(insertAfter), x, y, cx, cy, flags) != FALSE;
}

void Win32Desktop::ShellExecuteOpen(const std::string& file) {
  // The wide entry point, so that any file name opens on any Windows.
  ShellExecuteW(nullptr, nullptr, Utf8ToWide(file).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

PixelSize Win32Desktop::ScreenPixels() {
  // SM_CXSCREEN and SM_CYSCREEN measure the primary monitor only.
  return PixelSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

int Win32Desktop::ShowMessageBox(WindowHandle owner, const std::string& text,
                                 const std::string& title, std::uint32_t type) {
  // In front, also when the owner is the hidden main window (the tray menu's
  // question).
  return MessageBoxW(As<HWND>(owner), Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                     type | MB_SETFOREGROUND);
}

std::string Win32Desktop::ShowSaveDialog(WindowHandle owner, const std::string& filter) {
  // "Name|*.ext" becomes the dialog's "Name\0*.ext\0\0".
  std::wstring filters = Utf8ToWide(filter);
  for (wchar_t& c : filters) {
    if (c == L'|') c = L'\0';
  }
  // The filter list ends with an empty string, so two nulls follow the last pattern.
  filters.append(2, L'\0');
  // 32768 wide characters leave room for long paths.
  std::wstring name(32768, L'\0');
  OPENFILENAMEW dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = As<HWND>(owner);
  dialog.lpstrFilter = filters.c_str();
  // The dialog counts filter indexes from 1, so this selects the first type.
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  // When ShowSaveFileDialog answers false, the result is an empty string.
  if (!ShowSaveFileDialog(dialog)) return {};
  // The dialog writes a null-terminated path; the unused part of the buffer is trimmed.
  name.resize(wcslen(name.c_str()));
  return WideToUtf8(name);
}

bool Win32Desktop::PutBitmapOnClipboard(WindowHandle owner,
                                        const std::vector<std::uint8_t>& bitmapFile) {
  constexpr std::size_t kFileHeaderSize = 14;
  // A bitmap file header is 14 bytes, so a file no longer than that has no DIB after it.
  if (bitmapFile.size() <= kFileHeaderSize) return false;
  // The clipboard takes the bitmap without its file header (CF_DIB); the
  // system offers it as CF_BITMAP too.
  const std::size_t size = bitmapFile.size() - kFileHeaderSize;
  GlobalMemory memory(GMEM_MOVEABLE, size);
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
    // Release runs only after success, so the memory stays owned here when SetClipboardData fails.
    if (!EmptyClipboard() || !SetClipboardData(CF_DIB, memory.get())) return false;
    memory.Release();  // the clipboard owns it now
    return true;
  }
  return false;
}

void Win32Desktop::ProcessPendingEvents() {
  MSG message;
  // PM_REMOVE takes each message off the queue; the loop ends once the queue is empty.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // A WM_QUIT taken here is posted again so that the main message loop still sees it and ends;
      // any messages after it stay queued.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

Point Win32Desktop::GetCursorPos() {
  // Zero-initialised, so a failed call gives the point 0,0.
  POINT pointer{0, 0};
  ::GetCursorPos(&pointer);
  return Point{pointer.x, pointer.y};
}

// A failed CreatePopupMenu comes back as 0.
MenuHandle Win32Desktop::CreatePopupMenu() { return Raw(::CreatePopupMenu()); }

bool Win32Desktop::AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                                  const std::string& text) {
  // The wide entry point, so that the Chinese items show on any Windows.
  return AppendMenuW(As<HMENU>(menu), flags, id, Utf8ToWide(text).c_str()) != FALSE;
}

int Win32Desktop::TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y,
                                 int reserved, WindowHandle window) {
  // A menu of a window in the background would stay open when the user
  // clicks elsewhere; the message after it lets it close properly.
  SetForegroundWindow(As<HWND>(window));
  // The result depends on the caller's flags: with TPM_RETURNCMD it is the chosen command's id, or
  // 0 when the menu is dismissed.
  const int command =
      ::TrackPopupMenu(As<HMENU>(menu), flags, x, y, reserved, As<HWND>(window), nullptr);
  PostMessageW(As<HWND>(window), WM_NULL, 0, 0);
  return command;
}

bool Win32Desktop::DestroyMenu(MenuHandle menu) { return ::DestroyMenu(As<HMENU>(menu)) != FALSE; }

}  // namespace morrowlin::win32
