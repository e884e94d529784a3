// A box and its exchange record of the XML form: what a box writes into the
// record before an export, and how a box rebuilt from an imported script
// takes its properties back from the record.

#include "engine/model/box.h"

#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/number_format_list.h"
#include "engine/model/object_format.h"
#include "engine/model/object_rich_text.h"
#include "engine/model/sole_selection.h"
#include "engine/model/value_text.h"
#include "engine/model/xml_box_record.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/stored_geometry.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/color_functions.h"
#include "engine/util/palette.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/util/xml_run_font.h"

#include <algorithm>

namespace vorrel {

namespace {

// The link name of a connection inside the layer.
const QString kPlainLinkName = QStringLiteral("NULL");
// Style values of an attribute snapshot.
constexpr int kFillColourValue = 0;
constexpr int kLineColourValue = 2;
constexpr int kPenStyleValue = 4;
constexpr int kLineWidthValue = 5;
constexpr int kGradientValue = 13;
constexpr int kMaxByte = 0xFF;
constexpr int kMaxShapeCode = 0xFFFF;

int RgbValue(StyleAttributes::RgbSlot slot) { return ObjectFormat::kFirstRgbValue + slot * 3; }

// A palette colour, or the snapshot's own colour of the slot for index 40.
QString ColourText(const ObjectFormat& s, int index, StyleAttributes::RgbSlot slot) {
  if (index != kPaletteBlack) return ColorToHexString(GetPaletteColor(index));
  const int v = RgbValue(slot);
  return ColorToHexString(RGB(s.style[v], s.style[v + 1], s.style[v + 2]));
}

// The palette index of a colour text; a colour the palette lacks becomes
// 40 with its RGB kept in the slot.
int TakeColour(ObjectFormat& s, const QString& text, StyleAttributes::RgbSlot slot) {
  const COLORREF colour = ColorFromHexString(text);
  const int index = GetPaletteIndex(colour);
  if (index == kPaletteBlack) {
    const int v = RgbValue(slot);
    s.style[v] = GetRValue(colour);
    s.style[v + 1] = GetGValue(colour);
    s.style[v + 2] = GetBValue(colour);
  }
  return index;
}

int LineNumber(LineList& list, const ConnectorLine* line) {
  if (!line) return -1;
  list.GetIndexArray();
  return line->GetPosition() + 1;
}

int PositionOf(const Box* box) { return box ? box->GetPosition() + 1 : -1; }

// The layer-list position of the current layer, the layer of every entry.
int CurrentLayerIndex(const DiagramModel* model) {
  LayerList* layers = model ? model->GetLayerList() : nullptr;
  if (!layers) return -1;
  return layers->IndexOf(layers->GetCurrentLayer());
}

}  // namespace

void Box::WalkVisibleOutgoing(LineList* list, const std::function<void(ConnectorLine*, Box*)>& visit) {
  if (!list) return;
  for (ConnectorLine* line : list->LinesFrom(this)) {
    Box* end = line->GetEndBox();
    if (end && end->IsHidden()) {
      // A line into a folded box stands for the line that goes on from it.
      if (!line->IsShown()) continue;
      ConnectorLine* next = list->FindContinuingLine(line);
      if (!next) continue;
      end = next->GetEndBox();
    }
    if (!end || !end->IsVisible()) continue;
    visit(line, end);
  }
}

int Box::CountVisibleOutgoing(Box* box, LineList* list) {
  std::vector<ConnectorLine*> lines;
  CollectVisibleOutgoing(box, list, lines);
  return static_cast<int>(lines.size());
}

void Box::CollectVisibleOutgoing(Box* box, LineList* list, std::vector<ConnectorLine*>& out) {
  if (!box) return;
  // An open decision's line into its continuation is drawn by the branches.
  const Box* continuation = box->IsPlainBox() && box->IsExpanded() ? box->FindFirstUnflaggedChild() : nullptr;
  box->WalkVisibleOutgoing(list, [&](ConnectorLine* line, Box* end) {
    if (continuation && line->GetEndBox() == continuation) return;
    out.push_back(line);
  });
}

void Box::FillConnects(XmlBoxRecord& rec) {
  DiagramModel* model = GetModel();
  LineList* connectors = model ? model->GetConnectorLines() : nullptr;
  const int layer = CurrentLayerIndex(model);
  auto add = [&](const Box* target, int lineId, const QString& linkName) {
    rec.options.push_back({PositionOf(target), lineId, layer, linkName});
  };
  auto lineBetween = [&](const Box* a, const Box* b) -> ConnectorLine* {
    return connectors ? connectors->FindBetweenEitherWay(a, b) : nullptr;
  };

  if (IsPlainBox() && CountBranchChildren() > 0) {
    // A branch that no line joins names line -1, which no line has.
    for (Box* child = m_firstChild; child; child = child->m_nextSibling)
      if (child->IsBranch() && connectors) add(child, LineNumber(*connectors, lineBetween(this, child)), QString());
  } else if (m_firstChild) {
    for (Box* child = m_firstChild; child; child = child->m_nextSibling) {
      ConnectorLine* line = lineBetween(this, child);
      if (GetBoxType() == kBoxTypeLoopHead) {
        add(child, connectors ? LineNumber(*connectors, line) : -1, kPlainLinkName);
      } else if (line && line->IsVisible()) {
        add(child, LineNumber(*connectors, line), kPlainLinkName);
      }
    }
  } else if (connectors) {
    WalkVisibleOutgoing(connectors, [&](ConnectorLine*, Box* end) {
      if (ConnectorLine* line = lineBetween(this, end)) add(end, LineNumber(*connectors, line), kPlainLinkName);
    });
  }

  LineList* gotoLines = model ? model->GetGotoLines() : nullptr;
  if (!gotoLines) return;
  std::vector<ConnectorLine*> gotos;
  CollectVisibleOutgoing(this, gotoLines, gotos);
  const int connectorCount = connectors ? connectors->GetCount() : 0;
  for (ConnectorLine* line : gotos) {
    Box* end = line->GetEndBox();
    if (!end || end->IsHidden()) continue;
    QString label;
    int gotoIndex = -1;
    int labelIndex = -1;
    const ScriptStatementList& statements = model->GetStatements();
    gotoLines->FindGotoStatements(line, statements, gotoIndex, labelIndex);
    if (gotoIndex >= 0 && gotoIndex < statements.GetCount()) label = statements.GetAt(gotoIndex)->m_text;
    add(end, connectorCount + LineNumber(*gotoLines, line), label);
  }
}

void Box::FillRecord(XmlBoxRecord& rec) {
  rec.Reset();
  DiagramModel* model = GetModel();
  if (BoxList* list = dynamic_cast<BoxList*>(GetOwnerList())) list->RebuildIndex(0);
  rec.boxId = GetPosition() + 1;
  rec.parentId = m_parent && !IsTopLevel() && m_parent->GetPosition() >= 0 ? m_parent->GetPosition() + 1 : -1;

  rec.boxType = GetBoxType();
  rec.clusterLayout = m_format.Get(BoxFormat::Field::ShapeNumber);
  rec.boxOrientation = m_format.Get(BoxFormat::Field::Orientation);
  rec.centreX = GetCenter().x;
  rec.centreY = GetCenter().y;
  rec.halfWidth = GetHalfSize().cx;
  rec.halfHeight = GetHalfSize().cy;
  rec.lockMode = GetPositionLock();

  ObjectFormat s;
  s.CopyFrom(this);
  if (s.style[kGradientValue]) {
    rec.colour1 = ColourText(s, s.fill.colour1, StyleAttributes::kFillColor1Rgb);
    rec.colour2 = ColourText(s, s.fill.colour2, StyleAttributes::kFillColor2Rgb);
  } else {
    rec.colour1 = ColourText(s, s.style[kFillColourValue], StyleAttributes::kFillRgb);
  }
  rec.FillFrom(m_fill);
  rec.shapeId = m_format.GetShapeCode();

  FillConnects(rec);

  RtfToTextRuns(rec.boxRuns, m_richText, 1);
  // The Editor keeps a box's formatting with the line end after its last
  // line; that line end is the script's, not a part of the box's text.
  if (!GetText().endsWith(u'\r')) rec.boxRuns.DropFinalParagraphMark();
  rec.boxRuns.SetText(GetText());
  const BoxExtras& extras = ReadExtras();
  RtfToTextRuns(rec.notes, extras.formattedNotes, 0);
  rec.notes.SetText(extras.notes);

  const auto& attachments = extras.attachments.GetEntries();
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const StringTriple& a = attachments[i];
    rec.attachments.push_back({static_cast<qint32>(i + 1), -1, a.GetFirst(), a.GetSecond(), a.GetThird()});
  }

