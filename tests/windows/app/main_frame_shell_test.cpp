// The main window as switchboard: its bars, panes and menus, the bar layout
// between runs, closing, the private messages, print preview, dropped files,
// commands handed over by a second program, and the channel they come by.

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/document_commands.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/app/instance_channel.h"
#include "windows/app/modify_toolbars_dlg.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/document/document_command_table.h"
#include "windows/script/edit_view_base.h"
#include "windows/widgets/enter_dialog.h"
#include "windows/widgets/item_tip_combo.h"
#include "windows/widgets/layers_tool_bar.h"
#include "windows/widgets/resizable_dock_bar.h"
#include "windows/widgets/tool_bar_creation.h"
#include "windows/widgets/warning_panel_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

namespace vorrel::test {
namespace {

using MainFrameShell = ZorbAppFixture;

QStringList BarTitles(const CMainFrame& frame) {
  QStringList titles;
  for (QToolBar* bar : frame.GetFrameToolBars()) titles.append(bar->windowTitle());
  return titles;
}

TEST_F(MainFrameShell, FirstStartShowsTheBarsInTheirRowsWithTheAlignBarAndWarningPanelHidden) {
  CMainFrame frame;
  EXPECT_EQ(BarTitles(frame), QStringList({"Standard", "DrawingTools", "DiagramTools", "Objects", "Layers",
                                           "Deployment Table", "Connect", "Box Information", "", "Analyzer", "Fonts"}));
  const std::vector<QToolBar*>& bars = frame.GetFrameToolBars();
  // Rows: Standard | Drawing, Diagram | Objects ... Box Information | Analyzer | Fonts.
  const bool breakBefore[] = {false, true, false, true, false, false, false, false, false, true, true};
  for (size_t i = 0; i < bars.size(); ++i) {
    if (i == 8) {
      EXPECT_TRUE(bars[i]->isHidden());  // the Align bar
      continue;
    }
    EXPECT_FALSE(bars[i]->isHidden()) << i;
    EXPECT_EQ(frame.toolBarArea(bars[i]), Qt::TopToolBarArea) << i;
    EXPECT_EQ(frame.toolBarBreak(bars[i]), breakBefore[i]) << i;
  }
  ASSERT_NE(frame.GetWarningBar(), nullptr);
  EXPECT_TRUE(frame.GetWarningBar()->isHidden());
  EXPECT_EQ(frame.dockWidgetArea(frame.GetWarningBar()), Qt::BottomDockWidgetArea);
  // The status panes in order, the three of the messages sized by their texts.
  QStringList panes;
  for (QLabel* label : frame.statusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    panes.append(label->objectName());
  EXPECT_EQ(panes, QStringList({"pane1799", "pane1800", "pane1801", "pane59137", "pane59138", "pane59139"}));
  EXPECT_GT(frame.GetStatusPane(1801)->minimumWidth(), frame.GetStatusPane(1800)->minimumWidth());
  EXPECT_EQ(frame.GetStatusPane(59137), nullptr);
}

TEST_F(MainFrameShell, ARestartRestoresTheHiddenBarsButStartsTheAlignBarAndWarningPanelHidden) {
  {
    CMainFrame frame;
    frame.GetToolBar(209)->hide();
    frame.GetWarningBar()->show();
    frame.GetToolBar(269)->show();
    frame.SaveBarState();
  }
  CMainFrame again;
  EXPECT_TRUE(again.GetToolBar(209)->isHidden());
  EXPECT_FALSE(again.GetToolBar(197)->isHidden());
  EXPECT_TRUE(again.GetWarningBar()->isHidden());
  EXPECT_TRUE(again.GetToolBar(269)->isHidden());
  // A damaged layout leaves the first-start one.
  RegistryKey key;
  ASSERT_TRUE(key.Create(PreferenceStore::DefaultApplicationKey() + QStringLiteral("\\-Summary")));
  key.WriteBinary(QStringLiteral("BarState"), QByteArray("\x01\x02garbage", 9));
  CMainFrame damaged;
  EXPECT_FALSE(damaged.GetToolBar(209)->isHidden());
}

TEST_F(MainFrameShell, ClosingDuringAnAnalysisRunStopsItAndStaysOpen) {
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  SetAnalyzerIdle(0);
  EXPECT_FALSE(frame.close());
  EXPECT_EQ(AnalyzerIdle(), 1);
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(frame.isVisible());
  EXPECT_TRUE(frame.close());
}

TEST_F(MainFrameShell, ClosingStoresTheMaximisedFlagAndTheRectangleUnlessStartedForEmbedding) {
  CMainFrame& frame = app.CreateMainFrame();
  frame.setGeometry(40, 50, 700, 500);
  frame.show();
  ASSERT_TRUE(frame.close());
  PreferenceStore& store = app.GetPreferenceStore();
  EXPECT_EQ(store.GetApplicationFrameState(), 0);
  EXPECT_EQ(store.GetApplicationFrameRect().right - store.GetApplicationFrameRect().left, frame.geometry().width());

  // Started for embedding: nothing goes into the store.
  ClearStore();
  RunByOle = 1;
  CMainFrame embedded(&app);
  embedded.GetToolBar(209)->hide();
  embedded.show();
  ASSERT_TRUE(embedded.close());
  RegistryKey key;
  EXPECT_FALSE(key.Open(PreferenceStore::DefaultApplicationKey() + QStringLiteral("\\-Summary")));
}

TEST_F(MainFrameShell, TheTitleAndTheMenusFollowTheActiveDocument) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Vorrel"));
  const auto visibleMenus = [&frame] {
    int count = 0;
    for (QAction* menu : frame.menuBar()->actions()) count += menu->isVisible() ? 1 : 0;
    return count;
  };
  const int withoutDocument = visibleMenus();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Vorrel - one")));
  EXPECT_GT(visibleMenus(), withoutDocument);
  // The Window menu lists the open documents.
  auto* window = frame.findChild<QMenu*>(QStringLiteral("windowMenu"));
  ASSERT_NE(window, nullptr);
  emit window->aboutToShow();
  QStringList entries;
  for (QAction* action : window->actions()) entries.append(action->text());
  EXPECT_EQ(entries.last(), QStringLiteral("&1 one.vrd")) << entries.join(u'|').toStdString();
  // A changed document is listed by its title alone as well.
  app.GetActiveDocument()->SetModifiedFlag(true);
  emit window->aboutToShow();
  EXPECT_EQ(window->actions().last()->text(), QStringLiteral("&1 one.vrd"));
  EXPECT_NE(frame.findChild<QAction*>(QStringLiteral("command57650")), nullptr);
  EXPECT_NE(frame.findChild<QAction*>(QStringLiteral("command33238")), nullptr);
  EXPECT_NE(frame.findChild<QAction*>(QStringLiteral("command32895")), nullptr);
}

TEST_F(MainFrameShell, RendersTheDiagramBetweenTheBarsAndTheStatusBar) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  frame.resize(1000, 700);
  frame.show();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  SendMessage(&frame, kMsgStatusText, 6089, 0);
  QCoreApplication::processEvents();
  QImage picture(frame.size(), QImage::Format_ARGB32);
  picture.fill(Qt::white);
  frame.render(&picture);
  // The bars above the documents and the status bar below them are drawn.
  const auto isFlat = [&picture](int top, int bottom) {
    const QRgb first = picture.pixel(0, top);
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < picture.width(); x += 3)
        if (picture.pixel(x, y) != first) return false;
    return true;
  };
  const int barsBottom = frame.centralWidget()->geometry().top();
  EXPECT_FALSE(isFlat(frame.menuBar()->geometry().bottom() + 1, barsBottom));
  EXPECT_FALSE(isFlat(frame.statusBar()->geometry().top(), frame.statusBar()->geometry().bottom()));
  // Kept for a person to look at.
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/test_pictures");
  QDir().mkpath(folder);
  EXPECT_TRUE(picture.save(folder + QStringLiteral("/main_frame_with_document.png")));
}

