// Printing the scripts of one, all or chosen layers: each layer becomes
// current, its script is in the Editor at once, and its text is paginated
// into the printable area under a "Document:" line, as many pages as the
// layer's page grid numbers, on the paper and in the orientation of the
// document's page layout.

#include "windows/script/edit_view.h"

#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/diagram_print_job.h"
#include "engine/output/print_layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/view/view_controller.h"
#include "windows/script/bullet_glyph_highlighter.h"
#include "windows/script/editor_command_ids.h"
#include "windows/script/select_editors_dialog.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/print_progress_dialog.h"
#include "windows/widgets/printer_page_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

namespace vorrel {

namespace {

constexpr int kPrinterUnavailableId = 6562;
constexpr int kCouldNotStartPrintJobId = 61702;
constexpr int kPageTextId = 61507;
constexpr int kLayerListMessageId = 6397;
// Space between the "Document:" line and the text, in printer pixels per inch.
constexpr int kHeaderGapPerInch = 12;

EditView::EditorListQuestion& EditorListQuestionHook() {
  static EditView::EditorListQuestion question;
  return question;
}

EditView::PrinterSetup& PrinterSetupHook() {
  static EditView::PrinterSetup setup;
  return setup;
}

EditView::PreviewRunner& PreviewRunnerHook() {
  static EditView::PreviewRunner runner;
  return runner;
}

// The page layout's paper and orientation become the printer's; a layout that
// names none keeps the printer's own.
void ApplyPaperAndOrientation(const PageLayout& layout, QPrinter& printer) {
  if (const QPageSize paper = ToPrinterPageSize(layout); paper.isValid()) printer.setPageSize(paper);
  if (layout.orientation == PageLayout::kLandscape)
    printer.setPageOrientation(QPageLayout::Landscape);
  else if (layout.orientation == PageLayout::kPortrait)
    printer.setPageOrientation(QPageLayout::Portrait);
}

}  // namespace

void EditView::SetEditorListQuestion(EditorListQuestion question) { EditorListQuestionHook() = std::move(question); }

void EditView::SetPrinterSetup(PrinterSetup setup) { PrinterSetupHook() = std::move(setup); }

void EditView::SetPreviewRunner(PreviewRunner runner) { PreviewRunnerHook() = std::move(runner); }

void EditView::CollectLayersToPrint(int all) {
  m_layersToPrint.clear();
  ViewController* controller = GetController();
  if (!controller) return;
  LayerList& layers = controller->GetLayerList();
  if (all) {
    for (int index = 0; index < layers.GetLayerCount(); ++index) m_layersToPrint.push_back(index);
  } else {
    m_layersToPrint.push_back(std::max(0, layers.GetCurrentLayerIndex()));
  }
}

void EditView::PrintCurrentEditor() {
  CollectLayersToPrint(0);
  PrintJob(false);
}

void EditView::PrintAllEditors() {
  CollectLayersToPrint(1);
  PrintJob(false);
}

void EditView::PrintSelectedEditors() {
  ViewController* controller = GetController();
  if (!controller) return;
  const int layerCount = controller->GetLayerList().GetLayerCount();
  for (;;) {
    const std::optional<QString> answer =
        EditorListQuestionHook() ? EditorListQuestionHook()(this) : SelectEditorsDialog::Ask(this);
    if (!answer) return;
    std::vector<int> layers;
    if (!ParsePrintLayerList(*answer, layerCount, &layers)) {
      GetNotice().ShowMessage(LoadResourceString(kLayerListMessageId));
      continue;
    }
    m_layersToPrint = std::move(layers);
    PrintJob(false);
    return;
  }
}

bool EditView::PrintJob(bool direct) {
  if (m_layersToPrint.empty()) return false;
  if (direct) {
    // Only the current layer, on the default printer, without a dialog.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
      GetNotice().ShowMessage(LoadResourceString(kCouldNotStartPrintJobId));
      return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    CollectLayersToPrint(0);
    return PrintLayersTo(printer, true);
  }
  QPrinter printer(QPrinter::HighResolution);
  if (PrinterSetupHook()) {
    if (!PrinterSetupHook()(printer, this)) return false;
  } else {
    if (QPrinterInfo::availablePrinterNames().isEmpty() && printer.outputFileName().isEmpty()) {
      // Without a printer the script still prints, to a PDF file chosen in
      // the print dialog, as the diagram does.
      GetNotice().ShowMessage(LoadResourceString(kPrinterUnavailableId));
      printer.setOutputFormat(QPrinter::PdfFormat);
    }
    const QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                             QAbstractPrintDialog::PrintPageRange |
                                                             QAbstractPrintDialog::PrintShowPageSize;
    if (!RunPrintDialog(printer, this, options, GetFrame())) return false;
  }
  return PrintLayersTo(printer, true);
}

int EditView::PreparePrintLayer(QPrinter& printer) {
  SendMessage(GetFrame(), kMsgPreparePrinting);
  DiagramModel* model = GetModel();
  ViewController* controller = GetController();
  if (!model || !controller) return 1;
  PageLayout& layout = controller->GetLayerList().GetPageLayout();
  layout.UpdatePageSize();
  ApplyPaperAndOrientation(layout, printer);
  int columns = 1;
  int rows = 1;
  model->GetPageGrid().GetColumnsRows(&columns, &rows);
  const bool allPages = (layout.options.flags & PageOptions::kPrintEmptyPages) != 0;
  int numbered = 0;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (allPages || !PageLayout::IsPageEmpty(*model, column, row)) ++numbered;
  return numbered;
}

void EditView::LeftAlignAll() {
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  QTextBlockFormat left;
  left.setAlignment(Qt::AlignLeft);
  cursor.mergeBlockFormat(left);
  cursor.endEditBlock();
  SetSelection(0, 0);
}

bool EditView::PrintLayersTo(QPrinter& printer, bool showProgress) {
  ViewController* controller = GetController();
  if (!controller || m_layersToPrint.empty()) return false;
  // The painter starts with the first page, once the first layer has given
  // the printer its paper and orientation.
  QPainter painter;
  LayerList& layers = controller->GetLayerList();
  const int current = layers.GetCurrentLayerIndex();
  // The progress window is a window of its own, so that its Cancel works
  // while the main window is disabled.
  PrintJobMonitor quiet;
  std::unique_ptr<PrintProgressDialog> progress;
  QWidget* mainWindow = window();
  if (showProgress) {
    progress = std::make_unique<PrintProgressDialog>(nullptr);
    progress->SetJobTexts(m_documentTitle, printer.printerName(), printer.outputFileName());
    progress->SetLayerPause(m_printLayerPause);
    progress->show();
    mainWindow->setEnabled(false);
  }
  PrintJobMonitor& monitor = progress ? *progress : quiet;
  monitor.BeginLayers(static_cast<int>(m_layersToPrint.size()));
  bool firstPage = true;
  bool ok = true;
  for (const int index : m_layersToPrint) {
    monitor.StepLayer();
    ok = monitor.Continue() && PrintLayerPages(printer, painter, index, firstPage, monitor);
    if (!ok) break;
  }
  // A page that failed or a cancel ends the job unfinished: no spooler
  // tells of a restarted job here.
  if (!ok)
    printer.abort();
  else if (painter.isActive())
    painter.end();
  if (showProgress) mainWindow->setEnabled(true);
  if (current >= 0 && current != layers.GetCurrentLayerIndex()) controller->SwitchToLayer(current);
  return ok;
}

bool EditView::PrintLayerPages(QPrinter& printer, QPainter& painter, int layerIndex, bool& firstPage,
                               PrintJobMonitor& monitor) {
  ViewController* controller = GetController();
  // The layer's script is in the Editor as soon as the layer is current:
  // the switch reloads it before it returns.
  if (controller->GetLayerList().GetCurrentLayerIndex() != layerIndex) controller->SwitchToLayer(layerIndex);
  monitor.SettleLayer();
  DiagramModel* model = GetModel();
  if (!model) return true;
  const int maxPage = PreparePrintLayer(printer);
  LeftAlignAll();
  if (!painter.isActive() && !painter.begin(&printer)) {
    GetNotice().ShowMessage(LoadResourceString(kCouldNotStartPrintJobId));
    return false;
  }

  // The text at 100 %, paginated into the printable area under the header.
  std::unique_ptr<QTextDocument> text(document()->clone());
  RichTextEditor::ScaleFontSizes(*text, 1.0 / Engine().GetFontScale());
  BulletGlyphHighlighter::ReplaceBulletCodes(*text);
  QTextFrameFormat frame = text->rootFrame()->frameFormat();
  frame.setLeftMargin(0);
  text->rootFrame()->setFrameFormat(frame);
  text->documentLayout()->setPaintDevice(&printer);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QString header = QStringLiteral("Document: %1").arg(m_documentTitle);
  const QFontMetrics metrics(painter.font(), &printer);
  const int headerHeight = metrics.height() + printer.resolution() / kHeaderGapPerInch;
  const int bodyHeight = std::max(1, page.height() - headerHeight);
  text->setPageSize(QSizeF(page.width(), bodyHeight));
  const int pages = std::min(text->pageCount(), std::max(1, maxPage));
  for (int number = 0; number < pages; ++number) {
    monitor.ShowPage(model->GetName(),
                     LoadResourceString(kPageTextId).replace(QLatin1String("%u"), QString::number(number + 1)));
    if (!firstPage && !printer.newPage()) return false;
    firstPage = false;
    painter.save();
    painter.drawText(QPoint(0, metrics.ascent()), header);
    painter.translate(0, headerHeight - number * bodyHeight);
    const QRectF clip(0, number * bodyHeight, page.width(), bodyHeight);
    text->drawContents(&painter, clip);
    painter.restore();
    if (!monitor.Continue()) return false;
  }
  return true;
}

void EditView::OnFilePrintPreview() {
  SendMessage(GetFrame(), kMsgPrintPreview, 1);
  CollectLayersToPrint(0);
  bool print = false;
  if (PreviewRunnerHook())
    PreviewRunnerHook()(*this);
  else
    print = ShowPrintPreview([this](QPrinter* printer) {
      if (printer) PrintLayersTo(*printer);
    });
  OnEndPrintPreview();
  if (print) RunEditorCommand(static_cast<int>(kCmdFilePrint));
}

bool EditView::ShowPrintPreview(const std::function<void(QPrinter*)>& paint) {
  // Qt's preview prints from its own button.
  QPrintPreviewDialog preview(this);
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, paint);
  preview.exec();
  return false;
}

void EditView::OnEndPrintPreview() { SendMessage(GetFrame(), kMsgPrintPreview, 0); }

}  // namespace vorrel
