// The real desktop: each Desktop operation is the Win32 call of that name.
#pragma once

#include "platform/desktop.h"

namespace morrowlin::win32 {

class Win32Desktop : public Desktop {
 public:
  bool Shell_NotifyIconA(std::uint32_t message, const TrayIconRecord& record) override;
  ProcedureHandle HookProcedure(MessageHandler handler) override;
  ProcedureHandle SetWindowLongA(WindowHandle window, int index,
                                 ProcedureHandle procedure) override;
  MessageResult CallWindowProcA(ProcedureHandle procedure, WindowHandle window,
                                std::uint32_t message, WParam wParam, LParam lParam) override;
  std::optional<std::uint32_t> KeyForCharacter(char32_t character) override;
  bool RegisterHotKey(WindowHandle window, int id, std::uint32_t modifiers,
                      std::uint32_t virtualKey) override;
  bool UnregisterHotKey(WindowHandle window, int id) override;
  std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                       const std::string& defaultValue,
                                       std::uint32_t bufferLength,
                                       const std::string& file) override;
  bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                  const std::string& value, const std::string& file) override;
  GdiHandle GetDC(WindowHandle window) override;
  int ReleaseDC(WindowHandle window, GdiHandle dc) override;
  GdiHandle CreateCompatibleDC(GdiHandle dc) override;
  GdiHandle CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header, std::uint32_t usage,
                             void** bits) override;
  GdiHandle SelectObject(GdiHandle dc, GdiHandle object) override;
  bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source,
              int sourceX, int sourceY, std::uint32_t rop) override;
  bool DeleteObject(GdiHandle object) override;
  bool DeleteDC(GdiHandle dc) override;
  std::string ApplicationDirectory() override;
  LocalTime Now() override;
  bool MakeDirectory(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  bool RemoveFile(const std::string& path) override;
  void EndProgram() override;
  bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  void ShellExecuteOpen(const std::string& file) override;
  PixelSize ScreenPixels() override;
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     std::uint32_t type) override;
  std::string ShowSaveDialog(WindowHandle owner, const std::string& filter) override;
  bool PutBitmapOnClipboard(WindowHandle owner,
                            const std::vector<std::uint8_t>& bitmapFile) override;
  void ProcessPendingEvents() override;
  Point GetCursorPos() override;
  MenuHandle CreatePopupMenu() override;
  bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                      const std::string& text) override;
  int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                     WindowHandle window) override;
  bool DestroyMenu(MenuHandle menu) override;
};

}  // namespace morrowlin::win32
