// The bookmark picker over a bookmark file and over a Favorites folder.

#include "windows/dialogs/select_bookmark_dialog.h"

#include "engine/platform/registry_key.h"
#include "engine/platform/user_notice.h"
#include "engine/util/preferences.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

class BookmarkNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  QStringList messages;
};

void WriteFile(const QString& path, const QByteArray& contents) {
  // Creates missing parent folders, which "Work/News.url" needs. The file is closed when it goes
  // out of scope, so the contents are on disk before a dialog looks for them.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(contents);
}

// Visits every level of the tree and returns the first item with this caption, or null when there
// is none.
QTreeWidgetItem* ItemCaptioned(QTreeWidget* tree, const QString& caption) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0) == caption) return *it;
  return nullptr;
}

class SelectBookmarkTest : public ::testing::Test {
 protected:
  // The preference and the registry value both outlive the fixture, so they are cleared here to
  // keep the temporary folder's path out of later tests.
  ~SelectBookmarkTest() override {
    GetPreferences().directories.bookmarkLocation.clear();
    SetFavoritesFolder(QString());
  }
  static void SetFavoritesFolder(const QString& folder) {
    RegistryKey key;
    ASSERT_TRUE(key.Create(QString::fromLatin1(SelectBookmarkDialog::kShellFoldersKey)));
    const QString value = QString::fromLatin1(SelectBookmarkDialog::kFavoritesValue);
    // An empty folder removes the value instead of writing an empty string, which gives the tests
    // the case of no registered folder.
    if (folder.isEmpty())
      key.DeleteValue(value);
    else
      key.WriteString(value, folder);
  }
  QTemporaryDir folder;
  BookmarkNotice notice;
};

TEST_F(SelectBookmarkTest, TheBookmarkFileShowsExpandedAndOkReturnsTheEditedAddress) {
  WriteFile(folder.filePath(QStringLiteral("bookmarks.HTML")),
            "<TITLE>My Bookmarks</TITLE>\n<DL><p>\n<DT><H3 X=\"1\">Suppliers</H3>\n<DL><p>\n"
            "<DT><A HREF=\"http://acme/\">Acme</A>\n</DL><p>\n</DL><p>\n");
  // The preference names the folder, not the file, so the dialog has to find the bookmark file in
  // it.
  GetPreferences().directories.bookmarkLocation = folder.path();
  SelectBookmarkDialog dialog(SelectBookmarkDialog::kBookmarkFileMode, nullptr, &notice);
  ASSERT_FALSE(dialog.HasError());
  QTreeWidget* tree = dialog.GetTree();
  EXPECT_EQ(tree->currentItem()->text(0), "My Bookmarks");
  // Items without children are skipped, as they have nothing to expand.
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->childCount() > 0) {
      EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
    }

  tree->setCurrentItem(ItemCaptioned(tree, "Acme"));
  EXPECT_EQ(dialog.GetAddressEdit()->text(), "http://acme/");
  // A folder heading has no address, so choosing it must empty the field that "Acme" has just
  // filled.
  tree->setCurrentItem(ItemCaptioned(tree, "Suppliers"));
  EXPECT_EQ(dialog.GetAddressEdit()->text(), "");
  dialog.GetAddressEdit()->setText(QStringLiteral("http://acme/orders"));
  dialog.accept();
  // The current item is still "Suppliers", which has no address, so this result can only come from
  // the text typed into the field.
  EXPECT_EQ(dialog.GetAddress(), "http://acme/orders");
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(SelectBookmarkTest, WithoutABookmarkFileNoDialogIsShown) {
  // Covers both ways to have no file: no location set, and a folder that exists but is empty.
  // Messages are cleared on each pass, so each dialog must report exactly once.
  for (const QString& location : {QString(), folder.path()}) {
    notice.messages.clear();
    GetPreferences().directories.bookmarkLocation = location;
    SelectBookmarkDialog dialog(SelectBookmarkDialog::kBookmarkFileMode, nullptr, &notice);
    EXPECT_TRUE(dialog.HasError());
    EXPECT_EQ(notice.messages, QStringList{"Netscape Bookmark file not found."});
  }
}

TEST_F(SelectBookmarkTest, FavoritesComeFromTheRegisteredFolderAndItsAbsenceIsSaid) {
  SetFavoritesFolder(QString());
  {
    SelectBookmarkDialog dialog(SelectBookmarkDialog::kFavoritesMode, nullptr, &notice);
    EXPECT_EQ(notice.messages, QStringList{"Can't process MSIE Favorites"});
    // The root item is there even without a folder. The assertion stops the test before
    // topLevelItem(0) could return null.
    ASSERT_EQ(dialog.GetTree()->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.GetTree()->topLevelItem(0)->childCount(), 0);
    // Written for the user, not beside the program.
    EXPECT_FALSE(dialog.GetBookmarkPath().isEmpty());
  }
  notice.messages.clear();
  WriteFile(folder.filePath(QStringLiteral("Work/News.url")), "[InternetShortcut]\nURL=http://news/\n");
  // The folder is registered before the second dialog is built, as its tree is checked right after
  // construction.
  SetFavoritesFolder(folder.path());
  SelectBookmarkDialog dialog(SelectBookmarkDialog::kFavoritesMode, nullptr, &notice);
  EXPECT_TRUE(notice.messages.isEmpty());
  EXPECT_EQ(dialog.GetTree()->topLevelItem(0)->text(0), "MSIEFavorites Links");
  QTreeWidgetItem* news = ItemCaptioned(dialog.GetTree(), "News");
  ASSERT_NE(news, nullptr);
  // The caption of a subfolder is its full path with forward slashes, so the temporary path is
  // cleaned before "/Work" is added. The link itself is captioned "News", without the .url ending.
  EXPECT_EQ(news->parent()->text(0), QDir::cleanPath(folder.path()) + "/Work");
  dialog.GetTree()->setCurrentItem(news);
  // The address comes from the URL line inside the shortcut file.
  EXPECT_EQ(dialog.GetAddressEdit()->text(), "http://news/");
}

}  // namespace
}  // namespace vorrel::test
