// Locked box positions and files dropped on the diagram. Both are empty
// steps so far; the views already call them where they belong.

#include "view/view_controller.h"

namespace vorrel {

void ViewController::StoreLockedPositions() {}

void ViewController::DropFile(Point, const QString&) {}

}  // namespace vorrel
