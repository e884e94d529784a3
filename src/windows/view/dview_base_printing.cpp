// Printing the diagram: the layers to print, the print dialog, printing to
// a file, the job behind its progress window and the print preview. The
// pagination and the pages themselves are DiagramPrintJob's.

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/diagram_print_job.h"
#include "engine/output/print_layer_list.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/window_messages.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"
#include "windows/widgets/plain_text_printer.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/print_layers_dialog.h"
#include "windows/widgets/print_progress_dialog.h"
#include "windows/widgets/shared_printer.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace vorrel {

namespace {

constexpr int kPrinterUnavailableId = 6562;
constexpr int kCouldNotStartPrintJobId = 61702;
constexpr int kLayerListMessageId = 6397;
constexpr int kPrintToFileTitleId = 91207;
constexpr int kPrinterFilesId = 91208;
constexpr int kAllFilesId = 91209;
constexpr int kDefaultPrintFileId = 91210;

// Created on first use, so the setter works however early it is called. The function is shared by
// all views, and while it is empty the real dialog is shown; the next two work the same way.
DviewBase::PrintLayersQuestion& LayersQuestion() {
  static DviewBase::PrintLayersQuestion question;
  return question;
}

DviewBase::PrintFileChooser& FileChooser() {
  static DviewBase::PrintFileChooser chooser;
  return chooser;
}

DviewBase::PreviewRunner& Preview() {
  static DviewBase::PreviewRunner runner;
  return runner;
}

QString AskPrintFile(QWidget* parent) {
  // An installed chooser stands in for the file dialog. Either way an empty path means the user
  // gave up, and PrintJob then stops.
  if (FileChooser()) return FileChooser()(parent);
  const QString filter = LoadResourceString(kPrinterFilesId) + QStringLiteral(";;") + LoadResourceString(kAllFilesId);
  return QFileDialog::getSaveFileName(parent, LoadResourceString(kPrintToFileTitleId),
                                      LoadResourceString(kDefaultPrintFileId), filter);
}

// The title of the document window the view is in.
QString DocumentName(const QWidget* view) {
  // Starts at the view and climbs through its parents to the first window title that isn't empty.
  for (const QWidget* w = view; w; w = w->parentWidget())
    if (!w->windowTitle().isEmpty()) return w->windowTitle();
  return QString();
}

}  // namespace

void DviewBase::SetPrintLayersQuestion(PrintLayersQuestion question) { LayersQuestion() = std::move(question); }

void DviewBase::SetPrintFileChooser(PrintFileChooser chooser) { FileChooser() = std::move(chooser); }

void DviewBase::SetPreviewRunner(PreviewRunner runner) { Preview() = std::move(runner); }

// Lists the same ids as the switch in RunPrintCommand; a new print command has to be added to
// both.
bool DviewBase::IsPrintCommand(CommandId id) {
  switch (id) {
    case kCmdFilePrint:
    case kCmdFilePrintDirect:
    case kCmdFilePrintPreview:
    case kCmdPrintCurrentLayer:
    case kCmdPrintAllLayers:
    case kCmdPrintSelectedLayers:
      return true;
    default:
      return false;
  }
}

bool DviewBase::RunPrintCommand(CommandId id) {
  // While a job or preview is running, even a valid print command returns false and does nothing.
  if (IsPrintingOrPreviewing()) return false;
  switch (id) {
    case kCmdFilePrint:
      // File, Print prints the layer on show.
      SetPrintLayers(0);
      PrintJob(id);
      return true;
    case kCmdFilePrintDirect:
      // Needs no layer choice here, because PrintJob picks the current layer itself for this
      // command.
      PrintJob(id);
      return true;
    case kCmdFilePrintPreview:
      PrintPreview();
      return true;
    case kCmdPrintCurrentLayer:
      PrintCurrentLayer();
      return true;
    case kCmdPrintAllLayers:
      PrintAllLayers();
      return true;
    case kCmdPrintSelectedLayers:
      PrintSelectedLayers();
      return true;
    default:
      return false;
  }
}

void DviewBase::ShowNotice(const QString& text) {
  if (m_notice)
    m_notice->ShowMessage(text);
  else
    QMessageBox::warning(this, QString(), text);
}

void DviewBase::BeepNotice() {
  if (m_notice)
    m_notice->Beep();
  else
    MessageBeep();
}

void DviewBase::SetPrintLayers(int all) {
  // Clears the preview flag as well, so a caller that wants a preview has to set it after this
  // call, as PrintPreview does.
  m_preview = 0;
  m_printing = 0;
  m_printLayers.clear();
  const LayerList& layers = m_controller.GetLayerList();
  if (all) {
    // Layers are numbered from 0, so a diagram with three layers yields 0, 1, 2.
    for (int index = 0; index < layers.GetLayerCount(); ++index) m_printLayers.push_back(index);
  } else {
    // A negative index, meaning no current layer, falls back to layer 0.
    m_printLayers.push_back(std::max(0, layers.GetCurrentLayerIndex()));
  }
}

