// SPDX-License-Identifier: MIT
#include "capture/overlay/overlay_repaint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "capture/marks/marks.h"
#include "core/selection_box.h"

namespace morrowlin {

namespace {

// Between the text and the frame around it.
constexpr int kTextFrameGap = 3;

// A zero or negative width or height holds no pixels.
bool IsEmpty(const PixelRect& r) { return r.w <= 0 || r.h <= 0; }

// The four one-pixel strips of a rectangle's outline.
std::array<PixelRect, 4> Edges(const PixelRect& r) {
  // The order is top, bottom, left, right; each corner pixel lies in two strips. For {0, 0, 10,
  // 4}, the bottom strip is {0, 3, 10, 1}.
  return {PixelRect{r.x, r.y, r.w, 1}, PixelRect{r.x, r.y + r.h - 1, r.w, 1},
          PixelRect{r.x, r.y, 1, r.h}, PixelRect{r.x + r.w - 1, r.y, 1, r.h}};
}

// The pixels of `a` outside `b`: the bands above and below what they
// share, then the parts beside it.
void AddDifference(const PixelRect& a, const PixelRect& b, std::vector<PixelRect>& out) {
  if (IsEmpty(a)) return;
  const std::optional<PixelRect> shared = Intersection(a, b);
  if (!shared) {
    out.push_back(a);
    return;
  }
  // The sums are computed in 64 bits so that x + w cannot overflow 32-bit ints.
  const std::int64_t aRight = std::int64_t{a.x} + a.w;
  const std::int64_t aBottom = std::int64_t{a.y} + a.h;
  const std::int64_t sRight = std::int64_t{shared->x} + shared->w;
  const std::int64_t sBottom = std::int64_t{shared->y} + shared->h;
  const auto add = [&out](std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
    if (w > 0 && h > 0) {
      out.push_back(PixelRect{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                              static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)});
    }
  };
  // The bands above and below span a's full width, while the side parts cover only the shared
  // rows, so no two pieces overlap. For example, with a = {0, 0, 10, 10} and shared = {5, 5, 5,
  // 5}, this gives the band {0, 0, 10, 5} and the left part {0, 5, 5, 5}. The band below and the
  // part to the right have zero size and are skipped.
  add(a.x, a.y, a.w, std::int64_t{shared->y} - a.y);
  add(a.x, sBottom, a.w, aBottom - sBottom);
  add(a.x, shared->y, std::int64_t{shared->x} - a.x, shared->h);
  add(sRight, shared->y, aRight - sRight, shared->h);
}

// Adds `area` unless it is empty or already there.
void AddOnce(std::vector<PixelRect>& areas, const PixelRect& area) {
  if (IsEmpty(area)) return;
  // This is a linear search on exact equality, so rectangles that only overlap are both kept.
  if (std::find(areas.begin(), areas.end(), area) == areas.end()) areas.push_back(area);
}

}  // namespace

PixelRect TextCaret(const TextBoxScene& box) {
  // One pixel wide, just right of the text. For example, bounds with x = 100 and w = 40 put the
  // caret at x = 140.
  return PixelRect{box.bounds.x + box.bounds.w, box.at.y, 1, box.fontPixels};
}

PixelRect TextFrame(const TextBoxScene& box) {
  const PixelRect& b = box.bounds;
  // The extra 1 of width takes in the caret. The max keeps the frame at least one letter high,
  // even when the bounds have less height. For example, bounds {100, 50, 40, 0} with 16-pixel
  // letters give {97, 47, 47, 22}.
  return PixelRect{b.x - kTextFrameGap, b.y - kTextFrameGap, b.w + 1 + 2 * kTextFrameGap,
                   std::max(b.h, box.fontPixels) + 2 * kTextFrameGap};
}

std::vector<PixelRect> EitherButNotBoth(const PixelRect& a, const PixelRect& b) {
  std::vector<PixelRect> areas;
  // Identical rectangles differ nowhere. Otherwise, a minus b and b minus a are disjoint sets of
  // pixels, so together their pieces still do not overlap.
  if (a == b) return areas;
  AddDifference(a, b, areas);
  AddDifference(b, a, areas);
  return areas;
}

std::vector<PixelRect> PartAreas(const OverlayScene& scene, unsigned parts) {
  std::vector<PixelRect> areas;
  const auto outline = [&areas](const PixelRect& picture) {
    // Only the four thin edges are added, not the inside, so a moving outline repaints strips
    // rather than its whole area.
    for (const PixelRect& edge : Edges(OutlineOf(picture))) areas.push_back(edge);
  };
  if ((parts & kSelectionPart) && scene.selection) outline(*scene.selection);
  if ((parts & kCandidatePart) && scene.candidate) outline(scene.candidate->picture);
  if ((parts & kHandlesPart) && scene.handles) {
    for (const PixelRect& square : *scene.handles) areas.push_back(square);
  }
  if ((parts & kLabelPart) && scene.label) areas.push_back(scene.label->bounds);
  if ((parts & kMagnifierPart) && scene.magnifier) areas.push_back(scene.magnifier->layout.bounds);
  if (parts & kMarksPart) {
    for (const PixelRect& square : scene.markHandles) areas.push_back(square);
    if (scene.textBox) areas.push_back(TextFrame(*scene.textBox));
  }
  return areas;
}

Repaint RepaintFor(const OverlayScene& before, const OverlayScene& after, unsigned changed) {
  Repaint repaint;
  if (changed & kDimmingPart) {
    const Dimming& was = before.dimming;
    const Dimming& is = after.dimming;
    // A change of strength, or a clear part that appears or disappears, alters every dimmed pixel.
    // Otherwise only the pixels that were in one clear part and not the other change.
    if (was.alpha != is.alpha || !was.clear || !is.clear) {
      repaint.everything = true;
      return repaint;
    }
    for (const PixelRect& area : EitherButNotBoth(*was.clear, *is.clear)) {
      AddOnce(repaint.areas, area);
    }
  }
  // Each changed part is repainted in both scenes, which erases it where it was and draws it where
  // it is.
  for (const OverlayScene* shown : {&before, &after}) {
    for (const PixelRect& area : PartAreas(*shown, changed)) AddOnce(repaint.areas, area);
  }
  if (changed & kMarksPart) {
    for (const PixelRect& area : ChangedMarkAreas(before.marks, after.marks)) {
      AddOnce(repaint.areas, area);
    }
  }
  return repaint;
}

}  // namespace morrowlin
