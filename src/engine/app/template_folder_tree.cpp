/*
 * Walks a folder recursively and builds a tree of owned items, one call of ReadFolder for each
 * folder. One set of canonical paths is handed through the whole walk, so links that lead back to
 * a folder cannot make it endless.
 */
#include "engine/app/template_folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace vorrel {

namespace {
constexpr QLatin1StringView kTemplateExtension(".vrd");
constexpr QLatin1StringView kRootLabel("Templates");

void InsertSorted(TemplateTreeItem& parent, std::unique_ptr<TemplateTreeItem> item) {
  auto& children = parent.children;
  auto place = children.begin();
  // A template goes before the first sibling whose label sorts after its
  // own; folders are appended where the listing reaches them.
  while (place != children.end() && (*place)->label.compare(item->label, Qt::CaseInsensitive) <= 0) ++place;
  // With children "alpha", folder "Zeta", folder "Beta", a template "Charlie" stops at "Zeta" and
  // lands second; equal labels keep their listing order.
  children.insert(place, std::move(item));
}

std::unique_ptr<TemplateTreeItem> ReadFolder(const QString& folder, const QString& label, QSet<QString>& walked) {
  const QFileInfo info(folder);
  const QString canonical = info.canonicalFilePath();
  if (canonical.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) return nullptr;
  if (walked.contains(canonical)) return nullptr;
  walked.insert(canonical);
  auto item = std::make_unique<TemplateTreeItem>();
  item->label = label;
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      // The listing includes hidden entries, so folders with a leading dot have to be dropped
      // here.
      if (entry.fileName().startsWith(u'.')) continue;
      if (auto child = ReadFolder(entry.filePath(), entry.fileName(), walked))
        item->children.push_back(std::move(child));
      // A folder is never taken as a template itself, even when its own name contains the
      // extension.
      continue;
    }
    const QString path = entry.filePath();
    if (!path.contains(kTemplateExtension, Qt::CaseInsensitive)) continue;
    const QString name = entry.fileName();
    // The cut is at the first match: "plan.vrd.bak" is labelled "plan", while "readme.txt" inside
    // "set.vrd" stays whole.
    const qsizetype cut = name.indexOf(kTemplateExtension, 0, Qt::CaseInsensitive);
    auto file = std::make_unique<TemplateTreeItem>();
    // The extension may lie in a folder name only; then the file keeps its
    // whole name.
    file->label = cut < 0 ? name : name.left(cut);
    file->path = path;
    InsertSorted(*item, std::move(file));
  }
  return item;
}
}  // namespace

std::unique_ptr<TemplateTreeItem> ReadTemplateFolder(const QString& folder) {
  if (folder.isEmpty()) return nullptr;
  QSet<QString> walked;
  return ReadFolder(folder, kRootLabel, walked);
}

}  // namespace vorrel
