/*
 * Exercises importing the layers of a saved document into an open one, and the relinking that
 * follows. The fixture writes a source file of three layers to a temporary directory and gives the
 * open controller three layers of its own. The tests call ImportDocumentFile, whose last two
 * arguments choose renumbering and marking, then read back the layers, the messages and the file.
 * CollectImportLayers and RelinkImportedLayers work on the result, and relinking is given a list
 * gathered before the import. Files that cannot be read must leave the diagram unchanged.
 */
#include "engine/view/view_controller.h"

#include "engine/data/recording_notice.h"
#include "engine/document/document_stream.h"
#include "engine/document/layer_file_import.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_entry.h"
#include "engine/platform/compound_file_writer.h"
#include "engine/script/link_change_record.h"
#include "engine/view/controller_test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

using Log = std::vector<std::string>;

const QString kImportScript = QStringLiteral("Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n");

// An Editor that keeps the link changes it is told of.
class LinkEditor : public EditorPartner {
 public:
  // The record is copied out of lParam, so a test can still read it after the sender's call has
  // ended.
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM lParam) override {
    if (id == kMsgRewriteLink) changes.push_back(*reinterpret_cast<const LinkChangeRecord*>(lParam));
    return 0;
  }
  bool IsWindowVisible() const override { return true; }
  std::vector<LinkChangeRecord> changes;
};

QByteArray Sections(LayerList& layers) { return WriteDocumentStream(layers).contents; }

// A path that cannot be opened gives an empty array, which lets a missing file pass through the
// same before-and-after comparison.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class LayerImportTest : public ControllerTest {
 protected:
  LayerImportTest() {
    controller.SetUserNotice(&notice);
    // The other document: three layers, references 1 to 3, each with boxes.
    ViewController other;
    for (int i = 0; i < 3; ++i) {
      // A new controller already has one layer, so only the second and third rounds create one.
      if (i) other.CreateLayer();
      other.SetScriptAndApply(kImportScript);
      other.GetModel()->SetName(QStringLiteral("Source %1").arg(i + 1));
    }
    // The two documents get different flags, 0x01 here and 0x7E below, so a test can tell whose
    // page options remain after the import.
    other.GetLayerList().GetPageLayout().options.flags = 0x01;
    CompoundFileWriter writer;
    writer.AddStream(QStringLiteral("Contents"), Sections(other.GetLayerList()));
    sourcePath = dir.filePath(QStringLiteral("source.vrl"));
    EXPECT_TRUE(writer.WriteToFile(sourcePath));

    // This document: references 1, 2 and 5, the first current.
    const char* refs[] = {"1", "2", "5"};
    for (int i = 0; i < 3; ++i) {
      if (i) controller.CreateLayer();
      controller.SetScriptAndApply(kImportScript);
      controller.GetModel()->SetReference(QString::fromLatin1(refs[i]));
    }
    controller.GetLayerList().GetPageLayout().options.flags = 0x7E;
    // The loop has left the last layer current; the import replaces the current one, so the tests
    // start from layer 0.
    controller.SwitchToLayer(0);
  }

  QStringList References() {
    QStringList refs;
    for (int i = 0; DiagramModel* layer = controller.GetLayerList().GetAt(i); ++i) refs << layer->GetReference();
    return refs;
  }

  QTemporaryDir dir;
  QString sourcePath;
  RecordingNotice notice;
};

TEST_F(LayerImportTest, FirstLayerReplacesTheCurrentOneAndTheOthersComeAfterTheLargestReference) {
  Wire();
  const QByteArray file = ReadFile(sourcePath);
  ASSERT_EQ(ImportDocumentFile(controller, sourcePath, 1, 0), 1);
  // The replaced layer keeps reference 1; the largest one here is 5, so the two others become 6
  // and 7.
  EXPECT_EQ(References(), (QStringList{"1", "2", "5", "6", "7"}));
  LayerList& layers = controller.GetLayerList();
  EXPECT_EQ(layers.GetAt(0)->GetName(), QStringLiteral("Source 1"));
  EXPECT_EQ(layers.GetAt(0)->GetSourceReference(), QStringLiteral("1"));
  EXPECT_EQ(layers.GetAt(3)->GetSourceReference(), QStringLiteral("2"));
  EXPECT_EQ(layers.GetAt(4)->GetSourceName(), QStringLiteral("Source 3"));
  EXPECT_EQ(layers.GetAt(4)->GetBoxList()->GetCount(), 3);
  EXPECT_EQ(controller.GetModel(), layers.GetAt(0));
  EXPECT_EQ(layers.GetPageLayout().options.flags, 0x7E) << "this document's page options stay";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layers.GetAt(i)->GetImportMarker(), 0);
  EXPECT_EQ(ReadFile(sourcePath), file) << "the other file is only read";
  EXPECT_TRUE(notice.messages.isEmpty());
  const Log entries = log.Take();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "frame sent 111 32792 0"), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "editor sent 871 0 0"), entries.end());
}

