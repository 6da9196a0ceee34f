// Names that must never change: scripts, the tests and other copies of the
// program find the program's windows and messages by them, and a second
// start finds the first one by them. They are not texts to translate or
// reword (those are in core/ui_texts.h).
#pragma once

namespace morrowlin {

// Window classes.
inline constexpr wchar_t kMainClass[] = L"MorrowlinMain";
inline constexpr wchar_t kTrayClass[] = L"MorrowlinTray";
inline constexpr wchar_t kOverlayClass[] = L"MorrowlinOverlay";
inline constexpr wchar_t kSettingsClass[] = L"MorrowlinSettings";
inline constexpr wchar_t kPinClass[] = L"MorrowlinPin";

// Window titles. The main window's caption (also the tray icon's tip) is how
// other programs find the running program; the overlay keeps the title of
// the form it always was; the settings window's title is its caption "设置".
inline constexpr const char* kProgramCaption = "Morrowlin";
inline constexpr wchar_t kOverlayCaption[] = L"Form1";
inline constexpr const char* kSettingsCaption = "设置";
// Every pin's window.
inline constexpr const char* kPinWindowTitle = "贴图";

// Registered window messages: the one a second start sends to every copy,
// and the one a new taskbar broadcasts after the shell restarted.
inline constexpr wchar_t kSecondStartMessage[] = L"Morrowlin.SecondStart";
inline constexpr wchar_t kTaskbarCreatedMessage[] = L"TaskbarCreated";

}  // namespace morrowlin
