/*
 * Shows the upload settings for editing and collects a password for the upload. The constructor
 * fills the controls from the caller's settings, and accept writes them back, so Cancel changes
 * nothing. The password takes a separate way: its field starts empty, accept does not copy it, and
 * the caller fetches it with TakePassword while the dialog still exists.
 */
#include "windows/output/ftp_settings_dialog.h"

#include "engine/platform/string_table.h"
#include "engine/util/preferences.h"
#include "windows/output/named_control.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vorrel {

namespace {
// Text ids for the title, labels and buttons; the control numbers are given separately where the
// controls are made.
constexpr int kFtpSettingsTitleId = 94660;   // "FTP Server Settings"
constexpr int kFtpServerId = 94661;          // "Server:"
constexpr int kFtpRemoteDirectoryId = 94662; // "Remote Directory:"
constexpr int kFtpUserNameId = 94663;        // "Username:"
constexpr int kFtpPasswordId = 94664;        // "Password:"
constexpr int kFtpOverwritePromptId = 94665; // "Overwrite Prompt"
constexpr int kFtpUseProxyId = 94666;        // "Use Proxy"
constexpr int kFtpProxyId = 94667;           // "Proxy:"
constexpr int kFtpUploadButtonId = 94668;    // "Upload"
constexpr int kFtpCancelButtonId = 94669;    // "Cancel"
}  // namespace

// The dialog keeps a reference to the settings, not a copy, so they must outlive it.
FtpSettingsDialog::FtpSettingsDialog(FtpSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_server(NamedControl(new QLineEdit(settings.server, this), 2430)),
      m_remoteDirectory(NamedControl(new QLineEdit(settings.remoteDirectory, this), 2431)),
      m_userName(NamedControl(new QLineEdit(settings.userName, this), 2432)),
      m_password(NamedControl(new QLineEdit(this), 2433)),
      m_overwritePrompt(NamedControl(new QCheckBox(LoadResourceString(kFtpOverwritePromptId), this), 2436)),
      m_useProxy(NamedControl(new QCheckBox(LoadResourceString(kFtpUseProxyId), this), 2434)),
      m_proxyServer(NamedControl(new QLineEdit(settings.proxyServer, this), 2435)) {
  setWindowTitle(LoadResourceString(kFtpSettingsTitleId));
  m_password->setEchoMode(QLineEdit::Password);
  // Asks input methods to treat the text as hidden and sensitive and to offer no predictions for
  // it.
  m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  m_overwritePrompt->setChecked(settings.overwritePrompt != 0);
  m_useProxy->setChecked(settings.useProxy != 0);
  auto* form = new QFormLayout(this);
  form->addRow(LoadResourceString(kFtpServerId), m_server);
  form->addRow(LoadResourceString(kFtpRemoteDirectoryId), m_remoteDirectory);
  form->addRow(LoadResourceString(kFtpUserNameId), m_userName);
  form->addRow(LoadResourceString(kFtpPasswordId), m_password);
  form->addRow(m_overwritePrompt);
  form->addRow(m_useProxy);
  form->addRow(LoadResourceString(kFtpProxyId), m_proxyServer);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* upload = buttons->addButton(LoadResourceString(kFtpUploadButtonId), QDialogButtonBox::AcceptRole);
  upload->setObjectName(QStringLiteral("1"));
  // Enter in a field presses Upload.
  upload->setDefault(true);
  QPushButton* cancel = buttons->addButton(LoadResourceString(kFtpCancelButtonId), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_useProxy, &QCheckBox::toggled, this, &FtpSettingsDialog::UpdateProxyEnabling);
  form->addRow(buttons);
  // The box was set before the signal was connected, and toggled comes only on a change, so the
  // proxy field needs this first call.
  UpdateProxyEnabling();
}

// A password that was not fetched is taken from the field here and the returned string filled with
// zeros. The field is a child widget and still exists at this point.
FtpSettingsDialog::~FtpSettingsDialog() { TakePassword().fill(QChar(u'\0')); }

// The text is read before the field is cleared, so a second call returns an empty string.
QString FtpSettingsDialog::TakePassword() {
  QString password = m_password->text();
  m_password->clear();
  return password;
}

void FtpSettingsDialog::UpdateProxyEnabling() { m_proxyServer->setEnabled(m_useProxy->isChecked()); }

// Runs on Upload and stores the settings before the base class closes the dialog, so they are
// current when exec returns.
void FtpSettingsDialog::accept() {
  m_settings.server = m_server->text().trimmed();
  // Kept exactly as typed, while the server, user name and proxy lose the spaces around them.
  m_settings.remoteDirectory = m_remoteDirectory->text();
  m_settings.userName = m_userName->text().trimmed();
  // Stored even with the proxy switched off: a disabled field keeps its text, so the address is
  // there when the box is ticked again.
  m_settings.proxyServer = m_proxyServer->text().trimmed();
  m_settings.useProxy = m_useProxy->isChecked() ? 1 : 0;
  m_settings.overwritePrompt = m_overwritePrompt->isChecked() ? 1 : 0;
  QDialog::accept();
}

}  // namespace vorrel