// Each new document window lies wholly in the visible part of the document
// area: the area would place the second beside the first, partly outside.
TEST_F(MainFrameShell, EveryNewDocumentWindowOpensInsideTheDocumentArea) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  frame.resize(1000, 700);
  frame.show();
  const QRect inside = frame.GetMdiArea().viewport()->rect();
  for (const char* name : {"one.vrd", "two.vrd", "three.vrd"}) {
    SCOPED_TRACE(name);
    CChildFrame* child = app.OpenDocumentFile(Document(QString::fromLatin1(name), {"Alpha"}));
    ASSERT_NE(child, nullptr);
    QCoreApplication::processEvents();
    const QRect window = child->parentWidget()->geometry();
    EXPECT_TRUE(inside.contains(window)) << window.x() << "," << window.y() << " " << window.width() << "x"
                                         << window.height();
  }
}

TEST_F(MainFrameShell, TheDataViewsEntryBarHidesWithTheViewAndNeverStandsAlone) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  frame.resize(1000, 700);
  frame.show();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  const auto shownWindows = [] {
    QWidgetList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) shown.append(window);
    return shown;
  };
  for (const char* command : {"command32793", "command32792"}) {
    auto* action = frame.findChild<QAction*>(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), QWidgetList{&frame}) << command;
  }
  // The bar showed inside the view while it was shown, and went with it.
  auto* bar = frame.findChild<EnterDialog*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->isWindow());
  EXPECT_FALSE(bar->isVisible());
}

QStringList MenuTitles(const CMainFrame& frame) {
  QStringList titles;
  for (QAction* menu : frame.menuBar()->actions()) titles.append(menu->text());
  return titles;
}

// Every entry of a menu and its submenus, depth first.
void CollectEntries(QMenu* menu, QList<QAction*>& entries) {
  for (QAction* action : menu->actions()) {
    entries.append(action);
    if (action->menu()) CollectEntries(action->menu(), entries);
  }
}

