// Previous-version documents opened as the user opens them: converted,
// laid out, their old data imported, and saved as current documents.
#include "engine/data/import_v5_data_dialog.h"
#include "engine/document/rich_document.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/route_geometry.h"
#include "engine/platform/archive.h"
#include "engine/routing/clear_way_finder.h"
#include "engine/view/view_controller.h"
#include "previous_version_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace vorrel {
namespace {

using test::OldBox;
using test::OldBytes;
using test::OldLayer;
using test::OldLine;

// Reads the work file as the old-data import does and keeps what it held.
class RecordingDataReader : public ImportV5DataDialog {
 public:
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override {
    if (ReadWorkFile()) identifiers = GetIdentifiers();
    ++calls;
    return 1;
  }
  static inline std::vector<qint32> identifiers;
  static inline int calls = 0;
};

class PreviousVersionDocument : public ::testing::Test {
 protected:
  PreviousVersionDocument() {
    RecordingDataReader::identifiers.clear();
    RecordingDataReader::calls = 0;
    CZorbDoc::SetDataReaderFactory([](UserNotice*) { return std::make_unique<RecordingDataReader>(); });
  }
  ~PreviousVersionDocument() override { CZorbDoc::SetDataReaderFactory(nullptr); }

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  static QByteArray Stored(CZorbDoc& document) {
    Archive ar;
    EXPECT_TRUE(document.Serialize(ar)) << document.GetLastMessage().toStdString();
    return ar.Data();
  }

  // A process: a title, three boxes one below the other in the old layout,
  // a GOTO line back to the first, no stored script lines, and an old data
  // block.
  static OldLayer Process() {
    OldLayer layer;
    OldBox title;
    title.text = "Process";
    layer.title = title;
    const char* texts[] = {"Receive", "Check", "Ship"};
    for (int i = 0; i < 3; ++i) {
      OldBox box;
      box.text = texts[i];
      box.x = 140 + 25 * i;
      box.y = 120 + 90 * i;
      box.level = static_cast<qint16>(i + 1);
      layer.boxes.push_back(box);
    }
    layer.tree = {-1, 1, 0, 0, 1, 1, 1, 1, 2, -332};
    OldLine back;
    back.start = 2;
    back.end = 0;
    layer.gotoLines = {back};
    layer.properties = std::array<qint32, 7>{0, 0, 0, 24, 24, 14, 14};
    layer.raw[test::kOldData] = OldBytes().I32(2).Raw("sheet!").Bytes();
    return layer;
  }

  test::ProgramRecordsScope records;
  QTemporaryDir folder;
};

TEST_F(PreviousVersionDocument, OpensConvertedWithItsOldPlacesAndItsOldData) {
  const OldLayer old = Process();
  CZorbDoc document;
  ASSERT_TRUE(document.OnOpenDocument(WriteFile("old.vrd", old.Bytes()))) << document.GetLastMessage().toStdString();
  EXPECT_TRUE(document.GetViewController().GetDocumentFlags() & ViewController::kConvertedDocumentFlag);
  DiagramModel& model = *document.GetCurrentModel();
  EXPECT_EQ(model.GetScriptText(),
            "Process\r\n \r\n[LABEL = L0100]\r\n[HEAD]\r\nReceive.\r\nCheck.\r\nShip.\r\n[GOTO = L0100]\r\n");
  EXPECT_EQ(document.GetLayers().GetNextLabelNumber(), 500);

  // The new layout puts the boxes elsewhere; their box moves take them back.
  const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  bool anyMove = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->GetCenter(), Point(old.boxes[i].x, old.boxes[i].y)) << i;
    anyMove = anyMove || boxes[i]->GetBoxMove() != Point();
  }
  EXPECT_TRUE(anyMove);

  // The old data import read the work file with the boxes' levels, which
  // then went.
  EXPECT_EQ(RecordingDataReader::calls, 1);
  EXPECT_EQ(RecordingDataReader::identifiers, (std::vector<qint32>{1, 2, 3}));
  EXPECT_TRUE(document.GetLayers().GetLegacyDataWorkFile().isEmpty());
}

TEST_F(PreviousVersionDocument, SavesAsACurrentDocumentThatReadsBackTheSame) {
  CZorbDoc document;
  ASSERT_TRUE(document.OnOpenDocument(WriteFile("old.vrd", Process().Bytes())));
  const QString saved = QDir(folder.path()).filePath("new.vrd");
  ASSERT_TRUE(document.OnSaveDocument(saved)) << document.GetLastMessage().toStdString();
  EXPECT_FALSE(document.GetViewController().GetDocumentFlags() & ViewController::kConvertedDocumentFlag);

  CZorbDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(saved)) << reopened.GetLastMessage().toStdString();
  EXPECT_FALSE(reopened.GetViewController().GetDocumentFlags() & ViewController::kConvertedDocumentFlag);
  EXPECT_EQ(reopened.GetCurrentModel()->GetScriptText(), document.GetCurrentModel()->GetScriptText());
  const std::vector<Box*> before = document.GetCurrentModel()->GetBoxList()->GetBoxes();
  const std::vector<Box*> after = reopened.GetCurrentModel()->GetBoxList()->GetBoxes();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i]->GetText(), before[i]->GetText());
    EXPECT_EQ(after[i]->GetCenter(), before[i]->GetCenter());
    EXPECT_EQ(after[i]->GetBoxMove(), before[i]->GetBoxMove());
  }

  // Save, open, save: the same bytes.
  const QByteArray first = Stored(reopened);
  CZorbDoc third;
  Archive in(first);
  ASSERT_TRUE(third.Serialize(in)) << third.GetLastMessage().toStdString();
  EXPECT_EQ(Stored(third), first);
}

