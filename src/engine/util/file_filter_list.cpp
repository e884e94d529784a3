/*
 * Turns a dialog kind into a fixed table of file types and uses that table for the dialog's
 * filter, for recognising files and for completing typed names. A dialog method builds a request
 * from the table, hands it to the process's runner and passes what comes back through
 * EnsureExtension or AcceptChosenFiles, so row order has to match the dialog's filter positions.
 * What a caller needs beyond the return value stays in the public members. The runner and the
 * dialog settings are shared by the whole process and are defined at the end.
 */
#include "engine/util/file_filter_list.h"

#include "engine/platform/string_table.h"
#include "engine/util/file_dialog_runner.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_functions.h"

#include <QFileInfo>

namespace vorrel {

namespace {

// Closes a table. The loops stop on the id and never compare this row's extension, so a table
// without it would be read past its end.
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

// TIFF and TIF need separate rows because an extension must match a row in full.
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
    {kFileTypeOldRelease, "VRL"},   {kFileTypeText, "TXT"},
    {kFileTypeStepTableCsv, "CSV"}, {kFileTypeStepTableExcel, "XLS"},
    {kFileTypeDatasheet, "XLS"},    {kFileTypeEnhancedMetafile, "EMF"},
    {kFileTypeJpeg, "JPG"},         {kFileTypeBitmap, "BMP"},
    {kFileTypePng, "PNG"},          {kFileTypeGif, "GIF"},
    {kFileTypeTiff, "TIFF"},        {kFileTypeXmlDocument, "VRX"},
    {kFileTypeXml, "XML"},          kEndOfTable,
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

// The same extension as the step-table CSV rows above but another code, so a look-up for "a.csv"
// gives 6021 here and 6563 in the export table.
constexpr FileFilterList::FileType kExportToCsvTable[] = {
    {kFileTypeCsv, "CSV"},
    kEndOfTable,
};

constexpr FileFilterList::FileType kDataImportTable[] = {
    {kFileTypeExcel, "XLS"},
    {kFileTypeTabbedText, "TXT"},
    kEndOfTable,
};

// Even a kind without types gets a terminated table, so the loops need no null check; its filter
// text is empty and the dialog methods return before running anything.
constexpr FileFilterList::FileType kEmptyTable[] = {kEndOfTable};

}  // namespace

// The table has static storage, so the list keeps a plain pointer to it and frees nothing.
FileFilterList::FileFilterList(int kind) : m_table(GetTypeTable(kind)), m_kind(kind) {}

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
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row) filter += LoadResourceString(row->id);
  return filter;
}

// The first matching row decides: "plan.xls" is 6019 in the File Open table, where the Excel row
// precedes the step-table row, but 6564 in the export table.
int FileFilterList::GetFileType(const QString& path) const {
  if (path.isEmpty()) return kFileTypeNone;
  const QString extension = GetExtensionOf(path).toUpper();
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row) {
    if (extension == QLatin1StringView(row->extension)) return row->id;
  }
  return kFileTypeNone;
}

QStringList FileFilterList::GetNameFilters() const {
  // Descriptions and patterns alternate; a description names its pattern
  // in parentheses, which is all a Qt name filter needs.
  const QStringList parts = GetFilterText().split(u'|');
  QStringList filters;
  // The text ends with a bar, so "A|a|B|b|" splits into five parts; the step of two takes parts 0
  // and 2, and the bound drops the empty last one.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters.append(parts[i]);
  return filters;
}

bool FileFilterList::IsKnownFile(const QString& path) const {
  return !path.isEmpty() && GetFileType(path) != kFileTypeNone;
}

bool FileFilterList::IsKnownExtension(const QString& extension) const {
  if (extension.isEmpty()) return false;
  const QString upper = extension.toUpper();
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row) {
    if (upper == QLatin1StringView(row->extension)) return true;
  }
  return false;
}

// Counts the index down while walking the rows, so a position past the last row meets the
// terminator and gives an empty text. In the export table index 2 gives "CSV".
QString FileFilterList::GetExtensionAt(int index) const {
  if (index < 0) return {};
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row, --index) {
    if (index == 0) return QString::fromLatin1(row->extension);
  }
  return {};
}

QString FileFilterList::EnsureExtension(const QString& path, const QString& extension, int filterIndex) const {
  if (path.isEmpty()) return {};
  // A known extension wins over the chosen filter: "plan.jpg" stays as it is even when the EMF
  // filter is selected.
  if (IsKnownExtension(extension)) return path;
  // The dialog counts filters from 1 and the rows from 0. In the export table "plan" with filter 3
  // becomes "plan.csv", and "plan.v2" with filter 6 becomes "plan.v2.emf", since an unknown
  // extension is kept as part of the name.
  const QString added = GetExtensionAt(filterIndex - 1);
  // Lower case, as the filters' own patterns write it: names on this
  // system's disks are case-sensitive.
  return added.isEmpty() ? QString() : path + u'.' + added.toLower();
}

