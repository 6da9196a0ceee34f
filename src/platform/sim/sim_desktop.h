// A simulated desktop for the tests: an honest stand-in for Windows, not a
// mock. The screen is a pixel buffer, hotkeys live in a system-wide table
// that refuses a combination already held, INI and bitmap files are real
// files in a folder of the test's, device contexts and bitmaps are counted
// while alive. Fault switches make the failure paths reachable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"

namespace morrowlin::sim {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

struct SentMessage {
  WindowHandle window;
  std::uint32_t message;
  WParam wParam;
  LParam lParam;
  friend bool operator==(const SentMessage&, const SentMessage&) = default;
};

class SimDesktop : public Desktop {
 public:
  // `root` is a folder of the test's; the application directory is made
  // inside it.
  explicit SimDesktop(std::filesystem::path root, int screenWidth = 640, int screenHeight = 480);
  ~SimDesktop() override;

  // --- The world the program lives in -------------------------------------------
  std::filesystem::path Root() const { return root_; }
  // Where a path the program built ("\" separators) lies on this machine.
  static std::filesystem::path HostPath(const std::string& programPath);
  std::string AppDir() const { return appDir_; }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  void SetPixel(int x, int y, Rgb colour);
  Rgb Pixel(int x, int y) const;
  // A pattern in which every pixel differs from its neighbours.
  void PaintTestPattern();
  static Rgb PatternColour(int x, int y);

  // A window with a procedure of the toolkit's own that records what reaches
  // it and answers `defaultResult`.
  WindowHandle CreateWindowWithDefaultProcedure(MessageResult defaultResult = 0);
  // Sends a message through the window's current procedure.
  MessageResult SendMessageTo(WindowHandle window, std::uint32_t message, WParam wParam,
                              LParam lParam);
  const std::vector<SentMessage>& MessagesAtDefaultProcedure() const { return defaultSeen_; }
  ProcedureHandle CurrentProcedure(WindowHandle window) const;

  // Presses a key combination: the registered hotkey, if any, posts
  // WM_HOTKEY to its window. False when no hotkey has that combination.
  bool PressHotkey(std::uint32_t modifiers, std::uint32_t virtualKey);
  struct Registration {
    WindowHandle window;
    int id;
    std::uint32_t modifiers;
    std::uint32_t virtualKey;
    friend bool operator==(const Registration&, const Registration&) = default;
  };
  std::vector<Registration> Registrations() const;
  // Another program holds this combination.
  void HoldHotkeyElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey);

  // Tray icons currently shown, by (window, identifier).
  std::map<std::pair<WindowHandle, std::uint32_t>, TrayIconRecord> TrayIcons() const {
    return trayIcons_;
  }
  // The shell refuses the next `count` adds (or every add with -1).
  void RefuseTrayAdds(int count) { trayAddsToRefuse_ = count; }
  int TrayAddAttempts() const { return trayAddAttempts_; }
  // The taskbar was re-created: every icon is gone.
  void RestartShell() { trayIcons_.clear(); }

  // Live device contexts and bitmaps the program holds (the screen DC while
  // obtained, memory DCs, bitmaps).
  int LiveGdiHandles() const { return static_cast<int>(gdiObjects_.size()); }
  // Names of the GDI calls in the order they were made.
  const std::vector<std::string>& GdiCalls() const { return gdiCalls_; }
  enum class GdiFault { None, GetDC, CreateCompatibleDC, CreateDIBSection, SelectObject, BitBlt };
  void FailGdi(GdiFault fault) { gdiFault_ = fault; }

  // Writes into this folder (and below) fail, as with a read-only folder.
  void MakeReadOnly(const std::string& programPath);
  // Writes of whole files fail halfway, as on a full disk.
  void FillDisk(bool full) { diskFull_ = full; }
  int WholeFileWrites() const { return wholeFileWrites_; }

  // Windows made topmost with SetWindowPos.
  bool IsTopmost(WindowHandle window) const { return topmost_.count(window) > 0; }
  const std::vector<std::string>& OpenedFiles() const { return opened_; }

  struct ShownMessageBox {
    WindowHandle owner;
    std::string text;
    std::string title;
    std::uint32_t type;
  };
  // The user's answers to the coming message boxes, in order; a box with no
  // answer left is closed (os::IdCancel).
  void AnswerMessageBoxes(std::vector<int> answers) { messageBoxAnswers_ = std::move(answers); }
  const std::vector<ShownMessageBox>& MessageBoxesShown() const { return messageBoxes_; }
  // The names the user picks in the coming save dialogs; "" cancels.
  void AnswerSaveDialogs(std::vector<std::string> names) { saveDialogAnswers_ = std::move(names); }
  const std::vector<std::string>& SaveDialogFilters() const { return saveDialogFilters_; }
  // Runs while a message box or the save dialog is open, as the events
  // dispatched by their message loops.
  void WhileModal(std::function<void()> events) { whileModal_ = std::move(events); }

