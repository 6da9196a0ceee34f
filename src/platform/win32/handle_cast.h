// SPDX-License-Identifier: MIT
// Handles cross the boundary as integers; these turn them back into the
// system's handle types and out again.
#pragma once

#include <cstdint>

namespace morrowlin::win32 {

template <typename Handle>
Handle As(std::uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}

template <typename Handle>
std::uintptr_t Raw(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace morrowlin::win32