QString FileFilterList::GetExtensionOf(const QString& path) {
  const QString name = GetFileNamePart(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? QString() : name.mid(dot + 1);
}

// Adds to m_files and m_rejected without emptying them, so results of an earlier call on the same
// object remain. The loop copies each path because completion may change it.
void FileFilterList::AcceptChosenFiles(const QStringList& paths, int filterIndex) {
  const auto reject = [this](const QString& path) { m_rejected += path + QStringLiteral("\r\n"); };
  for (QString path : paths) {
    if (path.isEmpty()) continue;
    const QString extension = GetExtensionOf(path);
    if (extension.isEmpty()) {
      path = EnsureExtension(path, extension, filterIndex);
      // No filter stands at that index, so there is no name to test; the path goes to neither
      // list.
      if (path.isEmpty()) continue;
    } else if (!IsKnownExtension(extension)) {
      reject(path);
      continue;
    }
    // Tested after completion, so a typed "plan" is looked up on disk under its full name. Folders
    // and missing files fail here and are rejected.
    if (QFileInfo(path).isFile())
      m_files.append(path);
    else
      reject(path);
  }
}

// --- The dialogs.

QString FileFilterList::AskExportFileName(const QString& title) {
  FileDialogRequest request;
  request.filter = GetFilterText();
  // Without filter texts no dialog is run, and the flags below keep their former values.
  if (request.filter.isEmpty()) return {};
  request.mode = FileDialogRequest::kExportPanel;
  request.save = true;
  request.title = title;
  request.fileName = m_fileName;
  FileDialogRunner* runner = FileDialogRunner::Current();
  // With no runner the default result stands in, which reads as a cancelled dialog.
  const FileDialogResult result = runner ? runner->Run(request) : FileDialogResult();
  // Taken over on cancel too. The step-table and datasheet filters both write XLS, so the returned
  // name alone can't tell them apart.
  m_datasheetChosen = result.datasheetChosen;
  // Filter 6 is the EMF row of the export table: an accepted dialog gives 0 with filter 5 and 1
  // with filter 6.
  m_pageFilesOffered = result.accepted && result.filterIndex >= kFirstPageImageFilter ? 1 : 0;
  if (!result.accepted || result.paths.isEmpty()) return {};
  const QString& path = result.paths.first();
  return EnsureExtension(path, GetExtensionOf(path), result.filterIndex);
}

// Runs without an option panel and changes no member. The name is completed but not checked on
// disk, unlike the paths of RunOpenDialog.
QString FileFilterList::AskOpenFileName(const QString& title) {
  FileDialogRequest request;
  request.filter = GetFilterText();
  if (request.filter.isEmpty()) return {};
  request.title = title;
  FileDialogRunner* runner = FileDialogRunner::Current();
  const FileDialogResult result = runner ? runner->Run(request) : FileDialogResult();
  if (!result.accepted || result.paths.isEmpty()) return {};
  const QString& path = result.paths.first();
  return EnsureExtension(path, GetExtensionOf(path), result.filterIndex);
}

bool FileFilterList::RunOpenDialog(const QString& title) {
  FileDialogRequest request;
  request.filter = GetFilterText();
  if (request.filter.isEmpty()) return false;
  // Kinds other than these two keep the request's default, no panel.
  if (m_kind == kBatchDocuments)
    request.mode = FileDialogRequest::kBatchPanel;
  else if (m_kind == kOpenAnyDocument)
    request.mode = FileDialogRequest::kImportPanel;
  request.multiple = true;
  request.title = title;
  FileDialogRunner* runner = FileDialogRunner::Current();
  const FileDialogResult result = runner ? runner->Run(request) : FileDialogResult();
  // On cancel the batch type, drill down and both file lists stay as they were.
  if (!result.accepted) return false;
  m_batchType = result.batchType;
  // Read only after the dialog has closed, because its panel may change the shared settings while
  // it runs.
  m_drillDown = GetFileDialogSettings().drillDown;
  AcceptChosenFiles(result.paths, result.filterIndex);
  return true;
}

// --- The process's runner and settings.

namespace {
// Not owned: SetCurrent just stores the pointer, so whoever installs a runner must keep it alive
// until it is replaced or reset to null.
FileDialogRunner* g_fileDialogRunner = nullptr;
}  // namespace

FileDialogRunner* FileDialogRunner::Current() { return g_fileDialogRunner; }

void FileDialogRunner::SetCurrent(FileDialogRunner* runner) { g_fileDialogRunner = runner; }

FileDialogSettings& GetFileDialogSettings() {
  // Created on the first call and then shared, so a change made through the returned reference is
  // seen by later callers until the program ends.
  static FileDialogSettings settings;
  return settings;
}

}  // namespace vorrel
