#pragma once

// Plain text printed on a printer that the user chooses in the print dialog.

#include "util/plain_text_printing.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace vorrel {

// Asks the user for a printer and prints the text on it page by page
// (PrintPlainTextOn). Nothing is printed when the user cancels the dialog.
void PrintPlainText(const QString& text);

// The pages of a job on a Qt printer, drawn through a PainterDC.
class PrinterPlainTextDevice : public PlainTextPrintDevice {
 public:
  explicit PrinterPlainTextDevice(std::unique_ptr<QPrinter> printer);
  ~PrinterPlainTextDevice() override;

  bool StartDoc(const QString& name) override;
  CDC& GetDC() override;
  bool StartPage() override;
  bool EndPage() override;
  void EndDoc() override;
  void AbortDoc() override;

 private:
  struct Job;
  std::unique_ptr<QPrinter> m_printer;
  std::unique_ptr<Job> m_job;
  int m_pagesStarted = 0;
};

// Where PrintPlainText prints: by default the print dialog and the printer
// chosen in it; null stands for a cancelled dialog. Tests put a recording
// device in its place; an empty chooser restores the default.
using PlainTextDeviceChooser = std::function<std::unique_ptr<PlainTextPrintDevice>()>;
void SetPlainTextDeviceChooser(PlainTextDeviceChooser chooser);

}  // namespace vorrel
