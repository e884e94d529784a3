#pragma once

// The device context that all drawing code draws on: the screen, a printer
// page, a picture or metafile being exported, or a recording in a test.
// It keeps the drawing state (pen, brush, font, colours, modes, mapping,
// clipping, current position) and the saved states; the back ends only turn
// finished calls into output. Every coordinate a caller passes is logical.

#include "engine/platform/brush.h"
#include "engine/platform/colorref.h"
#include "engine/platform/dc_mapping.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/font.h"
#include "engine/platform/geometry.h"
#include "engine/platform/pen.h"
#include "engine/platform/text_metrics.h"

#include <QRegion>
#include <QString>

#include <optional>
#include <span>
#include <vector>

class QImage;

namespace vorrel {

class DrawTextLayout;
struct GradientFill;

enum class BkMode : int {
  Transparent = 1,
  Opaque = 2,
};

// How the pen and the fills combine with what is already there; the XOR
// forms let rubber bands and drag feedback erase themselves when drawn twice.
enum class Rop2 : int {
  Not = 6,         // inverts the destination
  XorPen = 7,
  NotXorPen = 10,
  CopyPen = 13,
};

// Indexes of CDC::GetDeviceCaps.
enum class DeviceCap : int {
  HorzRes = 8,  // device width in pixels
  VertRes = 10,
  LogPixelsX = 88,
  LogPixelsY = 90,
};

class CDC {
 public:
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  // --- Device -------------------------------------------------------------
  bool IsPrinting() const { return m_printing; }
  int GetDeviceCaps(DeviceCap index) const;

