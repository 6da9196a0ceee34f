// SPDX-License-Identifier: MIT
#include "core/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <new>
#include <span>
#include <utility>

#include "core/png_row_filter.h"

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

using png_detail::WriteFilteredRow;

// Compressed output is kept in pieces of this size while the bands run, so
// that no band needs a guess of its final size.
constexpr std::size_t kPieceBytes = std::size_t{128} * 1024;
// Below this many filtered bytes a band costs more in starting a thread than
// it saves.
constexpr std::uint64_t kMinBandBytes = std::uint64_t{256} * 1024;
// The most one IDAT chunk holds here; PNG allows up to 2^31 - 1.
constexpr std::size_t kMaxChunkData = std::size_t{1} << 30;

struct Piece {
  Piece* next;
  std::size_t used;
  std::uint8_t* Data() { return reinterpret_cast<std::uint8_t*>(this + 1); }
  const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(this + 1); }
};

// One band of rows and what deflating it gave: raw deflate blocks, the last
// band's final, every other one's ended on a byte boundary by a sync flush so
// that the next band's blocks can follow it.
class Band {
 public:
  Band() = default;
  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;
  ~Band() { ReleasePieces(); }

  void Assign(PngEncoderServices& services, const PngPixels& pixels, const PngOptions& options,
              std::int32_t firstRow, std::int32_t endRow, bool last) {
    services_ = &services;
    pixels_ = &pixels;
    options_ = &options;
    firstRow_ = firstRow;
    endRow_ = endRow;
    last_ = last;
  }

  // Runs on the band's thread; touches nothing but this band and the rows.
  void Deflate() noexcept { ok_ = Compress(*pixels_, *options_); }

  bool Ok() const { return ok_; }
  uLong Adler() const { return adler_; }
  std::uint64_t RawBytes() const { return rawBytes_; }
  std::size_t CompressedBytes() const { return compressedBytes_; }

  // Calls `visit` with each run of compressed bytes in order.
  template <typename Visit>
  void ForEachPiece(Visit&& visit) const {
    for (const Piece* piece = first_; piece; piece = piece->next) {
      if (piece->used > 0) visit(std::span<const std::uint8_t>(piece->Data(), piece->used));
    }
  }

 private:
  static voidpf ZAlloc(voidpf opaque, uInt items, uInt size) {
    if (size != 0 && items > std::numeric_limits<std::size_t>::max() / size) return Z_NULL;
    return static_cast<PngEncoderServices*>(opaque)->Allocate(std::size_t{items} * size);
  }
  static void ZFree(voidpf opaque, voidpf address) {
    static_cast<PngEncoderServices*>(opaque)->Release(address);
  }

  bool Compress(const PngPixels& pixels, const PngOptions& options) noexcept {
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(pixels.width) * 3;
    auto* row = static_cast<std::uint8_t*>(services_->Allocate(rowBytes));
    if (!row) return false;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = ZAlloc;
    stream.zfree = ZFree;
    stream.opaque = services_;
    // Raw deflate: the zlib header and checksum are written once for all bands.
    bool ok = deflateInit2(&stream, options.level, Z_DEFLATED, -MAX_WBITS, 8,
                           options.runLength ? Z_RLE : Z_DEFAULT_STRATEGY) == Z_OK;
    if (ok) {
      adler_ = adler32(0, Z_NULL, 0);
      for (std::int32_t y = firstRow_; ok && y < endRow_; ++y) {
        const std::uint8_t* above = y > 0 ? pixels.Row(y - 1) : nullptr;
        if (pixels.bytesPerPixel == 4) {
          WriteFilteredRow<4>(options.filter, pixels.Row(y), above, pixels.width, row);
        } else {
          WriteFilteredRow<3>(options.filter, pixels.Row(y), above, pixels.width, row);
        }
        adler_ = adler32(adler_, row, static_cast<uInt>(rowBytes));
        rawBytes_ += rowBytes;
        stream.next_in = row;
        stream.avail_in = static_cast<uInt>(rowBytes);
        ok = Pump(stream, Z_NO_FLUSH);
      }
      ok = ok && Pump(stream, last_ ? Z_FINISH : Z_SYNC_FLUSH);
      deflateEnd(&stream);
    }
    services_->Release(row);
    return ok;
  }

