#pragma once

// The texts used in the Find and Replace dialog, kept for the program's
// run: each list in the order of first use, without duplicates (exact
// comparison), and the last text of each.

#include <QString>
#include <QStringList>

namespace vorrel {

void AddFindHistory(const QString& text);
void AddReplaceHistory(const QString& text);
const QStringList& GetFindHistory();
const QStringList& GetReplaceHistory();
const QString& GetLastFindText();
const QString& GetLastReplaceText();
// Empties both lists and last texts (a new test, a new run).
void ClearFindHistories();

}  // namespace vorrel
