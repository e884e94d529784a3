/*
 * Checks the stored record of a page layout and its header and footer: the constructed defaults,
 * reading records of several file versions, and writing them back. Bytes come from hex fixtures or
 * from an archive filled in the test, go through Read or Load, and are compared field by field or
 * as written bytes. The file version in force is shared state that decides how a record is parsed,
 * so tests of a particular version hold a FileVersionGuard while they read.
 */
#include "engine/model/page_layout.h"

#include "engine/model/diagram_model.h"
#include "engine/platform/archive.h"
#include "engine/util/font_table.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::FileVersionGuard;
using test::LoadHexFixture;

// Gives the record as bytes, so that two layouts can be compared whole, including fields no test
// names.
QByteArray Written(const PageLayout& layout) {
  Archive ar;
  layout.Write(ar);
  return ar.Data();
}

QStringList Slots(const HeaderFooter& record) { return record.GetTexts(); }

// A layout of a layer read from a fixture of an older version.
struct OlderLayout {
  // Members are built in declaration order, so the version is in force before the layer and layout
  // exist and is released after both are gone. Keep scope first.
  OlderLayout(int version, const QString& fixture) : scope(version) {
    // The layer must be attached before Read, because legacy fonts are put into its font table.
    layout.SetLayer(&layer);
    Archive ar(LoadHexFixture(fixture));
    layout.Read(ar);
    // Leftover bytes would mean that a field of this version was not read, which would shift
    // whatever follows the record in a document.
    EXPECT_TRUE(ar.AtEnd());
  }
  FileVersionGuard scope;
  DiagramModel layer;
  PageLayout layout;
};

TEST(PageLayout, StartsWithTheDefaultBandsTilesAndOptions) {
  PageLayout layout;
  EXPECT_EQ(layout.headerBand, Size(7, 14));
  EXPECT_EQ(layout.footerBand, Size(7, 14));
  // 8.5 x 11 inches at 96 units per inch: 8.5 * 96 = 816 and 11 * 96 = 1056.
  EXPECT_EQ(layout.tileSize, Size(816, 1056));
  EXPECT_EQ(layout.printableSize, Size(816, 1056));
  const PageOptions& options = layout.options;
  EXPECT_EQ(options.flags, 0x7E);
  EXPECT_EQ(options.connectorStyle & 1, 1);
  // connectorStyle packs several values: bit 0 is a flag, bits 9 to 16 hold 47 here and bits 17 to
  // 24 hold 40.
  EXPECT_EQ((options.connectorStyle >> 9) & 0xFF, 47);
  EXPECT_EQ((options.connectorStyle >> 17) & 0xFF, 40);
  // border is packed as well, with 40 in its low byte and 1 in the four bits above it.
  EXPECT_EQ(options.border & 0xFF, 40);
  EXPECT_EQ((options.border >> 8) & 0xF, 1);
  EXPECT_EQ(options.header.GetTexts().size(), HeaderFooter::kTextCount);
  EXPECT_EQ(options.header.font.faceName, "Arial");
  EXPECT_EQ(options.header.textColour, 40);
}

TEST(PageLayout, RecordOfTheCurrentVersionRoundTripsByteForByte) {
  const QByteArray fixture = LoadHexFixture("document/page_layout_6335.hex");
  ASSERT_FALSE(fixture.isEmpty());
  PageLayout layout;
  Archive ar(fixture);
  layout.Read(ar);
  EXPECT_TRUE(ar.AtEnd());

  EXPECT_EQ(layout.orientation, PageLayout::kLandscape);
  EXPECT_EQ(layout.minimumMargins, Rect(200, 200, 250, 300));
  EXPECT_EQ(layout.options.connectorFont, 2);
  EXPECT_EQ(layout.options.header.GetText(2), "&[Page]");
  EXPECT_EQ(layout.options.footer.location, HeaderFooter::kLastPage);
  EXPECT_EQ(layout.options.footer.font.faceName, "Courier New");
  // Comparing bytes also catches a field that is read correctly but written in another order or
  // width.
  EXPECT_EQ(Written(layout), fixture);
}

