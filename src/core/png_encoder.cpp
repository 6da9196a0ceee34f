// SPDX-License-Identifier: MIT
#include "core/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <span>
#include <utility>

#include "core/png_segment.h"

namespace morrowlin {

void* PngEncoderServices::Allocate(std::size_t bytes) noexcept { return std::malloc(bytes); }

void PngEncoderServices::Release(void* memory) noexcept { std::free(memory); }

int PngEncoderServices::Deflate(z_stream_s& stream, int flush) noexcept {
  return deflate(&stream, flush);
}

std::optional<std::thread> PngEncoderServices::StartThread(std::function<void()> work) noexcept {
  try {
    return std::thread(std::move(work));
  } catch (...) {
    return std::nullopt;
  }
}

namespace {

using png_detail::Segment;
using png_detail::SegmentDeflater;

// The most one IDAT chunk holds here; PNG allows up to 2^31 - 1.
constexpr std::size_t kMaxChunkData = std::size_t{1} << 30;
// What comes before the picture's stream: the signature and the IHDR chunk
// (its length, type, data and checksum).
constexpr std::size_t kSignatureBytes = 8;
constexpr std::size_t kChunkFraming = 12;  // length, type, checksum
constexpr std::uint8_t kIhdrLength = 13;
using FileHead = std::array<std::uint8_t, kSignatureBytes + kChunkFraming + kIhdrLength>;

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

// Lays the file out as parts in order: the bytes that are not the compressed
// picture's are made here, the picture's stay where its parts were deflated. The
// stream runs through as many IDAT chunks as it needs, each closed with the
// checksum of its type and data.
class PngLayout {
 public:
  PngLayout() { parts_.reserve(64); }
  PngLayout(const PngLayout&) = delete;
  PngLayout& operator=(const PngLayout&) = delete;

  void Fixed(std::span<const std::uint8_t> bytes) { parts_.push_back(bytes); }

  // Bytes of the zlib stream, which must live as long as the layout.
  void Stream(std::span<const std::uint8_t> bytes) {
    if (open_ && length_ + bytes.size() > kMaxChunkData) CloseChunk();
    if (!open_) OpenChunk();
    crc_ = crc32(crc_, bytes.data(), static_cast<uInt>(bytes.size()));
    length_ += bytes.size();
    parts_.push_back(bytes);
  }

  void CloseChunk() {
    if (!open_) return;
    PutBigEndian(heads_.back().data(), static_cast<std::uint32_t>(length_));
    PutBigEndian(crcs_.emplace_back().data(), static_cast<std::uint32_t>(crc_));
    parts_.push_back(crcs_.back());
    open_ = false;
  }

  PngParts Parts() const { return parts_; }

 private:
  void OpenChunk() {
    // Length filled in when the chunk is closed; the deque keeps every
    // earlier element where its part points.
    auto& head = heads_.emplace_back();
    std::memcpy(head.data() + 4, "IDAT", 4);
    crc_ = crc32(crc32(0, Z_NULL, 0), head.data() + 4, 4);
    length_ = 0;
    open_ = true;
    parts_.push_back(head);
  }

  std::vector<std::span<const std::uint8_t>> parts_;
  std::deque<std::array<std::uint8_t, 8>> heads_;
  std::deque<std::array<std::uint8_t, 4>> crcs_;
  bool open_ = false;
  std::size_t length_ = 0;
  uLong crc_ = 0;
};

// The zlib stream's two header bytes: deflate with a 32 KiB window, the
// level's class for decoders that care, and the check bits.
std::array<std::uint8_t, 2> ZlibHeader(int level) {
  constexpr int kZlibDefaultLevel = 6;  // what Z_DEFAULT_COMPRESSION stands for
  const unsigned levelClass = level <= 1 ? 0 : level <= 5 ? 1 : level == kZlibDefaultLevel ? 2 : 3;
  const unsigned cmf = 0x78;
  constexpr unsigned kLevelShift = 6;
  // The two bytes, read as one big-endian number, are a multiple of this.
  constexpr unsigned kCheckDivisor = 31;
  unsigned flg = levelClass << kLevelShift;
  flg += kCheckDivisor - (cmf * 256 + flg) % kCheckDivisor;
  return {static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg)};
}

bool Encodable(const PngPixels& pixels, const PngOptions& options) {
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  if (pixels.bytesPerPixel != 3 && pixels.bytesPerPixel != 4) return false;
  if (pixels.strips) {
    const PixelStrips& strips = *pixels.strips;
    if (strips.Width() != pixels.width || strips.BytesPerPixel() != pixels.bytesPerPixel ||
        strips.Height() < pixels.height) {
      return false;
    }
  } else if (!pixels.top) {
    return false;
  }
  if (options.level < 0 || options.level > Z_BEST_COMPRESSION) return false;
  // A row must fit one call to deflate and a part the 32-bit length the
  // checksum join takes.
  const std::uint64_t rowBytes = 1 + std::uint64_t{static_cast<std::uint32_t>(pixels.width)} * 3;
  return rowBytes <= std::numeric_limits<uInt>::max() &&
         rowBytes * static_cast<std::uint64_t>(pixels.height) <=
             std::uint64_t{std::numeric_limits<std::int32_t>::max()};
}

}  // namespace

