// SPDX-License-Identifier: MIT
#include "core/temporary_name.h"

#include <cstdio>

#include "core/text.h"
#include "core/utf8.h"

namespace morrowlin {

namespace {

// Code points past the basic plane take two UTF-16 units.
constexpr char32_t kFirstSupplementary = 0x10000;
// "~ffffffff-4294967295.partial" and its terminating zero, with room to spare.
constexpr std::size_t kTemporaryNameBytes = 40;

}  // namespace

std::string TemporaryNameFor(const std::string& target, std::uint32_t owner,
                             std::uint32_t attempt) {
  char name[kTemporaryNameBytes];
  std::snprintf(name, sizeof name, "~%x-%u.partial", static_cast<unsigned>(owner),
                static_cast<unsigned>(attempt));
  const std::size_t separator = target.find_last_of("\\/");
  return separator == std::string::npos ? name : target.substr(0, separator + 1) + name;
}

bool LastPartTooLong(const std::string& path) {
  const std::string_view last = LastPathPart(path);
  if (last.size() <= kMaxNameUnits) return false;  // never more units than bytes
  const auto points = CodePoints(last);
  if (!points) return true;
  std::size_t units = 0;
  for (const char32_t c : *points) units += c >= kFirstSupplementary ? 2 : 1;
  return units > kMaxNameUnits;
}

}  // namespace morrowlin
