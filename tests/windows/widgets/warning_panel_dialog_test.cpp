/*
 * Checks a panel that lists warnings as lines of text: setting and reading the text, choosing a
 * line by double click, the context menu with copy and print, and the dock bar around the panel.
 * The fixture puts a recording object in the place of the main frame and a recording device in
 * that of the printer. Tests then look at the messages received, the chosen line, the clipboard
 * and the printed pages. The main window, the chosen line and the device chooser are global state,
 * set before each fixture test and reset after it.
 */
#include "windows/widgets/warning_panel_dialog.h"

#include "engine/document/zorb_doc.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_target.h"
#include "engine/platform/string_table.h"
#include "engine/util/chosen_warning_line.h"
#include "engine/util/file_functions.h"
#include "engine/view/view_controller.h"
#include "support/recording_print_device.h"
#include "windows/widgets/mouse_events.h"
#include "windows/widgets/plain_text_printer.h"
#include "windows/widgets/resizable_dock_bar.h"
#include "windows/widgets/warning_list_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTextBlock>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// Stands for the main frame: answers the active document and keeps the
// private messages it receives.
class RecordingMainFrame : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM lParam) override {
    received.push_back(id);
    // The sender passes the address of its own document pointer in lParam, and the answer is
    // written there. Without a document set, that answer is null.
    if (id == kMsgGetActiveDocument) *reinterpret_cast<CZorbDoc**>(lParam) = document;
    return 1;
  }
  CZorbDoc* document = nullptr;
  std::vector<MessageId> received;
};

// A print device that hands its pages out when the job ends.
class KeptPrintDevice : public RecordingPrintDevice {
 public:
  explicit KeptPrintDevice(QStringList& out) : RecordingPrintDevice(Size(4000, 4000)), m_out(out) {}
  // The print job owns the device, so a test can't ask it for its pages afterwards. They are
  // copied here to a list that must outlive the device; a job that never ends leaves the list
  // unchanged.
  void EndDoc() override { m_out = pages; }

 private:
  QStringList& m_out;
};

class WarningPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewController::SetMainWindow(&m_frame);
    SetChosenWarningLine(QStringLiteral("old"));
    SetPlainTextDeviceChooser([this] { return std::make_unique<KeptPrintDevice>(m_printed); });
    m_panel.resize(400, 300);
    m_panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_panel));
  }
  void TearDown() override {
    // The global state refers to this fixture, through the frame's address and the captured this,
    // so it has to be cleared before the fixture goes.
    ViewController::SetMainWindow(nullptr);
    SetPlainTextDeviceChooser({});
    SetChosenWarningLine(QString());
  }
  WarningListEdit* List() const { return m_panel.GetList(); }
  // The panel takes a pointer and tells null from empty; this helper always passes a string, even
  // if an empty one.
  void SetText(const QString& text) { m_panel.SetText(&text); }
  // Double-clicks the line, counted from 0.
  void DoubleClickLine(int line) {
    // Lines are counted as text blocks, so a long line counts once even if it is wrapped.
    // cursorRect() gives viewport coordinates, which is why the click goes to the viewport.
    QTextCursor cursor(List()->document()->findBlockByNumber(line));
    const QPoint point = List()->cursorRect(cursor).center();
    DoubleClick(List()->viewport(), point);
    // Runs what the double click has posted, so that the caller can count the messages right away.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QAction* MenuAction(QMenu& menu, int command) {
    for (QAction* action : menu.actions())
      if (action->data().toInt() == command) return action;
    return nullptr;
  }
  int Posted(MessageId id) const {
    return static_cast<int>(std::count(m_frame.received.begin(), m_frame.received.end(), id));
  }

  RecordingMainFrame m_frame;
  WarningPanelDialog m_panel;
  QStringList m_printed;
};

}  // namespace

