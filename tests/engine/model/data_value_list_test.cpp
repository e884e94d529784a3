/*
 * Pins how DataValueList stores its values, edits them by position and owns them as elements. Most
 * tests build a short list, apply one operation and compare the numbers in order; the texts, which
 * travel with the numbers, show whether a value was moved or made anew. Storage tests use literal
 * bytes and switch the file version for older layouts. The last test covers the link between a
 * value and its list through deletion, copying and moving.
 */
#include "engine/model/data_value_list.h"
#include "engine/model/value_text.h"
#include "engine/platform/archive.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vorrel;
using vorrel::test::FileVersionGuard;

namespace {
// Gives each value its number as text too, so a test can tell a value that kept its text from one
// created with the number alone.
DataValueList Numbers(std::initializer_list<double> numbers) {
  DataValueList list;
  for (double n : numbers) list.Add(DataValue(n, QString::number(n)));
  return list;
}

QList<double> NumbersOf(const DataValueList& list) {
  QList<double> numbers;
  list.GetNumbers(numbers);
  return numbers;
}

// Parses by adding the kind and formats with a kind prefix, so a test sees
// which kind each step used.
class FakeFormatter : public ValueFormatter {
 public:
  double ParseValue(int kind, const QString& text) const override { return text.toDouble() + kind; }
  QString FormatValue(double number, int kind) const override {
    return QStringLiteral("k%1:%2").arg(kind).arg(number);
  }
};
}  // namespace

// A value is a double, a flag byte, then a counted UTF-16 text: 1.5 is 000000000000f83f, and "ab"
// is count 2 with 61006200. A value without text still writes a zero count. The field name is not
// stored and comes back empty.
TEST(DataValueList, WritesCountThenNumberFlagAndText) {
  DataValueList list;
  DataValue v(1.5, QStringLiteral("ab"));
  v.SetFlag(2);
  v.SetFieldName(QStringLiteral("never stored"));
  list.Add(v);
  list.Add(DataValue(-2));
  Archive out;
  list.Write(out);
  EXPECT_EQ(out.Data().toHex(),
            "02000000"
            "000000000000f83f" "02" "02000000" "61006200"
            "00000000000000c0" "00" "00000000");

  Archive in(out.Data());
  DataValueList back;
  back.Read(in);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetAt(0).GetNumber(), 1.5);
  EXPECT_EQ(back.GetAt(0).GetFlag(), 2);
  EXPECT_EQ(back.GetAt(0).GetText(), QStringLiteral("ab"));
  EXPECT_EQ(back.GetAt(0).GetFieldName(), QString());
  EXPECT_EQ(back.GetAt(1).GetNumber(), -2);
  EXPECT_TRUE(in.AtEnd());
}

// The flag byte starts at version 6295 and the text at 6299, so the cases sit on both sides of
// each step. What a version lacks reads as flag 0 or empty text, and AtEnd shows that nothing
// absent was looked for.
TEST(DataValueList, OlderDocumentsStoreNeitherFlagNorText) {
  const struct {
    int version;
    const char* stored;
    quint8 flag;
    const char* text;
  } cases[] = {
      {6294, "01000000" "0000000000001040", 0, ""},
      {6295, "01000000" "0000000000001040" "07", 7, ""},
      {6298, "01000000" "0000000000001040" "07", 7, ""},
      {6299, "01000000" "0000000000001040" "07" "01000000" "7800", 7, "x"},
  };
  for (const auto& c : cases) {
    FileVersionGuard version(c.version);
    Archive in(QByteArray::fromHex(c.stored));
    DataValueList list;
    list.Read(in);
    ASSERT_EQ(list.GetCount(), 1) << c.version;
    EXPECT_EQ(list.GetAt(0).GetNumber(), 4.0) << c.version;
    EXPECT_EQ(list.GetAt(0).GetFlag(), c.flag) << c.version;
    EXPECT_EQ(list.GetAt(0).GetText(), QString::fromLatin1(c.text)) << c.version;
    EXPECT_TRUE(in.AtEnd()) << c.version;
  }
}

