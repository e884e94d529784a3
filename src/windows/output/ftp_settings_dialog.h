#pragma once

// "FTP Server Settings": the six upload settings, shown and written back on
// Upload, and the password, typed for each upload, held only by this dialog
// and handed out once; it is never stored or logged.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vorrel {

struct FtpSettings;

class FtpSettingsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FtpSettingsDialog(FtpSettings& settings, QWidget* parent = nullptr);
  ~FtpSettingsDialog() override;

  // The typed password; the field is emptied.
  QString TakePassword();
  void accept() override;

 private:
  void UpdateProxyEnabling();

  FtpSettings& m_settings;
  QLineEdit* m_server;
  QLineEdit* m_remoteDirectory;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QCheckBox* m_overwritePrompt;
  QCheckBox* m_useProxy;
  QLineEdit* m_proxyServer;
};

}  // namespace vorrel
