// SPDX-License-Identifier: MIT
// The program's rules for turning numbers and number texts into integers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morrowlin {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// A stored number text as a 32-bit value: blanks around the number are
// ignored, a fraction is rounded halves to even. Empty text, text that is no
// number, and values outside the 32-bit range after rounding give nothing.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// A number rounded halves to even into 32 bits; nothing when it does not fit.
std::optional<std::int32_t> ToInt32(double value);

// Decimal text without a leading space, "-" for negative values.
std::string DecimalText(long long value);

}  // namespace morrowlin
