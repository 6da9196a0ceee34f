// SPDX-License-Identifier: MIT
#include "core/name_pattern.h"

#include <array>
#include <cstdio>
#include <vector>

#include "core/text.h"
#include "core/ui_texts.h"
#include "core/utf8.h"

namespace morrowlin {
namespace {

constexpr std::string_view kRefusedInNames = "\\/:*?\"<>|";
constexpr char kTitleReplacement = '_';
constexpr char32_t kFirstSupplementary = 0x10000;
// The most digits a counter is padded to, and the numbers it tries before
// it gives up and lets the writer's " (n)" take over.
constexpr std::size_t kMaxCounterDigits = 9;
constexpr int kCounterAttempts = 100000;
// Two-digit and four-digit parts of the date and time.
constexpr int kCentury = 100;
constexpr std::size_t kTwoDigits = 2;
constexpr std::size_t kFourDigits = 4;
// A date and time whose every part is as wide as it gets, for checking a
// pattern's longest name.
constexpr int kSampleYear = 2026;
constexpr int kLastMonth = 12;
constexpr int kLongestMonthDays = 31;
constexpr int kLastHour = 23;
constexpr int kLastMinuteOrSecond = 59;
// Names Windows keeps for devices, with or without an extension.
constexpr std::array<std::string_view, 22> kReservedNames{
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

enum class TokenKind { Literal, Year4, Year2, Month, Day, Hour, Minute, Second, Counter, Title };

struct Piece {
  TokenKind kind = TokenKind::Literal;
  std::string text;        // a literal's text
  std::size_t digits = 0;  // a counter's padding
};

struct NamedToken {
  std::string_view name;
  TokenKind kind;
};

constexpr std::array<NamedToken, 8> kTokens{{
    {"yyyy", TokenKind::Year4},
    {"yy", TokenKind::Year2},
    {"MM", TokenKind::Month},
    {"dd", TokenKind::Day},
    {"HH", TokenKind::Hour},
    {"mm", TokenKind::Minute},
    {"ss", TokenKind::Second},
    {"title", TokenKind::Title},
}};

// The byte length of the UTF-8 sequence `lead` starts; 1 for a stray byte,
// so that a walk over bytes that are not UTF-8 still ends.
// NOLINTBEGIN(readability-magic-numbers): UTF-8's lead bytes
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  return lead < 0xF0 ? 3 : 4;
}
// NOLINTEND(readability-magic-numbers)

bool IsCounter(std::string_view token) {
  if (token.empty() || token.size() > kMaxCounterDigits) return false;
  for (const char c : token) {
    if (c != 'n') return false;
  }
  return true;
}

struct Parsed {
  std::vector<Piece> pieces;
  std::optional<std::string> problem;
};

Parsed Parse(std::string_view pattern) {
  Parsed parsed;
  std::string literal;
  auto flush = [&] {
    if (!literal.empty()) parsed.pieces.push_back({TokenKind::Literal, literal, 0});
    literal.clear();
  };
  for (std::size_t at = 0; at < pattern.size();) {
    const char c = pattern[at];
    if (c == '{') {
      const std::size_t close = pattern.find('}', at + 1);
      if (close == std::string_view::npos) {
        parsed.problem = kPatternUnclosedBrace;
        return parsed;
      }
      const std::string_view token = pattern.substr(at + 1, close - at - 1);
      flush();
      if (IsCounter(token)) {
        parsed.pieces.push_back({TokenKind::Counter, {}, token.size()});
      } else {
        bool known = false;
        for (const NamedToken& named : kTokens) {
          if (token == named.name) {
            parsed.pieces.push_back({named.kind, {}, 0});
            known = true;
          }
        }
        if (!known) {
          parsed.problem = std::string(kPatternUnknownToken) + "{" + std::string(token) + "}";
          return parsed;
        }
      }
      at = close + 1;
      continue;
    }
    const auto lead = static_cast<unsigned char>(c);
    const std::size_t length = SequenceLength(lead);
    const std::string_view letter = pattern.substr(at, length);
    const auto point = SingleCharacter(letter);
    if (!point || IsControlCharacter(*point) || kRefusedInNames.find(c) != std::string_view::npos) {
      parsed.problem = std::string(kPatternBadCharacter) + std::string(letter);
      return parsed;
    }
    literal += letter;
    at += letter.size();
  }
  flush();
  return parsed;
}

std::string Padded(long value, std::size_t digits) {
  std::string text = std::to_string(value);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

std::size_t Utf16Units(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    const auto point = SingleCharacter(text.substr(at, length));
    units += point && *point >= kFirstSupplementary ? 2 : 1;
    at += length;
  }
  return units;
}

std::string Expand(const std::vector<Piece>& pieces, const NameValues& values, long counter,
                   std::size_t titleUnits) {
  std::string name;
  for (const Piece& piece : pieces) {
    switch (piece.kind) {
      case TokenKind::Literal:
        name += piece.text;
        break;
      case TokenKind::Year4:
        name += Padded(values.year, kFourDigits);
        break;
      case TokenKind::Year2:
        name += Padded(values.year % kCentury, kTwoDigits);
        break;
      case TokenKind::Month:
        name += Padded(values.month, kTwoDigits);
        break;
      case TokenKind::Day:
        name += Padded(values.day, kTwoDigits);
        break;
      case TokenKind::Hour:
        name += Padded(values.hour, kTwoDigits);
        break;
      case TokenKind::Minute:
        name += Padded(values.minute, kTwoDigits);
        break;
      case TokenKind::Second:
        name += Padded(values.second, kTwoDigits);
        break;
      case TokenKind::Counter:
        name += Padded(counter, piece.digits);
        break;
      case TokenKind::Title:
        name += SafeTitle(values.title, titleUnits);
        break;
    }
  }
  return name;
}

// What Windows would make of `name`: the dots and spaces that end it are
// dropped, so a name of those alone is empty.
std::string_view AsStored(std::string_view name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  return name;
}

bool IsReserved(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  const std::string_view trimmed = TrimBlanks(stem);
  for (const std::string_view reserved : kReservedNames) {
    if (EqualIgnoringCase(trimmed, reserved)) return true;
  }
  return false;
}

std::optional<std::string> NameProblem(std::string_view name) {
  if (AsStored(name).empty()) return std::string(kPatternEmpty);
  if (Utf16Units(name) > kMaxPatternNameUnits) return std::string(kPatternTooLong);
  if (IsReserved(name)) return std::string(kPatternReservedName);
  return std::nullopt;
}

// The units a title may take so that the whole name stays within the
// limit: what the rest of the name leaves.
std::size_t TitleRoom(const std::vector<Piece>& pieces, const NameValues& values, long counter) {
  NameValues untitled = values;
  untitled.title.clear();
  const std::size_t rest = Utf16Units(Expand(pieces, untitled, counter, 0));
  return rest >= kMaxPatternNameUnits ? 0 : kMaxPatternNameUnits - rest;
}

}  // namespace

std::string SafeTitle(std::string_view title, std::size_t maxUnits) {
  std::string safe;
  std::size_t units = 0;
  const std::string_view trimmed = TrimBlanks(title);
  for (std::size_t at = 0; at < trimmed.size();) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(trimmed[at]));
    const std::string_view letter = trimmed.substr(at, length);
    at += letter.size();
    const auto point = SingleCharacter(letter);
    const std::size_t letterUnits = point && *point >= kFirstSupplementary ? 2 : 1;
    if (units + letterUnits > maxUnits) break;
    units += letterUnits;
    if (!point || IsControlCharacter(*point) ||
        (letter.size() == 1 && kRefusedInNames.find(letter[0]) != std::string_view::npos)) {
      safe += kTitleReplacement;
    } else {
      safe += letter;
    }
  }
  return std::string(AsStored(TrimBlanks(safe)));
}

