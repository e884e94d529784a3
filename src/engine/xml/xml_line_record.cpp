/*
 * Converts one line record to its "Line" element and back. Writing nests the style values, arrows,
 * text and connections in the properties element and puts the points beside it. Reading resets the
 * record first, requires an ID, then fills points, properties and connections over the defaults.
 * The order of the reads matters where the same value can come from two places.
 */
#include "engine/xml/xml_line_record.h"

#include "engine/util/xml_run_font.h"
#include "engine/xml/xml_child_fields.h"
#include "engine/xml/xml_element_io.h"
#include "engine/xml/xml_line_parts.h"
#include "engine/xml/xml_names.h"
#include "engine/xml/xml_node_lookup.h"

namespace vorrel {

namespace {

using namespace xml_names;

void WriteConnection(XmlOut& connects, int nameId, qint32 side, qint32 position) {
  XmlOut e = XmlAppendElement(connects, nameId);
  XmlAppendInt(e, kSide, side);
  XmlAppendInt(e, kExactPosition, position);
}

// The caller passes the record's own fields, so a connection element that is absent leaves them at
// -1.
void ReadConnection(const XmlNode& e, qint32& side, qint32& position) {
  if (e.IsNull()) return;
  static const XmlFieldIds kConnectionFields{kSide, kExactPosition};
  const XmlChildFields fields(e, kConnectionFields);
  XmlReadInt(fields, kSide, side);
  XmlReadInt(fields, kExactPosition, position);
}

void ReadConnects(XmlLineRecord& r, const XmlNode& connects) {
  if (connects.IsNull()) return;
  static const XmlFieldIds kConnectsFields{kIncoming, kOutgoing};
  const XmlChildFields fields(connects, kConnectsFields);
  ReadConnection(fields.Get(kIncoming), r.incomingSide, r.incomingPosition);
  ReadConnection(fields.Get(kOutgoing), r.outgoingSide, r.outgoingPosition);
}

bool IsNamed(const XmlNode& element, int nameId) { return element.NameIs(XmlElementName(nameId)); }

// The runs of "LineText" are its children but its two placement values.
void ReadLineText(XmlLineRecord& r, const XmlNode& text) {
  // Without the element the record keeps its empty text, and HasText then makes a later export
  // omit it.
  if (text.IsNull()) return;
  // The last of each placement value counts, as elsewhere.
  XmlNode positionNode;
  XmlNode locationNode;
  // Placement values are told from runs by name only; every other child element is taken as a run.
  for (XmlNode e = XmlFirstElement(text); !e.IsNull(); e = XmlNextElement(e)) {
    if (IsNamed(e, kPosition)) {
      positionNode = e;
      continue;
    }
    if (IsNamed(e, kLocation)) {
      locationNode = e;
      continue;
    }
    TextRun run = XmlReadRun(e, XmlRunDefaultFont());
    // The plain text has to be extended before the next statement, because the move may leave
    // run.text empty.
    r.textRuns.AppendText(run.text);
    r.textRuns.Add(std::move(run));
  }
  // The array's present values serve as the starting point for both placements, which are stored
  // only after all runs have been added.
  qint32 position = r.textRuns.GetPosition();
  qint32 location = r.textRuns.GetLocation();
  XmlReadIntOf(positionNode, position);
  XmlReadIntOf(locationNode, location);
  r.textRuns.SetPosition(position);
  r.textRuns.SetLocation(location);
}

}  // namespace

// The plain text and the runs are checked separately, since a record may hold text in one of them
// only; runs that are all empty count as no text.
bool XmlLineRecord::HasText() const {
  if (!textRuns.GetText().isEmpty()) return true;
  for (const TextRun& run : textRuns)
    if (!run.text.isEmpty()) return true;
  return false;
}

void XmlLineRecord::WriteLine(XmlOut& lines) const {
  XmlOut line = XmlAppendElement(lines, kLine);
  line.SetAttribute(LoadIdName(), id);
  WriteProperties(line);
  WritePoints(line);
}

void XmlLineRecord::WriteProperties(XmlOut& line) const {
  XmlOut e = XmlAppendElement(line, kProperties);
  XmlAppendInt(e, kType, kind);
  XmlAppendInt(e, kStyle, lineStyle);
  XmlAppendInt(e, kCorners, corners);
  XmlAppendInt(e, kWeight, lineWidth);
  XmlAppendText(e, kColour, lineColour);
  XmlAppendInt(e, kGoToRouteScheme, routeDirection);
  // The braces fill XmlArrows by position: start, end, size, colour. The arrow colour is held in
  // fillColour, while lineColour was written just above.
  XmlWriteArrows(e, {startArrow, endArrow, arrowSize, fillColour});
  if (HasText()) {
    XmlOut text = XmlAppendElement(e, kLineText);
    XmlWriteTextRuns(text, textRuns);
    XmlAppendInt(text, kPosition, textRuns.GetPosition());
    XmlAppendInt(text, kLocation, textRuns.GetLocation());
  }
  XmlOut connects = XmlAppendElement(e, kConnects);
  WriteConnection(connects, kIncoming, incomingSide, incomingPosition);
  WriteConnection(connects, kOutgoing, outgoingSide, outgoingPosition);
  // ReadLine has no counterpart for this value, so a record read from a file has routeScheme at
  // -1.
  XmlAppendInt(e, kRouteAround, routeScheme);
}

void XmlLineRecord::WritePoints(XmlOut& line) const { XmlWritePoints(line, points); }

void XmlLineRecord::ReadLine(const XmlNode& node) {
  if (node.IsNull()) return;
  // A null node returns before this reset and so leaves the record's former content in place; any
  // other node starts from the defaults.
  Reset();
  qint32 lineId = -1;
  // The ID is checked before anything is stored, so that a line without one does not end up with
  // points or style but no key.
  if (!XmlReadIdAttribute(node, lineId)) return;
  static const XmlFieldIds kLineSections{kProperties, kConnects};
  const XmlChildFields sections(node, kLineSections);
  XmlReadPoints(node, points);
  id = lineId;
  const XmlNode properties = sections.Get(kProperties);
  if (!properties.IsNull()) {
    // The values in the order they are written.
    static const XmlFieldIds kPropertyFields{kType,   kStyle,    kCorners,  kWeight,     kColour,
                                             kGoToRouteScheme, kArrows, kLineText, kConnects};
    const XmlChildFields fields(properties, kPropertyFields);
    XmlReadInt(fields, kType, kind);
    XmlReadInt(fields, kStyle, lineStyle);
    XmlReadInt(fields, kCorners, corners);
    XmlReadInt(fields, kWeight, lineWidth);
    XmlReadText(fields, kColour, lineColour);
    XmlReadInt(fields, kGoToRouteScheme, routeDirection);
    // Seeded from the record so that the copy back below is harmless when there is no arrows
    // element: startArrow then stays -1 and the size 0.
    XmlArrows arrows{startArrow, endArrow, arrowSize, fillColour};
    XmlReadArrows(properties, arrows);
    startArrow = arrows.start;
    endArrow = arrows.end;
    arrowSize = arrows.size;
    fillColour = arrows.colour;
    ReadLineText(*this, fields.Get(kLineText));
    // Connections inside the properties are read first. A second element beside them is read
    // afterwards into the same fields, so its values win where both are given.
    ReadConnects(*this, fields.Get(kConnects));
  }
  // Some writers put the connections beside the properties.
  ReadConnects(*this, sections.Get(kConnects));
}

}  // namespace vorrel
