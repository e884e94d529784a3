// A document opened from its XML form stands as it was written, with the
// real layout: every box where the file puts it and locked there, boxes the
// file gives no place laid out by the layer's rules, the lines routed, on
// every layer, and the panes split as the file says, whatever it holds;
// its links and loops come back as its script gave them.

#include "../../../bench/generated_scripts.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/link_array.h"
#include "engine/model/selection.h"
#include "engine/script/syntax_warning_list.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_import_steps.h"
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

const QString kHubLayer = QStringLiteral("Hub\r\n\r\n[HEAD]\r\nStart.\r\n[LINK = Desk]\r\nFront desk.\r\nClose.\r\n");
const QString kCallerLayer =
    QStringLiteral("Calls\r\n\r\n[HEAD]\r\nTake call.\r\n[LINKTO = Desk:Hub]\r\nHand over.\r\n");

struct LayerLinks {
  QStringList labels;
  QStringList linksTo;
  friend bool operator==(const LayerLinks&, const LayerLinks&) = default;
};

void PrintTo(const LayerLinks& links, std::ostream* out) {
  *out << "labels [" << links.labels.join(", ").toStdString() << "] links to ["
       << links.linksTo.join(", ").toStdString() << "]";
}

// Each entry as the box it names, its label and the name of the layer it
// leads to: the opened file names layers by their number.
QStringList EntryTexts(LayerList& layers, BoxList& boxes, const LinkArray& links) {
  QStringList texts;
  for (const LinkEntry& entry : links.Entries()) {
    const Box* box = boxes.GetAt(entry.m_position);
    const DiagramModel* layer = entry.m_layer.isEmpty() ? nullptr : layers.FindByNameOrReference(entry.m_layer);
    texts.append((box ? box->GetText() : QStringLiteral("(no box)")) + QStringLiteral(" -> ") + entry.m_label +
                 (entry.m_layer.isEmpty() ? QString() : QStringLiteral(":") + (layer ? layer->GetName() : QString())));
  }
  return texts;
}

std::vector<LayerLinks> Links(LayerList& layers) {
  std::vector<LayerLinks> links;
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    BoxList& boxes = *layers.GetAt(i)->GetBoxList();
    boxes.RebuildIndex(0);
    links.push_back(
        {EntryTexts(layers, boxes, boxes.GetLinkLabels()), EntryTexts(layers, boxes, boxes.GetLinkToEntries())});
  }
  return links;
}

const std::vector<LayerLinks> kExpectedLinks = {
    {{QStringLiteral("Front desk. -> Desk")}, {}},
    {{}, {QStringLiteral("Take call. -> Desk:Hub")}},
};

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

// The layout of each layer keeps the links its script gave, so the file
// names them, the opened document has them on the same boxes, and its
// saved form keeps them too.
TEST_F(XmlOpenedLayoutTest, LinksOfALaidOutDocumentAreWrittenAndOpenedOnTheirBoxes) {
  ASSERT_TRUE(original.OnNewDocument());
  ViewController& controller = original.GetViewController();
  controller.SetScriptAndApply(kHubLayer);
  controller.GetModel()->SetName(QStringLiteral("Hub"));
  AddNamedLayer(controller, QStringLiteral("Calls"));
  controller.SetScriptAndApply(kCallerLayer);
  ASSERT_EQ(Links(original.GetLayers()), kExpectedLinks) << "a layout keeps the links";

  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, Export()));
  EXPECT_TRUE(notice.events.empty());
  EXPECT_EQ(Links(opened.GetLayers()), kExpectedLinks);
  EXPECT_TRUE(opened.GetLayers().GetAt(0)->GetScriptText().contains(QStringLiteral("[LINK = Desk]\r\nFront desk.")))
      << opened.GetLayers().GetAt(0)->GetScriptText().toStdString();
  EXPECT_TRUE(opened.GetLayers().GetAt(1)->GetScriptText().contains(QStringLiteral("Take call.\r\n[LINKTO = Desk:")))
      << opened.GetLayers().GetAt(1)->GetScriptText().toStdString();

  const QString saved = QDir(folder.path()).filePath(QStringLiteral("links.vrd"));
  ASSERT_TRUE(opened.OnSaveDocument(saved));
  CZorbDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(saved));
  EXPECT_EQ(Links(reopened.GetLayers()), kExpectedLinks);
}

// A procedure's LOOP ... UNTIL groups come back as the script wrote them:
// the opened script is the original one, and builds the same tree with the
// same warnings (the step after each group, at the depth of the loop, is
// one that no box takes as its child).
TEST_F(XmlOpenedLayoutTest, AProcedureWithLoopsOpensAsItsScriptWroteIt) {
  // A count whose every GOTO has its LABEL.
  const QString script = bench::MakeProcedureScript(123);
  const auto warnings = [] {
    std::vector<std::pair<int, int>> out;
    for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) out.emplace_back(w.line, w.code);
    return out;
  };
  SyntaxWarningList::Global().RemoveAll();
  ASSERT_TRUE(original.OnNewDocument());
  original.GetViewController().SetScriptAndApply(script);
  const std::vector<std::pair<int, int>> written = warnings();
  SyntaxWarningList::Global().RemoveAll();

  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, Export()));
  EXPECT_EQ(opened.GetCurrentModel()->GetScriptText().toStdString(), script.toStdString());
  EXPECT_EQ(warnings(), written);
  SyntaxWarningList::Global().RemoveAll();
}

}  // namespace
}  // namespace vorrel::test
