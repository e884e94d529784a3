/*
 * Shows a UTF-16 text file read-only and lets the user print or export it. The constructor reads
 * the file once for display; printing uses that displayed text, while exporting reads the file
 * again by its path, so the file must still exist then. A finished print or export accepts the
 * dialog, and Cancel rejects it.
 */
#include "document/ui/preview_box_info_dialog.h"

#include "platform/string_table.h"
#include "platform/whole_file_write.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kPreviewInfoTitle = 93704;
constexpr int kPrintText = 93705;
constexpr int kExportText = 93706;
constexpr int kExportTitle = 93733;

QString ReadUtf16File(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The length is passed in 16-bit units, so no terminator is needed and an odd last byte is
  // dropped: 7 bytes give 3 units. A file that cannot be opened gives an empty text.
  const QByteArray bytes = file.readAll();
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}
}  // namespace

PreviewBoxInfoDialog::PreviewBoxInfoDialog(const QString& path, int mask, QWidget* parent)
    : QDialog(parent), m_path(path), m_mask(mask), m_text(new QPlainTextEdit(this)) {
  setWindowTitle(LoadResourceString(kPreviewInfoTitle));
  m_text->setReadOnly(true);
  m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_text->setPlainText(ReadUtf16File(path));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  // Buttons with the action role do not close the dialog themselves; the connected slots decide
  // that.
  QPushButton* print = buttons->addButton(LoadResourceString(kPrintText), QDialogButtonBox::ActionRole);
  QPushButton* exportButton = buttons->addButton(LoadResourceString(kExportText), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(print, &QPushButton::clicked, this, &PreviewBoxInfoDialog::OnPrint);
  connect(exportButton, &QPushButton::clicked, this, &PreviewBoxInfoDialog::OnExport);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(640, 400);
}

QString PreviewBoxInfoDialog::GetText() const { return m_text->toPlainText(); }

void PreviewBoxInfoDialog::OnPrint() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // Cancelling the printer choice returns to the preview, still open.
  if (dialog.exec() != QDialog::Accepted) return;
  m_text->print(&printer);
  accept();
}

void PreviewBoxInfoDialog::OnExport() {
  const QString target = QFileDialog::getSaveFileName(this, LoadResourceString(kExportTitle));
  if (target.isEmpty()) return;
  QFile source(m_path);
  // The bytes are copied raw, without passing through QString, so the exported encoding is that of
  // the source.
  const QByteArray bytes = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
  const FileWriteResult written = WriteWholeFile(target, bytes);
  if (!written.Written()) {
    // After a failed write the dialog stays open, so the user can choose another target.
    QMessageBox::warning(this, windowTitle(), DescribeWriteFailure(written, target));
    return;
  }
  accept();
}

}  // namespace vorrel
