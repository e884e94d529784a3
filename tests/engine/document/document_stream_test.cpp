/*
 * Builds small documents, writes them with WriteDocumentStream, and checks both the bytes and what
 * ReadDocumentStream makes of them. A stream is a chain: a layer opens with a directory of 32-bit
 * entries, its layer end entry says where the next layer starts, and after the last layer come a
 * zero mark and the OLE item part. The SectionRegistry passed in decides which sections are read
 * and which are kept as bytes, so several tests set up a registry of their own beside the standard
 * one. The file version is shared state outside the stream, which is why some tests hold it with a
 * FileVersionGuard. Streams of other versions, or with faults, are assembled by hand with
 * AppendLayer or by patching written bytes.
 */
#include "engine/document/document_stream.h"

#include "engine/document/cs_oleclt_item.h"
#include "engine/document/document_sections.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_stream.h"
#include "engine/model/ole_object_list.h"
#include "engine/model/section_registry.h"
#include "engine/model/shape_list.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/file_version.h"
#include "engine/util/font_table.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"
#include "support/layer_stream_builder.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::AppendLayer;
using test::Bytes;
using test::DirectoryAt;
using test::FileVersionGuard;
using test::RawSection;

std::unique_ptr<LayerList> NewDocument(int layers) {
  auto document = std::make_unique<LayerList>();
  for (int i = 0; i < layers; ++i) document->AddLayer();
  return document;
}

// The status is checked with EXPECT, so after a failed write the test goes on with whatever
// contents the result holds.
QByteArray Write(LayerList& document, const SectionRegistry& registry = GetStandardSections()) {
  DocumentWriteResult written = WriteDocumentStream(document, registry);
  EXPECT_EQ(written.status, DocumentWriteStatus::kWritten);
  return written.contents;
}

// Gives null when the read was refused, because a refused read has no document. Callers that go on
// to use the document may want an ASSERT_NE first.
std::unique_ptr<LayerList> Read(const QByteArray& stream,
                                     const SectionRegistry& registry = GetStandardSections()) {
  DocumentReadResult read = ReadDocumentStream(stream, registry);
  EXPECT_EQ(read.status, DocumentReadStatus::kRead);
  return std::move(read.document);
}

TEST(DocumentStream, LayersChainThroughTheirDirectoriesAndEndWithAMark) {
  for (int layers : {1, 3}) {
    SCOPED_TRACE(layers);
    auto document = NewDocument(layers);
    // The data is a four-byte little-endian length followed by the text, 4 + 3 = 7 bytes, and the
    // second argument counts the text alone. The explicit 7 is needed because the zeros in the
    // length would otherwise end the literal.
    document->SetWorkSpreadsheet(QByteArray("\x03\0\0\0abc", 7), 3);
    const QByteArray stream = Write(*document);
    qint64 position = 0;
    for (int i = 0; i < layers; ++i) {
      const FileSectionDirectory directory = DirectoryAt(stream, position);
      EXPECT_EQ(directory.GetVersion(), kCurrentFileVersion);
      EXPECT_EQ(directory.GetWriterKind(), kMainProgramWriter);
      // With three layers the entry says that another layer follows for i = 0 and 1, and marks the
      // last one for i = 2.
      EXPECT_EQ(directory.Get(kNextLayerEntry), i + 1 < layers ? kAnotherLayerFollows : kLastLayer);
      for (int entry : {kPageLayoutSection, kViewValuesSection, kWorkSpreadsheetSection})
        EXPECT_EQ(directory.IsPresent(entry), i == 0) << entry;
      for (int entry : {kPageGridSection, kFontTableSection, kLayerStringsSection, kScriptTextSection})
        EXPECT_TRUE(directory.IsPresent(entry)) << entry;
      EXPECT_FALSE(directory.IsPresent(kDeploymentTableSection));
      // The layer end counts from the start of the stream, not of the layer, so it can be used
      // directly as the next directory's position.
      position = directory.GetLayerEnd();
    }
    // The end mark, then an empty OLE item part.
    EXPECT_EQ(stream.mid(position), test::ParseHex("00 00 00 00 00 00 00 00"));

    auto read = Read(stream);
    ASSERT_EQ(read->GetLayerCount(), layers);
    EXPECT_EQ(read->GetAt(layers - 1)->GetName(), QStringLiteral("Layer %1").arg(layers));
    EXPECT_EQ(read->GetAt(0)->GetScriptText(), "Title\r\n\r\n");
    EXPECT_EQ(read->GetWorkSpreadsheet(), document->GetWorkSpreadsheet());
    // Writing what was read must give the same bytes, which also covers values that have no check
    // of their own above.
    EXPECT_EQ(Write(*read), stream);
  }
}

