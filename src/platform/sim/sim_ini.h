// SPDX-License-Identifier: MIT
// INI files as the system's profile functions read and write them: sections
// and keys without regard to case, blanks around them ignored, a file with a
// UTF-16LE or UTF-8 byte-order mark read as such.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morrowlin::sim {

std::vector<std::string> ReadIniLines(const std::filesystem::path& path);

// The value of `key` in `section`, with blanks and one pair of matching
// quotes around it removed; nothing when the key is missing.
std::optional<std::string> FindIniValue(const std::vector<std::string>& lines,
                                        const std::string& section, const std::string& key);

// The lines with `key` in `section` set to `value`: the key's line replaced,
// or a new line at the end of the section, or a new section at the end.
std::vector<std::string> SetIniValue(std::vector<std::string> lines, const std::string& section,
                                     const std::string& key, const std::string& value);

}  // namespace morrowlin::sim
