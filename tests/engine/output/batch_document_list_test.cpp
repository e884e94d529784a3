/*
 * Checks how a list of documents grows by following the links stored in them. The tests write
 * small documents into a folder of their own, start a list from one of them, let
 * CollectLinkedDocuments scan it and compare the resulting entries with the expected paths. Linked
 * files must be on disk before the scan, unless a test wants one to be missing, while path strings
 * can be made earlier. Two tests need no files: compacting works on typed entries, and the
 * previous-version scan works on bytes in memory.
 */
#include "engine/output/batch_document_list.h"

#include "engine/document/document_file.h"
#include "engine/document/document_stream.h"
#include "engine/document/previous_version_fixture.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "support/file_state.h"
#include "support/temp_config.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Documents written by the tests: each layer holds one box whose
// attachments are the given texts.
class BatchDocumentListTest : public ::testing::Test {
 protected:
  BatchDocumentListTest() {
    // The folder carries the running test's name, so a file left by one test cannot turn up as a
    // linked file in another.
    folder = test::IsolatedRoot() + "/batch-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(folder);
  }

  QString Path(const QString& name) const { return folder + u'/' + name; }

  // Each inner list makes one layer, even when it is empty: {{}, {b}} gives two layers, and only
  // the second one's box has a link.
  static void Fill(LayerList& document, const std::vector<QStringList>& linksPerLayer) {
    for (const QStringList& links : linksPerLayer) {
      DiagramModel* layer = document.AddLayer();
      auto* box = new Box;
      for (const QString& link : links) box->GetAttachments().Insert(link, QString(), QString());
      // The raw pointer is handed over here; the test does not delete the box.
      layer->GetBoxList()->AddBox(box);
    }
  }

  // Returns the path so that a document can be written and named in one step. A failed save is
  // recorded with its message, but the test goes on.
  QString Write(const QString& name, const std::vector<QStringList>& linksPerLayer) {
    LayerList document;
    Fill(document, linksPerLayer);
    QString message;
    EXPECT_TRUE(SaveDocumentFile(Path(name), document, &message)) << message.toStdString();
    return Path(name);
  }

  BatchDocumentList Following(const QString& first) {
    BatchDocumentList list;
    list.SetFollowLinks(1);
    list.Add(first);
    return list;
  }

  QString folder;
};

TEST_F(BatchDocumentListTest, DocumentsLinkingToEachOtherAreListedOnce) {
  // Both paths are made before either file exists, because each document has to hold the other's
  // path.
  const QString a = Path("a.vrd");
  const QString b = Path("b.vrd");
  Write("a.vrd", {{b}});
  // Only the link back to a names a document; the .xls file and the web page must be passed over.
  // The link back must neither add a second entry nor keep the scan going round.
  Write("b.vrd", {{a, Path("c.xls"), "http://example.org/d.vrd.html"}});
  BatchDocumentList list = Following(a);
  ASSERT_TRUE(list.CollectLinkedDocuments(0));
  EXPECT_EQ(list.GetEntries(), QStringList({a, b}));
}

TEST_F(BatchDocumentListTest, LinksAreComparedWithoutRegardToCaseAndKeptAsWritten) {
  const QString a = Path("a.vrd");
  // The first link differs from the start document in case only, so it adds nothing. The second
  // names a file that was never written.
  Write("a.vrd", {{Path("A.VRD"), Path("Sub/Other.Vrd")}});
  BatchDocumentList list = Following(a);
  ASSERT_TRUE(list.CollectLinkedDocuments(0));
  // The missing linked file stays as an empty entry.
  EXPECT_EQ(list.GetEntries(), QStringList({a, QString()}));
  EXPECT_TRUE(list.Contains(Path("a.VRD")));
}

TEST_F(BatchDocumentListTest, LinksOnLaterLayersCountOnlyWithTheAllLayersFlag) {
  const QString a = Path("a.vrd");
  const QString b = Write("b.vrd", {{}});
  Write("a.vrd", {{}, {b}});
  for (const int allLayers : {1, 0}) {
    // A new list for each pass; the entry for b found in the first pass would otherwise still
    // count in the second.
    BatchDocumentList list = Following(a);
    list.SetAllLayers(allLayers);
    ASSERT_TRUE(list.CollectLinkedDocuments(0));
    EXPECT_EQ(list.GetSize(), allLayers ? 2 : 1) << allLayers;
  }
}

TEST_F(BatchDocumentListTest, WithoutFollowingLinksTheListStaysAsItWas) {
  const QString a = Write("a.vrd", {{Path("b.vrd")}});
  BatchDocumentList list;
  list.Add(a);
  list.Add(Path("missing.vrd"));
  // Nothing is scanned without SetFollowLinks, so the call succeeds and the missing path stays as
  // typed, whereas a missing file reached through a link becomes an empty entry.
  ASSERT_TRUE(list.CollectLinkedDocuments(1));
  EXPECT_EQ(list.GetEntries(), QStringList({a, Path("missing.vrd")}));
}

