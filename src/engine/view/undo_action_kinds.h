#pragma once

// What each undo action code records and how its undo and redo run: the
// kind of step it creates, the snapshot record it writes when it is
// recorded, and the list its in-memory state is applied to.

#include <memory>

namespace vorrel {

class DiagramModel;
class ObjectList;
class UndoStep;
struct UndoRequest;

enum class UndoRecordKind {
  kNone,
  kTable,   // the layer's deployment tables
  kTarget,  // every box's geometry and format, through the box list
  kModel,   // the layer's content
};

enum class UndoApplyList {
  kNone,        // nothing in memory, or a value for the caller only
  kBoxes,       // the current layer's box list
  kTitleBoxes,  // the current layer's title boxes
  kTables,      // the current layer's deployment tables
  kListOfKind,  // the current layer's list of the object kind in the old value
  kKept,        // the step applies to what it kept
};

struct UndoActionKind {
  UndoRecordKind record = UndoRecordKind::kNone;
  UndoApplyList apply = UndoApplyList::kNone;
  // Captures from the selection's current object instead of the target.
  bool fromSelection = false;
};

// Null for a code that records nothing.
const UndoActionKind* FindUndoActionKind(int action);

// The Editor's own text edits: typing, cut, paste and the character
// formats. Their steps keep the whole layer and put the Editor's caret back
// where the edit was, both ways.
bool IsEditorTextAction(int action);

// The step of the request's code, filled from the request; null for a code
// that records nothing. model is the current layer.
std::unique_ptr<UndoStep> CreateUndoStep(const UndoRequest& request, DiagramModel* model);

// The current layer's list of an object kind: free shapes, free lines,
// deployment tables or embedded objects; null for other kinds.
ObjectList* GetListOfKind(DiagramModel* model, int kind);

}  // namespace vorrel