TEST_F(LayerImportTest, RenumberZeroKeepsTheSourceReferencesAndMarkOneMarksTheImportedLayers) {
  ASSERT_EQ(ImportDocumentFile(controller, sourcePath, 0, 1), 1);
  // Nothing is renumbered, so reference 2 now occurs twice: once from this document and once from
  // the source.
  EXPECT_EQ(References(), (QStringList{"1", "2", "5", "2", "3"}));
  LayerList& layers = controller.GetLayerList();
  const int marks[] = {1, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(layers.GetAt(i)->GetImportMarker(), marks[i]) << i;

  // Picking the second marked layer.
  std::vector<int> numbers;
  // The last argument counts marked layers from 0. Layers 0, 3 and 4 are marked, so 1 picks layer
  // 3, which takes the reference 9 and loses its mark.
  controller.CollectImportLayers(numbers, QStringLiteral("9"), 1);
  EXPECT_EQ(numbers, std::vector<int>{3});
  EXPECT_EQ(layers.GetAt(3)->GetReference(), QStringLiteral("9"));
  EXPECT_EQ(layers.GetAt(3)->GetImportMarker(), 0);
  EXPECT_EQ(layers.GetAt(4)->GetImportMarker(), 1);

  numbers.clear();
  // With -1 the call lists each layer but the current one, layer 0, and clears the marks of those
  // it lists.
  controller.CollectImportLayers(numbers, QString(), -1);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(layers.GetAt(i)->GetImportMarker(), 0);
}

TEST_F(LayerImportTest, RelinkingTellsTheEditorOnlyOfLinksToImportedLayers) {
  LinkEditor editor;
  controller.SetEditView(&editor);
  std::vector<int> existing;
  // The list is taken before the import, while only this document's own layers exist; afterwards
  // it could no longer tell them from the new ones.
  controller.CollectImportLayers(existing, QString(), -1);
  ASSERT_EQ(ImportDocumentFile(controller, sourcePath, 1, 0), 1);
  LayerList& layers = controller.GetLayerList();
  auto link = [](DiagramModel* layer, int position, const char* target) {
    LinkEntry entry;
    entry.Parse(QStringLiteral("label:%1").arg(QString::fromLatin1(target)));
    entry.m_position = position;
    layer->GetBoxList()->GetLinkToEntries().Add(entry);
  };
  link(layers.GetAt(3), 1, "3");   // to the source's third layer, now 7
  link(layers.GetAt(3), 2, "42");  // to a layer that did not come
  link(layers.GetAt(4), 0, "2");   // to the source's second layer, now 6
  editor.changes.clear();
  controller.RelinkImportedLayers(existing);
  // Three links were added but two changes are expected: 42 matches no imported layer, so the
  // editor hears nothing of that link.
  ASSERT_EQ(editor.changes.size(), 2u);
  EXPECT_EQ(editor.changes[0].newReference, QStringLiteral("7"));
  // The entry's m_position, 1 for this link, arrives as boxNumber; position is a separate value, 0
  // here.
  EXPECT_EQ(editor.changes[0].position, 0);
  EXPECT_EQ(editor.changes[0].boxNumber, 1);
  EXPECT_EQ(editor.changes[0].listKind, LinkChangeRecord::kLinkToEntries);
  EXPECT_EQ(editor.changes[1].newReference, QStringLiteral("6"));
  EXPECT_EQ(editor.changes[1].boxNumber, 0);

  editor.changes.clear();
  controller.RelinkImportedLayers({});
  EXPECT_TRUE(editor.changes.empty());
}

TEST_F(LayerImportTest, FilesThatAreNoSoundDocumentLeaveTheDiagramAndTheFileAsTheyWere) {
  CompoundFileWriter noContents;
  noContents.AddStream(QStringLiteral("Other"), QByteArray("data"));
  const QString withoutContents = dir.filePath(QStringLiteral("nocontents.vrl"));
  ASSERT_TRUE(noContents.WriteToFile(withoutContents));

  CompoundFileWriter damagedStream;
  // The container and the stream name are right here; only the bytes inside are no document.
  damagedStream.AddStream(QStringLiteral("Contents"), QByteArray(300, '\x7f'));
  const QString badStream = dir.filePath(QStringLiteral("badstream.vrl"));
  ASSERT_TRUE(damagedStream.WriteToFile(badStream));

  const QString plain = dir.filePath(QStringLiteral("plain.txt"));
  QFile text(plain);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("just some text\n");
  text.close();

  QByteArray truncated = ReadFile(sourcePath);
  truncated.truncate(truncated.size() / 2);
  const QString cut = dir.filePath(QStringLiteral("cut.vrl"));
  QFile cutFile(cut);
  ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
  cutFile.write(truncated);
  cutFile.close();

  const QByteArray before = Sections(controller.GetLayerList());
  // Kept by address: equal bytes alone would not show that the layer object had been exchanged for
  // another.
  DiagramModel* current = controller.GetModel();
  for (const QString& path : {withoutContents, badStream, plain, cut, dir.filePath(QStringLiteral("missing"))}) {
    const QByteArray file = ReadFile(path);
    // Cleared in each round, so the comparison below demands exactly one message per file.
    notice.messages.clear();
    EXPECT_EQ(ImportDocumentFile(controller, path, 1, 0), 0) << path.toStdString();
    EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Unable to Read the File.")});
    EXPECT_EQ(Sections(controller.GetLayerList()), before) << path.toStdString();
    EXPECT_EQ(controller.GetModel(), current);
    EXPECT_EQ(ReadFile(path), file);
  }
}

}  // namespace
}  // namespace vorrel::test
