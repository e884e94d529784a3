/*
 * Checks a list of data fields together with the values that boxes hold for them, from stored
 * bytes to edits of a list already in use. Position links the two: the value at index i of a box
 * belongs to field i, so a change to the list has to be carried into the boxes as well. Formulas
 * depend on the order too, since they name fields by letter, with B for field 0, C for field 1 and
 * so on. The merge tests edit a copy of the layer's list, mark the wanted order in that copy, and
 * let MergeFrom rearrange the layer's list and the boxes in one step.
 */
#include "engine/data/recording_notice.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/platform/archive.h"
#include "engine/util/formula_checker.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

#include <random>

using namespace vorrel;
using vorrel::test::FileVersionGuard;
using vorrel::test::RecordingNotice;

namespace {

// The default width of 70 shows up as 46000000 in the stored bytes the tests below compare with,
// so changing it breaks them.
std::unique_ptr<DataField> NamedField(const char* name, const char* formula = "", qint32 width = 70) {
  auto field = std::make_unique<DataField>();
  field->SetName(QString::fromLatin1(name));
  field->SetFormula(QString::fromLatin1(formula));
  field->SetColumnWidth(width);
  return field;
}

QStringList Names(const DataFieldList& list) {
  QStringList names;
  list.GetNames(names);
  return names;
}

QList<double> Numbers(const DataValueList& values) {
  QList<double> numbers;
  values.GetNumbers(numbers);
  return numbers;
}

// Each value's text is its number printed, so numbers and texts agree at the start.
DataValueList Values(std::initializer_list<double> numbers) {
  DataValueList list;
  for (double n : numbers) list.Add(DataValue(n, QString::number(n)));
  return list;
}

}  // namespace

// An empty list writes no bytes at all, not even a count of zero.
TEST(DataFieldList, WritesCountAndFieldsAndNothingWhenEmpty) {
  DataFieldList list;
  Archive empty;
  WriteDataFieldList(empty, list);
  EXPECT_TRUE(empty.Data().isEmpty());

  auto cost = NamedField("Cost", "B*2");
  cost->SetFormatKind(1);
  cost->SetValue(12.5);
  list.AddField(std::move(cost));
  Archive out;
  WriteDataFieldList(out, list);
  // Numbers are little-endian. In order: the count 1, the name as a length of 4 and UTF-16 units,
  // the format kind 1, the double 12.5, the width 70 (hex 46), the reserved flag 0, the visible
  // flag 1, and the formula as a length of 3 and its units.
  EXPECT_EQ(out.Data().toHex(), QByteArray("01000000"
                                           "04000000"
                                           "43006f0073007400"
                                           "01000000"
                                           "0000000000002940"
                                           "46000000"
                                           "00"
                                           "01"
                                           "03000000"
                                           "42002a003200"));

  DataFieldList back;
  Archive in(out.Data());
  ReadDataFieldList(in, back);
  ASSERT_EQ(back.GetFieldCount(), 1);
  EXPECT_EQ(back.GetFirstField()->GetName(), QStringLiteral("Cost"));
  EXPECT_EQ(back.GetFirstField()->GetValue(), 12.5);
  EXPECT_EQ(back.GetFirstField()->GetFormula(), QStringLiteral("B*2"));
  EXPECT_TRUE(in.AtEnd());
}

