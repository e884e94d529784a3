#pragma once

// "Select Editors": the layers whose scripts are printed, typed as numbers
// and ranges ("1,3-5").

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;

namespace vorrel {

class SelectEditorsDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 479;
  static constexpr int kTitleId = 6394;
  static constexpr int kLayersLabelId = 6395;
  static constexpr int kHintId = 6396;

  explicit SelectEditorsDialog(QWidget* parent = nullptr);

  QString GetText() const;
  QLineEdit* GetEdit() const { return m_edit; }

  // The text typed, or nothing on Cancel.
  static std::optional<QString> Ask(QWidget* parent);

 private:
  QLineEdit* m_edit;
};

}  // namespace vorrel