  // Feeds deflate until it has taken all input and, for a flush, given all
  // its output.
  bool Pump(z_stream& stream, int flush) noexcept {
    for (;;) {
      if (!lastPiece_ || lastPiece_->used == kPieceBytes) {
        auto* piece = static_cast<Piece*>(services_->Allocate(sizeof(Piece) + kPieceBytes));
        if (!piece) return false;
        piece->next = nullptr;
        piece->used = 0;
        (lastPiece_ ? lastPiece_->next : first_) = piece;
        lastPiece_ = piece;
      }
      stream.next_out = lastPiece_->Data() + lastPiece_->used;
      stream.avail_out = static_cast<uInt>(kPieceBytes - lastPiece_->used);
      const uInt before = stream.avail_out;
      const int result = services_->Deflate(stream, flush);
      const std::size_t produced = before - stream.avail_out;
      lastPiece_->used += produced;
      compressedBytes_ += produced;
      if (result == Z_STREAM_END) return flush == Z_FINISH;
      // Z_BUF_ERROR only says that no progress was possible: all was done.
      if (result != Z_OK && result != Z_BUF_ERROR) return false;
      if (flush == Z_FINISH) {
        if (result == Z_BUF_ERROR && stream.avail_out != 0) return false;
        continue;
      }
      if (stream.avail_in == 0 && stream.avail_out != 0) return true;
    }
  }

  void ReleasePieces() {
    while (first_) {
      Piece* piece = first_;
      first_ = piece->next;
      services_->Release(piece);
    }
  }

  PngEncoderServices* services_ = nullptr;
  const PngPixels* pixels_ = nullptr;
  const PngOptions* options_ = nullptr;
  std::int32_t firstRow_ = 0;
  std::int32_t endRow_ = 0;
  bool last_ = true;
  bool ok_ = false;
  uLong adler_ = 0;
  std::uint64_t rawBytes_ = 0;
  std::size_t compressedBytes_ = 0;
  Piece* first_ = nullptr;
  Piece* lastPiece_ = nullptr;
};

// Joins every started thread, also when the caller leaves early.
class Joiner {
 public:
  explicit Joiner(std::array<std::optional<std::thread>, kPngMaxBands>& threads)
      : threads_(threads) {}
  Joiner(const Joiner&) = delete;
  Joiner& operator=(const Joiner&) = delete;
  ~Joiner() {
    for (auto& thread : threads_) {
      if (thread && thread->joinable()) thread->join();
    }
  }

 private:
  std::array<std::optional<std::thread>, kPngMaxBands>& threads_;
};

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
  out[0] = static_cast<std::uint8_t>(value >> 24);
  out[1] = static_cast<std::uint8_t>(value >> 16);
  out[2] = static_cast<std::uint8_t>(value >> 8);
  out[3] = static_cast<std::uint8_t>(value);
}

// Lays the file out as parts in order: the bytes that are not the compressed
// picture's are made here, the picture's stay where the bands put them. The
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
  if (pixels.width <= 0 || pixels.height <= 0 || !pixels.top) return false;
  if (pixels.bytesPerPixel != 3 && pixels.bytesPerPixel != 4) return false;
  if (options.level < 0 || options.level > Z_BEST_COMPRESSION) return false;
  // A row must fit one call to deflate and a band the 32-bit length the
  // checksum join takes.
  const std::uint64_t rowBytes = 1 + std::uint64_t{static_cast<std::uint32_t>(pixels.width)} * 3;
  return rowBytes <= std::numeric_limits<uInt>::max() &&
         rowBytes * static_cast<std::uint64_t>(pixels.height) <=
             std::uint64_t{std::numeric_limits<std::int32_t>::max()};
}

}  // namespace

