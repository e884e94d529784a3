#pragma once

// The control's Data view: the program's Data view, which also prints and
// previews its table by the commands the program's document handles there.

#include "windows/data/data_view.h"

namespace vorrel {

class CZorbocxCtrl;

class DATA_VIEW : public DataView {
  Q_OBJECT

 public:
  static constexpr CommandId kCmdPrintData = 32815;
  static constexpr CommandId kCmdPreviewData = 32819;

  DATA_VIEW(CZorbocxCtrl& control, QWidget* parent) : DataView(parent), m_control(control) {}

  static bool IsControlCommand(CommandId id) { return id == kCmdPrintData || id == kCmdPreviewData; }
  bool RunControlCommand(CommandId id);

 protected:
  // In the control's own preview window; its Print prints the table as
  // Print does, once the preview has ended.
  bool ShowPrintPreview(const std::function<void(QPrinter*)>& paint) override;

 private:
  // The table as the view would show it, for printing while it is hidden.
  void UpdateHiddenGrid();

  CZorbocxCtrl& m_control;
};

}  // namespace vorrel
