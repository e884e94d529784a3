#pragma once

// The small window a download shows while it runs: "Downloading..." with a
// bar that fills as the bytes arrive, or moves to and fro while their
// number is unknown.

#include <QDialog>

class QProgressBar;

namespace vorrel {

class CDownloadProgressDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 511;

  explicit CDownloadProgressDlg(QWidget* parent = nullptr);

  void SetProgress(qint64 received, qint64 total);
  QProgressBar* GetBar() const { return m_bar; }

 private:
  QProgressBar* m_bar;
};

}  // namespace vorrel