  if (model) {
    const DataFieldList& fields = model->GetDataFields();
    const int valueCount = extras.dataValues.GetCount();
    int i = 0;
    for (const DataField* field = fields.GetFirstField(); field; field = DataFieldList::GetNextField(field), ++i) {
      XmlDataItem item{i, field->GetName(), field->GetFormatKind(), QString(), QString()};
      if (i < valueCount) {
        const DataValue& value = extras.dataValues.GetAt(i);
        const bool plainText = field->GetFormatKind() == 0 && !value.GetText().isEmpty() && !field->HasFormula();
        item.value =
            plainText ? value.GetText() : FormatDataValue(field->GetFormatKind(), value.GetNumber(), QString());
      }
      rec.dataItems.push_back(std::move(item));
    }
    rec.processInfoNames = model->GetProcessFieldNames();
  }
  rec.processInfoValues = m_processStrings;

  rec.border.style = s.style[kPenStyleValue];
  rec.border.weight = s.style[kLineWidthValue];
  rec.border.colour = ColourText(s, s.style[kLineColourValue], StyleAttributes::kLineRgb);
}

void Box::ApplyRecord(XmlBoxRecord& rec) {
  SoleSelectionRun formats(GetModel());
  ApplyRecord(rec, formats);
}

void Box::ApplyRecord(XmlBoxRecord& rec, SoleSelectionRun& formats) {
  rec.box = this;
  DiagramModel* model = GetModel();
  auto* list = dynamic_cast<BoxList*>(GetOwnerList());

  // Locked where the document had the box. A position the record lacks
  // (-1) leaves the box where the layout puts it.
  if (rec.centreX >= 0 && rec.centreY >= 0) {
    ApplyPositionLock(kLockAbsolute);
    SetFixedPoint({std::min(rec.centreX, kMaxStoredCoordinate), std::min(rec.centreY, kMaxStoredCoordinate)});
  }
  if (rec.halfWidth > 0 && rec.halfHeight > 0)
    SetHalfSize({std::min(rec.halfWidth, kMaxStoredCoordinate), std::min(rec.halfHeight, kMaxStoredCoordinate)});

  if (rec.boxType >= 0 && rec.boxType <= kBoxTypeLoopUntil) m_format.SetBoxType(rec.boxType);
  if (rec.clusterLayout >= 0 && rec.clusterLayout <= kMaxByte) m_format.SetShape(rec.clusterLayout);

  // The fill, as a user's colour change.
  const bool first = !IsAbsentXmlColour(rec.colour1);
  const bool second = !IsAbsentXmlColour(rec.colour2);
  ObjectFormat s;
  s.CopyFrom(this);
  if (first && !second) {
    s.style[kFillColourValue] = TakeColour(s, rec.colour1, StyleAttributes::kFillRgb);
    s.style[kGradientValue] = 0;
  } else if (first && second) {
    s.style[kGradientValue] = 1;
    s.fill.colour1 = static_cast<quint8>(TakeColour(s, rec.colour1, StyleAttributes::kFillColor1Rgb));
    s.fill.colour2 = static_cast<quint8>(TakeColour(s, rec.colour2, StyleAttributes::kFillColor2Rgb));
  }
  rec.ApplyTo(s.fill);
  s.fillFlag = 1;
  formats.Apply(*this, s);

  if (rec.shapeId >= 0 && rec.shapeId <= kMaxShapeCode && rec.shapeId != m_format.GetShapeCode()) {
    s.CopyFrom(this);
    s.box[kBoxPartShapeCode] = rec.shapeId;
    formats.Apply(*this, s);
  }

  if (!rec.boxRuns.IsEmpty()) {
    // Runs without formatting leave the box a plain text.
    TextRunArray runs = rec.boxRuns;
    if (XmlRunsCarryFormat(runs)) {
      TextRunsToRtf(runs, m_richText, this);
      // The text layout is made again from the new rich text: one made
      // from the plain text before it would show none of its formatting.
      GetSubObjects().RemoveAll();
      if (list) list->SetLayoutPending(1);
    }
    // The Editor writes the text over the box's lines and moves the lines
    // below by as many lines as the text gained or lost.
    if (EditorPartner* editor = model ? model->GetEditView() : nullptr) editor->ObjectTextChanged(this);
    if (model) model->SetTextGrown(0);
  }

  int added = 0;
  for (const XmlAttachmentItem& item : rec.attachments) {
    if (item.target.isEmpty()) continue;
    if (GetAttachments().Insert(item.target, item.parameters, item.description)) ++added;
  }
  if (added && list) list->CollectBoxesWithAttachments();

  if (!rec.notes.IsEmpty() || !rec.notes.GetText().isEmpty()) {
    TextRunArray runs = rec.notes;
    if (XmlRunsCarryFormat(runs)) TextRunsToRtf(runs, GetFormattedNotes(), 0);
    SetNotes(rec.notes.GetText());
    if (model) model->SetTextGrown(0);
  }

  if (model) ApplyDataItems(rec, *model, list);

  if (model && !rec.processInfoNames.isEmpty()) model->GetProcessFieldNames() = rec.processInfoNames;
  SetProcessStrings(rec.processInfoValues);

  if (rec.border.style >= 0 && rec.border.style <= kMaxByte) m_style.penStyle = static_cast<quint8>(rec.border.style);
  if (rec.border.weight >= 0 && rec.border.weight <= kMaxByte)
    m_style.lineWidth = static_cast<quint8>(rec.border.weight);
  if (!IsAbsentXmlColour(rec.border.colour))
    m_style.lineColor = static_cast<quint8>(GetPaletteIndex(ColorFromHexString(rec.border.colour)));
}

