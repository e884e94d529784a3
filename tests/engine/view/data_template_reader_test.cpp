// The data fields of a data template, read through its section directory.

#include "engine/view/data_template_reader.h"

#include "engine/document/document_stream.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/file_version.h"
#include "engine/view/data_template_fixture.h"
#include "support/file_state.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Byte 48, behind twelve four-byte values. The tests read the 32-bit value there as the offset of
// the data field section.
constexpr int kDataFieldEntryOffset = 12 * 4;

class TemplateReader : public ::testing::Test {
 protected:
  TemplateReader() : stream(test::TemplateStreamWithTwoFields()) {}
  // Returns the path so that a call can stand inside the read it prepares. A failed write is
  // reported, yet the path still comes back.
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(test::WriteFileBytes(path, bytes));
    return path;
  }
  // The bytes are taken by value, so each patch starts from the untouched stream. The offset must
  // leave room for four bytes.
  static QByteArray WithInt(QByteArray bytes, qsizetype offset, qint32 value) {
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
  }
  static QStringList Names(const DataFieldList& fields) {
    QStringList names;
    fields.GetNames(names);
    return names;
  }

  QTemporaryDir folder;
  QByteArray stream;
};

TEST_F(TemplateReader, ATemplateGivesItsFieldsAndLeavesTheFileVersionAlone) {
  const QString path = Write("plan.vrd", stream);
  const int versionBefore = GetFileVersion();
  DataFieldList fields;
  ASSERT_TRUE(ReadTemplateDataFields(path, fields));
  EXPECT_EQ(Names(fields), QStringList({QStringLiteral("Cost"), QStringLiteral("Owner")}));
  EXPECT_EQ(fields.GetFormatKind(0), 1);
  EXPECT_EQ(GetFileVersion(), versionBefore);
}

TEST_F(TemplateReader, UnreadableTemplatesLeaveNoFields) {
  const qint32 fieldSection = qFromLittleEndian<qint32>(stream.constData() + kDataFieldEntryOffset);
  // The huge.vrd case patches the stream at this offset, so it has to be a real one; -1 would mean
  // that there is no section.
  ASSERT_GT(fieldSection, 0);
  // One defect each: a version one below the first accepted, a section offset far past the end of
  // the file, a huge first value in the section, a cut stream and plain text. Adding 16 to the
  // offset 0x7FFFFFF0 already overflows a signed 32-bit sum.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"old.vrd", WithInt(stream, 0, kFirstTemplateVersion - 1)},
      {"far.vrd", WithInt(stream, kDataFieldEntryOffset, 0x7FFFFFF0)},
      {"huge.vrd", WithInt(stream, fieldSection, 0x7FFFFFFF)},
      {"short.vrd", stream.left(600)},
      {"text.vrd", QByteArray("Title\r\n\r\nOne.\r\n")},
  };
  for (const auto& c : cases) {
    DataFieldList fields;
    // The list is filled from a good template first, so a count of 0 after the bad one shows that
    // a failed read also drops the old fields.
    ASSERT_TRUE(ReadTemplateDataFields(Write("good.vrd", stream), fields));
    EXPECT_FALSE(ReadTemplateDataFields(Write(c.name, c.bytes), fields)) << c.name;
    EXPECT_EQ(fields.GetFieldCount(), 0) << c.name;
  }
  DataFieldList fields;
  EXPECT_FALSE(ReadTemplateDataFields(folder.filePath(QStringLiteral("missing.vrd")), fields));
}

TEST_F(TemplateReader, ATemplateWithoutFieldsReadsAsNone) {
  DataFieldList fields;
  ASSERT_TRUE(ReadTemplateDataFields(Write("plan.vrd", stream), fields));
  // An entry of -1 is a valid template without fields: the read succeeds, unlike the broken ones,
  // and still empties the list filled just before.
  ASSERT_TRUE(ReadTemplateDataFields(Write("empty.vrd", WithInt(stream, kDataFieldEntryOffset, -1)), fields));
  EXPECT_EQ(fields.GetFieldCount(), 0);
}

}  // namespace
}  // namespace vorrel