int PngWorkerCount(const PngPixels& pixels, const PngOptions& options) {
  int workers = options.workers;
  if (workers < 0)
    workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1;
  const std::int32_t rows = png_detail::SegmentRows(pixels.width);
  const std::int64_t segments = (std::int64_t{std::max(pixels.height, 0)} + rows - 1) / rows;
  return static_cast<int>(
      std::clamp<std::int64_t>(std::min<std::int64_t>(workers, segments - 1), 0, kPngMaxWorkers));
}

namespace png_detail {

// The parts of one picture and the threads that make them.
class PngWork {
 public:
  PngWork(const PngPixels& pixels, const PngOptions& options, PngEncoderServices& services)
      : pixels_(pixels), options_(options), services_(services) {
    if (!Encodable(pixels_, options_)) return;
    const std::int32_t rows = SegmentRows(pixels_.width);
    try {
      segments_.resize(static_cast<std::size_t>((pixels_.height + std::int64_t{rows} - 1) / rows));
    } catch (const std::bad_alloc&) {
      return;
    }
    for (std::size_t i = 0; i < segments_.size(); ++i) {
      Segment& segment = segments_[i];
      segment.firstRow = static_cast<std::int32_t>(i) * rows;
      segment.endRow = std::min(pixels_.height, segment.firstRow + rows);
      segment.last = i + 1 == segments_.size();
    }
    encodable_ = true;
    for (int i = 0; i < PngWorkerCount(pixels_, options_); ++i) {
      // One pointer: small enough that the function object allocates nothing.
      threads_[i] = services_.StartThread([this] { Work(); });
    }
  }

  PngWork(const PngWork&) = delete;
  PngWork& operator=(const PngWork&) = delete;

  ~PngWork() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    JoinThreads();
    for (Segment& segment : segments_) services_.Release(segment.bytes);
  }

  void Arrived(std::int32_t rows) {
    {
      const std::lock_guard lock(mutex_);
      arrived_ = std::clamp(rows, arrived_, pixels_.height);
    }
    wake_.notify_all();
  }

  bool Finish() {
    if (finished_) return encoded_;
    finished_ = true;
    if (!encodable_) return false;
    Arrived(pixels_.height);
    Work();
    JoinThreads();
    if (failed_) return false;
    uLong adler = segments_.front().adler;
    for (std::size_t i = 1; i < segments_.size(); ++i) {
      adler =
          adler32_combine(adler, segments_[i].adler, static_cast<z_off_t>(segments_[i].rawBytes));
    }
    try {
      LayOut(adler);
    } catch (const std::bad_alloc&) {  // no memory for the list of parts
      layout_.reset();
      return false;
    }
    return encoded_ = true;
  }

  PngParts Parts() const { return layout_ ? layout_->Parts() : PngParts{}; }

