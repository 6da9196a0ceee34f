// SPDX-License-Identifier: MIT
#include "core/recent_captures.h"

#include <algorithm>

#include "core/text.h"
#include "core/utf8.h"

namespace morrowlin {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace

RecentCaptures RecentCaptures::FromText(std::string_view stored, int limit,
                                        const CodePageReader& fromCodePage) {
  // The program writes plain UTF-8; a list saved again by hand in Notepad
  // starts with the mark of its encoding, UTF-8 or UTF-16 ("Unicode"),
  // which is no part of the first path.
  std::string decoded;
  std::string_view text = stored;
  // The UTF-8 mark is only dropped, since the rest is already UTF-8.
  if (text.starts_with(kUtf8Mark)) {
    text.remove_prefix(kUtf8Mark.size());
  } else if (text.starts_with(kUtf16LittleEndianMark) || text.starts_with(kUtf16BigEndianMark)) {
    // Both UTF-16 marks are two bytes long, so skipping the little-endian mark's size skips either
    // one. The second argument tells the conversion which byte order to read.
    decoded = Utf16ToUtf8(text.substr(kUtf16LittleEndianMark.size()),
                          text.starts_with(kUtf16BigEndianMark));
    text = decoded;
  }
  RecentCaptures recent(limit);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // When no newline is left, the last line takes the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = TrimBlanks(line);
    if (line.empty()) continue;
    // This check comes after blank lines are skipped, and only kept paths count toward the limit.
    // Once the limit is reached, the lines after it are not read at all.
    if (static_cast<int>(recent.paths_.size()) >= recent.limit_) break;
    std::string path(line);
    if (!CodePoints(path)) {
      const std::optional<std::string> read =
          fromCodePage ? fromCodePage(path) : std::optional<std::string>();
      if (!read) continue;
      path = *read;
    }
    // The file lists newest first, so the first occurrence of a path is the one kept. For example,
    // lines a, b, a give a, b.
    if (std::find(recent.paths_.begin(), recent.paths_.end(), path) == recent.paths_.end()) {
      recent.paths_.push_back(path);
    }
  }
  return recent;
}

std::string RecentCaptures::ToText() const {
  std::string text;
  for (const std::string& path : paths_) text += path + "\r\n";
  return text;
}

void RecentCaptures::Add(const std::string& path) {
  if (limit_ == 0 || path.empty()) return;
  // Erasing before inserting keeps each path once. With limit 2, [b, a] plus a gives [a, b], then
  // c gives [c, a].
  std::erase(paths_, path);
  paths_.insert(paths_.begin(), path);
  if (static_cast<int>(paths_.size()) > limit_) paths_.resize(static_cast<std::size_t>(limit_));
}

void RecentCaptures::KeepExisting(const std::function<bool(const std::string&)>& exists) {
  std::erase_if(paths_, [&](const std::string& path) { return !exists(path); });
}

}  // namespace morrowlin
