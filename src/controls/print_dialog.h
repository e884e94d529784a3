#pragma once

// The print dialog where the user chooses the printer and its settings. Tests
// answer it in place of the user through a handler, so that no window waits
// for a click.

#include <QPrintDialog>

#include <functional>

class QPrinter;
class QWidget;

namespace vorrel {

// Shows the dialog for the printer; true when the user chose to print, with
// the printer set up as chosen.
bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options);

// While set, the handler answers every print dialog instead of the user.
using PrintDialogHandler = std::function<bool(QPrinter& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);

}  // namespace vorrel
