#pragma once

// The list of the Connections window: one row per line with a check box in
// its first column, grid lines and whole-row selection. A change of a row's
// check box goes to the window as the check-toggled message (wParam the new
// state, lParam the row); with no rows the list shows its empty text.

#include "engine/platform/message_target.h"

#include <QTreeWidget>

#include <memory>
#include <vector>

namespace vorrel {

class CONNECTIONS_LIST_CTRL : public QTreeWidget {
  Q_OBJECT

 public:
  // Below the header, where the empty text starts.
  static constexpr int kEmptyTextTop = 5;

  explicit CONNECTIONS_LIST_CTRL(QWidget* parent = nullptr);
  ~CONNECTIONS_LIST_CTRL() override;

  // Where check-box changes are reported; null reports nothing.
  void SetNotifyTarget(MessageTarget* target) { m_target = target; }
  void SetEmptyText(const QString& text);
  const QString& GetEmptyText() const { return m_emptyText; }

  // A row is added unchecked and then given its state, so that the window
  // hears of the check as it hears of the user's.
  void AddRow(bool checked, const QStringList& texts);
  // The rows leave the list at once; they are deleted once control is back
  // in the event loop, so a row may be removed while its own change is
  // still being reported.
  void DeleteAllRows();
  int GetRowCount() const { return topLevelItemCount(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnItemChanged(QTreeWidgetItem* item, int column);

  MessageTarget* m_target = nullptr;
  QString m_emptyText;
  // The last check state of each row, so that only check changes count.
  std::vector<Qt::CheckState> m_states;
  std::vector<std::unique_ptr<QTreeWidgetItem>> m_retired;
};

}  // namespace vorrel
