/*
 * Delivers notices as Qt message boxes titled from the string table; both boxes are modal, so the
 * caller waits until the user closes them.
 */
#include "windows/widgets/message_box_notice.h"

#include "engine/platform/string_table.h"

#include <QApplication>
#include <QMessageBox>

namespace vorrel {

namespace {
constexpr int kAppTitleId = 128;
}

void MessageBoxNotice::ShowMessage(const QString& text) {
  QMessageBox::information(m_parent, LoadResourceString(kAppTitleId), text);
}

// Yes is the default button; a result other than Yes gives false.
bool MessageBoxNotice::AskYesNo(const QString& text) {
  return QMessageBox::question(m_parent, LoadResourceString(kAppTitleId), text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

void MessageBoxNotice::Beep() { QApplication::beep(); }

}  // namespace vorrel
