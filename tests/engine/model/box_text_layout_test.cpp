#include "engine/model/box_text_layout.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/diagram_model.h"
#include "engine/model/placed_run.h"
#include "engine/model/shape_library.h"
#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/qt_text_metrics.h"
#include "engine/platform/recording_dc.h"
#include "engine/platform/rtf_writer.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using Field = BoxFormat::Field;

// Every character is 8 wide, every line 16 high with an ascent of 13; a
// blank after a word is 8 wide. A box's margin is 4.
class BoxTextLayoutTest : public test::BoxLayerTest {
 protected:
  BoxTextLayoutTest() { dc.SetTextMeasure(&metrics); }

  Box* MakeBox(const QString& text, int width, int height, int vertical = kAlignMiddle) {
    Box* box = Add(text);
    box->SetHalfSize({width / 2, height / 2});
    box->GetFormat().SetShapeCode(1);
    box->GetTextFormat()->verticalAlignment = static_cast<quint8>(vertical);
    return box;
  }

  // The runs as "text@left,top", joined by "|".
  static std::string Runs(const SubObjectList& runs) {
    QStringList out;
    for (const PlacedRun& r : runs.GetRuns())
      out << QStringLiteral("%1@%2,%3").arg(runs.GetRunText(r)).arg(r.left).arg(r.top);
    return out.join(u'|').toStdString();
  }
  // A layout's runs as a box keeps them.
  static std::string Runs(const PlacedRunList& layoutRuns) {
    SubObjectList kept;
    kept.CopyFrom(layoutRuns);
    return Runs(kept);
  }

  // Rich text of one paragraph per text, left-aligned unless told.
  static MemoryBlock Rich(const QStringList& paragraphs, Qt::Alignment alignment = Qt::AlignLeft) {
    QTextDocument document;
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      QTextBlockFormat block;
      block.setAlignment(alignment);
      if (i > 0) cursor.insertBlock(block);
      cursor.setBlockFormat(block);
      QTextCharFormat format;
      format.setFontFamilies(QStringList{QStringLiteral("Arial")});
      format.setFontPointSize(10);
      format.setForeground(QColor(0, 0, 0));
      cursor.insertText(paragraphs[i], format);
    }
    return MemoryBlock(RtfWriter::Write(document));
  }

  FixedTextMetrics metrics;
  RecordingDC dc;
};

// The shapes fitted to a size and the fonts measured, which layouts keep
// for the next ones, change no layout: each text of the table is laid out
// with nothing kept, then all again one after the other with everything
// kept, and once more after the shape library or the fonts have changed
// under what was kept. Fixed measures and the machine's fonts both.
class KeptLayoutPartsTest : public BoxTextLayoutTest {
 protected:
  struct Case {
    const char* name;
    const char* text;
    int width;
    int height;
    int shape;
    int font;  // kDefaultFont, kLargeBold or kSymbol
    QStringList rich;  // paragraphs in two fonts, when not empty
  };
  enum { kDefaultFont, kLargeBold, kSymbol };

  KeptLayoutPartsTest() {
    ShapeLibrary& library = GetShapeLibrary();
    m_libraryWasEmpty = !library.HasShapes();
    library.LoadBuiltIn();
    LogFont large;
    large.height = -20;
    large.weight = 700;
    large.SetFaceName(QStringLiteral("Times New Roman"));
    m_fonts[kLargeBold] = model.GetFontTable().FindOrAdd(large);
    LogFont symbol;
    symbol.charSet = 2;
    symbol.SetFaceName(QStringLiteral("Symbol"));
    m_fonts[kSymbol] = model.GetFontTable().FindOrAdd(symbol);
  }
  ~KeptLayoutPartsTest() override {
    ShapeLibrary& library = GetShapeLibrary();
    if (m_libraryWasEmpty) {
      library.Clear();
      library.SetModified(false);
    } else {
      library.LoadBuiltIn();
    }
    ForgetFittedTextShapes();
    QtTextMetrics::ForgetCachedFonts();
  }

