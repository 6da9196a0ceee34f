// SPDX-License-Identifier: MIT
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
// The long capture's border, its bar and its result.
inline constexpr wchar_t kLongBorderClass[] = L"MorrowlinLongBorder";
inline constexpr wchar_t kLongBarClass[] = L"MorrowlinLongBar";
inline constexpr wchar_t kLongResultClass[] = L"MorrowlinLongResult";
// 延时截图's countdown, which scripts wait for and click.
inline constexpr wchar_t kCountdownClass[] = L"MorrowlinCountdown";

// Window titles. The main window's caption (also the tray icon's tip) is how
// other programs find the running program; the overlay's title is the one
// the scripts that drive it look for; the settings window's title is its
// caption "设置".
inline constexpr const char* kProgramCaption = "Morrowlin";
inline constexpr wchar_t kOverlayCaption[] = L"Form1";
inline constexpr const char* kSettingsCaption = "设置";
// Every pin's window.
inline constexpr const char* kPinWindowTitle = "贴图";
// The long capture's bar and the window with its result.
inline constexpr const char* kLongBarTitle = "长截图";
inline constexpr const char* kLongResultTitle = "长截图结果";

// Registered window messages: the one a second start sends to every copy,
// and the one a new taskbar broadcasts after the shell restarted.
inline constexpr wchar_t kSecondStartMessage[] = L"Morrowlin.SecondStart";
inline constexpr wchar_t kTaskbarCreatedMessage[] = L"TaskbarCreated";

// The overlay toolbar's buttons: their window texts, which screen readers
// announce and scripts find the buttons by.
inline constexpr const char* kToolbarRectangleName = "矩形";
inline constexpr const char* kToolbarEllipseName = "椭圆";
inline constexpr const char* kToolbarArrowName = "箭头";
inline constexpr const char* kToolbarLineName = "直线";
inline constexpr const char* kToolbarPenName = "画笔";
inline constexpr const char* kToolbarMarkerName = "荧光笔";
inline constexpr const char* kToolbarTextName = "文字";
inline constexpr const char* kToolbarMosaicName = "马赛克";
inline constexpr const char* kToolbarStepName = "序号";
inline constexpr const char* kToolbarUndoName = "撤销";
inline constexpr const char* kToolbarRedoName = "重做";
inline constexpr const char* kToolbarColourName = "颜色";
inline constexpr const char* kToolbarWidthName = "粗细";
inline constexpr const char* kToolbarPinName = "贴图";
inline constexpr const char* kToolbarSaveName = "保存";
inline constexpr const char* kToolbarCopyName = "复制";
inline constexpr const char* kToolbarCancelName = "取消";
inline constexpr const char* kToolbarLongName = "长截图";
inline constexpr const char* kToolbarQuickSaveName = "快速保存";
inline constexpr const char* kToolbarTextRecognitionName = "文字识别";

// The window that shows the text read from a picture, and its class.
inline constexpr const char* kTextWindowTitle = "文字识别";
inline constexpr wchar_t kTextWindowClass[] = L"MorrowlinText";
inline constexpr const char* kToolbarRecordName = "录制";

// A recording's windows: the thin border around the rectangle (four
// windows, one for each side) and the bar with the time and its buttons,
// which scripts find by the bar's title and the buttons' texts.
inline constexpr wchar_t kRecordingBorderClass[] = L"MorrowlinRecordingBorder";
inline constexpr wchar_t kRecordingBarClass[] = L"MorrowlinRecordingBar";
inline constexpr const char* kRecordingBarTitle = "录制";
inline constexpr const char* kRecordingStopName = "停止";
inline constexpr const char* kRecordingSaveName = "保存";
inline constexpr const char* kRecordingCopyName = "复制";
inline constexpr const char* kRecordingCancelName = "取消";

// The long capture bar's buttons (its 取消 is the toolbar's); the result
// window's are the toolbar's 保存, 复制, 贴图 and 取消.
inline constexpr const char* kLongFinishName = "完成";
inline constexpr const char* kLongAutoScrollName = "自动滚动";

}  // namespace morrowlin
