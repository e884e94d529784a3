/*
 * Drives several small dialogs through their own widgets and checks what they hand back: messages
 * to a parent window, a chosen index or stored flags. MessageSpyWidget plays the parent and
 * records what it is sent, while BeepCounter replaces the global beep handler for its lifetime.
 * Much of the checking is about timing, such as which values change at once and which wait for OK.
 */
#include "engine/model/default_model_properties.h"
#include "engine/model/model_properties.h"
#include "engine/platform/message_beep.h"
#include "windows/app/modify_toolbars_dlg.h"
#include "windows/dialogs/extras_page.h"
#include "windows/dialogs/show_extras_dialog.h"
#include "windows/document/wbs_options_dlg.h"
#include "windows/widgets/enter_dialog.h"
#include "windows/widgets/more_attachments_dialog.h"
#include "windows/widgets/undo_selection_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <utility>
#include <vector>

namespace vorrel {
namespace {

// A window that records the messages its children send it, with the text
// lParam points to where there is one.
class MessageSpyWidget : public QWidget, public MessageTarget {
 public:
  struct Received {
    MessageId id;
    WPARAM wParam;
    LPARAM lParam;
    // Copied while the message is handled, because the string lParam points to may be gone once
    // the sender returns.
    QString text;
  };
  // Pass true only when every nonzero lParam is a pointer to a QString. The toolbar test gets a
  // plain 1 there, which must not be dereferenced.
  explicit MessageSpyWidget(bool textParams = false) : m_textParams(textParams) {}
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    const QString text = m_textParams && lParam ? *reinterpret_cast<const QString*>(lParam) : QString();
    received.push_back({id, wParam, lParam, text});
    return 1;
  }
  std::vector<Received> received;

 private:
  bool m_textParams;
};

class BeepCounter {
 public:
  // The handler captures this, so the counter must stay where it was built. count is declared
  // before m_old and is therefore already zero when the handler goes in.
  BeepCounter() : m_old(SetBeepHandler([this](unsigned) { ++count; })) {}
  // Puts the previous handler back, so later tests don't call into a destroyed counter.
  ~BeepCounter() { SetBeepHandler(m_old); }
  int count = 0;

 private:
  std::function<void(unsigned)> m_old;
};

TEST(EnterDialog, EnterSendsTheTypedTextAndEscapeTheTextSetLast) {
  MessageSpyWidget view(true);
  view.resize(400, 300);
  // Owned by the view as its parent, so nothing deletes it here.
  auto* bar = new EnterDialog(&view);
  view.show();
  bar->Place();
  // The bar leaves two pixels of the parent's width free: 398 for a contents width of 400.
  EXPECT_EQ(bar->width(), view.contentsRect().width() - 2);
  bar->SetPrompt(QStringLiteral("B2"), QStringLiteral("12"));
  EXPECT_EQ(bar->GetAddressEdit()->text(), QStringLiteral("B2"));
  EXPECT_TRUE(bar->GetEnterButton()->isHidden());

  // Focus in the content edit shows the buttons.
  bar->activateWindow();
  // Focus events need an active window, hence the activation before this and the event processing
  // after it.
  bar->GetContentEdit()->setFocus();
  QCoreApplication::processEvents();
  bar->GetContentEdit()->setText(QStringLiteral("=B1*2"));
  QTest::keyClick(bar->GetContentEdit(), Qt::Key_Return);
  ASSERT_EQ(view.received.size(), 1U);
  EXPECT_EQ(view.received[0].id, kMsgEnterCellText);
  EXPECT_EQ(view.received[0].text, QStringLiteral("=B1*2"));
  // Entering the text also puts the buttons away again.
  EXPECT_TRUE(bar->GetEnterButton()->isHidden());

  // Escape restores what SetPrompt set last, not the typed text.
  bar->SetPrompt(QStringLiteral("B3"), QStringLiteral("7"));
  bar->GetContentEdit()->setText(QStringLiteral("typed"));
  QTest::keyClick(bar->GetContentEdit(), Qt::Key_Escape);
  ASSERT_EQ(view.received.size(), 2U);
  EXPECT_EQ(view.received[1].id, kMsgRestoreEntryBar);
  EXPECT_EQ(view.received[1].text, QStringLiteral("7"));
  EXPECT_EQ(bar->GetContentEdit()->text(), QStringLiteral("7"));

  // The buttons do the same, keeping the edit focused.
  bar->GetContentEdit()->setText(QStringLiteral("9"));
  bar->GetEnterButton()->click();
  bar->GetCancelButton()->click();
  ASSERT_EQ(view.received.size(), 4U);
  EXPECT_EQ(view.received[2].text, QStringLiteral("9"));
  EXPECT_EQ(view.received[3].id, kMsgRestoreEntryBar);
  // Text entered with the button becomes the text to restore: Cancel now sends 9, no longer the 7
  // given to SetPrompt.
  EXPECT_EQ(view.received[3].text, QStringLiteral("9"));
}

TEST(EnterDialog, NamesItsControlsInToolTips) {
  // 2248 and 2254 lie just outside the run of named controls and must give an empty text.
  const std::pair<int, const char*> cases[] = {
      {2249, "Cell Address"}, {2250, "Cancel"}, {2251, "Enter"}, {2252, "Edit Formula"},
      {2253, "Formula Bar"},  {2248, ""},       {2254, ""}};
  for (const auto& [id, text] : cases) EXPECT_EQ(EnterDialog::ToolTipText(id), QString::fromUtf8(text)) << id;
  MessageSpyWidget view;
  // Declared after its parent, so it is destroyed first and the view doesn't try to delete an
  // object on the stack.
  EnterDialog bar(&view);
  EXPECT_EQ(bar.GetContentEdit()->toolTip(), QStringLiteral("Formula Bar"));
  EXPECT_EQ(bar.GetAddressEdit()->toolTip(), QStringLiteral("Cell Address"));
}

TEST(MoreAttachmentsDialog, KeepsAChosenIndexPastTheEntriesUntilTheUserPicks) {
  MoreAttachmentsDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("More ..."));
  dialog.SetEntries({QStringLiteral("a.doc"), QStringLiteral("b.doc")});
  // With two entries, index 5 matches no row, so the list shows no selection (-1) while the dialog
  // still returns 5. Picking row 1 replaces it.
  dialog.SetChosenIndex(5);
  dialog.show();
  EXPECT_EQ(dialog.GetList()->count(), 2);
  EXPECT_EQ(dialog.GetList()->currentRow(), -1);
  EXPECT_EQ(dialog.GetChosenIndex(), 5);
  dialog.GetList()->setCurrentRow(1);
  EXPECT_EQ(dialog.GetChosenIndex(), 1);
  // Queued so that it runs inside exec's event loop; without it exec would wait for a user.
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetChosenIndex(), 1);
}

