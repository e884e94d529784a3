/*
 * Exercises storing and loading of whole documents down to single bytes. The tests build a
 * document, either new or filled by FillRichDocument, turn it into a stream through CZorbDoc or
 * the plain stream functions, and then inspect the section directories or read the stream back and
 * compare. Helpers before the fixture locate the sections of one layer, given that layer's start
 * in the stream. User shapes and custom colours are reached through free functions rather than
 * through a document, so the tests that depend on them must set them in the right order around
 * writing and reading.
 */
#include "engine/document/zorb_doc.h"

#include "engine/document/document_stream.h"
#include "engine/document/rich_document.h"
#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/layer_stream.h"
#include "engine/model/shape_library.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"
#include "engine/script/script_statement_list.h"
#include "support/hex_fixture.h"
#include "support/layer_stream_builder.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace vorrel {
namespace {

using test::Bytes;
using test::DirectoryAt;
using test::ParseHex;

// The order in which a layer's sections follow its directory.
constexpr int kWriteOrder[] = {5, 2, 3,  14, 25, 36, 12, 19, 20, 7,  32, 18, 35,
                               6, 1, 15, 26, 33, 27, 11, 30, 23, 24, 34, 37};

// An Archive made without bytes takes what Serialize stores, while one made from a byte array is
// read from. The check is an EXPECT because gtest's ASSERT macros return without a value and so
// cannot be used in a function that returns one.
QByteArray Stored(CZorbDoc& document) {
  Archive ar;
  EXPECT_TRUE(document.Serialize(ar)) << document.GetLastMessage().toStdString();
  return ar.Data();
}

// The present sections of the layer at position, in their order in the
// stream, which must be the writer's order, each starting where the one
// before it ended.
std::vector<int> PresentInWriteOrder(const QByteArray& stream, qint64 position) {
  const FileSectionDirectory directory = DirectoryAt(stream, position);
  std::vector<std::pair<qint32, int>> byPosition;
  // The next layer and writer kind entries hold plain values such as kLastLayer and
  // kMainProgramWriter, not positions, so sorting them in among the sections would give a false
  // order. The layer end is left out by the loop's bound.
  for (int entry = 1; entry < kLayerEndEntry; ++entry) {
    if (entry != kNextLayerEntry && entry != kWriterKindEntry && directory.Get(entry) != kAbsentSection)
      byPosition.emplace_back(directory.Get(entry), entry);
  }
  // Pairs compare by position first, so this turns directory order into stream order.
  std::sort(byPosition.begin(), byPosition.end());
  std::vector<int> entries;
  for (const auto& [at, entry] : byPosition) entries.push_back(entry);
  // Each entry becomes its index in kWriteOrder. Sections found as 5, 3, 2 would give the ranks 0,
  // 2, 1, which are not sorted, and the check fails. An entry missing from the table gets rank 25,
  // one past the last index, so it passes only behind all the listed ones.
  std::vector<int> rank;
  for (int entry : entries)
    rank.push_back(int(std::find(std::begin(kWriteOrder), std::end(kWriteOrder), entry) - std::begin(kWriteOrder)));
  EXPECT_TRUE(std::is_sorted(rank.begin(), rank.end()));
  // The first section begins right behind the directory. The layer must have at least one section,
  // since front() needs a vector that is not empty.
  EXPECT_EQ(byPosition.front().first, position + kDirectorySize);
  return entries;
}

// Returns the content of one section of the layer that starts at the given position. A missing
// section records a failure as well as returning empty bytes; otherwise two missing sections would
// compare as equal and go unnoticed.
QByteArray SectionBytes(const QByteArray& stream, qint64 layer, int entry) {
  const FileSectionDirectory directory = DirectoryAt(stream, layer);
  const std::vector<SectionSpan> spans = directory.GetSectionSpans(layer, stream.size(), GetSectionWriteRank);
  for (const SectionSpan& span : spans) {
    if (span.entry == entry) return stream.mid(span.start, span.Size());
  }
  ADD_FAILURE() << "no section " << entry;
  return {};
}

class DocumentTest : public ::testing::Test {
 protected:
  // The folder is named after the running test, so tests that save under the same file name do not
  // overwrite each other's files. Members are constructed before this body runs, so records is
  // already in place when the folder is made.
  DocumentTest() {
    folder = test::IsolatedRoot() + "/zorb-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(folder);
  }
  // A file that cannot be opened gives empty bytes, so two unreadable files would compare as
  // equal. Assert that the saves succeeded before comparing.
  static QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  test::ProgramRecordsScope records;
  QString folder;
};

TEST_F(DocumentTest, ANewDocumentLaysOutOneLayerAsTheFileFormatSays) {
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_EQ(document.GetLayers().GetLayerCount(), 1);
  const DiagramModel& layer = *document.GetCurrentModel();
  EXPECT_EQ(layer.GetName(), "Layer 1");
  EXPECT_EQ(layer.GetReference(), "1");
  EXPECT_EQ(layer.GetScriptText(), "Title\r\n\r\n");

  const QByteArray stream = Stored(document);
  const FileSectionDirectory directory = DirectoryAt(stream, 0);
  EXPECT_EQ(stream.left(4), ParseHex("BF 18 00 00"));  // 6335
  EXPECT_EQ(directory.Get(kWriterKindEntry), kMainProgramWriter);
  EXPECT_EQ(directory.Get(kNextLayerEntry), kLastLayer);
  EXPECT_EQ(PresentInWriteOrder(stream, 0),
            std::vector<int>({kScriptTextSection, kFontTableSection, kPageGridSection, kPageLayoutSection,
                              kCustomColourSection, kLayerPropertiesSection, kLayerStringsSection, kViewValuesSection,
                              kDocumentPropertiesSection, kFieldCaptionSection}));
  // Text is stored as a count of UTF-16 units, not bytes, followed by the units with the low byte
  // first. The five letters of Title and two line ends of two units each make 9, so the section
  // has 4 + 18 = 22 bytes.
  EXPECT_EQ(SectionBytes(stream, 0, kScriptTextSection),
            ParseHex("09 00 00 00  54 00 69 00 74 00 6C 00 65 00  0D 00 0A 00 0D 00 0A 00"));
  // The strings follow each other without any marker, so an empty description must still write its
  // zero count; without it a reader would take the reference for the description.
  EXPECT_EQ(SectionBytes(stream, 0, kLayerStringsSection),
            ParseHex("07 00 00 00  4C 00 61 00 79 00 65 00 72 00 20 00 31 00"  // Layer 1
                     "00 00 00 00"                                             // no description
                     "01 00 00 00  31 00"));                                   // reference 1
  EXPECT_EQ(SectionBytes(stream, 0, kViewValuesSection),
            ParseHex("32 00 00 00  01 00 00 00  01 00 00 00  00 00 80 BF  01 00 00 00"));
  EXPECT_EQ(SectionBytes(stream, 0, kCustomColourSection).size(), 64);
  EXPECT_EQ(SectionBytes(stream, 0, kDocumentPropertiesSection), QByteArray(40, '\0'));
  // The leading 4 counts the strings after it, each of which has its own length in front.
  EXPECT_EQ(SectionBytes(stream, 0, kFieldCaptionSection),
            ParseHex("04 00 00 00"
                     "0B 00 00 00  45 00 6C 00 65 00 6D 00 65 00 6E 00 74 00 54 00 79 00 70 00 65 00"
                     "04 00 00 00  4E 00 61 00 6D 00 65 00"
                     "0B 00 00 00  44 00 65 00 73 00 63 00 72 00 69 00 70 00 74 00 69 00 6F 00 6E 00"
                     "07 00 00 00  56 00 52 00 4C 00 42 00 55 00 49 00 44 00"));
  // The layer's end, the end mark, and no OLE items.
  EXPECT_EQ(directory.GetLayerEnd(), stream.size() - 8);
  EXPECT_EQ(stream.right(8), QByteArray(8, '\0'));
}

TEST_F(DocumentTest, ThreeLayersChainAndOnlyTheFirstCarriesTheDocument) {
  CZorbDoc document;
  document.OnNewDocument();
  document.GetLayers().AddLayer();
  DiagramModel* third = document.GetLayers().AddLayer();
  EXPECT_EQ(third->GetName(), "Layer 3");
  EXPECT_EQ(third->GetReference(), "3");
  const QByteArray stream = Stored(document);

  // These sections describe the document rather than a layer, so a copy in a later layer would be
  // an error.
  const std::vector<int> firstOnly = {kPageLayoutSection, kCustomColourSection, kViewValuesSection,
                                      kDocumentPropertiesSection};
  qint64 position = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const FileSectionDirectory directory = DirectoryAt(stream, position);
    EXPECT_EQ(directory.GetVersion(), kCurrentFileVersion);
    EXPECT_EQ(directory.Get(kWriterKindEntry), kMainProgramWriter);
    EXPECT_EQ(directory.Get(kNextLayerEntry), i < 2 ? kAnotherLayerFollows : kLastLayer);
    const std::vector<int> present = PresentInWriteOrder(stream, position);
    for (int entry : firstOnly) EXPECT_EQ(std::count(present.begin(), present.end(), entry), i == 0 ? 1 : 0) << entry;
    // The ten sections of a new document's only layer, less the four in firstOnly, leave six for
    // each later layer.
    EXPECT_EQ(present.size(), i == 0 ? 10u : 6u);
    // The layer end is counted from the start of the stream, not of the layer, and the next
    // layer's directory begins there. After the third layer it points at the eight closing bytes
    // checked below.
    position = directory.GetLayerEnd();
  }
  EXPECT_EQ(stream.mid(position), QByteArray(8, '\0'));