TEST(DataFieldList, OlderVersionsReadNeitherOrOneFlagByte) {
  // Two fields "A" and "B" without formulas, with or without the flag bytes.
  const auto stored = [](const char* flags) {
    // The %s stands for the low byte of the one-letter name, replaced by 41 for A and 42 for B.
    // The last four bytes are a formula length of zero.
    const QByteArray field = QByteArray("01000000") + "%s00" +
                             "00000000"
                             "0000000000000000"
                             "46000000" +
                             flags + "00000000";
    return QByteArray::fromHex("02000000" + QByteArray(field).replace("%s", "41") +
                               QByteArray(field).replace("%s", "42"));
  };
  // From 6300 on the first flag byte is the reserved flag, and at 6303 a second byte gives the
  // visible flag. A flag that is not stored keeps its default, 0 for reserved and 1 for visible,
  // which is why the stored visible byte is 00: it can be told from the default.
  const struct {
    int version;
    const char* flags;
    quint8 reserved;
    quint8 visible;
  } cases[] = {{6294, "", 0, 1}, {6300, "07", 7, 1}, {6303, "0700", 7, 0}};
  for (const auto& c : cases) {
    // ReadDataFieldList is not told a version, so the guard sets it for the length of one case.
    FileVersionGuard version(c.version);
    Archive in(stored(c.flags));
    DataFieldList list;
    ReadDataFieldList(in, list);
    ASSERT_EQ(list.GetFieldCount(), 2) << c.version;
    // Reading one flag byte too many or too few would shift the second field and leave the archive
    // short of its end or past it.
    EXPECT_TRUE(in.AtEnd()) << c.version;
    for (const DataField* f = list.GetFirstField(); f; f = DataFieldList::GetNextField(f)) {
      EXPECT_EQ(f->GetReservedFlag(), c.reserved) << c.version;
      EXPECT_EQ(f->GetVisible(), c.visible) << c.version;
    }
  }
}

// A failed read must leave the list as it was. In the first case a whole field can be read before
// the data runs out, and even that one must not be added.
TEST(DataFieldList, DamagedBlockAddsNoField) {
  DataFieldList list;
  list.AddField(NamedField("Kept"));
  // A count of three with one whole field behind it.
  Archive one;
  WriteDataFieldList(one, list);
  QByteArray damaged = one.Data();
  // The count is little-endian, so its first byte is the low one and the count goes from 1 to 3.
  // The other two blocks hold nothing but a count, with all bits set or very large, and must fail
  // as well.
  damaged[0] = 3;
  for (const QByteArray& bytes : {damaged, QByteArray::fromHex("ffffffff"), QByteArray::fromHex("00ffff7f")}) {
    Archive in(bytes);
    EXPECT_THROW(ReadDataFieldList(in, list), ArchiveError);
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("Kept")});
  }
}

// FindByName compares names exactly, while IndexOfName ignores case. A name not found gives
// nullptr from the first and -1 from the second, and a format kind asked for outside the list is
// -1 too.
TEST(DataFieldList, LooksNamesUpWithAndWithoutCase) {
  DataFieldList list;
  auto cost = NamedField("Cost");
  cost->SetFormatKind(4);
  list.AddField(std::move(cost));
  list.AddField(NamedField("Time"));
  int position = -1;
  EXPECT_EQ(list.FindByName(QStringLiteral("cost"), &position), nullptr);
  EXPECT_EQ(list.FindByName(QStringLiteral("Time"), &position), list.GetField(1));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(list.IndexOfName(QStringLiteral("cost")), 0);
  EXPECT_EQ(list.IndexOfName(QStringLiteral("TIME")), 1);
  EXPECT_EQ(list.IndexOfName(QString()), -1);
  EXPECT_EQ(list.IndexOfName(QStringLiteral("Size")), -1);
  EXPECT_EQ(list.GetFormatKind(0), 4);
  EXPECT_EQ(list.GetFormatKind(2), -1);
  EXPECT_EQ(list.GetFormatKind(-1), -1);

  QList<int> map;
  DataFieldList other;
  other.AddField(NamedField("TIME"));
  other.AddField(NamedField("Size"));
  other.AddField(NamedField("cost"));
  // The map has one entry for each field of the other list, giving the index of the same name in
  // this one without regard to case: TIME is at 1, Size is missing and gives -1, cost is at 0.
  list.BuildIndexMap(other, map);
  EXPECT_EQ(map, (QList<int>{1, -1, 0}));
}

