// SPDX-License-Identifier: MIT
// The names the program gives the pictures it writes into the capture
// folder without asking ("name" in config.ini): a pattern of literal text and
// tokens in braces.
//
//   {yyyy} {yy} {MM} {dd} {HH} {mm} {ss}   the date and time, zero-padded
//   {n} {nn} {nnn} ...                     a counter: the lowest number from 1
//                                          that makes a name no file has yet,
//                                          zero-padded to as many digits as n's
//   {title}                                the active window's title, made
//                                          safe for a file name
//
// Without a pattern the names are "YYYY-MM-DD HH-MM-SS", as they always were,
// so that stored settings and users' scripts keep working.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace morrowlin {

inline constexpr const char* kDefaultNamePattern = "{yyyy}-{MM}-{dd} {HH}-{mm}-{ss}";

// The most UTF-16 units a name made from a pattern may hold before its
// extension, leaving room in a file name's 255 for the extension and the
// " (n)" a name taken meanwhile receives.
inline constexpr std::size_t kMaxPatternNameUnits = 200;

// What the tokens stand for when a name is made.
struct NameValues {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  // UTF-8; may hold anything a window title holds.
  std::string title;
};

// Why a pattern cannot make a valid name, in the words the user is shown;
// nothing when it can.
std::optional<std::string> PatternProblem(std::string_view pattern);

// `title` as a part of a file name: the characters Windows refuses in a name
// (\ / : * ? " < > | and control characters) each become "_", blanks at
// either end and the dots and spaces that would end it are dropped, and it
// is cut (between letters) to `maxUnits` UTF-16 units.
std::string SafeTitle(std::string_view title, std::size_t maxUnits);

// The name (without folder or extension) that `pattern` gives with `values`.
// `nameIsTaken` is asked about each candidate while a counter looks for the
// lowest free number; a pattern without a counter asks nothing. A pattern
// with a problem, or one that comes out empty (a title alone, and no title),
// gives the default pattern's name instead.
std::string NameFromPattern(std::string_view pattern, const NameValues& values,
                            const std::function<bool(const std::string&)>& nameIsTaken);

}  // namespace morrowlin
