#pragma once

// The window of one FTP transfer ("File Download", "File Upload"): the file
// and server, the status, the progress with rate and time left, and Cancel,
// which asks the worker to stop. Set the request, then run it modally:
// Accepted when the file went, Rejected on failure, refusal or abort.

#include "engine/output/ftp_transfer.h"

#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vorrel {

class UserNotice;

class CFTPTransferDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFTPTransferDlg(QWidget* parent = nullptr);
  ~CFTPTransferDlg() override;

  FtpTransferRequest& Request() { return m_request; }
  // The messages and the replace question; null shows message boxes.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  // Prepares the window and starts the worker before the modal run; a
  // refused replace or a worker that cannot start gives Rejected at once.
  int exec() override;
  // Before the worker has reported: asks it to stop and waits for it.
  void reject() override;

 private:
  bool OnInitDialog();
  void OnFinished(int failed, const QString& message);
  void OnOverwriteAsked(const QString& remoteFile);
  UserNotice& Notice();

  FtpTransferRequest m_request;
  std::unique_ptr<FtpTransfer> m_transfer;
  UserNotice* m_notice = nullptr;
  std::unique_ptr<UserNotice> m_ownNotice;
  bool m_finished = false;
  bool m_aborted = false;
  QLabel* m_status;
  QLabel* m_fileText;
  QProgressBar* m_progress;
  QLabel* m_timeLeft;
  QLabel* m_rate;
  QProgressBar* m_animation;
  QPushButton* m_cancel;
};

}  // namespace vorrel