std::optional<std::string> PatternProblem(std::string_view pattern) {
  const Parsed parsed = Parse(pattern);
  if (parsed.problem) return parsed.problem;
  // The name a capture on a long day with a long title would get: the title
  // is cut to fit, so only what the user wrote can make it too long.
  NameValues sample{.year = kSampleYear,
                    .month = kLastMonth,
                    .day = kLongestMonthDays,
                    .hour = kLastHour,
                    .minute = kLastMinuteOrSecond,
                    .second = kLastMinuteOrSecond,
                    .title = "示例"};
  return NameProblem(Expand(parsed.pieces, sample, 1, TitleRoom(parsed.pieces, sample, 1)));
}

std::string NameFromPattern(std::string_view pattern, const NameValues& values,
                            const std::function<bool(const std::string&)>& nameIsTaken) {
  Parsed parsed = Parse(pattern);
  if (parsed.problem) parsed = Parse(kDefaultNamePattern);
  bool counted = false;
  for (const Piece& piece : parsed.pieces) counted = counted || piece.kind == TokenKind::Counter;
  const auto nameWith = [&](long counter) {
    return Expand(parsed.pieces, values, counter, TitleRoom(parsed.pieces, values, counter));
  };
  std::string name = nameWith(1);
  // A title alone and no title, say: the default's name rather than none.
  if (NameProblem(name)) return NameFromPattern(kDefaultNamePattern, values, nameIsTaken);
  if (!counted) return std::string(AsStored(name));
  for (long counter = 1; counter <= kCounterAttempts; ++counter) {
    name = std::string(AsStored(nameWith(counter)));
    if (!nameIsTaken(name)) return name;
  }
  return name;
}

}  // namespace morrowlin
