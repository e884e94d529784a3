/*
 * Runs conversions that turn older notations in script lines into directives, labels and end
 * markers. Each case builds a fresh list from raw lines, applies one conversion to the first line
 * and compares what the list then holds. Some conversions split a line, so the number of lines is
 * part of the result. Classifying comes first, because it moves leading tabs out of the text and
 * into the level, which several conversions depend on.
 */
#include "engine/script/script_line_item.h"
#include "engine/script/script_line_list.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// A list made of the lines as they stand (level by leading tabs, codes
// recomputed), the way the conversions meet them.
void Fill(ScriptLineList& list, const QStringList& lines) {
  for (const QString& text : lines) {
    ScriptLineItem item(text);
    item.Line().Classify();
    list.Append(std::move(item));
  }
}

// Text, start code and level are compared together, so a conversion that gets the text right but
// leaves a stale code fails. PrintTo makes the test library show the three values in a failure
// message.
struct LineResult {
  QString text;
  int start;
  int level;
  friend bool operator==(const LineResult&, const LineResult&) = default;
  friend void PrintTo(const LineResult& r, std::ostream* os) {
    *os << "{\"" << r.text.toStdString() << "\", " << r.start << ", " << r.level << "}";
  }
};

std::vector<LineResult> Results(const ScriptLineList& list) {
  std::vector<LineResult> out;
  for (int i = 0; i < list.GetCount(); ++i) {
    const ScriptLineItem* item = list.GetAt(i);
    out.push_back({item->GetText(), item->Line().StartCode(), item->Line().Level()});
  }
  return out;
}

}  // namespace

// An arrow with text before it becomes a directive, its targets joined by semicolons and cut at a
// comma: "> L1, then" keeps L1. An arrow at the very start or inside the parentheses of a label is
// left alone. A line that begins with a label is split at the arrow instead, and the variant
// decides the code of the second line: 4 when marked, 6 when kept.
TEST(OlderScriptForms, GotoArrowsBecomeGotoDirectives) {
  using Variant = ScriptLineItem::GotoArrowVariant;
  struct Case {
    QString line;
    Variant variant;
    std::vector<LineResult> expected;
  };
  const Case cases[] = {
      {"Ship order > L2 L3", Variant::kMarkFollowingGoto, {{"Ship order [GOTO = L2;L3]", 1, 0}}},
      {"\tGo > L1, then", Variant::kMarkFollowingGoto, {{"Go [GOTO = L1]", 1, 1}}},
      {"Check stock. > L4", Variant::kMarkFollowingGoto, {{"Check stock. [GOTO = L4]", 1, 0}}},
      {"Go >", Variant::kMarkFollowingGoto, {{"Go [GOTO =]", 1, 0}}},
      {"No arrow here.", Variant::kMarkFollowingGoto, {{"No arrow here.", 6, 0}}},
      {">L4", Variant::kMarkFollowingGoto, {{">L4", 6, 0}}},
      {"", Variant::kMarkFollowingGoto, {{"", 6, 0}}},
      {"\t(Yes)>L4", Variant::kMarkFollowingGoto, {{"(Yes)", 3, 1}, {">L4", 4, 1}}},
      {"(Yes) Ship >  L4 L5", Variant::kKeepFollowingCode, {{"(Yes) Ship", 3, 0}, {">  L4 L5", 6, 0}}},
      {"(a>b) text", Variant::kMarkFollowingGoto, {{"(a>b) text", 3, 0}}},
  };
  for (const Case& c : cases) {
    ScriptLineList list;
    Fill(list, {c.line});
    list.ConvertGotoArrowAt(0, c.variant);
    EXPECT_EQ(Results(list), c.expected) << c.line.toStdString();
  }
}

// The name ends at a full stop or comma, so "- L1.5" gives L1. The directive always lands on level
// 0, even from a line with two tabs.
TEST(OlderScriptForms, DashLinesBecomeLabelDirectives) {
  struct Case {
    QString line;
    int converted;
    LineResult expected;
  };
  const Case cases[] = {
      {"-L7", 1, {"[LABEL = L7]", 2, 0}},
      {"\t\t- L1.5", 1, {"[LABEL = L1]", 2, 0}},
      {"-A,B", 1, {"[LABEL = A]", 2, 0}},
      {"-", 1, {"[LABEL =]", 2, 0}},
      {"L7", 0, {"L7", 6, 0}},
      {"", 0, {"", 6, 0}},
  };
  for (const Case& c : cases) {
    ScriptLineList list;
    Fill(list, {c.line});
    EXPECT_EQ(ScriptText::FormatLabelLine(*list.GetAt(0)), c.converted) << c.line.toStdString();
    EXPECT_EQ(Results(list), std::vector<LineResult>{c.expected}) << c.line.toStdString();
  }
}

