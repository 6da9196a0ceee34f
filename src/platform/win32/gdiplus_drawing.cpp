#include "platform/win32/gdiplus_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "core/arrow_head.h"
#include "core/bitmap_file.h"
#include "core/geometry.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

using Gdiplus::GpStatus;

// GDI+ takes a pixel to span from its integer coordinate to the next (with
// PixelOffsetModeHalf): a point of the role means that pixel, so its centre
// is half a pixel further.
constexpr Gdiplus::REAL kCentre = 0.5F;

Gdiplus::REAL Real(int value) { return static_cast<Gdiplus::REAL>(value); }

Gdiplus::ARGB Argb(Colour colour, int alpha) {
  return static_cast<Gdiplus::ARGB>(std::clamp(alpha, 0, kOpaque)) << 24 |
         static_cast<Gdiplus::ARGB>(colour.red) << 16 |
         static_cast<Gdiplus::ARGB>(colour.green) << 8 | static_cast<Gdiplus::ARGB>(colour.blue);
}

Gdiplus::PointF CentreOf(Point p) {
  return Gdiplus::PointF(Real(p.x) + kCentre, Real(p.y) + kCentre);
}

// The pixels two rectangles share; no pixels where they share none.
PixelRect Overlap(const PixelRect& a, const PixelRect& b) {
  return Intersection(a, b).value_or(PixelRect{});
}

double SegmentDistance(double px, double py, Point a, Point b) {
  return std::sqrt(SegmentDistanceSquared(px, py, a, b));
}

// The font the system's own dialogs use: it covers the system's language,
// and the system links in fonts for the letters it lacks.
LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {};
  return metrics.lfMessageFont;
}

}  // namespace

std::optional<DibPixels> DibPixelsOf(HDC dc) {
  const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION section{};
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof section, &section) != sizeof section) {
    return std::nullopt;
  }
  if (section.dsBm.bmBitsPixel != 32 || section.dsBm.bmBits == nullptr) return std::nullopt;
  return DibPixels{static_cast<std::uint8_t*>(section.dsBm.bmBits), section.dsBm.bmWidth,
                   section.dsBm.bmHeight, section.dsBm.bmWidthBytes};
}

GdiplusDrawing::GdiplusDrawing(const GdiplusSession& gdiplus, HDC dc, Diagnostics& log,
                               HFONT interfaceFont)
    : GdiplusDrawing([&gdiplus]() -> const GdiplusSession& { return gdiplus; }, dc, log,
                     interfaceFont) {}

GdiplusDrawing::GdiplusDrawing(SessionSource gdiplus, HDC dc, Diagnostics& log, HFONT interfaceFont)
    : gdiplus_(std::move(gdiplus)),
      log_(log),
      pixels_(DibPixelsOf(dc)),
      graphics_(nullptr),
      dc_(dc),
      family_(nullptr),
      format_(nullptr),
      interfaceFont_(interfaceFont ? interfaceFont
                                   : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))) {}

bool GdiplusDrawing::HasPixels() {
  if (!pixels_ && !toldNoPixels_) {
    toldNoPixels_ = true;
    log_.Log("The drawing's target is not a 32-bit DIB section: no marker or copy");
  }
  return pixels_.has_value();
}

bool GdiplusDrawing::Ready() {
  if (!started_) Start();
  return static_cast<bool>(graphics_);
}

void GdiplusDrawing::Start() {
  started_ = true;
  const GdiplusSession& session = gdiplus_();
  if (!session.Usable()) return;
  f_ = &session.Functions();
  graphics_ = GdiplusGraphics(f_->DeleteGraphics);
  family_ = GdiplusFontFamily(f_->DeleteFontFamily);
  format_ = GdiplusStringFormat(f_->DeleteStringFormat);
  messageFont_ = MessageFont();
  if (!Succeeded(f_->CreateFromHDC(dc_, graphics_.Receive()), "GdipCreateFromHDC")) return;
  Succeeded(f_->SetSmoothingMode(graphics_.get(), Gdiplus::SmoothingModeAntiAlias),
            "GdipSetSmoothingMode");
  Succeeded(f_->SetPixelOffsetMode(graphics_.get(), Gdiplus::PixelOffsetModeHalf),
            "GdipSetPixelOffsetMode");
  Succeeded(f_->SetTextRenderingHint(graphics_.get(), Gdiplus::TextRenderingHintAntiAlias),
            "GdipSetTextRenderingHint");

  // Not every system has it; the message font stands in then.
  if (f_->CreateFontFamilyFromName(L"Microsoft YaHei", nullptr, family_.Receive()) != Gdiplus::Ok) {
    family_.Reset();
  }

  Gdiplus::GpStringFormat* typographic = nullptr;
  if (Succeeded(f_->StringFormatGetGenericTypographic(&typographic),
                "GdipStringFormatGetGenericTypographic") &&
      Succeeded(f_->CloneStringFormat(typographic, format_.Receive()), "GdipCloneStringFormat")) {
    Succeeded(
        f_->SetStringFormatFlags(
            format_.get(), Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip |
                               Gdiplus::StringFormatFlagsMeasureTrailingSpaces),
        "GdipSetStringFormatFlags");
  }
  if (clip_) SetClip(clip_);
}

