// A two-layer document written in its XML form, compared with the checked-in
// file, read into a new document and written again.
#include "xml/xml_document_io.h"

#include "app/document_properties.h"
#include "document/diagram_model.h"
#include "document/layer_list.h"
#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "output/page_layout.h"
#include "view/view_controller.h"
#include "xml/xml_dom_io.h"
#include "xml/xml_import_steps.h"
#include "xml_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// The step "Receive order." is looked up by its exact text in MakeFixture, so its wording must
// stay the same in both places. The GOTO jumps forward to a LABEL further down, and the last step
// holds quotes, an ampersand and angle brackets, which XML markup also uses.
const QString kFirstLayer = QStringLiteral(
    "Order handling\r\n\r\n[HEAD]\r\n[LINK = Sales]\r\nReceive order.\r\nIn stock?\r\n\t(Yes) Pick items.\r\n"
    "\tPack items.\r\n\t[GOTO = Ship]\r\n\t(No) Order stock.\r\nKind of customer?\r\n\t(New) Check credit.\r\n"
    "\t(Known) Confirm.\r\n\t(Urgent) Call.\r\n[LOOP]\r\nRepeat checks.\r\n\tCheck one.\r\n\t[UNTIL]\r\n"
    "\tAll checked?\r\n[LABEL = Ship]\r\nShip \"fast\" & <safe> 'now'.\r\n");
// The emoji lies outside the basic plane: two UTF-16 units in a QString but four bytes in UTF-8,
// so it must cross both encodings whole, as must the tab inside the text.
const QString kSecondLayer =
    QStringLiteral("Sales\r\n\r\n[HEAD]\r\nSell.\r\n[LINKTO = Sales:1]\r\nInvoice\ttab 😀.\r\n");

// Leaves the new layer current, so a SetScriptAndApply that follows fills this layer and not the
// one shown before. It counts on AddLayer appending at the end. The import tests also pass it as
// the callback through which ApplyImportedXml gets its layers.
DiagramModel* AddNamedLayer(ViewController& controller, const QString& name) {
  LayerList& layers = controller.GetLayerList();
  layers.AddLayer();
  controller.SwitchToLayer(layers.GetLayerCount() - 1);
  DiagramModel* model = controller.GetModel();
  if (model) model->SetName(name);
  return model;
}

// Takes the first box in list order whose whole text matches, or null if there is none.
Box* FindBox(DiagramModel& model, const QString& text) {
  for (Box* box : model.GetBoxList()->GetBoxes())
    if (box->GetText() == text) return box;
  return nullptr;
}

// The script goes in first because the boxes that get values, an attachment and notes exist only
// once it is applied.
void MakeFixture(ViewController& controller) {
  controller.SetScriptAndApply(kFirstLayer);
  DiagramModel& first = *controller.GetModel();
  first.GetPropertyNames() = {"Process Owner", "Time"};
  Box* order = FindBox(first, "Receive order.");
  // Values pair with the property names by position: "2h" belongs to "Time". The first value
  // carries a line break that has to survive the file.
  order->GetPropertyValues() = {"Ann\r\nand Bob", "2h"};
  order->GetAttachments().Insert("plan.doc", "-p", "The plan");
  order->SetNotes("Check the date");
  AddNamedLayer(controller, QStringLiteral("Sales"));
  controller.SetScriptAndApply(kSecondLayer);
  LayerList& layers = controller.GetLayerList();
  layers.GetDocumentProperties().customProperties.Set("Stage", "Draft");
  PageOptions& options = layers.GetPageLayout().options;
  options.header.SetText(1, "Orders");
  options.footer.SetText(8, "Page &p");
  // Going back to the first layer gives the test's check after the export its meaning: the last
  // layer is current then because the export moved there, not because it was filled last.
  controller.SwitchToLayer(0);
}

// The parent of each box as the position of its parent, and the GOTO lines.
struct LayerShape {
  QString script;
  std::vector<int> parents;
  std::vector<std::pair<int, int>> gotos;
  friend bool operator==(const LayerShape&, const LayerShape&) = default;
};

// Boxes are recorded by position, not by pointer, so layers of two separate documents can be
// compared. A box at the top level or without a parent gets -1; a GOTO becomes the pair of its
// start and end positions.
std::vector<LayerShape> Shapes(ViewController& controller) {
  std::vector<LayerShape> shapes;
  LayerList& layers = controller.GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel& model = *layers.GetAt(i);
    LayerShape shape;
    shape.script = model.GetScriptText();
    for (Box* box : model.GetBoxList()->GetBoxes())
      shape.parents.push_back(box->IsTopLevel() || !box->GetParent() ? -1 : box->GetParent()->GetPosition());
    LineList* lines = model.GetGotoLines();
    for (int l = 0; l < lines->GetCount(); ++l)
      shape.gotos.emplace_back(lines->LineAt(l)->GetStartBox()->GetPosition(),
                               lines->LineAt(l)->GetEndBox()->GetPosition());
    shapes.push_back(shape);
  }
  return shapes;
}

