// SPDX-License-Identifier: MIT
// What the overlay does with the user's input, apart from any window: it
// takes presses, moves, releases, double-clicks and keys in desktop pixels
// and answers with what of the picture changed and, when the user is done,
// what to carry out (hand the picture over to be saved, copied or pinned,
// leave, copy a colour, ask the question).
// The window paints Scene() and carries out the outcome; it decides nothing.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "capture/marks/mark_editing.h"
#include "capture/marks/mark_tools.h"
#include "capture/marks/marks.h"
#include "capture/overlay/magnifier.h"
#include "capture/overlay/overlay_commands.h"
#include "capture/overlay/toolbar_layout.h"
#include "capture/overlay/window_candidates.h"
#include "core/input_state.h"
#include "core/region_history.h"
#include "core/selection_box.h"

namespace morrowlin {

// A press and release no farther apart than this (in either direction)
// are a click, which takes the candidate; farther, a drag that draws.
inline constexpr int kClickSlop = 3;

// Everything the session needs to know of the desktop, read when the overlay
// opens.
struct OverlaySetup {
  // The virtual screen: the frozen picture's area, where every rectangle
  // stays.
  PixelRect screen;
  std::vector<MonitorInfo> monitors;
  WindowCandidates candidates;
  // The region remembered from the last capture (its picture): kept, not
  // shown, until the user brings it back.
  std::optional<PixelRect> remembered;
  // The regions taken earlier in this run, newest first (RegionHistory):
  // "," and "." bring them back.
  std::vector<PixelRect> history;
  // Where the pointer is as the overlay opens.
  Point pointer;
  // The frozen picture's colour at a point; nothing beyond it.
  std::function<std::optional<Colour>(Point)> colourAt;
  // The size a text takes in the size label's font, in pixels.
  std::function<PixelSize(const std::string&)> measureLabel;
  // The size a mark's text takes in the marks' font; estimated without one.
  TextMeasure measureText;
};

// Black laid over the frozen picture outside the part left clear, in 255ths:
// about 40 % around a chosen rectangle, so that it stands out on a busy
// screen; lighter around the candidate while nothing is chosen. Only the
// window is dimmed, never a picture that is saved or copied.
inline constexpr int kDimmedAlpha = 102;
inline constexpr int kLightlyDimmedAlpha = 51;

struct Dimming {
  // Nothing: all of the picture is dimmed.
  std::optional<PixelRect> clear;
  int alpha = kLightlyDimmedAlpha;
  friend bool operator==(const Dimming&, const Dimming&) = default;
};

struct OverlayLabel {
  std::string text;
  PixelRect bounds;
  friend bool operator==(const OverlayLabel&, const OverlayLabel&) = default;
};

struct MagnifierScene {
  MagnifierLayout layout;
  std::string coordinates;
  // Empty where the pointer is beyond the picture.
  std::string colour;
  friend bool operator==(const MagnifierScene&, const MagnifierScene&) = default;
};

// The text being typed, drawn with a caret after it.
struct TextBoxScene {
  Point at;
  // UTF-8.
  std::string text;
  int fontPixels = 0;
  Colour colour;
  // What the text covers so far (one letter's height, at least one pixel
  // wide): a click outside it ends the text.
  PixelRect bounds;
  friend bool operator==(const TextBoxScene&, const TextBoxScene&) = default;
};

// What the toolbar's marking buttons show: the tool pressed, the colour and
// width chosen, whether undo and redo can do anything.
struct MarkingState {
  std::optional<MarkKind> tool;
  Colour colour = kMarkColours[0];
  // An index of kMarkWidths.
  int width = 0;
  bool canUndo = false;
  bool canRedo = false;
  friend bool operator==(const MarkingState&, const MarkingState&) = default;
};

// What the overlay shows over the frozen picture, in desktop pixels.
struct OverlayScene {
  Dimming dimming;
  // The chosen rectangle's picture, outlined one pixel outside it.
  std::optional<PixelRect> selection;
  // The selection's eight handles, each sized for the monitor it is on.
  std::optional<std::array<PixelRect, 8>> handles;
  // What a click takes, outlined, while nothing is chosen.
  std::optional<Candidate> candidate;
  std::optional<OverlayLabel> label;
  std::optional<MagnifierScene> magnifier;
  std::optional<ToolbarLayout> toolbar;
  PointerShape pointer = PointerShape::Crosshair;
  // Drawn over the picture in order, clipped to the selection: the marks
  // as they stand, a moved or resized one where it is being dragged, and the
  // one being drawn last.
  std::vector<Mark> marks;
  // The selected mark's handles.
  std::vector<PixelRect> markHandles;
  std::optional<TextBoxScene> textBox;
  MarkingState marking;
  friend bool operator==(const OverlayScene&, const OverlayScene&) = default;
};

// The parts of the scene an event changed, as bits: the window repaints the
// old and the new place of each.
enum ScenePart : unsigned {
  kSelectionPart = 1U << 0,
  kHandlesPart = 1U << 1,
  kCandidatePart = 1U << 2,
  kLabelPart = 1U << 3,
  kMagnifierPart = 1U << 4,
  kToolbarPart = 1U << 5,
  kPointerPart = 1U << 6,
  kDimmingPart = 1U << 7,
  // The marks, the selected one's handles and the text box.
  kMarksPart = 1U << 8,
};

enum class OverlayAction {
  None,
  // Hand `region` and its marks over for `use` (save, copy, pin…): the
  // shell carries it out, and on success the overlay remembers the region
  // and leaves. The question's 是 saves, its 否 copies.
  HandOver,
  // Leave without storing, copying or saving anything.
  Leave,
  // Put `text` (a colour) on the clipboard as text and leave.
  CopyColour,
  // Ask the question 提示 about `region` and hand the answer to Answer().
  AskQuestion,
  // Offer the colours: kMarkColours' swatches and 自定义 (the system's colour
  // dialog), and hand the one chosen to SetColour().
  ChooseColour,
};

struct SessionOutcome {
  OverlayAction action = OverlayAction::None;
  PixelRect region;
  std::string text;
  // HandOver and AskQuestion: drawn over the frozen pixels of `region`
  // (capture/marks/mark_renderer.h) to make the picture that is taken.
  std::vector<Mark> marks{};
  // HandOver: what becomes of the picture.
  PictureUse use = PictureUse::Save;
  friend bool operator==(const SessionOutcome&, const SessionOutcome&) = default;
};

struct OverlayReaction {
  // ScenePart bits.
  unsigned changed = 0;
  // Put the system's pointer here (arrow keys with nothing chosen).
  std::optional<Point> movePointerTo;
  SessionOutcome outcome;
};

enum class QuestionAnswer { Yes, No, Cancel };

class OverlaySession {
 public:
  explicit OverlaySession(OverlaySetup setup);

