// Documents laid out by the real layout, written in their XML form and
// opened again: what the script said comes back in the opened script.

#include "../../bench/generated_scripts.h"
#include "document/zorb_doc.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "model/link_array.h"
#include "script/script_language.h"
#include "script/syntax_warning_list.h"
#include "view/view_controller.h"
#include "xml/xml_document_io.h"
#include "xml_test_support.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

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

class XmlLaidOutRoundTripTest : public ::testing::Test {
 protected:
  XmlLaidOutRoundTripTest() { SyntaxWarningList::Global().RemoveAll(); }
  ~XmlLaidOutRoundTripTest() override { SyntaxWarningList::Global().RemoveAll(); }

  QString Export(CZorbDoc& document, const QString& name) {
    const QString path = QDir(folder.path()).filePath(name);
    EXPECT_TRUE(XmlDocumentIO(&notice).ExportXml(path, &document.GetViewController()));
    return path;
  }

  bool Open(CZorbDoc& document, const QString& path) {
    document.SetUserNotice(&notice);
    return document.OnNewDocument() && document.ImportXmlFile(path);
  }

  QTemporaryDir folder;
  RecordingNotice notice;
};

// The layout of each layer keeps the links its script gave, so the file
// names them, the opened document has them on the same boxes, and its
// saved form keeps them too.
TEST_F(XmlLaidOutRoundTripTest, LinksOfALaidOutDocumentAreWrittenAndOpenedOnTheirBoxes) {
  CZorbDoc original;
  ASSERT_TRUE(original.OnNewDocument());
  ViewController& controller = original.GetViewController();
  controller.SetScriptAndApply(kHubLayer);
  controller.GetModel()->SetName(QStringLiteral("Hub"));
  AddNamedLayer(controller, QStringLiteral("Calls"));
  controller.SetScriptAndApply(kCallerLayer);
  ASSERT_EQ(Links(original.GetLayers()), kExpectedLinks) << "a layout keeps the links";

  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, Export(original, QStringLiteral("links.vrx"))));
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
TEST_F(XmlLaidOutRoundTripTest, AProcedureWithLoopsOpensAsItsScriptWroteIt) {
  // A count whose every GOTO has its LABEL.
  const QString script = bench::MakeProcedureScript(123);
  const auto warnings = [] {
    std::vector<std::pair<int, int>> out;
    for (const SyntaxWarning& w : SyntaxWarningList::Global().Warnings()) out.emplace_back(w.line, w.code);
    return out;
  };
  CZorbDoc original;
  ASSERT_TRUE(original.OnNewDocument());
  original.GetViewController().SetScriptAndApply(script);
  const std::vector<std::pair<int, int>> written = warnings();
  SyntaxWarningList::Global().RemoveAll();

  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, Export(original, QStringLiteral("procedure.vrx"))));
  EXPECT_EQ(opened.GetCurrentModel()->GetScriptText().toStdString(), script.toStdString());
  EXPECT_EQ(warnings(), written);
}

}  // namespace
}  // namespace vorrel::test
