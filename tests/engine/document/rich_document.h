#pragma once
// A document with something in every section this program reads: boxes in a
// tree, connector and GOTO lines, the script with its statements and rich
// text, pictures and user shapes, data fields and captions, deployment tables
// with a super header and members, the page layout, the document properties,
// custom colours and an OLE item. The palette and the user-shape library are
// the program's; the scope puts them back.

#include "engine/document/cs_oleclt_item.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/title_box_collection.h"
#include "engine/script/script_compiler.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/util/palette.h"

#include <QString>

#include <array>

namespace vorrel::test {

// Keeps the custom colours and the user-shape library of the program.
class ProgramRecordsScope {
 public:
  ProgramRecordsScope() {
    for (int i = 0; i < kCustomColorCount; ++i) m_colours[i] = GetPaletteColor(kFirstCustomColor + i);
    UserShapePictures().RemoveAll();
  }
  ~ProgramRecordsScope() {
    for (int i = 0; i < kCustomColorCount; ++i) SetPaletteColor(kFirstCustomColor + i, m_colours[i]);
    UserShapePictures().RemoveAll();
    UserShapePictures().ClearIdMap();
    SyntaxWarningList::Global().RemoveAll();
  }

 private:
  std::array<COLORREF, kCustomColorCount> m_colours{};
};

inline const QString kRichScript = QStringLiteral(
    "Order handling\r\n"
    "\r\n"
    "Receive order.\r\n"
    "Is it paid?\r\n"
    "\t(Yes) Ship it.\r\n"
    "\t(No) Send reminder.\r\n"
    "[GOTO = L0001]\r\n"
    "Archive.\r\n"
    "[LABEL = L0001]\r\n"
    "[DESCRIPTION = Archived orders\r\n"
    "stay a year]\r\n");

inline Box* AddBox(DiagramModel& model, const QString& text, Box* parent, Point center) {
  auto* box = new Box(text);
  box->SetCenter(center);
  box->SetHalfSize({40, 20});
  model.GetBoxList()->AddBox(box);
  (parent ? parent : model.GetRootBox())->AddChild(box);
  return box;
}

inline ConnectorLine* Connect(DiagramModel& model, LineList* list, Box* start, Box* end, PointArray route = {}) {
  auto* line = new ConnectorLine(start, end, list->GetLineLayer());
  list->Add(line);
  line->GetPoints() = std::move(route);
  return line;
}

// One layer; the first layer also carries the document's records.
inline void FillRichLayer(LayerList& document, DiagramModel& model, int number) {
  model.SetName(QStringLiteral("Layer %1").arg(number));
  model.SetDescription(QStringLiteral("Processes of layer %1").arg(number));
  model.SetReference(QString::number(number));
  model.SetScriptText(kRichScript);
  model.GetScriptRichText().SetBytes(QByteArray("{\\rtf1\\ansi Order handling\\par}"));
  model.GetCompiler().Compile(model.GetScriptText());
  model.GetTitleBoxes()->Rebuild(model.GetCompiler());
  model.SetSpacing({30, 40});

  Box* receive = AddBox(model, QStringLiteral("Receive order."), nullptr, {100, 50});
  Box* paid = AddBox(model, QStringLiteral("Is it paid?"), receive, {100, 150});
  Box* ship = AddBox(model, QStringLiteral("(Yes) Ship it."), paid, {40, 250});
  Box* remind = AddBox(model, QStringLiteral("(No) Send reminder."), paid, {160, 250});
  Box* archive = AddBox(model, QStringLiteral("Archive."), nullptr, {300, 50});
  ship->SetNotes(QStringLiteral("By courier"));
  ship->GetDataValues().Add(DataValue(12.5, QStringLiteral("12.5")));
  archive->SetDescription(QStringLiteral("Archived orders\rstay a year"));
  int line = 2;
  for (Box* box : {receive, paid, ship, remind, archive}) box->SetFirstScriptLine(line++);

  Connect(model, model.GetConnectorLines(), receive, paid);
  Connect(model, model.GetConnectorLines(), paid, ship)->SetText(QStringLiteral("Yes"));
  Connect(model, model.GetConnectorLines(), paid, remind)->SetProbability(30);
  // GOTO lines keep their routes through a save and an open.
  Connect(model, model.GetGotoLines(), remind, archive, {{160, 270}, {160, 300}, {300, 300}, {300, 70}});

  PictureList& pictures = model.GetPictureList();
  remind->SetPictureIndex(pictures.AddFromBits(QByteArray("picture of a letter"), kImageFilePicture));
  // Written only while a box shows it.
  pictures.AddFromBits(QByteArray("unused picture"), kImageFilePicture);

  auto field = std::make_unique<DataField>();
  field->SetName(QStringLiteral("Cost"));
  field->SetValue(12.5);
  model.GetDataFields().AddField(std::move(field));
  field = std::make_unique<DataField>();
  field->SetName(QStringLiteral("Double cost"));
  field->SetFormula(QStringLiteral("B*2"));
  model.GetDataFields().AddField(std::move(field));
  model.GetProcessFieldNames().append(QStringLiteral("Owner"));

  DeploymentTableList& tables = *model.GetDeploymentTables();
  DeploymentTable* table = tables.AppendTable();
  table->SetHeaderLayout(1);
  table->BuildDefaultLanes();
  table->AppendMember(paid);
  table->AppendMember(ship);
  DeploymentTable* super = tables.AppendTable();
  super->BuildDefaultLanes();
  table->AttachSuperHeader(super);
  super->AppendMember(archive);

  if (number != 1) {
    model.GetOleObjects()->Add(new CS_OLECLT_ITEM);
    return;
  }
  // A user shape in use, and one that is not written.
  UserShapePictures().AddFromBits(QByteArray("spare user shape"), kImageFilePicture);
  UserShapePictures().AddFromBits(QByteArray("user shape of a truck"), kImageFilePicture);
  ship->GetFormat().SetShapeCode(1001);

  document.GetPageLayout().orientation = PageLayout::kLandscape;
  document.GetPageLayout().margins = Rect(500, 600, 700, 800);
  document.SetZoomPercent(75);
  document.SetNextLabelNumber(2);
  document.GetDocumentProperties().author = QStringLiteral("Ann");
  document.GetDocumentProperties().title = QStringLiteral("Orders");
  document.GetDocumentProperties().customProperties.Set(QStringLiteral("Dept"), QStringLiteral("Sales"));
  document.SetWorkSpreadsheet(QByteArray("\x05\0\0\0cells", 9), 5);
  SetPaletteColor(kFirstCustomColor + 2, RGB(10, 20, 30));
}

inline void FillRichDocument(LayerList& document, int layers = 2) {
  for (int i = 1; i <= layers; ++i) {
    FillRichLayer(document, *document.AddLayer(), i);
  }
}

}  // namespace vorrel::test
