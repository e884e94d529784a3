/*
 * Asks for a single name and hands the text back through GetName. OK leads to the overridden
 * accept, which turns an empty name away, while Cancel goes straight to QDialog::reject. The
 * caller may set a UserNotice to take the beep.
 */
#include "windows/dialogs/add_new_field_dlg.h"

#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vorrel {

namespace {

constexpr int kAddTitle = 91609;
constexpr int kChangeTitle = 91610;
constexpr int kFieldNameLabel = 91611;

}  // namespace

ADD_NEW_FIELD_DLG::ADD_NEW_FIELD_DLG(const QString& name, bool changeMode, QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(name, this)) {
  setWindowTitle(LoadResourceString(changeMode ? kChangeTitle : kAddTitle));
  m_edit->setObjectName(QStringLiteral("control2720"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QFormLayout(this);
  layout->addRow(LoadResourceString(kFieldNameLabel), m_edit);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ADD_NEW_FIELD_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The present name starts out selected, so that typing replaces it.
  m_edit->selectAll();
  m_edit->setFocus();
}

QString ADD_NEW_FIELD_DLG::GetName() const { return m_edit->text(); }

void ADD_NEW_FIELD_DLG::accept() {
  if (m_edit->text().isEmpty()) {
    // Setting a notice is optional; without one the platform's beep sounds.
    if (m_notice)
      m_notice->Beep();
    else
      MessageBeep();
    return;
  }
  QDialog::accept();
}

}  // namespace vorrel
