// A box drawn on a device context: its shape with fill and outline (or its
// picture), the laid-out text, the markers beside it, and the shadows and
// stacked frames that the box list draws behind all boxes.

#include "engine/model/box.h"
#include "engine/model/diagram_model.h"
#include "engine/model/fill_painter.h"
#include "engine/model/object_colors.h"
#include "engine/model/picture_list.h"
#include "engine/model/placed_run.h"
#include "engine/model/shape_library.h"
#include "engine/model/style_drawing.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/cdc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace vorrel {

namespace {

constexpr int kLockIconSize = 16;

bool OnScreen() { return RenderMode() == kRenderScreen; }

// A small padlock: a grey shackle over a golden body with a keyhole.
QImage MakeLockIcon() {
  QImage icon(kLockIconSize, kLockIconSize, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing, true);
  QPen shackle(QColor(80, 80, 80));
  shackle.setWidthF(2.0);
  p.setPen(shackle);
  p.setBrush(Qt::NoBrush);
  QPainterPath bow;
  bow.moveTo(4.5, 8.0);
  bow.lineTo(4.5, 5.0);
  // The arc starts at the left post's upper end and runs clockwise over the top to (11.5, 5),
  // where the right post goes down.
  bow.arcTo(QRectF(4.5, 1.5, 7.0, 7.0), 180.0, -180.0);
  bow.lineTo(11.5, 8.0);
  p.drawPath(bow);
  p.setPen(QPen(QColor(120, 80, 0), 1.0));
  p.setBrush(QColor(230, 180, 40));
  // The body begins at 7.5 and is drawn after the shackle, so it covers the posts' ends at 8.
  p.drawRoundedRect(QRectF(2.5, 7.5, 11.0, 7.5), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 40, 0));
  p.drawEllipse(QRectF(6.5, 9.0, 3.0, 3.0));
  p.drawRect(QRectF(7.5, 11.0, 1.0, 2.5));
  return icon;
}

const QImage& LockIcon() {
  // The icon is painted at the first call and shared by all boxes after that.
  static const QImage icon = MakeLockIcon();
  return icon;
}

}  // namespace

void BoxBase::DrawLockIcon(CDC* dc) const {
  // The viewer's reader cannot move a box, so the lock says nothing to them.
  if (IsViewerBuild()) return;
  if (!dc || GetPositionLock() == kLockOff) return;
  const DiagramModel* model = GetModel();
  if (!model || !model->GetDisplayOptions().lockIcons) return;
  const Rect marker = GetMarkerRect(kLockIconMarker);
  const QImage& icon = LockIcon();
  // The icon starts at the right edge of the marker rectangle and keeps its own size, whatever the
  // size of the marker.
  dc->DrawImage(Rect(marker.right, marker.top, marker.right + icon.width(), marker.top + icon.height()), icon);
}

Rect Box::GetFrameRect(int d) const { return vorrel::GetFrameRect(m_style, GetRect(), d); }

// Draws the outline with its fill first, then the text, then the markers, so that each lies over
// the one before. Picture boxes branch off early and keep the same order. Shadows and stacked
// frames are not drawn here but by DrawFrames.
void Box::Draw(CDC* dc) {
  if (!dc || IsHidden() || !IsVisible() || GetHalfSize().cx == 0) return;
  const Rect rect = GetRect();
  if (CullsOutsideClip() && !dc->RectVisible(rect)) return;
  if (GetPictureIndex() > 0) {
    DrawPictureBox(dc);
    return;
  }
  int fill = m_style.fillColor;
  const int line = m_style.lineColor;
  if (const DiagramModel* model = GetModel(); model && model->GetDisplayOptions().pathDisplay) {
    const AnalysisPreferences& path = GetPreferences().analysis;
    if (m_style.flags & StyleAttributes::kTopLevelCopy) fill = path.boxColor;
    // The path colour is set last and wins over the box colour. A selected box counts as part of
    // the path only while path selection is on.
    if (HasState(kPathHighlight) || (IsSelected() && model->GetDisplayOptions().pathSelection)) fill = path.pathColor;
  }
  // A width of 1 is drawn as the thinnest pen.
  const int width = m_style.lineWidth == 1 ? 0 : m_style.lineWidth;
  const int shape = m_format.GetShapeCode();
  // A gradient goes through the shared fill painter, which must be set up for this box before
  // DrawShape. The other branch selects a pen and a brush and puts the old ones back.
  if (m_style.flags & StyleAttributes::kGradient) {
    // Palette black is also the index under which a style keeps a colour of its own as RGB, so the
    // painter gets the whole style here and not just the index.
    if (line == kPaletteBlack) GetFillPainter().SetupFromStyle(m_fill, m_style);
    else GetFillPainter().Setup(m_fill, line, width);
    GetShapeLibrary().DrawShape(dc, rect, shape);
  } else {
    const Brush brush = GetFillBrush(m_style, fill);
    const Pen oldPen = dc->SelectObject(Pen{PenStyleFromCode(m_style.penStyle), width, GetLineDrawColor(line)});
    const Brush oldBrush = dc->SelectObject(brush);
    GetShapeLibrary().DrawShape(dc, rect, shape);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
  }
  DrawText(dc);
  DrawMarkers(dc);
}

void Box::DrawPictureBox(CDC* dc) {
  // The border comes first, so the picture is drawn over it.
  DrawBorderRect(dc);
  if (DiagramModel* model = GetModel()) model->GetPictureList().DrawById(dc, GetRect(), GetPictureIndex());
  DrawText(dc);
  DrawMarkers(dc);
}

