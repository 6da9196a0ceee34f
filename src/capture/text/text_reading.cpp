// SPDX-License-Identifier: MIT
#include "capture/text/text_reading.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "core/bitmap_rows.h"
#include "core/text_engine_abi.h"
#include "core/text_enlargement.h"
#include "core/text_even_ground.h"
#include "core/text_joining.h"

namespace morrowlin {
namespace {

// Both the rows read from the file and the pixels handed to the engine use three bytes per pixel.
constexpr std::int32_t kBytesPerPixel = 3;

// The picture's rows top-down, as the engine takes them.
std::vector<std::uint8_t> TopDownPixels(const BitmapRows& rows) {
  // Only width * 3 bytes are copied from each stored row, leaving out any padding. The result is
  // tightly packed, which matches the stride given in the layout below.
  const std::size_t rowBytes = static_cast<std::size_t>(rows.width) * kBytesPerPixel;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rows.height));
  for (std::int32_t y = 0; y < rows.height; ++y) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rowBytes, rows.TopDownRow(y),
                rowBytes);
  }
  return pixels;
}

// Grey levels as blue, green and red bytes that turn back into the same levels.
std::vector<std::uint8_t> GreyAsPixels(const GreyPicture& grey) {
  // Each level is written as three equal bytes, so any weighting of blue, green and red that sums
  // to one gives the level back.
  std::vector<std::uint8_t> pixels(grey.levels.size() * kBytesPerPixel);
  std::size_t to = 0;
  for (const std::uint8_t level : grey.levels) {
    pixels[to++] = level;
    pixels[to++] = level;
    pixels[to++] = level;
  }
  return pixels;
}

// Integer division truncates. A box {10, 21, 31, 9} at factor 2 becomes {5, 10, 15, 4}.
PixelRect Shrunk(const PixelRect& box, int factor) {
  return {box.x / factor, box.y / factor, box.w / factor, box.h / factor};
}

}  // namespace

// The bitmap is copied top-down, turned grey, and its ground evened. It is enlarged when the text
// is small, then given to the engine as equal-byte pixels. The boxes are scaled back, and the
// engine's outcome is mapped to a TextReading kind.
TextReading ReadText(TextRecognition& recognition, const Picture& picture) {
  TextReading reading;
  const auto rows = ReadBitmapRows(picture.bitmapFile);
  // The reading fails without ever reaching the engine.
  if (!rows || rows->width <= 0 || rows->height <= 0) {
    reading.kind = TextReading::Kind::kFailed;
    reading.detail = "the picture is not a bitmap the program made";
    return reading;
  }
  // The layout below reads the rows from the top with a positive stride, so the bottom-up stored
  // rows must be reordered first.
  const std::vector<std::uint8_t> original = TopDownPixels(*rows);
  const TextPictureLayout originalLayout{.pixels = original.data(),
                                         .width = rows->width,
                                         .height = rows->height,
                                         .stride = rows->width * kBytesPerPixel,
                                         .bytesPerPixel = kBytesPerPixel};
  GreyPicture grey = ToGrey(originalLayout);
  EvenTheGround(grey);
  // Measured again: a dark block above or below the text was a run of ink
  // rows before it became ground.
  const int factor = EnlargementFactor(TextHeight(grey), grey.width, grey.height);
  reading.enlargement = factor;

  // When there is no enlargement, the grey picture is moved rather than copied; it is not used
  // again.
  const GreyPicture read = factor > 1 ? Enlarge(grey, factor) : std::move(grey);
  const std::vector<std::uint8_t> pixels = GreyAsPixels(read);
  RecognitionResult result = recognition.Recognise({.pixels = pixels.data(),
                                                    .width = read.width,
                                                    .height = read.height,
                                                    .stride = read.width * kBytesPerPixel,
                                                    .bytesPerPixel = kBytesPerPixel},
                                                   MORROWLIN_TEXT_LANGUAGES);
  // The engine's boxes are in enlarged pixels. Dividing them brings them back to the picture's own
  // pixels.
  if (factor > 1) {
    for (RecognisedLine& line : result.lines) {
      line.box = Shrunk(line.box, factor);
      for (RecognisedWord& word : line.words) word.box = Shrunk(word.box, factor);
    }
  }

  // The engine's detail is kept for the log whatever the outcome.
  reading.detail = result.detail;
  switch (result.failure) {
    case RecognitionFailure::kNone:
      reading.text = JoinLines(result.lines);
      // Lines that join to an empty string count as no text found.
      reading.kind =
          reading.text.empty() ? TextReading::Kind::kNothingFound : TextReading::Kind::kText;
      break;
    case RecognitionFailure::kMissing:
    case RecognitionFailure::kDamaged:
      reading.kind = TextReading::Kind::kUnavailable;
      reading.missing = result.missing;
      // Both a missing file and a damaged one make the engine unavailable. `damaged` alone tells
      // the message which wording to use.
      reading.damaged = result.failure == RecognitionFailure::kDamaged;
      break;
    case RecognitionFailure::kFailed:
      reading.kind = TextReading::Kind::kFailed;
      break;
  }
  return reading;
}

}  // namespace morrowlin
