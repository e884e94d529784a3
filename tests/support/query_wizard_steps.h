#pragma once

// Shared steps of the query wizard's window tests: the wizard opened on a
// data source's Select Data step, and a field double-clicked in its tree.

#include "querywizard/ui/database_open.h"
#include "querywizard/ui/database_tree_ctrl.h"
#include "querywizard/ui/table_select.h"

#include <QListWidget>
#include <QTest>

#include <memory>

namespace vorrel::test {

// The shown wizard on Select Data of source; null when it did not get there.
inline std::unique_ptr<CDatabaseOpen> OpenWizardOnSource(const QString& source, QSize size) {
  auto wizard = std::make_unique<CDatabaseOpen>(4060, nullptr, 0);
  wizard->resize(size);
  wizard->show();
  if (!QTest::qWaitForWindowExposed(wizard.get())) return nullptr;
  auto* sources = wizard->findChild<QListWidget*>(QStringLiteral("dataSources"));
  sources->setCurrentItem(sources->findItems(source, Qt::MatchExactly).value(0));
  wizard->next();
  if (wizard->currentId() != CDatabaseOpen::kSelectDataStep) return nullptr;
  return wizard;
}

// Double-clicks field of table in Select Data's tree; false when the tree
// holds no such table.
inline bool RetrieveField(CTableSelect* select, const QString& table, const QString& field) {
  CDatabaseTreeCtrl* tree = select->GetTree();
  QTreeWidgetItem* item = tree->findItems(table, Qt::MatchExactly).value(0);
  if (!item) return false;
  item->setExpanded(true);
  for (int i = 0; i < item->childCount(); ++i)
    if (item->child(i)->text(0) == field) tree->setCurrentItem(item->child(i));
  select->OnTreeActivated();
  return true;
}

}  // namespace vorrel::test
