#pragma once

// The small window that shows which table loads while a data source's
// tables are read: created hidden before a connect, shown by the
// connection, destroyed after it.

#include "querywizard/load_status.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace vorrel {

class CLoadStatusDialog : public QDialog, public LoadStatus {
  Q_OBJECT

 public:
  explicit CLoadStatusDialog(QWidget* parent);

  // False for an empty text.
  bool SetStatus(const QString& text);
  QProgressBar* GetProgress() const { return m_progress; }
  QString GetStatusText() const;

  bool HasWindow() const override { return true; }
  void ShowCentred() override;
  void SetStatusText(const QString& text) override { SetStatus(text); }
  void SetProgressStep(int step) override;
  void StepProgress() override;

 private:
  QProgressBar* m_progress = nullptr;
  QLabel* m_text = nullptr;
  int m_step = 1;
};

}  // namespace vorrel