  CZorbDoc read;
  Archive in(stream);
  ASSERT_TRUE(read.Serialize(in));
  EXPECT_EQ(read.GetLayers().GetLayerCount(), 3);
  EXPECT_EQ(read.GetCurrentModel(), read.GetLayers().GetAt(0));
  EXPECT_EQ(read.GetLayers().GetCurrentLayer(), read.GetLayers().GetAt(0));
  // Numbering goes on after the layers that were read instead of starting again at 1.
  EXPECT_EQ(read.GetLayers().AddLayer()->GetName(), "Layer 4");
}

TEST_F(DocumentTest, SaveOpenSaveGivesIdenticalBytes) {
  CZorbDoc document;
  // The rich layers only, without the empty layer a new controller has.
  document.GetViewController().SetLayerList(std::make_unique<LayerList>());
  // GetLayers() is asked only after the list was replaced, so the fixture fills the list that will
  // be saved.
  test::FillRichDocument(document.GetLayers());
  document.GetZoom().SetPercent(75);
  // A stored split, which reading keeps (without one it takes the layer's).
  document.GetViewController().SetSplitRatio(40000);
  const QString first = folder + "/first.vrd";
  const QString second = folder + "/second.vrd";
  ASSERT_TRUE(document.OnSaveDocument(first)) << document.GetLastMessage().toStdString();

  CZorbDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(first)) << opened.GetLastMessage().toStdString();
  ASSERT_TRUE(opened.OnSaveDocument(second)) << opened.GetLastMessage().toStdString();
  EXPECT_EQ(FileBytes(second), FileBytes(first));

  // Everything was read, not carried along as bytes.
  LayerList& layers = opened.GetLayers();
  ASSERT_EQ(layers.GetLayerCount(), 2);
  DiagramModel& layer = *layers.GetAt(0);
  // Equal bytes alone would not prove that the content was understood, as sections kept unread
  // could be written back unchanged. That is why this list must be empty and the values below are
  // checked one by one.
  EXPECT_TRUE(layer.GetKeptSections().empty());
  EXPECT_EQ(layer.GetBoxList()->GetCount(), 5);
  EXPECT_EQ(layer.GetBoxList()->GetAt(2)->GetFormat().GetShapeCode(), 1001);
  // Compares pointers, so the parent must be the very box in the reopened layer's list, not merely
  // one like it.
  EXPECT_EQ(layer.GetBoxList()->GetAt(2)->GetParent(), layer.GetBoxList()->GetAt(1));
  EXPECT_EQ(layer.GetConnectorLines()->GetCount(), 3);
  EXPECT_EQ(layer.GetGotoLines()->LineAt(0)->GetEndBox(), layer.GetBoxList()->GetAt(4));
  EXPECT_EQ(layer.GetGotoLines()->LineAt(0)->GetPoints().size(), 4u);
  EXPECT_EQ(layer.GetPictureList().GetCount(), 1);
  EXPECT_EQ(layer.GetDataFields().GetFieldCount(), 2);
  EXPECT_EQ(layer.GetProcessFieldNames().last(), "Owner");
  EXPECT_GT(layer.GetStatements().GetCount(), 0);
  EXPECT_EQ(layer.GetDeploymentTables()->GetAt(0)->GetSuperHeaders().size(), 1u);
  EXPECT_EQ(layer.GetDeploymentTables()->GetAt(0)->GetMembers().size(), 2u);
  EXPECT_EQ(layer.GetScriptRichText().Bytes(), "{\\rtf1\\ansi Order handling\\par}");
  EXPECT_NE(layer.GetTitleBoxes()->GetFirst(), nullptr);
  EXPECT_EQ(layer.GetSpacing(), Size(30, 40));
  EXPECT_EQ(layers.GetDocumentProperties().customProperties.GetValue("Dept"), "Sales");
  EXPECT_EQ(layers.GetPageLayout().orientation, PageLayout::kLandscape);
  EXPECT_EQ(layers.GetAt(1)->GetOleObjects()->GetCount(), 1);
  EXPECT_EQ(opened.GetZoom().GetPercent(), 75);
  EXPECT_EQ(UserShapePictures().GetCount(), 2);
}