TEST_F(WarningPanelTest, SettingAnEmptyTextEmptiesTheListAndNoTextLeavesIt) {
  SetText(QStringLiteral("Line 3: unknown keyword\nLine 9: END without BEGIN"));
  EXPECT_EQ(m_panel.GetText(), "Line 3: unknown keyword\nLine 9: END without BEGIN");
  EXPECT_EQ(m_panel.property("text").toString(), m_panel.GetText());
  // Null means no new text: the call still returns 1, but the list keeps its lines.
  EXPECT_EQ(m_panel.SetText(nullptr), 1);
  EXPECT_EQ(m_panel.GetText(), "Line 3: unknown keyword\nLine 9: END without BEGIN");
  SetText(QString());
  EXPECT_TRUE(m_panel.GetText().isEmpty());
}

TEST_F(WarningPanelTest, ADoubleClickChoosesItsLineAndTellsTheMainFrame) {
  const QString longLine = QString(150, u'x') + QString(100, u'y');
  SetText(QStringLiteral("first\n") + longLine + QStringLiteral("\n\nlast"));
  DoubleClickLine(1);
  // The line has 250 characters and the chosen one is cut at 200, so all 150 x and the first 50 y
  // remain. The selection in the list still covers the whole line.
  EXPECT_EQ(GetChosenWarningLine(), QString(150, u'x') + QString(50, u'y'));
  EXPECT_EQ(Posted(kMsgWarningLineChosen), 1);
  EXPECT_EQ(List()->textCursor().selectedText(), longLine);

  DoubleClickLine(2);  // the empty line
  // An empty line replaces the earlier choice but is not reported, so the count of messages stays
  // at 1.
  EXPECT_TRUE(GetChosenWarningLine().isEmpty());
  EXPECT_EQ(Posted(kMsgWarningLineChosen), 1);

  // Without a main frame the line is still chosen.
  ViewController::SetMainWindow(nullptr);
  DoubleClickLine(3);
  EXPECT_EQ(GetChosenWarningLine(), "last");
  EXPECT_EQ(Posted(kMsgWarningLineChosen), 1);
}

TEST_F(WarningPanelTest, CopyNeedsASelectionAndPrintNeedsText) {
  std::unique_ptr<QMenu> menu = List()->BuildContextMenu();
  EXPECT_EQ(MenuAction(*menu, WarningListEdit::kCopyCommand)->text(), "&Copy");
  EXPECT_FALSE(MenuAction(*menu, WarningListEdit::kCopyCommand)->isEnabled());
  EXPECT_FALSE(MenuAction(*menu, WarningListEdit::kPrintCommand)->isEnabled());

  SetText(QStringLiteral("Line 1: a warning\nLine 2: another"));
  // The actions get their state when the menu is built, so it is built anew after each change of
  // text or selection.
  menu = List()->BuildContextMenu();
  EXPECT_FALSE(MenuAction(*menu, WarningListEdit::kCopyCommand)->isEnabled());
  EXPECT_TRUE(MenuAction(*menu, WarningListEdit::kPrintCommand)->isEnabled());

  // The double click selects the line, which is what enables Copy.
  DoubleClickLine(1);
  menu = List()->BuildContextMenu();
  QAction* copy = MenuAction(*menu, WarningListEdit::kCopyCommand);
  ASSERT_TRUE(copy->isEnabled());
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "Line 2: another");
}

TEST_F(WarningPanelTest, PrintsTheWarningsUnderAHeadingWithTitleAndDate) {
  CZorbDoc document;
  document.SetTitle(QStringLiteral("Order process.vrd"));
  m_frame.document = &document;
  SetText(QStringLiteral("Line 4: missing END"));
  // The time may move on while printing, so it is taken before and after, and the page may carry
  // either one.
  const QString before = FormatCurrentDateTime();
  std::unique_ptr<QMenu> menu = List()->BuildContextMenu();
  MenuAction(*menu, WarningListEdit::kPrintCommand)->trigger();
  const QString after = FormatCurrentDateTime();
  ASSERT_EQ(m_printed.size(), 1);
  // The title comes from the active document, which the main frame is asked for once per print.
  EXPECT_EQ(Posted(kMsgGetActiveDocument), 1);
  const QString heading = QStringLiteral("\n\nWarnings for the Document: Order process.vrd\n\n");
  EXPECT_TRUE(m_printed[0] == heading + before + "\n\nLine 4: missing END" ||
              m_printed[0] == heading + after + "\n\nLine 4: missing END")
      << m_printed[0].toStdString();
}

