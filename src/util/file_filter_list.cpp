/*
 * Picks one constant table of file types by the kind of dialog and reads from it both the dialog's
 * filter text and the type of a given path. An object holds just a pointer to its table. Row order
 * matters twice: it is the order of the filter texts, and the first matching row decides the type.
 */
#include "util/file_filter_list.h"

#include "platform/string_table.h"

namespace vorrel {

namespace {

// Both loops stop only at this id, so a table without this last row would be read past its end.
constexpr FileFilterList::FileType kEndOfTable{kFileTypeNone, ""};

// Everything File Open accepts. XLS stands twice: the first row wins a
// look-up by extension.
constexpr FileFilterList::FileType kOpenAnyDocumentTable[] = {
    {kFileTypeDocument, "VRD"},
    {kFileTypeOldRelease, "VRL"},
    {kFileTypeControlDocument, "XVD"},
    {kFileTypeExcel, "XLS"},
    {kFileTypeDbase, "DBF"},
    {kFileTypeText, "TXT"},
    {kFileTypeStepTableCsv, "CSV"},
    {kFileTypeStepTableExcel, "XLS"},
    {kFileTypeXmlDocument, "VRX"},
    {kFileTypeXml, "XML"},
    kEndOfTable,
};

// TIFF and TIF need a row each because whole extensions are compared.
constexpr FileFilterList::FileType kPicturesTable[] = {
    {kFileTypeJpeg, "JPG"},
    {kFileTypeEnhancedMetafile, "EMF"},
    {kFileTypeWindowsMetafile, "WMF"},
    {kFileTypeBitmap, "BMP"},
    {kFileTypeTiff, "TIFF"},
    {kFileTypeTif, "TIF"},
    kEndOfTable,
};

constexpr FileFilterList::FileType kMainDocumentTable[] = {
    {kFileTypeDocument, "VRD"},
    kEndOfTable,
};

// XLS stands twice here too: step tables (6564) before datasheets (242).
constexpr FileFilterList::FileType kExportDocumentTable[] = {
    {kFileTypeOldRelease, "VRL"},
    {kFileTypeText, "TXT"},
    {kFileTypeStepTableCsv, "CSV"},
    {kFileTypeStepTableExcel, "XLS"},
    {kFileTypeDatasheet, "XLS"},
    {kFileTypeEnhancedMetafile, "EMF"},
    {kFileTypeJpeg, "JPG"},
    {kFileTypeBitmap, "BMP"},
    {kFileTypePng, "PNG"},
    {kFileTypeGif, "GIF"},
    {kFileTypeTiff, "TIFF"},
    {kFileTypeXmlDocument, "VRX"},
    {kFileTypeXml, "XML"},
    kEndOfTable,
};

// The batch processor and Import Layer take the same two kinds of document.
constexpr FileFilterList::FileType kDocumentsTable[] = {
    {kFileTypeDocument, "VRD"},
    {kFileTypeOrgChart, "VRO"},
    kEndOfTable,
};

constexpr FileFilterList::FileType kExportToExcelTable[] = {
    {kFileTypeExcel, "XLS"},
    kEndOfTable,
};

// CSV means kFileTypeCsv here but kFileTypeStepTableCsv in the open and export tables, so a type
// depends on the dialog kind as well as the extension.
constexpr FileFilterList::FileType kExportToCsvTable[] = {
    {kFileTypeCsv, "CSV"},
    kEndOfTable,
};

constexpr FileFilterList::FileType kDataImportTable[] = {
    {kFileTypeExcel, "XLS"},
    {kFileTypeTabbedText, "TXT"},
    kEndOfTable,
};

// Gives unknown kinds an empty filter and no match, and keeps m_table from being null.
constexpr FileFilterList::FileType kEmptyTable[] = {kEndOfTable};

}  // namespace

FileFilterList::FileFilterList(int kind) : m_table(GetTypeTable(kind)) {}

const FileFilterList::FileType* FileFilterList::GetTypeTable(int kind) {
  switch (kind) {
    case kOpenAnyDocument:
      return kOpenAnyDocumentTable;
    case kMainDocument:
      return kMainDocumentTable;
    case kExportDocument:
      return kExportDocumentTable;
    case kBatchDocuments:
    case kImportLayer:
      return kDocumentsTable;
    case kPictures:
      return kPicturesTable;
    case kExportToExcel:
      return kExportToExcelTable;
    case kExportToCsv:
      return kExportToCsvTable;
    case kDataImport:
      return kDataImportTable;
    default:
      return kEmptyTable;
  }
}

QString FileFilterList::GetFilterText() const {
  QString filter;
  // The row's code serves as the string id. Nothing is put between the texts, so any separator
  // must be part of the strings.
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row) filter += LoadResourceString(row->id);
  return filter;
}

int FileFilterList::GetFileType(const QString& path) const {
  if (path.isEmpty()) return kFileTypeNone;
  // The tables hold upper-case extensions, so "plan.vrd" is compared as "VRD" and gives
  // kFileTypeDocument.
  const QString extension = GetExtensionOf(path).toUpper();
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row) {
    // In the export table "XLS" gives 6564; the later row 242 is not reached by extension and adds
    // only its filter text.
    if (extension == QLatin1StringView(row->extension)) return row->id;
  }
  return kFileTypeNone;
}

QString FileFilterList::GetExtensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  // A path that ends in a dot gives an empty extension, which matches no row, as the end row is
  // not compared.
  return dot < 0 ? QString() : path.mid(dot + 1);
}

}  // namespace vorrel
