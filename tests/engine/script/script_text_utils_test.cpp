#include "engine/model/box_format.h"
#include "engine/platform/geometry.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_statement_list.h"
#include "engine/script/script_text_utils.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// A paint device that records where each text is drawn.
class TextRecorder : public QPaintDevice {
 public:
  struct Drawn {
    QString text;
    QPoint at;  // top-left of the text cell
  };

  QPaintEngine* paintEngine() const override { return &m_engine; }
  std::vector<Drawn> drawn;
  int ascent = 0;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 1000;
      case PdmWidthMM:
      case PdmHeightMM:
        return 264;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 0x7fffffff;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* owner) : m_owner(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
      m_owner->drawn.push_back({item.text(), QPoint(qRound(p.x()), qRound(p.y()) - m_owner->ascent)});
    }
    Type type() const override { return User; }

   private:
    TextRecorder* m_owner;
  };
  mutable Engine m_engine{this};
};

}  // namespace

TEST(ScriptTextUtils, WritesNumbersIntoTemplates) {
  EXPECT_EQ(FormatNumberInTemplate("L0000", 7), "L0007");
  EXPECT_EQ(FormatNumberInTemplate("L0000", 0), "L0000");
  EXPECT_EQ(FormatNumberInTemplate("L0000", 1234), "L1234");
  EXPECT_EQ(FormatNumberInTemplate("L0000", 12345), "L000012345");
  EXPECT_EQ(FormatNumberInTemplate("", 5), "5");
}

TEST(ScriptTextUtils, CutsAtTheFirstOfSeveralCharacters) {
  EXPECT_EQ(CutAtAnyOf("L1.2,3", u".,"), "L1");
  EXPECT_EQ(CutAtAnyOf("L123", u".,"), "L123");
  EXPECT_EQ(CutAtAnyOf(",x", u","), "");
}

