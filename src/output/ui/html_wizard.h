#pragma once

// The HTML Output Wizard for one document. Its least form: the output
// folder named like the document beside it, and the switches that the
// program reads outside the wizard (the two link options and the upload of
// the pages), on OK stored into the program's export options; Cancel ends
// the export.

#include <QDialog>

class QCheckBox;

namespace vorrel {

struct HtmlExportOptions;

class HTML_WIZARD : public QDialog {
  Q_OBJECT

 public:
  HTML_WIZARD(const QString& documentPath, HtmlExportOptions& options, QWidget* parent = nullptr);

  const QString& GetDocumentPath() const { return m_documentPath; }
  const QString& GetFolder() const { return m_folder; }
  // The output folder: the document path up to its last "." (the whole
  // path without one).
  void SetDefaultFolder(const QString& documentPath);
  void accept() override;

 private:
  QString m_documentPath;
  QString m_folder;
  HtmlExportOptions& m_options;
  QCheckBox* m_publishLinked;
  QCheckBox* m_linkBoxes;
  QCheckBox* m_upload;
};

}  // namespace vorrel