TEST(UndoSelectionDialog, ListsTheNamedStepsBeforeAnUnnamedCodeAndBeepsOnce) {
  BeepCounter beeps;
  UNDO_SELECTION_DLG dialog;
  // The list ends at the first code without a name: 1 and 2 are shown, 500 beeps once, and 3 is
  // dropped although it comes after.
  dialog.SetList({1, 2, 500, 3});
  dialog.SetCaption(QStringLiteral("UNDO Selection"));
  dialog.show();
  EXPECT_EQ(dialog.GetList()->count(), 2);
  EXPECT_EQ(beeps.count, 1);
  EXPECT_EQ(dialog.GetList()->currentRow(), 0);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("UNDO Selection"));
  // Row 0 is highlighted from the start, but the chosen index stays -1 until the dialog is
  // accepted.
  EXPECT_EQ(dialog.GetChosenIndex(), -1);
  dialog.GetList()->setCurrentRow(1);
  dialog.accept();
  EXPECT_EQ(dialog.GetChosenIndex(), 1);
}

TEST(ModifyToolbarsDialog, EachClickAsksTheFrameAtOnceAndSkipsTheIndexWithoutABox) {
  MessageSpyWidget frame;
  // One start state for each of the 11 indexes. Index 8 has no check box, so the numbering of the
  // boxes has a gap there.
  MODIFY_TOOLBARS_DLG dialog(&frame, 11, {1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Toolbars"));
  EXPECT_EQ(dialog.GetCheckBox(8), nullptr);
  EXPECT_TRUE(dialog.GetCheckBox(4)->isChecked());
  EXPECT_FALSE(dialog.GetCheckBox(5)->isChecked());
  EXPECT_FALSE(dialog.GetCheckBox(10)->isChecked());
  dialog.show();
  // Clicks near the left edge, on the check mark itself, since the middle of a wide check box can
  // miss its active area.
  QTest::mouseClick(dialog.GetCheckBox(4), Qt::LeftButton, {}, QPoint(5, dialog.GetCheckBox(4)->height() / 2));
  dialog.GetCheckBox(10)->click();
  ASSERT_EQ(frame.received.size(), 2U);
  EXPECT_EQ(frame.received[0].id, kMsgShowToolBar);
  EXPECT_EQ(frame.received[0].wParam, 4U);
  // lParam is the new state: box 4 was on and goes to 0, box 10 was off and goes to 1. Both
  // messages are sent before the dialog closes.
  EXPECT_EQ(frame.received[0].lParam, 0);
  EXPECT_EQ(frame.received[1].wParam, 10U);
  EXPECT_EQ(frame.received[1].lParam, 1);
  // Cancel only closes.
  dialog.reject();
  EXPECT_EQ(frame.received.size(), 2U);
}

TEST(ExtrasPages, LoadSaveWithTheChangedFlagAndDefaults) {
  BreakCharacterFlags record;
  record.flags.fill(0);
  record.flags[8] = 1;  // box numbers
  record.flags[2] = 1;  // colon
  EXTRAS_INDICATORS_DLG indicators;
  EXTRAS_PUNCTUATION_DLG punctuation;
  indicators.Load(record);
  punctuation.Load(record);
  // The two pages share one record. On the indicators page box 1 stands for flag 8 and box 6 for
  // flag 13, an offset of 7; on the punctuation page box 2 stands for flag 2.
  EXPECT_TRUE(indicators.GetCheckBox(1)->isChecked());
  EXPECT_EQ(indicators.GetCheckBox(1)->objectName(), QStringLiteral("control2235"));
  EXPECT_TRUE(punctuation.GetCheckBox(2)->isChecked());
  EXPECT_EQ(punctuation.GetCheckBox(2)->objectName(), QStringLiteral("control2396"));
  EXPECT_TRUE(indicators.GetCheckBox(5)->isHidden());

  // Unchanged pages store nothing and report no change.
  BreakCharacterFlags stored = record;
  EXPECT_FALSE(indicators.Save(stored));
  EXPECT_FALSE(punctuation.Save(stored));
  EXPECT_EQ(stored, record);

  indicators.GetCheckBox(6)->setChecked(true);  // numbers on glued objects
  EXPECT_TRUE(indicators.Save(stored));
  EXPECT_EQ(stored.flags[13], 1);
  // Each page reports only its own changes, so the edit on the indicators page leaves this one
  // unchanged.
  EXPECT_FALSE(punctuation.Save(stored));

  // Defaults come from the global record.
  const qint32 savedDefault = DefaultModelProperties().breakCharacters.flags[0];
  DefaultModelProperties().breakCharacters.flags[0] = 1;
  punctuation.Defaults();
  EXPECT_TRUE(punctuation.GetCheckBox(0)->isChecked());
  DefaultModelProperties().breakCharacters.flags[0] = savedDefault;
}

TEST(ShowExtrasDialog, StoresBothPagesBackOnOkAndNothingOnCancel) {
  BreakCharacterFlags record;
  record.flags.fill(1);
  {
    ShowExtrasDialog dialog(record, false);
    dialog.GetIndicatorsPage().GetCheckBox(0)->setChecked(false);
    dialog.GetPunctuationPage().GetCheckBox(6)->setChecked(false);
    dialog.reject();
    EXPECT_FALSE(dialog.IsChanged());
    // Cancel leaves the record all ones, which is also the starting point the second dialog needs.
    EXPECT_EQ(record.flags[7], 1);
  }
  ShowExtrasDialog dialog(record, true);
  // With true as the second argument the dialog has no button to restore defaults.
  EXPECT_EQ(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::RestoreDefaults), nullptr);
  dialog.GetIndicatorsPage().GetCheckBox(0)->setChecked(false);
  dialog.GetPunctuationPage().GetCheckBox(6)->setChecked(false);
  dialog.accept();
  EXPECT_TRUE(dialog.IsChanged());
  EXPECT_EQ(record.flags[7], 0);
  EXPECT_EQ(record.flags[6], 0);
  // A flag whose box wasn't touched keeps its value through OK.
  EXPECT_EQ(record.flags[0], 1);
}

TEST(WbsOptionsDialog, KeepsTheParentFlagInverted) {
  WBS_OPTIONS_DLG dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("WBS Format Options"));
  // Starting at -1 shows that Get fills in both values even before any Set.
  int format = -1;
  int flag = -1;
  dialog.Get(format, flag);
  EXPECT_EQ(format, 0);
  EXPECT_EQ(flag, 1);
  dialog.Set(WBS_OPTIONS_DLG::kLayerName, 1);
  // The box shows the opposite of the flag: flag 1 leaves it clear and flag 0 ticks it. Get turns
  // it round again, so clearing the box below yields 1.
  EXPECT_FALSE(dialog.GetParentBox()->isChecked());
  EXPECT_TRUE(dialog.GetFormatButton(2)->isChecked());
  dialog.accept();
  dialog.Get(format, flag);
  EXPECT_EQ(format, 2);
  EXPECT_EQ(flag, 1);
  dialog.Set(WBS_OPTIONS_DLG::kLayerId, 0);
  EXPECT_TRUE(dialog.GetParentBox()->isChecked());
  dialog.GetParentBox()->setChecked(false);
  dialog.accept();
  dialog.Get(format, flag);
  EXPECT_EQ(format, 1);
  EXPECT_EQ(flag, 1);
}

}  // namespace
}  // namespace vorrel
