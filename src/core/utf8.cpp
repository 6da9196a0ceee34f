// SPDX-License-Identifier: MIT
#include "core/utf8.h"

#include <cstddef>

namespace morrowlin {

// The numbers below are the encoding's own bit patterns and limits.
// NOLINTBEGIN(readability-magic-numbers)
std::optional<char32_t> SingleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below it the sequence is an overlong form
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // A shorter text is a cut sequence and a longer one holds more than one character; both are
  // refused.
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds its low six bits: E4 B8 AD gives (4 << 12) | (0x38 << 6) | 0x2D
    // = 0x4E2D.
    value = (value << 6) | (next & 0x3F);
  }
  // E0 80 80 decodes to 0, under the three-byte smallest of 0x800, so it is refused as overlong.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::u32string> CodePoints(std::string_view text) {
  std::u32string points;
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // A stray continuation byte gets length 2 and is then refused by SingleCharacter; a length
    // past the end gives a shorter piece that fails its size check.
    const std::size_t length = lead < 0xE0 ? (lead < 0x80 ? 1 : 2) : (lead < 0xF0 ? 3 : 4);
    const auto point = SingleCharacter(text.substr(0, length));
    if (!point) return std::nullopt;
    points += *point;
    text.remove_prefix(length);
  }
  return points;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Back to the start of the character that would be cut.
  while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text[end]))) --end;
  return text.substr(0, end);
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char32_t FromSurrogates(char32_t high, char32_t low) {
  // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
// NOLINTEND(readability-magic-numbers)

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  constexpr unsigned kBitsPerByte = 8;
  constexpr char32_t kReplacementCharacter = 0xFFFD;
  const auto unit = [&](std::size_t i) {
    const auto first = static_cast<char32_t>(static_cast<unsigned char>(bytes[i]));
    const auto second = static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 1]));
    return bigEndian ? (first << kBitsPerByte) | second : (second << kBitsPerByte) | first;
  };
  std::string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t code = unit(i);
    // i + 3 < size ensures a whole second unit before it is read; a pair then consumes four bytes.
    if (IsHighSurrogate(code) && i + 3 < bytes.size() && IsLowSurrogate(unit(i + 2))) {
      code = FromSurrogates(code, unit(i + 2));
      i += 2;
    } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
      code = kReplacementCharacter;
    }
    AppendUtf8(text, code);
  }
  return text;
}

}  // namespace morrowlin
