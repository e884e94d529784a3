/*
 * Asks the user, or a handler set in their place, whether to print and on which printer.
 * RunPrintDialog takes either path and passes an accepted printer to KeepAsProgramPrinter, which
 * copies its name to the shared printer. The page layout tab only posts a command to the frame, so
 * the dialog itself needs to know nothing of page layouts.
 */
#include "windows/widgets/print_dialog.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "windows/widgets/shared_printer.h"

#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kPageLayoutTabTitleId = 92618;
constexpr int kPageLayoutButtonTextId = 92619;
// The button's control id, by which tests and help find it.
constexpr int kPageLayoutButtonId = 2152;

// The function-local static is built at first use, so it exists whenever a handler is set or read.
// It starts empty, which leaves the answer to the user.
PrintDialogHandler& Handler() {
  static PrintDialogHandler handler;
  return handler;
}

// The printer picked for this job serves every later one too.
void KeepAsProgramPrinter(const QPrinter& printer) {
  QPrinter& shared = SharedPrinter();
  // The shared printer needs no copy onto itself, and output to a file format such as PDF names no
  // printer to keep.
  if (&printer == &shared || printer.outputFormat() != QPrinter::NativeFormat) return;
  if (!printer.printerName().isEmpty()) shared.setPrinterName(printer.printerName());
}
}  // namespace

QWidget* MakePageLayoutTab(MessageTarget* frame, QWidget* parent) {
  auto* tab = new QWidget(parent);
  tab->setWindowTitle(LoadResourceString(kPageLayoutTabTitleId));
  auto* layout = new QVBoxLayout(tab);
  auto* button = new QPushButton(LoadResourceString(kPageLayoutButtonTextId), tab);
  button->setObjectName(QStringLiteral("item%1").arg(kPageLayoutButtonId));
  layout->addWidget(button);
  layout->addStretch();
  const TargetRef target = frame ? frame->Ref() : TargetRef();
  // With the tab as context, the connection ends when the tab is destroyed.
  QObject::connect(button, &QPushButton::clicked, tab,
                   [target] { MessageBus::Global().Post(target, kMsgCommand, kPrintDialogPageLayoutCommand); });
  return tab;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent, QAbstractPrintDialog::PrintDialogOptions options,
                    MessageTarget* pageLayoutFrame) {
  bool accepted = false;
  if (Handler()) {
    accepted = Handler()(printer);
  } else {
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(options);
    if (pageLayoutFrame) dialog.setOptionTabs({MakePageLayoutTab(pageLayoutFrame, &dialog)});
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) KeepAsProgramPrinter(printer);
  return accepted;
}

void SetPrintDialogHandler(PrintDialogHandler handler) { Handler() = std::move(handler); }

}  // namespace vorrel
