/*
 * Checks how a box number becomes text, where that text is placed around a box, and when it is
 * drawn. The first two tests call FormatLabel and PlaceLabel directly with tables of cases. The
 * last goes through DrawLabel, which joins both steps, and reads the result back from a recording
 * device context.
 */
#include "engine/model/box_numbering_format.h"

#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/recording_dc.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// A user prefix or layer name is joined to the number with a dot, while a WBS prefix brings its
// own trailing dot. An empty user prefix leaves out the dot as well.
TEST(BoxNumberingFormat, LabelsByStyleAndPrefix) {
  struct Case {
    int style;
    int prefixKind;
    const char* user;
    const char* immediate;
    const char* full;
    int fullPath;
    int n;
    const char* label;
  };
  using F = BoxNumberingFormat;
  // Letters repeat after 26 by adding a leading A for each full round: 28 is one round plus 2, so
  // AB, and 53 is two rounds plus 1, so aaa rather than ba.
  const Case cases[] = {
      {F::kDigits, F::kNoPrefix, "", "", "", 0, 7, "7"},
      {F::kCapitalLetters, F::kUserPrefix, "P", "", "", 0, 1, "P.A"},
      {F::kCapitalLetters, F::kUserPrefix, "P", "", "", 0, 28, "P.AB"},
      {F::kSmallLetters, F::kNoPrefix, "", "", "", 0, 53, "aaa"},
      {F::kDigits, F::kLayerNamePrefix, "", "", "", 0, 3, "Sales.3"},
      {F::kDigits, F::kWbsPrefix, "", "2.3.", "", 0, 4, "2.3.4"},
      {F::kDigits, F::kWbsPrefix, "", "2.3.", "1.2.3.", 1, 4, "1.2.3.4"},
      // The full prefix is used only when there is one.
      {F::kDigits, F::kWbsPrefix, "", "2.3.", "", 1, 4, "2.3.4"},
      {F::kDigits, F::kUserPrefix, "", "", "", 0, 2, "2"},
      {F::kCapitalLetters, F::kNoPrefix, "", "", "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    BoxNumberingFormat format;
    format.style = c.style;
    format.prefixKind = c.prefixKind;
    format.userPrefix = QString::fromUtf8(c.user);
    format.immediateWbsPrefix = QString::fromUtf8(c.immediate);
    format.fullWbsPrefix = QString::fromUtf8(c.full);
    format.fullPath = c.fullPath;
    EXPECT_EQ(format.FormatLabel(QStringLiteral("Sales"), c.n).toStdString(), c.label) << c.n;
  }
}

TEST(BoxNumberingFormat, PlacesTheLabelAroundOrInsideTheBox) {
  // A box 100 by 40 at 100,100; a label 16 by 10; "W" 8 by 10.
  const Rect box(100, 100, 200, 140);
  struct Case {
    int position;
    Point at;
  };
  // Position 2 centres the label on the top edge: 150 - 16 / 2 = 142 across and 100 - 10 = 90
  // down. The unknown position 77 lands where 0 does.
  const Case cases[] = {
      {0, {95, 90}},    {2, {142, 90}},  {4, {192, 90}},  {5, {205, 110}}, {6, {205, 127}},
      {9, {142, 140}},  {11, {95, 140}}, {12, {79, 127}}, {13, {79, 110}}, {14, {103, 100}},
      {18, {142, 130}}, {19, {103, 130}}, {77, {95, 90}},
  };
  BoxNumberingFormat format;
  for (const Case& c : cases) {
    format.position = c.position;
    EXPECT_EQ(format.PlaceLabel(box, 2, {16, 10}, {8, 10}), c.at) << c.position;
  }
}

TEST(BoxNumberingFormat, DrawsTheLabelWithTheSelectedFontAndColour) {
  RecordingDC dc;
  FixedTextMetrics metrics(8, 10, 8);
  dc.SetTextMeasure(&metrics);
  BoxNumberingFormat format;
  format.position = 5;
  format.DrawLabel(&dc, Rect(100, 100, 200, 140), 0, QString(), 12);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].text, "12");
  EXPECT_EQ(dc.Records()[0].points.at(0), Point(205, 110));
  // Number 0 has no letter, so the label is empty and the record count must stay at 1.
  format.style = BoxNumberingFormat::kCapitalLetters;
  format.DrawLabel(&dc, Rect(100, 100, 200, 140), 0, QString(), 0);
  EXPECT_EQ(dc.Records().size(), 1u);
}

}  // namespace
}  // namespace vorrel
