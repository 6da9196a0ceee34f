// SPDX-License-Identifier: MIT
// The GIF writer on a thread of its own, fed the frames as they are taken
// and writing them into a growing file as it goes. At most a few frames wait
// for it: a frame that finds the queue full is left out (the one before is
// shown longer), so that memory stays flat whatever the length and however
// slow the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/gif_writer.h"
#include "platform/recording_system.h"

namespace morrowlin {

// How many taken frames may wait for the writer.
inline constexpr std::size_t kRecordingQueuedFramesMost = 3;

struct RecordingEncoderEnd {
  GifWriterError error = GifWriterError::None;
  bool closed = false;  // the file was flushed and closed
  std::uint64_t bytes = 0;
  int framesEncoded = 0;
  int framesLeftOut = 0;
  bool Sound() const { return error == GifWriterError::None && closed; }
};

class RecordingEncoder {
 public:
  // Frames of width x height pixels, blue, green, red rows top to bottom
  // without padding. Throws what the writer's frames throw when there is no
  // room for them.
  RecordingEncoder(std::unique_ptr<GrowingFile> file, std::int32_t width, std::int32_t height,
                   std::size_t queuedFramesMost = kRecordingQueuedFramesMost);
  RecordingEncoder(const RecordingEncoder&) = delete;
  RecordingEncoder& operator=(const RecordingEncoder&) = delete;
  // Stops the thread without finishing the file; the file is closed.
  ~RecordingEncoder();

  std::size_t FrameBytes() const { return frameBytes_; }
  // A buffer of FrameBytes() for the next frame, one the writer is done
  // with where there is one.
  std::vector<std::uint8_t> FreeBuffer();
  // Hands the frame shown from `timestampMs` on (since the recording began)
  // to the writer; false when it was left out because the writer is behind.
  bool Push(std::vector<std::uint8_t> frame, std::int64_t timestampMs);

  // Something was refused: the recording cannot go on.
  bool Failed() const { return failed_.load(); }
  // What the writer refused, once Failed.
  GifWriterError Error() const { return error_.load(); }
  std::uint64_t BytesWritten() const { return bytes_.load(); }

  // Writes what waits, the last frame shown until `endMs` and the end of the
  // file, closes it and waits for the thread.
  RecordingEncoderEnd Finish(std::int64_t endMs);

 private:
  struct Queued {
    std::vector<std::uint8_t> pixels;
    std::int64_t timestampMs;
  };
  class Sink : public GifSink {
   public:
    Sink(GrowingFile& file, std::atomic<std::uint64_t>& bytes) : file_(file), bytes_(bytes) {}
    bool Write(const std::uint8_t* bytes, std::size_t size) override;

   private:
    GrowingFile& file_;
    std::atomic<std::uint64_t>& bytes_;
  };

  void Run();
  void Stop();

  std::unique_ptr<GrowingFile> file_;
  std::int32_t width_;
  std::size_t frameBytes_;
  std::size_t queuedFramesMost_;
  std::atomic<std::uint64_t> bytes_{0};
  std::atomic<bool> failed_{false};
  std::atomic<GifWriterError> error_{GifWriterError::None};
  Sink sink_;
  GifWriter writer_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> queue_;
  std::vector<std::vector<std::uint8_t>> free_;
  bool finishing_ = false;
  bool stopping_ = false;
  std::int64_t endMs_ = 0;
  int encoded_ = 0;
  int leftOut_ = 0;
  RecordingEncoderEnd end_;
  std::thread thread_;
};

}  // namespace morrowlin
