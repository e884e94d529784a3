/*
 * Shows the print dialog, or lets an installed handler answer in its place, in which case parent
 * and options go unused.
 */
#include "controls/print_dialog.h"

#include <QPrinter>

namespace vorrel {

namespace {
PrintDialogHandler& Handler() {
  // Built on the first call, so it exists whichever function runs first.
  static PrintDialogHandler handler;
  return handler;
}
}  // namespace

bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options) {
  if (Handler()) return Handler()(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setOptions(options);
  return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHandler(PrintDialogHandler handler) { Handler() = std::move(handler); }

}  // namespace vorrel