TEST_F(BatchDocumentListTest, CompactKeepsEachDocumentOnceInOrder) {
  BatchDocumentList list;
  // Of these five entries two survive: the empty one goes, "/d/a.vrd" repeats the first in other
  // case, and the sheet is no .vrd document. The first spelling is the one that is kept.
  for (const QString& entry : {QStringLiteral("/d/A.vrd"), QString(), QStringLiteral("/d/B.vrd"),
                               QStringLiteral("/d/a.vrd"), QStringLiteral("/d/sheet.xls")})
    list.Add(entry);
  list.Compact();
  EXPECT_EQ(list.GetEntries(), QStringList({"/d/A.vrd", "/d/B.vrd"}));
}

TEST_F(BatchDocumentListTest, AnOpenDocumentIsScannedFromMemory) {
  // The open document's links differ from what its file holds.
  const QString a = Write("a.vrd", {{Path("stored.vrd")}});
  Write("in-memory.vrd", {{}});
  LayerList open;
  Fill(open, {{Path("in-memory.vrd")}});
  BatchDocumentList list = Following(a);
  // The finder gives null for all paths but a, so in-memory.vrd is read from its file. It captures
  // by reference, so the open document has to outlive the scan.
  list.SetOpenDocumentFinder([&](const QString& path) { return path == a ? &open : nullptr; });
  ASSERT_TRUE(list.CollectLinkedDocuments(0));
  EXPECT_EQ(list.GetEntries(), QStringList({a, Path("in-memory.vrd")}));
}

TEST_F(BatchDocumentListTest, DamagedLinkedFilesGiveAMessageAndAreNotChanged) {
  const QString a = Path("a.vrd");
  const QString b = Path("b.vrd");
  Write("a.vrd", {{b}});
  LayerList linked;
  Fill(linked, {{a}, {a}});
  const QByteArray stream = WriteDocumentStream(linked).contents;

  // Cut short; a box count far beyond the stream; a layer chain that
  // points back to its start.
  QByteArray huge = stream;
  {
    Archive ar(huge);
    // The third 32-bit integer, at byte 8, holds the position of the box section. The four bytes
    // at that position are then overwritten with 2147483647, the largest qint32.
    ar.Seek(2 * 4);
    const qint32 boxSection = ar.ReadInt32();
    Archive patch;
    patch.WriteInt32(0x7fffffff);
    huge.replace(boxSection, 4, patch.Data());
  }
  QByteArray loop = stream;
  {
    Archive patch;
    patch.WriteInt32(0);
    // Exactly four bytes are exchanged, so the stream keeps its length and only the chain is
    // wrong.
    loop.replace(127 * 4, 4, patch.Data());
  }
  for (const QByteArray& damaged : {stream.left(stream.size() / 2), huge, loop}) {
    ASSERT_TRUE(test::WriteFileBytes(b, damaged));
    // Taken after the damaged bytes were written, so the comparison below shows what the scan did
    // to the file.
    const QByteArray before = test::FileBytes(b);
    BatchDocumentList list = Following(a);
    QString message;
    EXPECT_FALSE(list.CollectLinkedDocuments(0, &message));
    // The message has to name the damaged file, not the start document that links to it.
    EXPECT_TRUE(message.contains(b)) << message.toStdString();
    EXPECT_EQ(test::FileBytes(b), before);
  }
}

TEST_F(BatchDocumentListTest, ScanningChangesNoFile) {
  const QString a = Path("a.vrd");
  const QString b = Write("b.vrd", {{a}});
  Write("a.vrd", {{b}});
  // The contents are read after both writes. Since a and b link to each other, the scan gets to
  // both files.
  const QByteArray aBefore = test::FileBytes(a);
  const QByteArray bBefore = test::FileBytes(b);
  BatchDocumentList list = Following(a);
  ASSERT_TRUE(list.CollectLinkedDocuments(1));
  EXPECT_EQ(test::FileBytes(a), aBefore);
  EXPECT_EQ(test::FileBytes(b), bBefore);
}

TEST_F(BatchDocumentListTest, LinksOfPreviousVersionBoxesAreFound) {
  for (int version : {6260, 6270, 6276}) {
    SCOPED_TRACE(version);
    test::OldLayer layer;
    layer.version = version;
    test::OldBox box;
    box.text = "Start";
    // A semicolon ends each attachment and "&&&" ends each of its parts, the path being the first.
    // Next.vrd is listed as written, and Budget.xls is no document.
    box.attachments = "Next.vrd&&&NONE&&&NONE&&&;Budget.xls&&&NONE&&&NONE&&&";
    // The box with the links stands second, so the scan must get past the first box correctly to
    // find them.
    layer.boxes = {test::OldBox(), box};
    BatchDocumentList list;
    // Scanning bytes adds the links directly; neither a start entry nor SetFollowLinks is needed.
    list.ScanStoredDocument(layer.Bytes());
    EXPECT_EQ(list.GetEntries(), QStringList({"Next.vrd"}));
  }
  // Versions no reader knows give no links.
  test::OldLayer unknown;
  unknown.version = 6280;
  unknown.boxes = {test::OldBox()};
  BatchDocumentList list;
  list.ScanStoredDocument(unknown.Bytes());
  EXPECT_TRUE(list.GetEntries().isEmpty());
}

}  // namespace
}  // namespace vorrel
