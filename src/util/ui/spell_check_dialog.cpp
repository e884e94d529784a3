/*
 * Walks through the unknown words of a text control and asks about each in a modal dialog. Every
 * round reads the text afresh, because a change may have altered it, selects the word found and
 * moves the search position behind it. The same dialog object serves all words; SetWord refills it
 * before each exec().
 */
#include "util/ui/spell_check_dialog.h"

#include "data/user_notice.h"
#include "platform/string_table.h"
#include "util/spell_checker.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vorrel {

SpellCheckDialog::SpellCheckDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kDialogTitleId));
  m_word = new QLineEdit(this);
  m_word->setReadOnly(true);
  m_changeTo = new QLineEdit(this);
  m_suggestions = new QListWidget(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kNotInDictionaryId), m_word);
  form->addRow(LoadResourceString(kChangeToId), m_changeTo);
  form->addRow(LoadResourceString(kSuggestionsId), m_suggestions);

  auto* buttons = new QDialogButtonBox(this);
  m_change = buttons->addButton(LoadResourceString(kChangeId), QDialogButtonBox::AcceptRole);
  m_ignore = buttons->addButton(LoadResourceString(kIgnoreId), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  // done() returns the answer code itself; the usual accept() would end exec() with
  // QDialog::Accepted, which the loop does not know.
  connect(m_change, &QPushButton::clicked, this, [this] { done(kChange); });
  connect(m_ignore, &QPushButton::clicked, this, [this] { done(kIgnore); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Choosing a suggestion overwrites the replacement field, which the user can still edit
  // afterwards.
  connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
  connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] { done(kChange); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void SpellCheckDialog::SetWord(const QString& word, const QStringList& suggestions) {
  m_word->setText(word);
  m_suggestions->clear();
  m_suggestions->addItems(suggestions);
  // Set after the list is refilled, since a change of the list's current row writes to this field
  // too. Without suggestions the field gets the word itself.
  m_changeTo->setText(suggestions.value(0, word));
  if (!suggestions.isEmpty()) m_suggestions->setCurrentRow(0);
  m_change->setDefault(true);
}

QString SpellCheckDialog::GetReplacement() const { return m_changeTo->text(); }

int RunSpellCheckDialog(QWidget* parent, QTextEdit* control, UserNotice& notice) {
  if (!control) return kSpellCheckDone;
  const std::unique_ptr<SpellChecker> checker = SpellChecker::OpenSystemDictionary();
  if (!checker) {
    notice.ShowMessage(LoadResourceString(kNoDictionaryMessageId).arg(SpellChecker::DictionaryFolders().join(u", ")));
    return kSpellCheckNoDictionary;
  }
  SpellCheckDialog dialog(parent);
  int from = 0;
  while (true) {
    QTextDocument* document = control->document();
    const QString text = document->toPlainText();
    const SpellChecker::Misspelling found = checker->FindNextMisspelling(text, from);
    if (!found.IsValid()) return kSpellCheckDone;
    QTextCursor cursor(document);
    cursor.setPosition(found.start);
    // Keeping the anchor at the start selects the word, so that the user sees it and insertText
    // replaces it.
    cursor.setPosition(found.start + found.length, QTextCursor::KeepAnchor);
    control->setTextCursor(cursor);
    const QString word = text.mid(found.start, found.length);
    dialog.SetWord(word, checker->Suggest(word));
    const int answer = dialog.exec();
    if (answer == SpellCheckDialog::kChange) {
      const QString replacement = dialog.GetReplacement();
      cursor.insertText(replacement);
      control->setTextCursor(cursor);
      // The search goes on behind the replacement, which is not checked itself: a word at 10
      // replaced by five characters continues at 15.
      from = found.start + static_cast<int>(replacement.size());
    } else if (answer == SpellCheckDialog::kIgnore) {
      // Only this occurrence is ignored; the same word further on is offered again.
      from = found.start + found.length;
    } else {
      // Changes made before the cancel stay in the text.
      return kSpellCheckCancelled;
    }
  }
}

}  // namespace vorrel
