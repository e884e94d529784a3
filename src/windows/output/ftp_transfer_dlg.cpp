/*
 * Runs one file transfer behind a progress window. exec calls OnInitDialog, which asks about an
 * existing local file, creates the transfer, connects its signals and starts it; the window opens
 * only if that succeeds. From then on the signals drive the labels and bars, and OnFinished closes
 * the window. Cancelling a running transfer only asks it to stop, so m_aborted and m_finished
 * decide between them what a later reject or finish does.
 */
#include "windows/output/ftp_transfer_dlg.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/output/named_control.h"
#include "windows/widgets/message_box_notice.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTransferDownloadCaptionId = 94650;  // "File Download"
constexpr int kTransferUploadCaptionId = 6617;     // "File Upload"
constexpr int kTransferFromId = 6586;              // "%1 from %2"
constexpr int kTransferToId = 6593;                // "%1 to %2"
constexpr int kTransferReplaceId = 6613;           // "The file '%1' already exists..."
constexpr int kTransferAbortingId = 6615;          // "Aborting transfer"
constexpr int kTransferCancelId = 94669;           // "Cancel"
}  // namespace

CFTPTransferDlg::CFTPTransferDlg(QWidget* parent)
    : QDialog(parent),
      m_status(NamedControl(new QLabel(this), 2424)),
      m_fileText(NamedControl(new QLabel(this), 2425)),
      m_progress(NamedControl(new QProgressBar(this), 2426)),
      m_timeLeft(NamedControl(new QLabel(this), 2427)),
      m_rate(NamedControl(new QLabel(this), 2428)),
      m_animation(NamedControl(new QProgressBar(this), 2423)),
      m_cancel(NamedControl(new QPushButton(LoadResourceString(kTransferCancelId), this), 2)) {
  // The download caption is the default; OnInitDialog replaces it for an upload.
  setWindowTitle(LoadResourceString(kTransferDownloadCaptionId));
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  // A busy bar stands for the animation while the worker runs.
  m_animation->setRange(0, 1);
  m_animation->setTextVisible(false);
  m_animation->setMaximumHeight(8);
  auto* column = new QVBoxLayout(this);
  column->addWidget(m_animation);
  column->addWidget(m_fileText);
  column->addWidget(m_status);
  column->addWidget(m_progress);
  auto* texts = new QHBoxLayout;
  texts->addWidget(m_timeLeft, 1);
  texts->addWidget(m_rate);
  column->addLayout(texts);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_cancel);
  column->addLayout(buttons);
  setMinimumWidth(420);
  connect(m_cancel, &QPushButton::clicked, this, &CFTPTransferDlg::reject);
}

CFTPTransferDlg::~CFTPTransferDlg() = default;

// A notice that has been set takes precedence; otherwise a message box notice is made at the first
// need and kept for later calls.
UserNotice& CFTPTransferDlg::Notice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(this);
  return *m_ownNotice;
}

// A refused overwrite or a failed start ends here without showing the window, and the stored
// result agrees with the returned one.
int CFTPTransferDlg::exec() {
  if (!OnInitDialog()) {
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

bool CFTPTransferDlg::OnInitDialog() {
  const bool download = m_request.download != 0;
  if (!download) setWindowTitle(LoadResourceString(kTransferUploadCaptionId));
  m_progress->setRange(0, 100);
  // Only a download can be checked here, since its target is a local file. The question comes
  // before the transfer is created, so a refusal leaves nothing to stop.
  if (download && m_request.promptOverwrite != 0 && QFileInfo::exists(m_request.localFile) &&
      !Notice().AskYesNo(LoadResourceString(kTransferReplaceId).arg(m_request.localFile)))
    return false;
  // Both names go in by one arg call. With two calls in a row, a file named 50%1.txt would have
  // its own %1 replaced by the server.
  m_fileText->setText(LoadResourceString(download ? kTransferFromId : kTransferToId).arg(m_request.remoteFile, m_request.server));
  // The transfer must be built before the password is wiped below, as it is given the request with
  // the password in it. Another run needs the password set in the request again.
  m_transfer = std::make_unique<FtpTransfer>(m_request);
  // The request's copy of the password is not needed past this point.
  m_request.password.fill(QChar(u'\0'));
  m_request.password.clear();
  FtpTransfer* transfer = m_transfer.get();
  // Queued connections run the slots from the event loop of the window's thread, so the widgets
  // are not touched from the worker.
  connect(transfer, &FtpTransfer::StatusChanged, m_status, &QLabel::setText, Qt::QueuedConnection);
  connect(transfer, &FtpTransfer::RateChanged, m_rate, &QLabel::setText, Qt::QueuedConnection);
  connect(transfer, &FtpTransfer::TimeLeftChanged, m_timeLeft, &QLabel::setText, Qt::QueuedConnection);
  connect(
      transfer, &FtpTransfer::PercentChanged, this,
      [this](int percent, const QString& caption) {
        m_progress->setValue(percent);
        setWindowTitle(caption);
      },
      Qt::QueuedConnection);
  connect(transfer, &FtpTransfer::OverwriteAsked, this, &CFTPTransferDlg::OnOverwriteAsked, Qt::QueuedConnection);
  connect(transfer, &FtpTransfer::Finished, this, &CFTPTransferDlg::OnFinished, Qt::QueuedConnection);
  if (!transfer->Start()) return false;
  // A range of 0 to 0 makes the bar run as busy; OnFinished sets it back to 0 to 1, which stands
  // still.
  m_animation->setRange(0, 0);
  return true;
}

// Passes the user's answer back to the transfer, with the same question text as for a local file.
void CFTPTransferDlg::OnOverwriteAsked(const QString& remoteFile) {
  m_transfer->AnswerOverwrite(Notice().AskYesNo(LoadResourceString(kTransferReplaceId).arg(remoteFile)));
}

void CFTPTransferDlg::OnFinished(int failed, const QString& message) {
  // Set before anything else, so that a reject from here on closes the window instead of asking
  // for an abort.
  m_finished = true;
  m_animation->setRange(0, 1);
  // After a cancel the result is Rejected and no message appears, even if the transfer reports
  // success.
  if (m_aborted) {
    QDialog::reject();
    return;
  }
  if (failed == 0) {
    accept();
    return;
  }
  if (!message.isEmpty()) Notice().ShowMessage(message);
  QDialog::reject();
}

// Cancel, Escape and the window's close button all lead here. With no transfer, or a finished one,
// the window closes at once; otherwise it stays open until OnFinished. Repeated calls while
// stopping do nothing.
void CFTPTransferDlg::reject() {
  if (!m_transfer || m_finished) {
    QDialog::reject();
    return;
  }
  // The worker stops at its next check and reports; the window closes then.
  if (!m_aborted) {
    // Set before the request, so that the finish that follows is taken as a cancel.
    m_aborted = true;
    m_transfer->RequestAbort();
    m_cancel->setEnabled(false);
    m_status->setText(LoadResourceString(kTransferAbortingId));
  }
}

}  // namespace vorrel
