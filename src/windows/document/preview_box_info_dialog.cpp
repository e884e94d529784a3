/*
 * Fills a spreadsheet widget from a template workbook and a text file, then lets the user print or
 * export it. The constructor only works out the template path and builds the controls; the reading
 * happens in Fill, which the first showEvent runs unless the caller has done so already.
 * SetDataFile therefore has to come before that, as a path set later is read only by another call
 * to Fill.
 */
#include "windows/document/preview_box_info_dialog.h"

#include "engine/output/box_information_text.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/sheet_widget.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kPreviewInfoTitle = 93704;
constexpr int kPrintText = 93705;
constexpr int kExportText = 93706;
constexpr int kExportTitle = 93733;
// The data rows start below the first row, which the templates keep for
// their headings.
constexpr int kFirstDataRow = 2;
}  // namespace

PreviewBoxInfoDialog::PreviewBoxInfoDialog(int kind, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_sheet(new SheetWidget(this)) {
  setWindowTitle(LoadResourceString(kPreviewInfoTitle));
  const QString name = BoxInformationTemplateName(kind);
  // A kind without a template name leaves the path empty, and Fill then skips the template.
  if (!name.isEmpty()) m_templatePath = QDir(GetProgramDirectory()).filePath(name);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_sheet);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
  QPushButton* print = buttons->addButton(LoadResourceString(kPrintText), QDialogButtonBox::ActionRole);
  QPushButton* exportButton = buttons->addButton(LoadResourceString(kExportText), QDialogButtonBox::ActionRole);
  layout->addWidget(buttons);
  connect(print, &QPushButton::clicked, this, &PreviewBoxInfoDialog::OnPrint);
  connect(exportButton, &QPushButton::clicked, this, &PreviewBoxInfoDialog::OnExport);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(640, 400);
}

void PreviewBoxInfoDialog::Fill() {
  // Set ahead of the early returns, so a dialog without a data file also counts as filled and the
  // next show does not load the template again.
  m_filled = true;
  // Without its template the sheet starts empty; the rows still fill in.
  if (!m_templatePath.isEmpty() && QFileInfo(m_templatePath).isFile()) m_sheet->ReadFile(m_templatePath);
  m_sheet->SetShowHeadings(true);
  if (m_dataFile.isEmpty()) return;
  const QStringList lines = ReadBoxInformationFile(m_dataFile).split(u'\n');
  if (lines.isEmpty()) return;
  // The line ends in the carriage return of its line end.
  QString name = lines.front();
  if (name.endsWith(u'\r')) name.chop(1);
  m_sheet->SetSheetName(name);
  if (!name.isEmpty()) setWindowTitle(name);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QStringList cells = SplitBoxInformationLine(lines[i]);
    for (qsizetype column = 0; column < cells.size(); ++column)
      if (!cells[column].isEmpty())
        m_sheet->SetCellText(kFirstDataRow + static_cast<int>(i) - 1, static_cast<int>(column) + 1, cells[column]);
  }
  m_sheet->ShowCells();
}

void PreviewBoxInfoDialog::showEvent(QShowEvent* event) {
  if (!m_filled) Fill();
  QDialog::showEvent(event);
}

void PreviewBoxInfoDialog::OnPrint() {
  // The window closes only when the sheet reports success; otherwise it stays open for another
  // try.
  if (m_sheet->PrintWithDialog()) accept();
}

void PreviewBoxInfoDialog::OnExport() {
  // The notice lives on the stack, just long enough for this one call.
  MessageBoxNotice notice(this);
  if (m_sheet->ExportWithDialog(LoadResourceString(kExportTitle), notice)) accept();
}

}  // namespace vorrel
