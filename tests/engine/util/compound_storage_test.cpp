// Opening documents for reading never changes them.

#include "engine/util/compound_storage.h"

#include "engine/document/document_file.h"
#include "engine/document/document_stream.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/compound_file_writer.h"
#include "support/file_state.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The state of a file on disk. The checksum shows changed bytes, and the time shows a file that
// was written again with the same bytes.
struct FileMark {
  QByteArray checksum;
  QDateTime modified;
  bool operator==(const FileMark&) const = default;
};

FileMark MarkOf(const QString& path) {
  return {QCryptographicHash::hash(test::FileBytes(path), QCryptographicHash::Sha256), QFileInfo(path).lastModified()};
}

class CompoundStorageTest : public ::testing::Test {
 protected:
  // Keeps the bare document stream next to the document, so that a test can write it to disk
  // without a compound file around it.
  CompoundStorageTest() {
    document.AddLayer()->SetName(QStringLiteral("Processes"));
    stream = WriteDocumentStream(document).contents;
  }
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  QTemporaryDir folder;
  LayerList document;
  QByteArray stream;
};

// Covers a saved document, a bare stream, a text file, a compound file with another stream, and a
// cut-off compound file.
TEST_F(CompoundStorageTest, EachKindOfFileOpensOrIsRefusedWithoutChange) {
  const QString saved = Path("saved.vrd");
  QString message;
  ASSERT_TRUE(SaveDocumentFile(saved, document, &message)) << message.toStdString();
  const QString plain = Path("control.xvd");
  // A bare stream opens as well, and its bytes are then read as the Contents stream.
  ASSERT_TRUE(test::WriteFileBytes(plain, stream));
  const QString text = Path("notes.vrd");
  ASSERT_TRUE(test::WriteFileBytes(text, "Title\r\n\r\nOne.\r\n"));
  const QString other = Path("other.vrd");
  CompoundFileWriter writer;
  // A valid compound file opens even though it lacks the Contents stream; checking for that stream
  // is a separate step.
  writer.AddStream(QStringLiteral("Other"), "x");
  ASSERT_TRUE(writer.WriteToFile(other));
  QByteArray damaged = test::FileBytes(saved);
  // The directory and data sectors are gone, so the header's valid signature is not enough to open
  // the file.
  damaged.truncate(512);  // the header alone
  const QString cut = Path("cut.vrd");
  ASSERT_TRUE(test::WriteFileBytes(cut, damaged));

  // The expected bytes come from a second reader, independent of the storage under test.
  const QByteArray savedContents = CompoundFileReader::FromFile(saved).ReadStream(QStringLiteral("Contents"));
  // Empty contents mean that no Contents stream is expected.
  const struct {
    QString path;
    bool opens;
    QByteArray contents;
  } cases[] = {
      {saved, true, savedContents}, {plain, true, stream}, {text, false, {}}, {other, true, {}}, {cut, false, {}}};
  for (const auto& c : cases) {
    const FileMark before = MarkOf(c.path);
    const std::unique_ptr<CompoundStorage> storage = OpenCompoundFile(c.path);
    EXPECT_EQ(storage != nullptr, c.opens) << c.path.toStdString();
    if (storage) {
      EXPECT_EQ(storage->HasStream(CompoundStorage::ContentsStreamName()), !c.contents.isEmpty())
          << c.path.toStdString();
      if (!c.contents.isEmpty()) {
        EXPECT_EQ(storage->ReadStream(QStringLiteral("Contents")), c.contents) << c.path.toStdString();
      }
    }
    // Compared while the storage is still open, so a change made by opening or reading shows here.
    EXPECT_EQ(MarkOf(c.path), before) << c.path.toStdString();
  }
}

// A missing file, an empty path and a directory are refused alike, and asking for a missing file
// must not create it.
TEST_F(CompoundStorageTest, MissingFilesAndEmptyPathsGiveNull) {
  EXPECT_EQ(OpenCompoundFile(Path("missing.vrd")), nullptr);
  EXPECT_EQ(OpenCompoundFile(QString()), nullptr);
  EXPECT_EQ(OpenCompoundFile(folder.path()), nullptr);
  EXPECT_FALSE(QFileInfo::exists(Path("missing.vrd")));
}

}  // namespace
}  // namespace vorrel
