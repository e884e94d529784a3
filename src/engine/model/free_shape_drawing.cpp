// Drawing a free shape: its body and outline, shadow or stacked frames,
// picture, text, the number of the box it hangs on, and the connector of a
// description label to its box.

#include "engine/model/free_shape.h"

#include "engine/model/arrow_table.h"
#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/fill_painter.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/object_colors.h"
#include "engine/model/picture_list.h"
#include "engine/model/style_drawing.h"
#include "engine/platform/cdc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

// Off screen, in any other render mode, nothing is skipped for being outside the visible area,
// because both visibility tests here ask this first.
bool OnScreen() { return RenderMode() == kRenderScreen; }

// Arrow size classes above 2 draw as class 0.
int LabelArrowSizeClass(int depthNibble) { return depthNibble > 2 ? 0 : depthNibble; }

}  // namespace

void FreeShape::Draw(CDC* dc) {
  if (!dc) return;
  const Rect r = GetRect();
  const FreeShapeType type = GetShapeType();
  const quint8 frames = StyleAttributes::kShadow | StyleAttributes::kStackedFrames;
  // Text and label shapes never get a shadow, nor do types this program
  // does not know, which draw their text only.
  const bool hasBody = type == FreeShapeType::Rectangle || type == FreeShapeType::RoundedRectangle ||
                       type == FreeShapeType::Ellipse || type == FreeShapeType::Picture;
  // Shadow and frames reach beyond the shape's own rectangle, so they are drawn before the
  // visibility test on r. With the order swapped, a shape just outside the view would lose the
  // part of its shadow that is still inside it. DrawShadow makes its own test with the larger
  // area.
  if (hasBody && (m_style.flags & frames)) DrawShadow(dc);
  if (OnScreen() && !dc->RectVisible(r)) return;
  switch (type) {
    case FreeShapeType::Rectangle:
    case FreeShapeType::RoundedRectangle:
    case FreeShapeType::Ellipse:
      DrawBody(dc, r);
      break;
    case FreeShapeType::Picture:
      // The border goes first, so the picture lies over it wherever the two overlap.
      DrawBorderRect(dc);
      if (DiagramModel* model = GetModel()) model->GetPictureList().DrawById(dc, r, GetPictureIndex());
      break;
    default:
      break;
  }
  DrawShapeText(dc);
  // A description label shows its tie to the box by a connector line, while every other type may
  // show the box's number instead.
  if (type != FreeShapeType::DescriptionLabel) {
    DrawAnchorNumber(dc, r);
    return;
  }
  DrawLabelConnector(dc);
}

void FreeShape::DrawGradient(CDC* dc, const Rect& r) const {
  FillPainter& painter = GetFillPainter();
  if (m_style.lineColor == kPaletteBlack)
    painter.SetupFromStyle(m_fill, m_style);
  else
    painter.Setup(m_fill, m_style.lineColor, m_style.lineWidth);
  if (GetShapeType() == FreeShapeType::Ellipse)
    painter.FillEllipse(dc, r);
  else
    painter.FillRect(dc, r);
  // The painter comes from GetFillPainter and is not owned by the shape, so its prepared state is
  // dropped once the fill is done and this shape's setup is not taken for ready by a later fill.
  painter.SetPrepared(false);
}

// A gradient goes through the fill painter, which takes line colour and width itself, so no pen or
// brush is selected for it. Otherwise the outline call both fills and frames, with the style's
// brush and pen.
void FreeShape::DrawBody(CDC* dc, const Rect& r) {
  if (m_style.flags & StyleAttributes::kGradient) {
    DrawGradient(dc, r);
    return;
  }
  const Pen oldPen =
      dc->SelectObject(Pen{PenStyleFromCode(m_style.penStyle), m_style.lineWidth, GetLineDrawColor(m_style.lineColor)});
  const Brush oldBrush = dc->SelectObject(GetFillBrush(m_style));
  DrawOutline(dc, r);
  // The old objects go back in reverse order of selection, which leaves the device context as the
  // caller had it.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void FreeShape::DrawOutline(CDC* dc, const Rect& r) const {
  switch (GetShapeType()) {
    case FreeShapeType::RoundedRectangle: {
      // The corner measure is a quarter of the shorter side, the same both ways, so corners stay
      // even on long shapes: 100 by 40 gives 10. Sides shorter than 4 give 0.
      const int e = std::min(r.Width(), r.Height()) / 4;
      dc->RoundRect(r, Point(e, e));
      break;
    }
    case FreeShapeType::Ellipse:
      dc->Ellipse(r);
      break;
    default:
      dc->Rectangle(r);
      break;
  }
}

