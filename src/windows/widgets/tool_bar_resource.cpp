/*
 * Parses the button tables from a text resource on the first request and answers later ones from
 * the same copy in memory. If the resource cannot be opened the tables stay empty, so a lookup
 * gives no value and the list of numbers is empty.
 */
#include "windows/widgets/tool_bar_resource.h"

#include "engine/platform/build_variant.h"

#include <QFile>
#include <QString>

#include <map>

namespace vorrel {

namespace {

struct ToolBarTables {
  std::vector<int> order;
  std::map<int, std::vector<int>> buttons;
};

// Lines "<resource>: <command> <command> - <command>"; '#' starts a comment.
ToolBarTables ReadTables() {
  ToolBarTables tables;
  // The viewer has bars of its own, described beside the main program's.
  QFile file(IsViewerBuild() ? QStringLiteral(":/vorrel/toolbars/viewer_toolbars.txt")
                             : QStringLiteral(":/vorrel/toolbars/toolbars.txt"));
  if (!file.open(QIODevice::ReadOnly)) return tables;
  const QString content = QString::fromUtf8(file.readAll());
  for (QStringView line : QStringView(content).split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const qsizetype colon = line.indexOf(u':');
    bool ok = false;
    // Without a colon, or with nothing before it, ok stays false and the line is skipped.
    const int resourceId = colon > 0 ? line.left(colon).toInt(&ok) : 0;
    if (!ok) continue;
    std::vector<int> buttons;
    for (QStringView word : line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts)) {
      if (word == u"-") {
        buttons.push_back(kToolBarSeparator);
        continue;
      }
      const int command = word.toInt(&ok);
      // Other words are dropped, so a 0 in the result comes only from a dash: "5: 10 - x 11" gives
      // 10, 0, 11.
      if (ok && command > 0) buttons.push_back(command);
    }
    // A number found on two lines is listed twice here, while the map keeps the later buttons.
    tables.order.push_back(resourceId);
    tables.buttons[resourceId] = std::move(buttons);
  }
  return tables;
}

const ToolBarTables& Tables() {
  // A local static is initialised once, on first use, even with several threads calling.
  static const ToolBarTables tables = ReadTables();
  return tables;
}

}  // namespace

std::optional<std::vector<int>> LoadToolBarResource(int resourceId) {
  const auto found = Tables().buttons.find(resourceId);
  if (found == Tables().buttons.end()) return std::nullopt;
  return found->second;
}

std::vector<int> ToolBarResourceIds() { return Tables().order; }

}  // namespace vorrel
