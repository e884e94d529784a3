/*
 * Checks how link texts made of a label and a layer are parsed, stored per position and looked up,
 * and how a box list compiles them from script statements. The LinkArray tests build their entries
 * by hand through Entry. The last test instead runs ResetLinkState and then CompileLinks on real
 * boxes and reads back entries and box flags. Entries carry an m_keep mark that is cleared before
 * an update and set again on those still wanted, so that RemoveUnkept can drop the rest.
 */
#include "engine/model/box_test_support.h"
#include "engine/model/link_array.h"
#include "engine/script/script_language.h"
#include "engine/script/script_statement_list.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::BoxLayerTest;
using Field = BoxFormat::Field;

// The position is set after Parse because parsing starts from the defaults and could discard a
// value set earlier.
LinkEntry Entry(const QString& text, int position) {
  LinkEntry entry;
  entry.Parse(text);
  entry.m_position = position;
  return entry;
}

TEST(LinkEntry, ParsesLabelAndLayer) {
  struct Case {
    const char* text;
    const char* label;
    const char* layer;
  };
  // The text is cut at the colons, empty pieces are skipped and the first two that remain become
  // label and layer, trimmed of outer spaces. So "a::b:c" gives a and b and loses c, while ":Name"
  // has a label and no layer.
  const Case cases[] = {
      {"Label  : Layer 2 ", "Label", "Layer 2"}, {":Name", "Name", ""}, {":::", "", ""},
      {"a::b:c", "a", "b"},                     {" x ", "x", ""},      {"", "", ""},
  };
  for (const Case& c : cases) {
    LinkEntry entry;
    entry.m_probability = 7;
    entry.Parse(QString::fromUtf8(c.text));
    EXPECT_EQ(entry.m_label, QString::fromUtf8(c.label)) << c.text;
    EXPECT_EQ(entry.m_layer, QString::fromUtf8(c.layer)) << c.text;
    EXPECT_EQ(entry.m_probability, LinkEntry::kNoProbability) << "parsing starts from the defaults";
  }
  EXPECT_EQ(Entry(QStringLiteral("a:L"), 0).GetText(), QStringLiteral("a:L"));
  EXPECT_EQ(Entry(QStringLiteral("a"), 0).GetText(), QStringLiteral("a"));
  // Positions 0 and 5 differ on purpose: equality looks at label and layer, not at the position.
  EXPECT_TRUE(Entry(QStringLiteral("ABC:layer"), 0).Equals(Entry(QStringLiteral("abc:LAYER"), 5)));
  EXPECT_FALSE(Entry(QStringLiteral("abc"), 0).Equals(Entry(QStringLiteral("abc:x"), 0)));
}

TEST(LinkArray, TextsAndLookUps) {
  // Position 2 owns indexes 0, 1 and 3, with an entry of position 4 between them, so a lookup that
  // stopped at the first foreign position would miss the last one.
  LinkArray links;
  links.Add(Entry(QStringLiteral("one:L1"), 2));
  links.Add(Entry(QStringLiteral("two"), 2));
  links.Add(Entry(QStringLiteral("Other"), 4));
  links.Add(Entry(QStringLiteral("three:L3"), 2));

  // The second argument limits the entries shown. With 2 of 3 shown, a closing line tells that
  // more exist; with room for 5 that line is absent.
  EXPECT_EQ(links.GetTipText(2, 2), QStringLiteral("one:L1\r\ntwo\r\nMore..."));
  EXPECT_EQ(links.GetTipText(2, 5), QStringLiteral("one:L1\r\ntwo\r\nthree:L3"));
  EXPECT_EQ(links.GetTipText(9, 5), QString());
  QStringList labels;
  links.GetLabelsFor(2, labels);
  EXPECT_EQ(labels, (QStringList{"one:L1", "two", "three:L3"}));
  QStringList layers;
  links.GetLayerNamesFor(2, layers);
  EXPECT_EQ(layers, (QStringList{"L1", "L3"}));
  QStringList numbered;
  // The given number replaces the entry's own layer, so "one:L1" becomes "one:3".
  links.GetLabelsWithLayerNumber(3, numbered);
  EXPECT_EQ(numbered.first(), QStringLiteral("one:3"));
  QStringList named;
  links.GetLabelsWithLayerName(QStringLiteral("Main"), named);
  EXPECT_EQ(named.at(1), QStringLiteral("two:Main"));
  named.clear();
  links.GetLabelsWithLayerName({}, named);
  EXPECT_EQ(named.at(1), QStringLiteral("two"));

  EXPECT_EQ(links.GetLabel(4), QStringLiteral("Other"));
  EXPECT_EQ(links.GetLabel(7), QString());
  EXPECT_EQ(links.FindLabel(QStringLiteral("other")), 4) << "without regard to case";
  EXPECT_EQ(links.FindLabel(QStringLiteral("none")), -1);
  // The count starts at zero: matches lie at indexes 0, 1 and 3, so number 2 is index 3 and number
  // 3 does not exist.
  EXPECT_EQ(links.FindNth(2, 2), 3);
  EXPECT_EQ(links.FindNth(2, 3), -1);
  EXPECT_EQ(links.Contains(2, QStringLiteral("TWO")), 1);
  EXPECT_EQ(links.Contains(4, QStringLiteral("two")), 0);
  EXPECT_EQ(links.Contains(2, QString()), 0);

  // Three of the four entries stay unmarked, so the 1 expected below is not a count of removed
  // entries.
  links.SetKeepAll(0);
  links.GetAt(1).m_keep = 1;
  EXPECT_EQ(links.RemoveUnkept(), 1);
}

