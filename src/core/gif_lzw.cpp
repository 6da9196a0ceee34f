// SPDX-License-Identifier: MIT
#include "core/gif_lzw.h"

#include <algorithm>

namespace morrowlin {

namespace {

constexpr std::uint32_t kCodeLimit = 1U << kGifMaxCodeBits;
// Twice as many slots as there can be codes keeps the probes short.
constexpr int kTableBits = kGifMaxCodeBits + 1;
constexpr std::size_t kTableSlots = std::size_t{1} << kTableBits;
constexpr std::size_t kSlotMask = kTableSlots - 1;
constexpr int kIndexBits = 8;
constexpr std::size_t kMaxSubBlockBytes = 255;
constexpr int kBitsPerByte = 8;
constexpr std::uint32_t kFibonacciHash = 0x9E3779B1U;
constexpr int kHashShift = 32 - kTableBits;

// Packs codes least significant bit first into bytes, and the bytes into
// sub-blocks each led by its length.
class SubBlockWriter {
 public:
  explicit SubBlockWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Put(std::uint32_t code, int bits) {
    pending_ |= std::uint64_t{code} << pendingBits_;
    pendingBits_ += bits;
    while (pendingBits_ >= kBitsPerByte) {
      Byte(static_cast<std::uint8_t>(pending_));
      pending_ >>= kBitsPerByte;
      pendingBits_ -= kBitsPerByte;
    }
  }

  // The last partial byte (its unused high bits zero), the last block's
  // length and the terminating empty block.
  void Finish() {
    if (pendingBits_ > 0) Byte(static_cast<std::uint8_t>(pending_));
    if (blockBytes_ > 0) out_[lengthAt_] = static_cast<std::uint8_t>(blockBytes_);
    out_.push_back(0);
  }

 private:
  void Byte(std::uint8_t byte) {
    if (blockBytes_ == 0) {
      lengthAt_ = out_.size();
      out_.push_back(0);
    }
    out_.push_back(byte);
    if (++blockBytes_ == kMaxSubBlockBytes) {
      out_[lengthAt_] = static_cast<std::uint8_t>(kMaxSubBlockBytes);
      blockBytes_ = 0;
    }
  }

  std::vector<std::uint8_t>& out_;
  std::uint64_t pending_ = 0;
  int pendingBits_ = 0;
  std::size_t lengthAt_ = 0;
  std::size_t blockBytes_ = 0;
};

std::size_t SlotOf(std::uint32_t key) { return (key * kFibonacciHash) >> kHashShift; }

}  // namespace

GifLzwEncoder::GifLzwEncoder() : keys_(kTableSlots, 0), codes_(kTableSlots, 0) {}

void GifLzwEncoder::ClearTable() { std::fill(keys_.begin(), keys_.end(), 0); }

void GifLzwEncoder::Encode(const std::uint8_t* indices, std::size_t count, int minCodeSize,
                           std::vector<std::uint8_t>& out) {
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  SubBlockWriter writer(out);
  const std::uint32_t clearCode = 1U << minCodeSize;
  const std::uint32_t endCode = clearCode + 1;
  const int firstBits = minCodeSize + 1;

  // `next` counts as a decoder does: one more after every code but a clear
  // code, whether or not the decoder can yet add the string it stands for;
  // the code size grows once `next` passes what the current size can hold.
  int bits = firstBits;
  std::uint32_t next = endCode + 1;
  ClearTable();
  writer.Put(clearCode, bits);

  std::uint32_t prefix = indices[0];
  for (std::size_t i = 1; i < count; ++i) {
    const std::uint32_t index = indices[i];
    const std::uint32_t key = ((prefix << kIndexBits) | index) + 1;
    std::size_t slot = SlotOf(key);
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & kSlotMask;
    if (keys_[slot] == key) {
      prefix = codes_[slot];
      continue;
    }
    writer.Put(prefix, bits);
    if (next < kCodeLimit) {
      keys_[slot] = key;
      codes_[slot] = static_cast<std::uint16_t>(next);
      ++next;
      if (next > (1U << bits) && bits < kGifMaxCodeBits) ++bits;
    } else {
      // The table is full: start it afresh rather than go on with strings
      // that no longer fit the picture.
      writer.Put(clearCode, bits);
      ClearTable();
      bits = firstBits;
      next = endCode + 1;
    }
    prefix = index;
  }
  writer.Put(prefix, bits);
  // The decoder counts this last code too before it reads the end code.
  if (next + 1 > (1U << bits) && bits < kGifMaxCodeBits) ++bits;
  writer.Put(endCode, bits);
  writer.Finish();
}

}  // namespace morrowlin
