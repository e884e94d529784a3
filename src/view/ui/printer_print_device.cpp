/*
 * Prints a job's pages through one QPainter that stays open on the printer from StartDoc until
 * EndDoc or AbortDoc. StartPage makes a fresh PainterDC on that painter, so GetDC may be called
 * only after a StartPage that returned true. Destroying the device aborts a job that is still
 * open.
 */
#include "view/ui/printer_print_device.h"

#include "output/page_layout.h"
#include "platform/painter_dc.h"

#include <QPainter>
#include <QPrinter>

namespace vorrel {

struct PrinterPrintDevice::Job {
  QPainter painter;
  // Made again for every page: a turned sheet has other device bounds.
  std::unique_ptr<PainterDC> dc;
};

PrinterPrintDevice::PrinterPrintDevice(QPrinter& printer) : m_printer(printer) {}

PrinterPrintDevice::~PrinterPrintDevice() { AbortDoc(); }

void PrinterPrintDevice::SetOrientation(int orientation) {
  m_printer.setPageOrientation(orientation == PageLayout::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool PrinterPrintDevice::StartDoc(const QString& name) {
  m_printer.setDocName(name);
  m_job = std::make_unique<Job>();
  if (!m_job->painter.begin(&m_printer)) {
    m_job.reset();
    return false;
  }
  m_pagesStarted = 0;
  return true;
}

CDC& PrinterPrintDevice::GetDC() { return *m_job->dc; }

bool PrinterPrintDevice::StartPage() {
  if (!m_job) return false;
  m_job->dc.reset();
  // Beginning the painter already opened the first sheet: the first call sees 0 and skips newPage,
  // the second sees 1 and asks for one.
  if (m_pagesStarted++ > 0 && !m_printer.newPage()) return false;
  m_job->dc = std::make_unique<PainterDC>(m_job->painter, true);
  return true;
}

bool PrinterPrintDevice::EndPage() { return m_job && m_job->painter.isActive(); }

void PrinterPrintDevice::EndDoc() {
  if (!m_job) return;
  m_job->dc.reset();
  m_job->painter.end();
  m_job.reset();
}

void PrinterPrintDevice::AbortDoc() {
  if (!m_job) return;
  // Abort must come before the painter ends, because ending it would finish the document.
  m_printer.abort();
  m_job->dc.reset();
  m_job->painter.end();
  m_job.reset();
}

}  // namespace vorrel
