// Pasting the private clipboard block of a layer's objects.

#include "document/diagram_model.h"

#include "document/file_version.h"
#include "model/diagram_object.h"
#include "model/free_line_list.h"
#include "model/free_shape_list.h"
#include "platform/archive.h"

namespace vorrel {

int DiagramModel::PasteFromClipboard(const QByteArray& block) {
  if (block.size() < 4) return 0;
  Archive ar(block);
  const int kind = ar.ReadInt32();
  ar.Seek(0);
  // The block was written by this program as it is now.
  SetFileVersion(kCurrentFileVersion);
  switch (kind) {
    case kFreeShapeKind:
      if (FreeShapeList* shapes = GetFreeShapes()) shapes->PasteFromArchive(ar);
      break;
    case kFreeLineKind:
      if (FreeLineList* lines = GetFreeLines()) lines->PasteFromArchive(ar);
      break;
    default:
      break;
  }
  return kind;
}

}  // namespace vorrel
