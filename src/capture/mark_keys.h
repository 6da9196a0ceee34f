// SPDX-License-Identifier: MIT
// The virtual-key codes the marks answer to, beside the overlay's own
// (capture/overlay_keys.h): the system's values, spelled here because
// windows.h spells them as macros.
#pragma once

namespace morrowlin {

inline constexpr int kBackKey = 0x08;
inline constexpr int kDeleteKey = 0x2E;
inline constexpr int kYKey = 'Y';
inline constexpr int kZKey = 'Z';

}  // namespace morrowlin