void DviewBase::PrintAllLayers() {
  SetPrintLayers(1);
  PrintJob(kCmdFilePrint);
}

void DviewBase::PrintCurrentLayer() {
  SetPrintLayers(0);
  PrintJob(kCmdFilePrint);
}

void DviewBase::PrintSelectedLayers() {
  const int count = m_controller.GetLayerList().GetLayerCount();
  // Asks again after each answer that can't be read as a layer list, until one is valid or the
  // user cancels. The stored layers are replaced only by a valid answer.
  for (;;) {
    const std::optional<QString> answer = LayersQuestion() ? LayersQuestion()(this) : PrintLayersDialog::Ask(this);
    if (!answer) return;
    std::vector<int> layers;
    if (!ParsePrintLayerList(*answer, count, &layers)) {
      ShowNotice(LoadResourceString(kLayerListMessageId));
      continue;
    }
    m_preview = 0;
    m_printing = 0;
    m_printLayers = std::move(layers);
    PrintJob(kCmdFilePrint);
    return;
  }
}

bool DviewBase::PrintDirectToPath(const QString& path) {
  // The path must not be empty, and m_outputPath holds it only for the duration of this job.
  if (path.isEmpty() || IsPrintingOrPreviewing()) return false;
  // Every layer goes into the one file: the path names the whole document.
  m_outputPath = path;
  SetPrintLayers(1);
  // A printer of its own keeps the shared printer's format and file name out of this job.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  // This way of printing skips OnPreparePrinting, which would otherwise set the page choice, so
  // all pages are asked for here.
  m_allPages = 1;
  const bool printed = PrintLayersOn(printer, false);
  m_outputPath.clear();
  return printed;
}

bool DviewBase::OnPreparePrinting(QPrinter& printer, bool direct) {
  // Starts from the full page range, so that a range left from an earlier job can't limit this
  // one.
  m_allPages = 0;
  m_fromPage = 1;
  m_toPage = DiagramPrintJob::kLastPossiblePage;
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  // The application's printer takes the diagram's paper and orientation;
  // so does the job's, when it prints elsewhere.
  SendMessage(GetFrame(), kMsgPreparePrinting, 0, reinterpret_cast<LPARAM>(&layout));
  HandLayoutToPrinter(layout, printer);
  if (DiagramModel* model = m_controller.GetModel()) layout.pageCount = model->GetPageGrid().GetPageCount();
  layout.UpdatePageSize();
  if (m_preview) FitPageGridToBody();
  if (QPrinterInfo::availablePrinterNames().isEmpty() && printer.outputFileName().isEmpty()) {
    // Without a printer the job goes on with the PDF printer. A preview
    // shows the default page size and needs no printer, so it says nothing.
    if (!m_preview) ShowNotice(LoadResourceString(kPrinterUnavailableId));
    printer.setOutputFormat(QPrinter::PdfFormat);
  }
  printer.setPageOrientation(layout.orientation == PageLayout::kLandscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
  bool confirmed = true;
  // Direct printing and the preview show no dialog and count as confirmed.
  if (!direct && !m_preview) {
    const QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintSelection |
        QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize;
    confirmed = RunPrintDialog(printer, this, options, GetFrame());
  }
  // A missing start becomes page 1 and a missing end the last possible page: 3 to 5 stays as it
  // is, while 0 to 0 becomes everything.
  if (printer.printRange() == QPrinter::PageRange) {
    m_fromPage = std::max(1, printer.fromPage());
    m_toPage = printer.toPage() > 0 ? printer.toPage() : DiagramPrintJob::kLastPossiblePage;
  }
  // Read after the dialog, which may have changed the choice. Any choice other than all pages
  // prints from m_fromPage to m_toPage.
  m_allPages = printer.printRange() == QPrinter::AllPages ? 1 : 0;
  m_cancelled = confirmed ? 0 : 1;
  m_prepared = confirmed ? 1 : 0;
  return confirmed;
}

void DviewBase::PrintJob(CommandId id) {
  if (IsPrintingOrPreviewing()) return;
  const bool direct = id == kCmdFilePrintDirect;
  // Direct printing is the current layer's, on the application's printer.
  if (direct || m_printLayers.empty()) SetPrintLayers(0);
  // Direct printing has no PDF fallback: without a printer it stops here, before the shared
  // printer is touched.
  if (direct && QPrinterInfo::availablePrinterNames().isEmpty()) {
    ShowNotice(LoadResourceString(kCouldNotStartPrintJobId));
    return;
  }
  // The job prints on the application's printer; a file asked for this job
  // is this job's only.
  QPrinter& printer = SharedPrinter();
  // Saved before OnPreparePrinting, which may switch the printer to PDF. Every exit after that
  // point calls restore, or the next job would inherit this one's format and file.
  const QPrinter::OutputFormat format = printer.outputFormat();
  const QString file = printer.outputFileName();
  const auto restore = [&printer, format, file] {
    printer.setOutputFormat(format);
    printer.setOutputFileName(file);
  };
  if (!OnPreparePrinting(printer, direct)) return restore();
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
    // Printing to a file writes PDF, the one file form the printer has.
    const QString path = AskPrintFile(this);
    if (path.isEmpty()) return restore();
    printer.setOutputFileName(path);
  }
  PrintLayersOn(printer, true);
  restore();
}

