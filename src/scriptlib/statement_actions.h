#pragma once

// The statement actions of pass 2: each reduction of a statement turns the
// pending statement text into boxes and connections, opens structures,
// redirects flow for gotos and places labels. Flow between statements is
// kept as pending links: "to" = the next box's index flows to whatever box
// comes next, -2 waits for the end of a structure, -1 for a goto's label.

namespace scrib {

// Makes what a statement of the kind stands for (StatementKind).
void AddStatementBox(int kind);

// Opens a structure frame; 0, or -1 when the diagram type refuses it.
int PushStructure(int kind);

// When the frame's empty choice waits for a box, its head links to the last box.
void LinkOpenChoice(int frame);

// A choice (3, 11) must stand in a case, an else (23) in an if; 0 or -1.
int CheckChoiceFrame(int kind);

// The yes and no choices of an if.
void TakeYesChoice();
void TakeNoChoice();

// The last statement gave branch texts to its head's exits.
void NoteBranchTexts();
bool LastStatementGaveBranchTexts();

// Forgets the last statement; at the start of a parse.
void ResetStatementActions();

}  // namespace scrib
