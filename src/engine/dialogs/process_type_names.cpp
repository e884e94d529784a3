/*
 * Builds one list that every caller shares: built-in names first, then the lines of the custom
 * file, then a pass that drops repeats.
 */
#include "engine/dialogs/process_type_names.h"

#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"

#include <QFile>
#include <QSet>

namespace vorrel {

namespace {
// ValueChain, Valuechain Element, Process Group, Process, Activity, Task.
constexpr int kFirstBuiltInProcessTypeId = 40384;
constexpr int kBuiltInProcessTypeCount = 6;
}  // namespace

QStringList& ProcessTypeNames() {
  static QStringList names;
  return names;
}

void AddProcessTypeNames(const QString& folder) {
  QStringList& names = ProcessTypeNames();
  for (int i = 0; i < kBuiltInProcessTypeCount; ++i) names.append(LoadResourceString(kFirstBuiltInProcessTypeId + i));
  QFile file(FindFileIgnoringCase(folder, QString::fromLatin1(kCustomProcessFileName)));
  if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    while (!file.atEnd()) {
      // The line end stays on what readLine returns, and has to go before names are compared.
      QString line = QString::fromUtf8(file.readLine());
      while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
      names.append(line);
    }
  }
  // The filter runs over the whole list, so earlier names keep their places and a repeated call
  // adds no doubles. With "Task" already listed, a later "TASK" is dropped.
  QSet<QString> seen;
  QStringList kept;
  for (const QString& name : names)
    if (!seen.contains(name.toCaseFolded())) {
      seen.insert(name.toCaseFolded());
      kept.append(name);
    }
  names = kept;
}

}  // namespace vorrel
