/*
 * Drives XML export and import of a whole document from end to end. A script builds a model in a
 * view controller, the export turns its layers into XML text or a file, the import reads that into
 * per-layer tables held by the XmlDocumentIO object, and ApplyImportedXml builds those tables into
 * layers of another controller. Failures show up as recorded notices and a read result, which the
 * tests check next to the data. Scripts go into the current layer, so a test with several layers
 * switches before it sets one.
 */
#include "engine/xml/xml_document_io.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_import_steps.h"
#include "xml_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

class XmlDocumentIOTest : public ::testing::Test {
 protected:
  // The layout runner belongs to the class and not to one controller, so it would outlive a test:
  // a runner that does nothing is put in before each test and taken out again in the destructor.
  XmlDocumentIOTest() {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
  }
  ~XmlDocumentIOTest() override { ViewController::SetLayoutRunner(nullptr); }

  QString PathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }
  // Replaces what stood at the path and returns the path, so the call can stand as an import's
  // argument. The file closes as the function returns, before the caller reads it. A folder in the
  // name must exist already.
  QString Write(const QString& name, const QByteArray& text) const {
    QFile file(PathOf(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return PathOf(name);
  }

  QTemporaryDir folder;
  RecordingNotice notice;
};

TEST_F(XmlDocumentIOTest, AnEmptyLayerWritesTheFrameAlone) {
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  XmlDocumentIO io(&notice);
  const QString text = io.ExportXmlText(&controller);
  EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VorrelDocument>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<Layer ID=\"0\" Name=\"Layer 1\" Ref=\"1\">"))) << text.toStdString();
  const QStringList paths = ElementPaths(text);
  QStringList top;
  for (const QString& path : paths) {
    const QString name = path.left(path.indexOf(QLatin1Char(' ')));
    // Two slashes at most keep the root, its groups and their children, as in
    // VorrelDocument/Layers/Layer. The children of DocumentSettings are passed over, but those of
    // other groups would show up in the list and fail the comparison.
    if (name.count(QLatin1Char('/')) <= 2 && !name.contains(QStringLiteral("DocumentSettings/"))) top.append(name);
  }
  EXPECT_EQ(top, (QStringList{"VorrelDocument", "VorrelDocument/DocumentSettings", "VorrelDocument/DocumentProperties",
                              "VorrelDocument/Layers", "VorrelDocument/Layers/Layer"}))
      << text.toStdString();
  EXPECT_TRUE(notice.events.empty());
}

TEST_F(XmlDocumentIOTest, ADocumentComesBackThroughItsFile) {
  ViewController controller;
  controller.SetScriptAndApply(
      QStringLiteral("Title\r\n\r\n[HEAD]\r\nBoss.\r\nOk?\r\n\t(Yes) First.\r\n\t(No) Second.\r\n"));
  XmlDocumentIO out(&notice);
  ASSERT_TRUE(out.ExportXml(PathOf("a.vrx"), &controller));
  EXPECT_TRUE(IndependentParserReads(PathOf("a.vrx")));

  XmlDocumentIO in(&notice);
  in.ImportXml(PathOf("a.vrx"));
  ASSERT_TRUE(in.WasRead());
  ASSERT_EQ(in.GetLayerCount(), 1);
  // The four boxes are Boss., Ok? and its two answers First. and Second.; the title and the [HEAD]
  // statement are not counted.
  EXPECT_EQ(in.GetBoxTables()[0]->GetCount(), 4);

  ViewController imported;
  imported.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  EXPECT_EQ(ApplyImportedXml(in, imported, nullptr), 1);
  EXPECT_EQ(imported.GetModel()->GetScriptText().toStdString(), controller.GetModel()->GetScriptText().toStdString());
  XmlDocumentIO again(&notice);
  EXPECT_EQ(WithoutLockModes(again.ExportXmlText(&imported)).toStdString(),
            WithoutLockModes(out.ExportXmlText(&controller)).toStdString());
}

