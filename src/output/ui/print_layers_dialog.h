#pragma once

// "Print Layers": the layers to print, typed as one-based numbers and
// ranges ("1,3-4").

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

namespace vorrel {

class PrintLayersDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 478;

  explicit PrintLayersDialog(QWidget* parent = nullptr);

  QString GetText() const;
  QLineEdit* GetEdit() const { return m_edit; }

  // The text typed, or nothing on Cancel.
  static std::optional<QString> Ask(QWidget* parent);

 private:
  QLineEdit* m_edit;
};

}  // namespace vorrel
