/*
 * Reads a document stream into a layer list and hands that reader to the view controller's import.
 * A status other than kRead, a missing document, an empty layer list or an ArchiveError all end as
 * null.
 */
#include "engine/document/layer_file_import.h"

#include "engine/document/document_stream.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "engine/view/view_controller.h"

namespace vorrel {

std::unique_ptr<LayerList> ReadImportableLayers(const QByteArray& contents) {
  DocumentReadResult read;
  try {
    read = ReadDocumentStream(contents);
  } catch (const ArchiveError&) {
    return nullptr;
  }
  if (read.status != DocumentReadStatus::kRead || !read.document || read.document->GetLayerCount() == 0) return nullptr;
  return std::move(read.document);
}

int ImportDocumentFile(ViewController& controller, const QString& path, int renumber, int mark) {
  return controller.ImportDocumentFile(path, renumber, mark, ReadImportableLayers);
}

}  // namespace vorrel
