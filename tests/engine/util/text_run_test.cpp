/*
 * Checks the value behaviour of a formatted run of text and of the array that holds such runs:
 * which fields Reset restores, which fields decide that two runs share a format, and that a copied
 * array is independent of its source.
 */
#include "engine/util/text_run.h"

#include <gtest/gtest.h>

using vorrel::TextRun;
using vorrel::TextRunArray;

TEST(TextRun, ResetLeavesNothingGiven) {
  TextRun run;
  run.text = "a";
  run.fontName = "Arial";
  run.fontId = 0;
  run.size = 12;
  run.colour = "#FF0000";
  run.bold = run.underline = run.italic = 1;
  run.alignment = 3;
  run.Reset();
  EXPECT_EQ(run, TextRun());
  EXPECT_TRUE(run.text.isEmpty() && run.fontName.isEmpty() && run.colour.isEmpty());
  EXPECT_EQ(run.fontId, -1);
  EXPECT_EQ(run.size, -1);
  EXPECT_EQ(run.bold + run.underline + run.italic + run.alignment, 0);
}

TEST(TextRun, SameFormatComparesEverythingButTheText) {
  TextRun a;
  a.text = "a";
  a.size = 10;
  // b starts as a copy, size 10 included, so each change made below is the only difference in
  // format.
  TextRun b = a;
  b.text = "b";
  EXPECT_TRUE(a.SameFormat(b));
  // The unary plus turns each lambda into a plain function pointer; left as lambdas they would
  // have different types and the braced list could not be deduced.
  for (auto change : {+[](TextRun& r) { r.fontName = "x"; }, +[](TextRun& r) { r.fontId = 0; },
                      +[](TextRun& r) { r.size = 11; }, +[](TextRun& r) { r.colour = "#000000"; },
                      +[](TextRun& r) { r.bold = 1; }, +[](TextRun& r) { r.underline = 1; },
                      +[](TextRun& r) { r.italic = 1; }, +[](TextRun& r) { r.alignment = 2; }}) {
    TextRun c = b;
    change(c);
    EXPECT_FALSE(a.SameFormat(c));
  }
}

TEST(TextRunArray, ResetEmptiesRunsTextAndNumbers) {
  TextRunArray runs;
  runs.Add(TextRun());
  runs.AppendText("ab");
  runs.SetPosition(3);
  runs.SetLocation(4);
  const TextRunArray copy = runs;
  EXPECT_EQ(copy, runs);
  runs.Reset();
  EXPECT_TRUE(runs.IsEmpty());
  EXPECT_TRUE(runs.GetText().isEmpty());
  EXPECT_EQ(runs.GetPosition(), -1);
  EXPECT_EQ(runs.GetLocation(), -1);
  // The copy was taken before the reset and must still hold its one run.
  EXPECT_EQ(copy.GetSize(), 1);
}