TEST(DocumentStream, AWorkSpreadsheetOfNBytesTakesFourPlusNPlusFour) {
  auto document = NewDocument(1);
  document->SetWorkSpreadsheet(QByteArray(4 + 10, 'w'), 10);
  const QByteArray stream = Write(*document);
  const FileSectionDirectory directory = DirectoryAt(stream, 0);
  // The size is worked out from the directory, the stream's end and the order in which sections
  // are written, so a wrong write rank would show up here as a wrong span.
  const std::vector<SectionSpan> spans = directory.GetSectionSpans(0, stream.size(), GetSectionWriteRank);
  const auto span = std::find_if(spans.begin(), spans.end(),
                                 [](const SectionSpan& s) { return s.entry == kWorkSpreadsheetSection; });
  ASSERT_NE(span, spans.end());
  // The section holds the count 10 in four bytes, then the 14 bytes handed to SetWorkSpreadsheet,
  // which begin with their own four-byte length: 18 in all.
  EXPECT_EQ(span->Size(), 4 + 10 + 4);
}

// A program that reads more sections than this one wrote these; this one
// keeps what it cannot read and writes it back unchanged. Boxes stand for a
// section whose reader an older build lacks.
class FullerProgram : public ::testing::Test {
 protected:
  // Registering again under the same entry replaces the standard handler, and registering null
  // takes it away. The raw sections hold plain words that the standard readers could not parse, so
  // a section handed to its reader by mistake would not pass unnoticed.
  FullerProgram() {
    RegisterStandardSections(fuller);
    fuller.Register(kBoxSection, std::make_unique<RawSection>(QByteArray("boxes of the layer")));
    fuller.Register(kFreeShapeSection, std::make_unique<RawSection>(QByteArray("shapes")));
    fuller.Register(kFreeLineSection, std::make_unique<RawSection>(QByteArray("lines")));
    fuller.Register(kQuerySection, std::make_unique<RawSection>(QByteArray("queries")));
    fuller.Register(kAnalyzerSection, std::make_unique<RawSection>(QByteArray("paths")));
    RegisterStandardSections(withoutBoxes);
    // Only the box and query readers are taken out. Free shapes, free lines, deployment tables and
    // analyzer data still have readers here, yet they are kept as bytes too, since they depend on
    // boxes that were not read.
    withoutBoxes.Register(kBoxSection, nullptr);
    withoutBoxes.Register(kQuerySection, nullptr);
  }

  SectionRegistry fuller;
  SectionRegistry withoutBoxes;
};

TEST_F(FullerProgram, SectionsWithoutAReaderSurviveByteForByte) {
  auto document = NewDocument(2);
  DeploymentTable* table = document->GetAt(0)->GetDeploymentTables()->AppendTable();
  table->BuildDefaultLanes();
  // A turned font stays turned while the tables that may use it wait.
  LogFont turned = document->GetAt(0)->GetFontTable().GetLogFont(0);
  turned.orientation = 900;
  document->GetAt(0)->GetFontTable().Add(turned);
  const QByteArray stream = Write(*document, fuller);

  auto read = Read(stream, withoutBoxes);
  const DiagramModel& first = *read->GetAt(0);
  std::vector<int> kept;
  for (const KeptSection& section : first.GetKeptSections()) kept.push_back(section.entry);
  // The tables name boxes this program did not read, so they wait with them.
  EXPECT_EQ(kept, std::vector<int>({kBoxSection, kFreeShapeSection, kFreeLineSection, kDeploymentTableSection,
                                    kQuerySection, kAnalyzerSection}));
  EXPECT_EQ(first.FindKeptSection(kBoxSection)->bytes, "boxes of the layer");
  EXPECT_EQ(first.GetDeploymentTables()->GetFirst(), nullptr);
  // The analyzer data is read from the first layer only, and kept there only.
  EXPECT_EQ(read->GetAt(1)->GetKeptSections().size(), 4u);

  // This write uses the standard registry, which has its own box handling. The bytes match only if
  // kept sections are written as they are, ahead of what the registry would produce from the empty
  // lists.
  EXPECT_EQ(Write(*read), stream);
}

