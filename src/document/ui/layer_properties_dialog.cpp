/*
 * Shows layer records as rows of a three-column table and gives them back with the typed texts and
 * the order the user left. FromRecords keeps a copy of the records and fills the table from it;
 * ToRecords lays the cell texts over that copy. Row i of the table and element i of the copy must
 * therefore stay the same layer, so a move goes through both methods instead of swapping table
 * rows.
 */
#include "document/ui/layer_properties_dialog.h"

#include "document/ui/document_command_table.h"
#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kNameHeader = 197;
constexpr int kDescriptionHeader = 202;
constexpr int kReferenceHeader = 40344;
constexpr int kMoveUpText = 40345;
constexpr int kMoveDownText = 40346;
// The last enumerator follows the real columns, so its value, 3, is the column count given to the
// table.
enum Column { kNameColumn, kDescriptionColumn, kReferenceColumn, kColumnCount };
}  // namespace

LayerPropertiesDialog::LayerPropertiesDialog(QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(0, kColumnCount, this)) {
  setWindowTitle(DocumentCommandActions::MenuText(kDocCmdLayerProperties));
  m_table->setHorizontalHeaderLabels(
      {LoadResourceString(kNameHeader), LoadResourceString(kDescriptionHeader), LoadResourceString(kReferenceHeader)});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* up = new QPushButton(LoadResourceString(kMoveUpText), this);
  auto* down = new QPushButton(LoadResourceString(kMoveDownText), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->addButton(up, QDialogButtonBox::ActionRole);
  buttons->addButton(down, QDialogButtonBox::ActionRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_table);
  layout->addWidget(buttons);
  connect(up, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
  connect(down, &QPushButton::clicked, this, [this] { MoveSelected(1); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Setting an item from code also emits this signal, so only changes outside a fill count as the
  // user's edits.
  connect(m_table, &QTableWidget::itemChanged, this, [this] {
    if (!m_filling) m_edited = true;
  });
  resize(520, 300);
}

void LayerPropertiesDialog::FromRecords(const std::vector<LayerInfo>& records) {
  m_records = records;
  m_filling = true;
  m_table->setRowCount(static_cast<int>(records.size()));
  for (int row = 0; row < static_cast<int>(records.size()); ++row) {
    const LayerInfo& record = records[static_cast<size_t>(row)];
    m_table->setItem(row, kNameColumn, new QTableWidgetItem(record.name));
    m_table->setItem(row, kDescriptionColumn, new QTableWidgetItem(record.description));
    m_table->setItem(row, kReferenceColumn, new QTableWidgetItem(record.reference));
  }
  m_filling = false;
}

std::vector<LayerInfo> LayerPropertiesDialog::ToRecords() const {
  // Starting from the stored copy carries over whatever a record holds besides the three texts.
  // The cells are read without a null check, which relies on FromRecords having put an item in
  // each one.
  std::vector<LayerInfo> records = m_records;
  for (int row = 0; row < static_cast<int>(records.size()); ++row) {
    LayerInfo& record = records[static_cast<size_t>(row)];
    record.name = m_table->item(row, kNameColumn)->text();
    record.description = m_table->item(row, kDescriptionColumn)->text();
    record.reference = m_table->item(row, kReferenceColumn)->text();
  }
  return records;
}

void LayerPropertiesDialog::MoveSelected(int step) {
  const int row = m_table->currentRow();
  const int target = row + step;
  // With no current row, row is -1. At the ends nothing moves: with three rows, row 2 and step 1
  // give target 3, which is refused.
  if (row < 0 || target < 0 || target >= m_table->rowCount()) return;
  // The texts as typed travel with their layer.
  std::vector<LayerInfo> records = ToRecords();
  MoveLayerInfo(records, row, target);
  const bool edited = m_edited;
  FromRecords(records);
  // Reordering alone does not count as a text edit, so the flag keeps its value from before the
  // refill.
  m_edited = edited;
  // The selection follows the moved layer, so repeated clicks carry it further.
  m_table->selectRow(target);
}

}  // namespace vorrel
