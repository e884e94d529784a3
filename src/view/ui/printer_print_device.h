#pragma once

// The pages of a diagram print job on a Qt printer (a real printer or a PDF
// file), drawn through a PainterDC. Each layer may turn the sheet: the
// orientation set before a page holds from that page on.

#include "view/diagram_print_job.h"

#include <memory>

class QPrinter;

namespace vorrel {

class PrinterPrintDevice : public DiagramPrintDevice {
 public:
  explicit PrinterPrintDevice(QPrinter& printer);
  ~PrinterPrintDevice() override;

  void SetOrientation(int orientation) override;
  bool StartDoc(const QString& name) override;
  CDC& GetDC() override;
  // The first page comes with the job; a failing new sheet is the page
  // error.
  bool StartPage() override;
  bool EndPage() override;
  void EndDoc() override;
  void AbortDoc() override;

 private:
  struct Job;
  QPrinter& m_printer;
  std::unique_ptr<Job> m_job;
  int m_pagesStarted = 0;
};

}  // namespace vorrel
