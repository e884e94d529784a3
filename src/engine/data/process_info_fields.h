#pragma once

// The names of the process-information fields, common to the document, and
// what an edit of them does to every box's values. The first four names are
// fixed (the fourth, "VRLBUID", hidden); the user adds, renames, deletes and
// reorders the rest, and each change is logged so that every box's values
// can follow in the same order.

#include <QStringList>

#include <vector>

namespace vorrel {

class LayerList;

// Names 0 to 3 are fixed.
inline constexpr int kFixedProcessInfoFields = 4;
// The index of the hidden fixed field.
inline constexpr int kHiddenProcessInfoField = 3;

struct ProcessInfoChange {
  enum Kind : qint32 { kInsert = 0, kDelete = 1, kMove = 2 };
  qint32 kind = kInsert;
  // Insert: the line selected before; delete: the deleted line; move: the
  // line the name was taken from.
  qint32 index = 0;
  // Move: the line the name now stands on; -1 otherwise.
  qint32 secondIndex = -1;

  friend bool operator==(const ProcessInfoChange&, const ProcessInfoChange&) = default;
};

// Applies the log to one box's values. A moved value is taken out at its
// old line and put in at its new one, so every value keeps its name. Values
// a box lacks count as empty.
void ApplyProcessInfoChanges(QStringList& values, const std::vector<ProcessInfoChange>& log, int oldNameCount);

// Every layer takes the names; every box of every layer has its values
// follow the log.
void ApplyProcessInfoFields(LayerList& layers, const QStringList& names, const std::vector<ProcessInfoChange>& log);

}  // namespace vorrel
