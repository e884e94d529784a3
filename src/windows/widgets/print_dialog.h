#pragma once

// The program's print dialog, where the user chooses the printer and its
// settings. Its "Page Layout" tab opens the page layout while the dialog
// stays open, and the printer chosen becomes the program's printer, so that
// the next page setup and job use it. Tests answer the dialog in place of
// the user through a handler, so that no window waits for a click.

#include <QPrintDialog>

#include <functional>

class QPrinter;
class QWidget;

namespace vorrel {

class MessageTarget;

// The command the "Page Layout" button posts.
inline constexpr int kPrintDialogPageLayoutCommand = 32801;

// Shows the dialog for the printer; true when the user chose to print, with
// the printer set up as chosen. With a frame, the dialog has the "Page
// Layout" button, which posts the page layout command to that frame.
bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options,
                    MessageTarget* pageLayoutFrame = nullptr);

// The tab that holds the "Page Layout" button; its click posts the command
// to the frame.
QWidget* MakePageLayoutTab(MessageTarget* frame, QWidget* parent);

// While set, the handler answers every print dialog instead of the user.
using PrintDialogHandler = std::function<bool(QPrinter& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);

}  // namespace vorrel
