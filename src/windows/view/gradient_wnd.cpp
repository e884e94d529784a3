/*
 * Paints a preview of a fill with its shadow or cascade and lets the user drag the centre of a
 * path gradient. Paint draws a white box, then hands over to the painter for the current mode,
 * which reads the shared snapshot through Style. Effects go down first, the filled shape over
 * them, and the handle, where shown, on top of the fill. Dragging turns the mouse position into
 * percentages in the same snapshot and schedules a repaint. The snapshot and the object are held
 * as plain pointers, so they must outlive their use here.
 */
#include "windows/view/gradient_wnd.h"

#include "engine/model/color_resolution.h"
#include "engine/model/diagram_object.h"
#include "engine/model/fill_painter.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_base.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_format.h"
#include "engine/model/shape_library.h"
#include "engine/platform/brush.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/pen.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vorrel {

namespace {
// Style values of the snapshot the preview reads.
enum GradientWndStyleValue {
  kGradientWndFillColour = 0,
  kGradientWndPattern = 1,
  kGradientWndLineColour = 2,
  kGradientWndShadowColour = 3,
  kGradientWndPenStyle = 4,
  kGradientWndLineWidth = 5,
  kGradientWndDepth = 6,
  kGradientWndShadow = 7,
  kGradientWndCascade = 8,
  // The first of four consecutive entries, 9 to 12, one for each side in the order left, up,
  // right, down.
  kGradientWndFirstDirection = 9,
  kGradientWndGradient = 13,
};
constexpr int kGradientWndPathBrush = 1;
constexpr int kGradientWndPageColumns = 3;

Brush GradientWndPatternBrush(int pattern, COLORREF colour) {
  // Pattern codes start at 1 and hatch styles at 0, so pattern 3 becomes hatch 2. Codes above 6
  // are treated as 6.
  return Brush::Hatch(static_cast<HatchStyle>(std::clamp(pattern, 1, 6) - 1), colour);
}
}  // namespace

// With this attribute Qt does not clear the background before painting, so paintEvent has to cover
// the whole widget itself.
GRADIENT_WND::GRADIENT_WND(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void GRADIENT_WND::SetObject(DiagramObject* object) {
  m_object = object;
  // The mode is chosen afresh on each call, so a page mode set through SetMode must be set after
  // SetObject.
  m_mode = kObjectMode;
  if (object && object->GetKind() == kFreeLineKind) {
    const LineAttributes* format = object->GetLineFormat();
    if (format && format->GetKind() == LineAttributes::kKindPolygon) m_mode = kPolygonMode;
  }
}

void GRADIENT_WND::Create(const QRect& rect) {
  setGeometry(rect);
  // Set here because a hidden widget gets its resize event only when it is shown, and PlaceHandle
  // needs the size now.
  m_client = Rect(0, 0, rect.width(), rect.height());
  PlaceHandle();
  show();
}

void GRADIENT_WND::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_client = Rect(0, 0, width(), height());
}

// A client of 120 by 100 at the origin gives left 10 and right 110, so the width is 100, the
// height 50, the top 25 and the bottom 75.
Rect GRADIENT_WND::PreviewRectOf(const Rect& client) {
  Rect preview(client.left + kSideMargin, client.top, client.right - kSideMargin, client.bottom);
  const int height = preview.Width() / 2;
  preview.top = client.top + (client.Height() - height) / 2;
  preview.bottom = preview.top + height;
  return preview;
}

// Opposite sides with one direction set shift the rectangle, while both set enlarge it. With d 6
// and only right and down set, (10, 25, 110, 75) becomes (16, 31, 116, 81), the same size moved by
// 6; with all four set it grows by 6 on every side.
Rect GRADIENT_WND::ShadowRectOf(const Rect& preview, int d, const bool (&directions)[4]) {
  Rect shadow = preview;
  shadow.left += directions[0] ? -d : d;
  shadow.top += directions[1] ? -d : d;
  shadow.right += directions[2] ? d : -d;
  shadow.bottom += directions[3] ? d : -d;
  return shadow;
}

Rect GRADIENT_WND::GetShadowRect(int d) const {
  bool directions[4] = {};
  for (int i = 0; i < 4; ++i) directions[i] = Style(kGradientWndFirstDirection + i) != 0;
  return ShadowRectOf(GetPreviewRect(), d, directions);
}

void GRADIENT_WND::PlaceHandle() {
  if (!m_format) return;
  // The percentages refer to the client area, not to the smaller preview: 25 percent of a client
  // 200 wide puts the centre at 50 and the handle from 45 to 55.
  const double x = m_client.left + m_client.Width() * (m_format->fill.extraPercent1 / 100.0);
  const double y = m_client.top + m_client.Height() * (m_format->fill.extraPercent2 / 100.0);
  const Point centre(static_cast<int>(x), static_cast<int>(y));
  m_handle = Rect(centre.x - kHandleSize / 2, centre.y - kHandleSize / 2, centre.x + kHandleSize / 2,
                  centre.y + kHandleSize / 2);
}