// InsertAt and RemoveAt both return the count afterwards. An insert position past the end appends,
// as 99 does here, while a removal past the end changes nothing and returns the same count.
TEST(DataFieldList, InsertsFirstLastAndBetween) {
  DataFieldList list;
  EXPECT_EQ(list.InsertAt(NamedField("B"), 0), 1);
  EXPECT_EQ(list.InsertAt(NamedField("A"), 0), 2);
  EXPECT_EQ(list.InsertAt(NamedField("D"), 99), 3);
  EXPECT_EQ(list.InsertAt(NamedField("C"), 2), 4);
  EXPECT_EQ(Names(list), (QStringList{"A", "B", "C", "D"}));
  EXPECT_EQ(list.RemoveAt(1), 3);
  EXPECT_EQ(list.RemoveAt(7), 3);
  EXPECT_EQ(Names(list), (QStringList{"A", "C", "D"}));

  auto last = NamedField("E");
  last->SetValue(5);
  last->SetTextValue(QStringLiteral("five"));
  list.AddField(std::move(last));
  DataValueList items;
  // This value is there to be dropped: GetValueItems replaces what the list held, so the count
  // below is 4 and not 5.
  items.Add(DataValue(1));
  list.GetValueItems(items);
  ASSERT_EQ(items.GetCount(), 4);
  EXPECT_EQ(items.GetAt(3).GetNumber(), 5);
  EXPECT_EQ(items.GetAt(3).GetText(), QStringLiteral("five"));
  QList<ValueText> array;
  EXPECT_EQ(list.GetValueArray(array), 4);
  EXPECT_EQ(array[3].m_text, QStringLiteral("five"));

  QList<quint8> flags;
  // Three flags for four fields: the last field has no flag given and stays visible.
  list.SetVisibility({0, 1, 0});
  list.GetVisibility(flags);
  EXPECT_EQ(flags, (QList<quint8>{0, 1, 0, 1}));
}

// AdjustFormulas rewrites letters only; the fields themselves stay where they are. With n as the
// field index, removing field 1 (C) turns D into C, inserting after field 0 turns C into D, and
// swapping field 0 with the next exchanges B and C. A formula that names the removed field cannot
// be adjusted, so it is marked in its text, set invalid and beeped once.
TEST(DataFieldList, AdjustsFormulasWhenFieldsMove) {
  const struct {
    const char* formula;
    int n;
    int mode;
    const char* expected;
    int valid;
  } cases[] = {
      {"B+D", 1, FormulaChecker::kRemove, "B+C", 1},
      {"B+C", 1, FormulaChecker::kRemove, "INVALID B+C", 0},
      {"B+C", 0, FormulaChecker::kInsertAfter, "B+D", 1},
      {"B-C", 0, FormulaChecker::kSwapWithNext, "C-B", 1},
  };
  for (const auto& c : cases) {
    DataFieldList list;
    list.AddField(NamedField("plain"));
    auto calculated = NamedField("sum", c.formula);
    calculated->SetFormulaValid(1);
    list.AddField(std::move(calculated));
    RecordingNotice notice;
    list.AdjustFormulas(c.n, c.mode, &notice);
    EXPECT_EQ(list.GetField(1)->GetFormula(), QString::fromLatin1(c.expected)) << c.formula;
    EXPECT_EQ(list.GetField(1)->GetFormulaValid(), c.valid) << c.formula;
    EXPECT_EQ(list.GetField(0)->GetFormula(), QString()) << c.formula;
    EXPECT_EQ(notice.beeps, 1 - c.valid) << c.formula;
  }
}

