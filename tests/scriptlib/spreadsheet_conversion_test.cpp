// Lotus and Excel worksheets rewritten as old script: rows as statements,
// the keyed outline, number formats and named ranges.
#include "conversion_fixture.h"
#include "converter_fixture.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/excel_conversion.h"
#include "scriptlib/lotus_conversion.h"
#include "source_files.h"

namespace scrib::test {

namespace {

// The keys set the depth: "11" and "12" extend "1" and come beneath it, while "2" starts at the
// top again.
LotusSheetFile KeyedSheet() {
  LotusSheetFile sheet;
  sheet.Label(0, 0, "{*KEY}").Label(1, 0, "Name").Label(2, 0, "Cost");
  const char* keys[] = {"1", "11", "12", "2"};
  const char* names[] = {"Order", "Take", "Pack", "Ship"};
  for (int row = 1; row <= 4; ++row)
    sheet.Label(0, row, keys[row - 1]).Label(1, row, names[row - 1]).Integer(2, row, row * 3);
  return sheet;
}

std::string Trimmed(const char* text) { return QByteArray(text).trimmed().toStdString(); }

}  // namespace

class SheetConversion : public ConverterFixture {};

TEST_F(SheetConversion, KeyedLotusSheetBecomesAnIndentedOutline) {
  EXPECT_EQ(Convert("keyed.wk1", KeyedSheet().Bytes(), kFormatLotus), kFormatLotus);
  EXPECT_EQ(Converted(), "Order | 3\n   Take | 6\n   Pack | 9\nShip | 12\n");
  EXPECT_EQ(g_settings.diagramType, kTreeChart);
  ASSERT_EQ(g_commands.headingCount, 2);
  EXPECT_STREQ(g_buffers.headingNames[0], "Name");
  EXPECT_STREQ(g_buffers.headingNames[1], "Cost");
}

// Column 2 has no cell in row 1, which leaves an empty part between the bars. Column 1 has no name
// and gets "\x01" to keep its place; column 3, beyond the last name, gets none.
TEST_F(SheetConversion, OutlineMarksSkippedColumnsAndNamesThem) {
  LotusSheetFile sheet;
  sheet.Label(0, 0, "{*KEY}").Label(2, 0, "Due");
  sheet.Label(0, 1, "1").Label(1, 1, "a").Label(3, 1, "d");
  Convert("gaps.wk1", sheet.Bytes(), kFormatLotus);
  EXPECT_EQ(Converted(), "a |  | d\n");
  ASSERT_EQ(g_commands.headingCount, 2);
  EXPECT_STREQ(g_buffers.headingNames[0], "\x01");
  EXPECT_STREQ(g_buffers.headingNames[1], "Due");
}

// Marks in cells of their own join the text before them without a blank. Row 1 has no cells and
// gives an empty line, row 2 starts in column 1 and gets one leading blank, and in row 3 the
// second label replaces the first.
TEST_F(SheetConversion, LotusRowsWithGapsAndADecision) {
  LotusSheetFile sheet;
  sheet.Label(0, 0, "Is it in stock").Label(1, 0, "?");
  sheet.Label(1, 2, "Ship it").Label(2, 2, ".");
  sheet.Label(0, 3, "Old").Label(0, 3, "New");
  Convert("rows.wk1", sheet.Bytes(), kFormatLotus);
  EXPECT_EQ(Converted(), "Is it in stock?\n\n Ship it.\nNew\n");
}

// 75 blanks and the 5 letters of "right" fill 80 places. The centred text in the second column
// loses such blanks, and the backslash label repeats "ab" to fill its cell.
TEST_F(SheetConversion, LabelAlignmentsAndTheFirstColumnsLeadingBlanks) {
  LotusSheetFile sheet;
  sheet.Label(0, 0, "right", '"').Label(1, 0, "centre", '^').Label(2, 0, "ab", '\\');
  Convert("labels.wk1", sheet.Bytes(), kFormatLotus);
  const QByteArray text = Converted();
  EXPECT_TRUE(text.startsWith(QByteArray(75, ' ') + "right centre abab")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("ab\n"));
}

TEST_F(SheetConversion, NamedRangeLimitsTheCells) {
  LotusSheetFile sheet;
  sheet.Name("vorrel", 1, 1, 2, 2);
  sheet.Label(0, 0, "x").Label(1, 1, "in1").Label(2, 1, "in2").Label(2, 2, "in3").Label(3, 2, "out");
  sheet.Label(0, 3, "out");
  Convert("range.wk1", sheet.Bytes(), kFormatLotus);
  EXPECT_EQ(Converted(), "in1 in2\n in3\n");
}

TEST_F(SheetConversion, LotusNumberFormats) {
  // 1e70 has 71 digits, and with a point and 15 decimals it needs 87 places, more than the 80 of a
  // cell, so stars fill the cell.
  static const std::string kStars(80, '*');
  const struct {
    // Below 0x70 the high digit picks the kind of format and the low one the decimals: 0x22 is
    // currency with two, 0x40 is commas with none.
    int format;
    double value;
    const char* text;
  } cases[] = {
      {0x02, 1234.5, "1234.50"},
      {0x12, 1234.5, "1.23E+03"},
      {0x22, 1234567.891, "$1,234,567.89"},
      {0x22, -5, "-$5.00"},
      {0x32, 0.125, "12.50%"},
      {0x40, -1234567, "-1,234,567"},
      {0x71, 2.5, "2.5"},
      {0x71, 3, "3"},
      {0x0F, 1e70, kStars.c_str()},
  };
  for (const auto& c : cases) {
    char text[kLotusCellWidth + 1];
    FormatNumberText(text, c.format, c.value);
    EXPECT_EQ(std::strlen(text), static_cast<std::size_t>(kLotusCellWidth));
    EXPECT_EQ(Trimmed(text), c.text) << c.format << " " << c.value;
  }
  LotusSheetFile sheet;
  // 0.125 takes the window's percent format. A NaN pattern reads as ERR and negative infinity as
  // NA.
  sheet.Window(0x32).Number(0, 0, 0.125).Bits(1, 0, 0x7FF0000000000001ull, 0).Bits(2, 0, 0xFFF0000000000000ull, 0);
  sheet.Number(0, 1, 7, 0x01, 16);  // a formula's value
  Convert("numbers.wk1", sheet.Bytes(), kFormatLotus);
  EXPECT_EQ(Converted(), "12.50% ERR NA\n7.0\n");
}

TEST_F(SheetConversion, NotALotusFileAndHostileRecords) {
  EXPECT_EQ(Convert("bad.wk1", QByteArray("\x00\x00\x02\x00\x01\x02", 6), kFormatLotus), kFormatLotus);
  EXPECT_TRUE(ConversionFailed());
  // A record longer than its file, and a cell too short for its value.
  QByteArray bytes = LotusSheetFile().Record(13, QByteArray("\xFF\x00\x00", 3)).Bytes();
  // The end record goes, so the record claiming 0xFFFF bytes is the last thing in the file.
  bytes.chop(4);
  bytes += QByteArray("\x0F\x00\xFF\xFF", 4);
  g_messages = MessageState{};
  EXPECT_EQ(Convert("short.wk1", bytes, kFormatLotus), kFormatLotus);
  EXPECT_FALSE(ConversionFailed());
  EXPECT_EQ(Converted(), "\n");
}

TEST_F(SheetConversion, ExcelRowsWithGapsGiveEmptyLines) {
  BiffSheetFile sheet;
  sheet.Label(0, 0, "a").Integer(0, 1, 5).Label(2, 0, "b");
  EXPECT_EQ(Convert("gaps.xls", sheet.Bytes(), kFormatExcel), kFormatExcel);
  EXPECT_EQ(Converted(), " a 5\n\n b");
}

TEST_F(SheetConversion, ExcelRkValuesFormulasAndReplacedCells) {
  BiffSheetFile sheet;
  // Bit 1 marks an integer in the upper 30 bits and bit 0 a division by 100: 1234 with both gives
  // 12.34. Without bit 1 the value is the top half of a double, so 0x3FF80000 is 1.5 and
  // 0x3FF80001 is 0.015.
  sheet.Rk(0, 0, (7u << 2) | 2).Rk(0, 1, 0x3FF80000u).Rk(0, 2, (1234u << 2) | 3).Rk(0, 3, 0x3FF80001u);
  sheet.StringFormula(1, 0, "text result").Number(1, 1, 0.25).Number(1, 1, 0.5);
  EXPECT_EQ(Convert("values.xls", sheet.Bytes(), kFormatExcel), kFormatExcel);
  EXPECT_EQ(Converted(), " 7 1.5 12.34 0.015\n text result 0.5");
  // The shift back must keep the sign: 0xFFFFFFF6 shifted as unsigned would give 1073741821.
  EXPECT_DOUBLE_EQ(DecodeRk(static_cast<std::uint32_t>(-3 << 2) | 2), -3.0);
}

TEST_F(SheetConversion, ExcelNamedRangeAndTheOldestLayout) {
  BiffSheetFile sheet(true);
  // The range is rows 1 to 2 of column 1. Rows count from its start, so row 0 leaves no empty line
  // in the output.
  sheet.Name("VORREL", 1, 2, 1, 1).Label(0, 1, "out").Label(1, 0, "out").Integer(1, 1, 42).Label(2, 1, "in");
  EXPECT_EQ(Convert("old.xls", sheet.Bytes(), kFormatExcel), kFormatExcel);
  EXPECT_EQ(Converted(), " 42\n in");
}

TEST_F(SheetConversion, NotAnExcelWorksheet) {
  QByteArray chart;
  // Written by hand because BiffSheetFile puts the worksheet type in its opening record.
  PutU16(chart, 0x209);
  PutU16(chart, 6);
  PutU16(chart, 0x300);
  PutU16(chart, 0x20);  // a chart, not a worksheet
  PutU16(chart, 0);
  EXPECT_EQ(Convert("chart.xls", chart, kFormatExcel), kFormatExcel);
  EXPECT_TRUE(ConversionFailed());
}

// Goes on to the decoded diagram, where the names from row 0 stand before the values.
TEST_F(Conversion, KeyedLotusSheetGivesBoxesWithColumnNames) {
  EXPECT_EQ(Convert(KeyedSheet().Bytes(), "-9", {"-F1"}), 0) << Errors().toStdString();
  const DecodedDiagram diagram = Decoded();
  ASSERT_EQ(diagram.boxes.size(), 4) << Dump().toStdString();
  EXPECT_EQ(diagram.boxes[0].text, "Name Order | Cost 3");
  EXPECT_EQ(diagram.boxes[1].text, "Name Take | Cost 6");
  EXPECT_EQ(diagram.boxes[1].depth, 1);
  EXPECT_EQ(diagram.boxes[3].depth, 0);
}

}  // namespace scrib::test
