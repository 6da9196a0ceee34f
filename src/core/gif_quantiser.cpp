// SPDX-License-Identifier: MIT
#include "core/gif_quantiser.h"

#include <algorithm>
#include <limits>

namespace morrowlin {

namespace {

// Beyond this many exact colours (a photo, a gradient) the colours are
// counted in bins: the cut and the nearest-colour search stay within a few
// milliseconds whatever the picture.
constexpr std::size_t kMostExactColours = 32768;
// Keeping the top 5 bits of each channel gives 32 * 32 * 32 = 32768 bins.
constexpr int kBinBitsPerChannel = 5;
constexpr int kBinDrop = 8 - kBinBitsPerChannel;
constexpr std::size_t kBins = std::size_t{1} << (3 * kBinBitsPerChannel);
constexpr std::uint32_t kNoEntry = 0xFFFFFFFFU;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr std::uint32_t kByte = 0xFF;

std::uint8_t Red(std::uint32_t colour) { return static_cast<std::uint8_t>(colour >> kRedShift); }
std::uint8_t Green(std::uint32_t colour) {
  return static_cast<std::uint8_t>(colour >> kGreenShift);
}
std::uint8_t Blue(std::uint32_t colour) { return static_cast<std::uint8_t>(colour); }

std::uint32_t BinOf(std::uint32_t colour) {
  // Example: 0x00FF8040 gives red 31, green 16 and blue 8, so bin 31 << 10 | 16 << 5 | 8 = 32264.
  return (std::uint32_t{Red(colour)} >> kBinDrop) << (2 * kBinBitsPerChannel) |
         (std::uint32_t{Green(colour)} >> kBinDrop) << kBinBitsPerChannel |
         (std::uint32_t{Blue(colour)} >> kBinDrop);
}

// Calls `visit(colour)` for every pixel of the region that is not left
// transparent, and `skip()` for those that are, in order.
template <typename Visit, typename Skip>
void ForEachPixel(const GifRegion& region, Visit&& visit, Skip&& skip) {
  const auto width = static_cast<std::size_t>(region.rect.w);
  const auto height = static_cast<std::size_t>(region.rect.h);
  const std::size_t offset = static_cast<std::size_t>(region.rect.y) * region.rowPixels +
                             static_cast<std::size_t>(region.rect.x);
  const std::uint8_t* transparent = region.transparent;
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint32_t* row = region.current + offset + y * region.rowPixels;
    for (std::size_t x = 0; x < width; ++x) {
      // The mask pointer moves one byte per pixel of the rect, in the same order as the pixels.
      if (transparent && *transparent++) {
        skip();
      } else {
        visit(row[x]);
      }
    }
  }
}

std::uint8_t RoundedMean(std::uint64_t sum, std::uint64_t count) {
  // Rounds halves up: a sum of 7 over 2 pixels gives 4. Count must not be zero; every caller
  // passes an entry or box that holds at least one pixel.
  return static_cast<std::uint8_t>((sum + count / 2) / count);
}

}  // namespace

