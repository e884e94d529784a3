/*
 * Writes a free box as one element with a group for each aspect, and reads the same groups back.
 * WriteBox puts out every group, while ReadBox accepts that groups or single values are absent: it
 * starts from a fresh record, marks the geometry as not given, and overwrites just what the
 * element holds. A value added to one side needs its counterpart on the other, under the same name
 * and in the same group.
 */
#include "xml/xml_free_box_record.h"

#include "util/xml_dom_functions.h"
#include "xml/xml_element_io.h"
#include "xml/xml_line_parts.h"
#include "xml/xml_names.h"
#include "xml/xml_run_font.h"

namespace vorrel {

namespace {

using namespace xml_names;

// Coordinates pass through a local so that they are clamped before they reach the record; a
// missing element leaves the value as it was.
void ReadCoordinate(const QDomNode& parent, int nameId, qint32& value) {
  qint32 read = 0;
  if (XmlReadInt(parent, nameId, read)) value = XmlClampCoordinate(read);
}

}  // namespace

void XmlFreeBoxRecord::WriteBox(QDomElement& freeBoxes) const {
  QDomElement box = XmlAppendElement(freeBoxes, kBox);
  box.setAttribute(LoadIdName(), id);

  QDomElement dimensions = XmlAppendElement(box, kDimensions);
  QDomElement position = XmlAppendElement(dimensions, kBoxPosition);
  XmlAppendInt(position, kX, centreX);
  XmlAppendInt(position, kY, centreY);
  // Width and Height carry half the size, and ReadBox takes them back as halves. Doubling on one
  // side alone would change the box's size with each round trip.
  XmlAppendInt(dimensions, kWidth, halfWidth);
  XmlAppendInt(dimensions, kHeight, halfHeight);

  QDomElement shapeElement = XmlAppendElement(box, kShape);
  XmlAppendInt(shapeElement, kId, shape);

  QDomElement colours = XmlAppendElement(box, kColourInfo);
  XmlAppendText(colours, kColour1, colour1);
  XmlAppendText(colours, kColour2, colour2);
  XmlAppendInt(colours, kAngle, angle);
  XmlAppendInt(colours, kBlend, blend);
  XmlAppendInt(colours, kOpacity, opacity);
  XmlAppendInt(colours, kFocusX, focusX);
  XmlAppendInt(colours, kFocusY, focusY);
  XmlAppendInt(colours, kGradientType, gradientType);
  XmlAppendInt(colours, kGamma, gamma);
  XmlAppendInt(colours, kBrushType, brushType);

  QDomElement frame = XmlAppendElement(box, kBorder);
  XmlAppendInt(frame, kStyle, border.style);
  XmlAppendInt(frame, kWeight, border.weight);
  XmlAppendText(frame, kColour, border.colour);

  QDomElement boxText = XmlAppendElement(box, kBoxText);
  XmlWriteTextRuns(boxText, text);

  QDomElement glue = XmlAppendElement(box, kGlueInfo);
  XmlAppendInt(glue, kGlueBoxId, glueBox);
  XmlAppendInt(glue, kDeltaX, glueOffsetX);
  XmlAppendInt(glue, kDeltaY, glueOffsetY);
}

void XmlFreeBoxRecord::ReadBox(const QDomNode& node) {
  // A null node leaves the record untouched; any other node first clears what it held.
  if (node.isNull()) return;
  *this = XmlFreeBoxRecord{};
  // These marks must follow the reset, which would overwrite them. They let a later step tell a
  // missing position or size from a real 0, and brushType uses -1 in the same way.
  centreX = centreY = halfWidth = halfHeight = kNotGiven;
  brushType = -1;
  XmlReadIdAttribute(node, id);

  const QDomNode dimensions = XmlFindChild(node, kDimensions);
  if (XmlNodeExists(node, dimensions)) {
    const QDomNode position = XmlFindChild(dimensions, kBoxPosition);
    if (XmlNodeExists(dimensions, position)) {
      ReadCoordinate(position, kX, centreX);
      ReadCoordinate(position, kY, centreY);
    }
    ReadCoordinate(dimensions, kWidth, halfWidth);
    ReadCoordinate(dimensions, kHeight, halfHeight);
  }
  const QDomNode shapeElement = XmlFindChild(node, kShape);
  // text() joins the text of all descendants, so the number is found inside the ID child that
  // WriteBox makes as well as directly in the shape element. Two children holding 5 and 7 would
  // read as 57.
  if (XmlNodeExists(node, shapeElement)) shape = XmlTextToInt(shapeElement.toElement().text());

  const QDomNode colours = XmlFindChild(node, kColourInfo);
  if (XmlNodeExists(node, colours)) {
    XmlReadText(colours, kColour1, colour1);
    XmlReadText(colours, kColour2, colour2);
    XmlReadInt(colours, kAngle, angle);
    XmlReadInt(colours, kBlend, blend);
    XmlReadInt(colours, kOpacity, opacity);
    XmlReadInt(colours, kFocusX, focusX);
    XmlReadInt(colours, kFocusY, focusY);
    XmlReadInt(colours, kGradientType, gradientType);
    XmlReadInt(colours, kGamma, gamma);
    XmlReadInt(colours, kBrushType, brushType);
  }
  const QDomNode frame = XmlFindChild(node, kBorder);
  if (XmlNodeExists(node, frame)) {
    // Unlike the coordinates, the style and weight are taken as they come, without clamping.
    XmlReadInt(frame, kStyle, border.style);
    XmlReadInt(frame, kWeight, border.weight);
    XmlReadText(frame, kColour, border.colour);
  }
  // The text group is passed on without an existence check, so XmlReadRichText also gets the
  // result of a failed search.
  XmlReadRichText(text, XmlFindChild(node, kBoxText), XmlRunDefaultFont());
  const QDomNode glue = XmlFindChild(node, kGlueInfo);
  if (XmlNodeExists(node, glue)) {
    XmlReadInt(glue, kGlueBoxId, glueBox);
    // The offsets are clamped like positions, while the glued box's ID is kept as read.
    ReadCoordinate(glue, kDeltaX, glueOffsetX);
    ReadCoordinate(glue, kDeltaY, glueOffsetY);
  }
}

}  // namespace vorrel
