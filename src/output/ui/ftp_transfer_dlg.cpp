/*
 * Shows the upload settings in a form and writes them back when the user confirms. The constructor
 * fills the fields from the caller's settings, which the dialog holds by reference, so they must
 * outlive it. Nothing is written while the user types; accept() copies the fields in one go, and
 * Cancel leaves the settings as they were. The password takes a separate path and reaches the
 * caller only through GetPassword().
 */
#include "output/ui/ftp_transfer_dlg.h"

#include "platform/string_table.h"
#include "util/preferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace vorrel {

namespace {
constexpr int kTitleId = 92407;            // "FTP Transfer"
constexpr int kServerId = 92408;           // "Server:"
constexpr int kRemoteDirectoryId = 92409;  // "Remote folder:"
constexpr int kUserNameId = 92410;         // "User name:"
constexpr int kPasswordId = 92411;         // "Password:"
constexpr int kProxyServerId = 92412;      // "Proxy server:"
constexpr int kUseProxyId = 92413;         // "Use the proxy server"
constexpr int kOverwritePromptId = 92414;  // "Ask before overwriting"
}  // namespace

CFTPTransferDlg::CFTPTransferDlg(FtpSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_server(new QLineEdit(settings.server, this)),
      m_remoteDirectory(new QLineEdit(settings.remoteDirectory, this)),
      m_userName(new QLineEdit(settings.userName, this)),
      m_password(new QLineEdit(this)),
      m_proxyServer(new QLineEdit(settings.proxyServer, this)),
      m_useProxy(new QCheckBox(LoadResourceString(kUseProxyId), this)),
      m_overwritePrompt(new QCheckBox(LoadResourceString(kOverwritePromptId), this)) {
  setWindowTitle(LoadResourceString(kTitleId));
  // The field starts empty, since the password is not among the settings.
  m_password->setEchoMode(QLineEdit::Password);
  // The switches are stored as integers: anything but 0 shows as checked, and accept() writes back
  // 0 or 1.
  m_useProxy->setChecked(settings.useProxy != 0);
  m_overwritePrompt->setChecked(settings.overwritePrompt != 0);
  auto* form = new QFormLayout(this);
  form->addRow(LoadResourceString(kServerId), m_server);
  form->addRow(LoadResourceString(kRemoteDirectoryId), m_remoteDirectory);
  form->addRow(LoadResourceString(kUserNameId), m_userName);
  form->addRow(LoadResourceString(kPasswordId), m_password);
  form->addRow(LoadResourceString(kProxyServerId), m_proxyServer);
  form->addRow(m_useProxy);
  form->addRow(m_overwritePrompt);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accept() is virtual, so the OK button reaches the override below, which stores the fields.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

// Reads the field itself, so it must be called before the dialog is destroyed.
QString CFTPTransferDlg::GetPassword() const { return m_password->text(); }

void CFTPTransferDlg::accept() {
  m_settings.server = m_server->text();
  m_settings.remoteDirectory = m_remoteDirectory->text();
  m_settings.userName = m_userName->text();
  m_settings.proxyServer = m_proxyServer->text();
  m_settings.useProxy = m_useProxy->isChecked() ? 1 : 0;
  m_settings.overwritePrompt = m_overwritePrompt->isChecked() ? 1 : 0;
  // Called last, so that the settings are already up to date when the dialog reports its result.
  QDialog::accept();
}

}  // namespace vorrel
