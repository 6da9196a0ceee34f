// SPDX-License-Identifier: MIT
#include "core/screen_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/deflate_huffman.h"

namespace morrowlin {
namespace {

struct Deflated {
  std::vector<std::uint8_t> bytes;
  std::size_t bound = 0;
};

// `data`'s first `history` bytes are what the stream held before; the rest
// is deflated.
Deflated Deflate(const std::vector<std::uint8_t>& data, std::size_t history, std::size_t rowBytes,
                 bool last) {
  std::vector<std::uint32_t> tokens(ScreenDeflateScratch::kBytes / sizeof(std::uint32_t));
  const std::size_t bytes = data.size() - history;
  Deflated out;
  out.bound = ScreenDeflateBound(bytes);
  out.bytes.resize(out.bound + 64, 0xCC);
  const std::size_t written = ScreenDeflate(data.data() + history, history, bytes, rowBytes, last,
                                            out.bytes.data(), {tokens.data()});
  EXPECT_TRUE(std::all_of(out.bytes.begin() + static_cast<std::ptrdiff_t>(written), out.bytes.end(),
                          [](std::uint8_t b) { return b == 0xCC; }))
      << "wrote beyond what it says";
  out.bytes.resize(written);
  return out;
}

// zlib's raw inflate of `deflated`, with the history as its dictionary;
// nothing when zlib refuses it. `ended` says whether a final block came.
std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& deflated,
                                                 const std::vector<std::uint8_t>& data,
                                                 std::size_t history, bool& ended) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
  const std::size_t dictionary = std::min<std::size_t>(history, 32768);
  if (dictionary > 0 && inflateSetDictionary(&stream, data.data() + history - dictionary,
                                             static_cast<uInt>(dictionary)) != Z_OK) {
    inflateEnd(&stream);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(data.size() - history + 1024);
  stream.next_in = const_cast<Bytef*>(deflated.data());
  stream.avail_in = static_cast<uInt>(deflated.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_SYNC_FLUSH);
  ended = result == Z_STREAM_END;
  const bool ok =
      (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) && stream.avail_in == 0;
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (!ok) return std::nullopt;
  return out;
}

std::vector<std::uint8_t> Noise(std::size_t bytes, std::uint32_t seed) {
  std::vector<std::uint8_t> data(bytes);
  for (auto& byte : data)
    byte = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
  return data;
}

// Rows as the Up filter leaves a screen: a filter byte, then mostly zeros,
// with a few runs of one pixel and some noise, some rows repeating the one
// above.
std::vector<std::uint8_t> ScreenRows(std::size_t rowBytes, std::size_t rows) {
  std::vector<std::uint8_t> data;
  std::uint32_t seed = 3;
  for (std::size_t y = 0; y < rows; ++y) {
    if (y % 5 == 3) {
      const std::vector<std::uint8_t> above(data.end() - static_cast<std::ptrdiff_t>(rowBytes),
                                            data.end());
      data.insert(data.end(), above.begin(), above.end());
      continue;
    }
    data.push_back(2);
    for (std::size_t x = 1; x < rowBytes; ++x) {
      seed = seed * 1103515245u + 12345u;
      const std::size_t column = x % 97;
      data.push_back(column < 60   ? 0
                     : column < 90 ? static_cast<std::uint8_t>(x % 3 + y)
                                   : static_cast<std::uint8_t>(seed >> 24));
    }
  }
  return data;
}

struct Case {
  std::string name;
  std::vector<std::uint8_t> data;
  std::size_t history;
  std::size_t rowBytes;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"nothing", {}, 0, 0});
  cases.push_back({"one byte", {7}, 0, 0});
  cases.push_back({"three bytes", {7, 7, 7}, 0, 0});
  cases.push_back({"a run", std::vector<std::uint8_t>(1000, 9), 0, 10});
  cases.push_back({"zeros over several blocks", std::vector<std::uint8_t>(200000, 0), 0, 4801});
  cases.push_back({"noise, stored in pieces", Noise(150000, 1), 0, 4801});
  cases.push_back({"screen rows", ScreenRows(1924, 80), 0, 1924});
  cases.push_back({"screen rows, rows wider than the window", ScreenRows(40000, 6), 0, 40000});
  // The first row repeats the one before it, which only the history holds.
  auto repeat = ScreenRows(1924, 10);
  const std::vector<std::uint8_t> lastRow(repeat.end() - 1924, repeat.end());
  repeat.insert(repeat.end(), lastRow.begin(), lastRow.end());
  cases.push_back({"the row above in the history", repeat, 1924 * 10, 1924});
  auto runFromHistory = Noise(5000, 2);
  runFromHistory.resize(9000, runFromHistory.back());
  cases.push_back({"a run going on from the history", runFromHistory, 5000, 0});
  auto noisyHistory = Noise(70000, 4);
  cases.push_back({"history longer than the window", noisyHistory, 60000, 3000});
  return cases;
}

