// SPDX-License-Identifier: MIT
// The ground behind screen text made even before the engine reads it. The
// engine cuts the whole picture into black and white at one threshold
// chosen from all its grey levels; a large dark block beside dark text (a
// dark panel or toolbar, a picture, a black part of the screen) pulls that
// threshold below the grey of small text's anti-aliased strokes, and 12 px
// lines beside one were read as nothing. Each pixel is measured instead
// against the ground around it: the picture with every part narrower than
// a window of a few text heights taken away (a morphological closing for
// dark text: the lightest grey around each pixel, then the darkest of
// those; an opening for light text), so that a solid block wider than the
// window is ground and text, whose strokes are narrower, keeps its contrast.
#pragma once

#include "core/text_picture.h"

namespace morrowlin {

// The window is this many text heights wide, so that the thickest strokes
// of headings a few times the smaller text's height (TextHeight) still fit
// in it, and no larger: a dark block narrower than the window stays as it
// was.
inline constexpr int kGroundWindowTextHeights = 2;
// Within these sides in pixels: below, the strokes of a bold heading would
// be taken for ground; above, few blocks are wide enough to count.
inline constexpr int kLeastGroundWindow = 15;
inline constexpr int kMostGroundWindow = 121;

// The side in pixels (odd, so that it has a middle) of the window in which
// the ground is looked for, for text `textHeight` pixels tall; 0 for no text.
int GroundWindow(int textHeight);

// Whether the text is dark or light is told by the most frequent grey
// (core/text_polarity.h), unless the ground made even the other way leaves
// less than a part in this many of the ink: dark text in a light window over
// a screen mostly black, which the engine read as a few words, since read
// as light text the whole window was ink.
inline constexpr int kClearlyLessInk = 2;

// Makes the ground of `picture` even: each pixel moves by as much as the
// ground around it (within a window of GroundWindow of the text's height)
// differs from white behind dark text, from black behind light text, so
// that solid parts as wide as the window become ground and text keeps its
// contrast to its own ground. The text's height is measured against the
// most frequent light grey for dark text, the most frequent dark grey for
// light text. A picture without text is left as it is.
void EvenTheGround(GreyPicture& picture);

}  // namespace morrowlin
