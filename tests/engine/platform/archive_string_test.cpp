/*
 * Checks that a string's stored form follows the file version in force: one byte per character
 * before 6325 and two from then on, behind a 32-bit count.
 */
#include "engine/platform/archive_string.h"

#include "engine/platform/archive.h"
#include "support/file_version_guard.h"
#include "support/hex_fixture.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::FileVersionGuard;
using test::ParseHex;

TEST(ArchiveString, TakesTheFormOfTheFileVersion) {
  const QString text = QString::fromUtf8("Caf\xc3\xa9");
  struct Case {
    int version;
    const char* stored;
  };
  const Case cases[] = {
      {6324, "04 00 00 00 43 61 66 e9"},
      {6325, "04 00 00 00 43 00 61 00 66 00 e9 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FileVersionGuard version(c.version);
    Archive out;
    // The count is in characters, so it is 4 in both forms although the text takes 4 or 8 bytes.
    EXPECT_EQ(WriteArchiveString(out, text), 4);
    EXPECT_EQ(out.Data(), ParseHex(c.stored));
    Archive in(out.Data());
    EXPECT_EQ(ReadArchiveString(in), text);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(ArchiveString, ReadsNothingForACountOfZeroOrLessAndRefusesOneTooLarge) {
  FileVersionGuard version(6335);
  // The count is -2: just its four bytes are consumed.
  Archive negative(ParseHex("fe ff ff ff 41 00"));
  EXPECT_EQ(ReadArchiveString(negative), QString());
  EXPECT_EQ(negative.Remaining(), 2);
  // Three characters need six bytes and four remain.
  Archive tooLong(ParseHex("03 00 00 00 41 00 42 00"));
  EXPECT_THROW(ReadArchiveString(tooLong), ArchiveError);
  // No count is stored here; the caller gives the length.
  Archive bytes(ParseHex("41 42"));
  EXPECT_EQ(ReadArchiveBytesAsString(bytes, 2), "AB");
}

}  // namespace
}  // namespace vorrel
