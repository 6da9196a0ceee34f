// SPDX-License-Identifier: MIT
// The direct-capture command: the remembered region of the live screen,
// saved in the capture directory through the picture output
// (capture/picture/picture_output.h) under the name pattern's name
// ("YYYY-MM-DD HH-MM-SS.bmp" by default, .png for PNG), or with " (2)",
// " (3)", ... when that name is taken.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "capture/grab/frozen_screen.h"
#include "capture/picture/picture.h"
#include "core/program_state.h"
#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/files.h"
#include "platform/image_encoder.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "platform/windowing.h"

namespace morrowlin {

// "YYYY-MM-DD HH-MM-SS" of a local time.
std::string TimestampText(const LocalTime& time);

// The name (without folder or extension) a capture written now gets from
// the name pattern (state.DirectCapture.NamePattern), the clock and `title`
// (the active window's, for {title}); a counter skips the names the capture
// folder has in `format`.
std::string NewCaptureName(const ProgramState& state, Files& files, PictureFormat format,
                           std::string_view title);
// The active window's title when the name pattern asks for it; empty
// otherwise, and then nothing is asked of the system.
std::string TitleForPattern(const ProgramState& state, Windowing& windowing);

enum class DirectCaptureOutcome {
  Written,
  NoSelection,      // no region was ever chosen (or it holds no pixel)
  OffEveryMonitor,  // the region lies wholly outside every monitor now
  FolderRefused,    // the stored folder text cannot be used (state.Folders.CaptureDirProblem)
  TooLarge,         // the region's picture is more than the program can hold
  NotGrabbed,       // the system refused the copy of the screen
  NotWritten,       // the folder is missing, not a folder or not writable
  NoActiveWindow,   // the active-window key found no window to take (the desktop, the taskbar)
};

// The most bytes of pixels one capture may take. A 32-bit program rarely
// finds more in one piece, and a PNG needs room for its encoding besides.
inline constexpr std::uint64_t kMaxCaptureBytes = std::uint64_t{512} << 20;

// Whether the picture of a w x h pixel region is more than a capture may take.
bool TooLargeToCapture(const PixelRect& region);

struct DirectCaptureResult {
  DirectCaptureOutcome outcome = DirectCaptureOutcome::NoSelection;
  // The file written, or the one that could not be written.
  std::string file;
  // With state.DirectCapture.CopyToClipboard, once the file is written: what went onto
  // the clipboard (NotPut when another program held it; the file stays).
  // Nothing when no copy was asked for or no file was written.
  std::optional<ClipboardOutcome> copied;
  bool Written() const { return outcome == DirectCaptureOutcome::Written; }
};

// Captures the remembered selection wherever it lies on the desktop; pixels
// of it that no monitor shows are black and the file keeps the remembered
// size. While the overlay is open (`openOverlay`, its frozen screen) the
// region is cut from its frozen screen, so that the overlay itself never
// lands in a capture. Never changes the selection and shows nothing; what
// went wrong is in the result and the log. Written in the format of
// state.DirectCapture.Format; then, with state.DirectCapture.CopyToClipboard,
// also put on the clipboard as a bitmap (and as the PNG when that is the
// file's format).
using DirectCaptureRoles = Roles<Screen, Windowing, Files, ImageEncoder, Clipboard, Diagnostics>;
DirectCaptureResult DirectCapture(const ProgramState& state, DirectCaptureRoles roles,
                                  const FrozenScreen* openOverlay = nullptr);

// The same for any region of the desktop (a window, a monitor), as the
// one-key captures take it: written, copied and refused alike.
DirectCaptureResult CaptureRegionIntoFolder(const ProgramState& state, DirectCaptureRoles roles,
                                            const PixelRect& region,
                                            const FrozenScreen* openOverlay = nullptr);

// A picture at hand (the overlay's, with its marks: 快速保存) into the
// capture folder as a direct capture is written, named after `title`, in the
// direct captures' format; never put on the clipboard.
DirectCaptureResult WritePictureAsCapture(const ProgramState& state, DirectCaptureRoles roles,
                                          const Picture& picture, std::string_view title);

}  // namespace morrowlin
