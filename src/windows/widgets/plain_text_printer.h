#pragma once

// Plain text printed on a printer that the user chooses in the print dialog.

#include "engine/util/plain_text_printing.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;

namespace vorrel {

// Asks the user for a printer and prints the text on it page by page
// (PrintPlainTextOn). Nothing is printed when the user cancels the dialog.
void PrintPlainText(const QString& text);

// The pages of a job on a Qt printer (a real one or a PDF file), drawn
// through a PainterDC. The sheets turn where the orientation changes
// between pages.
class PrinterPlainTextDevice : public PlainTextPrintDevice {
 public:
  explicit PrinterPlainTextDevice(std::unique_ptr<QPrinter> printer);
  // A printer the caller keeps.
  explicit PrinterPlainTextDevice(QPrinter& printer);
  ~PrinterPlainTextDevice() override;

  bool StartDoc(const QString& name) override;
  CDC& GetDC() override;
  bool StartPage() override;
  bool EndPage() override;
  void EndDoc() override;
  void AbortDoc() override;
  void SetOrientation(int orientation) override;

 private:
  struct Job;
  std::unique_ptr<QPrinter> m_ownPrinter;
  QPrinter* m_printer;
  std::unique_ptr<Job> m_job;
  int m_pagesStarted = 0;
  // A turned sheet has other device bounds: the context is made again.
  bool m_turned = false;
};

// Where PrintPlainText prints: by default the print dialog and the printer
// chosen in it; null stands for a cancelled dialog. Tests put a recording
// device in its place; an empty chooser restores the default.
using PlainTextDeviceChooser = std::function<std::unique_ptr<PlainTextPrintDevice>()>;
void SetPlainTextDeviceChooser(PlainTextDeviceChooser chooser);

}  // namespace vorrel