TEST(ScriptTextUtils, DrawsEachLineOfABarSeparatedText) {
  TextRecorder device;
  QPainter painter(&device);
  const QFontMetrics metrics(painter.font(), &device);
  device.ascent = metrics.ascent();
  const int h = metrics.height() + metrics.leading();
  const Rect rect(10, 20, 210, 120);

  struct Case {
    const char* text;
    int alignment;
    std::vector<std::pair<QString, int>> lines;  // text and line index
  };
  const Case cases[] = {
      {"Order|received", 0, {{"Order", 0}, {"received", 1}}},
      {"A||B", 0, {{"A", 0}, {"B", 2}}},
      {"|A", 0, {{"A", 0}}},
      {"A|", 0, {{"A", 0}}},
      {"  A  |\tB ", 0, {{"A", 0}, {"B", 1}}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    device.drawn.clear();
    DrawMultilineText(painter, QString::fromUtf8(c.text), rect, c.alignment);
    ASSERT_EQ(device.drawn.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(device.drawn[i].text, c.lines[i].first) << c.text;
      EXPECT_EQ(device.drawn[i].at, QPoint(10, 20 + c.lines[i].second * h)) << c.text;
    }
  }

  device.drawn.clear();
  DrawMultilineText(painter, "Wide|x", rect, 1);
  DrawMultilineText(painter, "Wide", rect, 2);
  ASSERT_EQ(device.drawn.size(), 3u);
  EXPECT_EQ(device.drawn[0].at.x(), 110 - metrics.horizontalAdvance("Wide") / 2);
  EXPECT_EQ(device.drawn[1].at.x(), 110 - metrics.horizontalAdvance("x") / 2);
  EXPECT_EQ(device.drawn[2].at.x(), 210 - metrics.horizontalAdvance("Wide"));
}

TEST(ScriptTextUtils, KeepsEveryLineOfAFileALineOfTheScript) {
  EXPECT_EQ(ScriptTextFromFile("A\nB\r\nC\rD\n"), "A\r\nB\r\nC\rD\r\n");
  EXPECT_EQ(ScriptTextFromFile("\n\n"), "\r\n\r\n");
  EXPECT_EQ(ScriptTextToFile("A\rB\r\nC\nD\r"), "A\r\nB\r\nCD\r\n");
  EXPECT_EQ(ScriptTextToFile(ScriptTextFromFile("x\ny\n")), "x\r\ny\r\n");
}

TEST(ScriptTextUtils, ReplacesWholeLinesOfAScript) {
  const QString script = "Title\r\n\r\nOne.\r\n\tTwo\r\n\tand more.\r\nLast.";
  const struct {
    int first;
    int count;
    QString lines;
    bool replaced;
    QString result;
  } cases[] = {
      {2, 1, "One done.", true, "Title\r\n\r\nOne done.\r\n\tTwo\r\n\tand more.\r\nLast."},
      // Two lines become one, one becomes three; the last line has no line end.
      {3, 2, "\tTwo and more.", true, "Title\r\n\r\nOne.\r\n\tTwo and more.\r\nLast."},
      {5, 1, "Last\r\nof\r\nall.", true, "Title\r\n\r\nOne.\r\n\tTwo\r\n\tand more.\r\nLast\r\nof\r\nall."},
      {0, 1, "", true, "\r\n\r\nOne.\r\n\tTwo\r\n\tand more.\r\nLast."},
      // Lines the script does not have.
      {5, 2, "x", false, script},
      {6, 1, "x", false, script},
      {-1, 1, "x", false, script},
  };
  for (const auto& c : cases) {
    QString text = script;
    EXPECT_EQ(ReplaceScriptLines(text, c.first, c.count, c.lines), c.replaced) << c.first << "+" << c.count;
    EXPECT_EQ(text, c.result) << c.first << "+" << c.count;
  }
  // A line end without its line feed is no line end of a script kept in memory.
  QString bare = "A\rB\r\nC";
  EXPECT_FALSE(ReplaceScriptLines(bare, 1, 1, u"x"));
  EXPECT_EQ(bare, "A\rB\r\nC");
}

TEST(ScriptTextUtils, PutsTheNoLinesMarkerIntoOrTakesItOutOfOneLine) {
  const QString script = "Title\r\n\r\n[HEAD]\r\n  Start.\r\n\t(Yes) Ship.\r\n\tDone!\r\n";
  const struct {
    int line;
    int depth;
    bool labelled;
    bool hasMarker;
    bool changed;
    QString result;
  } cases[] = {
      // Leading blanks give way to the box's depth in tabs.
      {3, 0, false, false, true, "!Start."},
      {4, 1, true, false, true, "\t(Yes)! Ship."},
      // A labelled box without a ")" in its line takes it at its indent.
      {3, 2, true, false, true, "\t\t!Start."},
      // A line that holds one already keeps it; one without has none to lose.
      {5, 1, false, false, false, "\tDone!"},
      {4, 1, true, true, false, "\t(Yes) Ship."},
      {5, 1, false, true, true, "\tDone"},
  };
  for (const auto& c : cases) {
    QString text = script;
    EXPECT_EQ(ToggleNoLinesMarker(text, c.line, c.depth, c.labelled, c.hasMarker), c.changed) << c.line;
    EXPECT_EQ(text.split("\r\n").at(c.line), c.result) << c.line;
    // The other lines stay as they were.
    EXPECT_EQ(text.split("\r\n").size(), script.split("\r\n").size());
  }
  QString text = script;
  EXPECT_FALSE(ToggleNoLinesMarker(text, 9, 0, false, false));
  EXPECT_FALSE(ToggleNoLinesMarker(text, -1, 0, false, false));
  EXPECT_EQ(text, script);
  // The last line of a script without a final break.
  QString last = "A\rB";
  EXPECT_TRUE(ToggleNoLinesMarker(last, 1, 1, false, false));
  EXPECT_EQ(last, "A\r\t!B");
}

// Box texts become script lines that the compiler reads back as one box of
// the same kind, whatever the text holds, and the box after it stays a box
// of its own.
TEST(ScriptTextUtils, BoxTextsBecomeLinesThatReadBackAsTheSameOneBox) {
  struct Case {
    const char* name;
    QString text;
    int boxType;
    QStringList lines;
  };
  const Case cases[] = {
      {"a plain text ends with its full stop", "Send the invoice now.", kBoxTypeRegular, {"Send the invoice now."}},
      {"a text without a marker takes the box's", "Send the invoice now", kBoxTypeRegular, {"Send the invoice now."}},
      {"an exclamation mark ends a plain box too", "Stop!", kBoxTypeRegular, {"Stop!"}},
      {"a question mark on a plain box keeps it plain", "Ship today?", kBoxTypeRegular, {"Ship today?."}},
      {"a decision keeps its question mark", "In stock", kBoxTypeIfHead, {"In stock?"}},
      {"a case head and a tree head", "Kind", kBoxTypeCaseHead, {"Kind:"}},
      {"a tree head", "Team", kBoxTypeTreeHead, {"Team\\"}},
      {"line ends of every kind, empty lines dropped",
       "One\r\nTwo\rThree\n\n Four.",
       kBoxTypeRegular,
       {"One", "Two", "Three", "Four."}},
      {"markers inside the text go on with a semicolon",
       "Check:\rthe parts.\rnow",
       kBoxTypeRegular,
       {"Check:;", "the parts.;", "now."}},
      {"a branch label stays in front", "(Yes) Ship.", kBoxTypeRegular, {"(Yes) Ship."}},
      {"lines the script reserves join the line before",
       "Read\r[HEAD]\r{note\r(a)\r& b\r-c.",
       kBoxTypeRegular,
       {"Read [HEAD] (note (a) & b -c."}},
      {"braces would hide lines as a comment", "A {b} c.", kBoxTypeRegular, {"A (b) c."}},
      {"an UNTIL box keeps its question mark", "Enough?", kBoxTypeLoopUntil, {"Enough?"}},
      {"a loop head without a marker gets a full stop", "Count", kBoxTypeLoopHead, {"Count."}},
      {"blank text gives no line", " \r\n\t", kBoxTypeRegular, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList lines = BoxTextToScriptLines(c.text, c.boxType);
    EXPECT_EQ(lines, c.lines);
    if (lines.isEmpty()) continue;
    ScriptStatementList statements;
    ScriptCompiler compiler(statements);
    compiler.Compile(QStringLiteral("Title\r\n\r\n\t") + lines.join(QStringLiteral("\r\n\t")) +
                     QStringLiteral("\r\n\tNext.\r\n"));
    compiler.SetPosition(2);
    ASSERT_TRUE(compiler.ReadBoxLine());
    EXPECT_EQ(compiler.GetBoxLine().lastLine, 2 + lines.size() - 1);
    if (c.boxType <= kBoxTypeTreeHead) {
      EXPECT_EQ(compiler.GetBoxType(), c.boxType);
    }
    compiler.SetPosition(compiler.GetPosition() + 1);
    ASSERT_TRUE(compiler.ReadBoxLine());
    EXPECT_EQ(compiler.GetBoxLine().text, QStringLiteral("Next."));
  }
}

// The script gives the line back as one box line, and the line after it
// as a box of its own.
void ExpectOneBoxLineAndTheNext(const QString& line) {
  ScriptStatementList statements;
  ScriptCompiler compiler(statements);
  compiler.Compile(QStringLiteral("Title\r\n\r\n") + line + QStringLiteral("\r\nNext.\r\n"));
  compiler.SetPosition(2);
  ASSERT_TRUE(compiler.ReadBoxLine());
  EXPECT_EQ(compiler.GetBoxLine().text, line);
  compiler.SetPosition(compiler.GetPosition() + 1);
  ASSERT_TRUE(compiler.ReadBoxLine());
  EXPECT_EQ(compiler.GetBoxLine().text, QStringLiteral("Next."));
}

// A text the script holds on one line inside a label or a directive (an
// option's label, a GOTO line's text): the box text's rule, and besides it
// no bracket and no line end; the labelled box line keeps its text and the
// line after it is still a box.
TEST(ScriptTextUtils, AnImportedLabelTakesTheNearestFormTheScriptHolds) {
  const QChar bracket(0xFF3B);
  const QChar closing(0xFF3D);
  const QChar brace(0xFF5B);
  const struct {
    QString text;
    QString held;
  } cases[] = {
      {"Yes {draft", QStringLiteral("Yes ") + brace + QStringLiteral("draft")},
      {"No [x]", QStringLiteral("No ") + bracket + u'x' + closing},
      {" Later } ", "Later }"},
      {"Two\r\nlines", "Two  lines"},
      {"Maybe (z", "Maybe (z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QString held = ScriptHoldableLabelText(c.text);
    EXPECT_EQ(held, c.held);
    ExpectOneBoxLineAndTheNext(u'(' + held + QStringLiteral(")Do it."));
  }
}

// An imported text that the script would read as a directive or a comment
// takes the full-width form of the character at fault, and the script then
// gives the text back as one box line, with the line after it still a box.
TEST(ScriptTextUtils, AnImportedTextTakesTheNearestFormTheScriptHolds) {
  const QChar bracket(0xFF3B);
  const QChar brace(0xFF5B);
  const struct {
    QString text;
    QString held;
  } cases[] = {
      {"[GOTO = X].", bracket + QStringLiteral("GOTO = X].")},
      {" \t[HEAD].", bracket + QStringLiteral("HEAD].")},
      {"{ note.", brace + QStringLiteral(" note.")},
      {"Step { old } one.", QStringLiteral("Step ") + brace + QStringLiteral(" old } one.")},
      {"a } b.", "a } b."},
      {"(Yes) [go].", "(Yes) [go]."},
      {"Plain.", "Plain."},
      {"First\r\n[more].", QStringLiteral("First\r\n") + bracket + QStringLiteral("more].")},
      {"   ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QString held = ScriptHoldableBoxText(c.text);
    EXPECT_EQ(held, c.held);
    if (held.isEmpty() || held.contains(u'\r')) continue;
    ExpectOneBoxLineAndTheNext(held);
  }
}
