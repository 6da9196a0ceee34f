// SPDX-License-Identifier: MIT
// Every text the program shows the user, in one place: menus, questions,
// messages, balloons and the settings window's labels. Window titles that
// scripts look for are in core/fixed_names.h instead, as they must never
// change.
#pragma once

namespace morrowlin {

// The title of the program's questions and warnings.
inline constexpr const char* kPromptTitle = "提示";

// The tray menu and the exit question.
inline constexpr const char* kMenuCaptureText = "截图";
inline constexpr const char* kMenuPinText = "贴图";
inline constexpr const char* kMenuOpenFolderText = "打开抓图目录";
inline constexpr const char* kMenuSettingsText = "设置";
inline constexpr const char* kMenuExitText = "退出程序";
inline constexpr const char* kExitQuestion = "你确定要退出程序吗?";
// 延时截图's submenu: "3 秒", "5 秒", "10 秒", and, while one counts down,
// 取消延时. The countdown's window shows the seconds left alone.
inline constexpr const char* kMenuDelayText = "延时截图";
inline constexpr const char* kMenuDelaySecondsEnd = " 秒";
inline constexpr const char* kMenuCancelDelayText = "取消延时";
// 最近截图's submenu: the files, newest first, then 清除列表; （无） stands
// greyed where the list is empty.
inline constexpr const char* kMenuRecentText = "最近截图";
inline constexpr const char* kMenuClearRecentText = "清除列表";
inline constexpr const char* kMenuNoRecentText = "（无）";

// The overlay: the question after a double-click and the save dialog's file
// types. A name typed without an extension gets the chosen type's, and the
// file's format follows its extension.
inline constexpr const char* kSaveQuestion =
    "要保存图片吗？\r\n"
    "选择“是”将保存到文件并退出程序\r\n"
    "选择“否”将保存到剪切板并退出程序\r\n"
    "选择“取消”将返回程序重新选择";
inline constexpr const char* kSaveFilter = "图片文件|*.bmp|PNG 图片|*.png";
// The save dialog's type for a recording.
inline constexpr const char* kGifSaveFilter = "GIF 动画 (*.gif)|*.gif";

// The settings window's labels.
inline constexpr const char* kHotkeyLabel = "快捷键";
inline constexpr const char* kDirectHotkeyLabel = "直接抓图键";
inline constexpr const char* kCaptureFolderButton = "抓图目录";
inline constexpr const char* kCaptureFormatLabel = "格式";
inline constexpr const char* kSaveButton = "保存";
// The one line across the top of the window: how a hotkey is entered.
inline constexpr const char* kHotkeyHint = "在框中按下想用的组合键";
inline constexpr const char* kNotifyCheckBox = "截图保存后显示通知";
inline constexpr const char* kPinHotkeyLabel = "贴图键";
inline constexpr const char* kStartWithWindowsCheckBox = "开机时启动";
inline constexpr const char* kCopyDirectCaptureCheckBox = "直接抓图同时复制到剪贴板";
inline constexpr const char* kActiveWindowHotkeyLabel = "活动窗口";
inline constexpr const char* kFullScreenHotkeyLabel = "全屏";
inline constexpr const char* kRecentCountLabel = "最近截图数量";
// Why 开机时启动 could not be made so (the other settings were saved).
inline constexpr const char* kStartupNotWrittenText = "无法设置开机时启动：注册表拒绝写入";
inline constexpr const char* kStartupNotRemovedText = "无法取消开机时启动：注册表拒绝删除";

// A pin's right-click menu.
inline constexpr const char* kPinMenuCopyText = "复制";
inline constexpr const char* kPinMenuSaveAsText = "另存为…";
inline constexpr const char* kPinMenuOriginalSizeText = "原始大小";
inline constexpr const char* kPinMenuCloseText = "关闭";
inline constexpr const char* kPinMenuCloseAllText = "关闭全部贴图";

// Why the settings could not be saved.
inline constexpr const char* kSettingsNotSavedText = "无法保存设置：config.ini 无法写入";
// Followed by why a folder text cannot be used.
inline constexpr const char* kSettingsNotSavedStart = "无法保存设置：";

// Why the number of recent captures cannot be used, in 设置 (after
// kSettingsNotSavedStart): the start, the most allowed, then the end.
inline constexpr const char* kRecentCountStart = "最近截图的数量须为 0 到 ";
inline constexpr const char* kRecentCountEnd = " 之间的整数";

// Why a folder text cannot be used, in 设置 (after kSettingsNotSavedStart)
// and at start-up (under kFolderTextRefusedTitle).
inline constexpr const char* kFolderNotInCodePageText = "抓图目录含有系统代码页无法表示的字符";
// Followed by the most bytes the folder may have and kFolderTooLongEnd.
inline constexpr const char* kFolderTooLongStart = "抓图目录太长（最多 ";
inline constexpr const char* kFolderTooLongEnd = " 字节）";
inline constexpr const char* kFolderEndsInDotOrSpaceText =
    "抓图目录的最后一级不能以点或空格结尾（Windows 会去掉它们）";

// Balloons and messages.
inline constexpr const char* kCaptureSavedTitle = "已保存截图";
inline constexpr const char* kNoRegionTitle = "未截图";
inline constexpr const char* kCaptureNotSavedTitle = "截图未保存";
inline constexpr const char* kOffEveryMonitorText = "所选区域不在任何显示器上";
inline constexpr const char* kNotGrabbedText = "无法读取屏幕图像";
inline constexpr const char* kRegionTooLargeText = "所选区域太大";
// The active-window key over the desktop or the taskbar.
inline constexpr const char* kNoActiveWindowText = "没有可截取的活动窗口";
inline constexpr const char* kHotkeyUnavailableTitle = "快捷键不可用";
inline constexpr const char* kSelectionNotSavedTitle = "选区未保存";
inline constexpr const char* kSelectionNotSavedText = "config.ini 无法写入，选区仅本次有效";
inline constexpr const char* kFileNotSavedText = "无法保存到该文件，请另选位置";
inline constexpr const char* kFileNameTooLongText = "文件名太长，请另选较短的名称";
inline constexpr const char* kClipboardHeldText = "剪贴板被其他程序占用，请稍后再试";
inline constexpr const char* kFolderMissingTitle = "抓图目录不存在";
inline constexpr const char* kFolderNotOpenedTitle = "无法打开抓图目录";
inline constexpr const char* kFolderTakenByFileTitle = "抓图目录被同名文件占用";
inline constexpr const char* kFolderTextRefusedTitle = "抓图目录无法使用";
inline constexpr const char* kAlreadyRunningTitle = "已在运行";
inline constexpr const char* kNotPinnedTitle = "未贴图";
inline constexpr const char* kNoPictureOnClipboardText = "剪贴板中没有图片";
inline constexpr const char* kUnreadablePictureOnClipboardText = "剪贴板中的图片无法读取";
// A file chosen to pin (最近截图 with Shift) that is gone or not a picture.
inline constexpr const char* kUnreadablePictureText = "无法读取该图片文件";
inline constexpr const char* kNotCopiedTitle = "未复制到剪贴板";
// "2008-04-12 15-10-58.bmp 已保存，剪贴板被其他程序占用，请稍后再试".
inline constexpr const char* kSavedNotCopiedMiddle = " 已保存，";

// The pieces of the texts that name a hotkey or a folder:
// "请先按 CTRL+Q 选择区域", "程序已在托盘中，按 CTRL+Q 截图", "无法写入 D:\cap",
// "CTRL+Q 已被其他程序占用，F5 无效".
inline constexpr const char* kNoRegionStart = "请先按 ";
inline constexpr const char* kNoRegionEnd = " 选择区域";
inline constexpr const char* kInTrayStart = "程序已在托盘中，";
inline constexpr const char* kAlreadyRunningStart = "程序已在托盘中，按 ";
inline constexpr const char* kAlreadyRunningEnd = " 截图";
inline constexpr const char* kNotWritableStart = "无法写入 ";
inline constexpr const char* kEmptyHotkeyText = "（空）";
inline constexpr const char* kHotkeyRefusedEnd = " 已被其他程序占用";
inline constexpr const char* kHotkeySameAsOtherEnd = " 与另一快捷键相同";
inline constexpr const char* kHotkeyInvalidEnd = " 无效";
inline constexpr const char* kProblemSeparator = "，";
// Between a title and its text where several notices share one balloon:
// "已保存截图：D:\cap\2008-04-12 15-10-58.bmp".
inline constexpr const char* kTitleSeparator = "：";
// What to do when the overlay hotkey is not registered, after why:
// "F5 无效，打开设置选择快捷键", "程序已在托盘中，F5 无效，打开设置选择快捷键".
inline constexpr const char* kChooseHotkeyAdvice = "打开设置选择快捷键";

// The overlay toolbar's tooltips name the button and, in brackets, the key
// that does the same (capture/overlay/overlay_commands.h): "撤销 (Ctrl+Z)",
// "复制 (Enter)", "粗细 (滚轮)". The palette's last entry opens the system's
// colour dialog.
inline constexpr const char* kTooltipKeyStart = " (";
inline constexpr const char* kTooltipKeyEnd = ")";
inline constexpr const char* kCtrlKeyName = "Ctrl+";
inline constexpr const char* kEnterKeyName = "Enter";
inline constexpr const char* kEscapeKeyName = "Esc";
inline constexpr const char* kTabKeyName = "Tab";
inline constexpr const char* kDeleteKeyName = "Delete";
inline constexpr const char* kWheelName = "滚轮";
inline constexpr const char* kCustomColourName = "自定义";

// Why a name pattern ("name" in config.ini, the settings window's 文件名
// box) cannot be used; the settings window refuses it with these words.
inline constexpr const char* kPatternBadCharacter = "文件名格式中有 Windows 不接受的字符：";
inline constexpr const char* kPatternUnknownToken = "文件名格式中有未知的标记：";
inline constexpr const char* kPatternUnclosedBrace = "文件名格式中的 { 缺少配对的 }";
inline constexpr const char* kPatternEmpty = "文件名格式得出的文件名为空";
inline constexpr const char* kPatternTooLong = "文件名格式得出的文件名太长";
inline constexpr const char* kPatternNotInCodePage = "文件名格式含有系统代码页无法表示的字符";
inline constexpr const char* kPatternReservedName = "文件名格式得出 Windows 保留的名称";
// A stored pattern that cannot be used, at start-up: the reason, then what
// is done instead.
inline constexpr const char* kNamePatternRefusedTitle = "文件名格式无法使用";
inline constexpr const char* kNamePatternDefaultUsed = "暂用默认的日期时间文件名";
// The settings window's name box, and the line under it that shows the name
// the next capture would get ("下一个文件名：2026-12-14 01-02-03.png").
inline constexpr const char* kNamePatternLabel = "文件名";
inline constexpr const char* kNameExampleStart = "下一个文件名：";

// The long capture's bar, when the joining stopped by itself; what was
// joined before is kept and can still be saved.
inline constexpr const char* kLongCaptureGapText = "未能衔接，已保留前面的部分";
inline constexpr const char* kLongCaptureLimitText = "已达长度上限";
inline constexpr const char* kLongCaptureNoMemoryText = "内存不足，已保留前面的部分";
// The bar's 自动滚动 button while the program scrolls, which stops it.
inline constexpr const char* kLongStopScrollText = "停止滚动";
// The size so far: the width, this, the height ("480 × 1860").
inline constexpr const char* kLongSizeSeparator = " × ";

// The 文字识别 window: while the engine reads, when the rectangle holds no
// text, and why it cannot read: "文字识别不可用：缺少 MorrowlinText.dll",
// "文字识别不可用：tessdata\eng.traineddata 已损坏".
inline constexpr const char* kTextReadingText = "正在识别…";
inline constexpr const char* kNoTextFoundText = "未识别到文字";
inline constexpr const char* kTextUnavailableStart = "文字识别不可用：";
inline constexpr const char* kTextMissingStart = "缺少 ";
inline constexpr const char* kTextDamagedEnd = " 已损坏";
inline constexpr const char* kTextFailedText = "文字识别失败";
inline constexpr const char* kTextCopyButton = "复制";
inline constexpr const char* kTextCloseButton = "关闭";
inline constexpr const char* kPinMenuTextRecognitionText = "文字识别";

// A recording (录制): the bar while it records ("录制中 00:07") and once it
// has stopped ("00:12.4，356 KB"), why it stopped by itself, and why it
// could not start, go on or be placed.
inline constexpr const char* kRecordingElapsedStart = "录制中 ";
inline constexpr const char* kRecordingFactsSeparator = "，";
inline constexpr const char* kRecordingTimeCapText = "已达到时长上限，录制已停止";
inline constexpr const char* kRecordingSizeCapText = "已达到文件大小上限，录制已停止";
inline constexpr const char* kRecordingNoFileText = "无法开始录制：截图文件夹中无法创建文件";
inline constexpr const char* kRecordingNoMemoryText = "无法录制：内存不足或区域太大";
inline constexpr const char* kRecordingScreenUnreadText = "录制已停止：无法读取屏幕";
inline constexpr const char* kRecordingNotWrittenText = "录制已停止：无法写入文件，磁盘可能已满";
inline constexpr const char* kRecordingAlreadyOpenText =
    "录制未开始：上一段录制还没有处理完，请先在“录制”条上停止，再保存、复制或取消";
inline constexpr const char* kRecordingNotKeptText = "无法把录制的文件放入截图文件夹";
inline constexpr const char* kRecordingCopiedTitle = "录制已复制";
inline constexpr const char* kRecordingSavedTitle = "录制已保存";

}  // namespace morrowlin
