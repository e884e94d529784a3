// The Box Information window over a small diagram: it follows the
// selection, writes its four pages back on Apply, OK and a step to the
// previous or next box, keeps edits across tabs, and obeys the read-only
// message of the viewer and the control.

#include "windows/dialogs/box_info_dialog.h"

#include "engine/model/connector_line.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/platform/string_table.h"
#include "windows/dialogs/attachments_page.h"
#include "windows/dialogs/box_info_fixture.h"
#include "windows/dialogs/box_process_info_dlg.h"
#include "windows/dialogs/data_fields_page.h"
#include "windows/dialogs/data_value_list_ctrl.h"
#include "windows/dialogs/notes_page.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/editable_grid.h"
#include "windows/widgets/format_tool_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace vorrel::test {
namespace {

// Drives the Box Information window from both sides: selection changes and messages decide which
// box and page it shows, and edits in the pages reach the box only through Apply, OK, Previous or
// Next. The fixture supplies the diagram, the window list and the views that record what they
// hear. Pages report an edit with a posted message, so posted events are delivered before a button
// state or a stored value is read. A closed window is deleted later, and that needs its own call
// for DeferredDelete before the test goes on.
class BoxInfoDialogTest : public BoxInfoFixture {
 protected:
  static QString NoticeText(BoxInfoDialog* dlg) { return dlg->GetNotice().text().trimmed(); }
  static void TypeNotes(BoxInfoDialog* dlg, const QString& text) {
    dlg->GetNotesPage().GetEditor()->setPlainText(text);
    QApplication::sendPostedEvents();
  }
  static QString ShownNotes(BoxInfoDialog* dlg) { return dlg->GetNotesPage().GetEditor()->toPlainText(); }
};

TEST_F(BoxInfoDialogTest, ALineOrSeveralObjectsShowANoticeAndOneBoxShowsThePages) {
  BoxInfoDialog* dlg = Open(nullptr);
  ASSERT_NE(dlg, nullptr);
  // The three buttons that need a box are read together, so one comparison covers them. Cancel is
  // checked apart because it stays on without a box.
  const auto boxButtonsOn = [dlg] {
    std::vector<bool> on;
    for (const int id : {BoxInfoDialog::kPrevBoxButton, BoxInfoDialog::kNextBoxButton, BoxInfoDialog::kOkButton})
      on.push_back(dlg->GetButton(id)->isEnabled());
    return on;
  };
  // A line is no box.
  ConnectorLine line;
  list.Broadcast(1, reinterpret_cast<LPARAM>(&line));
  EXPECT_TRUE(dlg->IsNoticeShown());
  EXPECT_EQ(NoticeText(dlg), "Box Information - Box Not Selected");
  EXPECT_EQ(boxButtonsOn(), std::vector<bool>(3, false));
  EXPECT_TRUE(dlg->GetButton(BoxInfoDialog::kCancelButton)->isEnabled());

  Select({Box(1), Box(2)});
  EXPECT_TRUE(dlg->IsNoticeShown());
  EXPECT_EQ(NoticeText(dlg), "Box Information - Multiple Selection");
  // A change posted by a page cannot turn Apply on without a box.
  PostMessage(dlg, kMsgSetModified, 1);
  EXPECT_FALSE(ApplyOn(dlg));

  // Stored before the selection changes, because the pages are filled from the box at that moment.
  Box(2)->SetNotes(QStringLiteral("Ask the buyer"));
  Select({Box(2)});
  EXPECT_FALSE(dlg->IsNoticeShown());
  EXPECT_EQ(dlg->GetBox(), Box(2));
  EXPECT_EQ(boxButtonsOn(), std::vector<bool>(3, true));
  EXPECT_EQ(ShownNotes(dlg), "Ask the buyer");
  // Filling the pages must not count as an edit, or a mere selection would turn Apply on.
  EXPECT_FALSE(ApplyOn(dlg));
}

TEST_F(BoxInfoDialogTest, TheProcessPageAskedForGrowsTheWindowOnceAndTakesInput) {
  BoxInfoDialog* dlg = OpenOn(2);
  // Disabled by hand, so the check below proves that the message itself turns the input on.
  dlg->GetProcessPage().GetNameEdit()->setEnabled(false);
  const int before = dlg->height();
  SendMessage(dlg, kMsgShowInfoPage, BoxInfoDialog::kProcessInformationPage, 0);
  EXPECT_EQ(dlg->GetPage(), int(BoxInfoDialog::kProcessInformationPage));
  EXPECT_TRUE(dlg->GetProcessPage().GetNameEdit()->isEnabled());
  const int grown = dlg->height();
  // The window gains at least 20 pixels plus the smallest height of the field list.
  EXPECT_GE(grown, before + 20 + dlg->GetProcessPage().GetFieldList()->minimumSizeHint().height());
  SendMessage(dlg, kMsgShowInfoPage, BoxInfoDialog::kNotesPage, 0);
  SendMessage(dlg, kMsgShowInfoPage, BoxInfoDialog::kProcessInformationPage, 0);
  // Leaving the page and asking for it again must not add the height a second time.
  EXPECT_EQ(dlg->height(), grown);
}

TEST_F(BoxInfoDialogTest, ApplyWritesAllFourPagesAndRefreshesTheDiagramAndTheDataView) {
  auto field = std::make_unique<DataField>();
  field->SetName(QStringLiteral("Cost"));
  // The field and the box's value exist before the window opens, so the grid has a row 0 to type
  // into.
  Model()->GetDataFields().AddField(std::move(field));
  Box(2)->GetDataValues().Add(DataValue(1));
  BoxInfoDialog* dlg = OpenOn(2);

  TypeNotes(dlg, QStringLiteral("Call the supplier"));
  dlg->GetDataPage().GetGrid()->SetCellText(0, DATA_VALUE_LIST_CTRL::kValueColumn, QStringLiteral("12"));
  // For the attachment page lParam names the kind of insertion, so this one message shows the page
  // and adds a URL row.
  SendMessage(dlg, kMsgShowInfoPage, BoxInfoDialog::kAttachmentPage, AttachmentsPage::kInsertUrl);
  QTest::keyClicks(dlg->GetProcessPage().GetNameEdit(), QStringLiteral("Order"));
  EXPECT_TRUE(ApplyOn(dlg));
  // Until Apply is pressed the edits live in the pages alone.
  EXPECT_EQ(Box(2)->GetNotes(), QString());

  dlg->GetButton(BoxInfoDialog::kApplyButton)->click();
  QApplication::sendPostedEvents();
  EXPECT_EQ(Box(2)->GetNotes(), "Call the supplier");
  // The notes are kept twice, as plain and as formatted text, and Apply has to write both.
  EXPECT_FALSE(Box(2)->GetFormattedNotes().IsEmpty());
  EXPECT_EQ(Box(2)->GetDataValues().GetAt(0).GetNumber(), 12.0);
  ASSERT_EQ(Box(2)->GetAttachments().GetCount(), 1);
  EXPECT_EQ(Box(2)->GetAttachments().GetField(0, AttachmentList::kAttachmentField), "HTTP://");
  // The name edit belongs to the process string at index 1.
  EXPECT_EQ(Box(2)->GetProcessStrings().value(1), "Order");
  EXPECT_FALSE(ApplyOn(dlg));
  // The diagram view records the change, the Data view shows the row again,
  // and the frame passes the selection on.
  EXPECT_TRUE(view.Heard(kMsgBeforeChange));
  EXPECT_TRUE(frame.Heard(kMsgSelectionChanged));
  // This message is matched together with its row parameter, while the one for the entry bar is
  // matched by its id alone.
  const std::pair<MessageId, WPARAM> refreshRow{kMsgRefreshBoxRow, 1};
  EXPECT_NE(std::find(dataView.heard.begin(), dataView.heard.end(), refreshRow), dataView.heard.end());
  EXPECT_TRUE(std::any_of(dataView.heard.begin(), dataView.heard.end(),
                          [](const auto& m) { return m.first == kMsgRestoreEntryBar; }));
}

TEST_F(BoxInfoDialogTest, OkAppliesOnlyWhenApplyIsOn) {
  for (const bool edited : {true, false}) {
    SCOPED_TRACE(edited ? "edited" : "untouched");
    // The guarded pointer turns null when the window is deleted, which is how the test sees that
    // OK closed it.
    QPointer<BoxInfoDialog> dlg = OpenOn(3);
    if (edited) TypeNotes(dlg, QStringLiteral("typed"));
    // Written behind the window's back: only an Apply overwrites it.
    Box(3)->SetNotes(QStringLiteral("stored"));
    dlg->GetButton(BoxInfoDialog::kOkButton)->click();
    // Ordinary delivery of posted events can leave deferred deletions waiting, so they are asked
    // for by type.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
    // With an edit, OK applies and typed replaces stored. Without one, Apply is off and stored
    // survives, so OK must not write back its older copy.
    EXPECT_EQ(Box(3)->GetNotes(), edited ? "typed" : "stored");
  }
}

TEST_F(BoxInfoDialogTest, PreviousAndNextApplyFirstAndStopAtTheEndsOfTheBoxList) {
  const std::vector<vorrel::Box*> boxes = Model()->GetBoxList()->GetBoxes();
  // At least three boxes keep the first box apart from the last two used below.
  ASSERT_GE(boxes.size(), 3u);
  vorrel::Box* last = boxes.back();
  vorrel::Box* beforeLast = boxes[boxes.size() - 2];
  BoxInfoDialog* dlg = Open(nullptr);
  Select({beforeLast});
  QPushButton* next = dlg->GetButton(BoxInfoDialog::kNextBoxButton);
  QPushButton* prev = dlg->GetButton(BoxInfoDialog::kPrevBoxButton);

  TypeNotes(dlg, QStringLiteral("before the last"));
  next->click();
  QApplication::sendPostedEvents();
  // The step writes the notes to the box being left before the window turns to the next one.
  EXPECT_EQ(beforeLast->GetNotes(), "before the last");
  EXPECT_EQ(dlg->GetBox(), last);
  // The step moves the diagram's selection too, not just the window's own box.
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), last);
  EXPECT_FALSE(next->isEnabled());

  prev->click();
  QApplication::sendPostedEvents();
  EXPECT_EQ(dlg->GetBox(), beforeLast);
  EXPECT_TRUE(prev->isEnabled());

  // The first box, selected by hand: Previous applies and goes nowhere.
  Select({boxes.front()});
  TypeNotes(dlg, QStringLiteral("first"));
  prev->click();
  QApplication::sendPostedEvents();
  EXPECT_EQ(boxes.front()->GetNotes(), "first");
  EXPECT_EQ(dlg->GetBox(), boxes.front());
  // The two ends differ: Next goes off at the last box, but Previous stays on at the first, where
  // it still works as an Apply.
  EXPECT_TRUE(prev->isEnabled());
}