  static std::vector<Case> Cases() {
    const QStringList rich{QStringLiteral("Review the order"), QStringLiteral("with the customer today")};
    return {
        {"short", "Step 12.", 96, 48, 1, kDefaultFont, {}},
        {"exactly one line (fixed measures)", "aaaa bbbb", 80, 48, 0, kDefaultFont, {}},
        {"one unit short of one line", "aaaa bbbb", 79, 48, 0, kDefaultFont, {}},
        {"wrapping", "Send the invoice 12 to the customer and wait for payment", 96, 52, 3, kDefaultFont, {}},
        {"line breaks", "Step 12|ship|confirm|archive", 96, 70, 4, kDefaultFont, {}},
        {"large bold font", "Check stock 12 for the order", 120, 60, 2, kLargeBold, {}},
        {"bullets", "l first ll second q", 96, 48, 5, kSymbol, {}},
        {"rich runs", "", 110, 60, 1, kDefaultFont, rich},
        {"too long a word", "a wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww b", 96, 48, 1, kDefaultFont, {}},
    };
  }

  // Rich text whose second paragraph is in a second font.
  static MemoryBlock RichInTwoFonts(const QStringList& paragraphs) {
    QTextDocument document;
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      if (i > 0) cursor.insertBlock();
      QTextCharFormat format;
      format.setFontFamilies(QStringList{i == 0 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman")});
      format.setFontPointSize(i == 0 ? 10 : 14);
      format.setFontWeight(i == 0 ? QFont::Bold : QFont::Normal);
      cursor.insertText(paragraphs[i], format);
    }
    return MemoryBlock(RtfWriter::Write(document));
  }

  Box* MakeCaseBox(const Case& c) {
    Box* box = MakeBox(QString::fromUtf8(c.text), c.width, c.height);
    box->GetFormat().SetShapeCode(c.shape);
    box->GetTextFormat()->fontIndex = static_cast<qint16>(c.font == kDefaultFont ? 0 : m_fonts[c.font]);
    if (!c.rich.isEmpty()) box->GetRichText()->Assign(RichInTwoFonts(c.rich));
    return box;
  }

  // The box's kept runs after its layout.
  std::string Place(Box* box) {
    box->LayoutText(&dc);
    std::string out = Runs(box->GetSubObjects());
    out += box->HasState(Box::kTextOverflow) ? " overflow" : "";
    return out + " separators " + std::to_string(box->GetSubObjects().GetSeparators().size());
  }

  // The size the box would be fitted to from a small start, and the runs
  // placed in it.
  std::string Fit(Box* box) {
    BoxTextLayout fit(&dc, box, &model.GetTextPlacer());
    fit.FitToText(BoxTextLayout::kFitBothFromSmall);
    const Rect& size = fit.GetShapeRect();
    return std::to_string(size.Width()) + "x" + std::to_string(size.Height()) + " " + Runs(fit.GetRuns());
  }

  static void ForgetKeptParts() {
    ForgetFittedTextShapes();
    QtTextMetrics::ForgetCachedFonts();
  }

  // Every box placed, then every box fitted: growing a box passes through
  // more sizes than are kept, so the boxes are placed first to meet the
  // shapes kept for their own sizes.
  std::vector<std::string> LayOutAll(const std::vector<Box*>& boxes, bool keep, bool backwards = false) {
    std::vector<std::string> out(boxes.size() * 2);
    for (int step = 0; step < 2; ++step) {
      for (std::size_t k = 0; k < boxes.size(); ++k) {
        const std::size_t i = backwards ? boxes.size() - 1 - k : k;
        if (!keep) ForgetKeptParts();
        out[step * boxes.size() + i] = step == 0 ? Place(boxes[i]) : Fit(boxes[i]);
      }
    }
    return out;
  }

  const TextMetrics* Measures(int set) const {
    return set == 0 ? static_cast<const TextMetrics*>(&metrics) : &QtTextMetrics::Instance();
  }

  bool m_libraryWasEmpty = false;
  int m_fonts[3] = {0, 0, 0};
};

TEST_F(KeptLayoutPartsTest, LayoutsAreTheSameWithAndWithoutKeptShapesAndFonts) {
  for (int set = 0; set < 2; ++set) {
    SCOPED_TRACE(set == 0 ? "fixed measures" : "the machine's fonts");
    dc.SetTextMeasure(Measures(set));
    std::vector<Box*> boxes;
    for (const Case& c : Cases()) boxes.push_back(MakeCaseBox(c));
    const std::vector<std::string> alone = LayOutAll(boxes, false);
    EXPECT_EQ(LayOutAll(boxes, true), alone);
    // Backwards, each box meets what the others kept.
    EXPECT_EQ(LayOutAll(boxes, true, true), alone);
    if (set == 0) {
      // What fits one line exactly is placed on one line; a unit less wraps.
      EXPECT_EQ(alone[1], "aaaa @4,16|bbbb@44,16 separators 0");
      EXPECT_EQ(alone[2], "aaaa@23,8|bbbb@23,24 separators 0");
    }
  }
}

TEST_F(KeptLayoutPartsTest, AChangedShapeOrFontIsNotLaidOutFromWhatWasKept) {
  for (int set = 0; set < 2; ++set) {
    SCOPED_TRACE(set == 0 ? "fixed measures" : "the machine's fonts");
    dc.SetTextMeasure(Measures(set));
    GetShapeLibrary().LoadBuiltIn();
    std::vector<Box*> boxes;
    for (const Case& c : Cases()) boxes.push_back(MakeCaseBox(c));
    const std::vector<std::string> before = LayOutAll(boxes, false);
    // What is kept now is what placing these boxes keeps.
    for (Box* box : boxes) Place(box);

    // A narrower text area for every shape of the table.
    const Point area[] = {{30, 10}, {70, 10}, {70, 90}, {30, 90}};
    for (int code = 0; code <= 5; ++code) GetShapeLibrary().SetTextArea(code, Rect(0, 0, 100, 100), area);
    const std::vector<std::string> afterShapes = LayOutAll(boxes, true);
    EXPECT_EQ(afterShapes, LayOutAll(boxes, false));
    EXPECT_NE(afterShapes, before);

    // Every box in the large font, the last one measured before the change.
    for (Box* box : boxes) box->GetTextFormat()->fontIndex = static_cast<qint16>(m_fonts[kLargeBold]);
    const std::vector<std::string> afterFonts = LayOutAll(boxes, true);
    EXPECT_EQ(afterFonts, LayOutAll(boxes, false));
    // Fixed measures are the same in every font.
    if (set == 1) {
      EXPECT_NE(afterFonts, afterShapes);
    }
  }
}

TEST_F(BoxTextLayoutTest, PlacesPlainTextByTheTable) {
  struct Case {
    const char* name;
    const char* text;
    int width;
    int height;
    int vertical;
    const char* runs;
    int fits;
  };
  const Case cases[] = {
      // One line on the vertical centre, centred in the usable width 192.
      {"centred", "a bb c", 200, 48, kAlignMiddle, "a @76,16|bb @92,16|c@116,16", 1},
      {"top", "a bb c", 200, 48, kAlignTop, "a @76,2|bb @92,2|c@116,2", 1},
      {"bottom", "a bb c", 200, 48, kAlignBottom, "a @76,32|bb @92,32|c@116,32", 1},
      // Two lines split at the centre.
      {"explicit break", "a|b", 96, 48, kAlignMiddle, "a@44,8|b@44,24", 1},
      {"leading line break dropped", "\r\na\r\nb", 96, 48, kAlignMiddle, "a@44,8|b@44,24", 1},
      {"words wrap when the line is full", "aaaa bbbb cccc", 96, 48, kAlignMiddle,
       "aaaa @12,8|bbbb@52,8|cccc@32,24", 1},
      // Nothing from the long word on is placed.
      {"word wider than the box", "a wwwwwwwwwwwwwwwwwwwwwwwww b", 96, 48, kAlignMiddle, "a@44,16", 0},
      {"prefix label", "(A) word", 96, 48, kAlignMiddle, "word@32,16", 1},
      {"brace group joins the halves", "wo{x}rd", 96, 48, kAlignMiddle, "word@32,16", 1},
      {"tab is a blank", "a\tb", 96, 48, kAlignMiddle, "a @36,16|b@52,16", 1},
      // Blanks before, between and after words make no empty runs, and a
      // break at either end of a word is the same break.
      {"blanks around words", " a  b ", 96, 48, kAlignMiddle, "a @36,16|b@52,16", 1},
      {"blanks around a break", " a  | b ", 96, 48, kAlignMiddle, "a@44,8|b@44,24", 1},
      {"break ends a word", "a| b", 96, 48, kAlignMiddle, "a@44,8|b@44,24", 1},
      {"break starts a word", "a |b", 96, 48, kAlignMiddle, "a@44,8|b@44,24", 1},
      {"empty text", "", 96, 48, kAlignMiddle, "", 0},
      {"too low for a line", "a", 96, 10, kAlignMiddle, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box* box = MakeBox(QString::fromUtf8(c.text), c.width, c.height, c.vertical);
    BoxTextLayout layout(&dc, box, nullptr);
    layout.Layout();
    EXPECT_EQ(Runs(layout.GetRuns()), c.runs);
    EXPECT_EQ(layout.Fits(), c.fits);
  }
}

TEST_F(BoxTextLayoutTest, PlainTextIsCentredWhateverTheBoxAlignment) {
  Box* box = MakeBox(QStringLiteral("a bb c"), 200, 48);
  box->GetTextFormat()->alignment = kAlignRight;
  BoxTextLayout layout(&dc, box, nullptr);
  layout.Layout();
  EXPECT_EQ(Runs(layout.GetRuns()), "a @76,16|bb @92,16|c@116,16");
}

TEST_F(BoxTextLayoutTest, CleansPlainText) {
  EXPECT_EQ(CleanBoxText(QStringLiteral("(A) x")), " x");
  EXPECT_EQ(CleanBoxText(QStringLiteral("(A)")), "(A)");  // nothing would be left
  EXPECT_EQ(CleanBoxText(QStringLiteral("x (A)")), "x (A)");
  EXPECT_EQ(CleanBoxText(QStringLiteral("a{1}b{2}c")), "abc");
  EXPECT_EQ(CleanBoxText(QStringLiteral("a}b{c")), "a}b{c");
  EXPECT_EQ(CleanBoxText(QStringLiteral("\r\na\r\nb")), "a|b");
}

TEST_F(BoxTextLayoutTest, RichTextTakesTheBoxAlignmentAndDrawsSeparators) {
  Box* box = MakeBox(QString(), 96, 80);
  box->GetTextFormat()->alignment = kAlignLeft;
  box->GetRichText()->Assign(Rich({QStringLiteral("top"), QStringLiteral("@@_@@"), QStringLiteral("end")}));
  BoxTextLayout layout(&dc, box, &model.GetTextPlacer());
  layout.Layout();
  // The separator takes no line: it lies along the top of the line after
  // it, across the usable width less one margin.
  EXPECT_EQ(Runs(layout.GetRuns()), "top@4,24|end@4,40");
  ASSERT_EQ(layout.GetRuns().GetSeparators().size(), 1u);
  EXPECT_EQ(layout.GetRuns().GetSeparators()[0], SeparatorSegment::Make(4, 84, 0, 40));
  EXPECT_EQ(layout.Fits(), 1);

  box->GetTextFormat()->alignment = kAlignRight;
  box->GetRichText()->Assign(Rich({QStringLiteral("top"), QStringLiteral("@@-@@"), QStringLiteral("end")}));
  BoxTextLayout right(&dc, box, &model.GetTextPlacer());
  right.Layout();
  EXPECT_EQ(Runs(right.GetRuns()), "top@68,24|end@68,40");
  EXPECT_EQ(right.GetRuns().GetSeparators().at(0).GetStyle(), 1);
}

TEST_F(BoxTextLayoutTest, RichTextLosesTabsBracesLabelAndBlankedCharacters) {
  model.GetProperties().breakCharacters.flags[2] = 0;  // ":"
  Box* box = MakeBox(QStringLiteral("(A) x"), 200, 48);
  box->GetRichText()->Assign(Rich({QStringLiteral("(A)\tgo{skip}od:end")}));
  BoxTextLayout layout(&dc, box, &model.GetTextPlacer());
  layout.Layout();
  EXPECT_EQ(Runs(layout.GetRuns()), "good @68,16|end@108,16");
}

TEST_F(BoxTextLayoutTest, BulletOfASymbolFontKeepsAQuarterOfTheGap) {
  Box* box = MakeBox(QStringLiteral("x"), 96, 48);
  LogFont symbol;
  symbol.charSet = 2;
  symbol.SetFaceName(QStringLiteral("Symbol"));
  const int symbolIndex = model.GetFontTable().FindOrAdd(symbol);
  PlacedRunList runs;
  for (const QString& text : {QStringLiteral("l"), QStringLiteral("ll"), QStringLiteral("q")}) {
    auto* run = new LayoutRun(text);
    run->fontIndex = static_cast<qint16>(symbolIndex);
    runs.Add(run);
  }
  auto* plain = new LayoutRun(QStringLiteral("l"));
  runs.Add(plain);
  EXPECT_EQ(runs.MeasureRuns(&dc, *box), 16);
  std::vector<int> gaps;
  for (const LayoutRun* r : runs.GetRunArray()) gaps.push_back(r->spaceAfter);
  EXPECT_EQ(gaps, (std::vector<int>{2, 8, 8, 8}));
}

TEST_F(BoxTextLayoutTest, FitToTextGrowsInStepsFromItsStart) {
  Box* box = MakeBox(QStringLiteral("abcdefgh"), 200, 100);
  // From 40 by 20 in steps of 6: 76 wide is the first width whose usable
  // width holds the 64 of the word.
  EXPECT_EQ(box->FitToText(&dc, BoxTextLayout::kFitBothFromSmall), 1);
  EXPECT_EQ(box->GetHalfSize(), Size(38, 28));

  box->SetHalfSize({100, 50});
  EXPECT_EQ(box->FitToText(&dc, BoxTextLayout::kFitWidth), 1);
  EXPECT_EQ(box->GetHalfSize(), Size(103, 50));

  // A word that never fits leaves the size alone.
  box->SetText(QString(120, u'w'));
  box->SetHalfSize({48, 24});
  EXPECT_EQ(box->FitToText(&dc, BoxTextLayout::kFitHeight), 0);
  EXPECT_EQ(box->GetHalfSize(), Size(48, 24));
}

TEST_F(BoxTextLayoutTest, LayoutTextGrowsABoxToItsTextOnce) {
  Box* box = MakeBox(QStringLiteral("abcdefghijklmnop"), 96, 48);
  box->GetFormat().Set(Field::GrowToText, 1);
  box->LayoutText(&dc);
  // 128 wide: the usable width reaches it at 138, after seven steps.
  EXPECT_EQ(box->GetHalfSize(), Size(69, 45));
  EXPECT_EQ(Runs(box->GetSubObjects()), "abcdefghijklmnop@5,37");
  EXPECT_FALSE(box->HasState(Box::kTextOverflow));
  EXPECT_EQ(box->GetFormat().Get(Field::GrowToText), 1);
  EXPECT_EQ(model.IsTextGrown(), 1);

  Box* fixed = MakeBox(QStringLiteral("abcdefghijklmnop"), 96, 48);
  fixed->LayoutText(&dc);
  EXPECT_EQ(fixed->GetHalfSize(), Size(48, 24));
  EXPECT_TRUE(fixed->HasState(Box::kTextOverflow));
  EXPECT_TRUE(fixed->GetSubObjects().IsEmpty());
}

// A damaged document can hold a box far higher than any drawn one; its
// shape's line spans are then worked out as asked instead of being kept for
// every line, and the text is placed as in any box.
TEST_F(BoxTextLayoutTest, AFarTooHighBoxStillPlacesItsText) {
  for (const int height : {1 << 19, 1 << 26}) {
    SCOPED_TRACE(height);
    Box* box = MakeBox(QStringLiteral("abc"), 96, height);
    box->LayoutText(&dc);
    EXPECT_EQ(Runs(box->GetSubObjects()), "abc@36," + std::to_string(height / 2 - 8));
  }
  // A word that no line can hold stops the search for a line count at once
  // in such a box; what is placed is what the shortest search places.
  struct Case {
    int vertical;
    int top;  // of the one line placed, from the box's height
  };
  const int height = 1 << 22;
  for (const Case& c : {Case{kAlignMiddle, height / 2 - 8}, Case{kAlignTop, 2}, Case{kAlignBottom, height - 16}}) {
    SCOPED_TRACE(c.vertical);
    Box* box = MakeBox(QStringLiteral("a wwwwwwwwwwwwwwwwwwwwwwwww b"), 96, height, c.vertical);
    BoxTextLayout layout(&dc, box, nullptr);
    layout.Layout();
    EXPECT_EQ(Runs(layout.GetRuns()), "a@44," + std::to_string(c.top));
    EXPECT_EQ(layout.Fits(), 0);
  }
}

// A text of the given number of words, of lengths 1 to 11 in turn, with a
// line break after every 97th word.
QString WordsText(int words) {
  QStringList out;
  for (int i = 0; i < words; ++i) {
    out << QString(1 + (i * 7) % 11, QChar(u'a' + i % 26));
    if (i % 97 == 96) out.back() += u'|';
  }
  return out.join(u' ');
}

// FNV-1a of the text, as 16 hexadecimal digits.
std::string Digest(const std::string& text) {
  quint64 hash = 14695981039346656037ULL;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0')).toStdString();
}

// The line count a layout chooses is searched for within the text's own
// words, so that a box far taller than its text costs no more than the
// text; the boxes of real diagrams get the lines they always got. Each row
// is the digest of every layout of one text in one shape, over the box sizes
// and the vertical alignments.
TEST_F(KeptLayoutPartsTest, NormalBoxesGetTheLinesTheyAlwaysGot) {
  const QString texts[] = {
      QStringLiteral("Step 12."),
      QStringLiteral("Send the invoice 12 to the customer and wait for payment"),
      QStringLiteral("Step 12|ship|confirm|archive"),
      QStringLiteral("a wwwwwwwwwwwwwwwwwwwwwwwww b"),
      WordsText(40),
      WordsText(1000),
  };
  const Size sizes[] = {{96, 48}, {200, 120}, {160, 400}, {400, 1000}, {60, 600}, {300, 3000}};
  const int alignments[] = {kAlignMiddle, kAlignTop, kAlignBottom};
  // Taken from the layouts before the search went by halves.
  const std::vector<std::string> golden = {
      "fd72264b782cfaeb", "fd72264b782cfaeb", "20a11b211db18868", "658b3eaaf3ca8dfe", "2048b2112e09c3c4", "d8af5d41ba39bf79",
      "5c795fecbde11c80", "5c795fecbde11c80", "92a96b0d09853fe2", "d79f61c37bad61ac", "a96ecad4fa74306f", "b9366babae71d80b",
      "702943f43be57342", "702943f43be57342", "b4483751537b0ebf", "68c5d43be1addc82", "38fd14044a93dae8", "e417d85da35db68e",
      "c3e86c5e9a90a89c", "c3e86c5e9a90a89c", "15647430db2a0f65", "7376b713b81f5e91", "14ea08fe8df13c3e", "e0c469494fc17538",
      "491c166315f63b28", "491c166315f63b28", "dcea6e34fed03f72", "526bd2333fc4bafc", "f15a96fa1dcd8906", "ad99ea5142871606",
      "fdbad013f5209c81", "fdbad013f5209c81", "81bea08ae1642c0b", "1f16cd50f47ac5f3", "d91c08a13e64cb25", "5984d3cfcbd4d17e"
  };
  std::vector<std::string> seen;
  for (const QString& text : texts) {
    for (int shape = 0; shape <= 5; ++shape) {
      std::string all;
      for (const Size size : sizes) {
        for (const int vertical : alignments) {
          Box* box = MakeBox(text, size.cx, size.cy, vertical);
          box->GetFormat().SetShapeCode(shape);
          BoxTextLayout layout(&dc, box, nullptr);
          layout.Layout();
          all += Runs(layout.GetRuns()) + " fits " + std::to_string(layout.Fits()) + "\n";
        }
      }
      seen.push_back(Digest(all));
    }
  }
  std::string listed;
  for (const std::string& d : seen) listed += "      \"" + d + "\",\n";
  ASSERT_EQ(seen.size(), golden.size()) << listed;
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], golden[i]) << "text " << i / 6 << ", shape " << i % 6;
}