// The three counts are -1, 0x7fffffff with a single number behind it, and 2 with just one complete
// value. Each must end in ArchiveError instead of a shortened list.
TEST(DataValueList, DamagedCountRaisesArchiveError) {
  for (const char* stored : {"ffffffff", "ffffff7f" "0000000000001040", "02000000" "0000000000001040" "00" "00000000"}) {
    Archive in(QByteArray::fromHex(stored));
    DataValueList list;
    EXPECT_THROW(list.Read(in), ArchiveError) << stored;
  }
}

// Insertion counts places from zero and appends when the place lies past the end, so {1, 2}
// becomes {10, 1, 2}, then {10, 1, 2, 30}, then {10, 1, 20, 2, 30}.
TEST(DataValueList, InsertsAndRemovesByPosition) {
  DataValueList list = Numbers({1, 2});
  list.InsertNumber(0, 10);
  list.InsertNumber(99, 30);
  list.InsertNumber(2, 20);
  EXPECT_EQ(NumbersOf(list), (QList<double>{10, 1, 20, 2, 30}));
  EXPECT_EQ(list.GetAt(0).GetText(), QString());

  // Removal counts from one, unlike insertion: 0 and 6 are outside a list of five and change
  // nothing. RemoveAt(1) takes the 10; the 30 is then fourth and goes with RemoveAt(4).
  list.RemoveAt(0);
  EXPECT_EQ(list.GetCount(), 5);
  list.RemoveAt(6);
  EXPECT_EQ(list.GetCount(), 5);
  list.RemoveAt(1);
  list.RemoveAt(4);
  EXPECT_EQ(NumbersOf(list), (QList<double>{1, 20, 2}));
}

// The argument holds zero-based places and also sets the new order. Places 7 and -1 do not exist
// and are skipped, and the second 3 adds nothing, which leaves the old values 3 and 1.
TEST(DataValueList, KeepOnlyTakesListedValuesInListOrder) {
  DataValueList list = Numbers({0, 1, 2, 3});
  list.KeepOnly({3, 7, 1, 3, -1});
  EXPECT_EQ(NumbersOf(list), (QList<double>{3, 1}));
  EXPECT_EQ(list.GetAt(0).GetText(), QStringLiteral("3"));
}

// The second list names, for each new place, the old place whose value moves there. Place 0 takes
// old value 6 and place 2 takes old 5, texts included; -1 and the nonexistent old place 2 let the
// new entries "b" and 9 stand.
TEST(DataValueList, ReplaceAllCarriesMappedOldValues) {
  DataValueList list = Numbers({5, 6});
  list.ReplaceAll({{0, QStringLiteral("a")}, {0, QStringLiteral("b")}, {0, QStringLiteral("c")}, {9, QString()}},
                  {1, -1, 0, 2});
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(NumbersOf(list), (QList<double>{6, 0, 5, 9}));
  EXPECT_EQ(list.GetAt(0).GetText(), QStringLiteral("6"));
  EXPECT_EQ(list.GetAt(1).GetText(), QStringLiteral("b"));
  EXPECT_EQ(list.GetAt(3).GetText(), QString());
}

// Entry i is the new place of value i: {2, 0, 3, 1} sends 0 to place 2, 1 to the front, 2 to the
// end and 3 to place 1.
TEST(DataValueList, RenumberReordersByTheGivenPositions) {
  DataValueList list = Numbers({0, 1, 2, 3});
  list.Renumber({2, 0, 3, 1});
  EXPECT_EQ(NumbersOf(list), (QList<double>{1, 3, 0, 2}));

  // Numbers that are no permutation still leave every value in the list.
  DataValueList odd = Numbers({0, 1, 2});
  // Two values claim place 0 and the third has no entry; their old order decides. In the next call
  // value 0 asks for place 5 and ends up behind the others, which keep theirs.
  odd.Renumber({0, 0});
  EXPECT_EQ(NumbersOf(odd), (QList<double>{0, 1, 2}));
  odd.Renumber({5});
  EXPECT_EQ(NumbersOf(odd), (QList<double>{1, 2, 0}));
}

