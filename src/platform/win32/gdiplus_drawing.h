// The drawing role on Windows: GDI+ draws the shapes and the text
// anti-aliased into a 32-bit DIB section selected into a device context
// (the overlay's back buffer, or the output picture); what GDI+ cannot do
// (the marker's multiply, exact copies of pixels) is done on the DIB's own
// bits; GDI fills the opaque rectangles, enlarges pixels and writes the
// interface's text, on any device context. GDI+ is started for a drawing
// only when it first draws with it, so that repainting the overlay's
// outline costs no more than GDI. A GDI+ call that fails is logged and
// leaves out that mark only.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/pixel_types.h"
#include "platform/diagnostics.h"
#include "platform/drawing.h"
#include "platform/win32/gdiplus_handles.h"
#include "platform/win32/gdiplus_library.h"

namespace morrowlin::win32 {

// The pixels of the DIB section selected into a device context, its rows
// top-down.
struct DibPixels {
  std::uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next

  std::uint8_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// The 32-bit DIB section selected into `dc`, or nothing for any other
// bitmap. Whether its rows run top-down cannot be asked (Wine reports every
// DIB section's height as positive): it must be made so.
std::optional<DibPixels> DibPixelsOf(HDC dc);

class GdiplusDrawing : public Drawing {
 public:
  // The marker and the copies of pixels need a 32-bit top-down DIB section
  // selected into `dc` while this lives (the rest draws on any device
  // context); `gdiplus` and `log` must outlive it. InterfaceText writes
  // with `interfaceFont` (the system's GUI font when null), which must
  // outlive it too.
  GdiplusDrawing(const GdiplusSession& gdiplus, HDC dc, Diagnostics& log,
                 HFONT interfaceFont = nullptr);
  // The session asked for only when GDI+ first draws: a window that paints
  // its outline alone never loads GDI+.
  using SessionSource = std::function<const GdiplusSession&()>;
  GdiplusDrawing(SessionSource gdiplus, HDC dc, Diagnostics& log, HFONT interfaceFont);
  GdiplusDrawing(const GdiplusDrawing&) = delete;
  GdiplusDrawing& operator=(const GdiplusDrawing&) = delete;
  ~GdiplusDrawing() override;

  // The size Text gives `text`: what the overlay's text box measures with.
  // Nothing wide for an empty text, one line high.
  PixelSize MeasureText(const std::string& text, int fontPixels);

  void SetClip(const std::optional<PixelRect>& clip) override;
  void FillRect(const PixelRect& rect, Colour colour, int alpha) override;
  void OutlineRect(const PixelRect& rect, Colour colour, int width) override;
  void OutlineEllipse(const PixelRect& rect, Colour colour, int width) override;
  void Polyline(const std::vector<Point>& points, Colour colour, int width, int alpha) override;
  void Highlight(const std::vector<Point>& points, Colour colour, int width, int alpha) override;
  void Arrow(Point from, Point to, Colour colour, int width) override;
  void Text(Point topLeft, const std::string& text, int fontPixels, Colour colour) override;
  void NumberedCircle(Point centre, int radius, int number, Colour colour) override;
  void Blit(const PixelView& view, const PixelRect& source, Point to) override;
  void BlitEnlarged(const PixelView& view, const PixelRect& source, const PixelRect& to) override;
  void InterfaceText(const PixelRect& box, const std::string& text, Colour colour) override;

 private:
  void DrawPolyline(const std::vector<Point>& points, Colour colour, int width, int alpha);
  // Opaque lines through `points` with `pen`, `reach` pixels thick either
  // side: only the runs of pieces that reach the clip, each run one figure.
  void DrawClippedLines(const std::vector<Gdiplus::PointF>& points, const GdiplusPen& pen,
                        float reach);
  void DrawHighlight(const std::vector<Point>& points, Colour colour, int width, int alpha);
  // A filled ellipse around `centre` (radii `rx`, `ry`) as a polygon of
  // short sides; false (and logged) when GDI+ refused it.
  bool FillOval(Gdiplus::PointF centre, double rx, double ry, const GdiplusBrush& brush);
  void WriteText(Point topLeft, const std::string& text, int fontPixels, Colour colour);
  template <typename Body>
  void Attempt(const char* what, Body body);
  // False (and logged) when `status` is not Ok.
  bool Succeeded(Gdiplus::GpStatus status, const char* what);
  // Whether the target's pixels can be reached; logged once when not.
  bool HasPixels();
  // Whether GDI+ draws here, started on the first call.
  bool Ready();
  void Start();
  // Narrows what GDI draws to the clip; returns the SaveDC level to restore
  // afterwards, 0 when there is no clip.
  int ClipDeviceContext();
  // An opaque rectangle through GDI, over what GDI+ drew before it.
  void FillOpaque(const PixelRect& rect, Colour colour);
  GdiplusBrush Brush(Colour colour, int alpha);
  GdiplusPen Pen(Colour colour, float width, int alpha, bool round);
  GdiplusFont Font(float pixels, bool bold);
  // Lets everything GDI+ drew reach the bits before they are touched.
  void FinishDrawing();
  // The part of `rect` that may be changed: inside the target and the clip.
  PixelRect Writable(const PixelRect& rect) const;

  SessionSource gdiplus_;
  // The session's functions, once started and usable.
  const GdiplusFunctions* f_ = nullptr;
  Diagnostics& log_;
  bool started_ = false;
  bool toldNoPixels_ = false;
  std::optional<DibPixels> pixels_;
  GdiplusGraphics graphics_;
  HDC dc_;
  // The face for Chinese where it is installed; else fonts are made from the
  // system's message font.
  GdiplusFontFamily family_;
  LOGFONTW messageFont_{};
  GdiplusStringFormat format_;
  HFONT interfaceFont_;
  std::optional<PixelRect> clip_;
};

}  // namespace morrowlin::win32
