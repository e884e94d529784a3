#pragma once

// "Print Layers": the layers to print, typed as one-based numbers and
// ranges ("1,3-4"). The Editor's "Select Editors" is the same dialog under
// its own title, label and hint.

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

namespace vorrel {

// The texts of a variant of the dialog; a hint of 0 shows none.
struct PrintLayersTexts {
  int dialogId = 478;
  int titleId = 91200;
  int labelId = 91201;
  int hintId = 91217;
};

class PrintLayersDialog : public QDialog {
  Q_OBJECT

 public:
  using Texts = PrintLayersTexts;
  static constexpr int kDialogId = 478;

  explicit PrintLayersDialog(QWidget* parent = nullptr) : PrintLayersDialog(Texts(), parent) {}
  PrintLayersDialog(const Texts& texts, QWidget* parent);

  QString GetText() const;
  QLineEdit* GetEdit() const { return m_edit; }

  // The text typed, or nothing on Cancel.
  static std::optional<QString> Ask(QWidget* parent, const Texts& texts = Texts());

 private:
  QLineEdit* m_edit;
};

}  // namespace vorrel
