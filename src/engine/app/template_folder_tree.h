#pragma once

// The template documents found under the template folder, as the template
// picker lists them: a root item "Templates", one item per sub-folder in the
// order the folder lists them, and the templates of each folder among their
// siblings in alphabetical order.

#include <QString>

#include <memory>
#include <vector>

namespace vorrel {

struct TemplateTreeItem {
  QString label;
  // The template's full path; empty for a folder.
  QString path;
  std::vector<std::unique_ptr<TemplateTreeItem>> children;

  bool IsFolder() const { return path.isEmpty(); }
};

// Null when the folder cannot be entered. Sub-folders whose names begin with
// "." are skipped, and a folder reached twice through links is walked once.
// A file counts as a template when its path contains ".vrd" in any case.
std::unique_ptr<TemplateTreeItem> ReadTemplateFolder(const QString& folder);

}  // namespace vorrel
