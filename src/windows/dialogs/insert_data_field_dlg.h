#pragma once

// "Insert Data Field": a new field, starting as "NewDataField" with the
// initial value 100 in the General format.

#include "windows/dialogs/data_field_dialog.h"

namespace vorrel {

class INSERT_DATA_FIELD_DLG : public DataFieldDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 172;

  // The names of the layer's fields, which the new one must not repeat.
  explicit INSERT_DATA_FIELD_DLG(const QStringList& names, QWidget* parent = nullptr);

 protected:
  int GetFieldCountForFormula() const override { return static_cast<int>(m_names.size()) + 1; }
  bool HasOtherFields() const override { return !m_names.isEmpty(); }
};

}  // namespace vorrel
