/*
 * Writes small tips files and reads them back through TipsFile, whose position moves on with each
 * tip and wraps to the start at the end of the file. The last test leaves files aside and checks
 * how the position is stored in the registry.
 */
#include "engine/app/tips_file.h"

#include "engine/platform/registry_key.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

class TipsFileTest : public ::testing::Test {
 protected:
  // Uses one file name per test and truncates it, so a later call replaces the earlier contents.
  // The file is closed on return, before TipsFile opens it.
  QString Write(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("Tips.tip"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
  }
  QStringList ReadTips(TipsFile& tips, int count) {
    QStringList read;
    for (int i = 0; i < count; ++i) {
      QString tip;
      EXPECT_EQ(tips.ReadNextTip(tip), TipsFile::ReadResult::kTip);
      read.append(tip);
    }
    return read;
  }

  QTemporaryDir dir;
};

TEST_F(TipsFileTest, SkipsCommentsAndIndentedLinesAndStartsAgainAtTheEnd) {
  TipsFile tips;
  // The line end \r\n is expected back as a plain \n. After the second tip only a comment is left,
  // so the third read has to wrap.
  ASSERT_TRUE(tips.Open(Write("; a comment\n\tindented\n  blank led\n\nFirst tip.\r\nSecond tip.\n;end\n")));
  EXPECT_EQ(ReadTips(tips, 3), (QStringList{"First tip.\n", "Second tip.\n", "First tip.\n"}));
}

TEST_F(TipsFileTest, APositionPastTheEndGivesTheFirstTip) {
  TipsFile tips;
  ASSERT_TRUE(tips.Open(Write("One.\nTwo.\n")));
  ASSERT_TRUE(tips.Seek(5000));
  // "One.\n" takes bytes 0 to 4, which puts the next tip at 5.
  EXPECT_EQ(ReadTips(tips, 1), QStringList{"One.\n"});
  // The place after a tip is where the next one starts.
  EXPECT_EQ(tips.GetPosition(), 5);
  EXPECT_EQ(ReadTips(tips, 1), QStringList{"Two.\n"});
}

TEST_F(TipsFileTest, AFileWithoutATipIsGivenUpOnAfterOnePass) {
  // The length 3 is given because a plain C string would end at its first zero byte; with the
  // blank in front the case has four bytes.
  const QByteArray cases[] = {"", "; only\n; comments\n", "\t\n \n\n", QByteArray("\0\0\0", 3).prepend(' ')};
  for (const QByteArray& bytes : cases) {
    TipsFile tips;
    ASSERT_TRUE(tips.Open(Write(bytes)));
    tips.Seek(0);
    QString tip = QStringLiteral("unchanged");
    EXPECT_EQ(tips.ReadNextTip(tip), TipsFile::ReadResult::kNoTip);
    EXPECT_EQ(tip, QStringLiteral("unchanged"));
  }
}

TEST_F(TipsFileTest, LongLinesAndBinaryBytesAreReadInPieces) {
  QByteArray bytes(2500, 'x');
  bytes += "\n\xff\xfe binary\n";
  TipsFile tips;
  ASSERT_TRUE(tips.Open(Write(bytes)));
  const QStringList read = ReadTips(tips, 4);
  EXPECT_EQ(read.at(0).size(), TipsFile::kMaxLineLength);
  EXPECT_EQ(read.at(1).size(), TipsFile::kMaxLineLength);
  // 2500 characters come as 1000, 1000 and 500, and only the last piece carries the line end.
  EXPECT_EQ(read.at(2), QString(500, u'x') + u'\n');
  // The bytes ff and fe are not valid UTF-8, so only the readable rest of the line is compared.
  EXPECT_TRUE(read.at(3).endsWith(QStringLiteral(" binary\n")));
}

TEST_F(TipsFileTest, ThePositionIsKeptUnderTheSettingsKey) {
  const QString key = QStringLiteral("Software\\KELMONT\\VORREL\\TipsTest");
  EXPECT_EQ(TipsFile::LoadStoredPosition(key), 0);
  TipsFile::StorePosition(key, 123);
  EXPECT_EQ(TipsFile::LoadStoredPosition(key), 123);
  // Reading the value without TipsFile pins its name, type and subkey; storing and loading could
  // agree on a wrong place.
  RegistryKey settings;
  ASSERT_TRUE(settings.Open(key + QStringLiteral("\\Settings")));
  quint32 value = 0;
  EXPECT_TRUE(settings.ReadDword(QStringLiteral("TipsOfTheDayPosition"), value));
  EXPECT_EQ(value, 123u);
}

}  // namespace
}  // namespace vorrel::test
