#pragma once

// Changes to what the current layer holds that come from a menu command:
// aligning the selected objects, inserting a deployment table or a super
// header through its dialog, Page Layout over the layers' page tiles, and
// the structure that the structure tool window asked for.
// The program's document and the embeddable control share them.

#include "engine/platform/geometry.h"

#include <QString>

#include <functional>

namespace vorrel {

class Box;
class DocumentDialogs;
class EditorPartner;
class ViewController;

// Aligns the selected objects of the current object's list (0 left to 5
// bottom); boxes are laid out again. Mode 1 keeps each box's structure
// together, 0 moves single boxes. False when nothing is current.
bool AlignSelectedObjects(ViewController& controller, int alignment, int mode);
// True when the user confirmed the dialog and the table or header went in,
// with an undo step.
bool InsertDeploymentTable(ViewController& controller, DocumentDialogs& dialogs);
// Kind is the header layout code of the band: 3 horizontal, 6 vertical.
bool InsertSuperHeader(ViewController& controller, DocumentDialogs& dialogs, int kind);
// The page-layout sheet of the document (the headers and footers name
// documentPath); unless cancelled, every layer whose page tile no longer
// matches the body is laid out again. True unless cancelled.
bool RunPageLayoutCommand(ViewController& controller, DocumentDialogs& dialogs, const QString& documentPath);
// Inserts the structure of the global structure request into the current
// layer by way of its script, with an undo step: the Editor (when there is
// one) takes the lines, the layer builds the boxes from them and lays them
// out, and the first new box goes to the drop point unless the request
// keeps the layout's position. boxAtScreen finds the box under a screen
// point, screenToDiagram turns a screen point into diagram coordinates.
// False when the request's structure has no lines; the caller resets the
// request.
bool InsertRequestedStructure(ViewController& controller, EditorPartner* editor,
                              const std::function<Box*(Point)>& boxAtScreen,
                              const std::function<Point(Point)>& screenToDiagram);

}  // namespace vorrel