GdiplusDrawing::~GdiplusDrawing() { FinishDrawing(); }

bool GdiplusDrawing::Succeeded(GpStatus status, const char* what) {
  if (status == Gdiplus::Ok) return true;
  log_.Log(std::string("GDI+ ") + what + " failed: " + GdiplusStatusText(status));
  return false;
}

GdiplusBrush GdiplusDrawing::Brush(Colour colour, int alpha) {
  Gdiplus::GpSolidFill* fill = nullptr;
  if (!Succeeded(f_->CreateSolidFill(Argb(colour, alpha), &fill), "GdipCreateSolidFill")) {
    return GdiplusBrush(f_->DeleteBrush);
  }
  return GdiplusBrush(fill, f_->DeleteBrush);
}

GdiplusPen GdiplusDrawing::Pen(Colour colour, float width, int alpha, bool round) {
  GdiplusPen pen(f_->DeletePen);
  if (!Succeeded(f_->CreatePen1(Argb(colour, alpha), width, Gdiplus::UnitPixel, pen.Receive()),
                 "GdipCreatePen1")) {
    return pen;
  }
  if (round) {
    Succeeded(f_->SetPenLineCap(pen.get(), Gdiplus::LineCapRound, Gdiplus::LineCapRound,
                                Gdiplus::DashCapRound),
              "GdipSetPenLineCap197819");
    Succeeded(f_->SetPenLineJoin(pen.get(), Gdiplus::LineJoinRound), "GdipSetPenLineJoin");
  }
  return pen;
}

GdiplusFont GdiplusDrawing::Font(float pixels, bool bold) {
  GdiplusFont font(f_->DeleteFont);
  if (family_) {
    Succeeded(f_->CreateFontOfFamily(family_.get(), pixels,
                                     bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular,
                                     Gdiplus::UnitPixel, font.Receive()),
              "GdipCreateFont");
    return font;
  }
  // A family by name would not do here: the message font's face is often a
  // name that only GDI resolves (MS Shell Dlg), and GDI links in the fonts
  // for letters the face lacks.
  LOGFONTW logical = messageFont_;
  logical.lfHeight = -static_cast<LONG>(std::lround(pixels));  // the em, in pixels
  logical.lfWidth = 0;
  logical.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  logical.lfQuality = ANTIALIASED_QUALITY;
  Succeeded(f_->CreateFontFromLogfontW(dc_, &logical, font.Receive()),
            "GdipCreateFontFromLogfontW");
  return font;
}

void GdiplusDrawing::FinishDrawing() {
  if (graphics_) f_->Flush(graphics_.get(), Gdiplus::FlushIntentionSync);
  GdiFlush();
}

PixelRect GdiplusDrawing::Writable(const PixelRect& rect) const {
  if (!pixels_) return PixelRect{rect.x, rect.y, 0, 0};
  PixelRect writable = Overlap(rect, PixelRect{0, 0, pixels_->width, pixels_->height});
  if (clip_) writable = Overlap(writable, *clip_);
  return writable;
}

void GdiplusDrawing::SetClip(const std::optional<PixelRect>& clip) {
  clip_ = clip;
  if (!graphics_) return;
  if (clip) {
    Succeeded(f_->SetClipRectI(graphics_.get(), clip->x, clip->y, clip->w, clip->h,
                               Gdiplus::CombineModeReplace),
              "GdipSetClipRectI");
  } else {
    Succeeded(f_->ResetClip(graphics_.get()), "GdipResetClip");
  }
}

