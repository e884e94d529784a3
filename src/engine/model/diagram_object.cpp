/*
 * Implements what diagram objects share: smooth strokes, stored colours, font look-ups and the
 * common stored part. The layer is found by walking from the owner list to the model, and from
 * there to the font table or, through the layer list, to the controller and view. That walk can
 * end early, so the look-ups then answer with null, -1 or a default. Segment strokes all pass
 * through DrawLineSegment, while curves go straight to the device context.
 */
#include "engine/model/diagram_object.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_views.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_format.h"
#include "engine/model/object_handle.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/platform/archive.h"
#include "engine/platform/cdc.h"
#include "engine/platform/file_version.h"
#include "engine/platform/pen.h"
#include "engine/util/cached_downcast.h"
#include "engine/util/font_table.h"
#include "engine/util/rich_text_conversion.h"

#include <QPainterPath>

namespace vorrel {

namespace {
// Documents up to this version keep the common part in the old format record.
constexpr int kLastVersionWithoutCommonPart = 6313;
constexpr int kPointGripHalf = 3;
// A cubic curve takes a start point, two control points and an end point.
constexpr std::size_t kCurvePointCount = 4;
}  // namespace

// The selection is reached through the owner list, so an object that has already lost its owner
// skips that step. Derived parts are gone by now, and virtual calls on the object reach only this
// class's versions.
DiagramObject::~DiagramObject() {
  ForgetHandledObject(this);
  if (DiagramModel* model = GetModel()) {
    if (Selection* selection = model->GetSelection()) selection->Forget(this);
  }
}

void DiagramObject::DrawLineAA(CDC* dc, const Point (&points)[2], int mode) {
  if (!dc || mode != kSmoothSegments) return;
  DrawLineSegment(dc, GetSmoothPen(), points[0].x, points[0].y, points[1].x, points[1].y);
}

void DiagramObject::DrawPolylineAA(CDC* dc, std::span<const Point> points, int mode, QPainterPath* path) {
  if (!dc) return;
  // Curves are passed on without path, so only straight segments are ever collected in it.
  if (mode != kSmoothSegments) {
    DrawPolylineAA2(dc, points, mode);
    return;
  }
  const Pen pen = GetSmoothPen();
  // Written as i + 1 < size() because size() - 1 would wrap round for an empty span. Three points
  // give two segments, one point gives none.
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    AddPathLineAndDraw(dc, pen, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, path);
}

void DiagramObject::DrawPolylineAA2(CDC* dc, std::span<const Point> points, int mode) {
  if (!dc) return;
  const Pen pen = GetSmoothPen();
  if (mode == kSmoothSegments) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      DrawLineSegment(dc, pen, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
  } else if (mode == kSmoothCurve && points.size() >= kCurvePointCount) {
    // Points after the fourth are ignored, and fewer than four draw nothing.
    dc->SmoothBezier(points.first(kCurvePointCount), pen.color, pen.width);
  }
}

void DiagramObject::AddPathLineAndDraw(CDC* dc, const Pen& pen, int x1, int y1, int x2, int y2, QPainterPath* path) {
  if (path) {
    // Like a line added to an open figure: joined to what the path holds.
    const QPointF from(x1, y1);
    // Qt would start an empty path at (0, 0), so the first segment has to move to its own start.
    // If the path ends at (10, 0), a segment from (10, 0) adds one line, while one from (15, 5)
    // adds a joining line first. The joining line goes into the path only and is not stroked on
    // dc.
    if (path->elementCount() == 0)
      path->moveTo(from);
    else if (path->currentPosition() != from)
      path->lineTo(from);
    path->lineTo(x2, y2);
  }
  // dc is not checked from here on, so the caller must pass one that is not null.
  DrawLineSegment(dc, pen, x1, y1, x2, y2);
}

void DiagramObject::DrawLineSegment(CDC* dc, const Pen& pen, int x1, int y1, int x2, int y2) {
  const Point segment[] = {{x1, y1}, {x2, y2}};
  dc->SmoothPolyline(segment, pen.color, pen.width);
}

Pen DiagramObject::GetSmoothPen() const {
  return {PenStyle::Solid, m_style.lineWidth, m_style.GetRgb(StyleAttributes::kLineRgb)};
}

// Only the rectangles from GetRect are compared, not the drawn outlines, so two slanted lines can
// count as intersecting without touching.
bool DiagramObject::Intersects(const DiagramObject* other) const {
  if (!other) return false;
  Rect overlap;
  return overlap.IntersectRect(GetRect(), other->GetRect());
}

void DiagramObject::UpdateStoredColors() {
  DiagramModel* model = GetModel();
  ObjectList* list = GetOwnerList();
  if (!model || !list) return;
  ObjectFormat current;
  current.CopyFrom(this);
  // The object's format as it stands, taken once: a document read has every
  // object come through here.
  ObjectFormat changes = current;
  // From here current holds the recomputed colours while changes still holds the state before, and
  // comparing the two styles shows whether there is anything to apply.
  current.RecomputeStoredColors();
  // Most objects of a current document already hold their palette's colours.
  if (current.style == changes.style) return;
  changes.Diff(current);
  // The change set goes to this object alone, as the list applies one to
  // its selected objects, but without selecting it: a document of older
  // files has every object updated so as it is read, and a selection change
  // a time would cost the whole list each.
  const int font = model->GetFontTable().FindOrAdd(changes.logFont);
  // An index equal to the one in the change set is replaced by kUnchanged, which marks a value to
  // be left alone. With 4 held and 4 found, kUnchanged goes in; with 4 held and 7 found, 7 does.
  changes.text.fontIndex = font == changes.text.fontIndex ? ObjectFormat::kUnchanged : font;
  ApplyFormat(changes);
}

// The comparison comes before the narrowing to quint8; a plain cast would turn 256 into 0. Any
// call on a hidden object clears its flag, whatever the value.
void DiagramObject::SetSelected(int value) { m_selected = IsHidden() ? 0 : static_cast<quint8>(value != 0); }

ObjectList* DiagramObject::GetOwnerList() const { return CachedDowncast<ObjectList>(GetOwner()); }

DiagramModel* DiagramObject::GetModel() const {
  const ObjectList* list = GetOwnerList();
  return list ? list->GetModel() : nullptr;
}

ViewController* DiagramObject::GetViewController() const {
  const DiagramModel* model = GetModel();
  const LayerList* layers = model ? model->GetLayerList() : nullptr;
  return layers ? layers->GetController() : nullptr;
}

ViewWindow* DiagramObject::GetViewWnd() const {
  const DiagramModel* model = GetModel();
  const LayerList* layers = model ? model->GetLayerList() : nullptr;
  const LayerViews* views = layers ? layers->GetViews() : nullptr;
  return views ? views->GetViewWnd() : nullptr;
}

// The qualified name is needed: a plain GetFileVersion() would find this member again and recurse
// without end.
int DiagramObject::GetFileVersion() { return ::vorrel::GetFileVersion(); }

const LogFont* DiagramObject::GetFont(int index) const {
  DiagramModel* model = GetModel();
  return model ? model->GetFontTable().GetFont(index) : nullptr;
}

// The default is filled in first, so the caller gets a usable font even when the index, or the
// object's own one, is not found. The result is a copy and can be changed without touching the
// font table.
LogFont DiagramObject::GetLogFont(int index) const {
  LogFont font;
  InitDefaultLogFont(font);
  if (index == -1) index = m_textFormat.fontIndex;
  if (const LogFont* own = GetFont(index)) font = *own;
  return font;
}

// Const covers the object only: the look-up may add an entry to the model's font table.
int DiagramObject::GetFontIndex(const LogFont& font) const {
  DiagramModel* model = GetModel();
  return model ? model->GetFontTable().FindOrAdd(font) : -1;
}

int DiagramObject::GetFontIndexOf(const ImportedTextFormat& description) const {
  LogFont font;
  InitDefaultLogFont(font);
  ApplyRunFormatToLogFont(description, font);
  return GetFontIndex(font);
}

COLORREF DiagramObject::GetTextColor(int index) const {
  return GetLineDrawColor(index == -1 ? m_textFormat.colourIndex : index);
}

// With a half size of 3, the point (10, 20) gives the rectangle from (7, 17) to (13, 23).
Rect DiagramObject::GetPointGripRect(int x, int y) {
  return {x - kPointGripHalf, y - kPointGripHalf, x + kPointGripHalf, y + kPointGripHalf};
}

// SetText is virtual and may touch the other two parts, so rich text and format are assigned after
// it and end up as content gives them.
void DiagramObject::SetTextContent(const TextContent& content) {
  SetText(content.text);
  m_richText.Assign(content.richText);
  m_textFormat.CopyFrom(content.format);
}

int DiagramObject::GetSelectionType() const {
  switch (m_kind) {
    case kBoxKind:
      return kBoxSelection;
    case kConnectorLineKind: {
      const DiagramModel* model = GetModel();
      // Connector and GOTO lines share one kind code, so the owning list tells them apart. A line
      // that reaches no model is reported as a GOTO line.
      const bool connector = model && GetOwner() == model->GetObjectList(DiagramModel::kConnectorLineSlot);
      return connector ? kConnectorLineSelection : kGotoLineSelection;
    }
    case kFreeShapeKind:
      return kFreeShapeSelection;
    case kFreeLineKind:
      return kFreeLineSelection;
    case kDeploymentTableKind:
      return kDeploymentTableSelection;
    default:
      return kNoSelectionType;
  }
}

// The order is the file format and must match ReadCommon step for step. Kind, selection and mark
// are not part of it.
void DiagramObject::WriteCommon(Archive& ar) const {
  ar.WriteUInt8(m_level);
  m_richText.Write(ar);
  m_fill.Write(ar);
  m_textFormat.Write(ar);
  m_style.Write(ar);
}

void DiagramObject::ReadCommon(Archive& ar) {
  // Returns before taking any bytes, so the archive position and the object's members stay as they
  // were.
  if (GetFileVersion() <= kLastVersionWithoutCommonPart) return;
  m_level = ar.ReadUInt8();
  m_richText.Read(ar);
  m_fill.Read(ar);
  m_textFormat.Read(ar);
  m_style.Read(ar);
}

}  // namespace vorrel