// Reads as 0 without a snapshot, so callers need no null test of their own.
int GRADIENT_WND::Style(int n) const { return m_format ? m_format->style[static_cast<std::size_t>(n)] : 0; }

int GRADIENT_WND::ShapeCode() const { return m_format ? m_format->box[kBoxPartShapeCode] : 0; }

bool GRADIENT_WND::HasEffect() const { return Style(kGradientWndShadow) != 0 || Style(kGradientWndCascade) != 0; }

void GRADIENT_WND::SelectSolidPenAndBrush(CDC* dc) const {
  const int pattern = Style(kGradientWndPattern);
  const int colour = Style(kGradientWndFillColour);
  // A pattern takes precedence over a solid fill. A solid fill with the kPaletteBlack index goes
  // through ResolveFillColor; other indexes are looked up in the palette directly.
  if (pattern != 0) {
    dc->SelectObject(GradientWndPatternBrush(pattern, GetPaletteColor(colour)));
  } else {
    dc->SelectObject(
        Brush::Solid(colour == kPaletteBlack && m_format ? ResolveFillColor(*m_format) : GetPaletteColor(colour)));
  }
  dc->SelectObject(Pen{PenStyleFromCode(Style(kGradientWndPenStyle)), Style(kGradientWndLineWidth),
                       GetPaletteColor(Style(kGradientWndLineColour))});
}

void GRADIENT_WND::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  PainterDC dc(painter);
  Paint(&dc);
}

void GRADIENT_WND::Paint(CDC* dc) {
  dc->SelectObject(Pen{});
  dc->SelectObject(Brush::Solid(RGB(255, 255, 255)));
  dc->Rectangle(m_client);
  // The mode painters below dereference m_format without testing it and rely on this return.
  if (!m_format) return;
  switch (m_mode) {
    case kObjectMode:
      PaintObject(dc);
      break;
    case kPagesEachMode:
    case kPagesAcrossMode:
      PaintPages(dc);
      break;
    case kPolygonMode:
      PaintPolygon(dc);
      break;
    default:
      break;
  }
}

void GRADIENT_WND::PaintObject(CDC* dc) {
  ShapeLibrary& library = GetShapeLibrary();
  FillPainter& painter = GetFillPainter();
  const int code = ShapeCode();
  const bool gradient = Style(kGradientWndGradient) != 0;
  // Effects are drawn for shape codes from 1 up to, but not including, the first user shape code;
  // other codes get the main shape alone.
  if (HasEffect() && code != 0 && code < ShapeLibrary::kFirstUserShapeCode) {
    // When both effects are set, the cascade wins.
    const bool shadow = Style(kGradientWndShadow) != 0 && Style(kGradientWndCascade) == 0;
    const int depth = Style(kGradientWndDepth);
    const int penColour = shadow ? Style(kGradientWndShadowColour) : Style(kGradientWndLineColour);
    const int brushColour = shadow ? Style(kGradientWndShadowColour) : Style(kGradientWndFillColour);
    dc->SelectObject(Pen{PenStyleFromCode(Style(kGradientWndPenStyle)), 1, GetDrawColor(penColour)});
    dc->SelectObject(Brush::Solid(GetDrawColor(brushColour)));
    if (shadow) {
      library.DrawShape(dc, GetShadowRect(depth * kDepthUnit), code);
    } else {
      // Runs from the farthest copy to the nearest, so that nearer ones cover those behind: depth
      // 3 draws at distances 9, 6 and 3.
      for (int k = depth; k >= 1; --k) {
        if (gradient) painter.SetupFromFormat(m_format->fill, *m_format, false);
        library.DrawShape(dc, GetShadowRect(k * kDepthUnit), code);
      }
    }
  }
  if (gradient) {
    painter.SetupFromFormat(m_format->fill, *m_format, false);
    // Under a gradient, shape code 0 is drawn as shape 1.
    library.DrawShape(dc, GetPreviewRect(), code == 0 ? 1 : code);
  } else {
    SelectSolidPenAndBrush(dc);
    library.DrawShape(dc, GetPreviewRect(), code);
  }
  PaintHandle(dc);
}

void GRADIENT_WND::PaintPages(CDC* dc) {
  // Hiding the handle also stops dragging, because mousePressEvent tests the same flag.
  if (m_mode == kPagesEachMode) m_handleVisible = false;
  const Rect preview = GetPreviewRect();
  const int third = preview.Width() / kGradientWndPageColumns;
  FillPainter& painter = GetFillPainter();
  if (Style(kGradientWndGradient) != 0) {
    // Here the gradient starts again in each of the three columns; in the other page mode a single
    // gradient spans the whole preview.
    if (m_mode == kPagesEachMode) {
      for (int i = 0; i < kGradientWndPageColumns; ++i) {
        painter.SetupFromFormat(m_format->fill, *m_format, false);
        painter.FillRect(dc, Rect(preview.left + i * third, preview.top, preview.left + (i + 1) * third,
                                  preview.bottom));
      }
    } else {
      painter.SetupFromFormat(m_format->fill, *m_format, false);
      painter.FillRect(dc, preview);
    }
    painter.SetPrepared(false);
    PaintHandle(dc);
  } else {
    SelectSolidPenAndBrush(dc);
    dc->Rectangle(preview);
  }
  // Returns to the default pen so that the column separators do not take on the snapshot's line
  // style. They are drawn last, over the fill.
  dc->SelectObject(Pen{});
  for (int i = 1; i < kGradientWndPageColumns; ++i) {
    dc->MoveTo(preview.left + i * third, preview.top);
    dc->LineTo(preview.left + i * third, preview.bottom);
  }
}