void GifQuantiser::Index(const GifRegion& region, std::vector<std::uint8_t>& indices,
                         GifPalette& palette) {
  entries_.clear();
  // Exact colours are tried first; `binned_` then tells the mapping passes below and MapPixels
  // which table to read.
  binned_ = !CollectExact(region);
  if (binned_) CollectBins(region);
  CutPalette(region.MostColours(), palette);

  // Each colour (or bin) once to the nearest entry of the palette. The cut
  // has put the entries in another order: the map and the bins now take
  // each colour straight to its palette index.
  for (const Entry& entry : entries_) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // A strict less-than keeps the lowest index among equally near entries.
    for (int i = 0; i < palette.count; ++i) {
      const std::uint32_t colour = palette.colours[static_cast<std::size_t>(i)];
      const int dr = int{Red(colour)} - entry.channel[0];
      const int dg = int{Green(colour)} - entry.channel[1];
      const int db = int{Blue(colour)} - entry.channel[2];
      const int distance = dr * dr + dg * dg + db * db;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = i;
      }
    }
    // A bin's mean lies inside the bin.
    const std::uint32_t colour = std::uint32_t{entry.channel[0]} << kRedShift |
                                 std::uint32_t{entry.channel[1]} << kGreenShift | entry.channel[2];
    if (binned_) {
      binIndex_[BinOf(colour)] = static_cast<std::uint32_t>(best);
    } else {
      bool inserted = false;
      // The colour is already in the map from CollectExact, so this lookup overwrites its entry
      // number with the palette index that MapPixels reads.
      exact_.Find(colour, 0, inserted) = static_cast<std::uint32_t>(best);
    }
  }

  // The transparent entry follows the colours; it is kept only when a
  // pixel took it.
  const int transparentIndex = palette.count;
  // With a mask, MostColours() is 255, so the transparent entry can take the 256th slot.
  palette.transparentIndex = -1;
  if (MapPixels(region, transparentIndex, indices)) {
    palette.transparentIndex = transparentIndex;
    palette.colours[static_cast<std::size_t>(transparentIndex)] = 0;
    ++palette.count;
  }
}

bool GifQuantiser::CollectExact(const GifRegion& region) {
  // The map is sized for the limit, and the reserve keeps `entries_` from reallocating, so `last`
  // stays valid across push_back.
  exact_.Clear(kMostExactColours);
  entries_.reserve(kMostExactColours);
  bool fits = true;
  std::uint32_t lastColour = kNoEntry;
  Entry* last = nullptr;
  ForEachPixel(
      region,
      [&](std::uint32_t colour) {
        // ForEachPixel cannot stop early: once the limit is passed, the remaining pixels are
        // ignored.
        if (!fits) return;
        if (colour != lastColour) {
          bool inserted = false;
          const std::uint32_t e =
              exact_.Find(colour, static_cast<std::uint32_t>(entries_.size()), inserted);
          if (inserted) {
            if (entries_.size() == kMostExactColours) {
              fits = false;
              return;
            }
            Entry fresh;
            fresh.channel[0] = Red(colour);
            fresh.channel[1] = Green(colour);
            fresh.channel[2] = Blue(colour);
            entries_.push_back(fresh);
          }
          lastColour = colour;
          last = &entries_[e];
        }
        ++last->count;
      },
      [] {});
  if (!fits) return false;
  for (Entry& entry : entries_) {
    // Sums are filled only after counting, so exact entries give CutPalette the same fields that
    // bins do.
    for (int c = 0; c < 3; ++c) entry.sum[c] = std::uint64_t{entry.channel[c]} * entry.count;
  }
  return true;
}

void GifQuantiser::CollectBins(const GifRegion& region) {
  // Drops entries left by a failed exact pass. Every bin is reset to kNoEntry, since `binIndex_`
  // survives from the previous frame.
  entries_.clear();
  binIndex_.assign(kBins, kNoEntry);
  ForEachPixel(
      region,
      [&](std::uint32_t colour) {
        std::uint32_t& e = binIndex_[BinOf(colour)];
        if (e == kNoEntry) {
          e = static_cast<std::uint32_t>(entries_.size());
          entries_.emplace_back();
        }
        Entry& entry = entries_[e];
        ++entry.count;
        entry.sum[0] += Red(colour);
        entry.sum[1] += Green(colour);
        entry.sum[2] += Blue(colour);
      },
      [] {});
  for (Entry& entry : entries_) {
    for (int c = 0; c < 3; ++c) entry.channel[c] = RoundedMean(entry.sum[c], entry.count);
  }
}

