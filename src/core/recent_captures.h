// SPDX-License-Identifier: MIT
// The files this program wrote most recently, newest first, kept across runs
// in a small file beside config.ini so that the tray menu can offer the
// capture taken a minute ago.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morrowlin {

// The file beside config.ini, one full path (UTF-8) a line, newest first.
inline constexpr const char* kRecentCapturesFileName = "recent.txt";
// How many the tray menu lists unless config.ini "recent" says otherwise;
// 0 keeps no list at all.
inline constexpr int kDefaultRecentCaptures = 10;
inline constexpr int kMaxRecentCaptures = 50;
// A number config.ini holds, brought into the range kept.
constexpr int ClampRecentCaptures(int count) { return std::clamp(count, 0, kMaxRecentCaptures); }

class RecentCaptures {
 public:
  explicit RecentCaptures(int limit) : limit_(limit < 0 ? 0 : limit) {}

  // The list a file's text holds: blank lines and what lies beyond the
  // limit left out, a path listed twice kept once (its newer place). A
  // leading mark of UTF-8 or UTF-16, as Notepad saves the file, is read as
  // such; a line that is not UTF-8 was saved in the system's code page and
  // is read by `fromCodePage` (and left out where it is no text there).
  using CodePageReader = std::function<std::optional<std::string>(const std::string&)>;
  static RecentCaptures FromText(std::string_view stored, int limit,
                                 const CodePageReader& fromCodePage = {});
  // One path a line, newest first, for the file.
  std::string ToText() const;

  // `path` was written just now: it goes first (out of its older place) and
  // the oldest beyond the limit drops off. Nothing is kept with a limit of 0.
  void Add(const std::string& path);
  // Empties the list.
  void Clear() { paths_.clear(); }
  // Leaves out the files that no longer exist.
  void KeepExisting(const std::function<bool(const std::string&)>& exists);

  const std::vector<std::string>& Paths() const { return paths_; }
  int Limit() const { return limit_; }

 private:
  int limit_;
  std::vector<std::string> paths_;
};

}  // namespace morrowlin