void GdiplusDrawing::FillOpaque(const PixelRect& rect, Colour colour) {
  const PixelRect shown = clip_ ? Overlap(rect, *clip_) : rect;
  if (shown.w <= 0 || shown.h <= 0) return;
  if (graphics_) f_->Flush(graphics_.get(), Gdiplus::FlushIntentionSync);
  // The device context's own brush: nothing is made for each of the many
  // strips an outline and its handles are.
  SetDCBrushColor(dc_, RGB(colour.red, colour.green, colour.blue));
  const RECT area{shown.x, shown.y, shown.x + shown.w, shown.y + shown.h};
  ::FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiplusDrawing::FillRect(const PixelRect& rect, Colour colour, int alpha) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // Whole pixels of one colour: GDI covers them exactly as GDI+ would.
  if (alpha >= kOpaque) {
    FillOpaque(rect, colour);
    return;
  }
  if (!Ready()) return;
  if (clip_) {
    const PixelRect shown = Overlap(rect, *clip_);
    if (shown.w <= 0 || shown.h <= 0) return;
  }
  const GdiplusBrush brush = Brush(colour, alpha);
  if (!brush) return;
  Succeeded(f_->FillRectangleI(graphics_.get(), brush.get(), rect.x, rect.y, rect.w, rect.h),
            "GdipFillRectangleI");
}

void GdiplusDrawing::OutlineRect(const PixelRect& rect, Colour colour, int width) {
  if (width <= 0 || rect.w <= 0 || rect.h <= 0) return;
  // The overlay's outlines and handles: one GDI call each.
  if (width == 1 && !clip_) {
    if (graphics_) f_->Flush(graphics_.get(), Gdiplus::FlushIntentionSync);
    SetDCBrushColor(dc_, RGB(colour.red, colour.green, colour.blue));
    const RECT area{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h};
    FrameRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    return;
  }
  // A line as thick as half the rectangle leaves no inside.
  if (2 * width >= rect.w || 2 * width >= rect.h) {
    FillRect(rect, colour, kOpaque);
    return;
  }
  // Its four sides as filled strips: the edges fall on whole pixels, and a
  // strip off the clip costs nothing, where GDI+ may work over all a large
  // outline covers to repaint a little of it.
  FillRect(PixelRect{rect.x, rect.y, rect.w, width}, colour, kOpaque);
  FillRect(PixelRect{rect.x, rect.y + rect.h - width, rect.w, width}, colour, kOpaque);
  FillRect(PixelRect{rect.x, rect.y + width, width, rect.h - 2 * width}, colour, kOpaque);
  FillRect(PixelRect{rect.x + rect.w - width, rect.y + width, width, rect.h - 2 * width}, colour,
           kOpaque);
}

void GdiplusDrawing::OutlineEllipse(const PixelRect& rect, Colour colour, int width) {
  if (!Ready() || width <= 0 || rect.w <= 0 || rect.h <= 0) return;
  if (2 * width >= rect.w || 2 * width >= rect.h) {
    const GdiplusBrush brush = Brush(colour, kOpaque);
    if (!brush) return;
    FillOval(Gdiplus::PointF(Real(rect.x) + Real(rect.w) / 2, Real(rect.y) + Real(rect.h) / 2),
             rect.w / 2.0, rect.h / 2.0, brush);
    return;
  }
  const GdiplusPen pen = Pen(colour, Real(width), kOpaque, true);
  if (!pen) return;
  // The pen runs along the middle of its line, half its width in, around
  // the ellipse as a closed figure of short straight pieces (shorter than
  // the smoothing of an edge can show), so that it is cut to the clip as
  // any line is.
  const double rx = (rect.w - width) / 2.0;
  const double ry = (rect.h - width) / 2.0;
  const double cx = rect.x + rect.w / 2.0;
  const double cy = rect.y + rect.h / 2.0;
  constexpr double kPieceLength = 2.0;
  constexpr double kTurn = 6.283185307179586;
  const double around = kTurn * std::sqrt((rx * rx + ry * ry) / 2);
  const int pieces = std::max(32, static_cast<int>(std::ceil(around / kPieceLength)));
  std::vector<Gdiplus::PointF> outline;
  outline.reserve(static_cast<std::size_t>(pieces) + 1);
  for (int i = 0; i <= pieces; ++i) {
    const double angle = kTurn * i / pieces;
    outline.emplace_back(static_cast<Gdiplus::REAL>(cx + rx * std::cos(angle)),
                         static_cast<Gdiplus::REAL>(cy + ry * std::sin(angle)));
  }
  DrawClippedLines(outline, pen, Real(width) / 2);
}

