#pragma once

// "Merge Paths": the paths about to be merged, by name, in the order in
// which their steps will follow each other. The user moves them up and
// down and may drop some, but never the last one.

#include <QDialog>
#include <QStringList>

#include <vector>

class QListWidget;
class QPushButton;

namespace vorrel {

class MergePathsDialog : public QDialog {
  Q_OBJECT

 public:
  // One reference (a path index) per name, at the same position. The first
  // entry starts selected.
  MergePathsDialog(const QStringList& names, const std::vector<int>& references, QWidget* parent = nullptr);

  // After Save: the references of the entries left, in list order.
  const std::vector<int>& GetReferences() const { return m_references; }

  QListWidget* GetList() const { return m_list; }
  QPushButton* GetUpButton() const { return m_up; }
  QPushButton* GetDownButton() const { return m_down; }
  QPushButton* GetRemoveButton() const { return m_remove; }
  QPushButton* GetSaveButton() const { return m_save; }
  QPushButton* GetCancelButton() const { return m_cancel; }

 private:
  void Move(int by);
  void RemoveSelected();
  void Save();
  void UpdateButtons();

  QListWidget* m_list;
  QPushButton* m_up;
  QPushButton* m_down;
  QPushButton* m_remove;
  QPushButton* m_save;
  QPushButton* m_cancel;
  std::vector<int> m_references;
};

}  // namespace vorrel
