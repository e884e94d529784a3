/*
 * Implements the free line's anchoring, formatting, drawing and stored record. The anchor holds a
 * box index and the distance from that box's centre to the line's first point, so code that moves
 * the first point by hand must move the offset too. Drawing takes the base line first, then a
 * polygon's text, then the anchor number. WriteFreeLine produces the newest layout, while
 * ReadFreeLine branches on the file version to accept older ones as well.
 */
#include "engine/model/free_line.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/object_format.h"
#include "engine/model/object_list.h"
#include "engine/model/style_drawing.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/archive.h"
#include "engine/platform/cdc.h"
#include "engine/platform/file_version.h"
#include "engine/platform/stored_geometry.h"
#include "engine/platform/view_window.h"

namespace vorrel {

namespace {
constexpr qint64 kStoredPointSize = 8;
}  // namespace

FreeLine::FreeLine() { SetKind(kFreeLineKind); }

FreeLine::FreeLine(ObjectRefList& points) : FreeLine() { SetPointsFromList(points); }

// With the first point at (30, 40) and the box centre at (10, 10) the offset is (20, 30). A line
// without points is measured as if its first point were the origin.
void FreeLine::AttachTo(int boxIndex, int x, int y) {
  const Point first = m_points.empty() ? Point() : m_points.front();
  m_anchor = {boxIndex, {first.x - x, first.y - y}, 0};
}

void FreeLine::MoveBy(int dx, int dy, int /*flag*/) {
  Offset(dx, dy);
  OnFirstPointMoved(dx, dy);
}

// Keeps the offset equal to the real distance from the box; otherwise the next layout update would
// pull the line back to its old place.
void FreeLine::OnFirstPointMoved(int dx, int dy) {
  if (IsAnchored()) m_anchor.offset.Offset(dx, dy);
}

void FreeLine::Invalidate(ViewWindow* view) {
  if (!view) return;
  const DiagramModel* model = GetModel();
  const ViewZoom* zoom = model ? model->GetZoom() : nullptr;
  const Point scroll = view->GetScrollPosition();
  for (std::size_t i = 0; i < m_points.size(); ++i) {
    Rect r = GetPointGripRect(m_points[i].x, m_points[i].y);
    // Zoom comes before scrolling, and the margin after both, so that the margin has the same
    // width at any zoom.
    if (zoom) zoom->ScaleRect(r);
    r.OffsetRect(-scroll.x, -scroll.y);
    // The first point gets 2 + 10 = 12 units, the others 2.
    const int margin = kInvalidateMargin + (i == 0 ? kFirstPointExtraMargin : 0);
    r.InflateRect(margin, margin);
    view->InvalidateRect(r, true);
  }
}

void FreeLine::ApplyFormat(const ObjectFormat& format) {
  format.ApplyLineTo(m_attributes);
  format.ApplyStyleTo(m_style);
  format.ApplyTextTo(m_textFormat);
  format.ApplyFillTo(m_fill);
}

void FreeLine::ApplyDefaultFormat() {
  // The kind is read before the format is applied, because it selects which defaults to use.
  const bool polygon = m_attributes.GetKind() == LineAttributes::kKindPolygon;
  ObjectFormat format = polygon ? DefaultFreePolygonFormat() : DefaultFreeLineFormat();
  // The tool that drew the line chose its kind.
  format.line[kLineKind] = ObjectFormat::kUnchanged;
  ApplyFormat(format);
}

void FreeLine::Draw(CDC* dc) {
  if (!dc) return;
  LineBase::Draw(dc);
  if (m_attributes.GetKind() == LineAttributes::kKindPolygon) DrawPolygonText(dc);
  DrawAnchorNumber(dc);
}

void FreeLine::DrawPolygonText(CDC* dc) {
  if (m_text.isEmpty()) return;
  // The layout is made on demand: an empty run list means that it was dropped or never built.
  if (m_subObjects.IsEmpty()) UpdateTextLayout();
  DrawTextInFrame(dc, *this, GetRect());
}

void FreeLine::DrawAnchorNumber(CDC* dc) {
  const DiagramModel* model = GetModel();
  // A model is needed for both the option and the box list, and the first point for the number's
  // position.
  if (!IsAnchored() || m_points.empty() || !model || !GetAnchorNumberOption(model)) return;
  BoxList* boxes = model->GetBoxList();
  const Box* box = boxes ? boxes->GetAt(m_anchor.boxIndex) : nullptr;
  const LogFont* font = GetFont(0);
  if (!box || !font) return;
  const BkMode oldMode = dc->SetBkMode(BkMode::Transparent);
  // The caller's font and background mode are put back below, so later drawing on the same context
  // is not affected.
  const Font oldFont = dc->SelectObject(Font::FromLogFont(*font));
  dc->TextOut(m_points.front().x - 2, m_points.front().y + 2, QString::number(box->GetNumber()));
  dc->SelectObject(oldFont);
  dc->SetBkMode(oldMode);
}

void FreeLine::Serialize(Archive& ar) { WriteFreeLine(ar, *this); }

// The order of the fields is the file format; a change here needs a version branch in
// ReadFreeLine.
void WriteFreeLine(Archive& ar, const FreeLine& line) {
  line.WriteCommon(ar);
  line.m_attributes.WriteLineAttributes(ar);
  ar.WriteInt32(line.GetPointCount());
  for (const Point& p : line.m_points) ar.WritePoint(p);
  ar.WriteInt32(line.m_anchor.boxIndex);
  ar.WriteInt32(line.m_anchor.offset.x);
  ar.WriteInt32(line.m_anchor.offset.y);
  ar.WriteInt32(line.m_anchor.remapped);
  ar.WriteCountedString(line.m_text);
}

void ReadFreeLine(Archive& ar, FreeLine& line) {
  const int version = GetFileVersion();
  line.ReadCommon(ar);
  if (version >= kFreeLinePackedAttributesVersion) {
    line.m_attributes.ReadLineAttributes(ar);
  } else {
    // One old record supplies the line attributes, the style and the text format, which are
    // separate members here.
    const LegacyLineAttributes legacy = LineAttributes::ReadLegacyLineAttributes(ar);
    line.m_attributes.FromLegacy(legacy);
    line.m_style.FromLegacy(legacy);
    line.m_textFormat.SetFromPackedAttributes(legacy);
  }
  const qint32 n = ar.ReadInt32();
  if (n > 0) {
    // The count is checked before the resize, so a damaged value is caught before it decides how
    // much memory to take.
    ar.CheckCount(n, kStoredPointSize);
    line.m_points.resize(static_cast<std::size_t>(n));
    for (Point& p : line.m_points) p = ReadBoundedPoint(ar);
  }
  line.m_anchor.boxIndex = ar.ReadInt32();
  line.m_anchor.offset.x = ar.ReadInt32();
  line.m_anchor.offset.y = ar.ReadInt32();
  // Older records have no such field; skipping the read keeps the following fields aligned.
  if (version >= kFirstVersionWithAnchorFlag) line.m_anchor.remapped = ar.ReadInt32();
  // The layer byte stands between anchor and text, so it must be read exactly here.
  if (version < kFreeLinePackedAttributesVersion) line.SetLayer(ar.ReadUInt8());
  line.m_text = ar.ReadCountedString();
  // Any runs laid out for the previous text are dropped; drawing a polygon builds them again.
  line.m_subObjects.RemoveAll();
  // The fill stands alone at the end of the record in versions 6311 to 6313 only.
  if (version >= kFreeLineFillVersion && version < kFreeLinePackedAttributesVersion) line.m_fill.Read(ar);
}

}  // namespace vorrel