TEST_F(MainFrameShell, TheMenusComeFromTheDescriptionAndHoldEveryCommand) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  EXPECT_EQ(frame.GetFrameMenuId(), CMainFrame::kNoDocumentMenu);
  EXPECT_EQ(MenuTitles(frame), QStringList({"&File", "&View", "&Help"}));
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  EXPECT_EQ(frame.GetFrameMenuId(), CMainFrame::kDocumentMenu);
  EXPECT_EQ(MenuTitles(frame),
            QStringList({"&File", "&Edit", "&View", "&Select", "&Drawing Tools", "&Insert", "&Box", "&Line", "T&able",
                         "Super &Header", "&Arrange", "&Tools", "&Diagram", "&Layer", "Analyzer", "&Data", "&Window",
                         "&Help"}));
  QList<QAction*> entries;
  for (QAction* menu : frame.menuBar()->actions()) CollectEntries(menu->menu(), entries);
  // Every command of the document's table stands in a menu or on a bar.
  auto* documentActions = frame.findChild<DocumentCommandActions*>();
  ASSERT_NE(documentActions, nullptr);
  QList<QAction*> onBars;
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) onBars.append(bar->actions());
  for (const DocumentCommandEntry& entry : GetDocumentCommandTable()) {
    QAction* action = documentActions->GetAction(entry.id);
    // The same command may be the main window's own action in the menus.
    const bool placed = entries.contains(action) || onBars.contains(action) ||
                        (frame.GetAction(entry.id) && (entries.contains(frame.GetAction(entry.id)) ||
                                                       onBars.contains(frame.GetAction(entry.id))));
    // The server update, structure insertion, the wrapping layer step and
    // the attachment items have their own ways in; the Editor submenu's
    // entries print the script.
    const bool reachedOtherwise = entry.id == kDocCmdServerUpdate || entry.id == kDocCmdInsertStructure ||
                                  entry.id == kDocCmdNextLayerWrapping || entry.id == kDocCmdPrintEditorScript ||
                                  (entry.id >= kDocCmdFirstAttachmentItem && entry.id <= kDocCmdMoreAttachments);
    EXPECT_TRUE(placed || reachedOtherwise) << entry.id;
  }
  // The entries of the earlier menus are all still there: the Data menu
  // with its own captions, the Tools menu with Spelling and Add Shape.
  auto* tools = frame.findChild<QMenu*>(QStringLiteral("toolsMenu"));
  ASSERT_NE(tools, nullptr);
  QStringList toolTexts;
  for (QAction* action : tools->actions()) toolTexts.append(action->text());
  EXPECT_TRUE(toolTexts.contains(QStringLiteral("Spelling")));
  EXPECT_TRUE(toolTexts.contains(QStringLiteral("Save Shapes")));
  // The popup step takes the Save Shapes group out as the menu opens.
  emit tools->aboutToShow();
  toolTexts.clear();
  for (QAction* action : tools->actions()) toolTexts.append(action->text());
  EXPECT_EQ(toolTexts.mid(toolTexts.size() - 2), QStringList({"", "Add Shape"}));
  EXPECT_FALSE(toolTexts.contains(QStringLiteral("Save Shapes")));
  EXPECT_FALSE(toolTexts.contains(QStringLiteral("Internal Use")));
  // A command answered by the diagram view alone follows its rule there.
  QAction* addShape = frame.findChild<QAction*>(QStringLiteral("command32980"));
  ASSERT_NE(addShape, nullptr);
  EXPECT_EQ(addShape->isEnabled(), frame.IsCommandEnabled(32980));
  // The window arrangements wait while the diagram is drawn for a printer.
  QAction* cascade = frame.findChild<QAction*>(QStringLiteral("command57650"));
  ASSERT_NE(cascade, nullptr);
  SetRenderMode(kRenderPrint);
  frame.UpdateCommands();
  EXPECT_FALSE(cascade->isEnabled());
  SetRenderMode(kRenderScreen);
  frame.UpdateCommands();
  EXPECT_TRUE(cascade->isEnabled());
  // Closing the last document brings the menu without a document back.
  for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
  frame.GetMdiArea().closeAllSubWindows();
  frame.UpdateCommands();
  EXPECT_EQ(frame.GetFrameMenuId(), CMainFrame::kNoDocumentMenu);
}

TEST_F(MainFrameShell, TheArrowPopUpsComeFromTheDescription) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  CZorbDoc* document = app.GetActiveDocument();
  while (document->GetLayers().GetLayerCount() < 12) document->GetViewController().CreateLayer();
  // Next Layer: ten layers from 32860, then "More..." (32870).
  QMenu* layers = ToolBarDropDownMenu(frame.GetToolBar(197), kNextLayerCommand);
  ASSERT_NE(layers, nullptr);
  emit layers->aboutToShow();
  ASSERT_EQ(layers->actions().size(), 11);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(layers->actions().at(i)->data().toUInt(), 32860u + i);
  EXPECT_EQ(layers->actions().at(10)->data().toUInt(), 32870u);
  EXPECT_EQ(layers->actions().at(10)->text(), QStringLiteral("More..."));
  layers->actions().at(2)->trigger();
  EXPECT_EQ(document->GetLayers().GetCurrentLayerIndex(), 2);
  // Switch View: the views of the right pane.
  QToolBar* standard = frame.GetToolBar(105);
  auto* switchView = qobject_cast<QToolButton*>(standard->widgetForAction(FindToolBarButton(standard, 32791)));
  ASSERT_NE(switchView, nullptr);
  ASSERT_NE(switchView->menu(), nullptr);
  QStringList views;
  for (QAction* action : switchView->menu()->actions()) views.append(action->objectName());
  EXPECT_EQ(views, QStringList({"command32792", "command32806", "command32793", "command32794"}));
}

