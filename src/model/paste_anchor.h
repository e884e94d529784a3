#pragma once

// Where the script of boxes just pasted belongs.

namespace vorrel {

class Box;
class BoxList;
class DiagramObject;

// The box whose script lines the pasted (marked) boxes' lines follow: the
// current object when it is a box of its own; when it is one of the pasted
// boxes, the box they were pasted under. Null when they were pasted as top
// boxes or nothing is current: their lines then go after the script's last
// line.
Box* FindPasteAnchor(BoxList& boxes, DiagramObject* current);

}  // namespace vorrel