TEST_F(XmlDocumentIOTest, FailuresAreReportedInTheSystemsWords) {
  using Events = std::vector<std::string>;
  // A foreign root is well-formed and gets a message in words, whereas text that does not parse
  // gets a beep. The root name is matched without regard to case, so vorreldocument reads as a
  // document with no layers.
  const struct {
    const char* name;
    QByteArray text;
    Events events;
    XmlDocumentIO::ReadResult result;
  } cases[] = {
      {"other root",
       "<Diagram><Layers/></Diagram>",
       {"message: Please Load an Vorrel document"},
       XmlDocumentIO::ReadResult::kNotADocument},
      {"root in other case", "<vorreldocument/>", {}, XmlDocumentIO::ReadResult::kRead},
      {"not well-formed",
       "<VorrelDocument><Layers></VorrelDocument>",
       {"beep"},
       XmlDocumentIO::ReadResult::kNotWellFormed},
      {"invalid UTF-8",
       "<VorrelDocument>\xff\xfe</VorrelDocument>",
       {"beep"},
       XmlDocumentIO::ReadResult::kNotWellFormed},
      {"empty", "", {"beep"}, XmlDocumentIO::ReadResult::kNotWellFormed},
  };
  for (const auto& c : cases) {
    RecordingNotice seen;
    XmlDocumentIO io(&seen);
    io.ImportXml(Write(QStringLiteral("case.xml"), c.text));
    EXPECT_EQ(seen.events, c.events) << c.name;
    EXPECT_EQ(io.GetReadResult(), c.result) << c.name;
    EXPECT_EQ(io.GetLayerCount(), 0) << c.name;
  }

  RecordingNotice missing;
  XmlDocumentIO none(&missing);
  none.ImportXml(PathOf("absent.vrx"));
  EXPECT_EQ(missing.events, Events{"beep"});

  // A document without Layers reads its document-wide records only.
  XmlDocumentIO noLayers(&notice);
  noLayers.ImportXmlText(
      "<VorrelDocument><DocumentSettings><ZoomFactor>75</ZoomFactor></DocumentSettings>"
      "</VorrelDocument>");
  EXPECT_TRUE(noLayers.WasRead());
  EXPECT_EQ(noLayers.GetLayerCount(), 0);
  EXPECT_EQ(noLayers.GetDocumentSettings().zoomPercent, 75);
}

TEST_F(XmlDocumentIOTest, WritingFailsWithoutTouchingAnEarlierFile) {
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nBoss.\r\n"));
  RecordingNotice seen;
  XmlDocumentIO io(&seen);
  EXPECT_FALSE(io.ExportXml(PathOf("no/such/folder/a.vrx"), &controller));
  EXPECT_EQ(seen.events, std::vector<std::string>{"message: Error Writing XML File"});

  // A folder at the path cannot be replaced: it stays as it was.
  QDir(folder.path()).mkdir(QStringLiteral("taken.vrx"));
  Write(QStringLiteral("taken.vrx/inside.txt"), "kept");
  XmlDocumentIO again(&seen);
  EXPECT_FALSE(again.ExportXml(PathOf("taken.vrx"), &controller));
  QFile inside(PathOf("taken.vrx/inside.txt"));
  ASSERT_TRUE(inside.open(QIODevice::ReadOnly));
  EXPECT_EQ(inside.readAll(), "kept");

  XmlDocumentIO without(&seen);
  // The failed exports above left their messages here; they have to go before the check that a
  // null controller fails without a notice.
  seen.events.clear();
  EXPECT_FALSE(without.ExportXml(PathOf("b.vrx"), nullptr));
  EXPECT_EQ(without.ExportXmlText(nullptr), QString());
  EXPECT_TRUE(seen.events.empty());
  EXPECT_FALSE(QFile::exists(PathOf("b.vrx")));
}

