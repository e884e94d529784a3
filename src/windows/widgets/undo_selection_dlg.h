#pragma once

// The list of undo or redo steps by their action names, for the history
// commands beyond the ten the drop-down shows. The list stops at the first
// action without a name, with a beep.

#include <QDialog>
#include <QStringList>

#include <vector>

class QListWidget;

namespace vorrel {

class UNDO_SELECTION_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 214;
  static constexpr int kListControl = 2246;

  explicit UNDO_SELECTION_DLG(QWidget* parent = nullptr);

  // The action codes of the steps, most recent first (not owned by the list
  // it came from: a copy).
  void SetList(const std::vector<int>& actionCodes) { m_actions = actionCodes; }
  // The steps' names where the caller has looked them up already.
  void SetNames(const QStringList& names) { m_names = names; }
  void SetCaption(const QString& caption) { m_caption = caption; }
  // The entry chosen with OK, -1 before.
  int GetChosenIndex() const { return m_chosen; }
  QListWidget* GetList() const { return m_list; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();

  QListWidget* m_list;
  std::vector<int> m_actions;
  QStringList m_names;
  QString m_caption;
  int m_chosen = -1;
  bool m_filled = false;
};

}  // namespace vorrel
