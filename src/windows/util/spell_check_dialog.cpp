/*
 * Steps through an editor's text from one unknown word to the next. RunSpellCheckDialog selects
 * the word, fills one reused SpellCheckDialog through SetWord, runs it and acts on the code that
 * exec returns. Two tables kept for the length of the run answer for words already settled by
 * Change All or Ignore All, so the dialog does not come up for them again.
 */
#include "windows/util/spell_check_dialog.h"

#include "engine/platform/build_variant.h"
#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/util/spell_checker.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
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
  m_changeAll = buttons->addButton(LoadResourceString(kChangeAllId), QDialogButtonBox::ActionRole);
  m_ignoreAll = buttons->addButton(LoadResourceString(kIgnoreAllId), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  // Each button ends exec with its own code. The codes start at 2 because 0 and 1 are QDialog's
  // Rejected and Accepted.
  connect(m_change, &QPushButton::clicked, this, [this] { done(kChange); });
  connect(m_ignore, &QPushButton::clicked, this, [this] { done(kIgnore); });
  connect(m_changeAll, &QPushButton::clicked, this, [this] { done(kChangeAll); });
  connect(m_ignoreAll, &QPushButton::clicked, this, [this] { done(kIgnoreAll); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
  // Set after the list is refilled, since clearing the list can change its current text and so
  // overwrite this field. Without suggestions the word itself is offered, and Change then leaves
  // the text as it was.
  m_changeTo->setText(suggestions.value(0, word));
  if (!suggestions.isEmpty()) m_suggestions->setCurrentRow(0);
  m_change->setDefault(true);
}

// Gives whatever the field holds, a suggestion or the user's own typing; an empty field makes
// Change delete the word.
QString SpellCheckDialog::GetReplacement() const { return m_changeTo->text(); }

QString SpellCheckDialog::GetWord() const { return m_word->text(); }

QString SpellCheckSettingsKey() {
  return QStringLiteral("Software\\KELMONT\\VORREL\\%1\\SpellCheck").arg(LoadResourceString(kProductVersionId));
}

namespace {

std::unique_ptr<SpellChecker> OpenConfiguredDictionary() {
  RegistryKey key;
  QString language;
  // When the settings key cannot be opened the language stays empty, which selects the system
  // dictionary below.
  if (key.Open(SpellCheckSettingsKey())) key.ReadString(QString::fromLatin1(kSpellCheckLanguageValue), language);
  // A language the user chose is not silently replaced by another.
  return language.isEmpty() ? SpellChecker::OpenSystemDictionary() : SpellChecker::OpenDictionary(language);
}

}  // namespace

int RunSpellCheckDialog(QWidget* parent, QTextEdit* control, UserNotice& notice) {
  // The viewer changes no text, so it loads no dictionary.
  if (!control || IsViewerBuild()) return kSpellCheckDone;
  const std::unique_ptr<SpellChecker> checker = OpenConfiguredDictionary();
  if (!checker) {
    notice.ShowMessage(LoadResourceString(kNoDictionaryMessageId).arg(SpellChecker::DictionaryFolders().join(u", ")));
    return kSpellCheckNoDictionary;
  }
  SpellCheckDialog dialog(parent);
  QHash<QString, QString> changeAll;
  QSet<QString> ignoreAll;
  int from = 0;
  while (true) {
    QTextDocument* document = control->document();
    // Read again in each round, because a replacement of another length shifts everything after
    // it. Plain text has one character for each document position, so the offsets found in it
    // serve as cursor positions.
    const QString text = document->toPlainText();
    const SpellChecker::Misspelling found = checker->FindNextMisspelling(text, from);
    if (!found.IsValid()) return kSpellCheckDone;
    QTextCursor cursor(document);
    cursor.setPosition(found.start);
    cursor.setPosition(found.start + found.length, QTextCursor::KeepAnchor);
    const QString word = text.mid(found.start, found.length);
    // The comparison is exact, so ignoring "teh" does not cover "Teh".
    if (ignoreAll.contains(word)) {
      from = found.start + found.length;
      continue;
    }
    int answer = SpellCheckDialog::kChange;
    QString replacement = changeAll.value(word);
    // Tests for the key and not for an empty replacement, since Change All with an empty text is a
    // valid answer that deletes each later occurrence.
    if (!changeAll.contains(word)) {
      control->setTextCursor(cursor);
      dialog.SetWord(word, checker->Suggest(word));
      answer = dialog.exec();
      replacement = dialog.GetReplacement();
    }
    switch (answer) {
      // Remembers the answer for later occurrences, then changes this one just as Change does.
      case SpellCheckDialog::kChangeAll:
        changeAll.insert(word, replacement);
        [[fallthrough]];
      case SpellCheckDialog::kChange:
        cursor.insertText(replacement);
        control->setTextCursor(cursor);
        // Goes on behind the new text, so a replacement that is itself unknown is not offered
        // again. If "teh" at 10 becomes "the best", the search resumes at 18.
        from = found.start + static_cast<int>(replacement.size());
        break;
      case SpellCheckDialog::kIgnoreAll:
        ignoreAll.insert(word);
        [[fallthrough]];
      case SpellCheckDialog::kIgnore:
        from = found.start + found.length;
        break;
      // Cancel or closing the dialog ends the run; replacements made until then stay in the text.
      default:
        return kSpellCheckCancelled;
    }
  }
}

}  // namespace vorrel
