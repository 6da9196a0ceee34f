// SPDX-License-Identifier: MIT
#include "core/png_segment.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/png_row_filter.h"
#include "core/screen_deflate.h"

namespace morrowlin::png_detail {

namespace {

// zlib takes a part only when its trial comes out at least this fraction
// (1/16) smaller than the screen deflater's: the screen deflater is two to
// three times as fast, and on a screen it is as small or smaller.
constexpr std::size_t kZlibMustSaveDivisor = 16;
// Room beyond zlib's own bound for the sync flush after a trial.
constexpr std::size_t kFlushSlack = 64;
constexpr std::size_t kWindowBytes = std::size_t{1} << MAX_WBITS;
// zlib's default for its internal memory, as deflateInit uses it.
constexpr int kZlibMemLevel = 8;

voidpf ZAlloc(voidpf opaque, uInt items, uInt size) {
  if (size != 0 && items > std::numeric_limits<std::size_t>::max() / size) return Z_NULL;
  return static_cast<PngEncoderServices*>(opaque)->Allocate(std::size_t{items} * size);
}

void ZFree(voidpf opaque, voidpf address) {
  static_cast<PngEncoderServices*>(opaque)->Release(address);
}

}  // namespace

std::int32_t SegmentRows(std::int32_t width) {
  const std::uint64_t rowBytes =
      1 + std::uint64_t{static_cast<std::uint32_t>(std::max(width, 0))} * 3;
  return static_cast<std::int32_t>(std::max<std::uint64_t>(1, kSegmentBytes / rowBytes));
}

SegmentDeflater::SegmentDeflater(const PngPixels& pixels, const PngOptions& options,
                                 PngEncoderServices& services) noexcept
    : pixels_(pixels), options_(options), services_(services) {
  rowBytes_ = 1 + static_cast<std::size_t>(pixels.width) * 3;
  const auto rows = static_cast<std::size_t>(std::min(SegmentRows(pixels.width), pixels.height));
  const std::size_t segmentBytes = rows * rowBytes_;
  rows_ = static_cast<std::uint8_t*>(services_.Allocate((rows + 1) * rowBytes_));
  if (!rows_) return;
  outputBytes_ = ScreenDeflateBound(segmentBytes);
  if (options_.deflater != PngDeflater::Zlib) {
    tokens_ = static_cast<std::uint32_t*>(services_.Allocate(ScreenDeflateScratch::kBytes));
    if (!tokens_) return;
  }
  if (options_.deflater == PngDeflater::Chosen) {
    trialOutput_ = static_cast<std::uint8_t*>(services_.Allocate(ScreenDeflateBound(kTrialBytes)));
    if (!trialOutput_) return;
  }
  if (options_.deflater != PngDeflater::Screen) {
    zlib_ = static_cast<z_stream*>(services_.Allocate(sizeof(z_stream)));
    if (!zlib_) return;
    std::memset(zlib_, 0, sizeof(z_stream));
    zlib_->zalloc = ZAlloc;
    zlib_->zfree = ZFree;
    zlib_->opaque = &services_;
    // Raw deflate: the zlib header and checksum are written once for the
    // whole stream.
    if (deflateInit2(zlib_, options_.level, Z_DEFLATED, -MAX_WBITS, kZlibMemLevel,
                     options_.runLength ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK) {
      services_.Release(zlib_);
      zlib_ = nullptr;
      return;
    }
    outputBytes_ = std::max<std::size_t>(
        outputBytes_, deflateBound(zlib_, static_cast<uLong>(segmentBytes)) + kFlushSlack);
  }
  output_ = static_cast<std::uint8_t*>(services_.Allocate(outputBytes_));
  ready_ = output_ != nullptr;
}

SegmentDeflater::~SegmentDeflater() {
  if (zlib_) {
    deflateEnd(zlib_);
    services_.Release(zlib_);
  }
  services_.Release(output_);
  services_.Release(trialOutput_);
  services_.Release(tokens_);
  services_.Release(rows_);
}

std::size_t SegmentDeflater::FilterRows(const Segment& segment) noexcept {
  // The row above the part, filtered as the part before it has it, is what
  // the stream held just before: both deflaters may refer back to it.
  const std::int32_t from = segment.firstRow > 0 ? segment.firstRow - 1 : 0;
  std::uint8_t* out = rows_;
  for (std::int32_t y = from; y < segment.endRow; ++y, out += rowBytes_) {
    const std::uint8_t* above = y > 0 ? pixels_.Row(y - 1) : nullptr;
    if (pixels_.bytesPerPixel == 4) {
      WriteFilteredRow<4>(options_.filter, pixels_.Row(y), above, pixels_.width, out);
    } else {
      WriteFilteredRow<3>(options_.filter, pixels_.Row(y), above, pixels_.width, out);
    }
  }
  return segment.firstRow > 0 ? rowBytes_ : 0;
}

// Deflates `bytes` at `input` with zlib, the output going on after the
// `written` bytes already in the output, ended by `flush`.
bool SegmentDeflater::Zlib(const std::uint8_t* input, std::size_t bytes, int flush,
                           std::size_t& written) noexcept {
  zlib_->next_in = const_cast<Bytef*>(input);
  zlib_->avail_in = static_cast<uInt>(bytes);
  for (;;) {
    zlib_->next_out = output_ + written;
    zlib_->avail_out = static_cast<uInt>(outputBytes_ - written);
    const uInt before = zlib_->avail_out;
    const int result = services_.Deflate(*zlib_, flush);
    written += before - zlib_->avail_out;
    if (result == Z_STREAM_END) return flush == Z_FINISH;
    // Z_BUF_ERROR only says that no progress was possible.
    if (result != Z_OK && result != Z_BUF_ERROR) return false;
    // The output is as large as zlib's bound: when it is full, something
    // is wrong, and waiting would not help.
    if (zlib_->avail_out == 0) return false;
    if (flush != Z_FINISH && zlib_->avail_in == 0) return true;
    if (result == Z_BUF_ERROR) return false;
  }
}

std::size_t SegmentDeflater::Screen(const std::uint8_t* input, std::size_t history,
                                    std::size_t bytes, bool last, std::uint8_t* out) noexcept {
  return ScreenDeflate(input, history, bytes, rowBytes_, last, out, ScreenDeflateScratch{tokens_});
}

bool SegmentDeflater::Deflate(Segment& segment) noexcept {
  if (!ready_) return false;
  const std::size_t history = FilterRows(segment);
  const std::uint8_t* input = rows_ + history;
  const std::size_t bytes = static_cast<std::size_t>(segment.endRow - segment.firstRow) * rowBytes_;
  segment.adler = adler32(adler32(0, Z_NULL, 0), input, static_cast<uInt>(bytes));
  segment.rawBytes = bytes;
  const int endFlush = segment.last ? Z_FINISH : Z_SYNC_FLUSH;
  const auto startZlib = [&] {
    // The dictionary is the row above: what the stream held just before.
    const std::size_t dictionary = std::min(history, kWindowBytes);
    return deflateReset(zlib_) == Z_OK &&
           (dictionary == 0 ||
            deflateSetDictionary(zlib_, input - dictionary, static_cast<uInt>(dictionary)) == Z_OK);
  };
  std::size_t size = 0;
  switch (options_.deflater) {
    case PngDeflater::Zlib:
      if (!startZlib() || !Zlib(input, bytes, endFlush, size)) return false;
      break;
    case PngDeflater::Screen:
      size = Screen(input, history, bytes, segment.last, output_);
      break;
    case PngDeflater::Chosen: {
      // Both try the part's first bytes, each ending them as a part of its
      // own (a sync flush); the one that wins goes on from there.
      const std::size_t trial = std::min(bytes, kTrialBytes);
      const bool whole = trial == bytes;
      if (!startZlib() || !Zlib(input, trial, whole ? endFlush : Z_SYNC_FLUSH, size)) {
        return false;
      }
      const std::size_t screenSize =
          Screen(input, history, trial, whole && segment.last, trialOutput_);
      if (size + size / kZlibMustSaveDivisor < screenSize) {
        if (!whole && !Zlib(input + trial, bytes - trial, endFlush, size)) return false;
      } else {
        std::memcpy(output_, trialOutput_, screenSize);
        size = screenSize;
        if (!whole) {
          size +=
              Screen(input + trial, history + trial, bytes - trial, segment.last, output_ + size);
        }
      }
      break;
    }
  }
  segment.bytes = static_cast<std::uint8_t*>(services_.Allocate(std::max<std::size_t>(size, 1)));
  if (!segment.bytes) return false;
  std::memcpy(segment.bytes, output_, size);
  segment.size = size;
  return true;
}

}  // namespace morrowlin::png_detail
