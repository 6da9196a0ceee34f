// SPDX-License-Identifier: MIT
// What the rest of the program sees of the overlay while it is open, kept by
// the main window beside the program's state; the overlay's presenter puts
// itself here for as long as it lives.
#pragma once

namespace morrowlin {

class CaptureOverlay;
class FrozenScreen;

struct OpenOverlay {
  // The overlay's frozen screen while one is loaded and holds one: a direct
  // capture meanwhile takes its region from it, never the overlay itself.
  // Asked at the moment it is needed, so that it is never one the overlay
  // has already let go.
  const FrozenScreen* Frozen() const;

  const CaptureOverlay* overlay = nullptr;
};

}  // namespace morrowlin