TEST(MainFrameAlignPopUp, IsKeptTenUnitsInsideEachEdgeOfTheWorkArea) {
  const QRect area(0, 0, 1000, 800);
  const QSize size(100, 60);
  const struct {
    QPoint wanted;
    QPoint placed;
  } cases[] = {
      {{100, 100}, {100, 100}},  // inside: where it was asked for
      {{-30, 100}, {10, 100}},   // past the left edge
      {{950, 100}, {890, 100}},  // past the right edge: its right edge 10 inside
      {{100, -5}, {100, 10}},    // above the top
      {{100, 780}, {100, 730}},  // below the bottom
      {{980, 790}, {890, 730}},  // a corner: both
  };
  for (const auto& c : cases)
    EXPECT_EQ(CMainFrame::PlaceInsideWorkArea(QRect(c.wanted, size), area).topLeft(), c.placed) << c.wanted.x();
  // A work area that does not start at 0 keeps the pop-up on its screen.
  EXPECT_EQ(CMainFrame::PlaceInsideWorkArea(QRect(QPoint(1900, 0), size), QRect(1920, 0, 1280, 1024)).left(), 1930);
}

TEST_F(MainFrameShell, TheAlignArrowFloatsTheAlignBarUnderTheButton) {
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  QToolBar* tools = frame.GetToolBar(175);
  QToolBar* palette = frame.GetToolBar(269);
  ASSERT_TRUE(palette->isHidden());
  auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(FindToolBarButton(tools, 33031)));
  ASSERT_NE(button, nullptr);
  // The button itself still runs its command; only the arrow pops up.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(2, button->height() / 2));
  EXPECT_TRUE(palette->isHidden());
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 2, button->height() / 2));
  ASSERT_FALSE(palette->isHidden());
  EXPECT_TRUE(palette->isWindow());
  const QRect wanted(button->mapToGlobal(QPoint(0, button->height())), palette->sizeHint());
  EXPECT_EQ(palette->pos(), CMainFrame::PlaceInsideWorkArea(wanted, button->screen()->availableGeometry()).topLeft());
  // Choosing an alignment puts it on the button and hides the bar.
  SendMessage(&frame, kMsgAlignCommand, 33033);
  EXPECT_TRUE(palette->isHidden());
  button = qobject_cast<QToolButton*>(tools->widgetForAction(FindToolBarButton(tools, 33033)));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 2, button->height() / 2));
  EXPECT_FALSE(palette->isHidden()) << "the new button's arrow opens it too";
}

TEST(MainFrameMenus, ThePopupStepRemovesTheSaveShapesGroupAndKeepsTheRest) {
  QMenu menu;
  for (const char* text : {"Add &Shape", "&Save Shapes", "Remove All Shapes", "Add Palette", "Internal Use"})
    menu.addAction(QString::fromUtf8(text));
  menu.addSeparator();
  menu.addAction(QStringLiteral("Options"));
  CMainFrame::RemoveSaveShapesGroup(menu);
  QStringList left;
  for (QAction* action : menu.actions()) left.append(action->text());
  EXPECT_EQ(left, QStringList({"Add &Shape", "Options"}));
  // A menu without the group keeps every entry.
  CMainFrame::RemoveSaveShapesGroup(menu);
  EXPECT_EQ(menu.actions().size(), 2);
}

TEST_F(MainFrameShell, StatusPanesShowTheViewPositionAndSynchronisation) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  const auto pane = [&frame](int id) { return frame.GetStatusPane(id)->text(); };
  const struct {
    WPARAM code;
    LPARAM value;
    const char* view;
    const char* position;
  } cases[] = {
      {6089, 0, "Diagram View", ""},  {6090, 5, "Editor View", "Ln 5"},
      {6090, 0, "Editor View", ""},   {6091, 7, "Outline View", "Ln 7"},
      {6094, 2, "Data View", "Ln 2"}, {6094, (3 << 16) | 2, "Data View", "Row 2,Col 3"},
      {6094, 0, "Data View", ""},
  };
  for (const auto& c : cases) {
    SendMessage(&frame, kMsgStatusText, c.code, c.value);
    EXPECT_EQ(pane(1799), QString::fromUtf8(c.view)) << c.code;
    EXPECT_EQ(pane(1801), QString::fromUtf8(c.position)) << c.code << " " << c.value;
    EXPECT_EQ(pane(1800), QStringLiteral("SYNC"));
  }
  // An unknown code changes nothing; -1 empties all three.
  SendMessage(&frame, kMsgStatusText, 4711, 0);
  EXPECT_EQ(pane(1799), QStringLiteral("Data View"));
  SendMessage(&frame, kMsgStatusText, static_cast<WPARAM>(-1), 0);
  EXPECT_TRUE(pane(1799).isEmpty() && pane(1800).isEmpty() && pane(1801).isEmpty());

  // A refresh pending shows ASYNC and marks the document modified.
  CZorbDoc* document = app.GetActiveDocument();
  document->SetModifiedFlag(false);
  document->GetViewController().SetRefreshPending(1);
  SendMessage(&frame, kMsgSyncStateChanged);
  EXPECT_EQ(pane(1800), QStringLiteral("ASYNC"));
  EXPECT_EQ(LastSyncState, 1);
  EXPECT_TRUE(document->IsModified());
  document->GetViewController().SetRefreshPending(0);
  SendMessage(&frame, kMsgSyncStateChanged);
  EXPECT_EQ(pane(1800), QStringLiteral("SYNC"));
  EXPECT_EQ(LastSyncState, 0);
}

