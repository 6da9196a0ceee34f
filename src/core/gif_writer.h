// SPDX-License-Identifier: MIT
// The program's animated GIF writer, fed frame by frame as a recording is
// taken and writing the file as it goes. It holds two frames whatever the
// recording's length: the one last written (what a viewer shows) and the
// one waiting for its delay, which is known only when a different frame or
// the end comes.
//
// What it writes: GIF89a that loops for ever, the logical screen the size
// of the recording. The first frame whole; every later one cut to the
// rectangle that changed since the frame before, runs of unchanged pixels
// there transparent over the image before (core/gif_transparency.h). A frame equal to the one
// before writes nothing and lengthens that one's delay. A frame of at most 255 colours (256 for the
// first) keeps them exactly; one with more gets 255 chosen by median cut (core/gif_quantiser.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/gif_delays.h"
#include "core/gif_frame.h"
#include "core/gif_lzw.h"
#include "core/gif_palette.h"
#include "core/gif_quantiser.h"

namespace morrowlin {

// Where the file goes, in order; a file on disk for a recording.
class GifSink {
 public:
  virtual ~GifSink() = default;
  // False when the bytes could not all be written.
  virtual bool Write(const std::uint8_t* bytes, std::size_t size) = 0;
};

struct GifWriterOptions {
  // Each frame after the first cut to the rectangle that changed.
  bool cropToChanges = true;
  // Unchanged pixels inside that rectangle left transparent.
  bool transparentUnchanged = true;
};

// A recording longer than this has a broken clock: refused rather than
// answered with millions of frames of a held picture.
inline constexpr std::int64_t kGifLongestRecordingMs = std::int64_t{24} * 60 * 60 * 1000;

enum class GifWriterError {
  None,
  BadSize,      // a side below 1 or above 65535 pixels
  BadFrame,     // no rows, or rows shorter than the width
  TooLong,      // a time more than kGifLongestRecordingMs after the first frame
  NoMemory,     // no room for the two frames
  NoFrames,     // finished before any frame
  AfterFinish,  // a frame or a second finish after Finish
  NotWritten,   // the sink refused bytes: the file is incomplete
};

class GifWriter {
 public:
  GifWriter(GifSink& sink, std::int32_t width, std::int32_t height,
            GifPixelFormat format = GifPixelFormat::Bgrx, GifWriterOptions options = {});

  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Takes the frame shown from `timestampMs` on (a time earlier than the
  // frame before counts as that frame's). Rows as core/gif_frame.h says,
  // read during the call only. Writes the frame before it once that frame's
  // delay is known. False, and from then on for every call, once anything
  // failed: Error() says what.
  bool AddFrame(const std::uint8_t* top, std::ptrdiff_t rowStep, std::int64_t timestampMs);

  // Writes the last frame, shown until `endMs`, and the trailer. False as
  // AddFrame, or when no frame came.
  bool Finish(std::int64_t endMs);

  GifWriterError Error() const { return error_; }

 private:
  bool Fail(GifWriterError error);
  // AddFrame's work once the rows are known to be sound.
  bool Take(const GifRows& rows, std::int64_t timestampMs);
  bool WriteOut();
  // Writes the waiting frame, shown until `endMs`, and makes it the one
  // last written.
  bool WritePending(std::int64_t endMs);
  void AppendHeldFor(std::int64_t delay);
  // A time checked against the recording's start and the frame before.
  bool Accept(std::int64_t& timestampMs);

  GifSink& sink_;
  std::int32_t width_;
  std::int32_t height_;
  GifPixelFormat format_;
  GifWriterOptions options_;
  GifWriterError error_ = GifWriterError::None;
  bool started_ = false;
  bool finished_ = false;
  bool wroteFrame_ = false;
  std::int64_t startMs_ = 0;
  std::int64_t lastMs_ = 0;
  GifDelayClock clock_;

  GifFrame written_;       // what a viewer shows after the frames written so far
  GifFrame pending_;       // the frame waiting for its delay
  PixelRect pendingRect_;  // where it differs from written_

  // Work space, reused from frame to frame.
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> transparent_;
  std::vector<std::uint8_t> indices_;
  GifColourMap colourMap_;
  GifQuantiser quantiser_;
  GifLzwEncoder lzw_;
};

}  // namespace morrowlin
