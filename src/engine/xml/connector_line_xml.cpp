// A connector or GOTO line and its exchange record of the XML form. Every
// change a record brings goes through a format snapshot applied to the line
// as the only selected object, as a user's change through a dialog would.

#include "engine/xml/connector_line_xml.h"

#include "engine/model/arrow_table.h"
#include "engine/model/box.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_format.h"
#include "engine/model/object_list.h"
#include "engine/model/sole_selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/util/rich_text_conversion.h"

namespace vorrel {

namespace {

using F = LineAttributes::Field;

// Exact connection positions are percentages of a box side; anything else
// means the middle.
constexpr int kXmlMiddlePosition = 50;
constexpr int kMaxPosition = 100;
// The style value of the pen style and the line width, and the first of the
// three values of the arrow fill's own colour.
constexpr int kPenStyleValue = 4;
constexpr int kLineWidthValue = 5;
constexpr int kFillColourValue = 0;
constexpr int kLineColourValue = 2;
constexpr int kArrowFillRgbValue = ObjectFormat::kFirstRgbValue + StyleAttributes::kSecondFillRgb * 3;
// Connection points per box side.
constexpr int kPointsPerSide = 3;
constexpr int kSideCount = 4;

int ExactPosition(int position) { return position <= 0 || position > kMaxPosition ? kXmlMiddlePosition : position; }

int SideToRecord(int code) {
  if (code < 0 || code >= kPointsPerSide * kSideCount) return XmlLineRecord::kSideAutomatic;
  return code / kPointsPerSide + 1;
}

// The middle connection point of the side; -1 for a value that names none.
int SideFromRecord(int side) {
  if (side < XmlLineRecord::kSideTop || side > XmlLineRecord::kSideLeft) return -1;
  return (side - 1) * kPointsPerSide + 1;
}

int FieldMaximum(PackedField field) { return (1 << field.width) - 1; }

// A value the line takes whatever it is, as long as its field can hold it.
void TakeInRange(qint32& target, int value, int maximum) {
  if (value >= 0 && value <= maximum) target = value;
}

}  // namespace

XmlLineRecord ToXmlRecord(ConnectorLine& line, int offset, RtfRunCache* texts) {
  XmlLineRecord record;
  ObjectFormat s;
  s.CopyFrom(&line);
  ObjectList* owner = line.GetOwnerList();
  // The list's index gives the position without a walk per line.
  if (owner) owner->GetIndexArray();
  record.id = (owner ? line.GetPosition() : 0) + 1;
  if (offset != -1) record.id += offset;

  record.kind = s.line[kLineKind];
  record.lineStyle = s.style[kPenStyleValue];
  record.lineWidth = s.style[kLineWidthValue];
  record.corners = s.line[kLineCorners];
  record.lineColour = ColorToHexString(GetPaletteColor(s.style[kLineColourValue]));
  record.routeDirection = s.line[kLineRouteDirection];
  record.routeScheme = s.line[kLineRouteScheme];
  record.incomingPosition = ExactPosition(s.line[kLineIncomingPosition]);
  record.outgoingPosition = ExactPosition(s.line[kLineOutgoingPosition]);
  record.incomingSide = SideToRecord(s.line[kLineIncomingSide]);
  record.outgoingSide = SideToRecord(s.line[kLineOutgoingSide]);
  record.points = line.GetPoints();
  // The runs only: the plain text is left empty.
  if (texts)
    record.textRuns = texts->Convert(*line.GetRichText(), 0);
  else
    RtfToTextRuns(record.textRuns, *line.GetRichText(), 0);
  record.textRuns.SetPosition(s.line[kLineTextAlignment]);
  record.textRuns.SetLocation(s.line[kLineTextEnd]);
  record.startArrow = s.line[kLineStartArrow];
  record.endArrow = s.line[kLineEndArrow];
  record.arrowSize = s.line[kLineArrowSize];
  record.fillColour = ColorToHexString(
      RGB(s.style[kArrowFillRgbValue], s.style[kArrowFillRgbValue + 1], s.style[kArrowFillRgbValue + 2]));
  return record;
}

void ApplyXmlRecord(ConnectorLine& line, const XmlLineRecord* record, XmlLineApplyCache* cache) {
  if (!record) return;
  XmlLineApplyCache single;
  XmlLineApplyCache& read = cache ? *cache : single;
  // One snapshot takes every value and goes to the line once: each value
  // has a field of its own, so no value depends on another's being applied
  // first.
  ObjectFormat s;
  s.CopyFrom(&line);
  ObjectFormat own = s;

  // Sides and positions.
  s.line[kLineIncomingPosition] = ExactPosition(record->incomingPosition);
  s.line[kLineOutgoingPosition] = ExactPosition(record->outgoingPosition);
  if (const int side = SideFromRecord(record->incomingSide); side >= 0) s.line[kLineIncomingSide] = side;
  if (const int side = SideFromRecord(record->outgoingSide); side >= 0) s.line[kLineOutgoingSide] = side;

  // Style, arrows and colours. Values that their field cannot hold, such as
  // the -1 of an element the file lacks, leave the line's own.
  if (record->kind > 0) TakeInRange(s.line[kLineKind], record->kind, FieldMaximum(F::Kind));
  if (record->lineStyle > 0) TakeInRange(s.style[kPenStyleValue], record->lineStyle, UINT8_MAX);
  if (record->lineWidth > 0) TakeInRange(s.style[kLineWidthValue], record->lineWidth, UINT8_MAX);
  TakeInRange(s.line[kLineCorners], record->corners, FieldMaximum(F::Corners));
  if (!record->lineColour.isEmpty()) s.style[kLineColourValue] = read.colours.Get(record->lineColour).paletteIndex;
  TakeInRange(s.line[kLineRouteDirection], record->routeDirection, FieldMaximum(F::RouteDirection));
  TakeInRange(s.line[kLineStartArrow], record->startArrow, ArrowTable::kFigureCount);
  TakeInRange(s.line[kLineEndArrow], record->endArrow, ArrowTable::kFigureCount);
  TakeInRange(s.line[kLineArrowSize], record->arrowSize, FieldMaximum(F::ArrowSize));
  if (!record->fillColour.isEmpty()) {
    const XmlColourMemo::Colour fill = read.colours.Get(record->fillColour);
    s.style[kArrowFillRgbValue] = GetRValue(fill.rgb);
    s.style[kArrowFillRgbValue + 1] = GetGValue(fill.rgb);
    s.style[kArrowFillRgbValue + 2] = GetBValue(fill.rgb);
    s.style[kFillColourValue] = fill.paletteIndex;
  }
  TakeInRange(s.line[kLineTextAlignment], record->GetTextAlignment(), FieldMaximum(F::TextAlignment));
  TakeInRange(s.line[kLineTextEnd], record->GetTextEnd(), FieldMaximum(F::TextEnd));
  ApplyFormatChanges(line, s, std::move(own));

  // The text, unless the end box shows it already (a branch label).
  const QString& text = record->GetText();
  const Box* endBox = line.GetEndBox();
  if (text.isEmpty() || (endBox && endBox->GetText().contains(text))) return;
  line.SetText(text);
  // A line's text has no leading tabs: only a box's text is indented.
  line.GetRichText()->SetBytes(read.texts.Convert(record->textRuns, 0));
  DiagramModel* model = line.GetModel();
  SendMessage(model ? model->GetEditView() : nullptr, kMsgObjectTextChanged);
}

}  // namespace vorrel
