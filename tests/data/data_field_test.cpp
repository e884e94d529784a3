/*
 * Pins the stored byte layout of a data field and how it depends on the file version. One
 * hand-built record serves both as the expected output of writing and as the input of reading, so
 * the two directions cannot drift together unnoticed.
 */
#include "data/data_field.h"
#include "platform/archive.h"
#include "support/file_version_scope.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::FileVersionScope;

namespace {
// Name "N", kind 3, value 2.0, width 80, then flag and visible as the
// version stores them, then formula "F".
QByteArray StoredField(const char* flagAndVisible) {
  // Numbers are little-endian and a text is its length followed by UTF-16 units: "N" is 01000000
  // 4e00, and the width 80 is 50000000.
  return QByteArray::fromHex(QByteArray("01000000" "4e00" "03000000" "0000000000000040" "50000000") +
                             flagAndVisible + "01000000" "4600");
}
}  // namespace

TEST(DataField, RecordIsWrittenInFieldOrder) {
  DataField field;
  field.m_name = QStringLiteral("N");
  field.m_formatKind = 3;
  field.m_value = 2;
  field.m_columnWidth = 80;
  // Both values differ from the defaults, 0 and 1, so a skipped read would show.
  field.m_flag = 5;
  field.m_visible = 0;
  field.m_formula = QStringLiteral("F");
  Archive out;
  WriteDataField(out, field);
  EXPECT_EQ(out.Data(), StoredField("0500"));

  Archive in(out.Data());
  DataField back;
  ReadDataField(in, back);
  EXPECT_EQ(back.m_name, field.m_name);
  EXPECT_EQ(back.m_formatKind, 3);
  EXPECT_EQ(back.m_value, 2);
  EXPECT_EQ(back.m_columnWidth, 80);
  EXPECT_EQ(back.m_flag, 5);
  EXPECT_EQ(back.m_visible, 0);
  EXPECT_EQ(back.m_formula, field.m_formula);
  EXPECT_TRUE(in.AtEnd());
}

TEST(DataField, OlderDocumentsLeaveFlagAndVisibleAtTheirDefaults) {
  const struct {
    int version;
    const char* flagAndVisible;
    quint8 flag;
    quint8 visible;
  } cases[] = {
      {6303, "0500", 5, 0},
      {6300, "05", 5, 1},
      {6295, "05", 5, 1},
      {6294, "", 0, 1},
  };
  for (const auto& c : cases) {
    // The version decides how many bytes the read takes, so it is set first. A wrong count would
    // also spoil the formula and the end check.
    FileVersionScope version(c.version);
    Archive in(StoredField(c.flagAndVisible));
    DataField field;
    ReadDataField(in, field);
    EXPECT_EQ(field.m_flag, c.flag) << c.version;
    EXPECT_EQ(field.m_visible, c.visible) << c.version;
    EXPECT_EQ(field.m_formula, QStringLiteral("F")) << c.version;
    EXPECT_TRUE(in.AtEnd()) << c.version;
  }
}
