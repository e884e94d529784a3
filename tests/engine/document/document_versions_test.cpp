// Hand-made documents of the versions where the stored form changed: 8-bit
// strings up to 6324, no layer reference before 6317, two view values
// before 6317 and three before 6329, documents of the control without OLE
// items. Each is read as its version says and saved again in the current form.

#include "engine/document/document_stream.h"
#include "engine/document/rich_document.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

struct VersionCase {
  const char* fixture;
  int version;
  // Without a stored reference the layer keeps a new layer's.
  const char* reference;
  // Without a stored counter the layers read are counted.
  qint32 lastLayerNumber;
  float zoomValue;
  qint32 writerKind;
};

const VersionCase kCases[] = {
    {"document/document_6316.hex", 6316, "1", 1, -1.0f, kMainProgramWriter},
    {"document/document_6324.hex", 6324, "R2", 4, -1.0f, kMainProgramWriter},
    {"document/document_6325.hex", 6325, "R2", 4, -1.0f, kMainProgramWriter},
    {"document/document_6335_control.hex", 6335, "R2", 4, 1.5f, kControlWriter},
};

void ExpectContents(LayerList& document, const VersionCase& c) {
  ASSERT_EQ(document.GetLayerCount(), 1);
  const DiagramModel& layer = *document.GetAt(0);
  EXPECT_EQ(layer.GetName(), "Old");
  EXPECT_EQ(layer.GetDescription(), "Desc");
  EXPECT_EQ(layer.GetReference(), c.reference);
  EXPECT_EQ(layer.GetScriptText(), "T\r\n");
  EXPECT_EQ(const_cast<DiagramModel&>(layer).GetProcessFieldNames(), QStringList{"Kind"});
  EXPECT_EQ(document.GetZoomPercent(), 120);
  EXPECT_EQ(document.GetNextLabelNumber(), 7);
  EXPECT_EQ(document.GetDocumentProperties().author, "Al");
  EXPECT_EQ(document.GetDocumentProperties().customProperties.GetCount(), 0);
  EXPECT_EQ(layer.GetOleObjects()->GetCount(), 0);
  EXPECT_TRUE(document.GetKeptOleItems().isEmpty());
}

TEST(DocumentVersions, HandMadeDocumentsReadAsTheirVersionSays) {
  test::ProgramRecordsScope records;
  for (const VersionCase& c : kCases) {
    SCOPED_TRACE(c.fixture);
    test::FileVersionGuard scope(kCurrentFileVersion);
    const QByteArray stream = test::LoadHexFixture(c.fixture);
    DocumentReadResult read = ReadDocumentStream(stream);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    EXPECT_EQ(read.fileVersion, c.version);
    ExpectContents(*read.document, c);
    EXPECT_EQ(read.document->GetAt(0)->GetWriterKind(), c.writerKind);
    EXPECT_EQ(read.document->GetLastLayerNumber(), c.lastLayerNumber);
    EXPECT_EQ(read.document->GetSplitRatio(), c.zoomValue);

    // Saved again, the document is of the current version, written by this
    // program, and reads back the same.
    const DocumentWriteResult written = WriteDocumentStream(*read.document);
    ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);
    Archive directory(written.contents);
    EXPECT_EQ(directory.ReadInt32(), kCurrentFileVersion);
    DocumentReadResult again = ReadDocumentStream(written.contents);
    ASSERT_EQ(again.status, DocumentReadStatus::kRead);
    ExpectContents(*again.document, c);
    EXPECT_EQ(again.document->GetAt(0)->GetWriterKind(), kMainProgramWriter);
  }
}

TEST(DocumentVersions, TheDocumentGoesOnCountingLayersFromWhatItHolds) {
  test::ProgramRecordsScope records;
  for (const VersionCase& c : kCases) {
    SCOPED_TRACE(c.fixture);
    CZorbDoc document;
    Archive in(test::LoadHexFixture(c.fixture));
    ASSERT_TRUE(document.Serialize(in)) << document.GetLastMessage().toStdString();
    EXPECT_EQ(document.GetLoadedFileVersion(), c.version);
    // From 6329 the empty layer shows at its own zoom.
    EXPECT_EQ(document.GetZoom().GetPercent(), c.version < 6329 ? 120 : 50);
    // Files without the stored counter go on after their one layer.
    EXPECT_EQ(document.GetLayers().AddLayer()->GetName(), QStringLiteral("Layer %1").arg(c.lastLayerNumber + 1));
  }
}

}  // namespace
}  // namespace vorrel
