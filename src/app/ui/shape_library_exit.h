#pragma once

// The shape library's part of program start and exit: the user shapes and
// the built-in shapes read at start-up, and the question at exit whether
// changed user shapes are saved.

class QWidget;

namespace vorrel {

// Reads the user shapes, then the built-in shapes, with the current file
// version in force.
void LoadShapeLibrary();

// Asks only when the library was changed; on Yes writes the user shapes
// when there is at least one. False when the answer was No or nothing was
// asked.
bool AskToSaveShapeLibrary(QWidget* parent);

}  // namespace vorrel