// A letter with no field behind it becomes nothing: D is past the two fields and A comes before
// the first one. Lower case letters count as well, and the letters of a function name such as SUM
// are left alone.
TEST(DataFieldList, ShowsFormulasWithFieldNames) {
  DataFieldList list;
  list.AddField(NamedField("Cost"));
  list.AddField(NamedField("Time"));
  EXPECT_EQ(list.FormulaToNames(QStringLiteral("B+C")), QStringLiteral("Cost+Time"));
  EXPECT_EQ(list.FormulaToNames(QStringLiteral("B+D")), QStringLiteral("Cost+"));
  EXPECT_EQ(list.FormulaToNames(QStringLiteral("A*b")), QStringLiteral("*Cost"));
  EXPECT_EQ(list.FormulaToNames(QStringLiteral("SUM(B,C)>10")), QStringLiteral("SUM(Cost,Time)>10"));
}

// A failure does not stop the check, so both bad formulas are reported, in list order. F would be
// field 4, one past the last of these four, and a field without a formula counts as valid.
TEST(DataFieldList, ChecksEveryFormulaAndReportsEachFailure) {
  DataFieldList list;
  list.AddField(NamedField("a", "B++C"));
  list.AddField(NamedField("b"));
  list.AddField(NamedField("c", "B+C"));
  list.AddField(NamedField("d", "F"));
  RecordingNotice notice;
  list.CheckFormulas(&notice);
  EXPECT_EQ(notice.messages, (QStringList{"syntax error : ++", "syntax error : F"}));
  const int valid[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.GetField(i)->GetFormulaValid(), valid[i]) << i;
}

