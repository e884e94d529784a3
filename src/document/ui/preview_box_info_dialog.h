#pragma once

// Preview Box Information: the box information file as the user will get
// it, printed (Print) or saved where the user says (Export).

#include <QDialog>

class QPlainTextEdit;

namespace vorrel {

class PreviewBoxInfoDialog : public QDialog {
  Q_OBJECT

 public:
  // The file holds UTF-16 little-endian text (the box information file).
  PreviewBoxInfoDialog(const QString& path, int mask, QWidget* parent = nullptr);

  QString GetText() const;
  int GetMask() const { return m_mask; }

  // Print asks for the printer; Export for the file to copy the text to.
  void OnPrint();
  void OnExport();

 private:
  QString m_path;
  int m_mask;
  QPlainTextEdit* m_text;
};

}  // namespace vorrel
