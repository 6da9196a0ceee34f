// SPDX-License-Identifier: MIT
// A small hash map from a colour (0x00RRGGBB) to a number, reused from frame
// to frame: clearing it costs its capacity, not an allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morrowlin {

class GifColourMap {
 public:
  // Empties the map and makes room for `most` colours (rounded up to a power
  // of two, kept at most half full).
  void Clear(std::size_t most) {
    std::size_t slots = kFewestSlots;
    int shift = kHashBits - kFewestSlotBits;
    while (slots < most * 2) {
      slots *= 2;
      --shift;
    }
    keys_.assign(slots, kFree);
    values_.resize(slots);
    mask_ = slots - 1;
    shift_ = shift;
    size_ = 0;
  }

  std::size_t Size() const { return size_; }

  // The value of `colour`, inserted as `fresh` when it is new (`inserted`
  // tells which). The caller keeps Size() within what Clear made room for.
  std::uint32_t& Find(std::uint32_t colour, std::uint32_t fresh, bool& inserted) {
    std::size_t slot = SlotOf(colour);
    while (keys_[slot] != colour) {
      if (keys_[slot] == kFree) {
        keys_[slot] = colour;
        values_[slot] = fresh;
        ++size_;
        inserted = true;
        return values_[slot];
      }
      slot = (slot + 1) & mask_;
    }
    inserted = false;
    return values_[slot];
  }

  // The value of a colour known to be in the map.
  std::uint32_t At(std::uint32_t colour) const {
    std::size_t slot = SlotOf(colour);
    while (keys_[slot] != colour) slot = (slot + 1) & mask_;
    return values_[slot];
  }

 private:
  // No colour has bits above its 24: this key marks a free slot.
  static constexpr std::uint32_t kFree = 0xFFFFFFFFU;
  static constexpr int kFewestSlotBits = 4;
  static constexpr std::size_t kFewestSlots = std::size_t{1} << kFewestSlotBits;
  static constexpr int kHashBits = 32;
  static constexpr std::uint32_t kFibonacciHash = 0x9E3779B1U;

  // The product's top bits, which every byte of the colour reaches; its low
  // bits depend on the colour's low (blue) bits alone.
  std::size_t SlotOf(std::uint32_t colour) const {
    return static_cast<std::uint32_t>(colour * kFibonacciHash) >> shift_;
  }

  std::vector<std::uint32_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t mask_ = 0;
  int shift_ = kHashBits - kFewestSlotBits;
  std::size_t size_ = 0;
};

}  // namespace morrowlin