TEST(DataFieldList, ComputesCalculatedFieldsInListOrder) {
  DataFieldList list;
  // The first formula sees the old number of the field it names, which is
  // calculated after it; the last sees the new result of the one before.
  list.AddField(NamedField("early", "D"));
  list.AddField(NamedField("plain"));
  list.AddField(NamedField("doubled", "C*2"));
  list.AddField(NamedField("ratio", "C/B"));

  DataValueList one = Values({0, 5, 100, 0});
  list.ComputeFormulaValues(one);
  // The first field takes the old 100 of D, then D becomes 5 * 2 = 10, and the last divides 5 by
  // the new 100 in B to give 0.05.
  EXPECT_EQ(Numbers(one), (QList<double>{100, 5, 10, 0.05}));

  // The all-boxes form gives what the per-box form gives, box by box.
  std::vector<DataValueList> boxes;
  boxes.push_back(Values({0, 5, 100, 0}));
  boxes.push_back(Values({5, 0, 0, 1}));  // the division by 0 gives 0
  boxes.push_back(Values({}));            // no values: nothing to store
  boxes.push_back(Values({1, 2}));        // short of values
  boxes.push_back(Values({0, -3, 8, 9}));
  std::vector<DataValueList> expected;
  for (const DataValueList& box : boxes) {
    expected.emplace_back();
    // The expected results are worked out on copies, before the all-boxes call below overwrites
    // the numbers in the boxes themselves.
    expected.back().CopyFrom(box);
    list.ComputeFormulaValues(expected.back());
  }
  // The pointers are taken only once the vector has stopped growing, since a later push_back could
  // move the boxes and leave them dangling.
  std::vector<DataValueList*> pointers;
  for (DataValueList& box : boxes) pointers.push_back(&box);
  DataValueListArray set(pointers);
  list.ComputeFormulaValues(set);
  for (std::size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(Numbers(boxes[i]), Numbers(expected[i])) << i;
  // Comparing the two forms would miss a mistake they share, so the division by 0 is also checked
  // against fixed numbers.
  EXPECT_EQ(Numbers(boxes[1]), (QList<double>{0, 0, 0, 0}));
}

TEST(DataFieldList, MergeDropsRemovedFieldsAndAppendsNewOnes) {
  DataFieldList layer;
  layer.AddField(NamedField("A", "", 70));
  layer.AddField(NamedField("B", "", 80));
  layer.AddField(NamedField("C", "", 90));
  std::vector<DataValueList> boxes;
  boxes.push_back(Values({0, 1, 2}));
  boxes.push_back(Values({10, 11, 12}));

  // The user deletes the first field and appends one.
  DataFieldList edited;
  edited.CopyFrom(layer);
  edited.RemoveAt(0);
  auto added = NamedField("New");
  added->SetValue(7);
  added->SetTextValue(QStringLiteral("seven"));
  edited.AddField(std::move(added));
  // Numbering follows the last edit, so that the new field counts as the last one, although its
  // width of 70 is less than the 80 and 90 of the others.
  edited.NumberPositions();

  DataValueListArray set({&boxes[0], &boxes[1]});
  // The set holds pointers, so the boxes change in place: {0, 1, 2} loses its first value and
  // gains the new field's 7, giving {1, 2, 7}. Surviving fields keep the layer's own widths, and
  // the new one gets the fixed merged width.
  layer.MergeFrom(edited, set);
  EXPECT_EQ(Names(layer), (QStringList{"B", "C", "New"}));
  EXPECT_EQ(layer.GetField(0)->GetColumnWidth(), 80);
  EXPECT_EQ(layer.GetField(1)->GetColumnWidth(), 90);
  EXPECT_EQ(layer.GetField(2)->GetColumnWidth(), DataFieldList::kMergedColumnWidth);
  EXPECT_EQ(Numbers(boxes[0]), (QList<double>{1, 2, 7}));
  EXPECT_EQ(Numbers(boxes[1]), (QList<double>{11, 12, 7}));
  EXPECT_EQ(boxes[1].GetAt(2).GetText(), QStringLiteral("seven"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(layer.GetField(i)->GetPosition(), i);

  // Without boxes the definitions are still rearranged.
  DataFieldList again;
  again.CopyFrom(layer);
  again.RemoveAt(2);
  again.NumberPositions();
  DataValueListArray none({});
  layer.MergeFrom(again, none);
  EXPECT_EQ(Names(layer), (QStringList{"B", "C"}));
}

TEST(DataFieldList, MergeCarriesValuesWithRenamedAndMovedFields) {
  DataFieldList layer;
  layer.AddField(NamedField("Cost"));
  layer.AddField(NamedField("Time"));
  layer.AddField(NamedField("Size"));
  DataValueList box = Values({1, 2, 3});

  // Cost is renamed "cost" and moved last; Time and Size swap places; a new
  // field goes first. Survivors stay in the layer's order, the new order is
  // in the target positions.
  DataFieldList edited;
  edited.CopyFrom(layer);
  // In the edited list the column width is the target position and not a width. Sorted by it the
  // order is Id 0, Size 1, Time 2, cost 3, so the box values 1, 2, 3 come out as 9, 3, 2, 1. The
  // renamed field must keep its value.
  edited.GetField(0)->SetName(QStringLiteral("cost"));
  edited.GetField(0)->SetColumnWidth(3);
  edited.GetField(1)->SetColumnWidth(2);
  edited.GetField(2)->SetColumnWidth(1);
  auto first = NamedField("Id");
  first->SetColumnWidth(0);
  first->SetValue(9);
  edited.AddField(std::move(first));

  DataValueListArray set({&box});
  layer.MergeFrom(edited, set);
  EXPECT_EQ(Names(layer), (QStringList{"Id", "Size", "Time", "cost"}));
  EXPECT_EQ(Numbers(box), (QList<double>{9, 3, 2, 1}));
}

TEST(DataFieldList, RandomEditsKeepOneValuePerFieldInEveryBox) {
  // A fixed seed makes a failing round come out the same on every run.
  std::mt19937 random(20260214);
  DataFieldList layer;
  std::vector<DataValueList> boxes(6);
  std::vector<DataValueList*> pointers;
  for (DataValueList& box : boxes) pointers.push_back(&box);
  DataValueListArray set(pointers);
  // Identities are not used again after a deletion, so a new field cannot pass for an old one. At
  // most 300 * 3 = 900 are given out, which keeps them below the 1000 that separates the boxes in
  // a stamp.
  int nextId = 0;

  // Each field carries its identity in its text value; every box value
  // carries the identity of its field and its box.
  const auto stamp = [&] {
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      int i = 0;
      for (const DataField* f = layer.GetFirstField(); f; f = DataFieldList::GetNextField(f), ++i)
        boxes[b].GetAt(i).SetNumber(static_cast<double>(b * 1000) + f->GetTextValue().toInt());
    }
  };

  for (int round = 0; round < 300; ++round) {
    DataFieldList edited;
    edited.CopyFrom(layer);
    // The wanted order, kept beside the list as plain pointers; the edited list still owns the
    // fields and is not itself reordered.
    std::vector<DataField*> order;
    for (DataField* f = edited.GetFirstField(); f; f = DataFieldList::GetNextField(f)) order.push_back(f);
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const int size = static_cast<int>(order.size());
      const unsigned what = random() % 4;
      if (what == 0 && size > 0) {
        DataField* gone = order[random() % size];
        // The pointer leaves the order before the field is deleted, so none is left dangling. The
        // list is not told of the deletion; the field has to drop out of it by itself.
        order.erase(std::find(order.begin(), order.end(), gone));
        delete gone;
      } else if (what == 1 && size > 1) {
        // Taken below size - 1 so that at + 1 is still inside; the size check above also avoids a
        // remainder by 0. An edit that the size does not allow ends up in the last branch, so an
        // empty list always gains a field.
        const int at = static_cast<int>(random() % (size - 1));
        std::swap(order[at], order[at + 1]);
      } else if (what == 2 && size > 0) {
        order[random() % size]->SetName(QStringLiteral("renamed %1").arg(round));
      } else {
        auto added = std::make_unique<DataField>();
        const int id = nextId++;
        added->SetTextValue(QString::number(id));
        added->SetValue(-1 - id);
        // The pointer is noted before ownership moves to the list. The list appends the field,
        // while its place in the order is random and may be the very end.
        order.insert(order.begin() + static_cast<int>(random() % (size + 1)), added.get());
        edited.AddField(std::move(added));
      }
    }
    // Hands the wanted order to MergeFrom as target positions, after all edits of the round.
    for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetColumnWidth(static_cast<qint32>(i));

    // Must be taken before the merge, which changes the layer; it tells survivors from new fields
    // afterwards.
    QStringList before;
    for (const DataField* f = layer.GetFirstField(); f; f = DataFieldList::GetNextField(f))
      before.append(f->GetTextValue());
    layer.MergeFrom(edited, set);

    ASSERT_EQ(layer.GetFieldCount(), static_cast<int>(order.size())) << round;
    int i = 0;
    for (const DataField* f = layer.GetFirstField(); f; f = DataFieldList::GetNextField(f), ++i) {
      ASSERT_EQ(f->GetTextValue(), order[i]->GetTextValue()) << round;
      ASSERT_EQ(f->GetName(), order[i]->GetName()) << round;
      const int id = f->GetTextValue().toInt();
      for (std::size_t b = 0; b < boxes.size(); ++b) {
        ASSERT_EQ(boxes[b].GetCount(), layer.GetFieldCount()) << round;
        const DataValue& value = boxes[b].GetAt(i);
        ASSERT_EQ(value.GetText(), f->GetTextValue()) << round;
        // A survivor still has its stamp and a new field its default: in box 2, identity 37 gives
        // 2037 if it was there before and -38 if it is new. Defaults are negative, so they cannot
        // be mistaken for a stamp.
        const double expected = before.contains(f->GetTextValue()) ? static_cast<double>(b * 1000) + id : -1 - id;
        ASSERT_EQ(value.GetNumber(), expected) << round;
      }
    }
    // Gives the new fields their stamps, so that the next round can expect them as survivors.
    stamp();
  }
}
