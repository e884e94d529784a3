/*
 * Checks the lookup of resource strings by id, and that the tab-separated files they are listed in
 * do not use an id twice.
 */
#include "engine/platform/string_table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>

TEST(StringTable, FindsTextsByIdAndGivesEmptyForUnknownIds) {
  EXPECT_EQ(vorrel::LoadResourceString(128), QStringLiteral("Vorrel"));
  EXPECT_EQ(vorrel::LoadResourceString(6830), QStringLiteral("N/A"));
  EXPECT_TRUE(vorrel::LoadResourceString(-12345).isEmpty());
  // Tells an unknown id from a known one whose text is empty, which LoadResourceString alone
  // cannot.
  EXPECT_FALSE(vorrel::HasResourceString(-12345));
}

TEST(StringTable, NoIdIsGivenTwoTextsAcrossTheFiles) {
  // Maps each id to the file it was last seen in, so a clash can name both files. It spans the
  // files, as ids must be unique across them.
  QHash<int, QString> seen;
  const QDir dir(QStringLiteral(":/vorrel/strings"));
  for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files)) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString& line : lines) {
      if (line.isEmpty() || line.startsWith(u'#')) continue;
      bool ok = false;
      // The id is the part before the first tab.
      const int id = line.section(u'\t', 0, 0).toInt(&ok);
      ASSERT_TRUE(ok) << name.toStdString() << ": " << line.toStdString();
      EXPECT_FALSE(seen.contains(id)) << "id " << id << " in " << name.toStdString() << " and "
                                      << seen.value(id).toStdString();
      seen.insert(id, name);
    }
  }
}