// Both calls append behind what the list already holds. CopyFrom takes number and text but not the
// flag, so the value flagged 1 arrives with 0.
TEST(DataValueList, CopyAndAddAppend) {
  DataValueList list = Numbers({1});
  DataValue flagged(2, QStringLiteral("two"));
  flagged.SetFlag(1);
  DataValueList other;
  other.Add(flagged);
  list.CopyFrom(other);
  list.AddNumbers({{3, QStringLiteral("three")}});
  EXPECT_EQ(NumbersOf(list), (QList<double>{1, 2, 3}));
  EXPECT_EQ(list.GetAt(1).GetText(), QStringLiteral("two"));
  EXPECT_EQ(list.GetAt(1).GetFlag(), 0);
  EXPECT_EQ(list.GetAt(2).GetText(), QStringLiteral("three"));
}

// Entries are matched to values by field name. For "Cost" the text "10" is parsed with kind 2 to
// 10+2 = 12 and formatted as k2:12; "Time" has no entry, the third value has no field name, and
// "Other" matches nothing.
TEST(DataValueList, ReformatTouchesOnlyValuesOfTheirOwnField) {
  DataValueList list = Numbers({1, 2, 3});
  list.GetAt(0).SetFieldName(QStringLiteral("Cost"));
  list.GetAt(1).SetFieldName(QStringLiteral("Time"));
  list.Reformat({{QStringLiteral("Cost"), 2, QStringLiteral("10")}, {QStringLiteral("Other"), 1, QStringLiteral("5")}},
                FakeFormatter());
  EXPECT_EQ(list.GetAt(0).GetNumber(), 12);
  EXPECT_EQ(list.GetAt(0).GetText(), QStringLiteral("k2:12"));
  EXPECT_EQ(list.GetAt(1).GetNumber(), 2);
  EXPECT_EQ(list.GetAt(2).GetText(), QStringLiteral("3"));
}

TEST(DataValueList, ValuesAreItsElementsNumberedByTheirPlace) {
  Archive stored(QByteArray::fromHex("03000000"
                                     "000000000000f03f" "00" "00000000"
                                     "0000000000000040" "00" "00000000"
                                     "0000000000000840" "00" "00000000"));
  DataValueList list;
  list.Read(stored);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list.GetAt(i).GetPosition(), i);
    EXPECT_EQ(list.GetAt(i).GetOwner(), &list);
  }
  list.InsertNumber(1, 9);
  EXPECT_EQ(list.GetAt(3).GetPosition(), 3) << "numbered again after the insertion";

  // Values are separate heap objects that take themselves out of their list when destroyed, so a
  // plain delete is allowed. References to the deleted value end here, and the later values move
  // up one place.
  delete &list.GetAt(0);
  EXPECT_EQ(NumbersOf(list), (QList<double>{9, 2, 3})) << "a deleted value leaves its list";
  EXPECT_THROW(list.GetAt(3), std::out_of_range);
  EXPECT_THROW(list.GetAt(-1), std::out_of_range);

  // A copy belongs to no list. Assigning it to an element changes the content but not the
  // element's owner or place.
  const DataValue copy = list.GetAt(0);
  EXPECT_EQ(copy.GetOwner(), nullptr);
  EXPECT_EQ(copy.GetNumber(), 9);
  list.GetAt(2) = copy;
  EXPECT_EQ(NumbersOf(list), (QList<double>{9, 2, 9})) << "assignment keeps the element in its place";

  // Moving hands over the elements themselves, so their owner must be switched to the new list, or
  // a later deletion would act on the wrong one. The emptied source can be filled again by a move
  // back.
  DataValueList moved(std::move(list));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(moved.GetCount(), 3);
  EXPECT_EQ(moved.GetAt(1).GetOwner(), &moved);
  list = std::move(moved);
  EXPECT_EQ(NumbersOf(list), (QList<double>{9, 2, 9}));
  EXPECT_EQ(list.GetAt(2).GetOwner(), &list);
}