TEST_F(FullerProgram, TablesAreReadOnceTheirBoxesAreRead) {
  auto document = NewDocument(1);
  auto boxes = std::make_unique<ShapeList>();
  for (int i = 0; i < 3; ++i) boxes->Add(new RectObject(Rect(0, 0, 10, 10)));
  // The last of three boxes is the member, so a reference resolved to the first box, or to none,
  // fails the comparison after reading.
  RectObject* member = static_cast<RectObject*>(boxes->GetLast());
  document->GetAt(0)->SetObjectList(DiagramModel::kBoxListSlot, std::move(boxes));
  DeploymentTable* table = document->GetAt(0)->GetDeploymentTables()->AppendTable();
  table->AppendMember(member);
  // A box reader that makes three boxes.
  class BoxReader : public RawSection {
   public:
    using RawSection::RawSection;
    // Puts three new boxes into the layer's box slot, as many as the writing side had, so that the
    // table's reference to the third one finds its target. The section's own bytes carry no box
    // data and are skipped.
    void Read(Archive& ar, LayerContext& layer) const override {
      auto list = std::make_unique<ShapeList>();
      for (int i = 0; i < 3; ++i) list->Add(new RectObject(Rect(0, 0, 10, 10)));
      layer.model.SetObjectList(DiagramModel::kBoxListSlot, std::move(list));
      ar.Skip(ar.Remaining());
    }
  };
  fuller.Register(kBoxSection, std::make_unique<BoxReader>(QByteArray("three boxes")));
  const QByteArray stream = Write(*document, fuller);

  auto read = Read(stream, fuller);
  const DiagramModel& layer = *read->GetAt(0);
  DeploymentTable* readTable = layer.GetDeploymentTables()->GetAt(0);
  ASSERT_NE(readTable, nullptr);
  // The expected pointer comes from the layer just read: the table must point at the new box
  // there, not at an equal one elsewhere.
  EXPECT_EQ(readTable->GetMembers(),
            std::vector<RectObject*>({static_cast<RectObject*>(layer.GetObjectList(DiagramModel::kBoxListSlot)->GetLast())}));
  EXPECT_EQ(Write(*read, fuller), stream);
}

TEST(DocumentStream, PathsAndTheConditionLiveInTheFirstLayer) {
  auto document = NewDocument(2);
  for (int i = 0; i < 2; ++i) {
    auto* box = new Box(QStringLiteral("box"));
    document->GetAt(i)->GetBoxList()->AddBox(box);
    // The box is entered twice, in the layer's list and in the tree under the root box. The list
    // gives it the index by which GetBoxAt finds it.
    document->GetAt(i)->GetRootBox()->AddChild(box);
  }
  AnalysisData& paths = document->GetAnalysisData();
  EXPECT_EQ(DirectoryAt(Write(*document), 0).Get(kAnalyzerSection), kAbsentSection) << "nothing to keep";

  paths.SetTerminationCondition(QStringLiteral("A > 1"));
  std::unique_ptr<LayerList> read = Read(Write(*document));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAnalysisData().GetTerminationCondition(), "A > 1") << "a condition alone is kept";

  AnalysisPath* path = paths.AddNewPath();
  // The steps are added with 1 before 0, so a reader that sorted them or lost their order would
  // fail the check of GetSteps.
  path->AddBox(document->GetBoxAt(0, 1));
  path->AddBox(document->GetBoxAt(0, 0));
  auto group = std::make_unique<PathGroup>();
  // The path has to be filed while the group is still held here, because moving it into AddGroup
  // leaves this pointer null.
  AnalysisData::FilePathInGroup(*group, *path);
  paths.AddGroup(AnalysisPath::kManualKind, std::move(group));
  const QByteArray stream = Write(*document);
  EXPECT_EQ(DirectoryAt(stream, DirectoryAt(stream, 0).GetLayerEnd()).Get(kAnalyzerSection), kAbsentSection);
  read = Read(stream);
  ASSERT_NE(read, nullptr);
  const AnalysisData& back = read->GetAnalysisData();
  ASSERT_EQ(back.GetPathCount(), 1);
  EXPECT_EQ(back.GetPath(0)->GetSteps(), (std::vector<Box*>{read->GetBoxAt(0, 1), read->GetBoxAt(0, 0)}));
  // Compares pointers: the group must refer to the same path object as the path list, not to a
  // second copy made while reading.
  EXPECT_EQ(back.GetGroupList(AnalysisPath::kManualKind).front()->GetPaths().front(), back.GetPath(0));
}