bool GdiplusDrawing::FillOval(Gdiplus::PointF centre, double rx, double ry,
                              const GdiplusBrush& brush) {
  // Not GdipFillEllipse: under Wine its curve came out a few pixels
  // otherwise at negative coordinates than at positive ones, so that a
  // circle cut by the top or left edge of the picture taken (drawn there
  // partly above or left of the picture) differed from what the overlay
  // showed. A polygon's corners are rounded alike wherever they lie; with
  // sides a pixel long it is as round as the curve.
  constexpr double kSideLength = 1.0;
  constexpr int kFewestSides = 16;
  constexpr double kTurn = 6.283185307179586;
  const double around = kTurn * std::max(rx, ry);
  const int sides = std::max(kFewestSides, static_cast<int>(std::ceil(around / kSideLength)));
  std::vector<Gdiplus::PointF> outline;
  outline.reserve(static_cast<std::size_t>(sides));
  for (int i = 0; i < sides; ++i) {
    const double angle = kTurn * i / sides;
    outline.emplace_back(static_cast<Gdiplus::REAL>(centre.X + rx * std::cos(angle)),
                         static_cast<Gdiplus::REAL>(centre.Y + ry * std::sin(angle)));
  }
  return Succeeded(f_->FillPolygon(graphics_.get(), brush.get(), outline.data(),
                                   static_cast<INT>(outline.size()), Gdiplus::FillModeAlternate),
                   "GdipFillPolygon");
}

void GdiplusDrawing::DrawPolyline(const std::vector<Point>& points, Colour colour, int width,
                                  int alpha) {
  if (!Ready() || points.empty()) return;
  const Gdiplus::REAL thickness = Real(std::max(width, 1));
  const bool dot =
      std::all_of(points.begin(), points.end(), [&points](Point p) { return p == points.front(); });
  if (dot) {
    // GDI+ draws nothing for a line of no length, round ends or not.
    const GdiplusBrush brush = Brush(colour, alpha);
    if (!brush) return;
    FillOval(CentreOf(points.front()), thickness / 2.0, thickness / 2.0, brush);
    return;
  }
  const GdiplusPen pen = Pen(colour, thickness, alpha, true);
  if (!pen) return;
  std::vector<Gdiplus::PointF> line;
  line.reserve(points.size());
  for (const Point& p : points) line.push_back(CentreOf(p));
  if (alpha < kOpaque) {
    // One figure, filled once, so that where it crosses itself it is no
    // darker: not cut to the clip.
    Succeeded(f_->DrawLines(graphics_.get(), pen.get(), line.data(), static_cast<INT>(line.size())),
              "GdipDrawLines");
    return;
  }
  DrawClippedLines(line, pen, thickness / 2);
}

void GdiplusDrawing::DrawClippedLines(const std::vector<Gdiplus::PointF>& points,
                                      const GdiplusPen& pen, float reach) {
  std::vector<Gdiplus::PointF> run;
  const auto draw = [&] {
    if (run.size() >= 2) {
      Succeeded(f_->DrawLines(graphics_.get(), pen.get(), run.data(), static_cast<INT>(run.size())),
                "GdipDrawLines");
    }
    run.clear();
  };
  if (!clip_) {
    run = points;
    draw();
    return;
  }
  // GDI+ may work over all that a figure covers whatever the clip: a long
  // stroke or a large outline on a big screen would cost as much to repaint
  // a little of as all of it. So only the runs of whole pieces that reach
  // the clip are drawn; opaque, pieces drawn apart look as drawn together.
  // (Pieces are never cut at the clip: a piece cut short is rasterised a
  // pixel otherwise, and the window must show what the picture will hold.)
  const float margin = reach + 2;
  const float left = Real(clip_->x) - margin;
  const float top = Real(clip_->y) - margin;
  const float right = Real(clip_->x + clip_->w) + margin;
  const float bottom = Real(clip_->y + clip_->h) + margin;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Gdiplus::PointF a = points[i - 1];
    const Gdiplus::PointF b = points[i];
    const bool reaches = std::max(a.X, b.X) >= left && std::min(a.X, b.X) <= right &&
                         std::max(a.Y, b.Y) >= top && std::min(a.Y, b.Y) <= bottom;
    if (!reaches) {
      draw();
      continue;
    }
    if (run.empty()) run.push_back(a);
    run.push_back(b);
  }
  draw();
}