TEST(PageLayout, OlderRecordsWithLegacyHeadersReadIntoTheCurrentForm) {
  // A version 6317 document: only the legacy header and footer, converted.
  {
    OlderLayout read(6317, "document/page_layout_6317.hex");
    const PageLayout& layout = read.layout;
    const HeaderFooter& header = layout.options.header;
    EXPECT_EQ(header.GetText(0), "&[UserName]Note");
    EXPECT_EQ(header.GetText(1), "");
    EXPECT_EQ(header.GetText(2), "&[Page]");
    // Slots run three to a line, so slot 4 is the centre of the second line: 1 * 3 + 1.
    EXPECT_EQ(header.GetText(4), "&[Date] &[Time]");
    EXPECT_EQ(header.location, 0);
    EXPECT_EQ(header.textColour, 5);
    EXPECT_EQ(layout.options.footer.GetText(5), "&[Map]");
    EXPECT_EQ(layout.options.footer.location, 2);
    // The legacy fonts went into the layer's font table.
    const LogFont* headerFont = read.layer.GetFontTable().GetFont(header.fontIndex);
    ASSERT_NE(headerFont, nullptr);
    EXPECT_EQ(headerFont->faceName, "Verdana");
    EXPECT_EQ(headerFont->height, -16);
  }
  // A version 6325 document: header records follow the legacy ones and
  // replace their texts; they carry no font, so the constructed one stays.
  {
    OlderLayout read(6325, "document/page_layout_6325.hex");
    const PageLayout& layout = read.layout;
    const HeaderFooter& header = layout.options.header;
    // The record holds as many slots as were stored, here three, and the legacy text "Old" is not
    // among them.
    EXPECT_EQ(Slots(header), QStringList({"Left", "Centre", "Right"}));
    EXPECT_EQ(header.font.faceName, "Arial");
    EXPECT_EQ(header.font.height, -11);
    EXPECT_EQ(layout.options.footer.GetTexts().size(), 0);
    // Reading a slot beyond the stored ones gives an empty text, even when the record holds none.
    EXPECT_EQ(layout.options.footer.GetText(8), "");
    EXPECT_EQ(layout.options.legacyHeader.text, "Old");
    // fontIndex still leads to the font converted from the legacy header, while the font member
    // keeps its constructed value.
    EXPECT_EQ(read.layer.GetFontTable().GetFont(header.fontIndex)->faceName, "Verdana");
    EXPECT_EQ(layout.units, PageLayout::kHundredthsOfMillimetre);
    EXPECT_EQ(layout.paperCode, PageLayout::kNoPaperCode);

    // Written again, the record takes the current form and reads back the same.
    const QByteArray current = Written(layout);
    // The guard inside read still holds 6325; without this one the current form would be parsed as
    // an older record.
    FileVersionGuard now(kCurrentFileVersion);
    PageLayout again;
    Archive back(current);
    again.Read(back);
    EXPECT_TRUE(back.AtEnd());
    EXPECT_EQ(Written(again), current);
    EXPECT_EQ(Slots(again.options.header), Slots(header));
  }
}

TEST(PageLayout, HeaderRecordsTakeTheirFontFromVersion6327On) {
  HeaderFooter stored;
  stored.SetText(0, "Title");
  stored.font.SetFaceName("Verdana");
  Archive written;
  stored.Store(written);
  for (int version : {6326, 6327}) {
    SCOPED_TRACE(version);
    FileVersionGuard scope(version);
    HeaderFooter read;
    Archive ar(written.Data());
    read.Load(ar);
    EXPECT_EQ(read.GetText(0), "Title");
    EXPECT_EQ(read.font.faceName, version == 6326 ? "Arial" : "Verdana");
    // Store wrote the font in both cases. Version 6326 does not look for it, so its bytes stay
    // unread and the archive is not at its end.
    EXPECT_EQ(ar.AtEnd(), version == 6327);
  }
}

TEST(HeaderFooter, AddressesOnlyTheSlotsItHolds) {
  HeaderFooter record;
  record.SetLineTexts(1, "a", "b", "c");
  record.SetLineTexts(3, "x", "y", "z");
  EXPECT_EQ(record.GetLineCount(), 1);
  QString left, centre, right;
  record.GetLineTexts(1, left, centre, right);
  EXPECT_EQ(QStringList({left, centre, right}), QStringList({"a", "b", "c"}));

  // A stored record of two texts leaves the other slots absent.
  FileVersionGuard version(kCurrentFileVersion);
  Archive ar;
  ar.WriteInt32(0);
  ar.WriteInt32(40);
  ar.WriteInt32(0);
  // The number of texts that follow.
  ar.WriteInt32(2);
  ar.WriteCountedString("L");
  ar.WriteCountedString("C");
  WriteLogFont(ar, record.font);
  Archive in(ar.Data());
  record.Load(in);
  EXPECT_EQ(record.GetLineCount(), 1);
  left = centre = right = "unchanged";
  record.GetLineTexts(0, left, centre, right);
  EXPECT_EQ(left, "unchanged");
  EXPECT_EQ(record.GetText(1), "C");
}

TEST(PageLayout, CopiedOptionsLeaveTheHeaderValuesOfTheTarget) {
  PageOptions source;
  source.flags = 0x01;
  source.header.SetText(1, "&[LayerName]");
  source.header.pageNumber = 9;
  PageLayout layout;
  layout.options.header.pageNumber = 3;
  layout.CopyOptionsFrom(source);
  EXPECT_EQ(layout.options.flags, 0x01);
  EXPECT_EQ(layout.options.header.GetText(1), "&[LayerName]");
  // The page number belongs to the target: its 3 stays and the 9 of the source is not taken,
  // although the text beside it is.
  EXPECT_EQ(layout.options.header.pageNumber, 3);
}

}  // namespace
}  // namespace vorrel
