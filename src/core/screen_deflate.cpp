// SPDX-License-Identifier: MIT
#include "core/screen_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "core/deflate_huffman.h"

namespace morrowlin {

namespace {

using deflate::BuildCodeLengths;
using deflate::BuildCodes;
using deflate::kMaxCodeBits;
using deflate::kMaxCodeLengthBits;

// The deflate format's alphabets and limits.
constexpr int kLiteralLengthSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
constexpr std::size_t kMinMatch = 4;  // what one 32-bit comparison finds; deflate allows 3
constexpr std::size_t kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;
constexpr std::size_t kMaxStoredBytes = 65535;
constexpr std::uint32_t kBlockStored = 0;
constexpr std::uint32_t kBlockDynamic = 2;
// A block's header: whether it is the last, its type; a dynamic block's
// then the counts of literal/length, distance and code-length codes sent,
// and three bits for each code length of the code-length alphabet.
constexpr int kBlockHeaderBits = 3;
constexpr int kLiteralCountBits = 5;
constexpr int kDistanceCountBits = 5;
constexpr int kCodeLengthCountBits = 4;
constexpr int kCodeLengthBits = 3;
constexpr int kMinCodeLengthCodes = 4;
// A stored block's framing: its header, up to seven bits to the next byte,
// its length and the length's complement.
constexpr int kStoredFramingBits = kBlockHeaderBits + 7 + 32;  // NOLINT(readability-magic-numbers)
// The code-length alphabet's repeat symbols: the previous length 3-6
// times, a zero 3-10 times, a zero 11-138 times.
struct Repeat {
  int symbol;
  int least;
  int most;
  int extraBits;
};
constexpr Repeat kRepeatPrevious = {16, 3, 6, 2};
constexpr Repeat kRepeatZeros = {17, 3, 10, 3};
constexpr Repeat kRepeatManyZeros = {18, 11, 138, 7};  // NOLINT(readability-magic-numbers)
constexpr std::array<std::uint8_t, kCodeLengthSymbols> kCodeLengthOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, kDistanceSymbols> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, kDistanceSymbols> kDistanceExtraBits = {
    0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The length symbol (counted from the first one) of each match length.
constexpr std::array<std::uint8_t, kMaxMatch + 1> kLengthSymbolOf = [] {
  std::array<std::uint8_t, kMaxMatch + 1> table{};
  for (std::size_t symbol = 0; symbol < kLengthBase.size(); ++symbol) {
    const std::size_t first = kLengthBase[symbol];
    const std::size_t end =
        std::min(kMaxMatch + 1, first + (std::size_t{1} << kLengthExtraBits[symbol]));
    for (std::size_t length = first; length < end; ++length) {
      table[length] = static_cast<std::uint8_t>(symbol);
    }
  }
  table[kMaxMatch] = static_cast<std::uint8_t>(kLengthBase.size() - 1);
  return table;
}();

int DistanceSymbolOf(std::uint32_t distance) {
  if (distance <= 4) return static_cast<int>(distance) - 1;
  const int high = static_cast<int>(std::bit_width(distance - 1)) - 1;
  return 2 * high + static_cast<int>(((distance - 1) >> (high - 1)) & 1);
}

// A token of a block: a literal byte (below 256), or a match as its
// distance shifted past nine bits and its length less three below them.
constexpr int kTokenDistanceShift = 9;
constexpr std::uint32_t kTokenLengthMask = (1u << kTokenDistanceShift) - 1;

std::uint32_t Load32(const std::uint8_t* at) {
  std::uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// How many bytes at `a` equal those at `b`, knowing the first kMinMatch do,
// up to `limit`.
std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t length = kMinMatch;
  while (length + 4 <= limit) {
    const std::uint32_t differ = Load32(a + length) ^ Load32(b + length);
    if (differ != 0) {
      const int sameBits = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                      : std::countl_zero(differ);
      return length + static_cast<std::size_t>(sameBits / 8);
    }
    length += 4;
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

// Deflate's bits, lowest first. Holds fewer than 16 bits between calls, so
// that a value of up to 16 bits always fits in 32.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}

  void Put(std::uint32_t value, int count) {
    bits_ |= value << count_;
    count_ += count;
    if (count_ >= 16) {
      out_[0] = static_cast<std::uint8_t>(bits_);
      out_[1] = static_cast<std::uint8_t>(bits_ >> 8);
      out_ += 2;
      bits_ >>= 16;
      count_ -= 16;
    }
  }

  void AlignToByte() {
    for (; count_ > 0; count_ -= 8, bits_ >>= 8) *out_++ = static_cast<std::uint8_t>(bits_);
    count_ = 0;
    bits_ = 0;
  }

  // Bytes written straight after an AlignToByte.
  void PutBytes(const std::uint8_t* bytes, std::size_t count) {
    // An empty part may come with no bytes at all, which memcpy must not see.
    if (count == 0) return;
    std::memcpy(out_, bytes, count);
    out_ += count;
  }

  std::uint8_t* End() const { return out_; }

 private:
  std::uint8_t* out_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

// Stored blocks of `bytes` at `data`; the last one final when `last`.
void PutStored(BitWriter& writer, const std::uint8_t* data, std::size_t bytes, bool last) {
  do {
    const std::size_t piece = std::min(bytes, kMaxStoredBytes);
    writer.Put(last && piece == bytes ? 1 : 0, 1);
    writer.Put(kBlockStored, 2);
    writer.AlignToByte();
    const std::uint8_t lengths[4] = {
        static_cast<std::uint8_t>(piece), static_cast<std::uint8_t>(piece >> 8),
        static_cast<std::uint8_t>(~piece), static_cast<std::uint8_t>(~piece >> 8)};
    writer.PutBytes(lengths, sizeof lengths);
    writer.PutBytes(data, piece);
    data += piece;
    bytes -= piece;
  } while (bytes > 0);
}

// The most a run of stored blocks takes, in bits: a header, at most seven
// bits to the byte, the two lengths, the bytes.
std::uint64_t StoredBits(std::size_t bytes) {
  const std::size_t pieces =
      std::max<std::size_t>(1, (bytes + kMaxStoredBytes - 1) / kMaxStoredBytes);
  return pieces * kStoredFramingBits + std::uint64_t{bytes} * 8;
}

// One block's tokens and how often each symbol occurs among them.
struct BlockCounts {
  std::array<std::uint32_t, kLiteralLengthSymbols> literalLength{};
  std::array<std::uint32_t, kDistanceSymbols> distance{};
};

// The code lengths of a dynamic block in the form they are sent: the
// code-length alphabet's symbols with their repeat counts.
struct CodeLengthRuns {
  std::array<std::uint8_t, kLiteralLengthSymbols + kDistanceSymbols> symbol{};
  std::array<std::uint8_t, kLiteralLengthSymbols + kDistanceSymbols> extra{};
  int count = 0;
  std::array<std::uint32_t, kCodeLengthSymbols> uses{};

  void Add(int what, int repeat) {
    symbol[count] = static_cast<std::uint8_t>(what);
    extra[count++] = static_cast<std::uint8_t>(repeat);
    ++uses[what];
  }
  // As many of `repeat`'s longest as fit in `run`; what is left.
  int AddRepeats(const Repeat& repeat, int run) {
    for (; run >= repeat.least; run -= std::min(run, repeat.most)) {
      Add(repeat.symbol, std::min(run, repeat.most) - repeat.least);
    }
    return run;
  }
};

CodeLengthRuns RunsOf(const std::uint8_t* lengths, int n) {
  CodeLengthRuns runs;
  for (int at = 0; at < n;) {
    int run = 1;
    while (at + run < n && lengths[at + run] == lengths[at]) ++run;
    const int length = lengths[at];
    at += run;
    if (length == 0) {
      run = runs.AddRepeats(kRepeatZeros, runs.AddRepeats(kRepeatManyZeros, run));
    } else {
      runs.Add(length, 0);
      run = runs.AddRepeats(kRepeatPrevious, run - 1);
    }
    for (; run > 0; --run) runs.Add(length, 0);
  }
  return runs;
}

int ExtraBitsOfRepeat(int symbol) {
  for (const Repeat& repeat : {kRepeatPrevious, kRepeatZeros, kRepeatManyZeros}) {
    if (symbol == repeat.symbol) return repeat.extraBits;
  }
  return 0;
}

// Writes one block of `tokens` standing for the `bytes` at `data`: dynamic
// Huffman codes, or stored when that is no larger.
void PutBlock(BitWriter& writer, const std::uint32_t* tokens, std::size_t tokenCount,
              BlockCounts& counts, const std::uint8_t* data, std::size_t bytes, bool last) {
  counts.literalLength[kEndOfBlock] = 1;
  std::array<std::uint8_t, kLiteralLengthSymbols> literalLengths{};
  std::array<std::uint8_t, kDistanceSymbols> distanceLengths{};
  BuildCodeLengths(counts.literalLength, kMaxCodeBits, literalLengths);
  BuildCodeLengths(counts.distance, kMaxCodeBits, distanceLengths);
  int literalCodes = kLiteralLengthSymbols;
  while (literalCodes > kFirstLengthSymbol && literalLengths[literalCodes - 1] == 0) --literalCodes;
  int distanceCodes = kDistanceSymbols;
  while (distanceCodes > 1 && distanceLengths[distanceCodes - 1] == 0) --distanceCodes;
  // The two lists of code lengths are sent as one.
  std::array<std::uint8_t, kLiteralLengthSymbols + kDistanceSymbols> sent{};
  std::copy_n(literalLengths.begin(), literalCodes, sent.begin());
  std::copy_n(distanceLengths.begin(), distanceCodes, sent.begin() + literalCodes);
  const CodeLengthRuns runs = RunsOf(sent.data(), literalCodes + distanceCodes);
  std::array<std::uint8_t, kCodeLengthSymbols> codeLengthLengths{};
  BuildCodeLengths(runs.uses, kMaxCodeLengthBits, codeLengthLengths);
  int codeLengthCodes = kCodeLengthSymbols;
  while (codeLengthCodes > kMinCodeLengthCodes &&
         codeLengthLengths[kCodeLengthOrder[codeLengthCodes - 1]] == 0) {
    --codeLengthCodes;
  }

  std::uint64_t dynamicBits = kBlockHeaderBits + kLiteralCountBits + kDistanceCountBits +
                              kCodeLengthCountBits +
                              kCodeLengthBits * static_cast<std::uint64_t>(codeLengthCodes);
  for (int i = 0; i < runs.count; ++i) {
    dynamicBits += codeLengthLengths[runs.symbol[i]] + ExtraBitsOfRepeat(runs.symbol[i]);
  }
  for (int s = 0; s < kLiteralLengthSymbols; ++s) {
    const int extra = s >= kFirstLengthSymbol ? kLengthExtraBits[s - kFirstLengthSymbol] : 0;
    dynamicBits += std::uint64_t{counts.literalLength[s]} * (literalLengths[s] + extra);
  }
  for (int s = 0; s < kDistanceSymbols; ++s) {
    dynamicBits += std::uint64_t{counts.distance[s]} * (distanceLengths[s] + kDistanceExtraBits[s]);
  }
  if (dynamicBits >= StoredBits(bytes)) {
    PutStored(writer, data, bytes, last);
    return;
  }

  std::array<std::uint16_t, kLiteralLengthSymbols> literalCode{};
  std::array<std::uint16_t, kDistanceSymbols> distanceCode{};
  std::array<std::uint16_t, kCodeLengthSymbols> codeLengthCode{};
  BuildCodes(literalLengths, literalCode);
  BuildCodes(distanceLengths, distanceCode);
  BuildCodes(codeLengthLengths, codeLengthCode);
  writer.Put(last ? 1 : 0, 1);
  writer.Put(kBlockDynamic, 2);
  writer.Put(static_cast<std::uint32_t>(literalCodes - kFirstLengthSymbol), kLiteralCountBits);
  writer.Put(static_cast<std::uint32_t>(distanceCodes - 1), kDistanceCountBits);
  writer.Put(static_cast<std::uint32_t>(codeLengthCodes - kMinCodeLengthCodes),
             kCodeLengthCountBits);
  for (int i = 0; i < codeLengthCodes; ++i) {
    writer.Put(codeLengthLengths[kCodeLengthOrder[i]], kCodeLengthBits);
  }
  for (int i = 0; i < runs.count; ++i) {
    const int symbol = runs.symbol[i];
    writer.Put(codeLengthCode[symbol], codeLengthLengths[symbol]);
    if (const int extra = ExtraBitsOfRepeat(symbol)) writer.Put(runs.extra[i], extra);
  }
  for (std::size_t t = 0; t < tokenCount; ++t) {
    const std::uint32_t token = tokens[t];
    if (token < kEndOfBlock) {
      writer.Put(literalCode[token], literalLengths[token]);
      continue;
    }
    const std::uint32_t length = (token & kTokenLengthMask) + 3;
    const std::uint32_t distance = token >> kTokenDistanceShift;
    const int lengthSymbol = kLengthSymbolOf[length];
    writer.Put(literalCode[kFirstLengthSymbol + lengthSymbol],
               literalLengths[kFirstLengthSymbol + lengthSymbol]);
    if (const int extra = kLengthExtraBits[lengthSymbol])
      writer.Put(length - kLengthBase[lengthSymbol], extra);
    const int distanceSymbol = DistanceSymbolOf(distance);
    writer.Put(distanceCode[distanceSymbol], distanceLengths[distanceSymbol]);
    if (const int extra = kDistanceExtraBits[distanceSymbol]) {
      writer.Put(distance - kDistanceBase[distanceSymbol], extra);
    }
  }
  writer.Put(literalCode[kEndOfBlock], literalLengths[kEndOfBlock]);
}

}  // namespace

std::size_t ScreenDeflateBound(std::size_t bytes) {
  // Each block no larger than stored, in at most two pieces; an empty
  // stored block to end.
  constexpr std::size_t kFramingBytes =
      (kStoredFramingBits + 7) / 8;  // NOLINT(readability-magic-numbers)
  return bytes + (bytes / ScreenDeflateScratch::kBlockBytes + 1) * 2 * kFramingBytes +
         kFramingBytes;
}

std::size_t ScreenDeflate(const std::uint8_t* input, std::size_t history, std::size_t bytes,
                          std::size_t rowBytes, bool last, std::uint8_t* out,
                          const ScreenDeflateScratch& scratch) {
  // Where a screen repeats itself: a run of one colour (the pixel before),
  // a run of one byte (as Up leaves where rows agree), the row above.
  std::array<std::size_t, 3> distances = {3, 1, 0};
  std::size_t candidates = 2;
  if (rowBytes > 3 && rowBytes <= kWindow) distances[candidates++] = rowBytes;

  BitWriter writer(out);
  std::size_t at = 0;
  do {
    const std::size_t blockStart = at;
    const std::size_t blockEnd = std::min(bytes, at + ScreenDeflateScratch::kBlockBytes);
    BlockCounts counts;
    std::uint32_t* token = scratch.tokens;
    while (at < blockEnd) {
      std::size_t bestLength = 0;
      std::size_t bestDistance = 0;
      if (at + kMinMatch <= blockEnd) {
        const std::uint32_t here = Load32(input + at);
        const std::size_t reach = history + at;
        const std::size_t limit = std::min(kMaxMatch, blockEnd - at);
        // A candidate that cannot pass the best so far at its end is not
        // measured; one that reaches the limit ends the search (a run of
        // zeros matches all three).
        for (std::size_t c = 0; c < candidates && bestLength < limit; ++c) {
          const std::size_t distance = distances[c];
          if (distance > reach) continue;
          // The earlier bytes may lie in the history before `input`, so step
          // back from the current position rather than index with a wrapped
          // unsigned offset.
          const std::uint8_t* const current = input + at;
          const std::uint8_t* const earlier = current - distance;
          if (Load32(earlier) != here) continue;
          if (bestLength != 0 && current[bestLength] != earlier[bestLength]) continue;
          const std::size_t length = MatchLength(current, earlier, limit);
          if (length > bestLength) {
            bestLength = length;
            bestDistance = distance;
          }
        }
      }
      if (bestLength >= kMinMatch) {
        ++counts.literalLength[kFirstLengthSymbol + kLengthSymbolOf[bestLength]];
        ++counts.distance[DistanceSymbolOf(static_cast<std::uint32_t>(bestDistance))];
        *token++ =
            static_cast<std::uint32_t>(bestDistance << kTokenDistanceShift | (bestLength - 3));
        at += bestLength;
      } else {
        ++counts.literalLength[input[at]];
        *token++ = input[at++];
      }
    }
    const bool finalBlock = last && at == bytes;
    PutBlock(writer, scratch.tokens, static_cast<std::size_t>(token - scratch.tokens), counts,
             input + blockStart, at - blockStart, finalBlock);
  } while (at < bytes);
  if (!last) {
    // An empty stored block: what a sync flush ends the output with.
    writer.Put(0, 1);
    writer.Put(kBlockStored, 2);
    writer.AlignToByte();
    static constexpr std::uint8_t kEmptyStored[4] = {0x00, 0x00, 0xFF, 0xFF};
    writer.PutBytes(kEmptyStored, sizeof kEmptyStored);
  } else {
    writer.AlignToByte();
  }
  return static_cast<std::size_t>(writer.End() - out);
}

}  // namespace morrowlin