// Draws what lies behind the body, so it must run before DrawBody. The distance grows with the
// frame depth: at depth 3, d is three times kFrameStep, and the visible test widens the rectangle
// by d on all four sides to cover the farthest copy.
void FreeShape::DrawShadow(CDC* dc) {
  const int depth = GetFrameDepth(m_style);
  const int d = kFrameStep * depth;
  if (OnScreen()) {
    Rect reach = GetRect();
    reach.InflateRect(d, d);
    if (!dc->RectVisible(reach)) return;
  }
  // With both flags set the shadow wins and no stacked frames are drawn. A shadow is one outline
  // in the shadow colour for pen and brush, while frames repeat the shape's own line and fill
  // colours. The pen is 1 wide in both cases, whatever the style's line width.
  const bool shadow = m_style.flags & StyleAttributes::kShadow;
  const int penColour = shadow ? m_style.shadowColor : m_style.lineColor;
  const int brushColour = shadow ? m_style.shadowColor : m_style.fillColor;
  const Pen oldPen = dc->SelectObject(Pen{PenStyleFromCode(m_style.penStyle), 1, GetLineDrawColor(penColour)});
  const Brush oldBrush = dc->SelectObject(Brush::Solid(GetDrawColor(brushColour)));
  if (shadow) {
    DrawOutline(dc, GetFrameRect(d));
  } else {
    // The farthest copy first, so that the nearer ones lie on it.
    for (int k = depth; k >= 1; --k) {
      const Rect r = GetFrameRect(kFrameStep * k);
      if (m_style.flags & StyleAttributes::kGradient)
        DrawGradient(dc, r);
      else
        DrawOutline(dc, r);
    }
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void FreeShape::DrawShapeText(CDC* dc) {
  if (m_text.isEmpty()) return;
  // The runs are laid out only when there are none, for example after ReadFreeShape has emptied
  // them, so repeated drawing does not pay for the layout again.
  if (m_subObjects.IsEmpty()) UpdateTextLayout();
  DrawTextInFrame(dc, *this, GetRect());
}

// False means only that the font was not found. Having nothing to show, because the shape is not
// anchored, the option is off or the box is missing, counts as success.
bool FreeShape::DrawAnchorNumber(CDC* dc, const Rect& r) {
  const DiagramModel* model = GetModel();
  if (!IsAnchored() || !model || !GetAnchorNumberOption(model)) return true;
  const Box* box = GetAnchorBox();
  if (!box) return true;
  const LogFont* font = GetFont(m_textFormat.fontIndex);
  if (!font) return false;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  const Font oldFont = dc->SelectObject(Font::FromLogFont(*font));
  dc->TextOut(r.left + 2, r.top + 2, QString::number(box->GetNumber()));
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
  return true;
}

// The line leaves the label on the side facing the box, judged by the two centres, and ends at the
// middle of the box's near edge. Equal centres count as the box being on the left.
void FreeShape::DrawLabelConnector(CDC* dc) {
  const Box* box = GetAnchorBox();
  if (!box) return;
  const Pen oldPen =
      dc->SelectObject(Pen{PenStyleFromCode(m_style.penStyle), m_style.lineWidth, GetLineDrawColor(m_style.lineColor)});
  const Rect label = GetRect();
  const Rect boxRect = box->GetRect();
  const Point c1 = label.CenterPoint();
  const Point c2 = boxRect.CenterPoint();
  Point start;
  Point end;
  if (c2.x > c1.x) {
    start = {label.right, c1.y};
    end = {boxRect.left, c2.y};
    // Too small a gap moves the start and not the end, so the line keeps its horizontal reach and
    // may begin inside the label. Were the length 20, a label ending at 100 and a box starting at
    // 105 would give a start at 85.
    if (boxRect.left - label.right < kLabelConnectorLength) start.x = boxRect.left - kLabelConnectorLength;
  } else {
    start = {label.left, c1.y};
    end = {boxRect.right, c2.y};
    if (label.left - boxRect.right < kLabelConnectorLength) start.x = boxRect.right + kLabelConnectorLength;
  }
  dc->MoveTo(start);
  dc->LineTo(end);
  const Brush oldBrush = dc->SelectObject(Brush::Solid(GetPaletteColor(m_style.shadowColor)));
  // A label reuses style fields that other shapes need for their body: the frame depth gives the
  // arrow size, the shadow colour fills the heads, and the fill pattern picks the arrow at the
  // label end. FormatByte picks the one at the box end. Both arrow values are stored one higher
  // than the arrow's index, so 0 means no arrow and 1 means arrow 0.
  const int sizeClass = LabelArrowSizeClass(GetFrameDepth(m_style));
  const int boxEndArrow = m_format.Get(BoxFormat::Field::FormatByte);
  if (boxEndArrow > 0) DrawArrowHead(*dc, end, start, boxEndArrow - 1, sizeClass);
  if (m_style.fillPattern > 0) DrawArrowHead(*dc, start, end, m_style.fillPattern - 1, sizeClass);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

}  // namespace vorrel
