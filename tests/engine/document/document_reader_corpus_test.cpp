// Replays the fuzzing seed corpus of the document reader: every seed is a
// small valid document that reads, writes a stream that reads back, and
// writes the same bytes again. (The seeds themselves need not come back:
// their user shapes take other places in an empty library.)
#include "engine/document/document_stream.h"
#include "engine/document/rich_document.h"
#include "engine/platform/compound_file_reader.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(DocumentReaderCorpus, EverySeedReadsAndWritesItselfAgain) {
  test::ProgramRecordsScope records;
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/document_reader")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 9) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QFile file(corpus.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray contents = file.readAll();
    if (CompoundFileReader::IsCompoundFile(contents))
      contents = CompoundFileReader(contents).ReadStream(QStringLiteral("Contents"));
    UserShapePictures().RemoveAll();

    DocumentReadResult read = ReadDocumentStream(contents);
    ASSERT_EQ(read.status, DocumentReadStatus::kRead);
    const DocumentWriteResult written = WriteDocumentStream(*read.document);
    ASSERT_EQ(written.status, DocumentWriteStatus::kWritten);
    DocumentReadResult again = ReadDocumentStream(written.contents);
    ASSERT_EQ(again.status, DocumentReadStatus::kRead);
    EXPECT_EQ(WriteDocumentStream(*again.document).contents, written.contents);
  }
}

}  // namespace
}  // namespace vorrel
