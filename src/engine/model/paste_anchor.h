#pragma once

// Where the script of boxes just pasted belongs.

namespace vorrel {

class Box;
class BoxList;
class DiagramObject;
class ScriptStatementList;

// The box whose script lines the pasted (marked) boxes' lines follow: the
// current object when it is a box of its own; when it is one of the pasted
// boxes, the box they were pasted under. Null when they were pasted as top
// boxes or nothing is current: their lines then go after the script's last
// line.
Box* FindPasteAnchor(BoxList& boxes, DiagramObject* current);

// The line after which the pasted boxes' lines go: the anchor's last line,
// or the last of the directives it holds that follow it (its description,
// GOTO and LINKTO lines, also when END lines stand between), which would
// otherwise pass to the last pasted box. Directives that lead into the next
// box stay before that box.
int FindPasteLine(BoxList& boxes, const ScriptStatementList& statements, const Box& anchor);

}  // namespace vorrel