void GdiplusDrawing::DrawHighlight(const std::vector<Point>& points, Colour colour, int width,
                                   int alpha) {
  if (points.empty() || !HasPixels()) return;
  const double reach = std::max(width, 1) / 2.0;
  const int margin = static_cast<int>(std::ceil(reach)) + 1;
  const PixelRect area = Writable(Inflated(BoundsOfPoints(points), margin));
  if (area.w <= 0 || area.h <= 0) return;

  // How much of each pixel the stroke covers, its edge smoothed over one
  // pixel; the most any segment gives, so that a pixel is multiplied once.
  std::vector<float> cover(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
  const auto coverSegment = [&](Point a, Point b) {
    const PixelRect box =
        Overlap(area, PixelRect{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
                                std::abs(b.x - a.x) + 1 + 2 * margin,
                                std::abs(b.y - a.y) + 1 + 2 * margin});
    for (int y = box.y; y < box.y + box.h; ++y) {
      for (int x = box.x; x < box.x + box.w; ++x) {
        const double covered = std::clamp(reach + 0.5 - SegmentDistance(x, y, a, b), 0.0, 1.0);
        float& cell =
            cover[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w) +
                  static_cast<std::size_t>(x - area.x)];
        cell = std::max(cell, static_cast<float>(covered));
      }
    }
  };
  if (points.size() == 1) coverSegment(points[0], points[0]);
  for (std::size_t i = 1; i < points.size(); ++i) coverSegment(points[i - 1], points[i]);

  FinishDrawing();
  const double strength = std::clamp(alpha, 0, kOpaque) / 255.0;
  const int ink[3] = {colour.blue, colour.green, colour.red};
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint8_t* pixel = pixels_->Row(y) + static_cast<std::ptrdiff_t>(area.x) * 4;
    const float* cells =
        &cover[static_cast<std::size_t>(y - area.y) * static_cast<std::size_t>(area.w)];
    for (int x = 0; x < area.w; ++x, pixel += 4) {
      if (cells[x] <= 0) continue;
      const double a = strength * cells[x];
      for (int c = 0; c < 3; ++c) {
        const double under = pixel[c];
        const double multiplied = under * ink[c] / 255.0;
        pixel[c] = static_cast<std::uint8_t>(std::lround(under + (multiplied - under) * a));
      }
    }
  }
}

void GdiplusDrawing::Arrow(Point from, Point to, Colour colour, int width) {
  if (!Ready()) return;
  // Through the pixels' centres, as every other line is drawn.
  const auto arrow =
      ShapeArrow(PlanePointOf(from, double{kCentre}), PlanePointOf(to, double{kCentre}), width);
  if (!arrow) return;
  const double ux = arrow->direction.x;
  const double uy = arrow->direction.y;
  const double head = arrow->head;
  const double length = arrow->length;
  const auto point = [](PlanePoint p) {
    return Gdiplus::PointF(static_cast<Gdiplus::REAL>(p.x), static_cast<Gdiplus::REAL>(p.y));
  };

  if (head < length) {
    // The shaft ends inside the head, so that no seam shows between them.
    const double into = std::min(head, static_cast<double>(std::max(width, 1)));
    // In pieces of a fixed length from its start, so that repainting a
    // little of it draws only the pieces there (see DrawClippedLines).
    const PlanePoint& start = arrow->tail;
    const double shaftLength = length - head + into;
    constexpr double kPiece = 32.0;
    std::vector<Gdiplus::PointF> shaft;
    for (double along = 0; along < shaftLength; along += kPiece) {
      shaft.push_back(point({start.x + ux * along, start.y + uy * along}));
    }
    shaft.push_back(point({arrow->base.x + ux * into, arrow->base.y + uy * into}));
    const GdiplusPen pen = Pen(colour, Real(std::max(width, 1)), kOpaque, true);
    if (pen) DrawClippedLines(shaft, pen, Real(std::max(width, 1)) / 2);
  }
  const Gdiplus::PointF triangle[3] = {point(arrow->tip), point(arrow->corners[0]),
                                       point(arrow->corners[1])};
  const GdiplusBrush brush = Brush(colour, kOpaque);
  if (!brush) return;
  Succeeded(f_->FillPolygon(graphics_.get(), brush.get(), triangle, 3, Gdiplus::FillModeAlternate),
            "GdipFillPolygon");
}

