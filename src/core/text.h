// SPDX-License-Identifier: MIT
// Small rules about text the program reads from files, names and the user:
// case-blind comparison (ASCII letters only, as config.ini and file
// extensions need), trimming and the last part of a path.
#pragma once

#include <string_view>

namespace morrowlin {

// 'a' to 'z' as 'A' to 'Z'; every other byte as it is.
char AsciiUpper(char c);

// Equal when ASCII letters are compared without their case.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// `text` is longer than `suffix` and ends in it, in any case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);

// Without the spaces and tabs at either end.
std::string_view TrimBlanks(std::string_view text);

// What follows the last "\" or "/" of a path; all of it when it has none.
std::string_view LastPathPart(std::string_view path);

}  // namespace morrowlin
