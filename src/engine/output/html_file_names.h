#pragma once

// The names of every file an HTML publication writes or links to. All of
// them come from here so that a link always names its file exactly (Linux
// file names are case-sensitive): the document's file name without its
// extension, "_", the layer tag and the kind's ending, upper-cased. Only
// the file name is upper-cased, never the folder it is joined to.

#include <QString>

namespace vorrel {

enum class HtmlFile {
  kLayerImage,       // _LAYERnn.JPG: the whole layer in one image
  kLayerPage,        // _LAYERnn.HTML: the layer's diagram page, frameset or first-page map
  kPageImage,        // _LAYERnn_PAGEk.JPG
  kPage,             // _LAYERnn_PAGEk.HTML
  kPageMap,          // _LAYERnn_MAP.HTML
  kBoxInformation,   // _LAYERnn_BOXINFO.HTML
  kLog,              // .LOG: the list of the files of a run
};

// The file name (no folder) of a file of the document's layer (1-based);
// page counts from 1 and is read by the per-page kinds only.
QString HtmlFileName(const QString& documentPath, HtmlFile kind, int layerNumber = 1, int page = 1);
// The page a link into the layer opens: the layer page, or its first page
// when every page has a file of its own and no page map stands before it.
QString HtmlEntryPageName(const QString& documentPath, int layerNumber, int filePerPage, int pageTemplate);
// The folder and the name joined.
QString HtmlFilePath(const QString& folder, const QString& fileName);

}  // namespace vorrel
