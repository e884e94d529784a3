/*
 * Checks how a list of display codes and its text format are stored, read back and assigned.
 * Stored and Read turn the archive bytes to and from hex, so the expected strings show the layout:
 * the field name flag, a 16-bit count with the low byte first, one byte per code, then font index,
 * colour and alignment.
 */
#include "engine/model/box_display_list.h"
#include "engine/platform/archive.h"
#include "support/file_version_guard.h"

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::FileVersionGuard;

namespace {
QByteArray Stored(const BoxDisplayList& list) {
  Archive out;
  list.Write(out);
  return out.Data().toHex();
}

// The list passed in is read over, which lets a test see which settings survive. Leftover bytes
// count as a failure.
BoxDisplayList Read(const char* hex, BoxDisplayList list = {}) {
  Archive in(QByteArray::fromHex(hex));
  list.Read(in);
  EXPECT_TRUE(in.AtEnd()) << hex;
  return list;
}
}  // namespace

TEST(BoxDisplayList, DefaultShowsTheBoxTextAndIsStoredSo) {
  BoxDisplayList list;
  EXPECT_EQ(list.GetCodes(), std::vector<quint8>{BoxDisplayList::kBoxText});
  EXPECT_EQ(Stored(list), "01" "0100" "01" "0000" "28" "00");
}

TEST(BoxDisplayList, RoundTripsCodesAndTextFormat) {
  BoxDisplayList list;
  list.SetSize(3);
  list.SetAt(0, 10);
  list.SetAt(1, BoxDisplayList::kSeparator);
  list.SetAt(2, 11);
  list.SetAt(3, 99);  // past the end: ignored
  list.SetShowFieldNames(0);
  list.SetFontIndex(-2);
  list.SetTextColor(8);
  list.SetAlignment(2);
  // The font index -2 is stored as fe ff, two bytes in two's complement.
  EXPECT_EQ(Stored(list), "00" "0300" "0a030b" "feff" "08" "02");
  EXPECT_EQ(Read("00" "0300" "0a030b" "feff" "08" "02"), list);

  BoxDisplayList empty;
  empty.SetSize(0);
  EXPECT_EQ(Stored(empty), "01" "0000" "0000" "28" "00");
  EXPECT_EQ(Read("01" "0000" "0000" "28" "00"), empty);
}

TEST(BoxDisplayList, OlderDocumentsKeepTextFormat) {
  // At this version the data ends after the codes, so font, colour and alignment must keep the
  // values set before reading.
  FileVersionGuard version(6313);
  BoxDisplayList before;
  before.SetFontIndex(3);
  before.SetTextColor(8);
  before.SetAlignment(2);
  const BoxDisplayList after = Read("01" "0200" "0102", before);
  EXPECT_EQ(after.GetCodes(), (std::vector<quint8>{1, 2}));
  EXPECT_EQ(after.GetFontIndex(), 3);
  EXPECT_EQ(after.GetTextColor(), 8);
  EXPECT_EQ(after.GetAlignment(), 2);
}

TEST(BoxDisplayList, DamagedCountsNeitherCrashNorKeepCodes) {
  // A count of ffff gives no codes, yet the text format behind it is still read. The count 7fff
  // below claims 32767 codes with one byte present, and that throws.
  EXPECT_EQ(Read("01" "ffff" "0000" "28" "00").GetCount(), 0);
  Archive in(QByteArray::fromHex("01" "ff7f" "01"));
  BoxDisplayList list;
  EXPECT_THROW(list.Read(in), ArchiveError);
}

TEST(BoxDisplayList, AssignReportsWhetherItCopied) {
  BoxDisplayList a;
  BoxDisplayList b;
  EXPECT_EQ(a.Assign(b), 0);

  b.SetAlignment(2);
  EXPECT_EQ(a.Assign(b), 1);
  EXPECT_TRUE(a.Equals(b));

  b.SetAt(0, 2);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_EQ(a.Assign(b), 1);
  EXPECT_EQ(a.GetAt(0), 2);

  a.SetSize(0);
  b.SetSize(0);
  // Two empty lists report a copy even when nothing differs, unlike the equal lists with codes
  // above.
  EXPECT_EQ(a.Assign(b), 1);
  EXPECT_EQ(a.GetCount(), 0);
}