void GRADIENT_WND::PaintPolygon(CDC* dc) {
  auto* line = dynamic_cast<LineBase*>(m_object);
  // The cast also gives null for a null object. Fewer than three points enclose no area, so just
  // the white box remains.
  if (!line || line->GetPointCount() < 3) return;
  if (HasEffect()) {
    const bool shadow = Style(kGradientWndShadow) != 0 && Style(kGradientWndCascade) == 0;
    const int depth = Style(kGradientWndDepth);
    dc->SelectObject(Pen{PenStyleFromCode(Style(kGradientWndPenStyle)), 1,
                         GetDrawColor(shadow ? Style(kGradientWndShadowColour) : Style(kGradientWndLineColour))});
    dc->SelectObject(Brush::Solid(GetDrawColor(shadow ? Style(kGradientWndShadowColour) : Style(kGradientWndFillColour))));
    // A shadow passes through the loop once at full depth, a cascade once for each step. Depth 4
    // gives a single shadow at distance 12, or cascade copies at 12, 9, 6 and 3.
    for (int k = shadow ? 1 : depth; k >= 1; --k) {
      const int d = (shadow ? depth : k) * kDepthUnit;
      const PointArray points = line->GetScaledPoints(GetShadowRect(d));
      dc->Polygon(points);
    }
  }
  const Rect preview = GetPreviewRect();
  const PointArray points = line->GetScaledPoints(preview);
  if (Style(kGradientWndGradient) != 0) {
    FillPainter& painter = GetFillPainter();
    painter.Setup(m_format->fill, Style(kGradientWndLineColour), Style(kGradientWndLineWidth));
    painter.FillPolygon(dc, points, preview);
    painter.SetPrepared(false);
    PaintHandle(dc);
  } else {
    const int pattern = Style(kGradientWndPattern);
    const COLORREF colour = GetPaletteColor(Style(kGradientWndFillColour));
    dc->SelectObject(pattern != 0 ? GradientWndPatternBrush(pattern, colour) : Brush::Solid(colour));
    dc->SelectObject(Pen{PenStyleFromCode(Style(kGradientWndPenStyle)), Style(kGradientWndLineWidth),
                         GetPaletteColor(Style(kGradientWndLineColour))});
    dc->Polygon(points);
  }
}

void GRADIENT_WND::PaintHandle(CDC* dc) const {
  // The centre has a meaning for a path gradient alone, so other brush types show no handle.
  if (m_handleVisible && m_format && m_format->fill.brushType == kGradientWndPathBrush) dc->DrawFocusRect(m_handle);
}

void GRADIENT_WND::MoveHandleTo(Point centre) {
  // Keeping the centre inside the client area holds both percentages below within 0 to 100, which
  // fits their byte.
  centre.x = std::clamp(centre.x, m_client.left, m_client.right);
  centre.y = std::clamp(centre.y, m_client.top, m_client.bottom);
  m_handle = Rect(centre.x - kHandleSize / 2, centre.y - kHandleSize / 2, centre.x + kHandleSize / 2,
                  centre.y + kHandleSize / 2);
  // An empty client area would divide by zero. The division drops the fraction: a centre at 51 in
  // a client 200 wide is stored as 25 percent.
  if (m_format && m_client.Width() > 0 && m_client.Height() > 0) {
    m_format->fill.extraPercent1 = static_cast<quint8>((centre.x - m_client.left) * 100 / m_client.Width());
    m_format->fill.extraPercent2 = static_cast<quint8>((centre.y - m_client.top) * 100 / m_client.Height());
  }
  update();
}

void GRADIENT_WND::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A press is ignored while another widget holds the mouse, so this drag cannot take the grab
  // away from it.
  if (event->button() != Qt::LeftButton || !m_handleVisible || m_dragging || QWidget::mouseGrabber()) return;
  if (!m_handle.PtInRect(Point(p.x(), p.y()))) return;
  // The page's container enables Apply.
  if (QWidget* page = parentWidget()) PostToOwner(page, kMsgSetModified, 1);
  m_dragging = true;
  // The grab keeps move and release events coming when the pointer leaves the preview;
  // mouseReleaseEvent gives it back.
  grabMouse();
}

void GRADIENT_WND::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return;
  const QPoint p = event->position().toPoint();
  MoveHandleTo(Point(p.x(), p.y()));
}

// The release of any button ends the drag. Nothing is left to store, since each move has already
// written the centre to the snapshot.
void GRADIENT_WND::mouseReleaseEvent(QMouseEvent*) {
  if (!m_dragging) return;
  m_dragging = false;
  releaseMouse();
  update();
}

}  // namespace vorrel
