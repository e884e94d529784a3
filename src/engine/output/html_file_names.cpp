/*
 * Builds the file names of a publication from the document path, the layer and the kind of file,
 * without touching the disk. HtmlEntryPageName goes through HtmlFileName, so links and written
 * files agree.
 */
#include "engine/output/html_file_names.h"

#include "engine/output/layer_text_files.h"
#include "engine/util/file_functions.h"

namespace vorrel {

QString HtmlFileName(const QString& documentPath, HtmlFile kind, int layerNumber, int page) {
  const QString name = GetFileNamePart(documentPath);
  // Only the last dot starts the extension: "plan.v2.abc" gives the stem "plan.v2".
  const qsizetype dot = name.lastIndexOf(u'.');
  const QString stem = dot < 0 ? name : name.left(dot);
  // The log belongs to the whole run, so it returns before the layer tag is added.
  if (kind == HtmlFile::kLog) return (stem + QStringLiteral(".LOG")).toUpper();
  const QString layer = stem + u'_' + MakeLayerFileName(layerNumber);
  QString ending;
  switch (kind) {
    case HtmlFile::kLayerImage:
      ending = QStringLiteral(".JPG");
      break;
    case HtmlFile::kLayerPage:
      ending = QStringLiteral(".HTML");
      break;
    case HtmlFile::kPageImage:
      ending = QStringLiteral("_PAGE%1.JPG").arg(page);
      break;
    case HtmlFile::kPage:
      ending = QStringLiteral("_PAGE%1.HTML").arg(page);
      break;
    case HtmlFile::kPageMap:
      ending = QStringLiteral("_MAP.HTML");
      break;
    case HtmlFile::kBoxInformation:
    case HtmlFile::kLog:
      ending = QStringLiteral("_BOXINFO.HTML");
      break;
  }
  return (layer + ending).toUpper();
}

QString HtmlEntryPageName(const QString& documentPath, int layerNumber, int filePerPage, int pageTemplate) {
  // With a file per page and template 0 the generator writes no layer page, so the link has to go
  // to page 1.
  return HtmlFileName(documentPath, filePerPage != 0 && pageTemplate == 0 ? HtmlFile::kPage : HtmlFile::kLayerPage,
                      layerNumber, 1);
}

QString HtmlFilePath(const QString& folder, const QString& fileName) { return folder + u'/' + fileName; }

}  // namespace vorrel
