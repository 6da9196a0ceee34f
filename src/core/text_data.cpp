// SPDX-License-Identifier: MIT
#include "core/text_data.h"

#include <algorithm>
#include <cstdint>

namespace morrowlin {
namespace {

// The engine's own bound on the count of parts.
constexpr std::uint32_t kMaxTrainedDataParts = 1000;
// The LSTM model's place in the engine's order of parts.
constexpr std::size_t kLstmPart = 17;
// The sizes in bytes of the count of parts and of each offset in the table.
constexpr std::size_t kCountSize = 4;
constexpr std::size_t kOffsetSize = 8;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads from the last byte back to the first; bytes 01 02 give 0x0201.
std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

std::optional<std::vector<std::string>> LanguageNames(std::string_view list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (true) {
    // With no '+' left, find gives npos, and min turns it into the list's end, so the last name
    // runs to the end.
    const std::size_t end = std::min(list.find('+', start), list.size());
    const std::string_view name = list.substr(start, end - start);
    // An empty name also catches an empty list, "a++b" and a '+' at the end.
    if (name.empty() || name.size() > kMaxLanguageNameLength ||
        !std::all_of(name.begin(), name.end(), IsNameCharacter) ||
        std::find(names.begin(), names.end(), name) != names.end()) {
      return std::nullopt;
    }
    names.emplace_back(name);
    if (end == list.size()) return names;
    start = end + 1;
  }
}

std::string TrainedDataFileName(std::string_view language) {
  return std::string(language) + ".traineddata";
}

TrainedDataFault CheckTrainedData(std::span<const std::uint8_t> file) {
  if (file.size() < kCountSize) return TrainedDataFault::kNotTrainedData;
  const auto parts = static_cast<std::uint32_t>(ReadLittleEndian(file.first(kCountSize)));
  if (parts == 0 || parts > kMaxTrainedDataParts) return TrainedDataFault::kNotTrainedData;
  // Computed in 64 bits so that the table's size cannot overflow; 3 parts need 4 + 3 * 8 = 28
  // bytes.
  const std::uint64_t tableEnd = kCountSize + std::uint64_t{parts} * kOffsetSize;
  if (file.size() < tableEnd) return TrainedDataFault::kCutShort;

  // Each part runs to the next one present, the last to the end of the file.
  std::uint64_t previous = 0;
  std::uint64_t lstmStart = 0;
  bool lstmPresent = false;
  std::uint64_t lstmEnd = file.size();
  for (std::size_t part = 0; part < parts; ++part) {
    const auto offset = static_cast<std::int64_t>(
        ReadLittleEndian(file.subspan(kCountSize + part * kOffsetSize, kOffsetSize)));
    // -1 marks a part left out; it sets neither previous nor the model's bounds.
    if (offset == -1) continue;
    // Any other offset into the count or the table itself, negative ones included, is no part.
    if (offset < static_cast<std::int64_t>(tableEnd)) return TrainedDataFault::kNotTrainedData;
    const auto start = static_cast<std::uint64_t>(offset);
    if (start >= file.size()) return TrainedDataFault::kCutShort;
    // The starts of the parts present must strictly increase.
    if (start <= previous) return TrainedDataFault::kNotTrainedData;
    // Only the first part present after the model ends it: after that, lstmEnd no longer equals
    // the file's size.
    if (lstmPresent && lstmEnd == file.size()) lstmEnd = start;
    if (part == kLstmPart) {
      lstmPresent = true;
      lstmStart = start;
    }
    previous = start;
  }
  // Without a model part the file is whole but useless to the engine.
  if (!lstmPresent || lstmEnd <= lstmStart) return TrainedDataFault::kNoLstmModel;
  return TrainedDataFault::kNone;
}

std::string_view TrainedDataFaultText(TrainedDataFault fault) {
  switch (fault) {
    case TrainedDataFault::kNone:
      return "whole";
    case TrainedDataFault::kNotTrainedData:
      return "not language data of this engine";
    case TrainedDataFault::kCutShort:
      return "cut short";
    case TrainedDataFault::kNoLstmModel:
      return "holds no model the engine runs";
  }
  // Reached only for a value outside the enumerators.
  return "unknown fault";
}

}  // namespace morrowlin
