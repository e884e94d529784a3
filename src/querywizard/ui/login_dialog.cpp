/*
 * Asks for a user id and a password in a modal dialog, with both boxes filled from the caller's
 * values, and writes the answers back only when OK closes it.
 */
#include "querywizard/ui/login_dialog.h"

#include "engine/platform/string_table.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vorrel {

namespace {
constexpr int kLoginTitleText = 4075;
constexpr int kLoginUserText = 4076;
constexpr int kLoginPasswordText = 4077;
}  // namespace

bool CLoginDialog::AskLogin(const QString& dataSource, QString& userId, QString& password) {
  QDialog dialog(m_parent);
  dialog.setObjectName(QStringLiteral("loginDialog"));
  dialog.setWindowTitle(LoadResourceString(kLoginTitleText).arg(dataSource));
  // The layout and the widgets are children of the dialog on the stack and go with it when the
  // method returns.
  auto* layout = new QFormLayout(&dialog);
  auto* user = new QLineEdit(userId, &dialog);
  user->setObjectName(QStringLiteral("userId"));
  auto* secret = new QLineEdit(password, &dialog);
  secret->setObjectName(QStringLiteral("password"));
  secret->setEchoMode(QLineEdit::Password);
  layout->addRow(LoadResourceString(kLoginUserText), user);
  layout->addRow(LoadResourceString(kLoginPasswordText), secret);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // Cancel, or closing the window, returns before the two assignments, so the caller's user id and
  // password stay as they were.
  if (dialog.exec() != QDialog::Accepted) return false;
  userId = user->text();
  password = secret->text();
  return true;
}

}  // namespace vorrel
