/*
 * Checks small text helpers: recognising web addresses, comparing fonts, reading the layer
 * argument, trimming and splitting text, and handling CSV lines and table columns. Most tests run
 * a table of inputs with expected results. The functions that fill a list append to it, which the
 * tests show by starting with an entry "kept". JoinCsvLine and SplitQuotedCsvLine are also run one
 * after the other, since they have to agree on the quoting.
 */
#include "engine/util/string_functions.h"

#include "engine/platform/log_font.h"

#include <gtest/gtest.h>

using vorrel::LogFont;

// The result is inverted: 0 means that a marker was found. It may stand anywhere in the text,
// which is why a plain file called "ftp.txt" counts as an address, while "http:/" with a single
// slash does not.
TEST(IsNotUrl, FindsWebAddressMarkersInAnyCase) {
  const struct {
    const char* text;
    int notUrl;
  } cases[] = {
      {"http://example.org", 0}, {"see WwW.example.org", 0}, {"ftp.txt", 0},  // contains FTP.
      {"mailto:someone", 0},     {"news://group", 0},        {"gopher://x", 0},
      {"C:\\docs\\a.doc", 1},    {"/home/me/plan.vrd", 1},   {"", 1},
      {"http:/not-quite", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(vorrel::IsNotUrl(QString::fromLatin1(c.text)), c.notUrl) << c.text;
}

TEST(ContainsLetter, LooksForAnyAlphabeticCharacter) {
  EXPECT_EQ(vorrel::ContainsLetter(QStringLiteral("12-3 x")), 1);
  EXPECT_EQ(vorrel::ContainsLetter(QStringLiteral("\u00e9")), 1);
  EXPECT_EQ(vorrel::ContainsLetter(QStringLiteral("12.5 %")), 0);
  EXPECT_EQ(vorrel::ContainsLetter(QString()), 0);
}

TEST(LogFontsDiffer, ComparesTheShapingFieldsOnly) {
  LogFont a;
  a.height = -11;
  a.weight = 400;
  a.faceName = QStringLiteral("Arial");
  LogFont b = a;
  b.quality = 1;
  b.outPrecision = 3;
  b.clipPrecision = 2;
  b.pitchAndFamily = 34;
  EXPECT_EQ(vorrel::LogFontsDiffer(a, b), 0);

  // The unary plus turns each lambda into a plain function pointer. Without it the entries would
  // have different types and no list type could be deduced. The last change differs only in case,
  // so face names are compared case-sensitively.
  const auto changes = {
      +[](LogFont& f) { f.height = -12; },     +[](LogFont& f) { f.width = 5; },
      +[](LogFont& f) { f.escapement = 900; }, +[](LogFont& f) { f.orientation = 900; },
      +[](LogFont& f) { f.weight = 700; },     +[](LogFont& f) { f.italic = 1; },
      +[](LogFont& f) { f.underline = 1; },    +[](LogFont& f) { f.strikeOut = 1; },
      +[](LogFont& f) { f.charSet = 2; },      +[](LogFont& f) { f.faceName = QStringLiteral("arial"); },
  };
  int index = 0;
  for (auto change : changes) {
    LogFont c = a;
    change(c);
    EXPECT_EQ(vorrel::LogFontsDiffer(a, c), 1) << "change " << index++;
  }
}

TEST(LogFont, KeepsAtMost31FaceNameCharacters) {
  LogFont f;
  f.SetFaceName(QString(40, u'x'));
  EXPECT_EQ(f.faceName.size(), LogFont::kMaxFaceNameLength);
}

TEST(ContainsStringNoCase, MatchesWholeElementsWithoutRegardToCase) {
  const QStringList list{QStringLiteral("Cost"), QStringLiteral("Time")};
  EXPECT_EQ(vorrel::ContainsStringNoCase(QStringLiteral("COST"), list), 1);
  EXPECT_EQ(vorrel::ContainsStringNoCase(QStringLiteral("cos"), list), 0);
  EXPECT_EQ(vorrel::ContainsStringNoCase(QStringLiteral("x"), {}), 0);
}

// There are three kinds of result: a number, -1 for the switch with nothing after it, and no value
// when the argument is not a layer switch or has other text in the number's place. Digits are read
// up to the first other character, and a number too large for an int is held at 2147483647. The
// switch text itself must be compared: "C:\Docs2\a.vrd" has a 2 right after its first seven
// characters, the length of "/LAYER:".
TEST(ParseLayerSwitch, ReadsTheLayerNumberAndIgnoresOtherArguments) {
  const struct {
    const char* argument;
    std::optional<int> layer;
  } cases[] = {
      {"/LAYER:3", 3},
      {"  /layer:3  ", 3},
      {"/Layer:12abc", 12},
      {"/LAYER: 4", 4},
      {"/LAYER:", -1},
      {" /layer: ", -1},
      {"/LAYER:-1", -1},
      {"/LAYER:99999999999", 2147483647},
      {"C:\\Docs2\\a.vrd", std::nullopt},  // the text after seven characters holds a number
      {"/home/ab/x2.vrd", std::nullopt},
      {"/LAYERS:2", std::nullopt},
      {"/LAYER:x2", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vorrel::ParseLayerSwitch(QString::fromLatin1(c.argument)), c.layer) << c.argument;
  }
}

TEST(TextEdits, RemoveBreaksEscapeApostrophesAndIndent) {
  // The pieces are joined directly, with no blank put where a line break was.
  EXPECT_EQ(vorrel::RemoveLineBreaks(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("abcd"));
  // CR LF is one line end, not two; a line end at the end leaves an empty piece.
  EXPECT_EQ(vorrel::SplitAtLineEnds(QStringLiteral("a\r\nb\nc\rd\n")),
            QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QString()}));
  EXPECT_EQ(vorrel::EscapeApostrophes(QStringLiteral("it's 'x'")), QStringLiteral("it\\'s \\'x\\'"));
  EXPECT_EQ(vorrel::MakeTabIndent(3), QStringLiteral("\t\t\t"));
  EXPECT_EQ(vorrel::MakeTabIndent(0), QString());
  EXPECT_EQ(vorrel::MakeTabIndent(-2), QString());
  // Only the end is trimmed: tabs, line ends and blanks there, none before.
  EXPECT_EQ(vorrel::TrimmedRight(QStringLiteral(" a b \t\r\n")), QStringLiteral(" a b"));
  EXPECT_EQ(vorrel::TrimmedRight(QStringLiteral(" \t")), QString());
  EXPECT_EQ(vorrel::TrimmedRight(QStringLiteral("kept")), QStringLiteral("kept"));
}

TEST(RemoveDuplicateStrings, KeepsTheFirstOfEachCaseInsensitiveGroupInOrder) {
  QStringList list{"Red", "red", "Blue", "RED", "blue", "Green"};
  vorrel::RemoveDuplicateStrings(list);
  EXPECT_EQ(list, (QStringList{"Red", "Blue", "Green"}));
}

TEST(JoinCsvLine, QuotesEachItemAndEndsTheLine) {
  EXPECT_EQ(vorrel::JoinCsvLine({"a", "b"}), QStringLiteral("\"a\",\"b\"\r\n"));
  EXPECT_EQ(vorrel::JoinCsvLine({""}), QStringLiteral("\"\"\r\n"));
  EXPECT_EQ(vorrel::JoinCsvLine({"", "x"}), QStringLiteral("\"\",\"x\"\r\n"));
  // Quotes inside an item are written as they are.
  EXPECT_EQ(vorrel::JoinCsvLine({"say \"hi\""}), QStringLiteral("\"say \"hi\"\"\r\n"));
  // An empty row writes nothing rather than a lone quote that would swallow the next line.
  EXPECT_EQ(vorrel::JoinCsvLine({}), QString());
}

// A field ends where a comma is followed by a quote, so "b, c" keeps its comma and the unquoted
// "a,b" is one field. Blanks around a field are trimmed. Empty fields vanish, so the position in
// the result need not be the column number.
TEST(SplitQuotedCsvLine, SplitsAtCommaQuoteAndDropsEmptyFields) {
  const struct {
    const char* line;
    QStringList fields;
  } cases[] = {
      {"\"a\",\"b\",\"c\"", {"a", "b", "c"}},
      {"\"a\",\"\",\"c\"", {"a", "c"}},
      {"a,b", {"a,b"}},
      {"\" a \",\"b, c\"", {"a", "b, c"}},
      {"\"a\",\"b\"\r\n", {"a", "b"}},
      {"plain,\"q\"", {"plain", "q"}},  // an unquoted field keeps its last character
      {",\"x\"", {"x"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    QStringList fields{"kept"};
    vorrel::SplitQuotedCsvLine(QString::fromLatin1(c.line), fields);
    EXPECT_EQ(fields, QStringList{"kept"} + c.fields) << c.line;
  }
}

TEST(SplitQuotedCsvLine, ReadsBackWhatJoinCsvLineWrote) {
  // No item is empty, as the split would drop it. The line end that JoinCsvLine adds must not stay
  // on the last item.
  const QStringList items{"Box 1", "12.5", "a,b", "x"};
  QStringList fields;
  vorrel::SplitQuotedCsvLine(vorrel::JoinCsvLine(items), fields);
  EXPECT_EQ(fields, items);
}

TEST(SplitCsvFieldsUpper, CutsAtCommasAndQuotesTrimsAndUpperCases) {
  QStringList fields{"kept"};
  vorrel::SplitCsvFieldsUpper(QStringLiteral("name,\" Cost \",x"), fields);
  EXPECT_EQ(fields, (QStringList{"kept", "NAME", "COST", "X"}));

  fields.clear();
  // Emptiness is judged before trimming: the lone blank between two commas is a field and becomes
  // an empty text, while neighbouring delimiters give nothing.
  vorrel::SplitCsvFieldsUpper(QStringLiteral("a, ,b,,\"\""), fields);
  EXPECT_EQ(fields, (QStringList{"A", "", "B"}));
}

TEST(CollectColumnChanges, ListsTheValueOfEachRunFromRowOne) {
  // Row 0 is the heading and is not listed. A value is compared only with the run before it, so A
  // appears again after B.
  const QList<QStringList> table{{"H"}, {"A"}, {"A"}, {"B"}, {"A"}};
  QStringList values{"kept"};
  vorrel::CollectColumnChanges(values, table, 0);
  EXPECT_EQ(values, (QStringList{"kept", "A", "B", "A"}));

  values.clear();
  vorrel::CollectColumnChanges(values, table, -1);
  EXPECT_TRUE(values.isEmpty());
}

TEST(CollectColumnChanges, PassesOverShortRowsAndNeverReadsOutsideTheTable) {
  // Column 1 is missing in two of the rows. Such a row does not end a run either: the two B are
  // parted by {"y"} and still give one entry.
  const QList<QStringList> table{{"H", "K"}, {"A"}, {"x", "B"}, {"y"}, {"z", "B"}, {"w", "C"}};
  QStringList values;
  vorrel::CollectColumnChanges(values, table, 1);
  EXPECT_EQ(values, (QStringList{"B", "C"}));

  values.clear();
  // A table with only a heading, an empty table and a column past the end all add nothing.
  vorrel::CollectColumnChanges(values, {{"H"}}, 0);
  vorrel::CollectColumnChanges(values, {}, 0);
  vorrel::CollectColumnChanges(values, table, 5);
  EXPECT_TRUE(values.isEmpty());
}