// Opening compiles the current layer's script into fresh statements, which
// the view's next refresh binds to the boxes again; until then the
// statements are the only part of such a document that differs.
TEST_F(DocumentTest, ADocumentBuiltFromItsScriptComesBackButForTheBindingsOfItsStatements) {
  // The library is reached through a free function and may already have been filled by an earlier
  // test, so it is loaded only when it has no shapes.
  if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  CZorbDoc document;
  document.OnNewDocument();
  // Without a stored split, reading takes the layer's, and the bytes written afterwards could
  // differ for a reason this test is not about.
  document.GetViewController().SetSplitRatio(40000);
  DiagramModel& layer = *document.GetCurrentModel();
  layer.SetScriptText(
      QStringLiteral("Jumps\r\n\r\n[HEAD]\r\nFirst.\r\nCheck?\r\n\t(Yes) Go.\r\n"
                     "\t[GOTO = L1,again; L2]\r\n\t(No) Stay.\r\nSecond.\r\n[LABEL = L1]\r\n"
                     "Third.\r\n[LABEL = L2]\r\nFourth.\r\n"));
  ASSERT_EQ(layer.CompileScript(), 0);
  layer.GetConnectorLines()->RelinkBoxes();
  // The script must really have produced boxes, lines, jumps and a title; otherwise the
  // comparisons below would pass without having compared them.
  ASSERT_GT(layer.GetBoxList()->GetCount(), 3);
  ASSERT_GT(layer.GetConnectorLines()->GetCount(), 0);
  ASSERT_GT(layer.GetGotoLines()->GetCount(), 0);
  ASSERT_NE(layer.GetTitleBoxes()->GetFirst(), nullptr);
  const QByteArray built = Stored(document);

  auto reopened = [](const QByteArray& stream) {
    CZorbDoc opened;
    Archive in(stream);
    EXPECT_TRUE(opened.Serialize(in));
    return Stored(opened);
  };
  const QByteArray once = reopened(built);
  // The first reopening may change the statements, but from then on the result must be stable: a
  // second round trip gives the same bytes.
  EXPECT_EQ(reopened(once), once);
  const std::vector<int> entries = PresentInWriteOrder(built, 0);
  EXPECT_EQ(PresentInWriteOrder(once, 0), entries);
  // Compared section by section because statements of another length would shift everything stored
  // after them, and a comparison of whole streams could not tell that from a real difference.
  for (int entry : entries) {
    if (entry != kStatementSection) {
      EXPECT_EQ(SectionBytes(once, 0, entry), SectionBytes(built, 0, entry)) << entry;
    }
  }
  // The bytes behind the layer are taken from each stream's own layer end, which may differ
  // between the two.
  EXPECT_EQ(once.mid(DirectoryAt(once, 0).GetLayerEnd()), built.mid(DirectoryAt(built, 0).GetLayerEnd()));
}

