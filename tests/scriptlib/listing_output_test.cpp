// The listing of the listing types: structure bars, the page header, the
// printer sink's page bookkeeping, and whole FORMAT runs.
#include "scriptlib/listing_output.h"
#include "conversion_fixture.h"
#include "scriptlib_fixture.h"

namespace scrib::test {

class ListingOutput : public RunFixture {};

TEST_F(ListingOutput, BarStylesAndModesByLevelChange) {
  // Level -1 is outside any structure. In mode 1 each bar stands at the right of its column: going
  // from level 0 to 1 gives "  |  /", one bar carried on and one opened. Mode 0 puts bars at the
  // left and draws only levels already open, so the same step gives "|  ". Mode 7 acts like mode
  // 1, and style 0 leaves blanks.
  const struct {
    int style;
    int mode;
    int width;
    int previous;
    int current;
    const char* indentation;
  } cases[] = {
      {2, 1, 3, -1, 0, "  /"},    {2, 1, 3, 0, 0, "  |"},     {2, 1, 3, 0, -1, "  \\"},   {2, 1, 3, -1, -1, ""},
      {2, 1, 3, 0, 1, "  |  /"},  {2, 1, 4, 0, 0, "   |"},    {2, 0, 3, 0, 1, "|  "},     {2, 0, 3, 1, 1, "|  |  "},
      {0, 0, 3, 1, 1, "      "},  {0, 0, 3, -1, 0, ""},       {1, 1, 3, -1, 0, "  \xDA"}, {1, 1, 3, 0, 0, "  \xB3"},
      {1, 1, 3, 0, -1, "  \xC0"}, {3, 1, 3, -1, 0, "  \xC9"}, {3, 1, 3, 0, 0, "  \xBA"},  {3, 1, 3, 0, -1, "  \xC8"},
      {2, 7, 3, 0, 0, "  |"},     {3, 0, 3, 0, 0, "\xBA  "},
  };
  for (const auto& c : cases) {
    g_settings.barStyle = c.style;
    g_settings.barMode = c.mode;
    g_settings.indentWidth = c.width;
    char text[64];
    FormatIndentation(text, sizeof text, c.previous, c.current);
    EXPECT_STREQ(text, c.indentation) << c.style << "/" << c.mode << " " << c.previous << ">" << c.current;
  }
}

TEST_F(ListingOutput, IndentationStaysWithinItsRoomWhateverTheWidth) {
  g_settings.barStyle = 2;
  // Four levels of this width make 2^32 columns, more than an int can hold. The text must stay
  // within 2000 characters, well below the buffer's size.
  g_settings.indentWidth = 1 << 30;
  char text[4096];
  FormatIndentation(text, sizeof text, 3, 3);
  EXPECT_LE(std::strlen(text), 2000u);
}

TEST_F(ListingOutput, PageHeaderCentresTheFileName) {
  ASSERT_TRUE(CopyPath(g_settings.displayName, "c:\\work\\orders.vrl"));
  char header[256];
  FormatPageHeader(header, sizeof header);
  // The folder is cut from the name, and the page shown is one more than the pages already
  // finished: 11 finished pages give 12.
  EXPECT_EQ(QByteArray(header), QByteArray(30, ' ') + "orders.vrl" + QByteArray(30, ' ') + "Page:   1");
  // A margin this wide leaves no room for centring, so the blanks around the name shrink to none
  // rather than to a negative count.
  g_settings.leftMargin = 100;
  g_listing.pages = 11;
  FormatPageHeader(header, sizeof header);
  EXPECT_STREQ(header, "orders.vrlPage:  12");
}

TEST_F(ListingOutput, PrinterSinkDiscardsButKeepsThePages) {
  g_settings.diagramType = kFormatListing;
  g_settings.printing = true;
  g_settings.pageLength = 4;
  // With a page length of 4, three lines already pass one page break. The characters are still
  // counted although no listing file is open.
  for (int i = 1; i <= 3; ++i) ListLine("Line.\n", i);
  EXPECT_EQ(g_listing.pages, 1);
  EXPECT_EQ(g_listing.pageLines, 2);
  EXPECT_GT(g_listing.sinkCharacters, 0);
  EXPECT_EQ(g_files.listing, nullptr);
}

class FormatRun : public Conversion {
 protected:
  // The listing up to the line feeds that the reader stands in at the end.
  QByteArray Listing() const {
    // Stops while one line feed is left, so a missing final line end still shows up in a
    // comparison.
    QByteArray text = Description();
    while (text.endsWith("\n\n")) text.chop(1);
    return text;
  }
};

TEST_F(FormatRun, ListsTheScriptWithBarsByStructure) {
  EXPECT_EQ(Convert("Orders\n\nTake the order.\nIn stock?\n  Ship it.\n?end\nDone.\n", "-5", {"-Z2"}), 0)
      << Errors().toStdString();
  // The bars take the place of the script's own indentation: the two blanks before "Ship it." give
  // way to a blank-padded bar.
  EXPECT_EQ(Listing(), "Orders\n\nTake the order.\n  /In stock?\n  |Ship it.\n  \\?end\nDone.\n");
}

TEST_F(FormatRun, DropsBlankLinesAfterTheTitle) {
  EXPECT_EQ(Convert("Orders\n\nTake the order.\n\n\nDone.\n", "-5", {"-Sb"}), 0) << Errors().toStdString();
  // Compares the whole description, since -Sb must leave no extra line feeds at the end either.
  // The one blank line below the title stays.
  EXPECT_EQ(Description(), "Orders\n\nTake the order.\nDone.\n");
}

TEST_F(FormatRun, ScriptWithASyntaxErrorIsListedAgainUnindented) {
  // ":end" closes a case, but the open structure is an if. The run returns the error's number, 19.
  EXPECT_EQ(Convert("{*OUTLINE OFF}Orders\n\nIn stock?\n  Ship it.\n:end\nDone.\n", "-5", {"-Z2"}), 19);
  const QByteArray listing = Listing();
  // Bars are drawn up to the error, then the report follows in braces and the text below the title
  // is listed once more without bars. The middle is checked in pieces because it holds the path of
  // the temporary folder.
  EXPECT_TRUE(listing.startsWith("Orders\n\n  /In stock?\n  |Ship it.\n{ Line 5, File: ")) << listing.toStdString();
  EXPECT_TRUE(listing.contains("\n{ ERROR # 19: Case end found with no matching case begin. }\n"));
  EXPECT_TRUE(listing.endsWith(" }\nIn stock?\n  Ship it.\n:end\nDone.\n")) << listing.toStdString();
}

}  // namespace scrib::test
