#pragma once

// The file types that one kind of file dialog offers. Each type is a code
// paired with the upper-case extension it is recognised by; the code is
// also the string id of the type's filter text.

#include <QString>
#include <QStringList>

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

  // The export dialog offers "Output File per Page" from this one-based
  // filter on (the page images); the filters before it write one file.
  static constexpr int kFirstPageImageFilter = 6;

  // The table of a kind; kinds without a table give an empty one.
  static const FileType* GetTypeTable(int kind);

  // The filter of a file dialog: the texts of the rows' codes, in row
  // order, each "description|pattern|"; a row without a text is left out.
  QString GetFilterText() const;
  // The same filter as the name filters of a Qt file dialog, in row order.
  QStringList GetNameFilters() const;

  // The code of the first row whose extension equals the path's extension
  // without regard to case; kFileTypeNone for an empty path or no match.
  int GetFileType(const QString& path) const;
  // The path is not empty and its type is one of the table's.
  bool IsKnownFile(const QString& path) const;
  // The text is one of the table's extensions in any case; false when empty.
  bool IsKnownExtension(const QString& extension) const;
  // The extension of the row at a zero-based position; empty out of range.
  QString GetExtensionAt(int index) const;
  // Completes a name typed without a known extension: empty for an empty
  // path; the path as it is when extension is one of the table's; else
  // "path.ext" with the extension of the filter at the one-based index,
  // empty when there is no such filter.
  QString EnsureExtension(const QString& path, const QString& extension, int filterIndex) const;

  // The text after the last "." of the path's file-name part, empty
  // without one: a dot in a folder name (".config") is no extension.
  static QString GetExtensionOf(const QString& path);

  // Splits the paths chosen in a multiple selection with the one-based
  // filter index: existing files of the table's types go to the files, the
  // others to rejected, each followed by CR LF. A path without an
  // extension is completed by the chosen filter first.
  void AcceptChosenFiles(const QStringList& paths, int filterIndex);

  // --- The file dialogs (run by the window seam of file_dialog_runner.h).
  // The export dialog with its option panel; the chosen name completed by
  // the filter, empty on cancel. Sets the datasheet and page-files flags.
  QString AskExportFileName(const QString& title);
  // One file to read; empty on cancel.
  QString AskOpenFileName(const QString& title);
  // Several files, with the batch or import panel of the kind; false on
  // cancel. The results land in the files, rejected, batch type and drill
  // down members.
  bool RunOpenDialog(const QString& title);

  // --- What the dialogs leave behind.
  // The export dialog's initial name; the caller sets it.
  QString m_fileName;
  // "Batch Type" after a batch dialog: 0 OpenDocument, 1 PrintDiagram,
  // 2 PrintEditor; -1 before.
  int m_batchType = -1;
  int m_drillDown = 0;
  QStringList m_files;
  QString m_rejected;
  // 1 when the export dialog was last switched to the "Datasheet" filter,
  // 0 when to the step-table spreadsheet filter or to neither.
  int m_datasheetChosen = 0;
  // 1 when the export dialog was accepted with a filter that showed
  // "Output File per Page", so that its setting is the user's choice.
  int m_pageFilesOffered = 0;

 private:
  const FileType* m_table;
  int m_kind;
};

}  // namespace vorrel