// A document read is shown and saved as it was stored, before any layout.
TEST_F(DocumentTest, ConnectorAndGotoLinesKeepTheirRoutes) {
  LayerList document;
  test::FillRichDocument(document, 1);
  DiagramModel& layer = *document.GetAt(0);
  layer.GetConnectorLines()->LineAt(0)->GetPoints() = {{100, 70}, {100, 100}, {160, 100}, {160, 130}};
  // The stream functions work on a bare LayerList, so no CZorbDoc with its zoom and view
  // controller is involved.
  const DocumentReadResult read = ReadDocumentStream(WriteDocumentStream(document).contents);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  DiagramModel& readLayer = *read.document->GetAt(0);
  EXPECT_EQ(readLayer.GetConnectorLines()->LineAt(0)->GetPoints(), layer.GetConnectorLines()->LineAt(0)->GetPoints());
  // The line must be tied to a box of the layer that was read, not to one of the source document.
  EXPECT_EQ(readLayer.GetConnectorLines()->LineAt(0)->GetStartBox(), readLayer.GetBoxList()->GetAt(0));
  EXPECT_EQ(readLayer.GetGotoLines()->LineAt(0)->GetPoints(), layer.GetGotoLines()->LineAt(0)->GetPoints());
}

TEST_F(DocumentTest, ALayerStoredWithoutAScriptIsReadWithoutOne) {
  LayerList document;
  test::FillRichDocument(document, 1);
  DiagramModel& layer = *document.GetAt(0);
  layer.SetScriptText(QString());
  const DocumentReadResult read = ReadDocumentStream(WriteDocumentStream(document).contents);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  DiagramModel& readLayer = *read.document->GetAt(0);
  EXPECT_TRUE(readLayer.GetScriptText().isEmpty());
  // The boxes come from their own stored section, so they survive although there is no script to
  // build them from.
  EXPECT_EQ(readLayer.GetBoxList()->GetCount(), layer.GetBoxList()->GetCount());
}