GifQuantiser::Box GifQuantiser::Measure(std::size_t begin, std::size_t end) const {
  std::uint8_t low[3] = {kByte, kByte, kByte};
  std::uint8_t high[3] = {0, 0, 0};
  for (std::size_t e = begin; e < end; ++e) {
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], entries_[e].channel[c]);
      high[c] = std::max(high[c], entries_[e].channel[c]);
    }
  }
  // Range starts at -1: a single entry measures 0, while an empty span keeps -1.
  Box box{begin, end, 0, -1};
  for (int c = 0; c < 3; ++c) {
    if (high[c] - low[c] > box.range) {
      box.range = high[c] - low[c];
      box.longest = c;
    }
  }
  return box;
}

void GifQuantiser::CutPalette(int most, GifPalette& palette) {
  boxes_.clear();
  if (!entries_.empty()) boxes_.push_back(Measure(0, entries_.size()));
  // The widest box is halved first: a rare colour far from the rest keeps
  // an entry of its own rather than being averaged into its neighbours.
  while (boxes_.size() < static_cast<std::size_t>(most)) {
    const auto widest = std::max_element(
        boxes_.begin(), boxes_.end(), [](const Box& a, const Box& b) { return a.range < b.range; });
    // A range of 0 means every entry in every box has the same colour, so no cut can separate
    // them. When there are no entries, no box exists and the palette stays empty.
    if (widest == boxes_.end() || widest->range <= 0) break;
    const Box box = *widest;
    const int c = box.longest;
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(box.begin);
    const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(box.end);
    // Sorting stays inside the box, so the other boxes keep their spans.
    std::sort(first, last,
              [c](const Entry& a, const Entry& b) { return a.channel[c] < b.channel[c]; });
    std::uint64_t total = 0;
    for (auto e = first; e != last; ++e) total += e->count;
    // Split where half the pixels lie on either side, leaving each side at
    // least one entry.
    std::uint64_t seen = 0;
    std::size_t split = box.begin + 1;
    for (std::size_t e = box.begin; e + 1 < box.end; ++e) {
      seen += entries_[e].count;
      split = e + 1;
      // Example: counts 5, 1, 1, 1 (total 8): seen reaches 5 at the first entry, and 10 >= 8
      // splits after it. The loop bound keeps split at most end - 1.
      if (seen * 2 >= total) break;
    }
    *widest = Measure(box.begin, split);
    boxes_.push_back(Measure(split, box.end));
  }

  palette.count = static_cast<int>(boxes_.size());
  for (std::size_t b = 0; b < boxes_.size(); ++b) {
    std::uint64_t count = 0;
    std::uint64_t sum[3] = {0, 0, 0};
    for (std::size_t e = boxes_[b].begin; e < boxes_[b].end; ++e) {
      count += entries_[e].count;
      for (int c = 0; c < 3; ++c) sum[c] += entries_[e].sum[c];
    }
    // Each entry is weighted by its pixel count, so the entry is the mean of its pixels rather
    // than of its colours.
    palette.colours[b] = std::uint32_t{RoundedMean(sum[0], count)} << kRedShift |
                         std::uint32_t{RoundedMean(sum[1], count)} << kGreenShift |
                         RoundedMean(sum[2], count);
  }
}

bool GifQuantiser::MapPixels(const GifRegion& region, int transparentIndex,
                             std::vector<std::uint8_t>& indices) {
  bool anyTransparent = false;
  indices.resize(static_cast<std::size_t>(region.rect.w) * static_cast<std::size_t>(region.rect.h));
  std::uint8_t* out = indices.data();
  // kNoEntry lies above every 24-bit colour, so the first pixel always looks up its index.
  std::uint32_t lastColour = kNoEntry;
  std::uint8_t lastIndex = 0;
  ForEachPixel(
      region,
      [&](std::uint32_t colour) {
        if (colour != lastColour) {
          lastColour = colour;
          lastIndex =
              static_cast<std::uint8_t>(binned_ ? binIndex_[BinOf(colour)] : exact_.At(colour));
        }
        *out++ = lastIndex;
      },
      [&] {
        *out++ = static_cast<std::uint8_t>(transparentIndex);
        anyTransparent = true;
      });
  return anyTransparent;
}

}  // namespace morrowlin