TEST_F(MainFrameShell, AnUndoOrRedoThatCannotRestoreItsStepSaysSoInTheStatusBarAndKeepsTheStep) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  ViewController& controller = app.GetActiveDocument()->GetViewController();
  UndoManager& undo = controller.GetUndoManager();
  // Every record of the snapshot file turns to noise.
  const auto damageSnapshots = [&undo] {
    QFile file(undo.GetSnapshotFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write(QByteArray(file.size(), '\x7f')), file.size());
  };
  // As the user's Undo and Redo: from the enabled commands of the frame.
  const auto run = [&frame](CommandId command) {
    frame.UpdateCommands();
    ASSERT_TRUE(frame.GetAction(command)->isEnabled());
    frame.GetAction(command)->trigger();
    QCoreApplication::processEvents();
  };

  // A step undone, then its snapshots damaged: Redo cannot bring it back.
  ASSERT_NE(controller.RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString()), nullptr);
  run(kCmdEditUndo);
  ASSERT_EQ(undo.GetRedoCount(), 1);
  damageSnapshots();
  run(kCmdEditRedo);
  EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("The step could not be redone."));
  EXPECT_EQ(undo.GetRedoCount(), 1);

  // A new step whose snapshot is damaged: Undo cannot take it back.
  ASSERT_NE(controller.RecordUndo(kUndoConnectBoxes, -1, nullptr, 0, 0, -1, QString()), nullptr);
  damageSnapshots();
  run(kCmdEditUndo);
  EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("The step could not be undone."));
  EXPECT_EQ(undo.GetUndoCount(), 1);
  EXPECT_EQ(undo.GetRedoCount(), 0);
}

TEST_F(MainFrameShell, MessagesWithoutADocumentDoNothingAndWithOneReachTheirWindows) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  // Without a document.
  EXPECT_EQ(SendMessage(&frame, kMsgColorChosen, 0xFF, 33176), 0);
  EXPECT_EQ(SendMessage(&frame, kMsgShowToolBar, 42, 1), 1);  // no such bar
  EXPECT_EQ(SendMessage(&frame, kMsgAlignCommand, 33040), 1);
  EXPECT_EQ(SendMessage(&frame, kMsgSelectBoxInEditor, 3), 1);
  auto* layers = qobject_cast<LayersToolBar*>(frame.GetToolBar(197));
  ASSERT_NE(layers, nullptr);
  SendMessage(&frame, kMsgLayersChanged);
  EXPECT_EQ(layers->GetLayerBox()->count(), 0);

  // The layers box: "position : name", the current layer selected, the list
  // as wide as seven units per character of the longest entry.
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("three.vrd"), {"One", "Two", "Three"})), nullptr);
  SendMessage(&frame, kMsgLayersChanged);
  ItemTipCombo* box = layers->GetLayerBox();
  ASSERT_EQ(box->count(), 3);
  EXPECT_TRUE(box->itemText(1).startsWith(QStringLiteral("2 : ")));
  EXPECT_EQ(box->currentIndex(), 0);
  qsizetype longest = 0;
  for (int i = 0; i < box->count(); ++i) longest = std::max(longest, box->itemText(i).size());
  EXPECT_EQ(box->view()->minimumWidth(), 7 * longest);

  // The Warning panel shows a text when asked to, and only a non-empty one.
  const QString empty;
  SendMessage(&frame, kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&empty));
  EXPECT_TRUE(frame.GetWarningBar()->isHidden());
  const QString warnings = QStringLiteral("Line 3: no box");
  SendMessage(&frame, kMsgSyntaxWarnings, 1, reinterpret_cast<LPARAM>(&warnings));
  EXPECT_FALSE(frame.GetWarningBar()->isHidden());
  EXPECT_EQ(frame.GetWarningPanel()->GetText(), warnings);

  // The align button shows and repeats the last alignment; the bar hides.
  QToolBar* tools = frame.GetToolBar(175);
  frame.GetToolBar(269)->show();
  SendMessage(&frame, kMsgAlignCommand, 33034);
  EXPECT_NE(FindToolBarButton(tools, 33034), nullptr);
  EXPECT_EQ(FindToolBarButton(tools, 33031), nullptr);
  EXPECT_TRUE(frame.GetToolBar(269)->isHidden());
  ASSERT_NE(ToolBarDropDownMenu(tools, 33034), nullptr);
  EXPECT_EQ(ToolBarDropDownMenu(tools, 33034)->actions().size(), 6);

  // The Locked Position arrow offers its three modes.
  QMenu* locks = ToolBarDropDownMenu(tools, 33440);
  ASSERT_NE(locks, nullptr);
  QStringList modes;
  for (QAction* action : locks->actions()) modes.append(action->objectName());
  EXPECT_EQ(modes, QStringList({"command33434", "command33435", "command33436"}));

  // Colour buttons: the fill commands beep.
  const int before = beeps;
  EXPECT_EQ(SendMessage(&frame, kMsgColorChosen, 0xFF, 33213), 1);
  EXPECT_EQ(beeps, before + 1);
}