  const OverlayScene& Scene() const { return scene_; }
  // The chosen rectangle's picture while one is shown.
  std::optional<PixelRect> Chosen() const;

  // `button` and `buttons` as core/input_state.h counts them (kLeftButton…),
  // `modifiers` likewise (kShiftHeld…).
  OverlayReaction Press(int button, int modifiers, Point at);
  OverlayReaction Move(int buttons, int modifiers, Point at);
  OverlayReaction Release(int button, int modifiers, Point at);
  // The second press of a double-click with the left button.
  OverlayReaction DoubleClick(int modifiers, Point at);
  // Virtual-key codes (core/virtual_keys.h); the keys of kOverlayCommands
  // give their commands.
  OverlayReaction KeyDown(int key, int modifiers);
  OverlayReaction KeyUp(int key, int modifiers);
  // The window was asked to close (Alt+F4).
  OverlayReaction Close();
  // The answer to the question AskQuestion asked.
  OverlayReaction Answer(QuestionAnswer answer);
  // A toolbar button was clicked (a row of kOverlayCommands).
  OverlayReaction Command(const CommandRow& command);
  // Characters typed (WM_CHAR) or the input method's result string, as
  // UTF-16 units; they go to the text box while one is open.
  OverlayReaction Type(std::u16string_view units);
  // The mouse wheel turned by `delta` (kWheelNotch a notch, away from the
  // user positive): while a tool is chosen, the width steps a notch at a
  // time; parts of a notch add up.
  OverlayReaction Wheel(int delta);
  // A colour from the palette or the colour dialog: the next marks', the
  // open text's, and the selected mark's (one step to undo).
  OverlayReaction SetColour(Colour colour);
  // An index of kMarkWidths, applied like the colour.
  OverlayReaction SetWidth(int width);
  const Marks& MarkList() const { return marks_; }
  // While any mark exists the rectangle neither moves nor resizes (no
  // handles, no drags, no keys), so that no mark slides off the picture.
  bool RectangleFixed() const { return Marked(); }

 private:
  // Marking: a mark is drawn with a tool, or a finished one is dragged.
  enum class Gesture { None, Pressed, Drawing, Adjusting, Marking };

  MonitorInfo MonitorAt(Point point) const;
  std::array<PixelRect, 8> Handles(const PixelRect& picture) const;
  bool MagnifierShown() const;
  std::string ColourTextAt(Point point, bool shift) const;
  void Hover(Point at);
  void Show(const PixelRect& picture);
  void Hide();
  OverlayReaction Outcome(OverlayAction action);
  OverlayReaction Arrow(int key, int modifiers);
  // Where a command came from: a tool's button lets a chosen tool go, and
  // Esc lets it go before it leaves.
  enum class CommandSource { Key, Button };
  OverlayReaction Run(const CommandRow& command, CommandSource source);
  OverlayReaction HandOver(PictureUse use);
  OverlayReaction StepHistory(bool back);
  OverlayReaction TakeMonitor();
  OverlayReaction CopyColour();
  OverlayReaction Rebuilt(OverlayReaction reaction = {});
  OverlayScene Compose() const;
  void ComposeMarks(OverlayScene& scene) const;
  MarkStyle StyleAt(Point at) const;
  OverlayReaction PressToMark(Point at);
  OverlayReaction TextKey(int key, int modifiers);
  void EndText();
  PixelRect TextBounds() const;
  void ChooseTool(std::optional<MarkKind> tool);
  void ApplyToSelectedMark(const std::function<void(Mark&)>& change);
  bool Marked() const { return !marks_.Empty(); }

  OverlaySetup setup_;
  std::optional<Selection> selection_;
  bool shown_ = false;
  Gesture gesture_ = Gesture::None;
  Point pressedAt_;
  Point pointer_;
  bool shift_ = false;
  SnapLevel snap_ = SnapLevel::Windows;
  HistoryCursor history_;
  Marks marks_;
  std::optional<MarkKind> tool_;
  Colour colour_ = kMarkColours[0];
  int width_ = 0;
  WheelNotches wheel_;
  std::optional<MarkDraft> draft_;
  std::optional<TextBox> textBox_;
  std::optional<std::size_t> selectedMark_;
  std::optional<MarkEdit> edit_;
  OverlayScene scene_;
};

}  // namespace morrowlin