TEST_F(PreviousVersionDocument, RunsOfChildrenOpenApartWithRoutesClearOfOtherBoxes) {
  // Heads with a flat run of children each, stored one below the other,
  // and GOTO lines back up the runs: once opened no two boxes overlap, and
  // the connector lines from a head, which the layout's rules run straight
  // through the siblings, go round them.
  constexpr int kHeads = 3;
  constexpr int kPerHead = 14;
  const OldLayer layer = test::RunsOfChildrenLayer(kHeads, kPerHead);
  CZorbDoc document;
  Archive in(layer.Bytes());
  ASSERT_TRUE(document.Serialize(in)) << document.GetLastMessage().toStdString();
  DiagramModel* model = document.GetCurrentModel();
  const std::vector<Box*> boxes = model->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), std::size_t{kHeads * kPerHead});
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Rect a = boxes[i]->GetRect();
      const Rect b = boxes[j]->GetRect();
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
          << i << " and " << j << " overlap";
    }
  int routes = 0;
  for (LineList* list : {model->GetConnectorLines(), model->GetGotoLines()}) {
    ASSERT_NE(list, nullptr);
    for (ListElement* e : list->GetIndexArray()) {
      const auto* line = static_cast<ConnectorLine*>(e);
      const PointArray& route = line->GetPoints();
      ++routes;
      for (const Box* box : boxes) {
        const Rect r = box->GetRect();
        if (box == line->GetStartBox() || box == line->GetEndBox() || HoldsPoint(r, route.front()) ||
            HoldsPoint(r, route.back()))
          continue;
        for (std::size_t k = 1; k < route.size(); ++k)
          EXPECT_FALSE(PassesThroughInside(r, route[k - 1], route[k])) << "a route through box " << box->GetPosition();
      }
    }
  }
  EXPECT_EQ(routes, kHeads * (kPerHead - 1) + kHeads * kPerHead / 5);
}

TEST_F(PreviousVersionDocument, RunsOfChildrenOfMixedSizesOpenAsTheyAlwaysHave) {
  // Runs whose children the layout puts on one spot, in three widths and
  // two heights: the boxes of one size stand exactly on top of each other,
  // the others overlap them. They open apart, and every box where the boxes
  // have always been put (a fingerprint of their edges; the routes would
  // depend on the shapes other tests load).
  constexpr std::size_t kPerHead = 25;
  OldLayer layer = test::RunsOfChildrenLayer(3, kPerHead);
  for (std::size_t i = 0; i < layer.boxes.size(); ++i) {
    if (i % 4 == 1) layer.boxes[i].halfWidth = 40;
    if (i % 7 == 2) layer.boxes[i].halfHeight = 30;
    if (i % kPerHead == 5) layer.boxes[i].halfWidth = 20;
  }
  CZorbDoc document;
  Archive in(layer.Bytes());
  ASSERT_TRUE(document.Serialize(in)) << document.GetLastMessage().toStdString();
  const std::vector<Box*> boxes = document.GetCurrentModel()->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), layer.boxes.size());
  std::uint64_t fingerprint = 14695981039346656037ULL;
  const auto mix = [&fingerprint](int v) {
    fingerprint ^= static_cast<std::uint32_t>(v);
    fingerprint *= 1099511628211ULL;
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect a = boxes[i]->GetRect();
    for (const int v : {a.left, a.top, a.right, a.bottom}) mix(v);
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Rect b = boxes[j]->GetRect();
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
          << i << " and " << j << " overlap";
    }
  }
  EXPECT_EQ(fingerprint, 8669595050425665045ULL);
}

TEST_F(PreviousVersionDocument, RefusedAndDamagedFilesLeaveTheOpenDocumentAsItWas) {
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  const LayerList* layers = &document.GetLayers();
  const QString script = document.GetCurrentModel()->GetScriptText();

  OldLayer unknown = Process();
  unknown.version = 6280;
  EXPECT_FALSE(document.OnOpenDocument(WriteFile("unknown.vrd", unknown.Bytes())));
  EXPECT_TRUE(document.GetLastMessage().contains("previous major version")) << document.GetLastMessage().toStdString();

  QByteArray damaged = Process().Bytes();
  damaged.chop(3);
  EXPECT_FALSE(document.OnOpenDocument(WriteFile("damaged.vrd", damaged)));
  EXPECT_FALSE(document.GetLastMessage().isEmpty());

  EXPECT_EQ(&document.GetLayers(), layers);
  EXPECT_EQ(document.GetCurrentModel()->GetScriptText(), script);
  EXPECT_FALSE(document.GetViewController().GetDocumentFlags() & ViewController::kConvertedDocumentFlag);
  EXPECT_EQ(RecordingDataReader::calls, 0);
}

}  // namespace
}  // namespace vorrel
