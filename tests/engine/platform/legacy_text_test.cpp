#include "engine/platform/legacy_text.h"

#include "engine/platform/archive.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The texts of the previous version's records: the stored bytes up to the
// first zero, in the Windows-1252 code page, which differs from Latin-1 at
// 0x80 to 0x9F.
TEST(LegacyText, ReadsTheStoredBytesUpToTheFirstZeroInTheWesternCodePage) {
  struct Case {
    QByteArray stored;
    QString text;
  };
  const Case cases[] = {
      {"Step 12 of the process", QStringLiteral("Step 12 of the process")},
      {QByteArray("Ship\r\nnow\0old", 13), QStringLiteral("Ship\r\nnow")},
      {"Caf\xe9 \x80 5 \x93quoted\x94", QStringLiteral("Caf\u00e9 \u20ac 5 \u201cquoted\u201d")},
      {QByteArray("\x80\0\x41", 3), QStringLiteral("\u20ac")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toHex().toStdString());
    Archive ar(c.stored + "next");
    EXPECT_EQ(ReadLegacyChars(ar, c.stored.size()), c.text);
    // Exactly the stored bytes are taken, whatever the zero left unread.
    EXPECT_EQ(ar.ReadBytes(4), "next");
  }
}

TEST(LegacyText, ATextOfNoCharactersIsNullAndTooFewBytesFailTheRead) {
  for (const QByteArray& stored : {QByteArray(), QByteArray("\0abc", 4)}) {
    Archive ar(stored);
    const QString text = ReadLegacyChars(ar, stored.size());
    EXPECT_TRUE(text.isNull()) << stored.toHex().toStdString();
    EXPECT_TRUE(ar.AtEnd());
  }
  Archive shorter(QByteArray("abc"));
  EXPECT_THROW(ReadLegacyChars(shorter, 4), ArchiveError);
}

}  // namespace
}  // namespace vorrel