// The word matches in either case, but a number must follow or the line stays as it is. Text after
// the brace moves to a line of its own, and mere blanks add none. A number too large for an int
// ends up as directive value 2.
TEST(OlderScriptForms, ShapeCommentsBecomeShapeDirectives) {
  struct Case {
    QString line;
    bool converted;
    std::vector<LineResult> expected;
  };
  // Old release shape 3 is previous-version shape 3, which is now 4; the
  // directive counts from 1. Shape 300 is 301 before the previous-version
  // table, which maps 301 to 308; old 34 is previous-version 55, now 99.
  const Case cases[] = {
      {"{*SHAPE 3} Check", true, {{"[SHAPE = 5]", 5, 0}, {"Check", 6, 0}}},
      {"\t{* shape 300}", true, {{"[SHAPE = 309]", 5, 0}}},
      {"{*SHAPE 34}   ", true, {{"[SHAPE = 100]", 5, 0}}},
      {"{*SHAPE}", false, {{"{*SHAPE}", 4, 0}}},
      {"{*SHAPE }", false, {{"{*SHAPE }", 4, 0}}},
      {"{SHAPE * 3}", false, {{"{SHAPE * 3}", 4, 0}}},
      {"{*COLOR 3}", false, {{"{*COLOR 3}", 4, 0}}},
      {"Plain *SHAPE 3", false, {{"Plain *SHAPE 3", 6, 0}}},
      {"{*SHAPE 99999999999999}", true, {{"[SHAPE = 2]", 5, 0}}},
  };
  for (const Case& c : cases) {
    ScriptLineList list;
    Fill(list, {c.line});
    EXPECT_EQ(list.ConvertShapeCommentAt(0), c.converted) << c.line.toStdString();
    EXPECT_EQ(Results(list), c.expected) << c.line.toStdString();
  }
}

// The label and the rest stay in one item, separated by a line break inside its text. The rest
// gets its level back as tabs, because the new line would otherwise lose it.
TEST(OlderScriptForms, LabelPrefixesKeepTheirLabelAndMoveTheRest) {
  struct Case {
    QString line;
    QString expected;
  };
  const Case cases[] = {
      {"(Yes) Ship", "()Yes.\r\nShip"},
      {"\t\t(Yes) Ship", "()Yes.\r\n\t\tShip"},
      {"(1.5)", "()1.5"},
      {"(No)", "()No."},
      {"()Rest", "()Rest"},
      {"(open", "(open"},
      {"Plain (x)", "Plain (x)"},
  };
  for (const Case& c : cases) {
    ScriptLineList list;
    Fill(list, {c.line});
    list.GetAt(0)->ConvertLabelPrefix();
    EXPECT_EQ(list.GetAt(0)->GetText(), c.expected) << c.line.toStdString();
  }
}

// Types 0, 2 and 4 end in a question mark, colon and backslash, types 1 and 3 in a full stop; 5
// and -1 change nothing. Type 4 depends on the level: "Stock." gains a backslash at level 0 but
// keeps its full stop at level 1.
TEST(OlderScriptForms, EndMarkersFollowTheBoxTypeAndLevel) {
  struct Case {
    QString line;
    int boxType;
    QString expected;
  };
  const Case cases[] = {
      {"Stock.", 4, "Stock.\\"}, {"\tStock.", 4, "Stock."}, {"\tStock", 4, "Stock\\"}, {"Tree\\", 4, "Tree\\"},
      {"Ok?", 0, "Ok?"},         {"Ok  ", 0, "Ok?"},        {"Which", 2, "Which:"},    {"Which:", 2, "Which:"},
      {"Step", 1, "Step."},      {"Step.", 3, "Step."},     {"Step?", 1, "Step?."},    {"", 1, ""},
      {"Step", 5, "Step"},       {"Step", -1, "Step"},
  };
  for (const Case& c : cases) {
    ScriptLineList list;
    Fill(list, {c.line});
    list.GetAt(0)->SetEndMarkerForType(c.boxType);
    EXPECT_EQ(list.GetAt(0)->GetText(), c.expected) << c.line.toStdString() << " type " << c.boxType;
  }

  const std::pair<QString, QString> backslashes[] = {
      {"Stock.", "Stock.\\"}, {"Stock", "Stock\\"}, {"Stock\\", "Stock\\"}, {"Stock?", "Stock?"}, {"", ""}};
  for (const auto& [line, expected] : backslashes) {
    ScriptLineList list;
    Fill(list, {line});
    list.GetAt(0)->AppendBackslash();
    EXPECT_EQ(list.GetAt(0)->GetText(), expected) << line.toStdString();
  }
}

// The marker word must be the whole line, apart from case and outer blanks. The result 5 means no
// match and leaves the text alone; a match empties the item.
TEST(OlderScriptForms, EndMarkerWordsAreRecognisedAndEmptied) {
  const std::pair<QString, int> cases[] = {{"?END", 0}, {" :end ", 1}, {"\\End", 2}, {"END", 5}, {"?END.", 5}, {"", 5}};
  for (const auto& [line, expected] : cases) {
    ScriptLineItem item(line);
    EXPECT_EQ(EndMarkerWordIndex(item), expected) << line.toStdString();
    EXPECT_EQ(item.GetText().isEmpty(), expected != 5 || line.isEmpty()) << line.toStdString();
  }
}

// Lines holding only a label are skipped until one has text. When label and text share a line, the
// mark goes right behind the closing parenthesis.
TEST(OlderScriptForms, ExclamationGoesBeforeTheBoxText) {
  struct Case {
    QStringList lines;
    QStringList expected;
  };
  const Case cases[] = {
      {{"(No)", "Stop."}, {"(No)", "!Stop."}},
      {{"(No) Stop."}, {"(No)! Stop."}},
      {{"Stop."}, {"!Stop."}},
      {{"(No)  "}, {"(No)"}},
      {{"(A)", "(B)", "Go"}, {"(A)", "(B)", "!Go"}},
  };
  for (const Case& c : cases) {
    ScriptLineList list;
    Fill(list, c.lines);
    list.MarkExclamationAt(0);
    QStringList texts;
    for (int i = 0; i < list.GetCount(); ++i) texts << list.GetAt(i)->GetText();
    EXPECT_EQ(texts, c.expected) << c.lines.join(u'|').toStdString();
  }
}