// A long text in a box far taller than it needs (a damaged or crafted
// document's): the line count is searched within the text's own words, so
// the layout costs what the text does, and every word is placed in one
// block on the box's vertical centre.
TEST_F(BoxTextLayoutTest, ALongTextInAFarTooHighBoxIsLaidOutLikeAnyOther) {
  const QString text = WordsText(1000);
  for (const int width : {96, 400}) {
    SCOPED_TRACE(width);
    const int height = 100000000;
    Box* box = MakeBox(text, width, height);
    BoxTextLayout layout(&dc, box, nullptr);
    layout.Layout();
    EXPECT_EQ(layout.Fits(), 1);
    SubObjectList kept;
    kept.CopyFrom(layout.GetRuns());
    int words = 0;
    std::vector<int> tops;
    for (const PlacedRun& r : kept.GetRuns()) {
      words += static_cast<int>(kept.GetRunText(r).trimmed().split(u' ', Qt::SkipEmptyParts).size());
      if (tops.empty() || tops.back() != r.top) tops.push_back(r.top);
    }
    EXPECT_EQ(words, 1000);
    ASSERT_GE(tops.size(), 2u);
    for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_EQ(tops[i] - tops[i - 1], 16);
    // As far above the centre as below it, to a line.
    EXPECT_LE(std::abs((tops.front() + tops.back() + 16) - height), 32);
  }
  // A word as wide as the shape but wider than any of its lines can give
  // (94 wide: lines of 86, the shape's widest 88) is never placed, and no
  // count of lines places more: the search ends within the text's words,
  // not after thousands of counts of thousands of lines each.
  Box* box = MakeBox(QStringLiteral("a bb ") + QString(11, u'w') + QStringLiteral(" c"), 94, 100000000);
  BoxTextLayout layout(&dc, box, nullptr);
  layout.Layout();
  EXPECT_EQ(Runs(layout.GetRuns()), "a @31,49999992|bb@47,49999992");
  EXPECT_EQ(layout.Fits(), 0);
}

