// The real image encoder: PNG through the Windows Imaging Component, the
// system's own encoder (every Windows since XP SP3 has it), so that the
// program ships no codec of its own.
#pragma once

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/bitmap_rows.h"
#include "platform/image_encoder.h"
#include "platform/win32/com_owner.h"

namespace morrowlin::win32 {

// The PNG row filter. Measured in process under Wine on a screenshot-like
// picture (bench/png_filters.cpp; BENCHMARKS.md holds the run): no filter
// was the fastest at every size, taking 57-76 % of the time of the encoder's
// default and 73-82 % of Sub, for files about a third larger than the
// default's, still 12-14 % of the bitmap's size. Time is what matters here: a
// direct capture should take at most about twice as long as the bitmap's.
constexpr WICPngFilterOption kPngFilter = WICPngFilterNone;

// Rows handed to the encoder at a time: a small top-down buffer instead of a
// second copy of the whole picture.
constexpr std::int32_t kRowsPerWrite = 64;

// The PNG of 24-bit rows with the given row filter; nothing on any failure.
inline std::optional<std::vector<std::uint8_t>> EncodePngThroughWic(const BitmapRows& rows,
                                                                    WICPngFilterOption filter) {
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(rows.width) * 3;
  if (rowBytes * kRowsPerWrite > UINT32_MAX) return std::nullopt;

  const ComApartment com;
  if (!com.Usable()) return std::nullopt;
  // Declared in order of use: released in reverse order on every path.
  ComOwner<IWICImagingFactory> factory;
  ComOwner<IStream> stream;
  ComOwner<IWICBitmapEncoder> encoder;
  ComOwner<IWICBitmapFrameEncode> frame;
  ComOwner<IPropertyBag2> options;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.Receive()))) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Receive())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Receive())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.Receive(), options.Receive()))) {
    return std::nullopt;
  }
  // An encoder without the option still writes a valid PNG, only slower.
  wchar_t optionName[] = L"FilterOption";
  PROPBAG2 option;
  std::memset(&option, 0, sizeof option);
  option.pstrName = optionName;
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_UI1;
  value.bVal = static_cast<BYTE>(filter);
  options->Write(1, &option, &value);

  // The encoder may pick another pixel format than the one asked for; the
  // rows are written only in the one they are in.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (FAILED(frame->Initialize(options.get())) ||
      FAILED(frame->SetSize(static_cast<UINT>(rows.width), static_cast<UINT>(rows.height))) ||
      FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    return std::nullopt;
  }
  std::vector<BYTE> chunk(static_cast<std::size_t>(rowBytes) * kRowsPerWrite);
  for (std::int32_t top = 0; top < rows.height; top += kRowsPerWrite) {
    const std::int32_t count = std::min(kRowsPerWrite, rows.height - top);
    for (std::int32_t row = 0; row < count; ++row) {
      std::memcpy(chunk.data() + static_cast<std::size_t>(row) * rowBytes,
                  rows.TopDownRow(top + row), static_cast<std::size_t>(rowBytes));
    }
    if (FAILED(frame->WritePixels(static_cast<UINT>(count), static_cast<UINT>(rowBytes),
                                  static_cast<UINT>(rowBytes * static_cast<std::uint64_t>(count)),
                                  chunk.data()))) {
      return std::nullopt;
    }
  }
  if (FAILED(frame->Commit()) || FAILED(encoder->Commit())) return std::nullopt;

  STATSTG status;
  std::memset(&status, 0, sizeof status);
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) ||
      FAILED(GetHGlobalFromStream(stream.get(), &memory)) || status.cbSize.QuadPart == 0 ||
      status.cbSize.QuadPart > GlobalSize(memory)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> png(static_cast<std::size_t>(status.cbSize.QuadPart));
  const void* bytes = GlobalLock(memory);
  if (!bytes) return std::nullopt;
  std::memcpy(png.data(), bytes, png.size());
  GlobalUnlock(memory);
  return png;
}

// The same for a bitmap file.
inline std::optional<std::vector<std::uint8_t>> EncodePngThroughWic(
    const std::vector<std::uint8_t>& bitmapFile, WICPngFilterOption filter) {
  const auto rows = ReadBitmapRows(bitmapFile);
  if (!rows) return std::nullopt;
  return EncodePngThroughWic(*rows, filter);
}

class Win32ImageEncoder : public virtual ImageEncoder {
 public:
  std::optional<std::vector<std::uint8_t>> EncodePng(
      const std::vector<std::uint8_t>& bitmapFile) override {
    return EncodePngThroughWic(bitmapFile, kPngFilter);
  }
  std::optional<std::vector<std::uint8_t>> EncodePngRows(const BitmapRows& rows) override {
    return EncodePngThroughWic(rows, kPngFilter);
  }
};

}  // namespace morrowlin::win32
