#pragma once

// The upload of published pages: the six upload settings, shown and written
// back unless cancelled, and the password, which is asked for each upload,
// held only by this dialog while it lives and never stored or logged.

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace vorrel {

struct FtpSettings;

class CFTPTransferDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFTPTransferDlg(FtpSettings& settings, QWidget* parent = nullptr);

  QString GetPassword() const;
  void accept() override;

 private:
  FtpSettings& m_settings;
  QLineEdit* m_server;
  QLineEdit* m_remoteDirectory;
  QLineEdit* m_userName;
  QLineEdit* m_password;
  QLineEdit* m_proxyServer;
  QCheckBox* m_useProxy;
  QCheckBox* m_overwritePrompt;
};

}  // namespace vorrel
