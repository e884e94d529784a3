#pragma once

// The shape library's part of program exit: the question whether changed
// user shapes are saved.

class QWidget;

namespace vorrel {

// Asks only when the library was changed; on Yes writes the user shapes
// when there is at least one. False when the answer was No or nothing was
// asked.
bool AskToSaveShapeLibrary(QWidget* parent);

}  // namespace vorrel
