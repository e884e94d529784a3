/*
 * Follows the controller to its model, box list and each box's attachments, and appends the paths
 * that pass the filter.
 */
#include "engine/view/attachment_paths.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/util/file_functions.h"
#include "engine/view/view_controller.h"

namespace vorrel {

void CollectAttachmentPaths(ViewController* controller, QStringList& out, int documentsOnly) {
  DiagramModel* model = controller ? controller->GetModel() : nullptr;
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // A missing controller, model or box list all end here, with the caller's list left as it was.
  if (!boxes) return;
  for (const Box* box : boxes->GetBoxes()) {
    for (const StringTriple& attachment : box->GetAttachments().GetEntries()) {
      const QString& path = attachment.GetFirst();
      if (!documentsOnly || IsDocumentFileName(path)) out.append(path);
    }
  }
}

}  // namespace vorrel