void GdiplusDrawing::WriteText(Point topLeft, const std::string& text, int fontPixels,
                               Colour colour) {
  if (!Ready() || text.empty() || fontPixels <= 0) return;
  const std::wstring wide = Utf8ToWide(text);
  const GdiplusFont font = Font(Real(fontPixels), false);
  const GdiplusBrush brush = Brush(colour, kOpaque);
  if (!font || !brush) return;
  const Gdiplus::RectF layout(Real(topLeft.x), Real(topLeft.y), 0, 0);
  Succeeded(f_->DrawString(graphics_.get(), wide.c_str(), static_cast<INT>(wide.size()), font.get(),
                           &layout, format_.get(), brush.get()),
            "GdipDrawString");
}

void GdiplusDrawing::NumberedCircle(Point centre, int radius, int number, Colour colour) {
  if (!Ready() || radius <= 0) return;
  const Gdiplus::REAL diameter = Real(2 * radius + 1);
  const Gdiplus::REAL left = Real(centre.x - radius);
  const Gdiplus::REAL top = Real(centre.y - radius);
  {
    const GdiplusBrush brush = Brush(colour, kOpaque);
    const double reach = radius + double{kCentre};
    if (!brush || !FillOval(CentreOf(centre), reach, reach, brush)) return;
  }
  const std::wstring digits = std::to_wstring(number);
  // Smaller letters for more digits, so that they stay inside the circle.
  const float scale = digits.size() <= 1 ? 1.2F : digits.size() == 2 ? 1.0F : 0.7F;
  const GdiplusFont font = Font(Real(radius) * scale, true);
  const GdiplusBrush white = Brush(Colour{0xFF, 0xFF, 0xFF}, kOpaque);
  GdiplusStringFormat centred(f_->DeleteStringFormat);
  if (!font || !white || !format_ ||
      !Succeeded(f_->CloneStringFormat(format_.get(), centred.Receive()),
                 "GdipCloneStringFormat")) {
    return;
  }
  Succeeded(f_->SetStringFormatAlign(centred.get(), Gdiplus::StringAlignmentCenter),
            "GdipSetStringFormatAlign");
  Succeeded(f_->SetStringFormatLineAlign(centred.get(), Gdiplus::StringAlignmentCenter),
            "GdipSetStringFormatLineAlign");
  const Gdiplus::RectF box(left, top, diameter, diameter);
  Succeeded(f_->DrawString(graphics_.get(), digits.c_str(), static_cast<INT>(digits.size()),
                           font.get(), &box, centred.get(), white.get()),
            "GdipDrawString");
}

PixelSize GdiplusDrawing::MeasureText(const std::string& text, int fontPixels) {
  PixelSize size{0, std::max(fontPixels, 0)};
  if (!Ready() || text.empty() || fontPixels <= 0) return size;
  try {
    const std::wstring wide = Utf8ToWide(text);
    const GdiplusFont font = Font(Real(fontPixels), false);
    if (!font) return size;
    const Gdiplus::RectF layout(0, 0, 0, 0);
    Gdiplus::RectF bounds(0, 0, 0, 0);
    if (Succeeded(f_->MeasureString(graphics_.get(), wide.c_str(), static_cast<INT>(wide.size()),
                                    font.get(), &layout, format_.get(), &bounds, nullptr, nullptr),
                  "GdipMeasureString")) {
      size.width = static_cast<int>(std::ceil(bounds.Width));
      size.height = std::max(size.height, static_cast<int>(std::ceil(bounds.Height)));
    }
  } catch (const std::exception& e) {
    log_.Log(std::string("A text cannot be measured: ") + e.what());
  }
  return size;
}

// Out of memory for a long stroke or a long text leaves out that mark; it
// must not reach the window procedure that paints.
template <typename Body>
void GdiplusDrawing::Attempt(const char* what, Body body) {
  try {
    body();
  } catch (const std::exception& e) {
    log_.Log(std::string(what) + " left out: " + e.what());
  }
}

