/*
 * Checks a list of recent paths that is saved to the registry under kKey and read back by further
 * objects on the same key, as after a restart. The fixture deletes the stored list before each
 * test, so a test loads only what it saved itself.
 */
#include "engine/app/recent_file_list.h"

#include "engine/platform/registry_key.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

const QString kKey = QStringLiteral("Software\\KELMONT\\VORREL\\RecentTest");

class RecentFileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegistryKey key;
    if (key.Open(kKey)) key.DeleteSubKey(QStringLiteral("Recent File List"));
  }
};

TEST_F(RecentFileListTest, KeepsFourMostRecentFirstAndSurvivesARestart) {
  RecentFileList list(kKey);
  // Six adds leave four entries: /e.vrd pushes out /a.vrd, and the second /c.vrd moves to the
  // front instead of appearing twice.
  for (const char* path : {"/a.vrd", "/b.vrd", "/c.vrd", "/d.vrd", "/e.vrd", "/c.vrd"}) list.Add(path);
  EXPECT_EQ(list.GetPaths(), (QStringList{"/c.vrd", "/e.vrd", "/d.vrd", "/b.vrd"}));
  list.Save();

  RecentFileList again(kKey);
  again.Load();
  EXPECT_EQ(again.GetPaths(), list.GetPaths());
  RegistryKey key;
  ASSERT_TRUE(key.Open(kKey + QStringLiteral("\\Recent File List")));
  QString first;
  EXPECT_TRUE(key.ReadString(QStringLiteral("File1"), first));
  EXPECT_EQ(first, QStringLiteral("/c.vrd"));

  again.Remove(0);
  // Index 9 lies past the three paths still held, so this call must change nothing.
  again.Remove(9);
  again.Save();
  RecentFileList third(kKey);
  third.Load();
  EXPECT_EQ(third.GetPaths(), (QStringList{"/e.vrd", "/d.vrd", "/b.vrd"}));
}

TEST_F(RecentFileListTest, TwoSpellingsOfOneFileAreOneEntry) {
  QTemporaryDir dir;
  QFile file(dir.filePath(QStringLiteral("a.vrd")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  RecentFileList list(kKey);
  list.Add(dir.filePath(QStringLiteral("a.vrd")));
  // The file exists by now, and this path leads to it through an extra "." step.
  list.Add(dir.path() + QStringLiteral("/./a.vrd"));
  EXPECT_EQ(list.GetSize(), 1);
  // Names that differ by case are different files here.
  list.Add(dir.filePath(QStringLiteral("A.vrd")));
  EXPECT_EQ(list.GetSize(), 2);
}

}  // namespace
}  // namespace vorrel::test
