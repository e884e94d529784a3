#pragma once

// "Edit Data Fields": the data-field definitions of a layer, edited in a
// copy of its list. So far the fields can be renamed; OK reports whether a
// definition changed.

#include <QDialog>

class QListWidget;

namespace vorrel {

class DataFieldList;

class EditDataFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 215;

  // The list is the copy that OK writes into.
  explicit EditDataFieldsDialog(DataFieldList& fields, QWidget* parent = nullptr);

  QListWidget* GetList() const { return m_list; }
  bool IsChanged() const { return m_changed; }
  void accept() override;

 private:
  DataFieldList& m_fields;
  QListWidget* m_list;
  bool m_changed = false;
};

}  // namespace vorrel