TEST_F(XmlDocumentIOTest, EntitiesNeitherReadLocalFilesNorExpandWithoutBound) {
  const QString secret = Write(QStringLiteral("secret.txt"), "TOPSECRET");
  XmlDocumentIO external(&notice);
  external.ImportXmlText(QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY s SYSTEM \"file://%1\">]>"
                                        "<VorrelDocument><Layers><Layer Name=\"a&s;b\"><Title><ObjectText><Text>&s;"
                                        "</Text></ObjectText></Title></Layer></Layers></VorrelDocument>")
                             .arg(secret)
                             .toUtf8());
  // Refusing the document and reading it without the entity's content are both accepted. What must
  // not happen is that the text of the local file turns up in the layer name or the title.
  if (external.WasRead()) {
    ASSERT_EQ(external.GetLayerCount(), 1);
    EXPECT_FALSE(external.GetBoxTables()[0]->GetLayerName().contains("TOPSECRET"));
    EXPECT_FALSE(external.GetTitles()[0]->GetText().contains("TOPSECRET"));
  }

  QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
  // Nine levels, b to j, each refer ten times to the level before, so &j; stands for 10^9 copies
  // of the text of a. The document has to be refused as not well-formed instead of being expanded
  // in memory.
  for (char level = 'b'; level <= 'j'; ++level) {
    bomb += QByteArray("<!ENTITY ") + level + " \"";
    for (int i = 0; i < 10; ++i) bomb += QByteArray("&") + char(level - 1) + ";";
    bomb += "\">";
  }
  bomb += "]><VorrelDocument><Layers><Layer Name=\"&j;\"/></Layers></VorrelDocument>";
  RecordingNotice seen;
  XmlDocumentIO expanded(&seen);
  expanded.ImportXmlText(bomb);
  EXPECT_EQ(expanded.GetReadResult(), XmlDocumentIO::ReadResult::kNotWellFormed);
  EXPECT_EQ(seen.events, std::vector<std::string>{"beep"});
}

TEST_F(XmlDocumentIOTest, HostileShapesOfFilesAreReadOrRefusedWithoutHarm) {
  // Nesting far deeper than any document: refused before the tree is built.
  QByteArray deep = "<VorrelDocument>";
  for (int i = 0; i < 50000; ++i) deep += "<a>";
  XmlDocumentIO nested(&notice);
  nested.ImportXmlText(deep + "</VorrelDocument>");
  EXPECT_FALSE(nested.WasRead());

  // Many siblings, numbers beyond 32 bits, sizes below zero.
  QByteArray wide = "<VorrelDocument><Layers><Layer><Boxes>";
  for (int i = 0; i < 20000; ++i) wide += "<Box ID=\"99999999999\"><Dimensions><Width>-7</Width></Dimensions></Box>";
  wide += "</Boxes></Layer></Layers></VorrelDocument>";
  XmlDocumentIO many(&notice);
  many.ImportXmlText(wide);
  ASSERT_EQ(many.GetLayerCount(), 1);
  const XmlBoxTable& table = *many.GetBoxTables()[0];
  ASSERT_EQ(table.GetCount(), 20000);
  // Equal ids are not merged, as the count above shows. The id is held at the top of the 32-bit
  // range, 2^31 - 1, while the negative width is kept as read, neither halved nor raised to zero.
  EXPECT_EQ(table.Records()[0].boxId, 2147483647);
  EXPECT_EQ(table.Records()[0].halfWidth, -7);
}

TEST_F(XmlDocumentIOTest, LayersAndTheirLinksAreWrittenInOrder) {
  ViewController controller;
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\n[LINK = Hub]\r\nStart.\r\n[LINK = Solo]\r\nAlone.\r\n"));
  LayerList& layers = controller.GetLayerList();
  layers.AddLayer();
  controller.SwitchToLayer(1);
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nFirst.\r\nSell.\r\n[LINKTO = Hub:1]\r\nDone.\r\n"));
  layers.AddLayer();
  controller.SwitchToLayer(2);
  // XML 1.0 has no way to write the character U+0001, and a raw tab in an attribute is normalised
  // to a space, so this name tests both what is left out and what needs escaping.
  controller.GetModel()->SetName(QStringLiteral("Odd \x01<\"name\"> 'x'\tz"));
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nEnd.\r\n"));
  // Starts the export from the first layer, so that the check after it shows the export itself
  // moving to the last one.
  controller.SwitchToLayer(0);

  XmlDocumentIO io(&notice);
  ASSERT_TRUE(io.ExportXml(PathOf("three.vrx"), &controller));
  EXPECT_EQ(layers.GetCurrentLayer(), layers.GetAt(2)) << "the last layer is current";
  EXPECT_TRUE(IndependentParserReads(PathOf("three.vrx")));

  // The link table pairs the entries by label; the lonely one has no partner.
  const std::vector<DataRecord>& table = io.GetLinkTable();
  ASSERT_EQ(table.size(), 3u);
  // Entries follow the layers and the order in the scripts: Hub and Solo of the first layer, then
  // the Hub of the second. The first trailing number is the index of the partner, so entries 0 and
  // 2 point at each other and Solo holds -1.
  EXPECT_EQ(table[0].m_texts[0], "Hub");
  EXPECT_EQ(table[0].m_trailing[0], 2);
  EXPECT_EQ(table[1].m_trailing[0], -1);
  EXPECT_EQ(table[2].m_trailing[0], 0);
  EXPECT_EQ(table[2].m_trailing[1], 1);

  XmlDocumentIO in(&notice);
  in.ImportXml(PathOf("three.vrx"));
  ASSERT_EQ(in.GetLayerCount(), 3);
  const XmlBoxTable& first = *in.GetBoxTables()[0];
  const XmlBoxTable& second = *in.GetBoxTables()[1];
  EXPECT_EQ(in.GetBoxTables()[2]->GetLayerName(), QStringLiteral("Odd <\"name\"> 'x'\tz"))
      << "the control character is left out, the rest comes back";
  EXPECT_EQ(second.GetLayerIndex(), 1);
  // LINK without a layer names no layer; LINKTO with one names its partner's.
  ASSERT_EQ(first.Records()[0].options.size(), 1u);
  EXPECT_EQ(first.Records()[0].options[0], (XmlOptionItem{2, -1, -1, "LINK = Hub"}));
  EXPECT_TRUE(first.Records()[1].options.empty()) << "a label used once";
  // A LINK stands with the box after it, here Start., and a LINKTO with the box before it, so
  // Sell. at index 1 carries it. The 1 in Hub:1 counts layers from one and comes out as index 0.
  ASSERT_EQ(second.Records()[1].options.size(), 1u);
  EXPECT_EQ(second.Records()[1].options[0], (XmlOptionItem{1, -1, 0, "LINKTO = Hub"}));
}

