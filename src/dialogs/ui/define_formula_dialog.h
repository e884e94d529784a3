#pragma once

// "Define Formula": a data field's formula, written by hand or by picking
// fields from the list; a double click on a field puts its letter at the
// caret. OK hands back the new formula text.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace vorrel {

class DefineFormulaDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 224;

  // The names are those of the layer's fields in list order: the first is
  // the formula's B.
  DefineFormulaDialog(const QString& formula, const QStringList& names, QWidget* parent = nullptr);

  QString GetFormula() const;
  QLineEdit& GetFormulaEdit() { return *m_formula; }
  QListWidget& GetFieldList() { return *m_fields; }

  // Puts the letter of the field at the caret.
  void InsertField(int index);

 private:
  QLineEdit* m_formula;
  QListWidget* m_fields;
};

}  // namespace vorrel
