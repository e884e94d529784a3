/*
 * Checks the tables that tie file extensions to type ids, one table for each kind of file dialog.
 * The kind given to the constructor picks the table; lookups, extension checks, name completion
 * and filter texts then all work from its rows. Row order matters: it decides which id wins for a
 * repeated extension, and which row a dialog's filter index means. An unknown kind is allowed and
 * acts like an empty table.
 */
#include "engine/util/file_filter_list.h"

#include "engine/platform/string_table.h"

#include <gtest/gtest.h>

using vorrel::FileFilterList;

// The rows of the kind are searched in order and the first with the same extension gives the id,
// or -1 if there is none. The whole extension must match, so "jpeg" is not found under JPG, while
// "tif" and "tiff" have rows of their own. The same extension can have another id in another kind:
// "xls" is 6019 when opening and 6564 when exporting.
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
      {FileFilterList::kMainDocument, "a.vrd", 6004},
      {FileFilterList::kMainDocument, "a.vro", -1},
      {FileFilterList::kExportDocument, "a.xls", 6564},  // step tables before datasheets
      {FileFilterList::kExportDocument, "a.png", 6767},
      {FileFilterList::kExportDocument, "a.gif", 6768},
      {FileFilterList::kExportDocument, "a.tif", -1},
      {FileFilterList::kExportDocument, "a.vrd", -1},
      {FileFilterList::kBatchDocuments, "a.vro", 6017},
      {FileFilterList::kImportLayer, "a.VRD", 6004},
      {FileFilterList::kImportLayer, "a.vrl", -1},
      {FileFilterList::kExportToExcel, "a.xls", 6019},
      {FileFilterList::kExportToCsv, "a.csv", 6021},
      {FileFilterList::kDataImport, "a.txt", 6714},
      {FileFilterList::kDataImport, "a.xls", 6019},
      {9, "a.vrd", -1},
      {-1, "a.vrd", -1},
      {FileFilterList::kOpenAnyDocument, "C:\\dir.vrd\\file", -1},  // the extension is "vrd\file"
      {FileFilterList::kOpenAnyDocument, "/dir.vrd/file", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileFilterList(c.kind).GetFileType(QString::fromLatin1(c.path)), c.type)
        << "kind " << c.kind << " " << c.path;
  }
}

// Looks for the last dot after the last separator of either style, so the dots in "dir.old" and
// ".config" do not count. The case is kept: "a.b.Txt" gives "Txt". Without a dot in the name part
// the result is empty.
TEST(FileFilterList, ExtensionIsTakenFromTheFileNamePartOnly) {
  const struct {
    const char* path;
    const char* extension;
  } cases[] = {
      {"C:\\dir.old\\file", ""},
      {"/home/me/.config/plan", ""},
      {"/home/me/.config/plan.vrd", "vrd"},
      {"a.b.Txt", "Txt"},
      {"file", ""},
      {"dir.x/", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileFilterList::GetExtensionOf(QString::fromLatin1(c.path)), QLatin1StringView(c.extension)) << c.path;
}

TEST(FileFilterList, KnowsItsExtensionsAndFilesInAnyCase) {
  const FileFilterList open(FileFilterList::kOpenAnyDocument);
  EXPECT_TRUE(open.IsKnownExtension(QStringLiteral("vRd")));
  EXPECT_TRUE(open.IsKnownExtension(QStringLiteral("XLS")));
  // An empty extension is unknown, so a name without one is not taken for a document.
  EXPECT_FALSE(open.IsKnownExtension(QString()));
  // A mere beginning of "VRD" is no match.
  EXPECT_FALSE(open.IsKnownExtension(QStringLiteral("vr")));
  EXPECT_TRUE(open.IsKnownFile(QStringLiteral("/x/plan.VRX")));
  EXPECT_FALSE(open.IsKnownFile(QString()));
  EXPECT_FALSE(open.IsKnownFile(QStringLiteral("/x/plan.png")));
  EXPECT_EQ(open.GetExtensionAt(0), QStringLiteral("VRD"));
  EXPECT_EQ(open.GetExtensionAt(9), QStringLiteral("XML"));
  // The kind has ten rows, 0 to 9; an index past either end gives an empty string.
  EXPECT_EQ(open.GetExtensionAt(10), QString());
  EXPECT_EQ(open.GetExtensionAt(-1), QString());
}

// Filter indexes count from 1, as file dialogs report them, so 1 gives the first row's "vrl" and
// 13 the last row's "xml". Both 0 and 14 match no row and give an empty name. A typed extension
// that the kind knows keeps the name as it is, whatever the filter; one it does not know stays,
// and the filter's extension is added behind it.
TEST(FileFilterList, EnsureExtensionCompletesNamesByTheChosenFilter) {
  const FileFilterList exports(FileFilterList::kExportDocument);
  const struct {
    const char* path;
    const char* typed;
    int filterIndex;
    const char* result;
  } cases[] = {
      {"plan.doc", "doc", 2, "plan.doc.txt"},  // Text Files
      {"plan.jpg", "jpg", 2, "plan.jpg"},      // JPG is an export type
      {"plan", "", 1, "plan.vrl"},
      {"plan", "", 13, "plan.xml"},
      {"plan", "", 14, ""},  // no such filter
      {"plan", "", 0, ""},
      {"", "", 1, ""},
      {"/home/me/.config/plan", "", 9, "/home/me/.config/plan.png"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(exports.EnsureExtension(QString::fromLatin1(c.path), QString::fromLatin1(c.typed), c.filterIndex),
              QLatin1StringView(c.result))
        << c.path << " " << c.filterIndex;
  }
}

// These are the descriptions alone, without the patterns between bars that the filter text has.
// Their order must match the rows, because the chosen position is used as a row number.
TEST(FileFilterList, NameFiltersFollowTheTableOrder) {
  EXPECT_EQ(FileFilterList(FileFilterList::kBatchDocuments).GetNameFilters(),
            QStringList({QStringLiteral("Vorrel Files (*.vrd)"), QStringLiteral("Vorrel OrgChart Files (*.vro)")}));
  EXPECT_TRUE(FileFilterList(9).GetNameFilters().isEmpty());
}

// Each row adds a description and a pattern, both closed by a bar, so rows can simply be joined
// and the text ends in a bar.
TEST(FileFilterList, FilterIsTheRowTextsInRowOrder) {
  EXPECT_EQ(FileFilterList(FileFilterList::kDataImport).GetFilterText(),
            QStringLiteral("Excel Files (*.xls)|*.xls|Tabbed Text Files (*.txt)|*.txt|"));
  EXPECT_EQ(FileFilterList(FileFilterList::kBatchDocuments).GetFilterText(),
            QStringLiteral("Vorrel Files (*.vrd)|*.vrd|Vorrel OrgChart Files (*.vro)|*.vro|"));
  EXPECT_EQ(FileFilterList(9).GetFilterText(), QString());
  // Every row of every kind has its filter text.
  for (int kind = 0; kind <= 8; ++kind) {
    // A row with id -1 ends each table; without it this loop would run past the end.
    for (const auto* row = FileFilterList::GetTypeTable(kind); row->id != -1; ++row) {
      EXPECT_TRUE(vorrel::HasResourceString(row->id)) << row->id;
      // Ties the string resource to the table: a row with extension VRD needs a text ending in
      // "|*.vrd|". Changing an extension in one place and not the other fails here.
      EXPECT_TRUE(vorrel::LoadResourceString(row->id).endsWith(QStringLiteral("|*.") +
                                                               QString::fromLatin1(row->extension).toLower() + "|"))
          << row->id;
    }
  }
}
