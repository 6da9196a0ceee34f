// SPDX-License-Identifier: MIT
#include "shell/recent_list.h"

#include <optional>

#include "capture/grab/monitor_layout.h"
#include "capture/picture/picture_file.h"
#include "capture/picture/picture_file_name.h"
#include "capture/picture/picture_output.h"
#include "capture/pin/pin.h"
#include "core/recent_captures.h"
#include "core/ui_texts.h"
#include "shell/notices.h"

namespace morrowlin {

namespace {

// The list is a few hundred bytes; anything much larger is not ours.
constexpr std::size_t kMaxRecentFileBytes = std::size_t{64} << 10;
constexpr const char* kRecentLog = "recent";

std::string RecentFileOf(Files& files) {
  return files.ApplicationDirectory() + "\\" + kRecentCapturesFileName;
}

void Store(const ProgramState& state, RecentRoles roles) {
  Files& files = roles;
  const std::string text = state.Recent.Files.ToText();
  if (!files.WriteWholeFile(RecentFileOf(files), {text.begin(), text.end()})) {
    roles.Get<Diagnostics>().Log("recent: " + RecentFileOf(files) + " could not be written");
  }
}

}  // namespace

void LoadRecentCaptures(ProgramState& state, RecentRoles roles) {
  Files& files = roles;
  const auto text = files.ReadWholeFile(RecentFileOf(files), kMaxRecentFileBytes);
  // Edited by hand in Notepad, the list may come back in the code page
  // config.ini is written in.
  state.Recent.Files = RecentCaptures::FromText(
      text.value_or(""), state.Recent.Limit,
      [&files](const std::string& line) { return files.FromSystemCodePage(line); });
}

void RememberCapture(ProgramState& state, RecentRoles roles, const std::string& file) {
  if (state.Recent.Limit == 0 || file.empty()) return;
  state.Recent.Files.Add(file);
  Store(state, roles);
}

void ClearRecentCaptures(ProgramState& state, RecentRoles roles) {
  state.Recent.Files.Clear();
  Store(state, roles);
}

std::vector<std::string> RecentCapturesToOffer(ProgramState& state, Files& files) {
  // The program lists only the pictures it wrote; a list edited by hand may
  // name a folder or another file, which could be neither opened nor pinned.
  state.Recent.Files.KeepExisting([&](const std::string& path) {
    return IsPictureFileName(path) && files.PathExists(path) && !files.IsFolder(path);
  });
  return state.Recent.Files.Paths();
}

void OpenRecentCapture(const ProgramState& state, RecentChoiceRoles roles, const std::string& file,
                       bool pin, PinWindows* pins) {
  if (!pin || !pins) {
    OpenSavedPicture(roles, file, kRecentLog);
    return;
  }
  const auto bytes = roles.Get<Files>().ReadWholeFile(file, kMaxPictureFileBytes);
  std::optional<Picture> picture = bytes ? PictureFromFileBytes(*bytes) : std::nullopt;
  if (!picture) {
    roles.Get<Diagnostics>().Log(std::string(kRecentLog) + ": " + file + " could not be read");
    ShowNotice(state.Tray, roles, BalloonIcon::Warning, kNotPinnedTitle, kUnreadablePictureText);
    return;
  }
  const std::optional<MonitorInfo> monitor =
      MonitorNearest(roles.Get<Screen>().Monitors(), roles.Get<Tray>().GetCursorPos());
  const Point at = monitor ? PinPlaceOnMonitor(picture->size, *monitor) : Point{0, 0};
  pins->Open(std::move(*picture), at);
}

}  // namespace morrowlin
