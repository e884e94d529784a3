/*
 * Exercises the main frame end to end: its title and offscreen painting, then the command that
 * toggles the Dororevuri window, then a defaults reload reaching that window while open. Commands
 * enter as messages or through the QAction, and results are read back from the global window list,
 * the preferences and the action's check mark. That list and the preferences are process-wide, so
 * the two window tests register a factory first and put the state back afterwards.
 */
#include "windows/app/main_frame.h"

#include "engine/model/default_formats.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/preferences.h"
#include "engine/view/window_list.h"
#include "windows/app/zorb_app.h"
#include "windows/view/dororevuri.h"
#include "windows/widgets/spiner.h"
#include "windows/widgets/tool_bar_creation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QImage>

TEST(MainFrame, IsTitledVorrelAndRendersOffscreen) {
  vorrel::CMainFrame frame;
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Vorrel"));
  frame.resize(320, 200);
  QImage image(frame.size(), QImage::Format_ARGB32);
  // Painting into a QImage runs the frame's paint code without show().
  frame.render(&image);
  EXPECT_FALSE(image.isNull());
}

TEST(MainFrame, TheDororevuriCommandOpensAndClosesTheWindowWithItsCheckMark) {
  using namespace vorrel;
  // The toggle command writes this flag, so it is saved here and restored once the frame is gone.
  const qint32 savedFlag = GetPreferences().general.showDororevuri;
  RegisterDororevuriWindow(WindowList::Global());
  {
    CMainFrame frame;
    QAction* action = frame.GetAction(kCmdShowDororevuri);
    ASSERT_NE(action, nullptr);
    // Toolbar and command lookup must yield the same QAction, so one check mark serves both.
    EXPECT_EQ(FindToolBarButton(frame.GetToolBar(175), kCmdShowDororevuri), action);
    EXPECT_TRUE(action->isEnabled());

    SendMessage(&frame, kMsgCommand, kCmdShowDororevuri);
    EXPECT_EQ(WindowList::Global().IsOpen(kDororevuriWindow), 1);
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(GetPreferences().general.showDororevuri, 1);

    action->trigger();  // twice in a row closes the window it opened
    // Outside a running event loop, processEvents() alone can leave deleteLater() deletions
    // pending, so they are flushed by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(WindowList::Global().IsOpen(kDororevuriWindow), 0);
    EXPECT_FALSE(action->isChecked());
    EXPECT_EQ(GetPreferences().general.showDororevuri, 0);
  }
  WindowList::Global().RegisterFactory(kDororevuriWindow, nullptr);
  GetPreferences().general.showDororevuri = savedFlag;
}

TEST(MainFrame, NewClusterDefaultsReachTheOpenDororevuri) {
  using namespace vorrel;
  const qint32 savedFlag = GetPreferences().general.showDororevuri;
  RegisterDororevuriWindow(WindowList::Global());
  {
    CMainFrame frame;
    SendMessage(&frame, kMsgCommand, kCmdShowDororevuri);
    WindowListEntry* entry = WindowList::Global().FindById(kDororevuriWindow);
    // A missing entry or a wrong window type both give null, which the assertion stops before any
    // dereference.
    auto* window = entry ? dynamic_cast<Dororevuri*>(entry->window) : nullptr;
    ASSERT_NE(window, nullptr);
    window->SelectTab(Dororevuri::kTreeTab);
    const int shown = Dororevuri::GetCount(Dororevuri::kTreeTab);
    window->GetSpin()->stepBy(2);
    // Several passes, because handling one event may post another.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    // Two steps add two: a count of 5 must become 7.
    EXPECT_EQ(Dororevuri::GetCount(Dororevuri::kTreeTab), shown + 2);

    SendMessage(&frame, kMsgReloadDefaults);
    // The reload must replace the stepped count with the default from shape entry 2.
    EXPECT_EQ(Dororevuri::GetCount(Dororevuri::kTreeTab), GetDefaultFormats().GetShapeEntry(2).value);
    WindowList::Global().Close(kDororevuriWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  WindowList::Global().RegisterFactory(kDororevuriWindow, nullptr);
  GetPreferences().general.showDororevuri = savedFlag;
}
