#pragma once

// The element types that the process information page offers: the six
// built-in ones, the lines of "CUSTOMPROCESS.TXT" beside the program, and
// every type a box showed that was not known yet. The list lives as long as
// the program, so a type met once is offered for every box afterwards.

#include <QStringList>

namespace vorrel {

inline constexpr char kCustomProcessFileName[] = "CUSTOMPROCESS.TXT";

QStringList& ProcessTypeNames();

// Appends the built-in names and each line of the custom-process file in the
// folder (found whatever the case of its name; one name a line, empty lines
// as they are), then keeps only the first of the names that differ in case
// only. A missing or unreadable file adds nothing.
void AddProcessTypeNames(const QString& folder);

}  // namespace vorrel
