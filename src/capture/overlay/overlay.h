// SPDX-License-Identifier: MIT
// The selection overlay: the frozen screen, every monitor of it, on which the
// user chooses a red rectangle and, with a double-click inside it or a key,
// saves it to a file or puts it on the clipboard. Esc, or a right click with
// no rectangle shown, leaves it without touching anything.
//
// This is the window's logic; the real window (app/win32) hands the input in
// desktop pixels to the editing session (capture/overlay_session.h) through
// Edit and paints what OverlayView is told. What the user's choice came to is
// returned; the shell (shell/overlay_presenter.h) tells the user and stores
// the selection (config.ini keeps it in twips).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/grab/frozen_screen.h"
#include "capture/overlay/overlay_session.h"
#include "capture/overlay/windows_listed_aside.h"
#include "capture/picture/picture.h"
#include "core/virtual_keys.h"

#include "core/input_state.h"
#include "core/program_state.h"
#include "core/ui_texts.h"
#include "platform/clipboard.h"
#include "platform/diagnostics.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/image_encoder.h"
#include "platform/picture_drawing.h"
#include "platform/roles.h"
#include "platform/screen.h"
#include "platform/windowing.h"

namespace morrowlin {

// Passes over the pending events between the save dialog and the save, so
// that the dialog is gone from the screen before anything else happens.
inline constexpr int kEventPassesBeforeSave = 1001;

// What the overlay's window shows.
class OverlayView {
 public:
  virtual ~OverlayView() = default;
  virtual WindowHandle Window() = 0;
  // Covers exactly `bounds` (desktop pixels): every monitor.
  virtual void SetBounds(const PixelRect& bounds) = 0;
  // The frozen screen, which lives as long as the overlay; null when none
  // could be had.
  virtual void ShowPicture(const FrozenScreen* frozen) = 0;
  // The size `text` takes in the label's font, in pixels.
  virtual PixelSize MeasureLabel(const std::string& text) = 0;
  // The overlay is done: close the window.
  virtual void Unload() = 0;

  // The editing surface (OverlaySession): what it shows now, and which of
  // its parts changed (ScenePart bits) since it was last told.
  virtual void SceneChanged(const OverlayScene& /*scene*/, unsigned /*changed*/) {}
  // Where the system's pointer is, in desktop pixels, as the overlay opens.
  virtual Point PointerPosition() { return Point{}; }
  // Puts the system's pointer at `at` (desktop pixels).
  virtual void MovePointer(Point /*at*/) {}
  // Offers the marks' colours (kMarkColours' swatches and 自定义, the
  // system's colour dialog) with `current` checked: the one chosen, or
  // nothing when the user chose none.
  virtual std::optional<Colour> ChooseColour(Colour /*current*/) { return std::nullopt; }
};

// What the user's choice came to. HandedOver: the user is done with the
// picture, and the shell carries out `use` on `region` with `marks` through
// Save, Copy or Take (the overlay still shows). Then: the picture saved to a
// file, put on the clipboard or taken for another use (the overlay has then
// closed, and the selection it remembers is the chosen one), or why it could
// not be saved or copied (it then stays open, no longer on top, until
// Resume).
enum class OverlayResult {
  Nothing,
  HandedOver,
  Saved,
  Copied,
  Taken,
  SaveFailed,
  NameTooLong,
  CopyFailed
};
struct OverlayOutcome {
  OverlayResult result = OverlayResult::Nothing;
  // The file written, for Saved.
  std::string file;
  // The region handed over or taken (desktop pixels).
  PixelRect region;
  // For Taken: the region's picture with its marks, as a bitmap file.
  std::vector<std::uint8_t> picture;
  // For HandedOver: what becomes of the picture, and the marks drawn over it.
  PictureUse use = PictureUse::Save;
  std::vector<Mark> marks{};
  friend bool operator==(const OverlayOutcome&, const OverlayOutcome&) = default;
};

// When the windows under the overlay are listed (the candidates a click
// takes): as it loads, or on a second thread while the screen is copied,
// which costs the first frame no time while the listing is the shorter.
// Either way they are there before the window shows: its first frame shows
// the window under the pointer as the candidate, painted once, and a menu
// open under it does not close before the overlay shows.
enum class WindowListing { Now, WhileCopying };

// What the overlay uses of the system.
using OverlayRoles =
    Roles<Screen, Windowing, Dialogs, Files, Clipboard, ImageEncoder, PictureDrawing, Diagnostics>;

class CaptureOverlay {
 public:
  // `selection` is the remembered one, which the overlay shows hidden and
  // replaces with the region taken, and the regions taken in this run.
  CaptureOverlay(SelectionState& selection, OverlayRoles roles, OverlayView& view);
  CaptureOverlay(const CaptureOverlay&) = delete;
  CaptureOverlay& operator=(const CaptureOverlay&) = delete;

