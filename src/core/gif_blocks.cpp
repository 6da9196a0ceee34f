// SPDX-License-Identifier: MIT
#include "core/gif_blocks.h"

#include <iterator>

namespace morrowlin {

namespace {

constexpr std::uint8_t kSignature[] = {'G', 'I', 'F', '8', '9', 'a'};
// No global table; 8 bits a primary colour in the pictures the frames come
// from (the field holds that less one, in bits 4-6).
constexpr std::uint8_t kScreenFlags = 0x70;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kBlockTerminator = 0x00;
// The application identifier and authentication code every viewer reads
// as the loop count's home, then its sub-block: id 1, a 16-bit count, 0
// meaning for ever.
constexpr std::uint8_t kLoopApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
constexpr std::uint8_t kLoopSubBlock[] = {3, 1, 0, 0};
constexpr std::uint8_t kGraphicControlSize = 4;
// Disposal method 1 in bits 2-4: leave the image in place.
constexpr std::uint8_t kKeepImage = 1 << 2;
constexpr std::uint8_t kHasTransparency = 1;
constexpr std::uint8_t kHasLocalTable = 0x80;
constexpr std::uint8_t kByte = 0xFF;
constexpr int kBitsPerByte = 8;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;

void Append16(std::vector<std::uint8_t>& out, std::int64_t value) {
  out.push_back(static_cast<std::uint8_t>(value & kByte));
  out.push_back(static_cast<std::uint8_t>((value >> kBitsPerByte) & kByte));
}

}  // namespace

void AppendGifHead(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height) {
  out.insert(out.end(), std::begin(kSignature), std::end(kSignature));
  Append16(out, width);
  Append16(out, height);
  out.insert(out.end(), {kScreenFlags, 0, 0});  // background index, pixel aspect ratio
  out.insert(out.end(), {kExtensionIntroducer, kApplicationLabel,
                         static_cast<std::uint8_t>(std::size(kLoopApplication))});
  out.insert(out.end(), std::begin(kLoopApplication), std::end(kLoopApplication));
  out.insert(out.end(), std::begin(kLoopSubBlock), std::end(kLoopSubBlock));
  out.push_back(kBlockTerminator);
}

void AppendGraphicControl(std::vector<std::uint8_t>& out, std::int64_t delay,
                          int transparentIndex) {
  const bool transparent = transparentIndex >= 0;
  out.insert(out.end(),
             {kExtensionIntroducer, kGraphicControlLabel, kGraphicControlSize,
              static_cast<std::uint8_t>(kKeepImage | (transparent ? kHasTransparency : 0))});
  Append16(out, delay);
  out.push_back(transparent ? static_cast<std::uint8_t>(transparentIndex) : 0);
  out.push_back(kBlockTerminator);
}

void AppendImageHead(std::vector<std::uint8_t>& out, const PixelRect& rect,
                     const GifPalette& palette) {
  const int tableBits = GifTableBits(palette.count);
  out.push_back(kImageSeparator);
  Append16(out, rect.x);
  Append16(out, rect.y);
  Append16(out, rect.w);
  Append16(out, rect.h);
  // The table's size as 2^(field + 1), in the low three bits.
  out.push_back(static_cast<std::uint8_t>(kHasLocalTable | (tableBits - 1)));
  const int entries = 1 << tableBits;
  for (int i = 0; i < entries; ++i) {
    const std::uint32_t colour =
        i < palette.count ? palette.colours[static_cast<std::size_t>(i)] : 0;
    out.insert(out.end(), {static_cast<std::uint8_t>(colour >> kRedShift),
                           static_cast<std::uint8_t>(colour >> kGreenShift),
                           static_cast<std::uint8_t>(colour)});
  }
}

}  // namespace morrowlin
