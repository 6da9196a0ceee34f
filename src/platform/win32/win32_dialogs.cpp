// SPDX-License-Identifier: MIT
#include "platform/win32/win32_dialogs.h"

#include "platform/win32/message_box_placement.h"

namespace morrowlin::win32 {

int Win32Dialogs::ShowMessageBox(WindowHandle owner, const std::string& text,
                                 const std::string& title, std::uint32_t type) {
  // In front, also when the owner is the hidden main window (the tray menu's
  // question).
  return MessageBoxW(As<HWND>(owner), Utf8ToWide(text).c_str(), Utf8ToWide(title).c_str(),
                     type | MB_SETFOREGROUND);
}

int Win32Dialogs::ShowMessageBoxOver(WindowHandle owner, const std::string& text,
                                     const std::string& title, std::uint32_t type,
                                     const PixelRect& over) {
  const MessageBoxPlacement placement(over);
  return ShowMessageBox(owner, text, title, type);
}

SaveDialogAnswer Win32Dialogs::ShowSaveDialog(WindowHandle owner, const std::string& filter) {
  // "Name|*.ext" becomes the dialog's "Name\0*.ext\0\0".
  std::wstring filters = Utf8ToWide(filter);
  for (wchar_t& c : filters) {
    if (c == L'|') c = L'\0';
  }
  filters.append(2, L'\0');
  // With a default extension the dialog appends the chosen type's to a
  // name typed without one, and asks before replacing the file of that
  // full name.
  std::wstring defaultExtension = Utf8ToWide(FilterTypeExtension(filter, 1));
  if (!defaultExtension.empty()) defaultExtension.erase(0, 1);  // without its dot
  std::wstring name(32768, L'\0');
  OPENFILENAMEW dialog;
  std::memset(&dialog, 0, sizeof dialog);
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = As<HWND>(owner);
  dialog.lpstrFilter = filters.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  dialog.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!ShowSaveFileDialog(dialog)) return {};
  name.resize(wcslen(name.c_str()));
  return {WideToUtf8(name), static_cast<int>(dialog.nFilterIndex)};
}

SystemResult Win32Dialogs::ShellExecuteOpen(const std::string& file) {
  // The wide entry point, so that any file name opens on any Windows.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, Utf8ToWide(file).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result >= kFirstShellSuccess) return {};
  // The shell's own codes below 32 name the same failures as the system's.
  return SystemResult::Failed(SystemErrorText(static_cast<DWORD>(result)));
}

bool Win32Dialogs::OpenFolder(const std::string& folder) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Utf8ToWide(folder).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result >= kFirstShellSuccess;
}

}  // namespace morrowlin::win32
