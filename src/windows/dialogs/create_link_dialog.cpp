/*
 * Lists existing link entries and lets the user copy one into two edits, from which the caller
 * reads the answer after OK. SetTitle and SetEntries may come in either order, since both end in
 * Fill, which rebuilds the table from m_entries and m_linkMode. Table rows and m_entries share
 * their indexes, so a chosen row is looked up in the list rather than read back from its cells.
 */
#include "windows/dialogs/create_link_dialog.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCreateLinkTitleText = 6702;
constexpr int kCreateLinkToTitleText = 6701;
constexpr int kLinkLabelTextLabel = 42430;
constexpr int kLinkLayerRefLabel = 42431;
// The column captions are loaded by counting up from this id, so the ids must stay consecutive and
// in column order.
constexpr int kLinkFirstColumn = 42432;  // "LABEL", "LAYER REF.", "LAYER NAME"
constexpr int kLinkExistingLinkTosText = 42435;
constexpr int kLinkExistingLinksText = 42436;
constexpr int kLinkColumnCount = 4;
}  // namespace

// Only the outer two colons separate, so a reference may itself hold colons: "A:3:B:Top" gives
// label "A", reference "3:B" and name "Top". With a single colon, as in "A:Top", the reference is
// empty; with none, all three parts are.
CREATE_LINK_DLG::EntryParts CREATE_LINK_DLG::SplitEntry(const QString& entry) {
  EntryParts parts;
  const qsizetype first = entry.indexOf(u':');
  if (first < 0) return parts;
  const qsizetype last = entry.lastIndexOf(u':');
  parts.label = entry.left(first);
  parts.name = entry.mid(last + 1);
  if (last > first) parts.reference = entry.mid(first + 1, last - first - 1);
  return parts;
}

CREATE_LINK_DLG::CREATE_LINK_DLG(QWidget* parent)
    : QDialog(parent),
      m_label(new QLineEdit(this)),
      m_layer(new QLineEdit(this)),
      m_list(new QTableWidget(0, kLinkColumnCount, this)),
      m_listTitle(new QLabel(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kCreateLinkTitleText));
  SetControlId(m_label, kLabelEdit);
  SetControlId(m_layer, kLayerEdit);
  SetControlId(m_list, kEntryList);
  SetControlId(m_listTitle, kListTitle);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setShowGrid(true);
  m_list->verticalHeader()->hide();
  QStringList headers{QString()};
  for (int i = 0; i < 3; ++i) headers << LoadResourceString(kLinkFirstColumn + i);
  m_list->setHorizontalHeaderLabels(headers);
  m_list->setMinimumWidth(420);
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kLinkLabelTextLabel), m_label);
  form->addRow(LoadResourceString(kLinkLayerRefLabel), m_layer);
  layout->addLayout(form);
  layout->addWidget(m_listTitle);
  layout->addWidget(m_list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) { OnRowChanged(row); });
  // A click on the row that is already current changes no cell, so this second connection is what
  // refills edits the user has typed over.
  connect(m_list, &QTableWidget::cellClicked, this, [this](int row) { OnRowChanged(row); });
  Fill();
}

void CREATE_LINK_DLG::SetTitle(const QString& title) {
  m_title = title;
  if (title == LoadResourceString(kCreateLinkTitleText)) m_linkMode = true;
  if (title == LoadResourceString(kCreateLinkToTitleText)) m_linkMode = false;
  if (!title.isEmpty()) setWindowTitle(title);
  Fill();
}

void CREATE_LINK_DLG::SetEntries(const QStringList& entries) {
  m_entries = entries;
  Fill();
}

void CREATE_LINK_DLG::Fill() {
  m_list->setRowCount(0);
  m_list->setRowCount(static_cast<int>(m_entries.size()));
  for (int i = 0; i < m_entries.size(); ++i) {
    const EntryParts parts = SplitEntry(m_entries.at(i));
    const QString texts[kLinkColumnCount] = {QString::number(i + 1), parts.label, parts.reference, parts.name};
    for (int column = 0; column < kLinkColumnCount; ++column)
      m_list->setItem(i, column, new QTableWidgetItem(texts[column]));
  }
  // In Link mode the edit is closed to typing, yet OnRowChanged still fills it, so
  // GetLayerReference gives the reference of the row last chosen.
  m_layer->setEnabled(!m_linkMode);
  m_listTitle->setText(LoadResourceString(m_linkMode ? kLinkExistingLinkTosText : kLinkExistingLinksText));
}

void CREATE_LINK_DLG::showEvent(QShowEvent* event) {
  // An eighth of the width for the row number, the rest in thirds.
  const int width = m_list->viewport()->width();
  m_list->setColumnWidth(0, width / 8);
  // Multiplying before dividing keeps the rounding loss small: a viewport of 400 gives 50 for the
  // row number and 400 * 7 / 8 / 3 = 116 for each other column.
  for (int column = 1; column < kLinkColumnCount; ++column) m_list->setColumnWidth(column, width * 7 / 8 / 3);
  QDialog::showEvent(event);
}

void CREATE_LINK_DLG::OnRowChanged(int row) {
  // The table reports row -1 when it has no current cell; the edits then keep their text.
  if (row < 0 || row >= m_entries.size()) return;
  const EntryParts parts = SplitEntry(m_entries.at(row));
  m_label->setText(parts.label);
  m_layer->setText(parts.reference);
}

QString CREATE_LINK_DLG::GetLabel() const { return m_label->text(); }

QString CREATE_LINK_DLG::GetLayerReference() const { return m_layer->text(); }

}  // namespace vorrel
