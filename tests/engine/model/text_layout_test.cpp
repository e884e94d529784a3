/*
 * Checks how an object's text becomes placed runs and how those runs are drawn. A test sets the
 * style, lays the text out through the fixture, which aligns the lines and copies the runs into
 * the object, and then draws that kept copy into a recording device. Runs and recorded calls are
 * turned into short strings, so one comparison covers their number, order, text and place. The
 * last test fills a run list by hand and checks the copy itself.
 */
#include "engine/model/text_layout.h"

#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"
#include "engine/model/placed_run.h"
#include "engine/model/rect_object.h"
#include "engine/model/text_placer_dlg.h"
#include "engine/platform/recording_dc.h"
#include "support/screen_metrics_scope.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace vorrel {
namespace {

// A free object with plain text, as free shapes and lines lay theirs out.
class TextObject : public RectObject {
 public:
  TextObject() { SetKind(kFreeShapeKind); }
  QString GetText() const override { return text; }
  TextStyle& Style() { return m_textFormat; }
  QString text;
};

class TextLayoutTest : public ::testing::Test {
 protected:
  // The object is added to a list in the model, which owns it from then on, so the raw pointer is
  // good for as long as the model lives.
  TextLayoutTest() {
    ObjectList* list = model.SetObjectList(DiagramModel::kFreeShapeSlot, std::make_unique<ObjectList>());
    object = new TextObject;
    list->Add(object);
  }

  // Lays the text out as the objects do and keeps the runs in the object.
  void LayOut(const QString& text) {
    object->text = text;
    TextLayout layout(object, &model.GetTextPlacer());
    // Aligning has to come before the copy, because the kept runs hold the places that the layout
    // has at that moment. The layout itself ends with this method.
    layout.AlignLines();
    object->GetSubObjects().CopyFrom(layout.GetRuns());
  }

  static std::string Runs(const SubObjectList& runs) {
    QStringList out;
    for (const PlacedRun& r : runs.GetRuns())
      out << QStringLiteral("%1@%2,%3").arg(runs.GetRunText(r)).arg(r.left).arg(r.top);
    return out.join(u'|').toStdString();
  }

  // Lists each record, not just text output, so a stray drawing call also changes the string. It
  // takes the first point of a record, which must therefore have one.
  static std::string Calls(const RecordingDC& dc) {
    QStringList out;
    for (const DrawRecord& r : dc.Records())
      out << QStringLiteral("%1@%2,%3").arg(r.text).arg(r.points.at(0).x).arg(r.points.at(0).y);
    return out.join(u'|').toStdString();
  }