// A file's link entries name their layers by their places in the file. An
// import into a document that already holds layers builds them elsewhere:
// the LINK and LINKTO statements go into the layers built, not into those
// standing at the file's places, whose boxes may carry the same numbers.
TEST_F(XmlDocumentIOTest, LinksGoIntoTheLayersTheImportBuilt) {
  ViewController source;
  source.SetScriptAndApply(QStringLiteral("Title\r\n\r\n[LINK = Hub]\r\nStart.\r\nGo on.\r\n"));
  source.GetLayerList().AddLayer();
  source.SwitchToLayer(1);
  source.SetScriptAndApply(QStringLiteral("Title\r\n\r\nFirst.\r\nSell.\r\n[LINKTO = Hub:1]\r\nDone.\r\n"));
  source.SwitchToLayer(0);
  ASSERT_TRUE(XmlDocumentIO(&notice).ExportXml(PathOf("linked.vrx"), &source));

  ViewController target;
  const QString own = QStringLiteral("Title\r\n\r\nOwn.\r\nSteps.\r\nHere.\r\n");
  target.SetScriptAndApply(own);
  LayerList& layers = target.GetLayerList();
  layers.AddLayer();
  target.SwitchToLayer(1);
  // This second layer is empty and current, so the import fills it first and calls addLayer just
  // for the next one. File layers 0 and 1 thus end up at 1 and 2, and the target's own layer 0
  // must stay unchanged.
  target.SetScriptAndApply(QStringLiteral("Title\r\n\r\n"));
  // GetModel gives the model of the current layer, so the switch to the new layer has to come
  // before the name is set and the model is returned.
  const auto addLayer = [&](const QString& name) {
    layers.AddLayer();
    target.SwitchToLayer(layers.GetLayerCount() - 1);
    target.GetModel()->SetName(name);
    return target.GetModel();
  };
  XmlDocumentIO in(&notice);
  in.ImportXml(PathOf("linked.vrx"));
  ASSERT_EQ(ApplyImportedXml(in, target, addLayer), 2);

  ASSERT_EQ(layers.GetLayerCount(), 3);
  EXPECT_EQ(layers.GetAt(0)->GetScriptText(), own);
  EXPECT_TRUE(layers.GetAt(1)->GetScriptText().contains(QStringLiteral("[LINK = Hub]\r\nStart.")))
      << layers.GetAt(1)->GetScriptText().toStdString();
  // The expected text stops before the layer number, so this checks the place of the statement but
  // not the number it carries.
  EXPECT_TRUE(layers.GetAt(2)->GetScriptText().contains(QStringLiteral("Sell.\r\n[LINKTO = Hub")))
      << layers.GetAt(2)->GetScriptText().toStdString();
}

}  // namespace
}  // namespace vorrel::test
