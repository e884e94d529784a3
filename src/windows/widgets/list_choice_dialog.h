#pragma once

// A small modal choice of one entry of a list: the layers of an imported
// document to keep, or the undo or redo step to go back or forward to. A
// double click chooses as OK does.

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace vorrel {

class ListChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  ListChoiceDialog(const QString& title, const QStringList& entries, QWidget* parent = nullptr);

  // The chosen position; -1 with nothing chosen.
  int GetChoice() const;
  void SetChoice(int position);
  QListWidget& GetList() { return *m_list; }

  // Runs the dialog: the position chosen, -1 for Cancel.
  static int Choose(const QString& title, const QStringList& entries, QWidget* parent);

 private:
  QListWidget* m_list;
};

}  // namespace vorrel
