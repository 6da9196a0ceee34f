// The names under which an atomic write puts its bytes before it moves them
// over the target.
#pragma once

#include <cstdint>
#include <string>

namespace morrowlin {

// How many names a write tries before it gives up: each name that some file
// already has is passed over for the next.
inline constexpr std::uint32_t kTemporaryNameAttempts = 100;

// "<target>.<owner in hex>-<attempt>.partial", beside the target so that the
// final move stays within one folder. `owner` (the process id) keeps writers
// of the same target apart; `attempt` moves past a name that is taken. The
// name is only ever a candidate: the writer must create it exclusively.
std::string TemporaryNameFor(const std::string& target, std::uint32_t owner, std::uint32_t attempt);

}  // namespace morrowlin
