#pragma once

// The attachment paths of a layer, for the commands that open or list them.

#include <QStringList>

namespace vorrel {

class ViewController;

// Appends the path of every attachment of the boxes of the controller's
// current layer, box by box in list order; with documentsOnly only the paths
// of documents of this system. The list is not emptied first.
void CollectAttachmentPaths(ViewController* controller, QStringList& out, int documentsOnly);

}  // namespace vorrel
