// SPDX-License-Identifier: MIT
// What a recording asks of the system beside reading the screen: a file that
// grows while the frames are encoded, moving the finished file to where the
// user wants it, the pointer's picture, and the finished file on the
// clipboard as a file, as a file manager's copy puts it there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/handles.h"
#include "core/pixel_types.h"
#include "platform/files.h"

namespace morrowlin {

// A file open for writing at its end. Closed (and left on disk) when the
// object goes; removing it is the owner's decision.
class GrowingFile {
 public:
  virtual ~GrowingFile() = default;
  virtual const std::string& Path() const = 0;
  // False when not every byte was written (a full disk, a write refused);
  // what was written before stays.
  virtual bool Append(std::span<const std::uint8_t> bytes) = 0;
  // False when the bytes could not be flushed; the file is closed either
  // way and takes no more.
  virtual bool Close() = 0;
};

// The pointer as the screen shows it now. A pixel is drawn over what lies
// under it by its alpha, or, where `inverts` is set, turns what lies under
// it into its opposite (the text cursor).
struct PointerPicture {
  Point topLeft;  // desktop coordinates: the pointer's position less its hot spot
  PixelSize size;
  std::vector<std::uint32_t> argb;    // rows top to bottom, straight alpha
  std::vector<std::uint8_t> inverts;  // one a pixel, 1 where it inverts
};

class RecordingSystem {
 public:
  virtual ~RecordingSystem() = default;
  // A new empty file under a temporary name of the program's own in the
  // folder of `target`, made exclusively (never another file); nothing when
  // none can be made.
  virtual std::unique_ptr<GrowingFile> CreateGrowingFileBeside(const std::string& target) = 0;
  // Moves a closed file to `to` (also to another drive). Over a file of
  // that name when `replace`; otherwise NameTaken when one exists. A file
  // its folder will not let go is copied, the original left there.
  virtual NewFileOutcome MoveClosedFile(const std::string& from, const std::string& to,
                                        bool replace) = 0;
  // Nothing when the pointer is hidden or cannot be read.
  virtual std::optional<PointerPicture> CurrentPointer() = 0;
  // Empties the clipboard and puts the file there as a file (a list of one
  // file's path); false when the clipboard cannot be had.
  virtual bool PutFileOnClipboard(WindowHandle owner, const std::string& file) = 0;
};

}  // namespace morrowlin
