#pragma once

// The result list of the Find and Replace dialog: one row per hit, its
// columns given as texts. A click on a row tells the owner which row
// (kMsgResultRowClicked); a click below the last row is ignored entirely.

#include <QStringList>
#include <QTreeWidget>

namespace vorrel {

class MessageTarget;

class FindResultList : public QTreeWidget {
  Q_OBJECT

 public:
  explicit FindResultList(QWidget* parent = nullptr);

  void SetNotifyWindow(MessageTarget* window) { m_notifyWindow = window; }
  // Inserts a row at the position; the third column's tabs and line breaks
  // become blanks. Nothing for no columns.
  void AddRow(int row, const QStringList& columns);
  // Every column of the header gets the width.
  void SetColumnWidths(int width);
  // The visible row whose whole width holds the point of the viewport; -1
  // when none.
  int RowAt(const QPoint& point) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  MessageTarget* m_notifyWindow = nullptr;
};

}  // namespace vorrel