int PngBandCount(const PngPixels& pixels, const PngOptions& options) {
  int bands = options.bands;
  if (bands <= 0) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t rawBytes =
        (1 + std::uint64_t{static_cast<std::uint32_t>(pixels.width)} * 3) *
        static_cast<std::uint64_t>(std::max(pixels.height, 0));
    bands = static_cast<int>(std::min<std::uint64_t>(cores, rawBytes / kMinBandBytes));
  }
  return std::clamp(std::min(bands, pixels.height), 1, kPngMaxBands);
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
  if (!Encodable(pixels, options)) return PngWriteResult::NotEncoded;
  const int count = PngBandCount(pixels, options);
  std::array<Band, kPngMaxBands> bands;
  for (int i = 0; i < count; ++i) {
    bands[i].Assign(services, pixels, options,
                    static_cast<std::int32_t>(std::int64_t{pixels.height} * i / count),
                    static_cast<std::int32_t>(std::int64_t{pixels.height} * (i + 1) / count),
                    i == count - 1);
  }
  {
    std::array<std::optional<std::thread>, kPngMaxBands> threads;
    const Joiner joiner(threads);
    for (int i = 1; i < count; ++i) {
      // One pointer: small enough that the function object allocates nothing.
      Band* band = &bands[i];
      threads[i] = services.StartThread([band] { band->Deflate(); });
    }
    bands[0].Deflate();
    for (int i = 1; i < count; ++i) {
      if (!threads[i]) bands[i].Deflate();
    }
  }

  uLong adler = bands[0].Adler();
  for (int i = 0; i < count; ++i) {
    if (!bands[i].Ok()) return PngWriteResult::NotEncoded;
    if (i > 0) {
      adler = adler32_combine(adler, bands[i].Adler(), static_cast<z_off_t>(bands[i].RawBytes()));
    }
  }

  try {
    // Signature, then IHDR: 8 bits a sample, RGB, deflate, adaptive
    // filtering, no interlace.
    constexpr std::size_t kChunkFraming = 12;  // length, type, checksum
    constexpr std::uint8_t kIhdrLength = 13;
    constexpr std::size_t kIhdrWidthAt = 16;
    constexpr std::size_t kIhdrHeightAt = kIhdrWidthAt + 4;
    std::array<std::uint8_t, 8 + kChunkFraming + kIhdrLength> head = {
        0x89, 'P', 'N', 'G',         '\r', '\n', 0x1A, '\n',  // NOLINT(readability-magic-numbers)
        0,    0,   0,   kIhdrLength, 'I',  'H',  'D',  'R'};
    PutBigEndian(head.data() + kIhdrWidthAt, static_cast<std::uint32_t>(pixels.width));
    PutBigEndian(head.data() + kIhdrHeightAt, static_cast<std::uint32_t>(pixels.height));
    static constexpr std::uint8_t kFormat[] = {8, 2, 0, 0, 0};
    std::memcpy(head.data() + 24, kFormat, sizeof kFormat);
    // The chunk's checksum covers its type and data, from after its length
    // to its end.
    constexpr std::size_t kIhdrTypeAt = 12;
    constexpr std::size_t kIhdrCrcAt = 29;
    PutBigEndian(head.data() + kIhdrCrcAt,
                 static_cast<std::uint32_t>(crc32(crc32(0, Z_NULL, 0), head.data() + kIhdrTypeAt,
                                                  kIhdrCrcAt - kIhdrTypeAt)));
    static constexpr std::uint8_t kIend[] = {0,   0,   0,    0,    'I',  'E',
                                             'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    const auto zlibHeader = ZlibHeader(options.level);
    std::array<std::uint8_t, 4> trailer{};
    PutBigEndian(trailer.data(), static_cast<std::uint32_t>(adler));

    PngLayout layout;
    layout.Fixed(head);
    layout.Stream(zlibHeader);
    for (int i = 0; i < count; ++i) {
      bands[i].ForEachPiece(
          [&layout](std::span<const std::uint8_t> piece) { layout.Stream(piece); });
    }
    layout.Stream(trailer);
    layout.CloseChunk();
    layout.Fixed(kIend);
    return sink(layout.Parts()) ? PngWriteResult::Written : PngWriteResult::NotWritten;
  } catch (const std::bad_alloc&) {  // no memory for the list of parts
    return PngWriteResult::NotEncoded;
  }
}

}  // namespace morrowlin
