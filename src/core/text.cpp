// SPDX-License-Identifier: MIT
#include "core/text.h"

namespace morrowlin {

// Bytes of multibyte UTF-8 lie outside 'a' to 'z', so they pass through unchanged.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // Strictly longer: a text that is only the suffix, such as ".PNG" against ".png", does not
  // count.
  return text.size() > suffix.size() &&
         EqualIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // A text that is empty or all blanks gives an empty view.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string_view LastPathPart(std::string_view path) {
  const auto separator = path.find_last_of("\\/");
  // A path that ends in a separator gives an empty last part.
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace morrowlin
