#pragma once

// "Select Editors": the layers whose scripts are printed, typed as numbers
// and ranges ("1,3-5"); the Print Layers dialog under the Editor's texts.

#include "windows/widgets/print_layers_dialog.h"

namespace vorrel {

class SelectEditorsDialog : public PrintLayersDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 479;
  static constexpr int kTitleId = 6394;
  static constexpr int kLayersLabelId = 6395;
  static constexpr int kHintId = 6396;
  static constexpr Texts kTexts{kDialogId, kTitleId, kLayersLabelId, kHintId};

  explicit SelectEditorsDialog(QWidget* parent = nullptr) : PrintLayersDialog(kTexts, parent) {}

  // The text typed, or nothing on Cancel.
  static std::optional<QString> Ask(QWidget* parent) { return PrintLayersDialog::Ask(parent, kTexts); }
};

}  // namespace vorrel
