#pragma once

// The HTML Output Wizard for one document. Its least form: the switches
// that the program reads outside the wizard (the two link options and the
// upload of the pages), on OK stored into the program's export options;
// Cancel ends the export.

#include <QDialog>

class QCheckBox;

namespace vorrel {

struct HtmlExportOptions;

class HTML_WIZARD : public QDialog {
  Q_OBJECT

 public:
  HTML_WIZARD(const QString& documentPath, HtmlExportOptions& options, QWidget* parent = nullptr);

  const QString& GetDocumentPath() const { return m_documentPath; }
  void accept() override;

 private:
  QString m_documentPath;
  HtmlExportOptions& m_options;
  QCheckBox* m_publishLinked;
  QCheckBox* m_linkBoxes;
  QCheckBox* m_upload;
};

}  // namespace vorrel
