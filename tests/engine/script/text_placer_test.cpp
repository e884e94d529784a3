/*
 * Binds test objects to the text placer of a diagram model and checks the runs it cuts their text
 * into. The fixture owns the model and its object list; a test adds a box or free shape, fills in
 * its text and style, then calls SetObject before BuildRuns. Mode 0 keeps stretches of equal
 * format together, while mode 1 cuts them into words. The results are compared as text, kind and
 * line, where kind 0 starts a piece, 1 continues the one before without a break, and 2 marks a
 * line end.
 */
#include "engine/model/box_display_list.h"
#include "engine/model/box_display_source.h"
#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"
#include "engine/model/placed_run.h"
#include "engine/model/rect_object.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/rtf_writer.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>

using namespace vorrel;

namespace {

// A box as the placer sees it: rich text, notes, data fields, attachments.
class PlacerBox : public RectObject, public BoxDisplaySource {
 public:
  // The kind is set here because the base class does not know which sort of object it is part of.
  PlacerBox() { SetKind(kBoxKind); }

  QString GetText() const override { return text; }
  const BoxDisplayList& GetDisplayList() const override { return display; }
  const MemoryBlock& GetNotesRichText() const override { return notes; }
  // A code with no entry gives an empty string; calling at() without the check would throw.
  QString GetDataFieldText(int code) const override { return fields.count(code) ? fields.at(code) : QString(); }
  // The box has one attachment, at number 0; other numbers give an empty text.
  QString GetAttachmentText(int n) const override { return n == 0 ? attachment : QString(); }

  void SetRich(const MemoryBlock& rich) { m_richText = rich; }
  TextStyle& Style() { return m_textFormat; }

  QString text;
  BoxDisplayList display;
  MemoryBlock notes;
  std::map<int, QString> fields;
  QString attachment;
};

// A free object: rich or plain text only.
class PlacerShape : public RectObject {
 public:
  PlacerShape() { SetKind(kFreeShapeKind); }
  QString GetText() const override { return text; }
  void SetRich(const MemoryBlock& rich) { m_richText = rich; }
  TextStyle& Style() { return m_textFormat; }
  QString text;
};

// A stretch of text in one format; the tests vary nothing but the weight, so a format change means
// a change of font.
struct Piece {
  QString text;
  bool bold = false;
};

// Rich text of one paragraph per list, each of pieces.
MemoryBlock Rich(std::initializer_list<std::initializer_list<Piece>> paragraphs,
                 Qt::Alignment alignment = Qt::AlignLeft) {
  QTextDocument document;
  QTextCursor cursor(&document);
  bool first = true;
  for (const auto& paragraph : paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(alignment);
    // A new document already holds one empty block. The first paragraph uses it, since inserting a
    // block there too would put an empty line in front of the text.
    if (!first) cursor.insertBlock(block);
    cursor.setBlockFormat(block);
    first = false;
    for (const Piece& piece : paragraph) {
      QTextCharFormat format;
      // Family, size and colour are fixed, so two pieces of equal weight must end up with the same
      // font index.
      format.setFontFamilies(QStringList{QStringLiteral("Arial")});
      format.setFontPointSize(10);
      format.setFontWeight(piece.bold ? QFont::Bold : QFont::Normal);
      format.setForeground(QColor(0, 0, 0));
      cursor.insertText(piece.text, format);
    }
  }
  // The placer reads rich text in its stored form, so the document is written out as RTF first.
  return MemoryBlock(RtfWriter::Write(document));
}

// The comparable part of a run. Equality lets whole vectors be compared, and the stream operator
// makes a failed comparison readable.
struct RunView {
  std::string text;
  int kind;
  int line;
  friend bool operator==(const RunView&, const RunView&) = default;
  friend std::ostream& operator<<(std::ostream& os, const RunView& r) {
    return os << "{\"" << r.text << "\", " << r.kind << ", " << r.line << "}";
  }
};

std::vector<RunView> Runs(const TEXT_PLACER_DLG& placer) {
  std::vector<RunView> out;
  for (const auto& r : placer.GetRuns()) out.push_back({r->GetText().toStdString(), r->kind, r->line});
  return out;
}

class TextPlacer : public ::testing::Test {
 protected:
  // The model takes ownership of the list, and m_list is a borrowed pointer that lasts as long as
  // the model keeps it.
  TextPlacer() { m_list = m_model.SetObjectList(DiagramModel::kBoxListSlot, std::make_unique<ObjectList>()); }

  template <typename T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.get();
    // The unique_ptr gives the object up here, so the raw pointer taken before is what the test
    // goes on using.
    m_list->Add(object.release());
    return raw;
  }

