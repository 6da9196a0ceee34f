// Copying a rectangle of the screen, as displayed at that moment, into a
// 24-bit bitmap file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/screen.h"

namespace morrowlin {

// The complete bitmap file (headers and pixels) of the desktop rectangle at
// x, y of w x h pixels, as the monitors show it (black where none does);
// nothing when no bitmap can be made (a width or height of 0 or less, or the
// system refuses). Every device context and bitmap acquired is released
// before it returns.
std::optional<std::vector<std::uint8_t>> GrabScreenBitmap(Screen& screen, std::int32_t x,
                                                          std::int32_t y, std::int32_t w,
                                                          std::int32_t h);

// Writes the screen rectangle to `path`, replacing any file of that name.
// True only when the whole file was written; on failure no file of that name
// is left half-written.
bool CaptureRegion(Screen& screen, Files& files, const std::string& path, std::int32_t x,
                   std::int32_t y, std::int32_t w, std::int32_t h);

}  // namespace morrowlin
