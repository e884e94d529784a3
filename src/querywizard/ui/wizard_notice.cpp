/*
 * Shows notices as modal boxes; the title is read at each call, so a new application name appears
 * from the next box on.
 */
#include "querywizard/ui/wizard_notice.h"

#include "querywizard/vesk_app.h"

#include <QApplication>
#include <QMessageBox>

namespace vorrel {

void CWizardNotice::ShowMessage(const QString& text) {
  QMessageBox::warning(m_parent, TheVeskApp().GetAppName(), text);
}

void CWizardNotice::Beep() { QApplication::beep(); }

bool CWizardNotice::AskYesNo(const QString& text) {
  return QMessageBox::question(m_parent, TheVeskApp().GetAppName(), text, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

}  // namespace vorrel