TEST_F(BoxInfoDialogTest, ATabChangeKeepsTheEditsNotYetApplied) {
  BoxInfoDialog* dlg = OpenOn(2);
  TypeNotes(dlg, QStringLiteral("half typed"));
  dlg->GetTabs().setCurrentIndex(BoxInfoDialog::kDataPage);
  EXPECT_EQ(dlg->GetPage(), BoxInfoDialog::kDataPage);
  dlg->GetTabs().setCurrentIndex(BoxInfoDialog::kNotesPage);
  // The text comes from the editor, which must not be filled again from the box on a tab change.
  // Apply stays on because the edit is still open.
  EXPECT_EQ(ShownNotes(dlg), "half typed");
  EXPECT_TRUE(ApplyOn(dlg));
}

TEST_F(BoxInfoDialogTest, TheReadOnlyMessageLocksItsPagesAndAnInsertionStillWorks) {
  struct Case {
    int notes, data, attachments;
  };
  // One flag at a time, so a lock on the wrong page shows up in the case of another flag.
  for (const Case& c : {Case{1, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.notes << c.data << c.attachments);
    BoxInfoDialog* dlg = OpenOn(2);
    // The message carries the address of three integers in a fixed order: notes, data,
    // attachments.
    int flags[] = {c.notes, c.data, c.attachments};
    SendMessage(dlg, kMsgReadOnlyFlags, 0, reinterpret_cast<LPARAM>(flags));
    // Choosing another box fills the pages anew, and the locks must survive that.
    Select({Box(3)});
    EXPECT_EQ(dlg->GetNotesPage().GetEditor()->isReadOnly(), c.notes != 0);
    EXPECT_EQ(dlg->GetNotesPage().GetToolBar()->isEnabled(), c.notes == 0);
    EXPECT_EQ(dlg->GetDataPage().GetGrid()->isEnabled(), c.data == 0);
    EXPECT_EQ(dlg->GetDataPage().GetEditButton()->isEnabled(), c.data == 0);
    EXPECT_EQ(dlg->GetAttachmentsPage().GetList()->isEnabled(), c.attachments == 0);
    EXPECT_EQ(dlg->GetAttachmentsPage().GetButton(AttachmentsPage::kInsertButton)->isEnabled(), c.attachments == 0);
    // The process page has no flag of its own. It is locked by the notes or the attachments flag,
    // but not by the data flag.
    const bool processLocked = c.notes != 0 || c.attachments != 0;
    EXPECT_EQ(dlg->GetProcessPage().GetNameEdit()->isReadOnly(), processLocked);

    // The control's insertion goes through even on a read-only page.
    SendMessage(dlg, kMsgShowInfoPage, BoxInfoDialog::kAttachmentPage, AttachmentsPage::kInsertUrl);
    EXPECT_EQ(dlg->GetPage(), BoxInfoDialog::kAttachmentPage);
    // One row in each round shows that the insertion of the round before was not written to
    // Box(3).
    ASSERT_EQ(dlg->GetAttachmentsPage().GetList()->rowCount(), 1);
    EXPECT_EQ(dlg->GetAttachmentsPage().GetList()->GetCellText(0, 0), "HTTP://");
    // The window is closed and deleted here, so the next round starts with a new one and not with
    // these flags.
    list.Close(kBoxInformationWindow);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(BoxInfoDialogTest, TheWindowOpensWhereItWasLastMoved) {
  BoxInfoDialog* dlg = OpenOn(1);
  dlg->show();
  dlg->move(150, 120);
  // The move has to be processed first, since the position is stored when the window learns of it.
  QApplication::processEvents();
  Rect stored;
  ASSERT_TRUE(GetDialogRectMap().Lookup(BoxInfoDialog::kRectKey, stored));
  list.Close(kBoxInformationWindow);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  dlg = OpenOn(1);
  // Compared with the stored corner and not with 150, 120, because the platform may place the
  // frame elsewhere than asked.
  EXPECT_EQ(dlg->frameGeometry().topLeft(), QPoint(stored.left, stored.top));
}

}  // namespace
}  // namespace vorrel::test
