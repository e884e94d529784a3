#pragma once

// The report after a publication that wrote every file: it writes the log of
// the generated files beside the pages, shows it read-only and offers
// Preview (the first page of layer 1 in the desktop's browser), Print Report
// and Upload (the listed files by FTP).

#include <QDialog>

namespace vorrel {

class HTML_REPORT_VIEW;
class UserNotice;

class HTML_OUTPUT_COMPLETED_DLG : public QDialog {
  Q_OBJECT

 public:
  // The notice shows the upload's messages; null shows message boxes.
  explicit HTML_OUTPUT_COMPLETED_DLG(QWidget* parent = nullptr, UserNotice* notice = nullptr);

  // Writes the log of the run and chooses the preview page.
  void PrepareReport();
  const QString& GetLogPath() const { return m_logPath; }
  const QString& GetPreviewPage() const { return m_previewPage; }
  HTML_REPORT_VIEW* GetReportView() const { return m_view; }

  void OnPreview();

 private:
  QString m_logPath;
  QString m_previewPage;
  HTML_REPORT_VIEW* m_view = nullptr;
};

}  // namespace vorrel
