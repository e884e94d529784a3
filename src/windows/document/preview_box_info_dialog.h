#pragma once

// Preview Box Information: the box information file of the printed kinds
// shown as a spreadsheet on the template workbook of those kinds (when the
// program folder has one), then printed (Print) or saved as a workbook
// (Export).

#include <QDialog>

namespace vorrel {

class SheetWidget;

class PreviewBoxInfoDialog : public QDialog {
  Q_OBJECT

 public:
  // kind: the printed kinds as box information flags (1 notes, 2
  // attachments, 4 data).
  explicit PreviewBoxInfoDialog(int kind, QWidget* parent = nullptr);

  // The box information file to show; read when the dialog is filled.
  void SetDataFile(const QString& path) { m_dataFile = path; }
  // The template, the display settings and the data file's rows: the
  // first line names the sheet and the window, each further line is a row
  // from row 2 on.
  void Fill();

  int GetKind() const { return m_kind; }
  const QString& GetTemplatePath() const { return m_templatePath; }
  SheetWidget* GetSheet() const { return m_sheet; }

  // Print asks for the printer; Export for the workbook file. Each closes
  // the window once done.
  void OnPrint();
  void OnExport();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int m_kind;
  QString m_templatePath;
  QString m_dataFile;
  bool m_filled = false;
  SheetWidget* m_sheet;
};

}  // namespace vorrel
