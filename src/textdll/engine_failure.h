// SPDX-License-Identifier: MIT
// A failure inside the DLL, thrown to the boundary (exports.cpp), which
// turns it into the status and message the caller gets.
#pragma once

#include <cstdint>
#include <string>

namespace morrowlin::text {

struct EngineFailure {
  std::int32_t status;  // a MorrowlinTextStatus
  std::string message;  // UTF-8
};

}  // namespace morrowlin::text