TEST_F(DocumentTest, OpeningCompilesTheScriptOfTheCurrentLayerOnly) {
  CZorbDoc document;
  // The rich layers only, without the empty layer a new controller has.
  document.GetViewController().SetLayerList(std::make_unique<LayerList>());
  test::FillRichDocument(document.GetLayers());
  // Stored statements that the scripts do not give.
  for (DiagramModel* layer : {document.GetLayers().GetAt(0), document.GetLayers().GetAt(1)}) {
    // Both layers get the same single marker statement. After reading, its absence shows that a
    // layer was compiled, and its presence that the stored statements were kept.
    layer->GetStatements().RemoveAll();
    layer->GetStatements().AddStatement(1, QStringLiteral("stored"), 0);
  }
  Archive out;
  ASSERT_TRUE(document.Serialize(out));

  CZorbDoc read;
  Archive in(out.Data());
  ASSERT_TRUE(read.Serialize(in));
  const ScriptStatementList& current = read.GetLayers().GetAt(0)->GetStatements();
  const ScriptStatementList& other = read.GetLayers().GetAt(1)->GetStatements();
  EXPECT_GT(current.GetCount(), 1);
  EXPECT_NE(current.GetAt(0)->m_text, "stored");
  // Asserted because the next line takes the first statement, which must exist.
  ASSERT_EQ(other.GetCount(), 1);
  EXPECT_EQ(other.GetAt(0)->m_text, "stored");
}