// Draws the laid-out runs and, if the layer shows them, the box number. Without a font for the box
// neither is drawn. The device context gets its old font, text colour and background mode back at
// the end.
void Box::DrawText(CDC* dc) {
  const LogFont* font = GetFont(m_textFormat.fontIndex);
  if (!dc || !font) return;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  const Font oldFont = dc->SelectObject(Font::FromLogFont(*font));
  const COLORREF oldColour = dc->SetTextColor(GetTextColor(-1));
  Rect rect = GetRect();
  // The first and last run are read below, so the list must not be empty.
  if (!m_subObjects.IsEmpty() && GetPictureIndex() > 0) {
    // The text of a picture box keeps to the top or the bottom of the box.
    const TextMetric tm = dc->GetTextMetrics();
    const int firstTop = m_subObjects.GetRuns().front().top;
    const int lastTop = m_subObjects.GetRuns().back().top;
    if (m_textFormat.verticalAlignment == kAlignTop) {
      // The run tops count from the rectangle's top. With a box top of 100 and a first run at 30
      // the top becomes 70, and the first run lands on 100.
      rect.top -= firstTop;
    } else if (m_textFormat.verticalAlignment == kAlignBottom) {
      // The text height runs from the first run's top to the last run's bottom. With a box bottom
      // of 200, runs at 30 and 50 and a line height of 15 it is 35, so the top becomes 135 and the
      // last run spans 185 to 200.
      rect.top = rect.bottom - (lastTop + tm.height + tm.externalLeading - firstTop) - firstTop;
    }
  }
  m_subObjects.DrawBoxText(dc, rect, *this);
  if (const DiagramModel* model = GetModel(); model && model->GetDisplayOptions().boxNumbers) {
    const BoxNumberingFormat& numbering = model->GetProperties().boxNumbering;
    // If the numbering font is not found, the number is drawn in the box's own font.
    if (const LogFont* numberFont = GetFont(numbering.fontIndex)) dc->SelectObject(Font::FromLogFont(*numberFont));
    dc->SetTextColor(numbering.GetTextColor());
    numbering.DrawLabel(dc, GetRect(), m_style.lineWidth, model->GetName(), GetNumber());
  }
  dc->SetTextColor(oldColour);
  // oldFont was saved before the first selection, so it is the caller's font even if the numbering
  // font was selected in between.
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}

void Box::DrawMarkers(CDC* dc) {
  const DiagramModel* model = GetModel();
  if (!dc || !model) return;
  const LayerDisplayOptions& options = model->GetDisplayOptions();
  bool linksDrawn = false;
  // Off the screen, markers appear only if the layer prints them; each kind also needs its own
  // option.
  if (OnScreen() || options.printMarkers) {
    if (options.attachmentMarkers) DrawAttachmentMarker(dc);
    if (options.linkMarkers) {
      DrawLinkMarkers(dc);
      linksDrawn = true;
    }
    if (options.notesMarkers) DrawNotesMarker(dc);
    if (options.lockIcons) DrawLockIcon(dc);
  }
  // An export gets the link markers even when the layer does not print markers. The flag keeps
  // them from being drawn twice.
  if (!linksDrawn && !OnScreen() && IsExporting() && options.linkMarkers) DrawLinkMarkers(dc);
}

// Draws what lies behind the box: one shadow, or a stack of frames. Shape code 0 and user shapes
// get neither.
void Box::DrawFrames(CDC* dc) {
  if (!dc || IsHidden() || !IsVisible()) return;
  const bool shadow = m_style.flags & StyleAttributes::kShadow;
  const bool stacked = m_style.flags & StyleAttributes::kStackedFrames;
  const int shape = m_format.GetShapeCode();
  if ((!shadow && !stacked) || shape == 0 || shape >= ShapeLibrary::kFirstUserShapeCode) return;
  const int n = m_style.frameDepth & kFrameDepthMask;
  const int d = kFrameStep * n;
  if (CullsOutsideClip()) {
    Rect reach = GetRect();
    // The frames reach beyond the box by up to d, so a box just outside the clip can still have a
    // visible frame.
    reach.InflateRect(d, d);
    if (!dc->RectVisible(reach)) return;
  }
  const bool picture = GetPictureIndex() > 0;
  const PenStyle penStyle = PenStyleFromCode(m_style.penStyle);
  Pen oldPen;
  Brush oldBrush;
  // A style with both flags gets the shadow alone, a single shape at the full depth.
  if (shadow) {
    oldPen = dc->SelectObject(Pen{penStyle, 1, GetLineDrawColor(m_style.shadowColor)});
    oldBrush = dc->SelectObject(Brush::Solid(GetDrawColor(m_style.shadowColor)));
    if (picture) dc->Rectangle(GetFrameRect(d));
    else GetShapeLibrary().DrawShape(dc, GetFrameRect(d), shape);
  } else {
    oldPen = dc->SelectObject(Pen{penStyle, 1, GetLineDrawColor(m_style.lineColor)});
    oldBrush = dc->SelectObject(Brush::Solid(GetDrawColor(m_style.fillColor)));
    // The farthest frame is drawn first so that nearer ones cover it: a depth of 3 draws at 3, 2
    // and 1 steps. A depth of 0 draws none.
    for (int k = n; k >= 1; --k) {
      const Rect r = GetFrameRect(kFrameStep * k);
      if (picture) {
        dc->Rectangle(r);
        continue;
      }
      // The painter is set up again for each frame, directly before its shape is drawn.
      if (m_style.flags & StyleAttributes::kGradient) GetFillPainter().Setup(m_fill, m_style.lineColor, m_style.lineWidth);
      GetShapeLibrary().DrawShape(dc, r, shape);
    }
  }
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

}  // namespace vorrel