TEST(DocumentStream, KeptSectionsOfAnOlderVersionStopTheSave) {
  // A version 6320 layer whose analyzer data a program without its reader
  // keeps: written back under a current directory, its old form would be
  // taken for the current one.
  Archive older;
  const QByteArray grid = Bytes([](Archive& ar) { PageGrid().Store(ar); });
  AppendLayer(older, 6320, {{kAnalyzerSection, QByteArray("paths")}, {kPageGridSection, grid}}, false);
  older.WriteInt32(0);
  // A registry with nothing registered keeps the sections it meets as bytes, together with the
  // version of the layer they came from.
  const SectionRegistry withoutReaders;
  auto read = Read(older.Data(), withoutReaders);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->GetAt(0)->FindKeptSection(kAnalyzerSection), nullptr);
  EXPECT_EQ(read->GetAt(0)->FindKeptSection(kAnalyzerSection)->version, 6320);
  EXPECT_EQ(WriteDocumentStream(*read, withoutReaders).status, DocumentWriteStatus::kUnconvertedSections);
  // This program reads the section, and "paths" is no analysis block.
  EXPECT_EQ(ReadDocumentStream(older.Data()).status, DocumentReadStatus::kDamaged);
}

TEST(DocumentStream, ANewerVersionIsRefusedAndNothingIsRead) {
  auto document = NewDocument(2);
  QByteArray stream = Write(*document);
  // The version is the first 32-bit value of a layer's directory, so overwriting four bytes there
  // is enough. In the second pass the first layer is still valid, and the document must be refused
  // all the same.
  for (qint64 layerStart : {qint64(0), DirectoryAt(stream, 0).GetLayerEnd()}) {
    QByteArray newer = stream;
    Archive patch;
    patch.WriteInt32(kCurrentFileVersion + 1);
    newer.replace(layerStart, 4, patch.Data());
    // Holds a version that matches neither the stream nor the current one, so the last check can
    // tell that a refused read puts back the value it found.
    FileVersionGuard before(6300);
    const DocumentReadResult read = ReadDocumentStream(newer);
    EXPECT_EQ(read.status, DocumentReadStatus::kNewerVersion);
    EXPECT_EQ(read.fileVersion, 6336);
    EXPECT_EQ(read.document, nullptr);
    EXPECT_EQ(GetFileVersion(), 6300);
  }
}

