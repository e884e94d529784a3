/*
 * Runs one small ini file through PrivateProfile's readers to check which lines count, how names
 * are matched and how an absent entry is told from an empty one.
 */
#include "engine/platform/private_profile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TEST(PrivateProfile, ReadsSectionsAndKeysWithoutRegardToCase) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("site.inf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Besides plain entries it holds a key before any section, padded names and values, a comment, a
  // line without an equals sign, and a key and a section that appear twice.
  file.write("stray=before any section\r\n[ Data Sources ]\r\n; a comment=no\r\nOne = Sales \r\ntwo=\r\n"
             "junk\r\nONE=again\r\n[data sources]\r\nthree=later\r\n[Other]\r\nx=y\r\n");
  file.close();
  // The first of two equal keys wins, and the blanks around its name and value are dropped.
  EXPECT_EQ(PrivateProfile::ReadString(path, QStringLiteral("DATA SOURCES"), QStringLiteral("one")),
            QStringLiteral("Sales"));
  // A key with nothing after its equals sign is present, so the answer is an empty string and not
  // nullopt.
  EXPECT_EQ(PrivateProfile::ReadString(path, QStringLiteral("Data Sources"), QStringLiteral("two")), QString());
  // A repeated section is not merged into the first, so its keys are not found.
  EXPECT_EQ(PrivateProfile::ReadString(path, QStringLiteral("Data Sources"), QStringLiteral("three")), std::nullopt);
  EXPECT_EQ(PrivateProfile::ReadString(path, QStringLiteral("Other"), QStringLiteral("x")), QStringLiteral("y"));
  EXPECT_EQ(PrivateProfile::ReadKeys(path, QStringLiteral("data sources")), (QStringList{"One", "two"}));
  EXPECT_EQ(PrivateProfile::ReadKeys(path, QStringLiteral("Missing")), std::nullopt);
  EXPECT_EQ(PrivateProfile::ReadKeys(dir.filePath(QStringLiteral("none.inf")), QStringLiteral("Other")), std::nullopt);
}

}  // namespace
}  // namespace vorrel
