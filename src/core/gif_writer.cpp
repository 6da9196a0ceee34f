// SPDX-License-Identifier: MIT
#include "core/gif_writer.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/gif_blocks.h"
#include "core/gif_transparency.h"

namespace morrowlin {

namespace {

// The next part of a delay too long for one frame: never leaves a rest
// shorter than a viewer shows.
std::int64_t NextDelayPart(std::int64_t remaining) {
  if (remaining <= kGifLongestDelay) return remaining;
  if (remaining - kGifLongestDelay < kGifShortestDelay) return kGifLongestDelay - kGifShortestDelay;
  return kGifLongestDelay;
}

}  // namespace

GifWriter::GifWriter(GifSink& sink, std::int32_t width, std::int32_t height, GifPixelFormat format,
                     GifWriterOptions options)
    : sink_(sink), width_(width), height_(height), format_(format), options_(options) {
  if (width < 1 || height < 1 || width > kGifLargestSide || height > kGifLargestSide) {
    error_ = GifWriterError::BadSize;
  }
}

bool GifWriter::Fail(GifWriterError error) {
  error_ = error;
  return false;
}

bool GifWriter::WriteOut() {
  if (!sink_.Write(out_.data(), out_.size())) return Fail(GifWriterError::NotWritten);
  return true;
}

bool GifWriter::Accept(std::int64_t& timestampMs) {
  timestampMs = std::max(timestampMs, lastMs_);
  // In unsigned arithmetic: the difference of any two times is then exact,
  // since the later is never the smaller.
  const std::uint64_t sinceStart =
      static_cast<std::uint64_t>(timestampMs) - static_cast<std::uint64_t>(startMs_);
  if (sinceStart > static_cast<std::uint64_t>(kGifLongestRecordingMs)) {
    return Fail(GifWriterError::TooLong);
  }
  lastMs_ = timestampMs;
  return true;
}

bool GifWriter::AddFrame(const std::uint8_t* top, std::ptrdiff_t rowStep,
                         std::int64_t timestampMs) {
  if (error_ != GifWriterError::None) return false;
  if (finished_) return Fail(GifWriterError::AfterFinish);
  const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(width_) * BytesPerPixel(format_);
  if (top == nullptr || (rowStep < 0 ? -rowStep : rowStep) < rowBytes) {
    return Fail(GifWriterError::BadFrame);
  }
  // The frames and the work space of a large region may not fit; the
  // recording then ends with a reason rather than the program.
  try {
    return Take(GifRows{top, rowStep, format_}, timestampMs);
  } catch (const std::bad_alloc&) {
    return Fail(GifWriterError::NoMemory);
  } catch (const std::length_error&) {
    return Fail(GifWriterError::NoMemory);
  }
}

bool GifWriter::Take(const GifRows& rows, std::int64_t timestampMs) {
  if (!started_) {
    written_ = GifFrame(width_, height_);
    pending_ = GifFrame(width_, height_);
    started_ = true;
    startMs_ = lastMs_ = timestampMs;
    clock_ = GifDelayClock(startMs_);
    pendingRect_ = pending_.Whole();
    pending_.CopyFrom(rows, pendingRect_);
    out_.clear();
    AppendGifHead(out_, width_, height_);
    return WriteOut();
  }

  if (!Accept(timestampMs)) return false;
  const auto changed = pending_.ChangedRect(rows);
  if (!changed) return true;  // the waiting frame is shown longer
  if (!WritePending(timestampMs)) return false;
  pending_.CopyFrom(rows, *changed);
  pendingRect_ = options_.cropToChanges ? *changed : pending_.Whole();
  return true;
}

bool GifWriter::Finish(std::int64_t endMs) {
  if (error_ != GifWriterError::None) return false;
  if (finished_) return Fail(GifWriterError::AfterFinish);
  if (!started_) return Fail(GifWriterError::NoFrames);
  try {
    if (!Accept(endMs) || !WritePending(endMs)) return false;
  } catch (const std::bad_alloc&) {
    return Fail(GifWriterError::NoMemory);
  }
  out_.assign(1, kGifTrailer);
  if (!WriteOut()) return false;
  finished_ = true;
  return true;
}

bool GifWriter::WritePending(std::int64_t endMs) {
  const std::int64_t delay = clock_.DelayUntil(endMs);
  // The first frame has nothing under it to show through.
  const bool transparent = wroteFrame_ && options_.transparentUnchanged &&
                           MarkTransparent(pending_.Pixels(), written_.Pixels(),
                                           pending_.RowPixels(), pendingRect_, transparent_);
  const GifRegion region{pending_.Pixels(), pending_.RowPixels(), pendingRect_,
                         transparent ? transparent_.data() : nullptr};
  GifPalette palette;
  if (!IndexExactly(region, colourMap_, indices_, palette)) {
    quantiser_.Index(region, indices_, palette);
  }

  out_.clear();
  const std::int64_t shown = NextDelayPart(delay);
  AppendGraphicControl(out_, shown, palette.transparentIndex);
  AppendImageHead(out_, pendingRect_, palette);
  lzw_.Encode(indices_.data(), indices_.size(), GifMinCodeSize(GifTableBits(palette.count)), out_);
  AppendHeldFor(delay - shown);

  written_.CopyFrom(pending_, pendingRect_);
  wroteFrame_ = true;
  return WriteOut();
}

void GifWriter::AppendHeldFor(std::int64_t delay) {
  // One transparent pixel changes nothing on the screen and carries the
  // next part of the delay.
  GifPalette clear;
  clear.count = 1;
  clear.transparentIndex = 0;
  const std::uint8_t transparentPixel = 0;
  const PixelRect pixel{0, 0, 1, 1};
  while (delay > 0) {
    const std::int64_t part = NextDelayPart(delay);
    AppendGraphicControl(out_, part, clear.transparentIndex);
    AppendImageHead(out_, pixel, clear);
    lzw_.Encode(&transparentPixel, 1, GifMinCodeSize(GifTableBits(clear.count)), out_);
    delay -= part;
  }
}

}  // namespace morrowlin