TEST_F(BoxTextLayoutTest, HiddenBoxHasNoLaidOutText) {
  Box* box = MakeBox(QStringLiteral("x"), 96, 48);
  box->LayoutText(&dc);
  ASSERT_FALSE(box->GetSubObjects().IsEmpty());
  box->SetState(Box::kTextOverflow, true);
  box->GetFormat().Set(Field::Hidden, 1);
  box->LayoutText(&dc);
  EXPECT_TRUE(box->GetSubObjects().IsEmpty());
  EXPECT_FALSE(box->HasState(Box::kTextOverflow));
}

TEST_F(BoxTextLayoutTest, ListLaysOutOnlyPendingTextsAndClearsTheGrownFlag) {
  Box* a = MakeBox(QStringLiteral("a"), 96, 48);
  Box* b = MakeBox(QString(120, u'w'), 96, 48);
  b->GetFormat().Set(Field::GrowToText, 1);
  list.LayoutPendingTexts(&dc);
  EXPECT_FALSE(a->GetSubObjects().IsEmpty());
  EXPECT_EQ(list.GetTextOverflowSeen(), 1);
  EXPECT_EQ(list.GetLayoutPending(), 0);
  EXPECT_EQ(model.IsTextGrown(), 0);

  // Nothing is pending: a changed text waits for the next pending pass.
  a->SetText(QStringLiteral("b"));
  EXPECT_TRUE(a->GetSubObjects().IsEmpty());
  EXPECT_EQ(list.GetLayoutPending(), 1);
  list.LayoutPendingTexts(&dc);
  EXPECT_EQ(Runs(a->GetSubObjects()), "b@44,16");

  list.ResetTextLayouts();
  EXPECT_TRUE(a->GetSubObjects().IsEmpty());
  EXPECT_EQ(list.GetLayoutPending(), 1);
}

}  // namespace
}  // namespace vorrel
