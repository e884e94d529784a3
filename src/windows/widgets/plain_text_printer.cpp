/*
 * Prints plain text as a job on a QPrinter. PrintPlainText gets a device from the installed
 * chooser or, without one, from the print dialog, and hands it to PrintPlainTextOn. The device
 * keeps the painter and the drawing context of a running job in m_job: StartDoc makes it, pages
 * are drawn through GetDC, and EndDoc or AbortDoc destroys it, so a null m_job means that no job
 * is running.
 */
#include "windows/widgets/plain_text_printer.h"

#include "engine/platform/painter_dc.h"
#include "windows/widgets/print_dialog.h"

#include <QPainter>
#include <QPrinter>

namespace vorrel {

namespace {

std::unique_ptr<PlainTextPrintDevice> ChoosePrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The whole text is printed, as many copies as the user asks, never to a
  // file of the dialog's own.
  const QAbstractPrintDialog::PrintDialogOptions options =
      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize;
  if (!RunPrintDialog(*printer, nullptr, options)) return nullptr;
  return std::make_unique<PrinterPlainTextDevice>(std::move(printer));
}

// A function-local static is built at its first use, so a chooser can be set even during another
// file's static initialisation.
PlainTextDeviceChooser& Chooser() {
  static PlainTextDeviceChooser chooser;
  return chooser;
}

}  // namespace

void PrintPlainText(const QString& text) {
  const std::unique_ptr<PlainTextPrintDevice> device = Chooser() ? Chooser()() : ChoosePrinter();
  if (device) PrintPlainTextOn(*device, text);
}

void SetPlainTextDeviceChooser(PlainTextDeviceChooser chooser) { Chooser() = std::move(chooser); }

// The context draws through the painter, so it is declared after it and destroyed before it.
struct PrinterPlainTextDevice::Job {
  QPainter painter;
  std::unique_ptr<PainterDC> dc;
};

PrinterPlainTextDevice::PrinterPlainTextDevice(std::unique_ptr<QPrinter> printer)
    : m_ownPrinter(std::move(printer)), m_printer(m_ownPrinter.get()) {}

PrinterPlainTextDevice::PrinterPlainTextDevice(QPrinter& printer) : m_printer(&printer) {}

// Aborts a job left open; after EndDoc m_job is null and this does nothing.
PrinterPlainTextDevice::~PrinterPlainTextDevice() { AbortDoc(); }

bool PrinterPlainTextDevice::StartDoc(const QString& name) {
  m_printer->setDocName(name);
  m_job = std::make_unique<Job>();
  if (!m_job->painter.begin(m_printer)) {
    m_job.reset();
    return false;
  }
  m_job->dc = std::make_unique<PainterDC>(m_job->painter, true);
  m_pagesStarted = 0;
  return true;
}

// Call only while a job runs, and again after each StartPage, which may replace the context.
CDC& PrinterPlainTextDevice::GetDC() { return *m_job->dc; }

bool PrinterPlainTextDevice::StartPage() {
  if (!m_job) return false;
  // The printer opens the first page with the job; each further page starts
  // a new sheet.
  if (m_pagesStarted++ > 0 && !m_printer->newPage()) return false;
  if (m_turned) {
    m_job->dc.reset();
    m_job->dc = std::make_unique<PainterDC>(m_job->painter, true);
    m_turned = false;
  }
  return true;
}

void PrinterPlainTextDevice::SetOrientation(int orientation) {
  const QPageLayout::Orientation wanted = orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
  if (m_printer->pageLayout().orientation() == wanted) return;
  // Qt applies a new orientation from the next newPage on, so this belongs before StartPage, which
  // then sees m_turned and makes the context again.
  m_printer->setPageOrientation(wanted);
  m_turned = true;
}

bool PrinterPlainTextDevice::EndPage() { return m_job && m_job->painter.isActive(); }

void PrinterPlainTextDevice::EndDoc() {
  if (!m_job) return;
  m_job->dc.reset();
  m_job->painter.end();
  m_job.reset();
}

void PrinterPlainTextDevice::AbortDoc() {
  if (!m_job) return;
  m_printer->abort();
  m_job->dc.reset();
  m_job->painter.end();
  m_job.reset();
}

}  // namespace vorrel
