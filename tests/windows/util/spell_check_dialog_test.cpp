// The spelling dialog over an editor control, with Debian's United States
// English dictionary that the setup script installs.

#include "windows/util/spell_check_dialog.h"

#include "engine/data/recording_notice.h"
#include "engine/platform/registry_key.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <deque>
#include <functional>

namespace vorrel {
namespace {

using Answer = std::function<void(SpellCheckDialog*)>;

// Answers each spelling dialog in turn and keeps the words it asked about
// with their suggestions.
class DialogDriver {
 public:
  // The timer must be running before the dialog opens: the call that shows it blocks, so the test
  // can act only from ticks handled in the dialog's own event loop.
  explicit DialogDriver(std::deque<Answer> answers) : m_answers(std::move(answers)) {
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start();
  }

  QStringList words;
  QList<QStringList> suggestions;

 private:
  void Tick() {
    auto* dialog = qobject_cast<SpellCheckDialog*>(QApplication::activeModalWidget());
    // With no spelling dialog up, or another modal widget in front, the tick does nothing and the
    // next one looks again.
    if (!dialog || !dialog->isVisible()) return;
    // The word and its suggestions are recorded before the answer runs, because the answer may
    // close the dialog or move it on to another word.
    words << dialog->GetWord();
    QStringList offered;
    for (int i = 0; i < dialog->GetSuggestionList()->count(); ++i)
      offered << dialog->GetSuggestionList()->item(i)->text();
    suggestions << offered;
    // A dialog without an answer left fails the test and is rejected, since leaving it open would
    // block the run for good.
    if (m_answers.empty()) {
      ADD_FAILURE() << "unexpected dialog for " << dialog->GetWord().toStdString();
      dialog->reject();
      return;
    }
    // The answer is taken off the queue before it runs, so a tick that arrives during the call
    // finds the next answer and not this one again.
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    answer(dialog);
  }

  std::deque<Answer> m_answers;
  QTimer m_timer;
};

// Chooses "order" among the suggestions, then clicks the button.
Answer Click(QPushButton* (SpellCheckDialog::*button)() const) {
  // When "order" is not offered, the dialog's own current suggestion stays, and the button acts on
  // that.
  return [button](SpellCheckDialog* d) {
    const QList<QListWidgetItem*> order = d->GetSuggestionList()->findItems("order", Qt::MatchExactly);
    if (!order.isEmpty()) d->GetSuggestionList()->setCurrentItem(order.first());
    (d->*button)()->click();
  };
}
const Answer kChange = Click(&SpellCheckDialog::GetChangeButton);
const Answer kChangeAll = Click(&SpellCheckDialog::GetChangeAllButton);
const Answer kIgnore = Click(&SpellCheckDialog::GetIgnoreButton);
const Answer kIgnoreAll = Click(&SpellCheckDialog::GetIgnoreAllButton);
const Answer kCancel = [](SpellCheckDialog* d) { d->reject(); };

class Spelling : public ::testing::Test {
 protected:
  // The driver lives just for this call, so its records are copied out before it and its timer go.
  // Each run replaces the words and suggestions of the run before.
  int Run(const QString& text, std::deque<Answer> answers) {
    control.setPlainText(text);
    DialogDriver driver(std::move(answers));
    const int result = RunSpellCheckDialog(nullptr, &control, notice);
    words = driver.words;
    suggestions = driver.suggestions;
    return result;
  }

  QTextEdit control;
  test::RecordingNotice notice;
  QStringList words;
  QList<QStringList> suggestions;
};

TEST_F(Spelling, MisspeltWordIsOfferedTheDictionarysSuggestionsAndChangedInPlace) {
  EXPECT_EQ(Run("Ship the ordr today", {kChange}), kSpellCheckDone);
  EXPECT_EQ(words, QStringList{"ordr"});
  ASSERT_EQ(suggestions.size(), 1);
  EXPECT_TRUE(suggestions[0].contains("order")) << suggestions[0].join(", ").toStdString();
  EXPECT_EQ(control.toPlainText(), "Ship the order today");
}

TEST_F(Spelling, ChangeAllAndIgnoreAllHoldForEveryOccurrence) {
  // One answer has to do for three occurrences; a second dialog would find the queue empty and
  // fail the test.
  EXPECT_EQ(Run("ordr one ordr two ordr", {kChangeAll}), kSpellCheckDone);
  EXPECT_EQ(words, QStringList{"ordr"});
  EXPECT_EQ(control.toPlainText(), "order one order two order");

  // The same word is asked about again, so the choice made for all occurrences in the run before
  // has not carried over.
  EXPECT_EQ(Run("ordr one ordr two ordr", {kIgnoreAll}), kSpellCheckDone);
  EXPECT_EQ(words, QStringList{"ordr"});
  EXPECT_EQ(control.toPlainText(), "ordr one ordr two ordr");
}

TEST_F(Spelling, IgnoreKeepsOneOccurrenceAndAsksAgainForTheNext) {
  EXPECT_EQ(Run("ordr and ordr", {kIgnore, kChange}), kSpellCheckDone);
  EXPECT_EQ(words, (QStringList{"ordr", "ordr"}));
  EXPECT_EQ(control.toPlainText(), "ordr and order");
}

TEST_F(Spelling, CancelReturnsMinusSeventeenAndKeepsTheRest) {
  // The first word becomes whatever suggestion was current, so the test checks that "wrnog" is
  // gone and not what replaced it. Cancelling at the second word does not take the first change
  // back.
  EXPECT_EQ(Run("wrnog and ordr", {kChange, kCancel}), kSpellCheckCancelled);
  EXPECT_EQ(words.size(), 2);
  EXPECT_TRUE(control.toPlainText().endsWith(" and ordr"));
  EXPECT_FALSE(control.toPlainText().startsWith("wrnog"));
}

TEST_F(Spelling, MissingDictionaryOfTheChosenLanguageIsSaidAndChangesNothing) {
  RegistryKey key;
  // The language is read from a stored setting, which outlasts a run, so the test has to set it
  // again afterwards.
  ASSERT_TRUE(key.Create(SpellCheckSettingsKey()));
  ASSERT_TRUE(key.WriteString(QString::fromLatin1(kSpellCheckLanguageValue), "xx_XX"));
  key.Flush();
  // The empty queue also proves that no dialog appears, as one would be reported as unexpected.
  EXPECT_EQ(Run("wrnog words", {}), kSpellCheckNoDictionary);
  EXPECT_EQ(control.toPlainText(), "wrnog words");
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages[0].contains("/usr/share/hunspell")) << notice.messages[0].toStdString();

  ASSERT_TRUE(key.WriteString(QString::fromLatin1(kSpellCheckLanguageValue), "en_US"));
  key.Flush();
  // With en_US chosen the same word brings up a dialog again, so the earlier failure does not
  // stick.
  EXPECT_EQ(Run("wrnog", {kCancel}), kSpellCheckCancelled);
  ASSERT_TRUE(key.WriteString(QString::fromLatin1(kSpellCheckLanguageValue), ""));
  key.Flush();
}

}  // namespace
}  // namespace vorrel
