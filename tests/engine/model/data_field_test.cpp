/*
 * Pins the stored form of a DataField, what its copy constructor and Assign carry over, and what
 * its formula yields for a row of numbers. The storage tests work against hand-built bytes, so a
 * mistake shared by writer and reader still shows. Reading depends on the file version in force,
 * which one test changes for each case through a scoped guard.
 */
#include "engine/model/data_field.h"
#include "engine/model/data_value_list.h"
#include "engine/platform/archive.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::FileVersionGuard;

namespace {
// Name "N", kind 3, value 2.0, width 80, then flag and visible as the
// version stores them, then formula "F".
QByteArray StoredField(const char* flagAndVisible) {
  // Numbers are little-endian, and a string is a 32-bit count of UTF-16 units followed by the
  // units, so 01000000 4e00 is "N". The joined text is decoded as a whole, so flagAndVisible must
  // be hex digits as well.
  return QByteArray::fromHex(QByteArray("01000000"
                                        "4e00"
                                        "03000000"
                                        "0000000000000040"
                                        "50000000") +
                             flagAndVisible +
                             "01000000"
                             "4600");
}

DataValueList NumberValues(std::initializer_list<double> numbers) {
  DataValueList list;
  for (double n : numbers) list.Add(DataValue(n));
  return list;
}
}  // namespace

TEST(DataField, RecordIsWrittenInFieldOrder) {
  DataField field;
  field.SetName(QStringLiteral("N"));
  field.SetFormatKind(3);
  field.SetValue(2);
  field.SetColumnWidth(80);
  field.SetReservedFlag(5);
  field.SetVisible(0);
  field.SetFormula(QStringLiteral("F"));
  // Set to prove that it stays out of the record: the byte comparison would show it, and the field
  // read back has an empty text.
  field.SetTextValue(QStringLiteral("not stored"));
  Archive out;
  WriteDataField(out, field);
  EXPECT_EQ(out.Data(), StoredField("0500"));

  Archive in(out.Data());
  DataField back;
  ReadDataField(in, back);
  EXPECT_EQ(back.GetName(), field.GetName());
  EXPECT_EQ(back.GetFormatKind(), 3);
  EXPECT_EQ(back.GetValue(), 2);
  EXPECT_EQ(back.GetColumnWidth(), 80);
  EXPECT_EQ(back.GetReservedFlag(), 5);
  EXPECT_EQ(back.GetVisible(), 0);
  EXPECT_EQ(back.GetFormula(), field.GetFormula());
  EXPECT_EQ(back.GetTextValue(), QString());
  EXPECT_TRUE(in.AtEnd());
}

// The flag byte is present from version 6295 on; the visible byte is still absent at 6300 and
// present at 6303. The formula follows both, so reading one byte too many or too few would spoil
// it or leave the archive short of its end.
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
    FileVersionGuard version(c.version);
    Archive in(StoredField(c.flagAndVisible));
    DataField field;
    ReadDataField(in, field);
    EXPECT_EQ(field.GetReservedFlag(), c.flag) << c.version;
    EXPECT_EQ(field.GetVisible(), c.visible) << c.version;
    EXPECT_EQ(field.GetFormula(), QStringLiteral("F")) << c.version;
    EXPECT_TRUE(in.AtEnd()) << c.version;
  }
}

// The two ways of copying differ on purpose here: the constructor takes the column width but
// resets flag and mark, while Assign leaves the target's own width and flag alone.
TEST(DataField, CopyDropsTheReservedFlagAndAssignKeepsTheColumnWidth) {
  DataField source;
  source.SetName(QStringLiteral("Cost"));
  source.SetColumnWidth(120);
  source.SetFormatKind(2);
  source.SetValue(1.5);
  source.SetTextValue(QStringLiteral("x"));
  source.SetFormula(QStringLiteral("B*2"));
  source.SetReferencedFields({0, 2});
  source.SetFormulaValid(1);
  source.SetReservedFlag(7);
  source.SetVisible(0);
  source.SetMark(1);
  source.SetPosition(4);

  const DataField copy(source);
  EXPECT_EQ(copy.GetName(), source.GetName());
  EXPECT_EQ(copy.GetColumnWidth(), 120);
  EXPECT_EQ(copy.GetReferencedFields(), source.GetReferencedFields());
  EXPECT_EQ(copy.GetFormulaValid(), 1);
  EXPECT_FALSE(copy.IsVisible());
  EXPECT_EQ(copy.GetReservedFlag(), 0);
  EXPECT_FALSE(copy.IsMarked());

  // Width 33 and flag 9 differ from the source's 120 and 7, so a value wrongly carried over cannot
  // pass unnoticed.
  DataField target;
  target.SetColumnWidth(33);
  target.SetReservedFlag(9);
  target.Assign(source);
  EXPECT_EQ(target.GetName(), source.GetName());
  EXPECT_EQ(target.GetFormatKind(), 2);
  EXPECT_EQ(target.GetValue(), 1.5);
  EXPECT_EQ(target.GetTextValue(), source.GetTextValue());
  EXPECT_EQ(target.GetFormula(), source.GetFormula());
  EXPECT_EQ(target.GetReferencedFields(), source.GetReferencedFields());
  EXPECT_EQ(target.GetColumnWidth(), 33);
  EXPECT_EQ(target.GetReservedFlag(), 9);
}

// Letters stand for the numbers by place and may be lower case: with {3, 1}, b*2+c is 3*2+1 = 7.
// An empty formula gives -1, whereas a missing number, a syntax error or a division by zero gives
// 0.
TEST(DataField, EvaluatesItsFormulaForOneBoxQuietly) {
  const struct {
    const char* formula;
    std::initializer_list<double> numbers;
    double expected;
  } cases[] = {
      {"b*2+c", {3, 1}, 7}, {"", {3}, -1}, {"B*2", {}, 0}, {"B+", {3}, 0}, {"B/C", {3, 0}, 0}, {"D", {3, 1}, 0},
  };
  for (const auto& c : cases) {
    DataField field;
    field.SetFormula(QString::fromLatin1(c.formula));
    EXPECT_EQ(field.Evaluate(NumberValues(c.numbers)), c.expected) << c.formula;
    EXPECT_EQ(field.EvaluateWithValues(QList<double>(c.numbers)), c.expected) << c.formula;
  }
}