 private:
  // Makes parts, in order, as their rows arrive, until every part is taken
  // or the work stops; on the worker threads and, in Finish, the caller's.
  void Work() noexcept {
    std::optional<SegmentDeflater> deflater;
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] {
          return stop_ || next_ >= segments_.size() || segments_[next_].endRow <= arrived_;
        });
        if (stop_ || next_ >= segments_.size()) return;
        index = next_++;
      }
      if (!deflater) deflater.emplace(pixels_, options_, services_);
      if (!deflater->Deflate(segments_[index])) {
        {
          const std::lock_guard lock(mutex_);
          failed_ = stop_ = true;
        }
        wake_.notify_all();
        return;
      }
    }
  }

  void JoinThreads() {
    for (auto& thread : threads_) {
      if (thread && thread->joinable()) thread->join();
      thread.reset();
    }
  }

  // The file's parts: the signature and the header, the stream in IDAT
  // chunks (the parts' blocks between the zlib header and the checksum),
  // the end.
  void LayOut(uLong adler) {
    // Signature, then IHDR: 8 bits a sample, RGB, deflate, adaptive
    // filtering, no interlace.
    constexpr std::size_t kIhdrWidthAt = 16;
    constexpr std::size_t kIhdrHeightAt = kIhdrWidthAt + 4;
    head_ = {
        0x89, 'P', 'N', 'G',         '\r', '\n', 0x1A, '\n',  // NOLINT(readability-magic-numbers)
        0,    0,   0,   kIhdrLength, 'I',  'H',  'D',  'R'};
    PutBigEndian(head_.data() + kIhdrWidthAt, static_cast<std::uint32_t>(pixels_.width));
    PutBigEndian(head_.data() + kIhdrHeightAt, static_cast<std::uint32_t>(pixels_.height));
    static constexpr std::uint8_t kFormat[] = {8, 2, 0, 0, 0};
    std::memcpy(head_.data() + 24, kFormat, sizeof kFormat);
    // The chunk's checksum covers its type and data, from after its length
    // to its end.
    constexpr std::size_t kIhdrTypeAt = 12;
    constexpr std::size_t kIhdrCrcAt = 29;
    PutBigEndian(head_.data() + kIhdrCrcAt,
                 static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), head_.data() + kIhdrTypeAt,
                                                  kIhdrCrcAt - kIhdrTypeAt)));
    static constexpr std::uint8_t kIend[] = {0,   0,   0,    0,    'I',  'E',
                                             'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    zlibHeader_ = ZlibHeader(options_.level);
    PutBigEndian(trailer_.data(), static_cast<std::uint32_t>(adler));

    PngLayout& layout = layout_.emplace();
    layout.Fixed(head_);
    layout.Stream(zlibHeader_);
    for (const Segment& segment : segments_) layout.Stream({segment.bytes, segment.size});
    layout.Stream(trailer_);
    layout.CloseChunk();
    layout.Fixed(kIend);
  }

  const PngPixels pixels_;
  const PngOptions options_;
  PngEncoderServices& services_;
  bool encodable_ = false;
  std::vector<Segment> segments_;
  std::array<std::optional<std::thread>, kPngMaxWorkers> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_.
  std::int32_t arrived_ = 0;
  std::size_t next_ = 0;
  bool stop_ = false;
  bool failed_ = false;
  // What Finish made, which the parts point into.
  bool finished_ = false;
  bool encoded_ = false;
  FileHead head_{};
  std::array<std::uint8_t, 2> zlibHeader_{};
  std::array<std::uint8_t, 4> trailer_{};
  std::optional<PngLayout> layout_;
};

}  // namespace png_detail

PngRowWriter::PngRowWriter(const PngPixels& pixels, const PngOptions& options)
    : PngRowWriter(pixels, options, defaultServices_) {}

PngRowWriter::PngRowWriter(const PngPixels& pixels, const PngOptions& options,
                           PngEncoderServices& services)
    : work_(new (std::nothrow) png_detail::PngWork(pixels, options, services)) {}

PngRowWriter::~PngRowWriter() = default;

void PngRowWriter::RowsArrived(std::int32_t rows) {
  if (work_) work_->Arrived(rows);
}

bool PngRowWriter::Finish() { return work_ && work_->Finish(); }

PngParts PngRowWriter::Parts() const { return work_ ? work_->Parts() : PngParts{}; }

PngWriteResult PngRowWriter::Finish(const PngPartsSink& sink) {
  if (!Finish()) return PngWriteResult::NotEncoded;
  return sink(Parts()) ? PngWriteResult::Written : PngWriteResult::NotWritten;
}

std::optional<std::vector<std::uint8_t>> EncodePng(const PngPixels& pixels,
                                                   const PngOptions& options) {
  PngEncoderServices services;
  return EncodePng(pixels, options, services);
}

std::optional<std::vector<std::uint8_t>> EncodePng(const PngPixels& pixels,
                                                   const PngOptions& options,
                                                   PngEncoderServices& services) {
  std::vector<std::uint8_t> file;
  const auto join = [&file](PngParts parts) {
    std::size_t size = 0;
    for (const auto part : parts) size += part.size();
    try {
      file.reserve(size);
    } catch (const std::exception&) {  // no memory for the file, or more than a vector holds
      return false;
    }
    for (const auto part : parts) file.insert(file.end(), part.begin(), part.end());
    return true;
  };
  if (WritePng(pixels, options, services, join) != PngWriteResult::Written) return std::nullopt;
  return file;
}

PngWriteResult WritePng(const PngPixels& pixels, const PngOptions& options,
                        const PngPartsSink& sink) {
  PngEncoderServices services;
  return WritePng(pixels, options, services, sink);
}

PngWriteResult WritePng(const PngPixels& pixels, const PngOptions& options,
                        PngEncoderServices& services, const PngPartsSink& sink) {
  PngRowWriter writer(pixels, options, services);
  return writer.Finish(sink);
}

}  // namespace morrowlin
