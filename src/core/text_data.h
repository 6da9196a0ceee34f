// SPDX-License-Identifier: MIT
// The text engine's language data: which files a language list names, and
// whether a file is whole enough to hand to the engine, which cannot report
// a damaged model and stops the process instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morrowlin {

// Longer names than any the engine's data uses are refused with the rest.
inline constexpr std::size_t kMaxLanguageNameLength = 32;

// The names of a list such as "chi_sim+eng", in order; nothing when the
// list is empty, names a language twice, or a name is empty, too long or
// holds anything but ASCII letters, digits and underscores (a name becomes
// part of a file path).
std::optional<std::vector<std::string>> LanguageNames(std::string_view list);

// The data file of `language` in the data folder: NAME.traineddata.
std::string TrainedDataFileName(std::string_view language);

enum class TrainedDataFault {
  kNone,
  kNotTrainedData,  // no table of contents this engine reads
  kCutShort,        // the table points beyond the end of the file
  kNoLstmModel,     // whole, but without the model the engine runs
};

// A data file is a count of parts (32 bits, little-endian), that many
// offsets (64 bits; -1 for a part left out) in a fixed order of parts, and
// the parts in the same order. The checks stop at the table: the parts
// themselves are the engine's to read.
TrainedDataFault CheckTrainedData(std::span<const std::uint8_t> file);

// The fault for the log.
std::string_view TrainedDataFaultText(TrainedDataFault fault);

}  // namespace morrowlin
