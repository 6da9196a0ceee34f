// SPDX-License-Identifier: MIT
// The keys of config.ini, all in its one section "system". Stored files and
// users' own edits rely on these spellings.
#pragma once

namespace morrowlin {

inline constexpr const char* kSection = "system";

struct ConfigKeys {
  static constexpr const char* OverlayHotkey = "key1";
  static constexpr const char* DirectHotkey = "key2";
  // Pins the picture on the clipboard; empty (the default) takes no key.
  static constexpr const char* PinHotkey = "key3";
  static constexpr const char* CaptureFolder = "path";
  // "png" writes direct captures as PNG; "bmp" or anything else as bitmaps.
  static constexpr const char* CaptureFormat = "format";
  // The remembered selection, in twips.
  static constexpr const char* SelLeft = "l";
  static constexpr const char* SelTop = "t";
  static constexpr const char* SelWidth = "w";
  static constexpr const char* SelHeight = "h";
  // "1" appends the program's log to morrowlin.log beside config.ini.
  static constexpr const char* Log = "log";
  // "0" keeps a direct capture that was written quiet; failures are always
  // shown.
  static constexpr const char* Notify = "notify";
  // "1" also puts a direct capture on the clipboard once its file is
  // written; anything else, or nothing, does not.
  static constexpr const char* CopyDirectCapture = "copy";
  // Write the active window and the monitor under the pointer into the
  // capture folder; empty (the default) takes no key.
  static constexpr const char* ActiveWindowHotkey = "key4";
  static constexpr const char* FullScreenHotkey = "key5";
  // The name pattern of the files written into the capture folder
  // (core/name_pattern.h); missing means the time-stamped names of old.
  static constexpr const char* NamePattern = "name";
  // A recording (录制): frames a second (5 to 20, a value beyond them taken
  // as the nearest, anything not a number as 10), "0" leaves the pointer
  // out of the frames, and the seconds after which it stops by itself
  // (1 to 600, 60 unless a number says otherwise).
  static constexpr const char* RecordingFramesPerSecond = "fps";
  static constexpr const char* RecordingPointer = "pointer";
  static constexpr const char* RecordingLongestSeconds = "maxsec";
  // How many files 最近截图 lists (10 unless given, at most 50); 0 keeps no
  // list at all.
  static constexpr const char* RecentCaptures = "recent";
};

}  // namespace morrowlin
