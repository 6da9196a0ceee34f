// SPDX-License-Identifier: MIT
#include "core/dimming.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morrowlin {
namespace {

// Every byte at every strength, against the division it stands for: the
// end-to-end tests and the benchmark recognise the dimmed screen by it.
TEST(Dim, GivesEveryByteTimesTheRestOver255RoundedDownAtEveryStrength) {
  std::vector<std::uint8_t> bytes(256);
  for (int v = 0; v < 256; ++v) bytes[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
  std::vector<std::uint8_t> dimmed(bytes.size());
  for (int alpha = 0; alpha <= 255; ++alpha) {
    Dim(bytes.data(), dimmed.data(), bytes.size(), alpha);
    for (int v = 0; v < 256; ++v) {
      ASSERT_EQ(dimmed[static_cast<std::size_t>(v)], v * (255 - alpha) / 255)
          << "byte " << v << " at alpha " << alpha;
    }
  }
}

TEST(Dim, WorksInPlace) {
  std::vector<std::uint8_t> bytes{255, 128, 0, 7};
  Dim(bytes.data(), bytes.data(), bytes.size(), 102);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{153, 76, 0, 4}));
}

}  // namespace
}  // namespace morrowlin