TEST_F(WarningPanelTest, TypedCharactersAreIgnoredAndOnlyUpAndDownMove) {
  SetText(QStringLiteral("one\ntwo\nthree"));
  List()->setFocus();
  QTest::keyClicks(List(), QStringLiteral("abc"));
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape})
    QTest::keyClick(List(), key);
  QTest::keyClick(List(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(m_panel.GetText(), "one\ntwo\nthree");
  // Escape closes a plain QDialog; here the panel must stay open.
  EXPECT_TRUE(m_panel.isVisible());
  QTest::keyClick(List(), Qt::Key_Down);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(List()->textCursor().blockNumber(), 2);
  QTest::keyClick(List(), Qt::Key_End);
  QTest::keyClick(List(), Qt::Key_Up);
  EXPECT_EQ(List()->textCursor().blockNumber(), 1);
}

TEST_F(WarningPanelTest, TextsOfAnyLengthAndContentShowCopyAndPrint) {
  // The texts are many lines with characters from several scripts, one very long line without a
  // break, a short text in another alphabet, and nothing but line breaks.
  QStringList many;
  for (int i = 0; i < 5000; ++i) many.append(QStringLiteral("Line %1: Ärger mit \u4E2D\u6587 und \U0001F600").arg(i));
  const QString texts[] = {many.join('\n'), QString(100000, u'w'), QStringLiteral("\u0416\u0416\u0416 no breaks"),
                           QStringLiteral("\r\n\r\n")};
  for (const QString& text : texts) {
    SetText(text);
    List()->selectAll();
    List()->copy();
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    m_panel.PrintWarnings();
    ASSERT_FALSE(m_printed.isEmpty());
    // The pages are joined because a long text spreads over several, and the heading comes first,
    // so only the end is compared. GetText() is the measure, as the list may hold line breaks in
    // another form than the text passed in. Each job replaces m_printed, so no pages of an earlier
    // text are left in it.
    EXPECT_TRUE(m_printed.join(QString()).endsWith(m_panel.GetText()));
    DoubleClickLine(0);
    EXPECT_LE(GetChosenWarningLine().size(), WarningListEdit::kChosenLineLength);
  }
}

TEST(WarningPanelBar, IsDockedAtTheBottomHiddenUntilItsCommandShowsIt) {
  QMainWindow frame;
  frame.setCentralWidget(new QWidget);
  frame.resize(800, 600);
  frame.show();
  ResizableDockBar* bar = CreateWarningPanelBar(&frame);
  ASSERT_TRUE(bar);
  EXPECT_EQ(frame.dockWidgetArea(bar), Qt::BottomDockWidgetArea);
  EXPECT_EQ(bar->GetDockSide(), ResizableDockBar::kDockBottom);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->windowTitle(), LoadResourceString(kWarningPanelTitleId));
  // QMainWindow tells dock widgets apart by object name when it saves and restores its layout, so
  // the name has to be fixed and unique.
  EXPECT_EQ(bar->objectName(), QString::number(kWarningPanelBarId));
  ASSERT_TRUE(qobject_cast<WarningPanelDialog*>(bar->GetChild()));
  QAction* command = bar->toggleViewAction();
  EXPECT_EQ(command->data().toUInt(), kCmdViewWarningPanel);
  // The dock's own toggle action serves as the command: the first trigger shows the bar, the
  // second hides it.
  command->trigger();
  EXPECT_TRUE(bar->isVisible());
  command->trigger();
  EXPECT_FALSE(bar->isVisible());
}