void GdiplusDrawing::Polyline(const std::vector<Point>& points, Colour colour, int width,
                              int alpha) {
  Attempt("A line", [&] { DrawPolyline(points, colour, width, alpha); });
}

void GdiplusDrawing::Highlight(const std::vector<Point>& points, Colour colour, int width,
                               int alpha) {
  Attempt("A marker's stroke", [&] { DrawHighlight(points, colour, width, alpha); });
}

void GdiplusDrawing::Text(Point topLeft, const std::string& text, int fontPixels, Colour colour) {
  Attempt("A text", [&] { WriteText(topLeft, text, fontPixels, colour); });
}

void GdiplusDrawing::Blit(const PixelView& view, const PixelRect& source, Point to) {
  if (view.bits == nullptr || !HasPixels()) return;
  const PixelRect from = Overlap(source, view.area);
  const PixelRect target =
      Writable(PixelRect{to.x + from.x - source.x, to.y + from.y - source.y, from.w, from.h});
  if (target.w <= 0 || target.h <= 0) return;
  // Where the first pixel that may be written comes from, in the view.
  const int sourceX = from.x + (target.x - (to.x + from.x - source.x)) - view.area.x;
  const int sourceY = from.y + (target.y - (to.y + from.y - source.y)) - view.area.y;
  const std::size_t viewStride = static_cast<std::size_t>(view.area.w) * 4;
  FinishDrawing();
  for (int row = 0; row < target.h; ++row) {
    const std::uint8_t* in = view.bits + static_cast<std::size_t>(sourceY + row) * viewStride +
                             static_cast<std::size_t>(sourceX) * 4;
    std::memcpy(pixels_->Row(target.y + row) + static_cast<std::ptrdiff_t>(target.x) * 4, in,
                static_cast<std::size_t>(target.w) * 4);
  }
}

int GdiplusDrawing::ClipDeviceContext() {
  if (!clip_) return 0;
  const int saved = SaveDC(dc_);
  IntersectClipRect(dc_, clip_->x, clip_->y, clip_->x + clip_->w, clip_->y + clip_->h);
  return saved;
}

void GdiplusDrawing::BlitEnlarged(const PixelView& view, const PixelRect& source,
                                  const PixelRect& to) {
  if (view.bits == nullptr || source.w <= 0 || source.h <= 0) return;
  const int scaleX = to.w / source.w;
  const int scaleY = to.h / source.h;
  // Only the source pixels the view holds; beyond it the target keeps what
  // it has.
  const PixelRect held = Overlap(source, view.area);
  if (scaleX <= 0 || scaleY <= 0 || held.w <= 0 || held.h <= 0) return;
  if (graphics_) f_->Flush(graphics_.get(), Gdiplus::FlushIntentionSync);
  const BITMAPINFO info = ToBitmapInfo(Make32BitTopDownInfoHeader(view.area.w, view.area.h));
  const int saved = ClipDeviceContext();
  // GDI repeats each pixel when stretching by a whole factor, and draws on
  // any device context, the window's own too.
  SetStretchBltMode(dc_, COLORONCOLOR);
  // A top-down picture's source rectangle is given by its lower-left
  // corner, counted from the bottom row.
  StretchDIBits(dc_, to.x + (held.x - source.x) * scaleX, to.y + (held.y - source.y) * scaleY,
                held.w * scaleX, held.h * scaleY, held.x - view.area.x,
                view.area.h - (held.y - view.area.y) - held.h, held.w, held.h, view.bits, &info,
                DIB_RGB_COLORS, SRCCOPY);
  if (saved != 0) RestoreDC(dc_, saved);
}

void GdiplusDrawing::InterfaceText(const PixelRect& box, const std::string& text, Colour colour) {
  if (text.empty()) return;
  if (graphics_) f_->Flush(graphics_.get(), Gdiplus::FlushIntentionSync);
  const int saved = ClipDeviceContext();
  {
    const SelectedObject font(dc_, interfaceFont_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(colour.red, colour.green, colour.blue));
    RECT area{box.x, box.y, box.x + box.w, box.y + box.h};
    const std::wstring wide = Utf8ToWide(text);
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (saved != 0) RestoreDC(dc_, saved);
}

}  // namespace morrowlin::win32
