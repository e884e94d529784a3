/*
 * Shows the caller's two lists in combo boxes and reports the chosen positions, not the texts. The
 * positions are copied from the boxes only in accept(), so after Cancel both getters still give
 * -1. The two choices are independent here; the caller decides how they combine.
 */
#include "windows/data/open_workbook_dlg.h"

#include "engine/platform/string_table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

namespace vorrel {

namespace {
constexpr int kWorkbookTitleId = 91819;
constexpr int kWorksheetId = 91820;
constexpr int kNamedRangeId = 91821;
}  // namespace

OPEN_WORKBOOK_DLG::OPEN_WORKBOOK_DLG(const QStringList& worksheets, const QStringList& namedRanges, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(LoadResourceString(kWorkbookTitleId));
  m_worksheets = new QComboBox(this);
  m_worksheets->addItems(worksheets);
  // An empty list has no entry to preselect, so its position stays -1 even after OK.
  m_worksheets->setCurrentIndex(worksheets.isEmpty() ? -1 : 0);
  m_namedRanges = new QComboBox(this);
  m_namedRanges->addItems(namedRanges);
  m_namedRanges->setCurrentIndex(namedRanges.isEmpty() ? -1 : 0);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QFormLayout(this);
  layout->addRow(LoadResourceString(kWorksheetId), m_worksheets);
  layout->addRow(LoadResourceString(kNamedRangeId), m_namedRanges);
  layout->addRow(box);
  connect(box, &QDialogButtonBox::accepted, this, &OPEN_WORKBOOK_DLG::accept);
  connect(box, &QDialogButtonBox::rejected, this, &OPEN_WORKBOOK_DLG::reject);
}

void OPEN_WORKBOOK_DLG::accept() {
  // Stored before QDialog::accept() ends the dialog, so the values are ready when exec() returns.
  m_worksheetIndex = m_worksheets->currentIndex();
  m_namedRangeIndex = m_namedRanges->currentIndex();
  QDialog::accept();
}

}  // namespace vorrel