TEST_F(MainFrameShell, SelectingABoxByNumberGoesToItsScriptLine) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  ASSERT_NE(app.OpenDocumentFile(Write(QStringLiteral("plan.txt"), "Plan\r\n\r\nOne.\r\nTwo.\r\nThree.\r\n")), nullptr);
  CZorbDoc* document = app.GetActiveDocument();
  auto* editor = dynamic_cast<EditViewBase*>(document->GetEditView());
  ASSERT_NE(editor, nullptr);
  Box* third = document->GetLayers().GetCurrentLayer()->GetBoxList()->GetAt(2);
  ASSERT_NE(third, nullptr);
  SendMessage(&frame, kMsgSelectBoxInEditor, 2);
  EXPECT_TRUE(editor->textCursor().selectedText().contains(QStringLiteral("Three")))
      << editor->textCursor().selectedText().toStdString();
  EXPECT_EQ(document->GetViewController().GetSelection().GetCurrentObject(), third);
  // A number past the boxes does nothing.
  EXPECT_EQ(SendMessage(&frame, kMsgSelectBoxInEditor, 99), 1);
  for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
}

TEST_F(MainFrameShell, ModifyToolbarsShowsAndHidesAtOnceAndItsCancelRestoresEveryBar) {
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  QToolBar* layers = frame.GetToolBar(197);
  SendMessage(&frame, kMsgShowToolBar, 4, 0);
  EXPECT_TRUE(layers->isHidden());
  SendMessage(&frame, kMsgShowToolBar, 4, 1);
  EXPECT_FALSE(layers->isHidden());

  // Through the command, a Cancel brings back what the clicks changed.
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<MODIFY_TOOLBARS_DLG*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->GetCheckBox(4)->click();
    dialog->reject();
  });
  frame.OnModifyAll();
  EXPECT_FALSE(layers->isHidden());
  WhenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<MODIFY_TOOLBARS_DLG*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->GetCheckBox(4)->click();
    dialog->accept();
  });
  frame.OnModifyAll();
  EXPECT_TRUE(layers->isHidden());
}

TEST_F(MainFrameShell, PrintPreviewHidesTheBarsAndRefusesToCloseThenRestoresThem) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  ASSERT_NE(app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {"Alpha"})), nullptr);
  frame.GetToolBar(209)->hide();
  SendMessage(&frame, kMsgPrintPreview, 1);
  EXPECT_EQ(app.GetPrintPreviewState(), 1);
  // The preview's own menu, one pop-up, while it lasts.
  EXPECT_EQ(frame.GetFrameMenuId(), CMainFrame::kPreviewMenu);
  ASSERT_EQ(frame.menuBar()->actions().size(), 1);
  EXPECT_EQ(frame.menuBar()->actions().front()->text(), QStringLiteral("&Preview"));
  for (QToolBar* bar : frame.GetFrameToolBars()) EXPECT_TRUE(bar->isHidden()) << bar->windowTitle().toStdString();
  EXPECT_FALSE(frame.close());
  SendMessage(&frame, kMsgPrintPreview, 0);
  EXPECT_EQ(app.GetPrintPreviewState(), -1);
  EXPECT_EQ(frame.GetFrameMenuId(), CMainFrame::kDocumentMenu);
  EXPECT_FALSE(frame.GetToolBar(105)->isHidden());
  EXPECT_TRUE(frame.GetToolBar(209)->isHidden());
  EXPECT_EQ(frame.toolBarArea(frame.GetToolBar(105)), Qt::TopToolBarArea);
  for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
  EXPECT_TRUE(frame.close());
}

TEST_F(MainFrameShell, DroppedFilesOpenTheFirstAndInsertTheRest) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  const QString one = Document(QStringLiteral("one.vrd"), {"Alpha"});
  const QString two = Document(QStringLiteral("two.vrd"), {"Beta"});
  // The first opens; the rest go to its diagram view, which opens a
  // dropped document as a document of its own, once.
  frame.DropFiles({one, two});
  ASSERT_EQ(app.GetDocumentFrames().size(), 2);
  frame.DropFiles({two});
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);

  // A text file on an empty frame becomes a document of its script.
  CZorbApp other;
  other.SetUserNotice(&notice);
  CMainFrame& second = other.CreateMainFrame();
  second.DropFiles({Write(QStringLiteral("plan.txt"), "Plan\r\n\r\nStep one.\r\n")});
  ASSERT_EQ(other.GetDocumentFrames().size(), 1);
  for (CChildFrame* child : other.GetDocumentFrames()) child->SetModifiedFlag(false);
}