// The layout runner is set on the class, not on one controller, so the empty one serves every
// controller a test makes and must be taken out again afterwards.
class XmlRoundTripTest : public ::testing::Test {
 protected:
  XmlRoundTripTest() {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  }
  ~XmlRoundTripTest() override { ViewController::SetLayoutRunner(nullptr); }
  QTemporaryDir folder;
};

TEST_F(XmlRoundTripTest, TheFixtureWritesTheExpectedFileAndComesBackWhole) {
  ViewController original;
  MakeFixture(original);
  RecordingNotice notice;
  XmlDocumentIO out(&notice);
  const QString path = QDir(folder.path()).filePath("fixture.vrx");
  ASSERT_TRUE(out.ExportXml(path, &original));
  EXPECT_EQ(original.GetLayerList().GetCurrentLayer(), original.GetLayerList().GetAt(1)) << "the last layer is current";
  EXPECT_TRUE(IndependentParserReads(path));

  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  QFile expected(QStringLiteral(VORREL_SOURCE_FIXTURES "/xml/two_layers.vrx"));
  // With the variable set, the checked-in file is rewritten from this run before it is read, so
  // the comparison below then sees its own output. The close is needed because an open QFile can't
  // be opened again for reading.
  if (qEnvironmentVariableIsSet("VORREL_WRITE_XML_FIXTURE") && expected.open(QIODevice::WriteOnly)) {
    expected.write(text);
    expected.close();
  }
  ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
  EXPECT_EQ(ElementPaths(QString::fromUtf8(text)), ElementPaths(QString::fromUtf8(expected.readAll())));

  XmlDocumentIO in(&notice);
  in.ImportXml(path);
  ASSERT_TRUE(in.WasRead());
  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  EXPECT_EQ(ApplyImportedXml(in, imported, [&](const QString& name) { return AddNamedLayer(imported, name); }), 2);
  EXPECT_TRUE(notice.events.empty());
  EXPECT_EQ(Shapes(imported), Shapes(original));

  XmlDocumentIO again(&notice);
  const QString second = again.ExportXmlText(&imported);
  if (qEnvironmentVariableIsSet("VORREL_WRITE_XML_FIXTURE")) {
    QFile copy(QStringLiteral("/tmp/issue49_second.vrx"));
    if (copy.open(QIODevice::WriteOnly)) copy.write(second.toUtf8());
  }
  // The exact text is compared here, which also covers whatever the file holds that Shapes leaves
  // out.
  EXPECT_EQ(second.toStdString(), text.toStdString());
}

// The head of a tree comes back as a tree in the script the import writes,
// so building the layer again from that script keeps its kind.
TEST_F(XmlRoundTripTest, ATreeComesBackAsATreeInTheScript) {
  ViewController original;
  original.SetScriptAndApply(QStringLiteral("Chart\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
  ASSERT_EQ(original.GetModel()->GetBoxList()->GetBoxes().front()->GetBoxType(), kBoxTypeTreeHead);
  RecordingNotice notice;
  XmlDocumentIO out(&notice);
  const QString text = out.ExportXmlText(&original);

  XmlDocumentIO in(&notice);
  in.ImportXmlText(text.toUtf8());
  ASSERT_TRUE(in.WasRead());
  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  ASSERT_EQ(ApplyImportedXml(in, imported, [&](const QString& name) { return AddNamedLayer(imported, name); }), 1);
  const QString script = imported.GetModel()->GetScriptText();
  EXPECT_TRUE(script.contains(QStringLiteral("[TREE]\r\nBoss.\r\n"))) << script.toStdString();
  // One [TREE] only: the head must not be written twice.
  EXPECT_EQ(script.count(QStringLiteral("[TREE]")), 1) << script.toStdString();

  // A fresh controller sees nothing but the script, so a tree head here can only have come from
  // its [TREE] line.
  ViewController rebuilt;
  rebuilt.SetScriptAndApply(script);
  const std::vector<Box*> boxes = rebuilt.GetModel()->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes.front()->GetBoxType(), kBoxTypeTreeHead);
  XmlDocumentIO again(&notice);
  EXPECT_EQ(again.ExportXmlText(&imported).toStdString(), text.toStdString());
}

}  // namespace
}  // namespace vorrel::test
