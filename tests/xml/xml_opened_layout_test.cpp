// A document opened from its XML form stands as it was written, with the
// real layout: every box where the file puts it and locked there, boxes the
// file gives no place laid out by the layer's rules, the lines routed, on
// every layer, and the panes split as the file says, whatever it holds.

#include "document/zorb_doc.h"
#include "model/connector_line.h"
#include "model/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/selection.h"
#include "view/view_controller.h"
#include "xml/xml_document_io.h"
#include "xml/xml_import_steps.h"
#include "xml_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

constexpr int kLockAbsoluteCommand = 33435;

const QString kOrders = QStringLiteral(
    "Orders\r\n\r\nReceive order.\r\nIn stock?\r\n\t(Yes) Pick items.\r\n\tPack items.\r\n\t(No) Order stock.\r\n"
    "Ship.\r\n");
const QString kSales = QStringLiteral("Sales\r\n\r\nSell.\r\nInvoice.\r\n\tRemind.\r\nClose.\r\n");

// Where a layer's boxes stand and how they are locked, and the points of
// its lines.
struct LaidOut {
  std::vector<QString> texts;
  std::vector<Point> centres;
  std::vector<int> locks;
  std::vector<PointArray> lines;
  friend bool operator==(const LaidOut&, const LaidOut&) = default;
};

void PrintTo(const LaidOut& layer, std::ostream* out) {
  for (std::size_t i = 0; i < layer.texts.size(); ++i)
    *out << "\n  " << layer.texts[i].toStdString() << " (" << layer.centres[i].x << ", " << layer.centres[i].y
         << ") lock " << layer.locks[i];
  *out << "\n  " << layer.lines.size() << " lines";
}

LaidOut LaidOutLayer(DiagramModel& model) {
  LaidOut layer;
  for (const Box* box : model.GetBoxList()->GetBoxes()) {
    layer.texts.push_back(box->GetText());
    layer.centres.push_back(box->GetCenter());
    layer.locks.push_back(box->GetPositionLock());
  }
  for (LineList* list : {model.GetConnectorLines(), model.GetGotoLines()}) {
    for (int l = 0; l < list->GetCount(); ++l) layer.lines.push_back(list->LineAt(l)->GetPoints());
  }
  return layer;
}

std::vector<LaidOut> LaidOutLayers(CZorbDoc& document) {
  std::vector<LaidOut> layers;
  for (int i = 0; i < document.GetLayers().GetLayerCount(); ++i) layers.push_back(LaidOutLayer(*document.GetLayers().GetAt(i)));
  return layers;
}

class XmlOpenedLayoutTest : public ::testing::Test {
 protected:
  // Two layers laid out by the real layout; on the first, the user dragged
  // a box aside and locked it there.
  void MakeOriginal() {
    ASSERT_TRUE(original.OnNewDocument());
    ViewController& controller = original.GetViewController();
    controller.SetScriptAndApply(kOrders);
    DiagramModel& first = *controller.GetModel();
    Box* ship = first.GetBoxList()->GetBoxes().back();
    ASSERT_EQ(ship->GetText(), QStringLiteral("Ship."));
    controller.GetSelection().SelectObject(ship, 0);
    first.GetBoxList()->MarkSelectedSubtrees();
    first.GetBoxList()->MoveSelectedBy(240, 90, 1);
    controller.SetPositionLockOfSelection(kLockAbsoluteCommand);
    controller.GetSelection().SelectObject(nullptr, 0);
    AddNamedLayer(controller, QStringLiteral("Sales"));
    controller.SetScriptAndApply(kSales);
    controller.SetSplitRatio(30000.0f);
    controller.SwitchToLayer(0);
  }

  QString Export() {
    const QString path = QDir(folder.path()).filePath(QStringLiteral("plan.vrx"));
    XmlDocumentIO out(&notice);
    EXPECT_TRUE(out.ExportXml(path, &original.GetViewController()));
    return path;
  }

  QString WriteFile(const QString& name, const QString& text) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }

  bool Open(CZorbDoc& document, const QString& path) {
    document.SetUserNotice(&notice);
    return document.OnNewDocument() && document.ImportXmlFile(path);
  }

  QTemporaryDir folder;
  RecordingNotice notice;
  CZorbDoc original;
};