  // The clipboard: a bitmap file's bytes as put there, or other content a
  // program left.
  void PutTextOnClipboard(std::string text) { clipboardText_ = std::move(text); }
  const std::optional<std::string>& ClipboardText() const { return clipboardText_; }
  const std::optional<std::vector<std::uint8_t>>& ClipboardBitmap() const { return clipboardBitmap_; }
  void HoldClipboardElsewhere(bool held) { clipboardHeld_ = held; }

  int PendingEventPasses() const { return pendingEventPasses_; }

  // Popup menus: the pointer position, the user's coming choices (0
  // dismisses the menu), and what was shown.
  void SetCursor(Point position) { cursor_ = position; }
  void ChooseMenuItems(std::vector<int> commands) { menuChoices_ = std::move(commands); }
  struct ShownMenu {
    std::vector<std::pair<std::uintptr_t, std::string>> items;
    std::uint32_t flags;
    Point at;
    WindowHandle window;
  };
  const std::vector<ShownMenu>& MenusShown() const { return menusShown_; }
  int LiveMenus() const { return static_cast<int>(menus_.size()); }

  void SetNow(LocalTime time) { now_ = time; }
  bool Ended() const { return ended_; }

  // --- Desktop ------------------------------------------------------------------------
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
  std::string ApplicationDirectory() override { return appDir_; }
  LocalTime Now() override { return now_; }
  bool MakeDirectory(const std::string& path) override;
  bool PathExists(const std::string& path) override;
  bool WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) override;
  bool RemoveFile(const std::string& path) override;
  void EndProgram() override { ended_ = true; }
  bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  void ShellExecuteOpen(const std::string& file) override { opened_.push_back(file); }
  PixelSize ScreenPixels() override { return {screenWidth_, screenHeight_}; }
  int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& title,
                     std::uint32_t type) override;
  std::string ShowSaveDialog(WindowHandle owner, const std::string& filter) override;
  bool PutBitmapOnClipboard(WindowHandle owner,
                            const std::vector<std::uint8_t>& bitmapFile) override;
  void ProcessPendingEvents() override { ++pendingEventPasses_; }
  Point GetCursorPos() override { return cursor_; }
  MenuHandle CreatePopupMenu() override;
  bool AppendMenuText(MenuHandle menu, std::uint32_t flags, std::uintptr_t id,
                   const std::string& text) override;
  int TrackPopupMenu(MenuHandle menu, std::uint32_t flags, int x, int y, int reserved,
                     WindowHandle window) override;
  bool DestroyMenu(MenuHandle menu) override { return menus_.erase(menu) > 0; }

 private:
  struct GdiObject;
  GdiObject* FindGdi(GdiHandle handle, int kind);
  bool WritableHere(const std::string& programPath) const;

  std::filesystem::path root_;
  std::string appDir_;
  int screenWidth_;
  int screenHeight_;
  std::vector<Rgb> screen_;

  std::map<WindowHandle, ProcedureHandle> procedures_;
  std::map<ProcedureHandle, MessageResult> defaultProcedures_;
  std::vector<SentMessage> defaultSeen_;
  MessageHandler hookHandler_;
  WindowHandle nextWindow_ = 0x1000;

  std::map<std::pair<std::uint32_t, std::uint32_t>, Registration> hotkeys_;

  std::map<std::pair<WindowHandle, std::uint32_t>, TrayIconRecord> trayIcons_;
  int trayAddsToRefuse_ = 0;
  int trayAddAttempts_ = 0;

  std::map<GdiHandle, std::unique_ptr<GdiObject>> gdiObjects_;
  std::vector<std::string> gdiCalls_;
  GdiHandle nextGdi_ = 0x100;
  GdiFault gdiFault_ = GdiFault::None;

  std::vector<std::string> readOnly_;
  bool diskFull_ = false;
  int wholeFileWrites_ = 0;

  std::set<WindowHandle> topmost_;
  std::vector<std::string> opened_;
  std::vector<int> messageBoxAnswers_;
  std::vector<ShownMessageBox> messageBoxes_;
  std::vector<std::string> saveDialogAnswers_;
  std::vector<std::string> saveDialogFilters_;
  std::function<void()> whileModal_;
  std::optional<std::string> clipboardText_;
  std::optional<std::vector<std::uint8_t>> clipboardBitmap_;
  bool clipboardHeld_ = false;
  int pendingEventPasses_ = 0;
  Point cursor_;
  std::vector<int> menuChoices_;
  std::vector<ShownMenu> menusShown_;
  std::map<MenuHandle, std::vector<std::pair<std::uintptr_t, std::string>>> menus_;
  MenuHandle nextMenu_ = 0x300;

  LocalTime now_{2008, 4, 12, 15, 10, 58};
  bool ended_ = false;
};

}  // namespace morrowlin::sim
