/*
 * Checks how a path becomes a numeric file type for a given filter kind, and how the extension is
 * cut out of it. The first test runs a table through GetFileType, and the second calls
 * GetExtensionOf directly.
 */
#include "util/file_filter_list.h"

#include <gtest/gtest.h>

using vorrel::FileFilterList;

// The kind counts as well as the extension: "pic.jpg" is -1 for kOpenAnyDocument while "pic.JPG"
// is 6013 for kPictures. The result is also -1 for an empty path, a missing dot and an empty
// extension.
TEST(FileFilterList, TypesPathsByTheirExtensionInAnyCase) {
  const struct {
    int kind;
    const char* path;
    int type;
  } cases[] = {
      {FileFilterList::kOpenAnyDocument, "C:\\a\\b.Vrd", 6004},
      {FileFilterList::kOpenAnyDocument, "/home/me/b.vrd", 6004},
      {FileFilterList::kOpenAnyDocument, "b.xls", 6019},  // the first of the two XLS rows
      {FileFilterList::kOpenAnyDocument, "steps.CSV", 6563},
      {FileFilterList::kOpenAnyDocument, "old.vrl", 6003},
      {FileFilterList::kOpenAnyDocument, "ctl.xvd", 6737},
      {FileFilterList::kOpenAnyDocument, "table.dbf", 6542},
      {FileFilterList::kOpenAnyDocument, "notes.txt", 6006},
      {FileFilterList::kOpenAnyDocument, "doc.vrx", 33410},
      {FileFilterList::kOpenAnyDocument, "doc.xml", 132},
      {FileFilterList::kOpenAnyDocument, "pic.jpg", -1},
      {FileFilterList::kPictures, "pic.JPG", 6013},
      {FileFilterList::kPictures, "pic.emf", 6007},
      {FileFilterList::kPictures, "pic.wmf", 6543},
      {FileFilterList::kPictures, "pic.bmp", 6014},
      {FileFilterList::kPictures, "pic.tiff", 6769},
      {FileFilterList::kPictures, "pic.tif", 6833},
      {FileFilterList::kPictures, "pic.jpeg", -1},
      {FileFilterList::kPictures, "pic.png", -1},
      {FileFilterList::kPictures, "", -1},
      {FileFilterList::kPictures, "jpg", -1},  // no dot
      {FileFilterList::kPictures, "pic.", -1},
      {FileFilterList::kOpenAnyDocument, "C:\\dir.vrd\\file", -1},  // the extension is "vrd\file"
      {FileFilterList::kOpenAnyDocument, "/dir.vrd/file", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileFilterList(c.kind).GetFileType(QString::fromLatin1(c.path)), c.type)
        << "kind " << c.kind << " " << c.path;
  }
}

TEST(FileFilterList, ExtensionIsTheTextAfterTheLastDotAnywhere) {
  // The path is not split into folders first, so a dot in a folder name counts. Letter case is
  // kept here ("Txt"), so ignoring case is up to the type lookup.
  EXPECT_EQ(FileFilterList::GetExtensionOf(QStringLiteral("C:\\dir.old\\file")), QStringLiteral("old\\file"));
  EXPECT_EQ(FileFilterList::GetExtensionOf(QStringLiteral("a.b.Txt")), QStringLiteral("Txt"));
  EXPECT_EQ(FileFilterList::GetExtensionOf(QStringLiteral("file")), QString());
}