  const test::ScreenMetricsScope metrics;
  DiagramModel model;
  TextObject* object = nullptr;
  RecordingDC dc;
};

TEST_F(TextLayoutTest, StacksTheLinesAndCentresThemOnTheirAnchor) {
  LayOut(QStringLiteral("ab\r\ncde"));
  const SubObjectList& runs = object->GetSubObjects();
  // Left is relative to the anchor: "ab" is 16 wide and starts at -8, "cde" is 24 wide and starts
  // at -12.
  EXPECT_EQ(Runs(runs), "ab@-8,0|cde@-12,16");
  EXPECT_EQ(runs.GetTotalHeight(), 32);
  EXPECT_EQ(runs.GetWidestLine(), 24);

  runs.Draw(&dc, Rect(0, 0, 100, 100), *object);
  // The block of 32 is centred in 100, so it starts at (100 - 32) / 2 = 34. Across, 50 - 8 = 42
  // and 50 - 12 = 38.
  EXPECT_EQ(Calls(dc), "ab@42,34|cde@38,50");
  dc.Clear();
  runs.DrawVertical(&dc, Rect(0, 0, 100, 100), *object);
  // Turned text swaps the axes: the lines advance along x from 34 to 50, and each starts below the
  // middle by half its width, 50 + 8 = 58 and 50 + 12 = 62.
  EXPECT_EQ(Calls(dc), "ab@34,58|cde@50,62");
  EXPECT_EQ(dc.Records()[0].font.escapement, 900);
  // The turned font must not stay selected after drawing, or later text would come out turned as
  // well.
  EXPECT_EQ(dc.GetCurrentFont().escapement, 0);
}

TEST_F(TextLayoutTest, LinesTakeTheirOwnAlignment) {
  object->Style().lines = {kAlignLeft, kAlignRight};
  object->Style().verticalAlignment = kAlignTop;
  LayOut(QStringLiteral("ab\r\ncde"));
  object->GetSubObjects().Draw(&dc, Rect(0, 0, 100, 100), *object);
  // The right-aligned line ends at the edge of the rectangle, 100 - 24 = 76, while its neighbour
  // starts at 0.
  EXPECT_EQ(Calls(dc), "ab@0,0|cde@76,16");
}

TEST_F(TextLayoutTest, EmptyLineKeepsTheHeightOfTheLineBefore) {
  object->Style().alignment = kAlignLeft;
  LayOut(QStringLiteral("a\r\n\r\nb"));
  // The empty line makes no run of its own but still takes 16, so "b" stands at 32 and the total
  // is 3 * 16 = 48.
  EXPECT_EQ(Runs(object->GetSubObjects()), "a@0,0|b@0,32");
  EXPECT_EQ(object->GetSubObjects().GetTotalHeight(), 48);
}

TEST_F(TextLayoutTest, WordsOfOneFontOnALineKeepTheirBlank) {
  object->Style().alignment = kAlignLeft;
  LayOut(QStringLiteral("a b"));
  EXPECT_EQ(Runs(object->GetSubObjects()), "a b@0,0");
}

TEST_F(TextLayoutTest, EmptyListDrawsNothing) {
  SubObjectList empty;
  empty.Draw(&dc, Rect(0, 0, 10, 10), *object);
  empty.DrawVertical(&dc, Rect(0, 0, 10, 10), *object);
  empty.DrawBoxText(&dc, Rect(0, 0, 10, 10), *object);
  EXPECT_TRUE(dc.Records().empty());
}

TEST_F(TextLayoutTest, KeptCopyHoldsEachRunsPlaceFormatAndTextAsAStretchOfOneString) {
  PlacedRunList source;
  auto* run = new LayoutRun(QStringLiteral("x "));
  run->left = 3;
  run->top = 5;
  run->fontIndex = 2;
  run->colourIndex = 4;
  run->line = 1;
  run->alignment = 2;
  run->width = 40;
  source.Add(run);
  source.Add(new LayoutRun(QStringLiteral("yz")));
  source.SetTotalHeight(16);
  source.SetWidestLine(44);
  source.GetSeparators().push_back(SeparatorSegment::Make(1, 2, 2, 20000));
  SubObjectList copy;
  // The copy starts with a separator of its own, so the count of 1 checked below shows that
  // copying replaces the old ones instead of adding to them.
  copy.GetSeparators().push_back(SeparatorSegment::Make(0, 0, 0, 0));
  copy.CopyFrom(source);
  ASSERT_EQ(copy.GetRuns().size(), 2u);
  const PlacedRun& first = copy.GetRuns()[0];
  EXPECT_EQ(std::tuple(first.left, first.top, first.fontIndex, first.colourIndex, first.line, first.alignment),
            std::tuple(3, 5, qint16(2), quint8(4), quint8(1), quint8(2)));
  EXPECT_EQ(copy.GetRunText(first), u"x ");
  EXPECT_EQ(copy.GetRunText(copy.GetRuns()[1]), u"yz");
  EXPECT_EQ(copy.GetTotalHeight(), 16);
  EXPECT_EQ(copy.GetWidestLine(), 44);
  ASSERT_EQ(copy.GetSeparators().size(), 1u);
  // The top is kept within the 14 bits it has.
  EXPECT_EQ(copy.GetSeparators()[0].GetTop(), SeparatorSegment::kMaxTop);
  EXPECT_EQ(copy.GetSeparators()[0].GetStyle(), 2);
}

}  // namespace
}  // namespace vorrel
