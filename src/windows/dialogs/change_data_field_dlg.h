#pragma once

// "Change Data Field": an existing field, filled from it; its own name may
// be kept or change its case.

#include "windows/dialogs/data_field_dialog.h"

namespace vorrel {

class CHANGE_DATA_FIELD_DLG : public DataFieldDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 173;

  // names are those of every field of the layer, the changed one among them.
  CHANGE_DATA_FIELD_DLG(const QStringList& names, const DataField& field, QWidget* parent = nullptr);

 protected:
  bool IsNameTaken(const QString& name) const override;
  int GetFieldCountForFormula() const override { return static_cast<int>(m_names.size()); }
  bool HasOtherFields() const override { return m_names.size() > 1; }

 private:
  QString m_startName;
};

}  // namespace vorrel
