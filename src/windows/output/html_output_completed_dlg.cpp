/*
 * Turns the result of an HTML export into a log file and a dialog around it. The constructor first
 * derives the paths and writes the log, then creates the report view, which reads that log back
 * from disk. Print and Upload go straight to the view and work on the text it holds, while Preview
 * opens the page chosen when the log was written.
 */
#include "windows/output/html_output_completed_dlg.h"

#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/output/html_file_names.h"
#include "engine/platform/string_table.h"
#include "engine/util/desktop_open.h"
#include "engine/util/file_functions.h"
#include "engine/util/help_topic.h"
#include "windows/output/html_report_view.h"
#include "windows/output/named_control.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/resource_bitmap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCompletedCaptionId = 94640;  // "Vorrel HTML Output Wizard: Output Completed"
constexpr int kCompletedTextId = 94641;     // "HTML output successfully completed..."
constexpr int kDoneButtonId = 94642;
constexpr int kPreviewButtonId = 94643;
constexpr int kPrintReportButtonId = 94644;
constexpr int kUploadButtonId = 94645;
constexpr int kCompletedSidePictureId = 182;

// Without the automatic default, focus on one of these buttons does not make it the one Enter
// presses; the constructor gives that role to Done alone.
QPushButton* CompletedButton(int textId, int controlId, QWidget* parent) {
  auto* button = NamedControl(new QPushButton(LoadResourceString(textId), parent), controlId);
  button->setAutoDefault(false);
  return button;
}
}  // namespace

HTML_OUTPUT_COMPLETED_DLG::HTML_OUTPUT_COMPLETED_DLG(QWidget* parent, UserNotice* notice) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kCompletedCaptionId));
  // Must come before the view is created: it sets m_logPath, which the view's constructor
  // receives, and writes the file that CreateInDialog loads.
  PrepareReport();
  auto* row = new QHBoxLayout(this);
  auto* picture = new QLabel(this);
  picture->setPixmap(ResourceBitmap(kCompletedSidePictureId));
  picture->setAlignment(Qt::AlignTop);
  row->addWidget(picture);
  auto* column = new QVBoxLayout;
  column->addWidget(new QLabel(LoadResourceString(kCompletedTextId), this));
  auto* frame = new QFrame(this);
  NamedControl(frame, 2196);
  frame->setMinimumSize(420, 220);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  m_view = new HTML_REPORT_VIEW(m_logPath, this);
  m_view->SetUserNotice(notice);
  // This moves the view from the dialog into the frame and loads the log. The rectangle is only a
  // starting size, as the frame's layout takes over the geometry once the view is added to it.
  m_view->CreateInDialog(frame, frame->rect());
  frameLayout->addWidget(m_view);
  column->addWidget(frame, 1);
  row->addLayout(column, 1);
  auto* buttons = new QVBoxLayout;
  QPushButton* done = CompletedButton(kDoneButtonId, 1, this);
  done->setDefault(true);
  QPushButton* preview = CompletedButton(kPreviewButtonId, 2197, this);
  QPushButton* print = CompletedButton(kPrintReportButtonId, 2198, this);
  QPushButton* upload = CompletedButton(kUploadButtonId, 2429, this);
  for (QPushButton* button : {done, preview, print, upload}) buttons->addWidget(button);
  buttons->addStretch(1);
  row->addLayout(buttons);
  connect(done, &QPushButton::clicked, this, &QDialog::accept);
  connect(preview, &QPushButton::clicked, this, &HTML_OUTPUT_COMPLETED_DLG::OnPreview);
  connect(print, &QPushButton::clicked, m_view, &HTML_REPORT_VIEW::PrintReport);
  connect(upload, &QPushButton::clicked, m_view, &HTML_REPORT_VIEW::UploadFiles);
}

// The constructor already calls this. A later call writes the log again and may change both paths,
// but the view keeps its own path and the text it has loaded.
void HTML_OUTPUT_COMPLETED_DLG::PrepareReport() {
  HtmlExporter& exporter = GetHtmlExporter();
  const HtmlExportOptions& options = GetHtmlExportOptions();
  const QString& document = exporter.GetDocumentPath();
  const QString& folder = options.outputFolder;
  m_logPath = HtmlFilePath(folder, HtmlFileName(document, HtmlFile::kLog));
  // The run lists the arrow pictures first, as it copies them before the
  // layers; the log names them once, after everything else.
  QStringList arrows;
  // The full paths are built so that they can be compared with the exporter's page paths, which
  // the loop below does by exact string match.
  for (const QString& name : HtmlArrowPictureNames()) arrows.append(HtmlFilePath(folder, name));
  QStringList files;
  // Keeps the first appearance of each path and the order of the run. Pages listed as arrow, a, b,
  // a leave a and b here, and the arrows follow after the loop.
  for (const QString& path : std::as_const(exporter.GetPages()))
    if (!arrows.contains(path) && !files.contains(path)) files.append(path);
  files += arrows;
  // One path to a line is the form the view relies on, since it prints each line and hands each to
  // the upload as a file name.
  WriteLogFile(m_logPath, files.join(u'\n'));
  PumpMessages();
  m_previewPage = HtmlFilePath(folder, HtmlEntryPageName(document, 1, options.filePerPage, options.pageTemplate));
}

void HTML_OUTPUT_COMPLETED_DLG::OnPreview() {
  // A missing page is the browser's to report; the dialog stays open. Where
  // the desktop has no browser the program's help window shows the page.
  if (ShowHelpPage(QUrl::fromLocalFile(m_previewPage))) return;
  MessageBoxNotice notice(this);
  notice.ShowMessage(LoadResourceString(kNothingShowsFileId).arg(m_previewPage));
}

}  // namespace vorrel
