// SPDX-License-Identifier: MIT
#include "core/number_rules.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace morrowlin {

// Ties are settled by the parity of the floor, including for negatives: -2.5 has floor -3 and
// fraction 0.5, and fmod(-3, 2) is -1, so it gives -2.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::optional<std::int32_t> ToInt32(double value) {
  // This check must come first because NaN fails both range comparisons below and would otherwise
  // reach the cast.
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = RoundHalfEven(value);
  // The range is checked after rounding. 2147483647.4 gives 2147483647, but 2147483647.5 rounds to
  // the even 2147483648 and gives nothing.
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Accepts [sign] digits [. digits] [e [sign] digits], with at least one digit
// in the mantissa. Rejects the words from_chars would also take (inf, nan)
// and hexadecimal forms.
bool IsDecimalNumber(std::string_view text) {
  // Examples: "1." and ".5" pass, while ".", "1e" and "1e+" fail.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // The count covers digits on both sides of the dot, so "." alone fails here.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Any character left over, such as a letter or an inner blank, rejects the text.
  return i == text.size();
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // Text that is empty after trimming has no digits and fails here, so text.front() below is never
  // read on empty text.
  if (!IsDecimalNumber(text)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  // A text such as "1e400" is well-formed but too large for a double, so it reports an error and
  // gives nothing.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // For example, " 2.5 " is trimmed to "2.5", parsed as 2.5, and rounded to 2.
  return ToInt32(value);
}

std::string DecimalText(long long value) { return std::to_string(value); }

}  // namespace morrowlin