void Box::ApplyDataItems(const XmlBoxRecord& rec, DiagramModel& model, BoxList* list) {
  DataFieldList& fields = model.GetDataFields();
  QStringList names;
  fields.GetNames(names);
  QList<ValueText> created;
  for (const XmlDataItem& item : rec.dataItems) {
    if (item.fieldName.isEmpty() || names.contains(item.fieldName)) continue;
    // A kind outside the table is read as a general number.
    const int kind = item.formatKind >= 0 && item.formatKind <= NumberFormatList::kLastKind ? item.formatKind : 0;
    auto field = std::make_unique<DataField>();
    field->SetName(item.fieldName);
    field->SetFormatKind(kind);
    field->SetFormula(item.formula);
    field->SetVisible(1);
    field->SetValue(0);
    field->SetTextValue(FormatDataValue(kind, 0, QString()));
    created.append(ValueText(0, field->GetTextValue()));
    fields.AddField(std::move(field));
    names.append(item.fieldName);
  }
  if (!created.isEmpty()) {
    if (list)
      list->AddValuesToAllBoxes(created);
    else
      GetDataValues().AddNumbers(created);
    SendMessage(model.GetDataView(), kMsgRefresh);
  }

  // Value i takes entry i when both belong to the same field.
  std::vector<DataFieldValue> values;
  const int count = std::min<int>(ReadExtras().dataValues.GetCount(), names.size());
  for (int i = 0; i < count && i < static_cast<int>(rec.dataItems.size()); ++i) {
    const XmlDataItem& item = rec.dataItems[static_cast<std::size_t>(i)];
    GetDataValues().GetAt(i).SetFieldName(names[i]);
    const int kind = item.formatKind >= 0 && item.formatKind <= NumberFormatList::kLastKind ? item.formatKind : 0;
    values.push_back({item.fieldName, kind, item.value});
  }
  if (values.empty()) return;
  NumberFormatList formatter(0);
  GetDataValues().Reformat(values, formatter);
  // A general field without a formula holds the text itself, as the record
  // was filled; reading it as a number would lose it.
  for (std::size_t i = 0; i < values.size(); ++i) {
    const DataFieldValue& v = values[i];
    const DataField* field = fields.GetField(static_cast<int>(i));
    if (v.m_kind != 0 || v.m_valueText.isEmpty() || !field || field->HasFormula()) continue;
    DataValue& value = GetDataValues().GetAt(static_cast<int>(i));
    if (value.GetFieldName() == v.m_name) value.SetText(v.m_valueText);
  }
}

}  // namespace vorrel
