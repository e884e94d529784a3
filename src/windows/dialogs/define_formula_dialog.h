#pragma once

// "Define Formula": the formula of a calculated data field, typed by hand,
// with the other fields listed by the letters a formula names them with.
// The button beside the list appends the selected field's letter to the
// formula. When the field is being inserted, the fields after its place are
// listed with the letters they will have once it is there; when it is being
// changed, the field itself is not listed. OK hands back the formula text.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorrel {

class DefineFormulaDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 224;
  static constexpr int kFormulaEdit = 2252;
  static constexpr int kFieldList = 2255;
  static constexpr int kPutFieldButton = 2256;
  enum Mode { kInsertMode = 0, kChangeMode = 1 };

  // The names are those of the layer's fields in list order: the first is
  // the formula's B.
  DefineFormulaDialog(const QString& formula, const QStringList& names, QWidget* parent = nullptr);

  // Where the field stands (insert: its new list position plus 1; change:
  // its list position plus 2) and whether it is inserted or changed; the
  // list is filled again.
  void SetFieldPosition(int position);
  void SetMode(int mode);

  QString GetFormula() const;
  QLineEdit& GetFormulaEdit() { return *m_formula; }
  QListWidget& GetFieldList() { return *m_fields; }
  QPushButton& GetPutFieldButton() { return *m_putField; }

  void FillFieldList();
  // Appends the selected field's letter at the end of the formula; nothing
  // without a selected field.
  void OnPutField();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStringList m_names;
  int m_position = 0;
  int m_mode = kInsertMode;
  QLineEdit* m_formula;
  QListWidget* m_fields;
  QPushButton* m_putField;
};

}  // namespace vorrel
