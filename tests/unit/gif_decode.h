// SPDX-License-Identifier: MIT
// Reading back a GIF file in the tests, as a viewer shows it: decoded by
// giflib, each image drawn over the screen at its offset (its transparent
// pixels leave what was there, each disposal method honoured), and the
// screen kept after every image. Beside it, a strict reading of the file's
// blocks and LZW codes of the tests' own, which also refuses what giflib
// lets pass: a code wider or narrower than the decoder expects, a missing
// end code, bytes after it, anything after the trailer.
#pragma once

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace morrowlin::testing {

// A screen pixel no image has drawn: outside every colour (0x00RRGGBB).
inline constexpr std::uint32_t kUndrawn = 0xFF000000U;

struct GifImageInfo {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int delay = 0;  // hundredths of a second
  int disposal = 0;
  int transparent = -1;  // the transparent index, -1 for none
  int tableEntries = 0;  // of its local colour table; 0 for none
  int midClears = 0;     // clear codes after the first in its data
};

struct DecodedGif {
  int width = 0;
  int height = 0;
  bool loopsForever = false;
  std::vector<GifImageInfo> images;
  // The screen after each image, rows top to bottom, 0x00RRGGBB.
  std::vector<std::vector<std::uint32_t>> screens;
};

namespace gif_detail {

// The strict reading of one image's data: its indices, or a reason.
struct StrictImage {
  std::vector<std::uint8_t> indices;
  int midClears = 0;
  std::string error;
};

inline StrictImage DecodeLzwStrictly(const std::vector<std::uint8_t>& data, int minCodeSize,
                                     std::size_t pixels) {
  StrictImage image;
  if (minCodeSize < 2 || minCodeSize > 8) {
    image.error = "minimum code size " + std::to_string(minCodeSize);
    return image;
  }
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  std::vector<int> prefix(4096, -1);
  std::vector<std::uint8_t> suffix(4096, 0);
  std::vector<std::uint8_t> first(4096, 0);
  for (int i = 0; i < clear; ++i) {
    suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  int bits = minCodeSize + 1;
  int size = end + 1;  // codes defined so far
  int previous = -1;
  std::size_t bitPos = 0;
  bool sawFirst = false;
  std::vector<std::uint8_t> string;
  while (true) {
    if (bitPos + static_cast<std::size_t>(bits) > data.size() * 8) {
      image.error = "data ends before the end code";
      return image;
    }
    int code = 0;
    for (int b = 0; b < bits; ++b, ++bitPos) {
      code |= ((data[bitPos / 8] >> (bitPos % 8)) & 1) << b;
    }
    if (!sawFirst && code != clear) {
      image.error = "data does not start with a clear code";
      return image;
    }
    if (code == clear) {
      if (sawFirst) ++image.midClears;
      sawFirst = true;
      bits = minCodeSize + 1;
      size = end + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      if (code >= clear) {
        image.error = "first code after a clear is no colour: " + std::to_string(code);
        return image;
      }
      image.indices.push_back(static_cast<std::uint8_t>(code));
      previous = code;
      continue;
    }
    if (code > size || (code == size && size >= 4096)) {
      image.error = "code " + std::to_string(code) + " beyond the table's " + std::to_string(size);
      return image;
    }
    const int walk = code == size ? previous : code;
    string.clear();
    for (int c = walk; c >= 0; c = prefix[static_cast<std::size_t>(c)]) {
      string.push_back(suffix[static_cast<std::size_t>(c)]);
    }
    std::reverse(string.begin(), string.end());
    if (code == size) string.push_back(first[static_cast<std::size_t>(previous)]);
    image.indices.insert(image.indices.end(), string.begin(), string.end());
    if (size < 4096) {
      prefix[static_cast<std::size_t>(size)] = previous;
      suffix[static_cast<std::size_t>(size)] = string.front();
      first[static_cast<std::size_t>(size)] = first[static_cast<std::size_t>(previous)];
      ++size;
      if (size == (1 << bits) && bits < 12) ++bits;
    }
    previous = code;
  }
  // Only the zero bits that fill the end code's byte may follow it.
  const std::size_t usedBytes = (bitPos + 7) / 8;
  if (usedBytes != data.size()) {
    image.error = std::to_string(data.size() - usedBytes) + " bytes after the end code";
  } else if (bitPos % 8 != 0 && (data.back() >> (bitPos % 8)) != 0) {
    image.error = "bits set after the end code";
  } else if (image.indices.size() != pixels) {
    image.error = std::to_string(image.indices.size()) + " pixels for " + std::to_string(pixels);
  }
  return image;
}

// Every image's indices and clear count read strictly from the file's
// blocks; a reason instead when anything is out of place.
inline std::optional<std::vector<StrictImage>> ReadStrictly(const std::vector<std::uint8_t>& f,
                                                            std::string& why) {
  std::size_t at = 0;
  const auto need = [&](std::size_t n) {
    if (at + n > f.size()) why = "file ends inside a block at " + std::to_string(at);
    return at + n <= f.size();
  };
  const auto u16 = [&](std::size_t i) { return f[i] | f[i + 1] << 8; };
  // The sub-blocks from `at` up to and with the empty one, joined.
  const auto subBlocks = [&](std::vector<std::uint8_t>& joined) {
    while (true) {
      if (!need(1)) return false;
      const std::size_t length = f[at++];
      if (length == 0) return true;
      if (!need(length)) return false;
      joined.insert(joined.end(), f.begin() + static_cast<std::ptrdiff_t>(at),
                    f.begin() + static_cast<std::ptrdiff_t>(at + length));
      at += length;
    }
  };
  if (!need(13) || std::memcmp(f.data(), "GIF89a", 6) != 0) {
    why = "no GIF89a header";
    return std::nullopt;
  }
  at = 10;
  const int screenFlags = f[at];
  at = 13;
  if (screenFlags & 0x80) at += 3u << ((screenFlags & 7) + 1);
  std::vector<StrictImage> images;
  while (true) {
    if (!need(1)) return std::nullopt;
    const std::uint8_t introducer = f[at++];
    if (introducer == 0x3B) break;
    if (introducer == 0x21) {
      if (!need(1)) return std::nullopt;
      ++at;  // the label
      std::vector<std::uint8_t> ignored;
      if (!subBlocks(ignored)) return std::nullopt;
      continue;
    }
    if (introducer != 0x2C) {
      why = "unknown block " + std::to_string(introducer) + " at " + std::to_string(at - 1);
      return std::nullopt;
    }
    if (!need(9)) return std::nullopt;
    const std::size_t pixels = static_cast<std::size_t>(u16(at + 4)) * u16(at + 6);
    const int flags = f[at + 8];
    at += 9;
    int tableEntries = 0;
    if (flags & 0x80) {
      tableEntries = 1 << ((flags & 7) + 1);
      at += 3 * static_cast<std::size_t>(tableEntries);
    }
    if (!need(1)) return std::nullopt;
    const int minCodeSize = f[at++];
    std::vector<std::uint8_t> data;
    if (!subBlocks(data)) return std::nullopt;
    StrictImage image = DecodeLzwStrictly(data, minCodeSize, pixels);
    if (image.error.empty() && tableEntries > 0) {
      for (const std::uint8_t index : image.indices) {
        if (index >= tableEntries) image.error = "index beyond the colour table";
      }
    }
    if (!image.error.empty()) {
      why = "image " + std::to_string(images.size()) + ": " + image.error;
      return std::nullopt;
    }
    images.push_back(std::move(image));
  }
  if (at != f.size()) {
    why = std::to_string(f.size() - at) + " bytes after the trailer";
    return std::nullopt;
  }
  return images;
}

struct MemoryReader {
  const std::vector<std::uint8_t>* file;
  std::size_t at;
};

inline int ReadFromMemory(GifFileType* gif, GifByteType* into, int size) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const std::size_t left = reader->file->size() - reader->at;
  const std::size_t n = std::min(left, static_cast<std::size_t>(size));
  std::memcpy(into, reader->file->data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

inline bool IsLoopForever(const ExtensionBlock* blocks, int count) {
  for (int i = 0; i + 1 < count; ++i) {
    const ExtensionBlock& application = blocks[i];
    const ExtensionBlock& data = blocks[i + 1];
    if (application.Function == APPLICATION_EXT_FUNC_CODE && application.ByteCount == 11 &&
        std::memcmp(application.Bytes, "NETSCAPE2.0", 11) == 0 &&
        data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3 && data.Bytes[0] == 1 &&
        data.Bytes[1] == 0 && data.Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace gif_detail

// The file as a viewer shows it; nothing, with the reason in `why`, when
// either reading refuses it or the two disagree about an image's indices.
inline std::optional<DecodedGif> DecodeGif(const std::vector<std::uint8_t>& file,
                                           std::string* why = nullptr) {
  std::string reason;
  const auto fail = [&](const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
  };
  const auto strict = gif_detail::ReadStrictly(file, reason);
  if (!strict) return fail("strict reading: " + reason);

  gif_detail::MemoryReader reader{&file, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, gif_detail::ReadFromMemory, &error);
  if (!gif) return fail(std::string("giflib cannot open it: ") + GifErrorString(error));
  struct Closer {
    GifFileType* gif;
    ~Closer() {
      int ignored = 0;
      DGifCloseFile(gif, &ignored);
    }
  } closer{gif};
  if (DGifSlurp(gif) != GIF_OK) {
    return fail(std::string("giflib cannot read it: ") + GifErrorString(gif->Error));
  }
  if (static_cast<std::size_t>(gif->ImageCount) != strict->size()) {
    return fail("giflib and the strict reading count different images");
  }

  DecodedGif decoded;
  decoded.width = gif->SWidth;
  decoded.height = gif->SHeight;
  decoded.loopsForever =
      gif_detail::IsLoopForever(gif->ExtensionBlocks, gif->ExtensionBlockCount) ||
      (gif->ImageCount > 0 && gif_detail::IsLoopForever(gif->SavedImages[0].ExtensionBlocks,
                                                        gif->SavedImages[0].ExtensionBlockCount));
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, kUndrawn);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& saved = gif->SavedImages[i];
    const GifImageDesc& desc = saved.ImageDesc;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const ColorMapObject* table = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!table) return fail("image " + std::to_string(i) + " has no colour table");
    if (desc.Interlace) return fail("image " + std::to_string(i) + " is interlaced");
    const std::size_t pixels = static_cast<std::size_t>(desc.Width) * desc.Height;
    const auto& strictIndices = (*strict)[static_cast<std::size_t>(i)].indices;
    if (!std::equal(strictIndices.begin(), strictIndices.end(), saved.RasterBits,
                    saved.RasterBits + pixels)) {
      return fail("giflib and the strict reading differ in image " + std::to_string(i));
    }
    if (desc.Left + desc.Width > gif->SWidth || desc.Top + desc.Height > gif->SHeight) {
      return fail("image " + std::to_string(i) + " reaches off the screen");
    }
    GifImageInfo info;
    info.left = desc.Left;
    info.top = desc.Top;
    info.width = desc.Width;
    info.height = desc.Height;
    info.delay = control.DelayTime;
    info.disposal = control.DisposalMode;
    info.transparent = control.TransparentColor;
    info.tableEntries = desc.ColorMap ? desc.ColorMap->ColorCount : 0;
    info.midClears = (*strict)[static_cast<std::size_t>(i)].midClears;
    decoded.images.push_back(info);

    const std::vector<std::uint32_t> before = screen;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const int index = saved.RasterBits[static_cast<std::size_t>(y) * desc.Width + x];
        if (index == control.TransparentColor) continue;
        if (index >= table->ColorCount) return fail("index beyond the colour table");
        const GifColorType c = table->Colors[index];
        screen[static_cast<std::size_t>(desc.Top + y) * gif->SWidth + desc.Left + x] =
            std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
      }
    }
    decoded.screens.push_back(screen);
    // What the next image is drawn over.
    if (control.DisposalMode == DISPOSE_BACKGROUND || control.DisposalMode == DISPOSE_PREVIOUS) {
      for (int y = desc.Top; y < desc.Top + desc.Height; ++y) {
        for (int x = desc.Left; x < desc.Left + desc.Width; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * gif->SWidth + x;
          screen[at] = control.DisposalMode == DISPOSE_BACKGROUND ? kUndrawn : before[at];
        }
      }
    }
  }
  return decoded;
}

}  // namespace morrowlin::testing
