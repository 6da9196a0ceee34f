// SPDX-License-Identifier: MIT
// Stored selection values: any text either converts to a 16-bit value that
// reads back the same from its decimal text, or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/number_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto value = morrowlin::ParseInt32(text)) {
    if (morrowlin::ParseInt32(morrowlin::DecimalText(*value)) != value) std::abort();
  }
  return 0;
}
