// SPDX-License-Identifier: MIT
#include "capture/record/recording_encoder.h"

#include <utility>

namespace morrowlin {

namespace {

constexpr std::size_t kBytesPerPixel = 3;

}  // namespace

// Runs on the writer thread; bytes_ grows only by what was really appended, so BytesWritten, read
// from other threads, counts what reached the file.
bool RecordingEncoder::Sink::Write(const std::uint8_t* bytes, std::size_t size) {
  const bool written = file_.Append({bytes, size});
  if (written) bytes_ += size;
  return written;
}

// Member order matters here: sink_ and writer_ refer to file_ and bytes_, which are declared
// before them, and thread_ is declared last, so Run starts only once every other member is built.
// A frame of 100 x 50 pixels needs 100 * 50 * 3 = 15000 bytes.
RecordingEncoder::RecordingEncoder(std::unique_ptr<GrowingFile> file, std::int32_t width,
                                   std::int32_t height, std::size_t queuedFramesMost)
    : file_(std::move(file)),
      width_(width),
      frameBytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                  kBytesPerPixel),
      queuedFramesMost_(queuedFramesMost),
      sink_(*file_, bytes_),
      writer_(sink_, width, height, GifPixelFormat::Bgr),
      thread_([this] { Run(); }) {}

RecordingEncoder::~RecordingEncoder() {
  Stop();
  if (file_) file_->Close();
}

// Setting stopping_ makes Run return at once, leaving queued frames unwritten and the GIF without
// its end. The joinable check makes this harmless after Finish has already joined.
void RecordingEncoder::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

// The new buffer is allocated outside the lock; that allocation may throw bad_alloc, which the
// session catches.
std::vector<std::uint8_t> RecordingEncoder::FreeBuffer() {
  {
    const std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      std::vector<std::uint8_t> buffer = std::move(free_.back());
      free_.pop_back();
      return buffer;
    }
  }
  return std::vector<std::uint8_t>(frameBytes_);
}

// A refused frame (queue full, finishing, or the wrong size) goes back into free_ for reuse, so
// buffers are recycled rather than newly made each time.
bool RecordingEncoder::Push(std::vector<std::uint8_t> frame, std::int64_t timestampMs) {
  {
    const std::lock_guard lock(mutex_);
    if (queue_.size() >= queuedFramesMost_ || finishing_ || frame.size() != frameBytes_) {
      ++leftOut_;
      free_.push_back(std::move(frame));
      return false;
    }
    queue_.push_back({std::move(frame), timestampMs});
  }
  wake_.notify_one();
  return true;
}

void RecordingEncoder::Run() {
  // Rows are tight and top-down, so each row starts width * 3 bytes after the last: 300 for a
  // width of 100.
  const auto rowStep =
      static_cast<std::ptrdiff_t>(width_) * static_cast<std::ptrdiff_t>(kBytesPerPixel);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || finishing_ || !queue_.empty(); });
    if (stopping_) return;
    if (queue_.empty()) break;  // finishing, and every frame written
    Queued next = std::move(queue_.front());
    queue_.pop_front();
    // The lock is dropped while encoding, so Push and FreeBuffer are not held up by a slow disk.
    lock.unlock();
    const bool added = writer_.AddFrame(next.pixels.data(), rowStep, next.timestampMs);
    if (!added) {
      error_ = writer_.Error();
      failed_ = true;
    }
    lock.lock();
    if (added) ++encoded_;
    free_.push_back(std::move(next.pixels));
  }
  const std::int64_t endMs = endMs_;
  lock.unlock();
  // The writer is this thread's alone until it ends.
  if (!failed_ && !writer_.Finish(endMs)) {
    error_ = writer_.Error();
    failed_ = true;
  }
  const bool closed = file_->Close();
  lock.lock();
  end_.error = writer_.Error();
  end_.closed = closed;
}

RecordingEncoderEnd RecordingEncoder::Finish(std::int64_t endMs) {
  {
    const std::lock_guard lock(mutex_);
    finishing_ = true;
    endMs_ = endMs;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  end_.bytes = bytes_.load();
  end_.framesEncoded = encoded_;
  end_.framesLeftOut = leftOut_;
  return end_;
}

}  // namespace morrowlin
