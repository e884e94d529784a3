#pragma once

// The file types that one kind of file dialog offers. Each type is a code
// paired with the upper-case extension it is recognised by; the code is
// also the string id of the type's filter text.

#include <QString>

namespace vorrel {

// Type codes that callers and the filter texts depend on.
enum FileTypeCode : int {
  kFileTypeNone = -1,
  kFileTypeXml = 132,
  kFileTypeDatasheet = 242,
  kFileTypeOldRelease = 6003,
  kFileTypeDocument = 6004,
  kFileTypeText = 6006,
  kFileTypeEnhancedMetafile = 6007,
  kFileTypeJpeg = 6013,
  kFileTypeBitmap = 6014,
  kFileTypeOrgChart = 6017,
  kFileTypeExcel = 6019,
  kFileTypeCsv = 6021,
  kFileTypeDbase = 6542,
  kFileTypeWindowsMetafile = 6543,
  kFileTypeStepTableCsv = 6563,
  kFileTypeStepTableExcel = 6564,
  kFileTypeTabbedText = 6714,
  kFileTypeControlDocument = 6737,
  kFileTypePng = 6767,
  kFileTypeGif = 6768,
  kFileTypeTiff = 6769,
  kFileTypeTif = 6833,
  kFileTypeXmlDocument = 33410,
};

class FileFilterList {
 public:
  // Dialog kinds; each selects one type table.
  enum Kind : int {
    kOpenAnyDocument = 0,
    kMainDocument = 1,
    kExportDocument = 2,
    kBatchDocuments = 3,
    kPictures = 4,
    kImportLayer = 5,
    kExportToExcel = 6,
    kExportToCsv = 7,
    kDataImport = 8,
  };

  // One row of a type table; a table ends with the row {kFileTypeNone, ""}.
  struct FileType {
    int id;
    const char* extension;  // upper case, without the dot
  };

  explicit FileFilterList(int kind);

  // The table of a kind; kinds without a table give an empty one.
  static const FileType* GetTypeTable(int kind);

  // The filter of a file dialog: the texts of the rows' codes, in row order.
  QString GetFilterText() const;

  // The code of the first row whose extension equals the path's extension
  // without regard to case; kFileTypeNone for an empty path or no match.
  int GetFileType(const QString& path) const;

  // The text after the last "." anywhere in the path, empty without one.
  // A dot in a directory name therefore gives no usable extension.
  static QString GetExtensionOf(const QString& path);

 private:
  const FileType* m_table;
};

}  // namespace vorrel
