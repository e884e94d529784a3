#pragma once

// The names of the undo actions, as the undo and redo drop-downs and the
// Undo/Redo Selection dialog list them: action code to string id.

#include "engine/util/id_value_pair.h"

#include <QString>

namespace vorrel {

inline constexpr int kFirstUndoAction = 1;
inline constexpr int kLastUndoAction = 69;

// Rows of (action code, string id) in no particular order, every code 1 to
// 69 once, ended by (-1, -1).
extern const IdValuePair UndoActionNameTable[kLastUndoAction + 1];

// The string id of an action's name; -1 for a code without one, at which
// the lists stop.
int GetUndoActionNameId(int actionCode);

// The name itself; empty for a code without one.
QString GetUndoActionName(int actionCode);

}  // namespace vorrel
