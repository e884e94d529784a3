/*
 * Edits one caller-owned flag record through two tab pages: the constructor loads both pages from
 * it, the user works on the pages, and accept writes both back. The record is held by reference,
 * so it must outlive the dialog, and Cancel leaves out the Save calls. Run wraps the whole
 * sequence and reports whether a confirmed edit changed something.
 */
#include "windows/dialogs/show_extras_dialog.h"

#include "engine/platform/string_table.h"
#include "windows/dialogs/extras_page.h"
#include "windows/widgets/control_messages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kExtrasCaptionText = 91435;      // "Show Diagram Extras"
constexpr int kExtrasPunctuationText = 91437;  // "Punctuation"
constexpr int kExtrasDetailsText = 42600;      // "Other Details"
constexpr int kExtrasGetDefaultsText = 41538;  // "Get Defaults"
}  // namespace

ShowExtrasDialog::ShowExtrasDialog(BreakCharacterFlags& record, bool defaultMode, QWidget* parent)
    : PlacedDialog(parent),
      m_record(record),
      m_defaultMode(defaultMode),
      m_tabs(new QTabWidget(this)),
      m_punctuation(new EXTRAS_PUNCTUATION_DLG(m_tabs)),
      m_indicators(new EXTRAS_INDICATORS_DLG(m_tabs)) {
  setWindowTitle(LoadResourceString(kExtrasCaptionText));
  RememberPlace(kRectKey);
  SetHelpTopic(defaultMode ? kDefaultExtrasTopicId : kDiagramExtrasTopicId);
  SetControlId(m_tabs, kTabControl);
  m_tabs->addTab(m_punctuation, LoadResourceString(kExtrasPunctuationText));
  m_tabs->addTab(m_indicators, LoadResourceString(kExtrasDetailsText));
  m_punctuation->Load(record);
  m_indicators->Load(record);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // In default mode m_getDefaults stays null, so callers of GetDefaultsButton must expect that.
  if (!defaultMode) {
    // With ResetRole the button box emits neither accepted nor rejected for this button, so a
    // click leaves the dialog open.
    m_getDefaults = buttons->addButton(LoadResourceString(kExtrasGetDefaultsText), QDialogButtonBox::ResetRole);
    SetControlId(m_getDefaults, kGetDefaultsButton);
    connect(m_getDefaults, &QPushButton::clicked, this, &ShowExtrasDialog::OnGetDefaults);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ShowExtrasDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Works on the pages alone; the record is handed over again when accept saves, so Cancel still
// drops defaults fetched here.
void ShowExtrasDialog::OnGetDefaults() {
  m_punctuation->Defaults();
  m_indicators->Defaults();
}

void ShowExtrasDialog::accept() {
  // Both pages store, even when the first already changed something.
  const bool punctuation = m_punctuation->Save(m_record);
  const bool indicators = m_indicators->Save(m_record);
  m_changed = indicators || punctuation;
  QDialog::accept();
}

// Cancel and an OK that changed no flag both give false.
bool ShowExtrasDialog::Run(BreakCharacterFlags& record, bool defaultMode, QWidget* parent) {
  ShowExtrasDialog dialog(record, defaultMode, parent);
  return dialog.exec() == QDialog::Accepted && dialog.IsChanged();
}

}  // namespace vorrel
