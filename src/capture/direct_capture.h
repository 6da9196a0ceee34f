// The direct-capture command: the remembered region of the live screen,
// saved under a time-stamped name in the capture directory.
#pragma once

#include <optional>
#include <string>

#include "core/picture_format.h"
#include "core/program_state.h"
#include "platform/desktop.h"

namespace morrowlin {

// "YYYY-MM-DD HH-MM-SS" of a local time.
std::string TimestampText(const LocalTime& time);

// CaptureDir\YYYY-MM-DD HH-MM-SS.bmp (.png for PNG), or, when a file of that
// name exists already (a capture earlier in the same second), the first free
// name with " (2)", " (3)", ... before the extension.
std::string DirectCaptureFileName(Files& files, const std::string& captureDir,
                                  const LocalTime& time,
                                  PictureFormat format = PictureFormat::Bitmap);

// Captures the remembered selection. The path of the file written, or nothing
// when nothing was written (no selection yet, the folder is missing or not
// writable, the picture cannot be encoded). Written in the format of
// state.CaptureFormat. Never changes the selection and shows nothing.
std::optional<std::string> DirectCapture(const ProgramState& state, Desktop& desktop);

}  // namespace morrowlin
