/*
 * Shows two pages side by side that edit one shared record of flags. The constructor loads both
 * pages from the record, and accept() saves both back and notes whether either reported a change.
 * The dialog keeps a reference to the record, which therefore has to outlive it.
 */
#include "dialogs/ui/show_extras_dialog.h"

#include "dialogs/ui/extras_page.h"
#include "platform/string_table.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaptionText = 91435;  // "Show Diagram Extras"
}  // namespace

ShowExtrasDialog::ShowExtrasDialog(BreakCharacterFlags& record, bool defaultMode, QWidget* parent)
    : QDialog(parent),
      m_record(record),
      m_indicators(new EXTRAS_INDICATORS_DLG(this)),
      m_punctuation(new EXTRAS_PUNCTUATION_DLG(this)) {
  setWindowTitle(LoadResourceString(kCaptionText));
  m_indicators->Load(record);
  m_punctuation->Load(record);
  auto* pages = new QHBoxLayout;
  pages->addWidget(m_indicators);
  pages->addWidget(m_punctuation);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The button has the reset role, so a click emits neither accepted nor rejected and the dialog
  // stays open. The record is written only by accept().
  if (!defaultMode) {
    QPushButton* defaults = buttons->addButton(QDialogButtonBox::RestoreDefaults);
    connect(defaults, &QPushButton::clicked, this, [this] {
      m_indicators->Defaults();
      m_punctuation->Defaults();
    });
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pages);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &ShowExtrasDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ShowExtrasDialog::accept() {
  // Both pages store, even when the first already changed something.
  const bool indicators = m_indicators->Save(m_record);
  const bool punctuation = m_punctuation->Save(m_record);
  // Set before the base accept() ends the modal run, because Run reads it right after exec().
  m_changed = indicators || punctuation;
  QDialog::accept();
}

// False for Cancel, and also for OK when neither page changed a flag.
bool ShowExtrasDialog::Run(BreakCharacterFlags& record, bool defaultMode, QWidget* parent) {
  ShowExtrasDialog dialog(record, defaultMode, parent);
  return dialog.exec() == QDialog::Accepted && dialog.IsChanged();
}

}  // namespace vorrel