TEST_F(XmlOpenedLayoutTest, ADocumentOfTwoLayersOpensWhereItWasWrittenOnBothLayersAndStaysThere) {
  MakeOriginal();
  const std::vector<LaidOut> written = LaidOutLayers(original);
  ASSERT_EQ(written.size(), 2u);
  const QString path = Export();

  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, path));
  EXPECT_TRUE(notice.events.empty());
  std::vector<LaidOut> expected = written;
  // Every box the file places is locked at its place.
  for (LaidOut& layer : expected) layer.locks.assign(layer.locks.size(), kLockAbsolute);
  EXPECT_EQ(LaidOutLayers(opened), expected);
  EXPECT_EQ(opened.GetViewController().GetSplitRatio(), 30000.0f);

  // A new layout of each layer leaves everything where it is.
  ViewController& controller = opened.GetViewController();
  for (int i = 0; i < 2; ++i) {
    controller.SwitchToLayer(i);
    controller.RelayoutAndRedraw(nullptr);
  }
  EXPECT_EQ(LaidOutLayers(opened), expected);

  // Written again, the file is the same but for the lock modes.
  EXPECT_EQ(WithoutLockModes(XmlDocumentIO(&notice).ExportXmlText(&opened.GetViewController())).toStdString(),
            WithoutLockModes(XmlDocumentIO(&notice).ExportXmlText(&original.GetViewController())).toStdString());
}

TEST_F(XmlOpenedLayoutTest, BoxesTheFileGivesNoPlaceAreLaidOutByTheLayersRules) {
  MakeOriginal();
  std::vector<LaidOut> written = LaidOutLayers(original);
  QFile file(Export());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  // No box keeps its place: each layer is laid out afresh, the dragged box
  // back in its row.
  text.remove(QRegularExpression(QStringLiteral("<BoxPosition>.*?</BoxPosition>")));
  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, WriteFile(QStringLiteral("unplaced.vrx"), text)));

  CZorbDoc fresh;
  ASSERT_TRUE(fresh.OnNewDocument());
  fresh.GetViewController().SetScriptAndApply(kOrders);
  AddNamedLayer(fresh.GetViewController(), QStringLiteral("Sales"));
  fresh.GetViewController().SetScriptAndApply(kSales);
  const std::vector<LaidOut> laidOut = LaidOutLayers(opened);
  ASSERT_EQ(laidOut.size(), 2u);
  EXPECT_EQ(laidOut, LaidOutLayers(fresh));
  for (const LaidOut& layer : laidOut)
    for (const Point& centre : layer.centres) EXPECT_TRUE(centre.x > 0 && centre.y > 0);
}

TEST_F(XmlOpenedLayoutTest, TheSplitRatioOfAFileIsKeptBetweenNoneAndAllOfTheFrame) {
  const struct {
    const char* text;
    float ratio;
  } cases[] = {
      {"0.25", 25000.0f}, {"1e30", 100000.0f}, {"3.4e38", 100000.0f}, {"1e999", 100000.0f}, {"-5", 0.0f},
      {"-1e30", 0.0f},    {"abc", 0.0f},       {"nan", 0.0f},         {"1", 100000.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text =
        QStringLiteral("<VorrelDocument><DocumentSettings><SplitterRatio>%1</SplitterRatio></DocumentSettings>"
                       "<Layers><Layer ID=\"0\" Name=\"Plan\"><Boxes><Box ID=\"1\"><BoxText><ObjectText ID=\"0\">"
                       "<Text>Start.</Text></ObjectText></BoxText></Box></Boxes></Layer></Layers></VorrelDocument>")
            .arg(QString::fromLatin1(c.text));
    CZorbDoc opened;
    ASSERT_TRUE(Open(opened, WriteFile(QStringLiteral("ratio.vrx"), text)));
    EXPECT_EQ(opened.GetViewController().GetSplitRatio(), c.ratio);
    EXPECT_EQ(opened.GetCurrentModel()->GetBoxList()->GetCount(), 1);
  }
}

}  // namespace
}  // namespace vorrel::test
