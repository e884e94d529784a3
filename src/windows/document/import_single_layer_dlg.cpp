/*
 * Lists the given layer records in a read-only list and keeps the index selected when OK is
 * pressed. The constructor builds the columns and adds a row for each record, and showEvent builds
 * the columns again. The caller reads the choice from GetChosenIndex after exec.
 */
#include "windows/document/import_single_layer_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/document/layers_list.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kSingleLayerImportTitle = 91605;

}  // namespace

IMPORT_SINGLE_LAYER_DLG::IMPORT_SINGLE_LAYER_DLG(std::vector<LayerInfo> records, QWidget* parent)
    : QDialog(parent), m_records(std::move(records)), m_list(new LAYERS_LIST(this)) {
  setWindowTitle(LoadResourceString(kSingleLayerImportTitle));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  resize(420, 260);
  connect(buttons, &QDialogButtonBox::accepted, this, &IMPORT_SINGLE_LAYER_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Applies the pending geometry now, so the list has its size before its columns are built.
  layout->activate();
  m_list->BuildColumns();
  for (size_t i = 0; i < m_records.size(); ++i)
    m_list->AddRow(static_cast<int>(i), m_records[i].reference, m_records[i].name);
  m_list->SetReadOnly(1);
  m_list->setFocus();
}

void IMPORT_SINGLE_LAYER_DLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_list->BuildColumns();
}

void IMPORT_SINGLE_LAYER_DLG::accept() {
  m_chosen = m_list->GetSelectedIndex();
  QDialog::accept();
}

}  // namespace vorrel