TEST_F(MainFrameShell, HandedOverCommandsHonourTheLengthLimitAndAModalDialog) {
  app.SetUserNotice(&notice);
  CMainFrame& frame = app.CreateMainFrame();
  const QString one = Document(QStringLiteral("one.vrd"), {"Alpha"});
  EXPECT_TRUE(frame.OnDdeExecute(InstanceChannel::ShellCommand(one, false)));
  // Acknowledged at once, opened afterwards.
  EXPECT_TRUE(app.GetDocumentFrames().isEmpty());
  QCoreApplication::processEvents();
  EXPECT_EQ(app.GetDocumentFrames().size(), 1);
  // At the limit: not acknowledged; one shorter: acknowledged and run.
  const QString prefix = QStringLiteral("[open(\"");
  const QString suffix = QStringLiteral("\")]");
  const QString path = files.filePath(QStringLiteral("x"));
  const QString padded =
      path + QString(CMainFrame::kDdeCommandLimit - prefix.size() - suffix.size() - path.size(), u'y');
  EXPECT_FALSE(frame.OnDdeExecute(prefix + padded + suffix));
  const QString shorter = prefix + padded.chopped(1) + suffix;
  ASSERT_EQ(shorter.size(), CMainFrame::kDdeCommandLimit - 1);
  const qsizetype messages = notice.messages.size();
  EXPECT_TRUE(frame.OnDdeExecute(shorter));
  QCoreApplication::processEvents();
  EXPECT_GT(notice.messages.size() + notice.beeps, messages);  // it tried to open the missing file
  // Other forms are acknowledged and do nothing.
  EXPECT_TRUE(frame.OnDdeExecute(QStringLiteral("[delete(\"/\")]")));
  QCoreApplication::processEvents();
  EXPECT_EQ(app.GetDocumentFrames().size(), 1);
  // A disabled frame takes the command and drops it.
  frame.setEnabled(false);
  EXPECT_TRUE(frame.OnDdeExecute(InstanceChannel::ShellCommand(Document(QStringLiteral("two.vrd"), {"B"}), false)));
  frame.setEnabled(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(app.GetDocumentFrames().size(), 1);
}

// A dialog that offers help: it answers the help request with its topic.
class HelpfulDialog : public QDialog, public MessageTarget {
 public:
  using QDialog::QDialog;
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    if (id != kMsgHelpRequest) return 0;
    ++requests;
    return 1;
  }
  int requests = 0;
};

TEST_F(MainFrameShell, HelpClimbsFromTheFocusToTheFirstWindowThatAnswers) {
  CMainFrame& frame = app.CreateMainFrame();
  frame.show();
  HelpfulDialog dialog(&frame);
  auto* inner = new QWidget(&dialog);
  auto* edit = new QLineEdit(inner);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  frame.OnHelp();
  EXPECT_EQ(dialog.requests, 1);
  // F1 runs the same routing.
  QAction* help = frame.findChild<QAction*>(QStringLiteral("command57670"));
  ASSERT_NE(help, nullptr);
  help->trigger();
  EXPECT_EQ(dialog.requests, 2);
  // The key pressed in the dialog, a window of its own where the main
  // window's key does not reach, takes the same route.
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_EQ(dialog.requests, 3);
  // Any other key stays with the dialog's control.
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(dialog.requests, 3);
  EXPECT_EQ(edit->text(), QStringLiteral("a"));
}

TEST_F(MainFrameShell, SplitLayoutReachesEveryWindowWithoutADocument) {
  struct Listener : MessageTarget {
    LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
      received.append({id, wParam, lParam});
      return 1;
    }
    QList<std::tuple<MessageId, WPARAM, LPARAM>> received;
  } listener;
  MessageBus::Global().Register(&listener);
  CMainFrame& frame = app.CreateMainFrame();
  SendMessage(&frame, kMsgRestorePaneLayout, 50000, 1);
  MessageBus::Global().Unregister(&listener);
  EXPECT_TRUE(listener.received.contains(std::make_tuple(kMsgSetSplitRatio, WPARAM{50000}, LPARAM{1})));
  EXPECT_TRUE(listener.received.contains(std::make_tuple(kMsgSetSplitOrientation, WPARAM{1}, LPARAM{0})));
}

// --- The channel between two programs.

class InstanceChannelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    path = folder.filePath(QStringLiteral("test.socket"));
  }
  // Runs the client work on a thread of its own while the server's loop runs.
  template <typename Work>
  void RunClient(Work work) {
    std::atomic<bool> done = false;
    std::thread client([&] {
      work();
      done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.join();
  }
  static QByteArray Request(quint8 kind, const QByteArray& body, qint64 claimedLength = -1) {
    QByteArray request(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(claimedLength >= 0 ? claimedLength : body.size() + 1), request.data());
    return request + static_cast<char>(kind) + body;
  }
  QTemporaryDir folder;
  QString path;
};

TEST_F(InstanceChannelTest, HandsEachFileOverAndReportsTheOnesNotTaken) {
  InstanceChannel server;
  ASSERT_TRUE(server.Listen(path));
  QStringList received;
  server.SetCommandHandler([&received](const QString& command) {
    received.append(command);
    return !command.contains(QStringLiteral("refuse"));
  });
  QStringList refused;
  const QStringList commands = {InstanceChannel::ShellCommand(QStringLiteral("/a b/ä.vrd"), false),
                                InstanceChannel::ShellCommand(QStringLiteral("/refuse.vrd"), false),
                                InstanceChannel::ShellCommand(QStringLiteral("/c.vrd"), true)};
  RunClient([&] { refused = InstanceChannel::HandOver(path, commands); });
  EXPECT_EQ(received, commands);
  EXPECT_EQ(refused, QStringList({commands[1]}));
  EXPECT_EQ(commands[2], QStringLiteral("[print(\"/c.vrd\")]"));

  // A second server at the same path finds the first and steps back.
  InstanceChannel second;
  EXPECT_FALSE(second.Listen(path));
}

TEST_F(InstanceChannelTest, RefusesMalformedRequestsWithoutEffect) {
  InstanceChannel server;
  ASSERT_TRUE(server.Listen(path));
  int handled = 0;
  server.SetCommandHandler([&handled](const QString&) {
    ++handled;
    return true;
  });
  const struct {
    QByteArray bytes;
    QByteArray answers;
  } cases[] = {
      {Request(InstanceChannel::kShellCommand, "\xff\xfe(bad"), QByteArray(1, '\0')},
      {Request(7, "[open(\"/x\")]"), QByteArray(1, '\0')},
      {Request(InstanceChannel::kShellCommand, "x", 1 << 30), QByteArray(1, '\0')},
      {Request(InstanceChannel::kShellCommand, "", 0), QByteArray(1, '\0')},
      {Request(InstanceChannel::kShellCommand, "[open(\"/a\")]") +
           Request(InstanceChannel::kShellCommand, "[open(\"/b\")]"),
       QByteArray(2, '\1')},
  };
  for (const auto& c : cases) {
    QByteArray answers;
    RunClient([&] {
      QLocalSocket socket;
      socket.connectToServer(path);
      if (!socket.waitForConnected(2000)) return;
      socket.write(c.bytes);
      socket.flush();
      while (answers.size() < c.answers.size() && socket.waitForReadyRead(3000)) answers += socket.readAll();
    });
    EXPECT_EQ(answers, c.answers) << c.bytes.toHex().toStdString();
  }
  EXPECT_EQ(handled, 2);
  // A client that sends nothing is let go; the server keeps serving.
  RunClient([&] {
    QLocalSocket idle;
    idle.connectToServer(path);
    idle.waitForConnected(2000);
    EXPECT_TRUE(idle.waitForDisconnected(InstanceChannel::kIdleClientMs + 3000));
  });
  QStringList refused;
  RunClient([&] { refused = InstanceChannel::HandOver(path, {QStringLiteral("[open(\"/z\")]")}); });
  EXPECT_TRUE(refused.isEmpty());
}

TEST_F(InstanceChannelTest, ReplacesALeftSocketAndUsesOnlyAPrivateFolder) {
  {
    // A file left where the socket goes, with no program behind it.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  }
  InstanceChannel server;
  EXPECT_TRUE(server.Listen(path));

  EXPECT_TRUE(InstanceChannel::IsPrivateFolder(folder.path()));
  ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
  EXPECT_FALSE(InstanceChannel::IsPrivateFolder(folder.path()));
  EXPECT_FALSE(InstanceChannel::IsPrivateFolder(QString()));
  // Without a usable folder nobody is waited for.
  EXPECT_FALSE(InstanceChannel::WaitUntilServed(QString(), 60000));
  const QByteArray old = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
  EXPECT_TRUE(InstanceChannel::SocketPath().isEmpty());
  ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
  EXPECT_EQ(InstanceChannel::SocketPath(), folder.filePath(QStringLiteral("vorrel-zorb.socket")));
  qputenv("XDG_RUNTIME_DIR", old);
}

// The program ends with the focus in a box of the bars: the box loses the
// focus while the main window goes, and what it does then must not reach
// the part of the window that is gone (the sanitizers stop the test
// otherwise). Closed first, as the program ends, or destroyed while shown.
TEST(MainFrameClosing, WithTheFocusInAnyBoxOfTheBarsRunsCleanWithAndWithoutDocuments) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("one.vrd"));
  ASSERT_TRUE(WriteLayeredDocument(path, {"Alpha"}));
  QSet<QString> focused;
  for (const bool withDocument : {false, true}) {
    for (const bool closedFirst : {true, false}) {
      for (int index = 0;; ++index) {
        SCOPED_TRACE(testing::Message() << "document " << withDocument << ", closed " << closedFirst << ", box "
                                        << index);
        RecordingNotice notice;
        std::optional<CZorbApp> program(std::in_place);
        program->SetUserNotice(&notice);
        CMainFrame& frame = program->CreateMainFrame();
        frame.show();
        if (withDocument) {
          ASSERT_NE(program->OpenDocumentFile(path), nullptr);
        }
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QCoreApplication::processEvents();
        QList<QComboBox*> boxes;
        for (QToolBar* bar : frame.findChildren<QToolBar*>())
          for (QComboBox* box : bar->findChildren<QComboBox*>())
            if (box->isVisibleTo(&frame)) boxes.append(box);
        if (index >= boxes.size()) break;
        QComboBox* box = boxes.at(index);
        // A box the window keeps disabled now may take the focus as the
        // program starts, before its bar follows the commands.
        box->setEnabled(true);
        box->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus == box || box->isAncestorOf(focus)) << box->metaObject()->className();
        focused.insert(QString::fromLatin1(box->metaObject()->className()));
        if (closedFirst) {
          ASSERT_TRUE(frame.close());
        }
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
      }
    }
  }
  // The Fonts bar's two boxes and the zoom box at least.
  EXPECT_GE(focused.size(), 3) << QStringList(focused.begin(), focused.end()).join(u' ').toStdString();
}

TEST(InstanceChannelCredentials, KnowsAPeerOfTheSameUser) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  EXPECT_TRUE(InstanceChannel::IsSameUserPeer(pair[0]));
  ::close(pair[0]);
  ::close(pair[1]);
  EXPECT_FALSE(InstanceChannel::IsSameUserPeer(-1));
}

}  // namespace
}  // namespace vorrel::test
