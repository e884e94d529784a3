/*
 * Lets the user edit one plain text in a dialog and run the spelling check over it. The text set
 * by the caller goes into the editor at the first show and is read back only on OK, so after
 * Cancel GetText still gives what was passed in. Spelling changes are made in the editor, so
 * Cancel drops them too.
 */
#include "windows/script/text_editor_spell_dialog.h"

#include "engine/platform/string_table.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/widgets/message_box_notice.h"

#include <QGridLayout>
#include <QPushButton>
#include <QStyle>

namespace vorrel {

namespace {
constexpr int kSpellOkTextId = 40609;
constexpr int kSpellCancelTextId = 40610;
constexpr QSize kSpellInitialSize{291, 148};
}  // namespace

TextEditorSpellDialog::TextEditorSpellDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kCaptionId));
  m_editor = new TEXT_EDITOR_CTRL(this);
  m_editor->setObjectName(QStringLiteral("spellText"));
  m_editor->setAcceptRichText(false);
  m_ok = new QPushButton(LoadResourceString(kSpellOkTextId), this);
  m_cancel = new QPushButton(LoadResourceString(kSpellCancelTextId), this);
  m_spell = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), LoadResourceString(kSpellButtonTextId),
                            this);
  m_spell->setToolTip(LoadResourceString(kSpellTipId));
  // A push button in a dialog is auto-default: with the focus it would become the one that Enter
  // presses.
  for (QPushButton* button : {m_ok, m_cancel, m_spell}) button->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, &TextEditorSpellDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &TextEditorSpellDialog::reject);
  connect(m_spell, &QPushButton::clicked, this, &TextEditorSpellDialog::OnSpell);

  auto* layout = new QGridLayout(this);
  layout->addWidget(m_editor, 0, 0, 4, 1);
  layout->addWidget(m_ok, 0, 1);
  layout->addWidget(m_cancel, 1, 1);
  layout->addWidget(m_spell, 2, 1);
  resize(kSpellInitialSize);
}

// Defined here because the header only declares UserNotice, and deleting m_ownNotice needs the
// whole type.
TextEditorSpellDialog::~TextEditorSpellDialog() = default;

UserNotice& TextEditorSpellDialog::Notice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(this);
  return *m_ownNotice;
}

void TextEditorSpellDialog::showEvent(QShowEvent* event) {
  // A dialog hidden and shown again gets this event again; a second load would overwrite what the
  // user has typed.
  if (!m_initialised) {
    m_initialised = true;
    if (!m_caption.isEmpty()) setWindowTitle(m_caption);
    m_editor->setPlainText(m_text);
    m_editor->ResetUndo();
    m_editor->setFocus();
  }
  QDialog::showEvent(event);
}

void TextEditorSpellDialog::accept() {
  m_text = m_editor->toPlainText();
  QDialog::accept();
}

void TextEditorSpellDialog::OnSpell() {
  const int result = RunSpellCheckDialog(this, m_editor, Notice());
  // Without a dictionary the check has already shown its own message through the same notice.
  if (result != kSpellCheckNoDictionary) Notice().ShowMessage(LoadResourceString(kSpellCompletedId));
}

}  // namespace vorrel