  // Freezes the screen and starts the session, which keeps the remembered
  // selection hidden. With WindowListing::WhileCopying the Windowing role is
  // asked for the windows on another thread while the screen is copied, and
  // on no other until the copy is done.
  void Load(WindowListing listing = WindowListing::Now);
  // The window was asked to close (Alt+F4): it leaves as Esc does.
  void Close();
  // Back on top after the user was told why a save or copy failed.
  void Resume();

  // What the shell does with a picture handed over: saves it through the
  // save dialog, puts it on the clipboard, or takes it for another use; each
  // remembers the region and closes the overlay when it succeeds.
  OverlayOutcome Save(const PixelRect& region, const std::vector<Mark>& marks);
  OverlayOutcome Copy(const PixelRect& region, const std::vector<Mark>& marks);
  OverlayOutcome Take(const PixelRect& region, const std::vector<Mark>& marks);
  // Hands the marked picture to `keep` while the overlay is still open, and
  // remembers the region and closes only when `keep` says the picture was
  // kept. Otherwise the overlay stays, with its marks and no longer on top,
  // so that the user can be told why and take it another way (Resume puts
  // it back on top); the outcome is then Nothing.
  OverlayOutcome TakeIfKept(const PixelRect& region, const std::vector<Mark>& marks,
                            const std::function<bool(const Picture&)>& keep);

  // The editing surface: input in desktop pixels goes to the session, which
  // the window then paints; what the user is done with is carried out here.
  // Nothing before Load.
  using SessionInput = std::function<OverlayReaction(OverlaySession&)>;
  OverlayOutcome Edit(const SessionInput& input);
  const OverlaySession* Session() const { return session_ ? &*session_ : nullptr; }

  bool Unloaded() const { return unloaded_; }
  // The frozen screen while the overlay is loaded; null before Load, once
  // it has left, and when none could be had.
  const FrozenScreen* Frozen() const { return frozen_ ? &*frozen_ : nullptr; }

 private:
  // Closes without storing, copying or saving anything.
  void Leave();
  void SetTopmost(bool topmost);
  // The frozen image of `region` (desktop pixels) with `marks` drawn over
  // it, as a bitmap file; empty when there is none.
  std::vector<std::uint8_t> MarkedRegion(const PixelRect& region,
                                         const std::vector<Mark>& marks) const;
  // Through the picture output (capture/picture/picture_output.h): saved
  // with the file written, Nothing for a cancelled dialog, or why nothing
  // could be written; the picture saved is what `picture` makes once the
  // dialog has named a file, a bitmap file of `size`.
  OverlayOutcome SaveToFile(const std::function<std::vector<std::uint8_t>()>& picture,
                            PixelSize size);
  bool CopyToClipboard(std::vector<std::uint8_t> region, PixelSize size);
  // The session's outcome carried out.
  OverlayOutcome CarryOut(const SessionOutcome& outcome);
  OverlayOutcome Ask(const SessionOutcome& outcome);
  // Remembers `region` as config.ini keeps a selection (the outline around
  // it, in twips), then leaves.
  void RememberRegionAndUnload(const PixelRect& region);
  void StartSession(const std::vector<WindowRecord>& windows);
  WindowCandidates ListedCandidates(const std::vector<WindowRecord>& windows) const;

  SelectionState& selection_;
  OverlayRoles roles_;
  OverlayView& view_;
  std::optional<FrozenScreen> frozen_;
  bool unloaded_ = false;
  std::optional<OverlaySession> session_;
  // Its thread is waited for when the overlay goes, not by the first frame.
  std::optional<WindowsListedAside> listedAside_;
};

}  // namespace morrowlin