TEST_F(DocumentTest, ColoursAndUserShapesAreTakenOverFromWholeDocumentsOnly) {
  LayerList document;
  test::FillRichDocument(document, 1);
  // The stream has to be written before the shapes and the colour are changed below, or it would
  // not hold the values that reading is expected to bring back.
  const QByteArray stream = WriteDocumentStream(document).contents;
  // Another program: no user shapes, other colours.
  UserShapePictures().RemoveAll();
  SetPaletteColor(kFirstCustomColor + 2, RGB(1, 1, 1));

  const qint64 layerEnd = DirectoryAt(stream, 0).GetLayerEnd();
  // One byte short of the layer's end is enough to make the stream damaged, and the two checks
  // after it show that nothing was taken over from the part that could be read.
  EXPECT_EQ(ReadDocumentStream(stream.left(layerEnd - 1)).status, DocumentReadStatus::kDamaged);
  EXPECT_EQ(UserShapePictures().GetCount(), 0);
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor + 2), RGB(1, 1, 1));

  const DocumentReadResult read = ReadDocumentStream(stream);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(GetPaletteColor(kFirstCustomColor + 2), RGB(10, 20, 30));
  // The truck, stored as shape 1, is the library's first shape here.
  ASSERT_EQ(UserShapePictures().GetCount(), 1);
  EXPECT_EQ(UserShapePictures().SetPosition(0)->GetData(), "user shape of a truck");
  // Shape codes follow the library's numbering at the time of reading. The same box has 1001 in
  // the save and open test, but here the library was emptied first, so the truck takes the first
  // place and the box gets 1000.
  EXPECT_EQ(read.document->GetAt(0)->GetBoxList()->GetAt(2)->GetFormat().GetShapeCode(), 1000);
  // The map must not outlast the reading, or its entries could be applied to the shapes of the
  // next document.
  EXPECT_TRUE(UserShapePictures().GetIdMap().empty());
}

TEST_F(DocumentTest, ARefusedStreamLeavesTheOpenDocumentAsItWas) {
  CZorbDoc source;
  source.OnNewDocument();
  const QByteArray stream = Stored(source);
  QByteArray newer = stream;
  // Writing to the copy detaches it, so stream keeps its version and can still be cut for the
  // second case.
  newer[0] = char(0xC0);  // 6336
  // An empty message means that the wording is not compared; some message is still required in
  // every case.
  struct Case {
    const char* what;
    QByteArray bytes;
    QString message;
  };
  const Case cases[] = {
      {"newer version", newer, QStringLiteral("Wrong File Version")},
      {"cut stream", stream.left(600), QString()},
      {"no stream at all", QByteArray(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CZorbDoc document;
    document.OnNewDocument();
    // The refused streams come from a document with one layer, so a second layer here makes a
    // wrongly replaced list show up in the count. The pointer checks below also rule out a rebuilt
    // copy.
    DiagramModel* second = document.GetLayers().AddLayer();
    DiagramModel* current = document.GetCurrentModel();
    Archive in(c.bytes);
    EXPECT_FALSE(document.Serialize(in));
    EXPECT_FALSE(document.GetLastMessage().isEmpty());
    if (!c.message.isEmpty()) {
      EXPECT_EQ(document.GetLastMessage(), c.message);
    }
    EXPECT_EQ(document.GetLayers().GetLayerCount(), 2);
    EXPECT_EQ(document.GetLayers().GetAt(1), second);
    EXPECT_EQ(document.GetCurrentModel(), current);
  }
}

TEST_F(DocumentTest, AnIndependentReaderFindsTheStreamTheArchiveProduced) {
  // A missing interpreter fails the test instead of skipping it, so that this check cannot
  // silently drop out of a run.
  if (!QFile::exists("/usr/bin/python3")) GTEST_FAIL() << "Debian's python3 with python3-olefile is required";
  CZorbDoc document;
  document.GetViewController().SetLayerList(std::make_unique<LayerList>());
  test::FillRichDocument(document.GetLayers(), 3);
  const QString path = folder + "/independent.vrd";
  ASSERT_TRUE(document.OnSaveDocument(path));
  // Written a second time, apart from the saved file, so the test also relies on the writer giving
  // the same bytes for an unchanged document.
  const QByteArray contents = WriteDocumentStream(document.GetLayers()).contents;

  // By default olefile raises only on fatal defects; the lower level makes it reject incorrect
  // structures too. The bytes go to stdout.buffer because the text layer would try to encode them.
  const char* script =
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
      "sys.stdout.buffer.write(ole.openstream('Contents').read())\n";
  QProcess python;
  python.start("/usr/bin/python3", {"-c", script, path});
  // Also false when the process could not be started, so the exit code is looked at only after a
  // real run. An exception in the script gives a code other than 0 and its traceback on standard
  // error.
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  EXPECT_EQ(python.readAllStandardOutput(), contents);
}

}  // namespace
}  // namespace vorrel
