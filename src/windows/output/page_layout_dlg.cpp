/*
 * Puts the options page and the header and footer page on two tabs and passes calls on to them.
 * SetLayout has to come before LoadOptions, because the options page looks up the connector font
 * in the layer. ApplyOptions then collects both pages into one PageOptions.
 */
#include "windows/output/page_layout_dlg.h"

#include "engine/model/document_properties.h"
#include "engine/model/page_options.h"
#include "windows/output/hdr_ftr_dlg.h"
#include "windows/output/page_options_dlg.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

PAGE_LAYOUT_DLG::PAGE_LAYOUT_DLG(const QString& caption, QWidget* parent)
    : PlacedDialog(parent),
      m_tabs(new QTabWidget(this)),
      m_options(new PAGE_OPTIONS_DLG),
      m_headerFooter(new HDR_FTR_DLG) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  // Both pages are made without a parent; addTab gives them one, which then deletes them. The tab
  // labels are the pages' own window titles.
  m_tabs->addTab(m_options, m_options->windowTitle());
  m_tabs->addTab(m_headerFooter, m_headerFooter->windowTitle());
  layout->addWidget(m_tabs);
  // The sheet has neither Apply nor Help.
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void PAGE_LAYOUT_DLG::SetLayout(DiagramModel& layer) { m_options->SetLayer(&layer); }

void PAGE_LAYOUT_DLG::LoadOptions(const PageOptions& options) {
  m_options->LoadOptions(options);
  m_headerFooter->LoadOptions(options);
}

void PAGE_LAYOUT_DLG::SetCustomProperties(const CustomPropertyList& properties) {
  QStringList names;
  for (int i = 0; i < properties.GetCount(); ++i) names.append(properties.GetAt(i).name);
  m_headerFooter->SetCustomPropertyNames(names);
}

// The pages write one after the other into the same object, so each has to leave the other's
// fields alone.
void PAGE_LAYOUT_DLG::ApplyOptions(PageOptions& options) {
  m_options->SaveOptions(options);
  m_headerFooter->SaveOptions(options);
}

}  // namespace vorrel
