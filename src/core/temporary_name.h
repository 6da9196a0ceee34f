// SPDX-License-Identifier: MIT
// The names under which an atomic write puts its bytes before it moves them
// over the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morrowlin {

// How many names a write tries before it gives up: each name that some file
// already has is passed over for the next.
inline constexpr std::uint32_t kTemporaryNameAttempts = 100;

// "~<owner in hex>-<attempt>.partial" in the target's folder, so that the
// final move stays within one folder. The name is short whatever the
// target's, so that every target name the file system takes can be written.
// `owner` (the process id) keeps writing programs apart; `attempt` moves
// past a name that is taken. The name is only ever a candidate: the writer
// must create it exclusively.
std::string TemporaryNameFor(const std::string& target, std::uint32_t owner, std::uint32_t attempt);

// The most UTF-16 units one part of a path (a file or folder name) may hold.
inline constexpr std::size_t kMaxNameUnits = 255;

// True when the last part of `path` (UTF-8, "\" or "/" separators) is longer
// than the file system takes.
bool LastPartTooLong(const std::string& path);

}  // namespace morrowlin