TEST(LinkArray, FindOrAddKeepsTheFirstEqualEntryAndAppendsTheOthersInOrder) {
  LinkArray links;
  Box a;
  Box b;
  links.Add(Entry(QStringLiteral("Done:Main"), 0));
  links.GetAt(0).m_box = &a;
  links.SetKeepAll(0);
  std::vector<LinkEntry> entries{Entry(QStringLiteral("DONE:main"), 0), Entry(QStringLiteral("Done:Main"), 1),
                                 Entry(QStringLiteral("next"), 1), Entry(QStringLiteral("NEXT"), 1)};
  entries[0].m_box = &a;
  entries[1].m_box = &b;
  entries[2].m_box = entries[3].m_box = &b;
  // The first entry matches the stored one, and the last matches "next", which this same call has
  // just added. One stored entry plus two new ones makes three.
  links.FindOrAdd(entries);
  ASSERT_EQ(links.GetCount(), 3) << "equal without regard to case, on the same box";
  EXPECT_EQ(links.GetAt(0).m_label, QStringLiteral("Done"));
  EXPECT_EQ(links.GetAt(1).m_box, &b) << "the same label on another box is another entry";
  EXPECT_EQ(links.GetAt(2).m_label, QStringLiteral("next"));
  for (int i = 0; i < links.GetCount(); ++i) EXPECT_EQ(links.GetAt(i).m_keep, 1);
}

TEST_F(BoxLayerTest, CompilingTheLinksOfAScript) {
  Box* a = AddAt(0, 1, root);
  Box* b = AddAt(3, 3, root);
  Box* c = AddAt(5, 5, root);
  c->GetFormat().Set(Field::LinkLabel, 1);
  ScriptStatementList statements;
  statements.Append(kKeywordLinkTo, 1).m_text = QStringLiteral("Target:Layer 2");
  statements.Append(kKeywordLinkTo, 1).m_text = QStringLiteral("target:layer 2");
  statements.Append(kKeywordLink, 2).m_text = QStringLiteral("Start");
  statements.Append(kKeywordLinkTo, 4).m_text = QStringLiteral("Back");

  // A LINK TO belongs to the box at or before it, so the one at 4 goes to the box at 3, whose
  // position is 1. A LINK at 2 looks forward and reaches the same box.
  list.ResetLinkState();
  list.CompileLinks(statements);
  ASSERT_EQ(list.GetLinkToEntries().GetCount(), 2) << "the same text twice on one box gives one entry";
  EXPECT_EQ(list.GetLinkToEntries().GetAt(0).m_box, a);
  EXPECT_EQ(list.GetLinkToEntries().GetAt(1).m_position, 1);
  ASSERT_EQ(list.GetLinkLabels().GetCount(), 1);
  EXPECT_EQ(list.GetLinkLabels().GetAt(0).m_position, 1) << "LINK names the box that follows it";
  EXPECT_EQ(a->GetFormat().Get(Field::LinkTo), 1);
  EXPECT_EQ(b->GetFormat().Get(Field::LinkLabel), 1);
  EXPECT_EQ(c->GetFormat().Get(Field::LinkLabel), 0) << "cleared before the compile";
  EXPECT_EQ(list.GetLinkBoxes(), (std::vector<Box*>{a, b}));

  // Set by hand, as the script text holds no probability. It can survive the second compile only
  // if the reset leaves the entries themselves in place.
  list.GetLinkToEntries().GetAt(0).m_probability = 30;
  statements.GetAt(3)->m_kind = kKeywordNone;
  list.ResetLinkState();
  list.CompileLinks(statements);
  ASSERT_EQ(list.GetLinkToEntries().GetCount(), 1) << "entries the script no longer holds go";
  EXPECT_EQ(list.GetLinkToEntries().GetAt(0).m_probability, 30) << "a surviving entry keeps its probability";
}

}  // namespace
}  // namespace vorrel