  DiagramModel m_model;
  ObjectList* m_list = nullptr;
  // Must stay declared after m_model, because members are initialized in order and this one calls
  // into the model.
  TEXT_PLACER_DLG& m_placer = m_model.GetTextPlacer();
};

}  // namespace

TEST_F(TextPlacer, ABoldWordSplitsTheLineIntoThreeRuns) {
  auto* shape = Add(std::make_unique<PlacerShape>());
  shape->SetRich(Rich({{{"one "}, {"two", true}, {" three"}}}));

  m_placer.SetObject(shape);
  m_placer.BuildRuns(0);
  // In mode 0 the spaces stay inside their runs. The second and third runs have kind 1 because
  // they carry on the same line after a format change.
  EXPECT_EQ(Runs(m_placer), (std::vector<RunView>{{"one ", 0, 0}, {"two", 1, 0}, {" three", 1, 0}}));
  const auto& runs = m_placer.GetRuns();
  // The bold word gets its own entry in the font table, while the normal text on both sides shares
  // one.
  EXPECT_NE(runs[0]->fontIndex, runs[1]->fontIndex);
  EXPECT_EQ(runs[0]->fontIndex, runs[2]->fontIndex);
  EXPECT_EQ(m_model.GetFontTable().GetFont(runs[1]->fontIndex)->weight, 700);
  EXPECT_EQ(runs[0]->colourIndex, kPaletteBlack);

  m_placer.SetObject(shape);
  m_placer.BuildRuns(1);
  // In mode 1 each word starts a piece of its own, so the kinds are all 0 and the spaces between
  // the words are left out of the texts.
  EXPECT_EQ(Runs(m_placer), (std::vector<RunView>{{"one", 0, 0}, {"two", 0, 0}, {"three", 0, 0}}));
}

// No space stands between "bo" and "ld", so the second part has kind 1 even in word mode and must
// not be separated from the first. "x" follows a space and starts anew with kind 0.
TEST_F(TextPlacer, AWordInTwoFormatsContinuesAcrossTheChange) {
  auto* shape = Add(std::make_unique<PlacerShape>());
  shape->SetRich(Rich({{{"bo"}, {"ld", true}, {" x"}}}));
  m_placer.SetObject(shape);
  m_placer.BuildRuns(1);
  EXPECT_EQ(Runs(m_placer), (std::vector<RunView>{{"bo", 0, 0}, {"ld", 1, 0}, {"x", 0, 0}}));
}

// A bar inside a paragraph ends a line just as a paragraph end does. The line-end run carries the
// number of the line it closes, and the text after it has the next number: "a" and its end are on
// 0, "b" and its end on 1, "c" on 2.
TEST_F(TextPlacer, BarsAndLineEndsBreakLines) {
  auto* shape = Add(std::make_unique<PlacerShape>());
  shape->SetRich(Rich({{{"a|b"}}, {{"c"}}}));
  m_placer.SetObject(shape);
  m_placer.BuildRuns(0);
  EXPECT_EQ(Runs(m_placer), (std::vector<RunView>{{"a", 0, 0}, {"", 2, 0}, {"b", 0, 1}, {"", 2, 1}, {"c", 0, 2}}));
}

TEST_F(TextPlacer, PlainTextTakesTheObjectsFontColourAndLineAlignments) {
  auto* shape = Add(std::make_unique<PlacerShape>());
  shape->text = QStringLiteral("Hello world\r\nnext");
  shape->Style().fontIndex = 1;
  shape->Style().colourIndex = kPaletteRed;
  // One alignment per text line: 2 for "Hello world" and 0 for "next". The CR LF pair counts as a
  // single line end.
  shape->Style().lines = {2, 0};
  m_placer.SetObject(shape);
  m_placer.BuildRuns(0);
  const auto& runs = m_placer.GetRuns();
  ASSERT_EQ(Runs(m_placer), (std::vector<RunView>{{"Hello world", 0, 0}, {"", 2, 0}, {"next", 0, 1}}));
  EXPECT_EQ(runs[0]->fontIndex, 1);
  EXPECT_EQ(runs[2]->fontIndex, 1);
  EXPECT_EQ(runs[0]->colourIndex, kPaletteRed);
  EXPECT_EQ(runs[0]->alignment, 2);
  EXPECT_EQ(runs[2]->alignment, 0);
  EXPECT_EQ(m_model.GetFontTable().GetCount(), 2);  // no new font
}

