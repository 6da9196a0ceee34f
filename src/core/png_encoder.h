// SPDX-License-Identifier: MIT
// The program's own PNG writer: 24-bit colour rows filtered with a cheap
// filter and deflated in parts of a fixed number of rows, by zlib or by the
// program's screen deflater, on as many threads as there are cores, the parts
// joined into one zlib stream. It can begin while the rows are still being
// read off the screen, so that a PNG costs little more than the bitmap of
// the same picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "core/pixel_strips.h"

struct z_stream_s;

namespace morrowlin {

// The picture as the capture holds it: rows of blue, green, red bytes, with a
// fourth, ignored byte a pixel when bytesPerPixel is 4. The rows are read in
// place; nothing is copied.
struct PngPixels {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bytesPerPixel = 3;
  const std::uint8_t* top = nullptr;  // the picture's top row
  std::ptrdiff_t rowStep = 0;         // from a row to the one below it; negative when bottom-up
  // In place of `top` and `rowStep`: rows kept in strips (a long capture's),
  // read where they lie rather than joined first.
  const PixelStrips* strips = nullptr;

  const std::uint8_t* Row(std::int32_t y) const {
    return strips ? strips->Row(y) : top + static_cast<std::ptrdiff_t>(y) * rowStep;
  }
};

inline PngPixels PngPixelsOf(const PixelStrips& strips) {
  return PngPixels{strips.Width(), strips.Height(), strips.BytesPerPixel(), nullptr, 0, &strips};
}

// The row filters the writer offers. PerRow takes Sub or Up for each row,
// whichever a sample of the row says compresses better.
enum class PngFilter { None, Sub, Up, PerRow };

// How each part of the picture (core/png_segment.h) is deflated: by zlib,
// by the program's screen deflater (core/screen_deflate.h), or by whichever
// of the two makes the part's first bytes smaller, zlib only when it saves a
// sixteenth: on a screen the screen deflater is as small and two to three
// times as fast, on a photo or a fine pattern zlib is smaller.
enum class PngDeflater { Chosen, Zlib, Screen };

inline constexpr int kPngMaxWorkers = 3;

// Up, from timing every filter in process under Wine on a desktop, a photo,
// a gradient and noise at 1920x1080 and 3840x2160 (bench/png_filters.cpp,
// BENCHMARKS.md): Up was the fastest within 15 % of the smallest file on the
// desktop and the gradient and within the noise of the measurement on the
// photo. zlib's level 2 for the parts zlib takes: level 1 saved 1-6 ms on
// the desktop but wrote the gradient 1.6 times as large as the system's
// encoder did, level 2 1.1-1.4 times.
struct PngOptions {
  PngFilter filter = PngFilter::Up;
  int level = 2;  // zlib's
  PngDeflater deflater = PngDeflater::Chosen;
  // Threads that deflate parts besides the caller, which joins them once
  // every row is there: -1 for one fewer than there are cores, so that a
  // caller reading the screen keeps a core of its own (at most
  // kPngMaxWorkers, and none for a picture of one part). The file is the
  // same whatever the number.
  int workers = -1;
  // zlib's run-length strategy for the parts zlib takes: matches only with
  // the byte before, which after the Up filter are the runs a screen has.
  bool runLength = false;
};

// What the writer takes from its surroundings: memory, zlib's deflate and
// threads. The defaults are the C library's, zlib's and std::thread; tests
// put failures in their place. Every member may be called from any band's
// thread at once.
class PngEncoderServices {
 public:
  virtual ~PngEncoderServices() = default;
  // nullptr when there is no memory.
  virtual void* Allocate(std::size_t bytes) noexcept;
  virtual void Release(void* memory) noexcept;
  virtual int Deflate(z_stream_s& stream, int flush) noexcept;
  // A running thread, or nothing when none can start: that band then runs on
  // the calling thread, which gives the same file.
  virtual std::optional<std::thread> StartThread(std::function<void()> work) noexcept;
};

// The threads that deflate besides the caller.
int PngWorkerCount(const PngPixels& pixels, const PngOptions& options);

// The PNG file (IHDR, IDAT, IEND; 8-bit RGB, no interlace); nothing when the
// pixels are not a picture or memory, zlib or a thread fails. For a caller
// that needs the file in one buffer: it briefly holds the compressed picture
// twice, which WritePng does not.
std::optional<std::vector<std::uint8_t>> EncodePng(const PngPixels& pixels,
                                                   const PngOptions& options = {});
std::optional<std::vector<std::uint8_t>> EncodePng(const PngPixels& pixels,
                                                   const PngOptions& options,
                                                   PngEncoderServices& services);

// The file's bytes in order, in the pieces the bands deflated them into and
// the few small ones between them (signature, chunk headers, checksums).
using PngParts = std::span<const std::span<const std::uint8_t>>;
// Writes the parts somewhere whole or not at all; false when it could not.
using PngPartsSink = std::function<bool(PngParts parts)>;

enum class PngWriteResult { Written, NotEncoded, NotWritten };

// The same file handed to `sink` in its parts while the writer still holds
// them, so that the compressed picture is never copied into one buffer.
// NotEncoded (and `sink` never called) where EncodePng gives nothing;
// NotWritten when `sink` returns false.
PngWriteResult WritePng(const PngPixels& pixels, const PngOptions& options,
                        const PngPartsSink& sink);
PngWriteResult WritePng(const PngPixels& pixels, const PngOptions& options,
                        PngEncoderServices& services, const PngPartsSink& sink);

namespace png_detail {
class PngWork;
}

// The same file written while the picture's rows are still arriving, from
// the top, in bands: the parts whose rows are all there are filtered and
// deflated on the worker threads meanwhile, and Finish has only the rest
// to do. Gives exactly the file WritePng gives, whatever the bands.
// Destroyed without Finish (the rows could not all be had), it stops its
// threads and writes nothing.
class PngRowWriter {
 public:
  // The pixels' rows need not be there yet; their memory must stay until
  // Finish returns or the writer is destroyed.
  PngRowWriter(const PngPixels& pixels, const PngOptions& options);
  PngRowWriter(const PngPixels& pixels, const PngOptions& options, PngEncoderServices& services);
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;
  ~PngRowWriter();

  // The picture's top `rows` rows are there and will not change.
  void RowsArrived(std::int32_t rows);
  // Every row is there: deflates what is left, on this thread and the
  // workers, and lays the file out; false when memory, zlib or the pixels
  // failed. Once only: later calls give the first one's answer.
  bool Finish();
  // The file in its parts after a Finish that gave true, held until the
  // writer is destroyed, so that a caller may write it more than once (a
  // name found taken): empty otherwise.
  PngParts Parts() const;
  // Finish, then the parts handed to `sink` as WritePng does.
  PngWriteResult Finish(const PngPartsSink& sink);

 private:
  PngEncoderServices defaultServices_;
  std::unique_ptr<png_detail::PngWork> work_;
};

}  // namespace morrowlin
