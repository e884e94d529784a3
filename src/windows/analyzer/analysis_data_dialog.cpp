/*
 * Copies a source grid's texts and hidden columns into a spreadsheet widget, then prints, previews
 * or exports that sheet. The constructor loads the template, when there is one, before any cell is
 * written, and wires the buttons. Fill() then copies the grid and adds the totals;
 * WriteDescription() has to come after it, since it places its text by the sheet's last row. The
 * source grid is read in Fill() alone. Printing or exporting that reports success closes the
 * dialog, while a preview leaves it open.
 */
#include "windows/analyzer/analysis_data_dialog.h"

#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/sheet_widget.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kGroupSheetCaptionId = 93856;  // "Group Description"
constexpr int kPathSheetCaptionId = 93857;   // "Path Description"
constexpr int kSheetNameTextId = 93859;      // "Analysis Data for %1"
constexpr int kExportTitleId = 93860;        // "Export Analysis Data to Excel"
constexpr int kTotalsCellTextId = 93861;     // "Totals"
constexpr int kSheetPrintTextId = 93862;
constexpr int kSheetExportTextId = 93863;
constexpr int kSheetCancelTextId = 93864;
constexpr int kSheetPrintButtonId = 2485;
constexpr int kSheetExportButtonId = 2486;
constexpr int kSheetCancelButtonId = 2;
// The totals row's values start under the first data field, after the
// steps' ID, Counter and Box Text columns; "Totals" stands under Box Text.
constexpr int kTotalsLabelColumn = 3;
constexpr int kTotalsFirstValueColumn = 4;
// The description row starts in the second column.
constexpr int kDescriptionColumn = 2;
constexpr int kSheetInitialWidth = 640;
constexpr int kSheetInitialHeight = 420;
}  // namespace

AnalysisDataDialog::AnalysisDataDialog(const GridCtrl* source, TotalsRow totals, const QString& documentTitle,
                                       PrintMode mode, QWidget* owner, UserNotice* notice)
    : QDialog(owner),
      m_sheet(new SheetWidget(this)),
      m_source(source),
      m_totals(std::move(totals)),
      m_documentTitle(documentTitle),
      m_mode(mode),
      m_notice(notice) {
  // m_notice points either at the caller's object, which must then outlive the dialog, or at the
  // one held by m_ownNotice.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  // Closing or rejecting the dialog deletes it, so it has to be created with new and not be
  // touched after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  // Empty totals stand for a group's sheet; a path brings its name or values along.
  setWindowTitle(LoadResourceString(m_totals.IsEmpty() ? kGroupSheetCaptionId : kPathSheetCaptionId));
  SetControlId(m_sheet, 2407);
  const QString templatePath = TemplatePath();
  if (QFileInfo::exists(templatePath)) m_sheet->ReadFile(templatePath);
  m_sheet->SetShowHeadings(true);

  auto* buttons = new QDialogButtonBox;
  const auto addButton = [this, buttons](int textId, int id, QDialogButtonBox::ButtonRole role) {
    QPushButton* button = buttons->addButton(LoadResourceString(textId), role);
    SetControlId(button, id);
    // With auto-default on, Qt would let Enter press one of these buttons while the focus is
    // elsewhere in the dialog.
    button->setAutoDefault(false);
    return button;
  };
  connect(addButton(kSheetPrintTextId, kSheetPrintButtonId, QDialogButtonBox::ActionRole), &QPushButton::clicked,
          this, &AnalysisDataDialog::OnPrint);
  connect(addButton(kSheetExportTextId, kSheetExportButtonId, QDialogButtonBox::ActionRole), &QPushButton::clicked,
          this, &AnalysisDataDialog::OnExport);
  connect(addButton(kSheetCancelTextId, kSheetCancelButtonId, QDialogButtonBox::RejectRole), &QPushButton::clicked,
          this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_sheet, 1);
  layout->addWidget(buttons);
  resize(kSheetInitialWidth, kSheetInitialHeight);
}

AnalysisDataDialog::~AnalysisDataDialog() = default;

QString AnalysisDataDialog::TemplatePath() {
  return GetProgramDirectory() + QStringLiteral("/vrl6_analyzer_print.xls");
}

void AnalysisDataDialog::Fill() {
  if (!m_source) return;
  const int rows = m_source->GetRowCount();
  const int columns = m_source->GetColumnCount();
  for (int column = 0; column < columns; ++column) {
    // Grid row r stands on sheet row r + 1, under the titles of row 0.
    for (int row = 0; row < rows; ++row) m_sheet->SetCellText(row + 1, column + 1, m_source->GetItemText(row, column));
    // A width of 0 marks a hidden column. Its text is copied all the same, so sheet and grid
    // columns stay in step.
    m_sheet->SetColumnHidden(column + 1, m_source->GetColumnWidth(column) == 0);
  }
  QString name = LoadResourceString(kSheetNameTextId).arg(m_documentTitle);
  if (!m_totals.IsEmpty()) {
    // This leaves one row empty: 4 grid rows fill sheet rows 1 to 4, and the totals go on row 6.
    const int totalsRow = rows + 2;
    // Values beyond the grid's columns are dropped: with 5 columns only the first two values fit,
    // in columns 4 and 5.
    for (int k = 0; k < m_totals.values.size() && kTotalsFirstValueColumn + k <= columns; ++k)
      m_sheet->SetCellText(totalsRow, kTotalsFirstValueColumn + k, m_totals.values[k]);
    m_sheet->SetCellText(totalsRow, kTotalsLabelColumn, LoadResourceString(kTotalsCellTextId));
    m_sheet->SetEmphasisedCell(totalsRow, kTotalsLabelColumn);
    if (!m_totals.label.isEmpty()) name += QStringLiteral(" : ") + m_totals.label;
  }
  name += u' ' + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  m_sheet->SetSheetName(name);
  m_sheet->ShowCells();
}

void AnalysisDataDialog::WriteDescription(const QString& text) {
  if (text.isEmpty()) return;
  // A last row of 6 puts the text on row 8, so the totals have to be in place before this is read.
  const int row = m_sheet->GetLastRow() + 2;
  m_sheet->SetCellText(row, kDescriptionColumn, text);
  m_sheet->SetSpanningCell(row, kDescriptionColumn);
  m_sheet->ShowCells();
}

void AnalysisDataDialog::OnPrint() {
  if (m_mode == PrintMode::kPreview) {
    m_sheet->PreviewWithDialog();
    return;
  }
  // A false result keeps the sheet open. Closing comes last because it sets off the dialog's
  // deletion.
  if (m_mode == PrintMode::kDirect ? m_sheet->PrintToSharedPrinter() : m_sheet->PrintWithDialog()) close();
}

void AnalysisDataDialog::OnExport() {
  if (m_sheet->ExportWithDialog(LoadResourceString(kExportTitleId), *m_notice)) close();
}

}  // namespace vorrel
