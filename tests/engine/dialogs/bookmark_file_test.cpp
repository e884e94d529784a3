// Bookmark files read into a tree, and a Favorites folder of shortcut files
// written as such a file and read back.

#include "engine/dialogs/bookmark_file.h"
#include "engine/dialogs/favorites_file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// The folders of the path are made first, so a test can write a nested name such as
// "/Work/News.URL" directly. A failed ASSERT_TRUE returns from this helper only, and the calling
// test runs on.
void WriteFile(const QString& path, const QByteArray& contents) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(contents);
}

// Gives one line per item, indented two spaces per level with the root at level 0, so one string
// comparison checks captions, addresses, order and nesting together. It calls itself for each
// level of children.
QString Outline(const BookmarkItem& item, int depth = 0) {
  QString text = QString(depth * 2, u' ') + item.caption;
  if (!item.folder && !item.address.isEmpty()) text += QStringLiteral(" -> ") + item.address;
  text += u'\n';
  for (const BookmarkItem& child : item.children) text += Outline(child, depth + 1);
  return text;
}

TEST(BookmarkFile, FoldersAndLinksNestAsTheFileDoesWithOrWithoutATitle) {
  QTemporaryDir folder;
  // Beside well-formed entries the body holds a link and a heading without any quote character, a
  // folder with nothing in it, and a rule line. The unquoted lines are expected back whole as
  // captions, and the rule gives no item.
  const QByteArray body =
      "<DL><p>\n"
      "    <DT><H3 ADD_DATE=\"1\">Work</H3>\n"
      "    <DL><p>\n"
      "        <DT><A HREF=\"http://intranet/\" ADD_DATE=\"2\">Intranet</A>\n"
      "        <DT><A NOQUOTES>plain caption\n"
      "    </DL><p>\n"
      "    <DT><A HREF=\"https://example.org/a?b=1\">Example</A>\n"
      "    <DT><H3 FOLDED>Unquoted folder line</H3>\n"
      "    <DL><p>\n"
      "    </DL><p>\n"
      "    <HR>\n"
      "</DL><p>\n";
  struct Case {
    const char* name;
    QByteArray head;
    const char* root;
  };
  // Only the TITLE element names the root: the untitled head still has its H1 text, yet NO_TITLE
  // is expected.
  const Case cases[] = {{"titled", "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n", "Bookmarks"},
                        {"untitled", "<H1>Bookmarks</H1>\n", "NO_TITLE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.filePath(QString::fromLatin1(c.name));
    WriteFile(path, c.head + body);
    const std::optional<BookmarkItem> root = ReadBookmarkFile(path);
    ASSERT_TRUE(root.has_value());
    // The unquoted link shows its whole trimmed line twice, as caption and as address. Example
    // stands level with Work, which shows that the closing tag ended the folder.
    EXPECT_EQ(Outline(*root).toStdString(), std::string(c.root) +
                                                "\n  Work\n    Intranet -> http://intranet/\n"
                                                "    <DT><A NOQUOTES>plain caption -> <DT><A NOQUOTES>plain caption\n"
                                                "  Example -> https://example.org/a?b=1\n"
                                                "  <DT><H3 FOLDED>Unquoted folder line</H3>\n");
  }
  EXPECT_FALSE(ReadBookmarkFile(folder.filePath(QStringLiteral("missing"))).has_value());
}

TEST(BookmarkFile, DeepNestingAndStrayClosingTagsDoNotBreakTheReader) {
  QTemporaryDir folder;
  // These closing tags come before any folder is open, so the reader has to stay at the root when
  // there is nothing to leave.
  QByteArray text = "</DL>\n</DL>\n";
  // No folder is closed again, so the text ends with 20000 of them open.
  for (int i = 0; i < 20000; ++i) text += "<DT><H3 \"x\">f</H3>\n<DL>\n";
  text += "<DT><A HREF=\"http://deep/\">deep</A>\n";
  const QString path = folder.filePath(QStringLiteral("deep.html"));
  WriteFile(path, text);
  std::optional<BookmarkItem> root = ReadBookmarkFile(path);
  ASSERT_TRUE(root.has_value());
  int depth = 0;
  // Follows first children in a loop instead of using Outline, whose recursion would go as deep as
  // the tree.
  const BookmarkItem* item = &*root;
  while (!item->children.empty()) {
    item = &item->children.front();
    ++depth;
  }
  // 20000 folders and the link inside the innermost one.
  EXPECT_EQ(depth, 20001);
  EXPECT_EQ(item->address, "http://deep/");
}

TEST(FavoritesFileWriter, WritesFolderHeadingsAndLinksOneTabDeeperPerLevel) {
  QTemporaryDir favorites;
  const QString top = favorites.filePath(QStringLiteral("Favorites"));
  WriteFile(top + QStringLiteral("/Vendor.url"), "[InternetShortcut]\r\nURL=http://vendor.example/\r\n");
  // Extension and key are in other cases, spaces surround the equals sign, and a BASEURL in an
  // earlier section must not be taken for the address.
  WriteFile(top + QStringLiteral("/Work/News.URL"), "[DEFAULT]\nBASEURL=x\n[InternetShortcut]\nurl = http://news/\n");
  // Has the right section but no URL, so it must give no link.
  WriteFile(top + QStringLiteral("/Work/Broken.url"), "[InternetShortcut]\nIconIndex=0\n");
  WriteFile(top + QStringLiteral("/Work/readme.txt"), "not a shortcut");
  WriteFile(top + QStringLiteral("/.hidden/Secret.url"), "[InternetShortcut]\nURL=http://secret/\n");
  const QString output = favorites.filePath(QStringLiteral("MSFavor.htm"));
  {
    // The block destroys the writer before the file is opened for reading.
    FavoritesFileWriter writer(output);
    ASSERT_FALSE(writer.HasError());
    writer.Write(top);
  }
  QFile file(output);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(text.startsWith("<!DOCTYPE MSIEFavorites-Outline-2>\n"));
  // A folder heading carries the full path, a link only the file name without its extension. The
  // text file, the shortcut without an address and the hidden folder are absent.
  const QString folders = "<H1>" + top + "</H1>\n<DL><p>\n"
                          "\t<DT><A HREF=\"http://vendor.example/\">Vendor</A>\n"
                          "\t<DT><H3 \"Folder\">" + top + "/Work</H3>\n\t<DL><p>\n"
                          "\t\t<DT><A HREF=\"http://news/\">News</A>\n"
                          "\t</DL><p>\n</DL><p>\n";
  EXPECT_TRUE(text.endsWith(folders)) << text.toStdString();

  const std::optional<BookmarkItem> root = ReadBookmarkFile(output);
  ASSERT_TRUE(root.has_value());
  // The top folder adds no level of its own: its contents hang directly below the root.
  EXPECT_EQ(Outline(*root).toStdString(), ("MSIEFavorites Links\n  Vendor -> http://vendor.example/\n  " + top +
                                            "/Work\n    News -> http://news/\n")
                                               .toStdString());
  // The folder of the output path does not exist, so the error has to show right after
  // construction.
  EXPECT_TRUE(FavoritesFileWriter(favorites.filePath(QStringLiteral("no/such/folder/f.htm"))).HasError());
}

}  // namespace
}  // namespace vorrel
