// SPDX-License-Identifier: MIT
// Cutting a region out of bytes that claim to be a bitmap: never reads
// outside them, and a result is always a complete file of the region's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  morrowlin::PixelRect region;
  std::int16_t values[4];
  std::memcpy(values, data, sizeof values);
  region = {values[0], values[1], values[2], values[3]};
  // A region of a few hundred megabytes up to the file format's 2 GiB is a
  // valid request whose answer is mostly black; making it only tests the
  // allocator, and it exceeds the fuzzer's memory limit. Larger ones are
  // still tried: they must be refused.
  constexpr std::uint64_t kLargestTried = std::uint64_t{256} << 20;
  const std::uint64_t bytes =
      morrowlin::RowStride64(region.w) * static_cast<std::uint64_t>(region.h);
  if (region.w > 0 && region.h > 0 && bytes > kLargestTried && bytes <= morrowlin::kMaxImageBytes) {
    return 0;
  }
  const std::vector<std::uint8_t> file(data + 8, data + size);
  if (const auto cropped = morrowlin::CropBitmapFile(file, region)) {
    if (cropped->size() != morrowlin::kBitmapHeadersSize + morrowlin::ImageSize(region.w, region.h))
      std::abort();
  }
  return 0;
}