TEST(ScreenDeflate, WritesWhatZlibInflatesBackExactlyEndedAsAsked) {
  for (const Case& c : Cases()) {
    for (const bool last : {false, true}) {
      SCOPED_TRACE(c.name + (last ? ", last" : ", not last"));
      const Deflated deflated = Deflate(c.data, c.history, c.rowBytes, last);
      EXPECT_LE(deflated.bytes.size(), deflated.bound);
      bool ended = false;
      const auto inflated = Inflate(deflated.bytes, c.data, c.history, ended);
      ASSERT_TRUE(inflated.has_value());
      EXPECT_TRUE(std::equal(inflated->begin(), inflated->end(),
                             c.data.begin() + static_cast<std::ptrdiff_t>(c.history),
                             c.data.end()) &&
                  inflated->size() == c.data.size() - c.history);
      EXPECT_EQ(ended, last);
      if (!last) {
        // A sync flush's ending, so that the next part follows on a byte.
        ASSERT_GE(deflated.bytes.size(), 4u);
        EXPECT_EQ(std::vector<std::uint8_t>(deflated.bytes.end() - 4, deflated.bytes.end()),
                  (std::vector<std::uint8_t>{0, 0, 0xFF, 0xFF}));
      }
    }
  }
}

TEST(ScreenDeflate, FindsTheRepeatsAScreenHas) {
  // Runs, rows like the row above, and noise in a fourteenth of each row:
  // about a tenth of the bytes must stay, not all of them.
  const auto rows = ScreenRows(4801, 100);
  const Deflated deflated = Deflate(rows, 0, 4801, true);
  EXPECT_LT(deflated.bytes.size(), rows.size() / 5);
  const Deflated zeros = Deflate(std::vector<std::uint8_t>(100000, 0), 0, 0, true);
  EXPECT_LT(zeros.bytes.size(), 1000u);
  // Noise cannot shrink; it is stored, not made larger than the bound.
  const auto noise = Noise(100000, 9);
  EXPECT_LE(Deflate(noise, 0, 0, true).bytes.size(), noise.size() + 20);
}

TEST(DeflateHuffman, LimitsCodeLengthsAndKeepsTheCodeComplete) {
  // Counts growing like Fibonacci's numbers give a Huffman code as deep as
  // there are symbols; the limit must cut it and the code stay complete.
  std::vector<std::uint32_t> fibonacci(30);
  fibonacci[0] = fibonacci[1] = 1;
  for (std::size_t i = 2; i < fibonacci.size(); ++i)
    fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
  struct LengthCase {
    std::vector<std::uint32_t> counts;
    int limit;
  };
  const LengthCase cases[] = {
      {fibonacci, 15},
      {fibonacci, 7},
      {{5, 5}, 15},
      {{1, 0, 0, 1000000, 1}, 2},
      {std::vector<std::uint32_t>(286, 3), 15},
  };
  for (const LengthCase& c : cases) {
    std::vector<std::uint8_t> lengths(c.counts.size());
    deflate::BuildCodeLengths(c.counts, c.limit, lengths);
    double kraft = 0;
    for (std::size_t s = 0; s < lengths.size(); ++s) {
      EXPECT_LE(lengths[s], c.limit);
      EXPECT_EQ(lengths[s] == 0, c.counts[s] == 0) << "symbol " << s;
      if (lengths[s]) kraft += 1.0 / static_cast<double>(1u << lengths[s]);
    }
    EXPECT_DOUBLE_EQ(kraft, 1.0) << c.counts.size() << " symbols, limit " << c.limit;
  }
  // A more frequent symbol never gets a longer code.
  std::vector<std::uint8_t> lengths(30);
  deflate::BuildCodeLengths(fibonacci, 15, lengths);
  EXPECT_TRUE(std::is_sorted(lengths.rbegin(), lengths.rend()));
}

TEST(DeflateHuffman, GivesAOneSymbolCodeASecondCodeAndNamesTheCanonicalCodes) {
  std::vector<std::uint8_t> lengths(30);
  deflate::BuildCodeLengths(std::vector<std::uint32_t>(30, 0), 15, lengths);
  EXPECT_EQ(lengths[0] + lengths[1], 2);
  std::vector<std::uint32_t> one(30, 0);
  one[12] = 40;
  deflate::BuildCodeLengths(one, 15, lengths);
  EXPECT_EQ(lengths[12], 1);
  EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 1), 2);
  // The format's own example: lengths 2, 1, 3, 3 are the codes 10, 0, 110,
  // 111, sent lowest bit first.
  const std::array<std::uint8_t, 4> example = {2, 1, 3, 3};
  std::array<std::uint16_t, 4> codes{};
  deflate::BuildCodes(example, codes);
  EXPECT_EQ(codes, (std::array<std::uint16_t, 4>{0b01, 0b0, 0b011, 0b111}));
}

}  // namespace
}  // namespace morrowlin
