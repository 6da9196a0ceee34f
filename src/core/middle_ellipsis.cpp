// SPDX-License-Identifier: MIT
#include "core/middle_ellipsis.h"

#include <cstddef>
#include <optional>

#include "core/utf8.h"

namespace morrowlin {

namespace {

// The first `head` and the last `tail` code points of `codes` around the
// ellipsis.
std::string Joined(const std::u32string& codes, std::size_t head, std::size_t tail) {
  std::string text;
  for (std::size_t i = 0; i < head; ++i) AppendUtf8(text, codes[i]);
  text += kMiddleEllipsis;
  for (std::size_t i = codes.size() - tail; i < codes.size(); ++i) AppendUtf8(text, codes[i]);
  return text;
}

std::string Kept(const std::u32string& codes, std::size_t count) {
  const std::size_t tail = count / 2;
  return Joined(codes, count - tail, tail);
}

}  // namespace

std::string ShortenedInTheMiddle(std::string_view text,
                                 const std::function<bool(const std::string&)>& fits) {
  std::string whole(text);
  if (fits(whole)) return whole;
  const std::optional<std::u32string> codes = CodePoints(text);
  if (!codes || codes->empty()) return whole;
  // The most code points kept that still fit, found by halving: a longer
  // text never fits where a shorter one does not.
  std::size_t fitting = 0;
  std::size_t tooMany = codes->size();
  while (tooMany - fitting > 1) {
    const std::size_t middle = fitting + (tooMany - fitting) / 2;
    if (fits(Kept(*codes, middle))) {
      fitting = middle;
    } else {
      tooMany = middle;
    }
  }
  return Kept(*codes, fitting);
}

}  // namespace morrowlin