  // --- Drawing objects: descriptions, selected by value; each call gives
  // back the one it replaces, so the caller can put it back.
  Pen SelectObject(const Pen& pen);
  Brush SelectObject(const Brush& brush);
  Font SelectObject(const Font& font);
  const Pen& GetCurrentPen() const { return m_state.pen; }
  const Brush& GetCurrentBrush() const { return m_state.brush; }
  const Font& GetCurrentFont() const { return m_state.font; }

  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_state.textColor; }
  // Fills the gaps of dashed pens, the background of hatch brushes and the
  // cells of text in the opaque background mode.
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_state.bkColor; }
  BkMode SetBkMode(BkMode mode);
  BkMode GetBkMode() const { return m_state.bkMode; }
  Rop2 SetROP2(Rop2 mode);
  Rop2 GetROP2() const { return m_state.rop2; }

  // --- Mapping --------------------------------------------------------------
  MapMode SetMapMode(MapMode mode) { return m_state.mapping.SetMapMode(mode); }
  MapMode GetMapMode() const { return m_state.mapping.GetMapMode(); }
  Point SetWindowOrg(Point org) { return m_state.mapping.SetWindowOrg(org); }
  Point SetWindowOrg(int x, int y) { return SetWindowOrg(Point(x, y)); }
  Point GetWindowOrg() const { return m_state.mapping.GetWindowOrg(); }
  Size SetWindowExt(Size ext) { return m_state.mapping.SetWindowExt(ext); }
  Size SetWindowExt(int cx, int cy) { return SetWindowExt(Size(cx, cy)); }
  Size GetWindowExt() const { return m_state.mapping.GetWindowExt(); }
  Point SetViewportOrg(Point org) { return m_state.mapping.SetViewportOrg(org); }
  Point SetViewportOrg(int x, int y) { return SetViewportOrg(Point(x, y)); }
  Point GetViewportOrg() const { return m_state.mapping.GetViewportOrg(); }
  Size SetViewportExt(Size ext) { return m_state.mapping.SetViewportExt(ext); }
  Size SetViewportExt(int cx, int cy) { return SetViewportExt(Size(cx, cy)); }
  Size GetViewportExt() const { return m_state.mapping.GetViewportExt(); }
  const DcMapping& GetMapping() const { return m_state.mapping; }

  void LPtoDP(Point* points, int count = 1) const;
  void LPtoDP(Rect* rect) const;
  void DPtoLP(Point* points, int count = 1) const;
  void DPtoLP(Rect* rect) const;

  // --- Clipping (the region itself is kept in device pixels) ---------------
  // Narrows the clip region to the logical rectangle; false when nothing
  // remains visible.
  bool IntersectClipRect(const Rect& rect);
  // Replaces the clip region by a device region; null removes clipping.
  void SelectClipRgn(const QRegion* deviceRegion);
  // The logical bounds of what can still be drawn on.
  Rect GetClipBox() const;
  // Whether any part of the logical rectangle lies in the clip region (or on
  // the device, without one).
  bool RectVisible(const Rect& rect) const;

  // --- Saved states -------------------------------------------------------
  // Gives the level of the saved state (1 for the first).
  int SaveDC();
  // level > 0: that state, dropping those saved after it; level < 0: that
  // many states back (-1 the last). False, with nothing changed, when there
  // is no such state.
  bool RestoreDC(int level);

  // --- Lines ----------------------------------------------------------------
  Point MoveTo(Point p);
  Point MoveTo(int x, int y) { return MoveTo(Point(x, y)); }
  Point GetCurrentPosition() const { return m_state.position; }
  // To the point, itself left out, which becomes the current position.
  bool LineTo(Point p);
  bool LineTo(int x, int y) { return LineTo(Point(x, y)); }
  bool Polyline(std::span<const Point> points);
  bool PolyPolyline(std::span<const Point> points, std::span<const int> counts);
  // Cubic curves: a start point and three points per segment.
  bool PolyBezier(std::span<const Point> points);
  // The part of the ellipse in the rectangle from the radial through start
  // counter-clockwise to the radial through end (all around when they meet).
  bool Arc(const Rect& rect, Point start, Point end);

  // Anti-aliased strokes with round ends, independent of the selected pen:
  // each segment of the points, or one cubic curve through four points.
  // width is logical; 0 draws one device pixel wide.
  bool SmoothPolyline(std::span<const Point> points, COLORREF color, int width);
  bool SmoothBezier(std::span<const Point> points, COLORREF color, int width);

  // --- Filled figures: outlined with the pen, filled with the brush. The
  // right and bottom edges of rectangles lie outside what is drawn.
  bool Rectangle(const Rect& rect);
  bool Rectangle(int l, int t, int r, int b) { return Rectangle(Rect(l, t, r, b)); }
  bool RoundRect(const Rect& rect, Point ellipse);
  bool Ellipse(const Rect& rect);
  bool Pie(const Rect& rect, Point start, Point end);
  // Closed automatically; odd-even filling.
  bool Polygon(std::span<const Point> points);
  // Fills the polygon with the gradient, anti-aliased, ignoring the selected
  // pen and brush, then strokes its outline when the fill has one.
  bool GradientPolygon(std::span<const Point> points, const GradientFill& fill);
  bool PolyPolygon(std::span<const Point> points, std::span<const int> counts);

  // --- Areas --------------------------------------------------------------
  // Fills with the brush only, ignoring the pen and the mix mode.
  void FillRect(const Rect& rect, const Brush& brush);
  void InvertRect(const Rect& rect);
  // The dotted frame of a focused or dragged item; drawing it twice erases it.
  void DrawFocusRect(const Rect& rect);
  // Stretches the image over the rectangle, smoothly.
  void DrawImage(const Rect& rect, const QImage& image);

  // --- Text ------------------------------------------------------------------
  // The point is the top-left corner of the text cell (turned with the
  // font's escapement).
  bool TextOut(int x, int y, const QString& text);
  // Formats the text in the rectangle with the kDt* flags; with kDtCalcRect
  // only measures, into rect.
  int DrawText(const QString& text, Rect* rect, unsigned format);
  Size GetTextExtent(const QString& text) const;
  TextMetric GetTextMetrics() const;
  const TextMetrics& GetTextMeasure() const { return *m_metrics; }
  // Null puts back the back end's own metrics.
  void SetTextMeasure(const TextMetrics* metrics);

  // Everything a drawing call depends on; SaveDC keeps a copy of it.
  struct State {
    Pen pen;
    Brush brush;
    Font font;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    BkMode bkMode = BkMode::Opaque;
    Rop2 rop2 = Rop2::CopyPen;
    DcMapping mapping;
    std::optional<QRegion> clip;  // device pixels; none means the whole device
    Point position;
  };
  const State& GetState() const { return m_state; }

 protected:
  // deviceBounds: the drawable area in device pixels.
  CDC(const TextMetrics& defaultMetrics, Size dpi, const Rect& deviceBounds, bool printing);

  // The back ends' part. The state in force is GetState(); geometry comes in
  // logical units, already checked (enough points, matching counts).
  virtual void OnLine(Point from, Point to) = 0;
  virtual void OnPolyline(std::span<const Point> points) = 0;
  virtual void OnPolyPolyline(std::span<const Point> points, std::span<const int> counts) = 0;
  virtual void OnPolyBezier(std::span<const Point> points) = 0;
  virtual void OnArc(const Rect& rect, Point start, Point end) = 0;
  // The pen here is the smooth stroke's own (solid, width, colour).
  virtual void OnSmooth(std::span<const Point> points, const Pen& pen, bool bezier) = 0;
  virtual void OnRectangle(const Rect& rect) = 0;
  virtual void OnRoundRect(const Rect& rect, Point ellipse) = 0;
  virtual void OnEllipse(const Rect& rect) = 0;
  virtual void OnPie(const Rect& rect, Point start, Point end) = 0;
  virtual void OnPolygon(std::span<const Point> points) = 0;
  virtual void OnGradientPolygon(std::span<const Point> points, const GradientFill& fill) = 0;
  virtual void OnPolyPolygon(std::span<const Point> points, std::span<const int> counts) = 0;
  virtual void OnFillRect(const Rect& rect, const Brush& brush) = 0;
  virtual void OnInvertRect(const Rect& rect) = 0;
  virtual void OnFocusRect(const Rect& rect) = 0;
  virtual void OnImage(const Rect& rect, const QImage& image) = 0;
  virtual void OnTextOut(Point origin, const QString& text) = 0;
  virtual void OnDrawText(const QString& text, const Rect& rect, unsigned format, const DrawTextLayout& layout) = 0;

 private:
  const TextMetrics* m_defaultMetrics;
  const TextMetrics* m_metrics;
  Rect m_deviceBounds;
  bool m_printing;
  State m_state;
  std::vector<State> m_saved;
};

}  // namespace vorrel
