/*
 * Prepares the shared data field dialog for a new field, filling in a name and value before the
 * format and control states are refreshed from them.
 */
#include "windows/dialogs/insert_data_field_dlg.h"

#include <QLineEdit>
#include <QPushButton>

namespace vorrel {

namespace {

constexpr int kInsertFieldTitle = 6114;

}  // namespace

INSERT_DATA_FIELD_DLG::INSERT_DATA_FIELD_DLG(const QStringList& names, QWidget* parent)
    : DataFieldDialog(kInsertFieldTitle, names, true, parent) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  m_name->setText(QStringLiteral("NewDataField"));
  m_initialValue->setText(QStringLiteral("100"));
  ShowFormat();
  UpdateStates();
  // Typing replaces the suggested name.
  m_name->selectAll();
  m_name->setFocus();
}

}  // namespace vorrel