// Common to print jobs, direct files and previews; only a print job shows progress. The layers and
// page range come from the members set beforehand.
bool DviewBase::PrintLayersOn(QPrinter& printer, bool showProgress) {
  DiagramPrintJob job(m_controller);
  job.SetLayers(m_printLayers);
  if (m_allPages)
    job.SetAllPages(true);
  else
    job.SetPageRange(m_fromPage, m_toPage);
  job.SetPathCaption(m_pathCaption != 0);
  const QString document = DocumentName(this);
  // The progress window is a window of its own, so that its Cancel works
  // while the main window is disabled.
  std::unique_ptr<PrintProgressDialog> progress;
  QWidget* mainWindow = window();
  if (showProgress) {
    progress = std::make_unique<PrintProgressDialog>(nullptr);
    progress->SetJobTexts(document, printer.printerName(), printer.outputFileName());
    progress->SetLayerPause(m_printLayerPause);
    progress->show();
    job.SetMonitor(progress.get());
    m_printing = 1;
    // Disabled for the length of the run, so the user can't change the diagram while its pages are
    // being drawn.
    if (mainWindow) mainWindow->setEnabled(false);
  }
  PrinterPlainTextDevice device(printer);
  const DiagramPrintJob::Result result = job.Run(device, document);
  if (showProgress) {
    // Enabled again before any failure notice appears, so the notice doesn't open over a disabled
    // window.
    if (mainWindow) mainWindow->setEnabled(true);
    m_printing = 0;
  }
  if (result == DiagramPrintJob::Result::kCouldNotStart) ShowNotice(LoadResourceString(kCouldNotStartPrintJobId));
  InvalidateRect(kWholeViewRect, true);
  // A job that finished without printing a page counts as not printed.
  return result == DiagramPrintJob::Result::kDone && job.GetPagesPrinted() > 0;
}

void DviewBase::PrintPreview() {
  if (IsPrintingOrPreviewing()) return;
  SendMessage(GetFrame(), kMsgPrintPreview, 1);
  SetPrintLayers(0);
  // Set after SetPrintLayers, which clears it, and before OnPreparePrinting, which relies on it to
  // leave out the dialog and the notice about a missing printer.
  m_preview = 1;
  m_printing = 0;
  QPrinter& printer = SharedPrinter();
  bool print = false;
  if (OnPreparePrinting(printer, false)) {
    // Draws the pages whenever the preview asks for them, onto the printer it hands over and
    // without a progress window.
    const std::function<void(QPrinter*)> paint = [this](QPrinter* target) {
      if (target) PrintLayersOn(*target, false);
    };
    if (Preview())
      Preview()(printer, paint);
    else
      print = ShowPrintPreview(printer, paint);
  }
  // Runs whether or not the preparation succeeded, so that the frame gets the 0 that answers the 1
  // sent above and m_preview doesn't stay set.
  OnEndPrintPreview();
  if (print) RunPrintCommand(kCmdPrintCurrentLayer);
}

bool DviewBase::ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  // Qt's preview prints from its own button.
  QPrintPreviewDialog dialog(&printer, this);
  connect(&dialog, &QPrintPreviewDialog::paintRequested, this, paint);
  dialog.exec();
  return false;
}

void DviewBase::OnEndPrintPreview() {
  SendMessage(GetFrame(), kMsgPrintPreview, 0);
  FitPageGridToBody();
  m_preview = 0;
}

void DviewBase::FitPageGridToBody() {
  DiagramModel* model = m_controller.GetModel();
  if (!model) return;
  PageLayout& layout = m_controller.GetLayerList().GetPageLayout();
  layout.UpdatePageSize();
  Size body;
  layout.GetBodySize(&body, 0);
  // An empty body can't serve as a page size, and an unchanged one needs no work, which spares a
  // full relayout.
  if (body.cx <= 0 || body.cy <= 0 || layout.tileSize == body) return;
  model->GetPageGrid().SetPageSize(body.cx, body.cy);
  // Remembering the size lets the next call stop early. If the tile is 700 by 1000 and the body
  // 1000 by 700, the grid is resized once and a second call finds them equal.
  layout.tileSize = body;
  m_controller.RelayoutAndRedraw(nullptr);
}

}  // namespace vorrel
