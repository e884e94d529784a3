#include "util/file_filter_list.h"

namespace vorrel {

namespace {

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

constexpr FileFilterList::FileType kPicturesTable[] = {
    {kFileTypeJpeg, "JPG"},
    {kFileTypeEnhancedMetafile, "EMF"},
    {kFileTypeWindowsMetafile, "WMF"},
    {kFileTypeBitmap, "BMP"},
    {kFileTypeTiff, "TIFF"},
    {kFileTypeTif, "TIF"},
    kEndOfTable,
};

constexpr FileFilterList::FileType kEmptyTable[] = {kEndOfTable};

}  // namespace

FileFilterList::FileFilterList(int kind) : m_table(GetTypeTable(kind)) {}

const FileFilterList::FileType* FileFilterList::GetTypeTable(int kind) {
  switch (kind) {
    case kOpenAnyDocument:
      return kOpenAnyDocumentTable;
    case kPictures:
      return kPicturesTable;
    default:
      return kEmptyTable;
  }
}

int FileFilterList::GetFileType(const QString& path) const {
  if (path.isEmpty()) return kFileTypeNone;
  const QString extension = GetExtensionOf(path).toUpper();
  for (const FileType* row = m_table; row->id != kFileTypeNone; ++row) {
    if (extension == QLatin1StringView(row->extension)) return row->id;
  }
  return kFileTypeNone;
}

QString FileFilterList::GetExtensionOf(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot < 0 ? QString() : path.mid(dot + 1);
}

}  // namespace vorrel
