#pragma once

// Binding the compiled statements of a rebuilt layer to its boxes: the
// statements know script lines only, the boxes know which lines they hold.

namespace vorrel {

class BoxList;
class ScriptStatementList;

// Statements without a scope end take the first line of the next box; those
// that find none are disabled with a warning, and so is a GOTO with no box
// at its line.
void BindToBoxes(ScriptStatementList& statements, BoxList& boxes);

// The LINK and LINKTO statements into the box list's link tables.
void ApplyLinks(ScriptStatementList& statements, BoxList& boxes);

}  // namespace vorrel
