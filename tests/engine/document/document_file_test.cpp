/*
 * Saves documents to disk and opens them again, checking both the bytes in the file and the status
 * and message that come back. The fixture gives each test its own folder and a document with one
 * named layer. Expected files are put together separately from WriteDocumentStream and
 * CompoundFileWriter, so a save is compared with more than its own reader. The tests of failing
 * saves first make a good file and remember its bytes, then force the failure and compare.
 */
#include "engine/document/document_file.h"

#include "engine/document/whole_file.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/compound_file_writer.h"
#include "engine/platform/file_version.h"
#include "support/child_process.h"
#include "support/file_state.h"
#include "support/layer_stream_builder.h"
#include "support/temp_config.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

class DocumentFile : public ::testing::Test {
 protected:
  // The folder bears the name of the running test, which keeps the files of other tests out of the
  // folder listings compared below.
  DocumentFile() {
    folder = test::IsolatedRoot() + "/documents-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(folder);
    document.AddLayer()->SetName("Processes");
  }

  // The file is closed, and its buffer written out, when the helper returns, so the path can be
  // opened straight afterwards.
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Red and green run from 0 to 252 across and down, and blue is the product of both modulo 256.
  // Pixels that vary this much keep the PNG from shrinking to a few bytes, and the refusal case
  // needs a picture of some size.
  static QByteArray PngBytes() {
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

  // A file that cannot be opened gives an empty array, just as an empty file does.
  static QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QString folder;
  LayerList document;
};

TEST_F(DocumentFile, ASavedDocumentOpensAgainFromItsContentsStream) {
  const QString path = folder + "/saved.vrd";
  QString message;
  ASSERT_TRUE(SaveDocumentFile(path, document, &message)) << message.toStdString();
  // Looks at the container itself, since the opening below would also accept a bare stream.
  const CompoundFileReader container = CompoundFileReader::FromFile(path);
  EXPECT_TRUE(container.HasStream("Contents"));

  const DocumentOpenResult opened = OpenDocumentFile(path);
  ASSERT_EQ(opened.read.status, DocumentReadStatus::kRead);
  EXPECT_TRUE(opened.message.isEmpty());
  EXPECT_EQ(opened.read.document->GetAt(0)->GetName(), "Processes");
}

TEST_F(DocumentFile, APlainStreamOpensAsTheControlWritesIt) {
  const QString path = folder + "/control.xvd";
  // The stream goes to the file with no container around it.
  WriteFile(path, WriteDocumentStream(document).contents);
  const DocumentOpenResult opened = OpenDocumentFile(path);
  ASSERT_EQ(opened.read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(opened.read.document->GetAt(0)->GetName(), "Processes");
}

TEST_F(DocumentFile, DocumentsThatCannotBeOpenedSayWhy) {
  Archive newer;
  // One version above the current one is the smallest step that must be refused. The same bytes
  // serve twice, inside a container and as a plain stream.
  test::AppendLayer(newer, kCurrentFileVersion + 1, {}, false);
  CompoundFileWriter newerFile;
  newerFile.AddStream("Contents", newer.Data());
  CompoundFileWriter noContents;
  noContents.AddStream("Other", QByteArray("x"));
  CompoundFileWriter damaged;
  // Container and stream name are right here and only the contents are wrong, which counts as
  // damaged. Similar text without a container, as in text.vrd, is no document at all.
  damaged.AddStream("Contents", QByteArray("not a layer"));
  struct Case {
    const char* name;
    QByteArray bytes;
    DocumentReadStatus status;
    const char* message;
  };
  const Case cases[] = {
      {"newer.vrd", newerFile.ToBytes(), DocumentReadStatus::kNewerVersion, "Wrong File Version"},
      {"newer-stream.xvd", newer.Data(), DocumentReadStatus::kNewerVersion, "Wrong File Version"},
      {"text.vrd", QByteArray("not a document at all"), DocumentReadStatus::kNotDocument, "is not a document"},
      // A picture larger than a layer directory: its first bytes read as a
      // version far above the current one.
      {"picture.vrd", PngBytes(), DocumentReadStatus::kNotDocument, "is not a document"},
      {"no-contents.vrd", noContents.ToBytes(), DocumentReadStatus::kNotDocument, "is not a document"},
      {"damaged.vrd", damaged.ToBytes(), DocumentReadStatus::kDamaged, "is damaged"},
      {"empty.vrd", QByteArray(), DocumentReadStatus::kEmptyFile, "is empty"},
  };
  QSet<QString> messages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder + "/" + c.name;
    WriteFile(path, c.bytes);
    const DocumentOpenResult opened = OpenDocumentFile(path);
    EXPECT_EQ(opened.read.status, c.status);
    EXPECT_EQ(opened.read.document, nullptr);
    EXPECT_TRUE(opened.message.contains(c.message)) << opened.message.toStdString();
    EXPECT_TRUE(opened.message.contains(path)) << opened.message.toStdString();
    // The path is taken out so that only the wording is compared. Seven cases then leave four
    // messages: newer version, not a document, damaged and empty.
    messages.insert(QString(opened.message).remove(path));
  }
  // Each kind of refusal says something of its own.
  EXPECT_EQ(messages.size(), 4);
  // A missing file has a status of its own, apart from that of an empty one.
  EXPECT_EQ(OpenDocumentFile(folder + "/missing.vrd").read.status, DocumentReadStatus::kCannotOpen);
}

// A large document goes to its file as it is written, a small one in one
// piece; both give the container of the stream the document writes.
TEST_F(DocumentFile, ASavedFileIsTheContainerOfTheDocumentStream) {
  const QString path = folder + "/saved.vrd";
  // The sizes are 10 and 3,145,728 characters, one for each way of writing.
  for (const qsizetype scriptSize : {qsizetype(10), qsizetype(3) << 20}) {
    SCOPED_TRACE(scriptSize);
    document.GetAt(0)->SetScriptText(QString(scriptSize, u's'));
    QString message;
    ASSERT_TRUE(SaveDocumentFile(path, document, &message)) << message.toStdString();
    CompoundFileWriter whole;
    whole.AddStream("Contents", WriteDocumentStream(document).contents);
    EXPECT_EQ(FileBytes(path), whole.ToBytes());
    // The listing shows that no temporary file stays behind. In the second round the save also
    // replaces an existing file.
    EXPECT_EQ(test::FolderEntries(folder), QStringList{"saved.vrd"});
  }
}

TEST_F(DocumentFile, AFailedSaveLeavesThePreviousFileAndSaysWhy) {
  const QString path = folder + "/kept.vrd";
  QString message;
  ASSERT_TRUE(SaveDocumentFile(path, document, &message));
  const QByteArray before = FileBytes(path);

  // Sections of an older version that cannot be converted yet.
  document.GetAt(0)->KeepSection({kBoxSection, 6320, QByteArray("old boxes")});
  // The kept section makes the save fail although the path is writable, so the refusal comes from
  // the document alone.
  EXPECT_FALSE(SaveDocumentFile(path, document, &message));
  EXPECT_TRUE(message.contains("not saved"));
  EXPECT_EQ(FileBytes(path), before);

  // A folder that is not there.
  LayerList other;
  // A fresh document is needed because the first one still holds the old section and would be
  // refused for that, whatever the folder.
  other.AddLayer();
  const QString nowhere = folder + "/no such folder/doc.vrd";
  EXPECT_FALSE(SaveDocumentFile(nowhere, other, &message));
  EXPECT_TRUE(message.contains(nowhere));
}

// A document smaller than Qt's write buffer reaches the disk only when the
// file is flushed; a larger one at once. A file-size limit stops both, and
// neither may claim success or harm the previous file.
TEST_F(DocumentFile, ASaveBeyondTheFileSizeLimitFailsAndKeepsThePreviousFile) {
  // Even the document with an empty script needs a file larger than this, so all three sizes run
  // into the limit.
  constexpr rlim_t kLimit = 1024;
  constexpr qsizetype kQtWriteBuffer = 16 * 1024;
  const QString path = folder + "/kept.vrd";
  QString message;
  ASSERT_TRUE(SaveDocumentFile(path, document, &message)) << message.toStdString();
  const QByteArray before = FileBytes(path);

  // The last one goes to the file as it is written.
  for (const qsizetype scriptSize : {qsizetype(0), 4 * kQtWriteBuffer, qsizetype(1) << 20}) {
    SCOPED_TRACE(scriptSize);
    document.GetAt(0)->SetScriptText(QString(scriptSize, u'a'));
    // The limit is set in a child process, so the test itself can still write files afterwards.
    // The outcome comes back as text: the failure message, or "saved", which the check for the
    // message would reject.
    const test::ChildOutcome child =
        test::RunInChild([] { return test::LimitFileSize(kLimit); },
                         [&] {
                           QString failure;
                           return SaveDocumentFile(path, document, &failure) ? QStringLiteral("saved") : failure;
                         });
    // Without a limit in force, or with a child that ended early, the text would prove nothing.
    ASSERT_TRUE(child.limited && child.finished);
    EXPECT_TRUE(child.text.contains("the file is too large for this file system")) << child.text.toStdString();
    EXPECT_TRUE(child.text.contains(path)) << child.text.toStdString();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(test::FolderEntries(folder), QStringList{"kept.vrd"});
  }
  // Without the limit the same save goes through.
  ASSERT_TRUE(SaveDocumentFile(path, document, &message)) << message.toStdString();
  // The document still has the last script of 1,048,576 characters, so the file must exceed 65,536
  // bytes. The same content now saves, which puts the failures down to the limit.
  EXPECT_GT(FileBytes(path).size(), 4 * kQtWriteBuffer);
}

TEST_F(DocumentFile, WholeFilesComeWithTwoZeroBytesBehind) {
  const QString path = folder + "/text.txt";
  WriteFile(path, "abc");
  // The length is given because a QByteArray made from the bare literal would end at the first
  // zero byte.
  EXPECT_EQ(ReadWholeFile(path), QByteArray("abc\0\0", 5));
  WriteFile(path, "");
  // An empty file gives a null array and not two zero bytes, so the result alone does not tell it
  // from a missing file.
  EXPECT_TRUE(ReadWholeFile(path).isNull());
  EXPECT_TRUE(ReadWholeFile(folder + "/missing.txt").isNull());
}

}  // namespace
}  // namespace vorrel
