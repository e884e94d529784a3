/*
 * Rebuilds connector lines from packed records whose fields are read strictly in stored order. The
 * list reader first creates and adds all lines, then fills them, because a line finds its boxes
 * through the layer of the list that holds it. Resetting the format is a separate step that needs
 * the route, the end boxes and their rectangles in place, and the file version still set.
 */
#include "engine/model/legacy_line_record.h"

#include "engine/model/connector_line.h"
#include "engine/model/legacy_box_record.h"
#include "engine/model/line_attributes.h"
#include "engine/model/line_layer.h"
#include "engine/model/line_list.h"
#include "engine/model/text_style.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/legacy_text.h"
#include "engine/platform/stored_geometry.h"

#include <memory>
#include <vector>

namespace vorrel {

namespace {

constexpr int kStoredFormatBytes = 10;
constexpr int kIgnoredLabelBytes = 16;
constexpr int kIgnoredTrailerBytes = 2;
constexpr int kLegacyStoredPointSize = 8;
constexpr int kNoBox = -1;

// Connection side codes of a line end.
constexpr int kSideTop = 1;
constexpr int kSideRight = 4;
constexpr int kSideBottom = 7;
constexpr int kSideLeft = 10;

// The two bytes left at zero hold the route direction, jump style and both connection sides, so no
// side is known until ResetLegacyFormat sets it.
LegacyLineAttributes ReadStoredFormat(Archive& ar) {
  quint8 bytes[kStoredFormatBytes];
  ar.ReadRaw(bytes, kStoredFormatBytes);
  // The record's last word is not stored; it stays zero.
  LegacyLineAttributes legacy;
  for (int i = 0; i < kStoredFormatBytes; ++i) legacy.Set(PackedField{i, 0, 8}, bytes[i]);
  LineAttributes::RemapLegacyKind(legacy);
  // The codes must be converted exactly once, before FromLegacy copies them: 12 becomes 18, and a
  // second pass would turn that into 19.
  LineAttributes::RemapLegacyArrows(legacy);
  return legacy;
}

Box* BoxAt(const LineLayer* layer, qint32 index) {
  if (!layer || index <= kNoBox) return nullptr;
  return layer->GetBoxAt(index);
}

// The side of the box through which a route leaving it at p goes.
int SideTowards(const Rect& box, Point p) {
  // Height decides first: for a box spanning x 0 to 100 and y 0 to 50, the point (150, 20) gives
  // the right side, but (150, 80) gives the bottom although it also lies to the right.
  if (p.y > box.top && p.y < box.bottom) return p.x > box.right ? kSideRight : kSideLeft;
  return p.y > box.bottom ? kSideBottom : kSideTop;
}

}  // namespace

void ReadLegacyLine(ConnectorLine& line, Archive& ar) {
  namespace V = LegacyRecordVersion;
  const int version = GetFileVersion();
  const LegacyLineAttributes legacy = ReadStoredFormat(ar);
  line.GetAttributes().FromLegacy(legacy);
  line.GetStyle().FromLegacy(legacy);
  line.GetTextFormat()->SetFromPackedAttributes(legacy);

  const LineLayer* layer = line.GetLineLayer();
  line.SetStartBox(BoxAt(layer, ar.ReadInt32()));
  line.SetEndBox(BoxAt(layer, ar.ReadInt32()));

  const qint32 n = ar.ReadInt32();
  PointArray points;
  if (n > 0) {
    ar.CheckCount(n, kLegacyStoredPointSize);
    points.resize(static_cast<std::size_t>(n));
    for (Point& p : points) p = ReadBoundedPoint(ar);
  }
  line.SetRoute(points);
  line.SetEndPoint(0, ReadBoundedPoint(ar));
  line.SetEndPoint(1, ReadBoundedPoint(ar));

  // A zero flag means that no label follows. A label may also have length 0, and then only its
  // fixed bytes and the length are consumed.
  if (ar.ReadInt32() != 0) {
    ar.Skip(kIgnoredLabelBytes);
    const qint32 length = ar.ReadInt32();
    if (length > 0) line.SetText(ReadLegacyChars(ar, length));
  }
  // The label's corners: the text is placed afresh by each layout.
  if (version >= V::kFirst) ar.Skip(4 * kLegacyStoredPointSize);
  if (version >= V::kDrawingLayer) line.SetLayer(ar.ReadUInt8());
  if (version >= V::kExtraBytes) ar.Skip(kIgnoredTrailerBytes);
  // This must come after FromLegacy, which overwrites the bit with the stored one.
  if (version < V::kLineShownBit) line.GetAttributes().Set(LineAttributes::Field::Shown, 1);
}

void ReadLegacyLineList(LineList& list, Archive& ar) {
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return;
  // The count is checked against the smallest record, 42 bytes, before any line is made for it.
  ar.CheckCount(n, kMinLegacyLineRecordSize);
  std::vector<ConnectorLine*> lines;
  lines.reserve(static_cast<std::size_t>(n));
  for (qint32 i = 0; i < n; ++i) {
    auto line = std::make_unique<ConnectorLine>();
    lines.push_back(line.get());
    // The list holds the line from here on, so if a later record raises an error, the lines not
    // yet read stay in the list with their defaults.
    list.Add(line.release());
  }
  list.RebuildIndex(1);
  for (ConnectorLine* line : lines) ReadLegacyLine(*line, ar);
  list.ClearNewFlags();
}

void ResetLegacyFormat(ConnectorLine& line, int layerDirection) {
  using F = LineAttributes::Field;
  LineAttributes& attributes = line.GetAttributes();
  attributes.Set(F::OutgoingSide, LineAttributes::kSideAutomatic);
  attributes.Set(F::IncomingSide, LineAttributes::kSideAutomatic);
  attributes.Set(F::RouteDirection, 0);
  attributes.Set(F::JumpStyle, 0);
  const LineLayer* layer = line.GetLineLayer();
  if (!layer || layerDirection > 0 || GetFileVersion() < LegacyRecordVersion::kMoves) return;
  const PointArray& route = line.GetPoints();
  // A route needs a point beyond each end to say where it leaves the box.
  if (route.size() < 2) return;
  // The start looks at the second point and the end at the last but one. In a route of two points
  // each end therefore looks at the other.
  if (const Box* start = line.GetStartBox())
    attributes.Set(F::OutgoingSide, SideTowards(layer->GetRect(start), route[1]));
  if (const Box* end = line.GetEndBox())
    attributes.Set(F::IncomingSide, SideTowards(layer->GetRect(end), route[route.size() - 2]));
}

}  // namespace vorrel