// The display list is composed entry by entry: the box's rich text, a line break, then data field
// 12. The rich text keeps its own font, while the field text takes font, colour and alignment from
// the display list.
TEST_F(TextPlacer, ABoxComposesItsTextSeparatorAndDataField) {
  auto* box = Add(std::make_unique<PlacerBox>());
  box->SetRich(Rich({{{"Box"}}}));
  box->display.SetSize(3);
  box->display.SetAt(0, BoxDisplayList::kBoxText);
  box->display.SetAt(1, BoxDisplayList::kSeparator);
  box->display.SetAt(2, 12);
  box->display.SetFontIndex(1);
  box->display.SetTextColor(kPaletteRed);
  box->display.SetAlignment(2);
  box->fields[12] = QStringLiteral("42");
  // Differs from the display list's alignment of 2, so the checks below can tell which of the two
  // each run used.
  box->Style().alignment = 0;

  m_placer.SetObject(box);
  m_placer.BuildRuns(0);
  const auto& runs = m_placer.GetRuns();
  ASSERT_EQ(Runs(m_placer), (std::vector<RunView>{{"Box", 0, 0}, {"", 2, 0}, {"42", 0, 1}}));
  EXPECT_EQ(runs[2]->fontIndex, 1);
  EXPECT_EQ(runs[2]->colourIndex, kPaletteRed);
  EXPECT_EQ(runs[2]->alignment, 2);
  EXPECT_EQ(runs[0]->alignment, 0);
  EXPECT_NE(runs[0]->fontIndex, 1);
}

TEST_F(TextPlacer, SeparatorCodesBecomeSeparatorRunsWithoutTheirBreak) {
  struct Case {
    quint8 code;
    int kind;
  };
  for (const Case& c : {Case{4, kRunSolidSeparator}, Case{5, kRunDottedSeparator}, Case{6, kRunDashedSeparator}}) {
    auto* box = Add(std::make_unique<PlacerBox>());
    box->SetRich(Rich({{{"A"}}}));
    box->display.SetSize(3);
    box->display.SetAt(0, BoxDisplayList::kBoxText);
    box->display.SetAt(1, c.code);
    // Code 50 asks for attachment 0, the one number for which the test box has a text.
    box->display.SetAt(2, 50);
    box->attachment = QStringLiteral("file.doc");
    m_placer.SetObject(box);
    m_placer.BuildRuns(1);
    EXPECT_EQ(Runs(m_placer), (std::vector<RunView>{{"A", 0, 0}, {"", 2, 0}, {"", c.kind, 1}, {"file.doc", 0, 2}}))
        << int(c.code);
  }
}

// With no line alignments stored, the box alignment replaces the left alignment of both
// paragraphs. Once the box has line alignments, the rich text's own values count, giving 0 and 0
// and not the stored 1 and 0.
TEST_F(TextPlacer, BoxTextWithoutLineAlignmentsTakesTheBoxAlignment) {
  auto* box = Add(std::make_unique<PlacerBox>());
  box->SetRich(Rich({{{"a"}}, {{"b"}}}, Qt::AlignLeft));
  box->Style().alignment = 2;
  m_placer.SetObject(box);
  EXPECT_EQ(m_placer.GetAlignments().lines, (std::vector<quint8>{2, 2}));

  box->Style().lines = {1, 0};
  // The object is bound again after the style change, as the alignments are read here without
  // building any runs.
  m_placer.SetObject(box);
  EXPECT_EQ(m_placer.GetAlignments().lines, (std::vector<quint8>{0, 0}));  // the rich text's own
}

TEST_F(TextPlacer, BindingNothingClearsThePlacer) {
  auto* shape = Add(std::make_unique<PlacerShape>());
  shape->text = QStringLiteral("text");
  m_placer.SetObject(shape);
  m_placer.BuildRuns(0);
  ASSERT_FALSE(m_placer.GetRuns().empty());
  EXPECT_EQ(m_placer.GetObjectText(), "text");

  // Binding null drops the runs at once, and building afterwards is allowed and leaves the list
  // empty.
  m_placer.SetObject(nullptr);
  EXPECT_TRUE(m_placer.GetRuns().empty());
  m_placer.BuildRuns(0);
  EXPECT_TRUE(m_placer.GetRuns().empty());
  EXPECT_EQ(m_placer.GetObjectText(), QString());
}

TEST_F(TextPlacer, RunsMoveInOrderToTheGivenList) {
  auto* shape = Add(std::make_unique<PlacerShape>());
  shape->text = QStringLiteral("a b c");
  m_placer.SetObject(shape);
  m_placer.BuildRuns(1);
  ObjectListBase list;
  m_placer.MoveRunsTo(list);
  EXPECT_TRUE(m_placer.GetRuns().empty());
  std::vector<QString> texts;
  // The cast relies on the list holding nothing but the runs just moved into it.
  for (ListElement* e = list.GetFirst(); e; e = e->GetNext()) texts.push_back(static_cast<LayoutRun*>(e)->GetText());
  EXPECT_EQ(texts, (std::vector<QString>{"a", "b", "c"}));
}
