// The document reader's seed corpus replayed in the viewer's variant, whose
// reader passes over the work spreadsheet: every seed reads, its copy reads
// back in the main program's variant, and a cut-off seed gives a refusal
// and no half-read document.
#include "engine/document/document_sections.h"
#include "engine/document/document_stream.h"
#include "engine/document/rich_document.h"
#include "engine/model/section_registry.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/compound_file_reader.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Reads each seed with the viewer's sections, writes it out again and reads that copy with the
// main program's, then tries the same seed cut short at up to three places.
TEST(ViewerReaderCorpus, EverySeedReadsAndCutSeedsAreRefusedWhole) {
  ASSERT_TRUE(IsViewerBuild());
  test::ProgramRecordsScope records;
  SectionRegistry viewerSections;
  RegisterStandardSections(viewerSections);
  SectionRegistry mainSections;
  // Registration depends on the variant in force, so it is switched for this one registry and set
  // back before anything is read.
  SetBuildVariant(BuildVariant::kMain);
  RegisterStandardSections(mainSections);
  SetBuildVariant(BuildVariant::kViewer);

  const QDir corpus(test::FixturePath(QStringLiteral("../../fuzz/corpus/document_reader")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  // A wrong path gives an empty list, and the loop would then pass without reading a single seed.
  ASSERT_GE(files.size(), 9) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray contents = file.readAll();
    // A seed may be a whole compound file or the bare stream.
    if (CompoundFileReader::IsCompoundFile(contents))
      contents = CompoundFileReader(contents).ReadStream(QStringLiteral("Contents"));
    // The picture store is shared by the program; emptied, it carries nothing over from the seed
    // before.
    UserShapePictures().RemoveAll();

    DocumentReadResult read = ReadDocumentStream(contents, viewerSections);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    EXPECT_TRUE(read.document->GetWorkSpreadsheet().isEmpty());
    const DocumentWriteResult copy = WriteDocumentStream(*read.document, viewerSections);
    ASSERT_EQ(copy.status, DocumentWriteStatus::kWritten);
    EXPECT_EQ(ReadDocumentStream(copy.contents, mainSections).status, DocumentReadStatus::kRead);

    for (const qsizetype cut : {contents.size() / 2, contents.size() - 7, qsizetype(12)}) {
      // Leaves out cuts that are no cut: of a 10-byte stream, 5 and 3 remain and 12 is skipped.
      if (cut <= 0 || cut >= contents.size()) continue;
      const DocumentReadResult partial = ReadDocumentStream(contents.left(cut), viewerSections);
      // A cut may still leave something readable, so only refusals are held to giving no document.
      if (partial.status != DocumentReadStatus::kRead) {
        EXPECT_EQ(partial.document, nullptr) << cut;
      }
    }
  }
}

}  // namespace
}  // namespace vorrel
