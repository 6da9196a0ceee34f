// SPDX-License-Identifier: MIT
#include "platform/sim/sim_ini.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "core/text.h"
#include "core/utf8.h"

namespace morrowlin::sim {

namespace fs = std::filesystem;

namespace {

// Lowers byte by byte with tolower, which keeps keys and sections compared without regard to case.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) { return std::string(TrimBlanks(text)); }

std::optional<std::string> SectionName(const std::string& line) {
  const std::string trimmed = Trim(line);
  // For example, "[ Main ] x" gives "Main", because text after the first "]" is ignored. A line
  // like "[abc" without "]" is no section and may still be read as a key.
  if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
  const auto close = trimmed.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// The key of a "key=value" line, if it is one.
std::optional<std::string> KeyOf(const std::string& line) {
  // Splits at the first "=", so the line "a=b=c" has the key "a" and the value "b=c".
  const auto equals = line.find('=');
  if (equals == std::string::npos) return std::nullopt;
  return Trim(line.substr(0, equals));
}

}  // namespace

// The lines of an INI file. Like the system's profile functions, a file that
// starts with a UTF-16LE or UTF-8 byte-order mark is read as such.
std::vector<std::string> ReadIniLines(const fs::path& path) {
  // A missing file leaves the stream failed, which gives empty text and no lines.
  std::ifstream in(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // rfind with position 0 is a prefix test. The UTF-16LE mark is dropped before conversion; the
  // UTF-8 mark is simply erased.
  if (text.rfind("\xFF\xFE", 0) == 0) {
    text = Utf16ToUtf8(std::string_view(text).substr(2), false);
  } else if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
    text.erase(0, 3);
  }
  std::vector<std::string> lines;
  std::istringstream stream(text);
  std::string line;
  // Splits at '\n' and drops a trailing '\r', so files with CRLF and with LF line ends read alike.
  // A last line without a newline is still read.
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::optional<std::string> FindIniValue(const std::vector<std::string>& lines,
                                        const std::string& section, const std::string& key) {
  // The first match wins. A section that appears twice is searched both times, because each
  // matching header turns `inSection` back on.
  bool inSection = false;
  for (const std::string& line : lines) {
    if (const auto name = SectionName(line)) {
      inSection = Lower(*name) == Lower(section);
      continue;
    }
    const auto lineKey = KeyOf(line);
    if (inSection && lineKey && Lower(*lineKey) == Lower(key)) {
      std::string value = Trim(line.substr(line.find('=') + 1));
      // Only one pair is removed, and only when both ends match: 'x' becomes x, while "x' stays as
      // it is.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
  }
  return std::nullopt;
}

std::vector<std::string> SetIniValue(std::vector<std::string> lines, const std::string& section,
                                     const std::string& key, const std::string& value) {
  const std::string entry = key + "=" + value;
  std::optional<std::size_t> sectionEnd;  // index after the section's last line
  bool inSection = false;
  // `sectionEnd` follows the last non-blank line of the last matching section. For example,
  // setting y=2 in A on "[A]","x=1","","[B]" inserts at index 2, giving
  // "[A]","x=1","y=2","","[B]".
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      inSection = Lower(*name) == Lower(section);
      if (inSection) sectionEnd = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (!Trim(lines[i]).empty()) sectionEnd = i + 1;
    const auto lineKey = KeyOf(lines[i]);
    if (lineKey && Lower(*lineKey) == Lower(key)) {
      lines[i] = entry;
      return lines;
    }
  }
  if (sectionEnd) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
  } else {
    // A new section is written with the caller's spelling of its name.
    lines.push_back("[" + section + "]");
    lines.push_back(entry);
  }
  return lines;
}

}  // namespace morrowlin::sim