TEST(DocumentStream, DamagedStreamsAreRefusedWithoutADocument) {
  auto document = NewDocument(2);
  const QByteArray stream = Write(*document);
  const qint64 second = DirectoryAt(stream, 0).GetLayerEnd();
  const qint64 layersEnd = DirectoryAt(stream, second).GetLayerEnd();

  // Overwrites one 32-bit value and leaves the length alone, so all other positions stay true. A
  // directory entry lies at four times its index from the start of its layer.
  auto patched = [&stream](qint64 at, qint32 value) {
    QByteArray bytes = stream;
    Archive ar;
    ar.WriteInt32(value);
    bytes.replace(at, 4, ar.Data());
    return bytes;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Positions in the directory count from the start of the stream, so second + 8 in the first
  // layer's directory points into the second layer. The last case moves the page grid to eight
  // bytes before the layer's end, too few for its reader.
  const Case cases[] = {
      {"layer end beyond the stream", patched(4 * kLayerEndEntry, stream.size() + 1)},
      {"layer end inside its directory", patched(4 * kLayerEndEntry, 100)},
      {"section inside the directory", patched(4 * kPageGridSection, 8)},
      {"section behind the layer", patched(4 * kPageGridSection, static_cast<qint32>(second + 8))},
      {"second layer before the first", patched(second + 4 * kLayerEndEntry, 600)},
      {"end mark that is not 0", patched(layersEnd, 7)},
      {"a section shorter than its reader reads",
       patched(4 * kPageGridSection, DirectoryAt(stream, 0).Get(kLayerEndEntry) - 8)},
  };
  for (const Case& c : cases) {
    const DocumentReadResult read = ReadDocumentStream(c.bytes);
    EXPECT_EQ(read.status, DocumentReadStatus::kDamaged) << c.what;
    EXPECT_EQ(read.document, nullptr) << c.what;
  }
  // Cut anywhere in the layers or the end mark. An OLE item part that is
  // cut is kept as it is.
  for (qsizetype length = 0; length < stream.size(); ++length) {
    const DocumentReadResult read = ReadDocumentStream(stream.left(length));
    // A stream may stop right after the layers, with no end mark at all. One to three bytes of the
    // mark are damage; from four on the mark is complete, and a cut in the OLE part behind it does
    // not matter.
    const bool whole = length == layersEnd || length >= layersEnd + 4;
    EXPECT_EQ(read.status, whole ? DocumentReadStatus::kRead : DocumentReadStatus::kDamaged) << length;
  }
}

// There is no check on the status, since a changed byte may be harmless or may damage the stream.
// The test passes if reading, and writing whatever was read, comes to an end without a crash.
TEST(DocumentStream, NoChangedByteMakesTheReaderFailOtherThanByRefusing) {
  auto document = NewDocument(2);
  DeploymentTable* table = document->GetAt(0)->GetDeploymentTables()->AppendTable();
  table->SetHeaderLayout(1);
  table->BuildDefaultLanes();
  document->GetAt(0)->GetDeploymentTables()->AppendTable()->BuildDefaultLanes();
  ASSERT_TRUE(table->AttachSuperHeader(document->GetAt(0)->GetDeploymentTables()->GetAt(1)));
  // The tables, the attached super header and the OLE item are there so that the bytes of those
  // parts are changed as well.
  document->GetAt(1)->GetOleObjects()->Add(new CS_OLECLT_ITEM);
  const QByteArray stream = Write(*document);
  for (qsizetype at = 0; at < stream.size(); ++at) {
    // These are the extremes of a signed and an unsigned byte. As the top byte of a 32-bit count,
    // 0x7f makes it huge and 0x80 or 0xff makes it negative.
    for (char value : {'\x00', '\x7f', '\x80', '\xff'}) {
      QByteArray changed = stream;
      changed[at] = value;
      DocumentReadResult read = ReadDocumentStream(changed);
      if (read.status == DocumentReadStatus::kRead) WriteDocumentStream(*read.document);
    }
  }
}

TEST(DocumentStream, PreviousVersionLayersGoToTheirOwnReader) {
  Archive old;
  AppendLayer(old, 6276, {{kBoxSection, QByteArray("old boxes")}}, true);
  AppendLayer(old, 6276, {}, false);

  SectionRegistry withoutReader;
  RegisterStandardSections(withoutReader);
  // An empty function takes away the reader that the standard registration put in, which turns
  // such a layer into a refusal with a status of its own.
  withoutReader.SetPreviousVersionReader({});
  const DocumentReadResult refused = ReadDocumentStream(old.Data(), withoutReader);
  EXPECT_EQ(refused.status, DocumentReadStatus::kPreviousVersionUnreadable);
  EXPECT_EQ(refused.document, nullptr);

  SectionRegistry registry;
  RegisterStandardSections(registry);
  int calls = 0;
  registry.SetPreviousVersionReader([&calls](Archive&, const FileSectionDirectory& directory, LayerContext& layer) {
    ++calls;
    EXPECT_TRUE(layer.firstLayer);
    EXPECT_TRUE(directory.IsPresent(kBoxSection));
    return true;
  });
  auto read = Read(old.Data(), registry);
  // The stream holds two layers, and the first says that another follows, but the reader is called
  // once and the document ends up with one layer.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(read->GetLayerCount(), 1);
  EXPECT_EQ(read->GetNextLabelNumber(), 500);
}

TEST(DocumentStream, ReadsTheLayerAndViewValuesEachVersionHolds) {
  struct Case {
    int version;
    bool hasReference;
    int viewFields;
  };
  const Case cases[] = {{6316, false, 2}, {6317, true, 3}, {6328, true, 3}, {6329, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Must be in force before the strings are built, because their stored form depends on the file
    // version: up to 6324 they are 8-bit.
    FileVersionGuard scope(c.version);
    const QByteArray strings = Bytes([&c](Archive& ar) {
      WriteArchiveString(ar, "Name");
      WriteArchiveString(ar, "Description");
      if (c.hasReference) WriteArchiveString(ar, "R7");
    });
    const QByteArray values = Bytes([&c](Archive& ar) {
      const qint32 fields[] = {150, 42, 6};
      // Version 6316 stores 150 and 42, and 6317 adds the layer counter 6. From 6329 the split
      // ratio and orientation follow as well, which makes five values.
      for (int i = 0; i < std::min(c.viewFields, 3); ++i) ar.WriteInt32(fields[i]);
      if (c.viewFields == 5) {
        ar.WriteFloat(1.5f);
        ar.WriteInt32(0);
      }
    });
    Archive stream;
    AppendLayer(stream, c.version, {{kLayerStringsSection, strings}, {kViewValuesSection, values}}, false);
    stream.WriteInt32(0);
    auto read = Read(stream.Data());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAt(0)->GetDescription(), "Description");
    // Without a stored reference the layer keeps the one a new layer gets,
    // and the layer counter counts the layers read.
    EXPECT_EQ(read->GetAt(0)->GetReference(), c.hasReference ? "R7" : "1");
    EXPECT_EQ(read->GetZoomPercent(), 150);
    EXPECT_EQ(read->GetNextLabelNumber(), 42);
    EXPECT_EQ(read->GetLastLayerNumber(), c.viewFields >= 3 ? 6 : 1);
    // Where the version stores no split, the document keeps its starting values, a ratio of -1 and
    // orientation 1.
    EXPECT_EQ(read->GetSplitRatio(), c.viewFields == 5 ? 1.5f : -1.0f);
    EXPECT_EQ(read->GetSplitOrientation(), c.viewFields == 5 ? 0 : 1);
  }
}

TEST(DocumentStream, SectionsForTheFirstLayerOnlyAreNotReadFromOthers) {
  Archive stream;
  const QByteArray view = Bytes([](Archive& ar) {
    for (qint32 v : {80, 3, 2}) ar.WriteInt32(v);
    ar.WriteFloat(2.0f);
    ar.WriteInt32(1);
  });
  const QByteArray spreadsheet = Bytes([](Archive& ar) {
    ar.WriteInt32(2);
    ar.WriteBytes(QByteArray("\x02\0\0\0xy", 6));
  });
  // The first layer has no sections at all, so any value found after reading can only have come
  // from the second.
  AppendLayer(stream, kCurrentFileVersion, {}, true);
  AppendLayer(stream, kCurrentFileVersion, {{kViewValuesSection, view}, {kWorkSpreadsheetSection, spreadsheet}},
              false);
  stream.WriteInt32(0);
  auto read = Read(stream.Data());
  // View values are read from any layer, the work spreadsheet from the first only.
  EXPECT_EQ(read->GetZoomPercent(), 80);
  EXPECT_TRUE(read->GetWorkSpreadsheet().isEmpty());
  // The spreadsheet of the second layer is dropped, not kept as bytes, so it would not come back
  // in a later save either.
  EXPECT_TRUE(read->GetAt(1)->GetKeptSections().empty());
}

}  // namespace
}  // namespace vorrel
