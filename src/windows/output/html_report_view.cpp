/*
 * Holds the log as read-only text and works from that text, not from the file, once it is loaded.
 * Printing and uploading both begin by collecting the lines afresh, so m_lines matches what the
 * view shows at that moment. The upload goes through a replaceable function, and keys are filtered
 * so that only reading and copying remain.
 */
#include "windows/output/html_report_view.h"

#include "windows/output/ftp_upload.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/shared_printer.h"

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>

namespace vorrel {

namespace {
// The first line starts this far from the page's corner, in device units.
constexpr int kReportMargin = 5;
}  // namespace

HTML_REPORT_VIEW::HTML_REPORT_VIEW(const QString& logPath, QWidget* parent)
    : QPlainTextEdit(parent), m_logPath(logPath), m_uploader(UploadFilesByFtp) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void HTML_REPORT_VIEW::CreateInDialog(QWidget* dialog, const QRect& rect) {
  setParent(dialog);
  // Set after the parent, because the rectangle is in the parent's coordinates.
  setGeometry(rect);
  QFile log(m_logPath);
  if (!log.open(QIODevice::ReadOnly | QIODevice::Text)) {
    clear();
    return;
  }
  // The log is UTF-8; a hand-edited line of any length is kept whole.
  QString text = QString::fromUtf8(log.readAll());
  // A final line break would otherwise show as an empty last line. Only one is removed.
  if (text.endsWith(u'\n')) text.chop(1);
  setPlainText(text);
}

void HTML_REPORT_VIEW::CollectLines() {
  m_lines.clear();
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
    const QString line = block.text().trimmed();
    if (!line.isEmpty()) m_lines.append(line);
  }
}

void HTML_REPORT_VIEW::PrintReport() {
  CollectLines();
  QPrinter& printer = SharedPrinter();
  // The print job is named after the window that owns the dialog, or after the dialog itself when
  // it has no parent.
  QWidget* owner = window()->parentWidget() ? window()->parentWidget()->window() : window();
  printer.setDocName(owner->windowTitle());
  if (!RunPrintDialog(printer, this, QAbstractPrintDialog::PrintDialogOptions())) return;
  PrintLines(printer);
}

void HTML_REPORT_VIEW::PrintLines(QPrinter& printer) const {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  painter.setFont(font());
  // Measured through the painter, so the height is in the printer's units and not the screen's.
  // The minimum of 1 keeps y moving forward.
  const int lineHeight = qMax(1, painter.fontMetrics().height());
  const int pageHeight = painter.viewport().height();
  int y = kReportMargin;
  for (const QString& line : m_lines) {
    // With a page height of 100 and a line height of 20, lines start at 5, 25, 45 and 65; the next
    // would end at 105 and moves to a new page. The second condition prevents a blank page before
    // a line that is taller than the page.
    if (y + lineHeight > pageHeight && y > kReportMargin) {
      printer.newPage();
      y = kReportMargin;
    }
    // The text is placed by its baseline, so the ascent is added to make y the top of the line.
    painter.drawText(kReportMargin, y + painter.fontMetrics().ascent(), line);
    y += lineHeight;
  }
  painter.end();
}

void HTML_REPORT_VIEW::UploadFiles() {
  CollectLines();
  // An empty function can be set as the uploader, and calling it would throw.
  if (m_lines.isEmpty() || !m_uploader) return;
  m_uploader(m_lines, window(), m_notice);
}

void HTML_REPORT_VIEW::keyPressEvent(QKeyEvent* event) {
  // Read-only already refuses typing; the check keeps paste, cut, undo and
  // the like out as well, whatever the style's key bindings are.
  if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // Only the key is compared, so combinations with Shift or Ctrl pass as well and can extend the
  // selection.
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      QPlainTextEdit::keyPressEvent(event);
      return;
    case Qt::Key_Escape:
      // Escape still closes the dialog.
      event->ignore();
      return;
    default:
      // Accepting the event without acting on it stops the key here, so it does not travel on to
      // the dialog.
      event->accept();
  }
}

void HTML_REPORT_VIEW::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

}  // namespace vorrel
