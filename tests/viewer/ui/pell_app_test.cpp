// The viewer as its user meets it: start-up with and without a document,
// the stored window state, the menus and bars, opening, Save As Copy, the
// commands that show and navigate, Preferences and Diagram Extras, and the
// read-only views.

#include "engine/app/preference_store.h"
#include "engine/app/recent_file_list.h"
#include "engine/data/recording_notice.h"
#include "engine/document/attachment_launcher.h"
#include "engine/document/document_commands.h"
#include "engine/document/document_file.h"
#include "engine/document/document_sections.h"
#include "engine/document/document_stream.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/model/section_registry.h"
#include "engine/model/selection.h"
#include "engine/output/print_setup.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/window_messages.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "support/pdf_pages.h"
#include "support/temp_config.h"
#include "viewer/ui/main_frame.h"
#include "viewer/ui/pell_app.h"
#include "viewer/ui/v_child_frame.h"
#include "viewer/ui/v_diagram_view.h"
#include "viewer/ui/v_edit_view.h"
#include "viewer/ui/viewer_preferences_dlg.h"
#include "viewer/ui/zorb_doc.h"
#include "windows/output/page_setup_dialog.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/print_dialog.h"
#include "windows/widgets/view_switch_splitter.h"
#include "windows/widgets/zoom_combo_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

namespace vorrel::test {
namespace {

// The bytes are mere filler: the tests check only that the spreadsheet is gone after reading or
// copying.
constexpr int kSpreadsheetSize = 16;

// A document of three layers written as the main program writes it, with a
// work spreadsheet in its first layer.
QString WriteThreeLayerDocument(const QString& path) {
  // The build variant is process-wide, so it is remembered here and put back before either return
  // value is given. Otherwise the viewer under test would run as the main program.
  const BuildVariant before = GetBuildVariant();
  SetBuildVariant(BuildVariant::kMain);
  SectionRegistry sections;
  RegisterStandardSections(sections);
  CZorbDoc document;
  document.OnNewDocument();
  ViewController& controller = document.GetViewController();
  controller.SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\nTwo.\r\n"));
  // The script applied next goes into the layer just created. The third layer gets no script at
  // all.
  controller.CreateLayer();
  controller.SetScriptAndApply(QStringLiteral("Second\r\n\r\nThree.\r\n"));
  controller.CreateLayer();
  document.GetLayers().SetWorkSpreadsheet(QByteArray(kSpreadsheetSize, 's'), kSpreadsheetSize - 4);
  QString message;
  const bool saved = SaveDocumentFile(path, document.GetLayers(), sections, &message);
  SetBuildVariant(before);
  // An empty string means success, which is what SetUp compares with; otherwise the text is the
  // reason for the failure.
  return saved ? QString() : message;
}

// Gives each test its own folder, a fresh three-layer document and an application that is not
// started yet. Tests call Start themselves, so they can first change stored settings or name a
// file for the command line.
class PellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    path = folder.filePath(QStringLiteral("three.vrd"));
    ASSERT_EQ(WriteThreeLayerDocument(path), QString());
    // Set before start-up, so that messages raised while starting are recorded too.
    app.SetUserNotice(&notice);
  }
  // GoogleTest also calls this after a failed SetUp, and one test has already ended the
  // application itself, so ExitInstance has to bear a call without a start and a second call.
  void TearDown() override { app.ExitInstance(0); }

  void Start(const QStringList& files = {}) {
    // The first entry takes the place of the program name, as in argv, and files follow it.
    ASSERT_TRUE(app.InitInstance(QStringList{QStringLiteral("pell")} + files, 0));
    // A file named on the command line is opened after a pause, so events have to run before a
    // test looks for its window.
    QTest::qWait(20);
  }
  viewer::CMainFrame& Frame() { return *app.GetMainFrame(); }
  viewer::VChildFrame* Child() { return Frame().GetActiveChild(); }
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* action : Frame().menuBar()->actions()) titles << action->text();
    return titles;
  }

  // The folder and the notice are declared before the application and so are destroyed after it,
  // since it works with files in the one and holds a pointer to the other.
  QTemporaryDir folder;
  QString path;
  RecordingNotice notice;
  viewer::CPellApp app;
};

TEST_F(PellTest, StartsWithoutADocumentOrWithTheOneNamed) {
  Start();
  EXPECT_EQ(Child(), nullptr);
  EXPECT_EQ(Frame().GetFrameMenu(), viewer::CMainFrame::kNoDocumentMenu);
  EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&View", "&Help"}));
  EXPECT_FALSE(Frame().IsCommandEnabled(viewer::CMainFrame::kCmdSwitchView));
  // 33157 goes to the layer before the current one, and 33158 to the one after it.
  EXPECT_FALSE(Frame().IsCommandEnabled(33157));
  EXPECT_TRUE(Frame().GetLayerBoxEntries().isEmpty());
  // Diagram Extras without a document does nothing.
  bool asked = false;
  // The assignment in the lambda both notes the call and supplies the returned true.
  app.GetDialogs().showExtras = [&](BreakCharacterFlags&, bool, QWidget*) { return asked = true; };
  app.RunApplicationCommand(viewer::CPellApp::kCmdDiagramExtras);
  EXPECT_FALSE(asked);

  ASSERT_NE(app.OpenDocumentFile(path), nullptr);
  ASSERT_NE(Child(), nullptr);
  EXPECT_EQ(Frame().GetFrameMenu(), viewer::CMainFrame::kDocumentMenu);
  EXPECT_EQ(Frame().GetLayerBoxEntries(), (QStringList{"1 : Layer 1", "2 : Layer 2", "3 : Layer 3"}));
  // Covers the start as well as the opening, since the notice was in place before both.
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'\n').toStdString();
}

TEST_F(PellTest, OpensTheFileOfTheCommandLineAfterThePause) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  EXPECT_EQ(Child()->GetPathName(), path);
  // The first layer is current after opening. Its script has two boxes, "One." and "Two."; the
  // title is not counted.
  EXPECT_EQ(Child()->GetDocument().GetCurrentModel()->GetBoxList()->CountVisible(), 2);
}

TEST_F(PellTest, TheFileMenuListsRecentFilesAndDropsOneThatNoLongerOpens) {
  const QString gone = folder.filePath(QStringLiteral("gone.vrd"));
  // A second file is needed because this one is deleted below while the original must still open.
  ASSERT_TRUE(QFile::copy(path, gone));
  // What the tests before left in the list goes.
  RecentFileList(PreferenceStore::ViewerApplicationKey()).Save();
  Start();
  ASSERT_NE(app.OpenDocumentFile(gone), nullptr);
  ASSERT_NE(app.OpenDocumentFile(path), nullptr);
  QMenu* fileMenu = Frame().menuBar()->actions().front()->menu();
  ASSERT_NE(fileMenu, nullptr);
  // The recent entries are brought up to date when the menu is about to show. No user opens it
  // here, so the signal is emitted by hand.
  Q_EMIT fileMenu->aboutToShow();
  const auto entry = [this](int i) { return Frame().GetAction(viewer::CPellApp::kCmdFirstRecentFile + i); };
  // The file opened last comes first, so the original is entry 1 and the copy entry 2.
  EXPECT_EQ(entry(0)->text(), QStringLiteral("&1 ") + QDir::toNativeSeparators(path));
  EXPECT_EQ(entry(1)->text(), QStringLiteral("&2 ") + QDir::toNativeSeparators(gone));
  EXPECT_FALSE(entry(2)->isVisible());
  EXPECT_TRUE(fileMenu->actions().contains(entry(0)));

  Frame().GetMdiArea().closeAllSubWindows();
  // Closed windows may be deleted only when the event loop gets to it. Delivering the deferred
  // deletions now keeps an old child frame from being taken for a newly opened one.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(QFile::remove(gone));
  // Offset 1 is the deleted file. The attempt must leave no window, give one message and drop the
  // entry, so only the original remains, still at offset 0.
  Frame().RunCommand(viewer::CPellApp::kCmdFirstRecentFile + 1);
  EXPECT_EQ(Child(), nullptr);
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(app.GetRecentFiles().GetPaths(), QStringList{path});
  Frame().RunCommand(viewer::CPellApp::kCmdFirstRecentFile);
  ASSERT_NE(Child(), nullptr);
  EXPECT_EQ(Child()->GetPathName(), path);

  // The list is the viewer's own, kept for its next run.
  RecentFileList stored(PreferenceStore::ViewerApplicationKey());
  // Read through a separate object, so this shows what was stored and not just what the
  // application holds in memory.
  stored.Load();
  EXPECT_EQ(stored.GetPaths(), QStringList{path});
  // The main program keeps its list under another application key, which the viewer must leave
  // alone.
  RecentFileList mainList(PreferenceStore::DefaultApplicationKey());
  mainList.Load();
  EXPECT_FALSE(mainList.GetPaths().contains(path));
}

TEST_F(PellTest, AStoredFrameStateMaximises) {
  {
    // The state has to be saved before Start, as the frame takes it up during start-up.
    PreferenceStore store;
    store.SetApplicationFrameState(1);
    store.SaveFrameState();
  }
  Start();
  EXPECT_TRUE(Frame().isMaximized());
  // The first application ends before 0 is stored, so nothing it might save on its way out can
  // overwrite that value.
  app.ExitInstance(0);
  {
    PreferenceStore store;
    store.SetApplicationFrameState(0);
    store.SaveFrameState();
  }
  viewer::CPellApp second;
  ASSERT_TRUE(second.InitInstance({QStringLiteral("pell")}, 0));
  EXPECT_FALSE(second.GetMainFrame()->isMaximized());
  second.ExitInstance(0);
}

TEST_F(PellTest, ACopyHoldsNoWorkSpreadsheetAndTheMainProgramReadsIt) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  // The file's work spreadsheet was passed over on reading.
  EXPECT_TRUE(Child()->GetDocument().GetLayers().GetWorkSpreadsheet().isEmpty());
  const QString copy = folder.filePath(QStringLiteral("copy.vrd"));
  // The question is told whether a path for saving is wanted. The opening case gets an empty path,
  // so that a wrong call cannot pick the copy.
  app.SetPathQuestion([&](bool save) { return save ? copy : QString(); });
  app.RunApplicationCommand(viewer::CPellApp::kCmdSaveAsCopy);
  EXPECT_EQ(Child()->GetPathName(), path) << "the document keeps its own file";
  EXPECT_FALSE(Child()->GetDocument().IsModified());

  // The copy is read as the main program because the viewer passes work spreadsheets over. Read as
  // the viewer, the empty result below would not show that the copy itself holds none.
  SetBuildVariant(BuildVariant::kMain);
  SectionRegistry sections;
  RegisterStandardSections(sections);
  DocumentOpenResult read = OpenDocumentFile(copy, sections);
  // Put back before the assertion, which leaves the test at once when it fails.
  SetBuildVariant(BuildVariant::kViewer);
  ASSERT_TRUE(read.read.document) << "the main program reads the copy";
  EXPECT_EQ(read.read.document->GetLayerCount(), 3);
  EXPECT_TRUE(read.read.document->GetWorkSpreadsheet().isEmpty());
}

TEST_F(PellTest, RefusesDamagedAndEmptyFilesWithAMessage) {
  Start();
  // A file of no bytes, one of plain text and one of 4096 zero bytes, written in turn to the same
  // name.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("not a document at all"), QByteArray(4096, '\0')}) {
    const QString bad = folder.filePath(QStringLiteral("bad.vrd"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing flushes the bytes, so the application reads the complete file.
    file.close();
    // Cleared in each round so that the count of 1 belongs to this file alone.
    notice.messages.clear();
    EXPECT_EQ(app.OpenDocumentFile(bad), nullptr);
    EXPECT_EQ(notice.messages.size(), 1);
    EXPECT_EQ(Child(), nullptr);
  }
}

TEST_F(PellTest, LayerCommandsStopAtTheEndsAndSwitchViewFollowsTheDocument) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  viewer::CMainFrame& frame = Frame();
  EXPECT_TRUE(frame.IsCommandEnabled(viewer::CMainFrame::kCmdSwitchView));
  EXPECT_FALSE(frame.IsCommandEnabled(33157)) << "no layer before the first";
  EXPECT_TRUE(frame.IsCommandEnabled(33158));
  // Two steps lead from index 0 to index 2, the last of the three layers.
  frame.RunCommand(33158);
  frame.RunCommand(33158);
  EXPECT_EQ(Child()->GetDocument().GetLayers().GetCurrentLayerIndex(), 2);
  EXPECT_FALSE(frame.IsCommandEnabled(33158)) << "no layer after the last";
  EXPECT_TRUE(frame.IsCommandEnabled(33157));
  // The layer box's choice makes a layer current.
  frame.OnMessage(kMsgLayerChosen, 0, 0);
  // The message carries the layer's zero-based index, here 0 for the first layer.
  EXPECT_EQ(Child()->GetDocument().GetLayers().GetCurrentLayerIndex(), 0);

  // The Analyzer pane and back return to the layer current before.
  frame.RunCommand(33158);
  frame.RunCommand(viewer::VChildFrame::kCmdAnalyzerView);
  EXPECT_EQ(Child()->GetShownViewId(), Child()->GetAnalyzerViewId());
  // Layer 2 is made current while the Analyzer pane is shown. Going back to the editor must still
  // give index 1, the layer that was current when the pane was opened.
  Child()->GetViewerDocument().ActivateLayer(2);
  frame.RunCommand(viewer::VChildFrame::kCmdEditorView);
  EXPECT_EQ(Child()->GetDocument().GetLayers().GetCurrentLayerIndex(), 1);

  // Editing commands are not the viewer's.
  for (const CommandId id : {CommandId(57634), CommandId(32851), CommandId(32855)})
    EXPECT_FALSE(frame.IsCommandEnabled(id)) << id;
  // The viewer's controller reports itself as not idle even though no operation is running here.
  EXPECT_FALSE(Child()->GetViewerDocument().GetController()->IsIdle());
}

TEST_F(PellTest, ZoomAndSplitCommands) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  viewer::CMainFrame& frame = Frame();
  // The message's first parameter is the percent itself, and the zoom box has to follow the
  // document.
  frame.OnMessage(kMsgZoomTo, 150, 0);
  EXPECT_EQ(Child()->GetDocument().GetZoom().GetPercent(), 150);
  EXPECT_EQ(frame.GetZoomBoxPercent(), 150);
  frame.RunCommand(33047);
  QTest::qWait(10);
  EXPECT_EQ(Child()->GetDocument().GetZoom().GetPercent(), 100);

  Child()->resize(600, 400);
  frame.RunCommand(viewer::VChildFrame::kCmdSplitDiagram);
  // A ratio of 1.0 gives the first pane the whole width, so the second must still be 0 wide after
  // the window grows from 600 to 800.
  EXPECT_FLOAT_EQ(Child()->GetSplitRatio(), 1.0F);
  Child()->resize(800, 400);
  EXPECT_EQ(Child()->GetSplitter().GetPaneSizes().second, 0) << "the ratio holds on resize";
  frame.RunCommand(viewer::VChildFrame::kCmdSplitEqual);
  EXPECT_FLOAT_EQ(Child()->GetSplitRatio(), 0.5F);
  // The preference holds the ratio as a whole number in units of 1/100000, so 0.5 is stored as
  // 50000.
  EXPECT_EQ(GetPreferences().analysis.viewerSplitterRatio, 50000);
}

// The zoom box's "Fit in Window" zooms as Diagram > Fit in Window does, and
// the box shows the percent the view then has.
TEST_F(PellTest, TheZoomBoxFitInWindowZoomsAsTheDiagramMenuDoes) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  viewer::CMainFrame& frame = Frame();
  frame.OnMessage(kMsgZoomTo, 150, 0);
  // The fit request travels in the same parameter as a percent, as a special value that must not
  // be taken for a scale.
  frame.OnMessage(kMsgZoomTo, ZoomComboBox::kFitInWindowValue, 0);
  QTest::qWait(10);
  // A copy and not a reference, because the document's zoom is changed again before the
  // comparison.
  const ViewZoom fromBox = Child()->GetDocument().GetZoom();
  // If fitting happened to give 150, the checks could not tell a zoom that worked from one that
  // did nothing.
  EXPECT_NE(fromBox.GetPercent(), 150);
  EXPECT_EQ(frame.GetZoomBoxPercent(), fromBox.GetPercent());
  // Back to 150 first, so that the menu command has to reach the fitted scale by itself.
  frame.OnMessage(kMsgZoomTo, 150, 0);
  frame.RunCommand(kDocCmdFitInWindow);
  QTest::qWait(10);
  EXPECT_TRUE(Child()->GetDocument().GetZoom().SameScale(fromBox));
  EXPECT_EQ(frame.GetZoomBoxPercent(), fromBox.GetPercent());
}

TEST_F(PellTest, PreferencesCancelKeepsAndOkWritesTheFourValues) {
  Start();
  // A reference to the shared preferences, so the checks below see whatever the dialog writes.
  AnalysisPreferences& analysis = GetPreferences().analysis;
  analysis.boxColor = 3;
  analysis.pathColor = 5;
  analysis.delay = 30;
  app.GetDialogs().runModal = [](QDialog& dialog) {
    auto& preferences = dynamic_cast<viewer::VIEWER_PREFERENCES_DLG&>(dialog);
    // Changes the dialog's own member and then rejects. The preference must stay at 30, so the
    // dialog may write its values back only on OK.
    preferences.m_delay = 99;
    return int(QDialog::Rejected);
  };
  app.RunApplicationCommand(viewer::CPellApp::kCmdPreferences);
  EXPECT_EQ(analysis.delay, 30);
  app.GetDialogs().runModal = [](QDialog& dialog) {
    dialog.show();
    auto& preferences = dynamic_cast<viewer::VIEWER_PREFERENCES_DLG&>(dialog);
    preferences.GetShowPathBox().setChecked(false);
    // Automatic stands for the button's own colour; one outside the palette
    // becomes black.
    preferences.GetBoxColorButton().SetColor(0xFF000000);
    preferences.GetPathColorButton().SetColor(0x00123457);
    // Goes through the dialog's own accept, so that its OK handling runs before the result is
    // returned to the command.
    preferences.accept();
    return preferences.result();
  };
  app.RunApplicationCommand(viewer::CPellApp::kCmdPreferences);
  // The automatic colour stands for the button's own one, so the 3 set at the start is kept.
  EXPECT_EQ(analysis.boxColor, 3);
  EXPECT_EQ(analysis.pathColor, viewer::VIEWER_PREFERENCES_DLG::kOutsidePaletteIndex);
  EXPECT_EQ(analysis.showPath, 0);
  // The 99 typed into the cancelled dialog must not turn up in this later one.
  EXPECT_EQ(analysis.delay, 30);
}

TEST_F(PellTest, TheEditorTakesNoTypingButMovesTheCaret) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  auto* editor = dynamic_cast<viewer::VEditView*>(Child()->GetSplitter().GetPaneView(Child()->GetEditorViewId()));
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  const QString before = editor->toPlainText();
  // With an empty text the unchanged check below would say little, as there would be nothing for
  // Delete to remove.
  ASSERT_FALSE(before.isEmpty());
  const int caret = editor->textCursor().position();
  QTest::keyClicks(editor, QStringLiteral("xyz"));
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(editor->toPlainText(), before);
  // Moving about must still work, so the view cannot simply ignore the keyboard.
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_NE(editor->textCursor().position(), caret);
  EXPECT_FALSE(Child()->GetDocument().IsModified());
}

TEST_F(PellTest, TheContextMenuOffersProcessInformationOnly) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  std::unique_ptr<QMenu> menu = Child()->GetView().BuildViewerContextMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  // The action's object name is built from its command number, here 33452.
  EXPECT_EQ(menu->actions().front()->objectName(), QStringLiteral("command33452"));
}

TEST_F(PellTest, FullViewSwitchesTheMenuHidesAndRestoresTheBarsAndHoldsTheWindowOpen) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  viewer::CMainFrame& frame = Frame();
  // The visible bars are counted beforehand, because leaving full view must bring back that number
  // and not simply show all bars.
  int barsShown = 0;
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) barsShown += bar->isVisible() ? 1 : 0;
  ASSERT_GT(barsShown, 0);
  // Whether the window would close; the event alone closes nothing.
  const auto closes = [&frame] {
    QCloseEvent event;
    QApplication::sendEvent(&frame, &event);
    // A QCloseEvent starts out accepted, so false here means the frame itself has refused to
    // close.
    return event.isAccepted();
  };
  // The first parameter is 1 on entering full view and 0 on leaving it.
  frame.OnMessage(kMsgPrintPreview, 1, 0);
  EXPECT_EQ(frame.GetFrameMenu(), viewer::CMainFrame::kPreviewMenu);
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(closes());
  frame.OnMessage(kMsgPrintPreview, 0, 0);
  EXPECT_EQ(frame.GetFrameMenu(), viewer::CMainFrame::kDocumentMenu);
  EXPECT_TRUE(closes());
  int barsAfter = 0;
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) barsAfter += bar->isVisible() ? 1 : 0;
  EXPECT_EQ(barsAfter, barsShown);
}

// Notes what would be opened or started, and opens nothing.
class RecordingLauncher : public AttachmentLauncher {
 public:
  QStringList opened;

 protected:
  bool OpenUrl(const QUrl& url) override {
    opened << url.toString();
    return true;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    // Program and arguments are joined by a space, so the argument "-x" is recorded as the path
    // followed by " -x".
    opened << program + u' ' + arguments.join(u' ');
    return true;
  }
};

TEST_F(PellTest, PrintsTheCurrentOrEveryLayerToPdf) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
  // Takes the place of the print dialog: it sends the output to a PDF file, whose pages can be
  // counted, and returns true for a confirmed dialog.
  SetPrintDialogHandler([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  Frame().RunCommand(kDocCmdPrintCurrentLayer);
  EXPECT_EQ(ReadPdfPages(pdf).count, 1);
  // Without this, a second print that wrote nothing would leave the first result to be counted.
  QFile::remove(pdf);
  Frame().RunCommand(kDocCmdPrintAllLayers);
  EXPECT_EQ(ReadPdfPages(pdf).count, 3);
  // The handler outlives this test but captures its locals by reference, so it has to be removed
  // before they go.
  SetPrintDialogHandler(nullptr);
  // Printing all layers must leave the first one current, as it was before.
  EXPECT_EQ(Child()->GetDocument().GetLayers().GetCurrentLayerIndex(), 0);
  EXPECT_FALSE(Child()->GetDocument().IsModified());
}

TEST_F(PellTest, PageSetupTurnsThePagesAndThePreviewSwitchesTheFrameButNothingIsChanged) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  vorrel::CZorbDoc& document = Child()->GetDocument();
  // A letter printer, whatever this machine has.
  PrinterPage letter;
  // Sizes are in thousandths of an inch: 8500 x 11000 is 8.5 x 11 inches, and a margin of 500 is
  // half an inch.
  letter.paper = Size(8500, 11000);
  letter.margins = Rect(500, 500, 500, 500);
  letter.minimumMargins = Rect(200, 200, 200, 200);
  app.GetPrintSetup().LoadPrinterDefaults(letter);
  // Read after the printer defaults are loaded, so it is the orientation the document has with the
  // letter page.
  const int before = document.GetLayers().GetPageLayout().GetPaperFields().orientation;
  const auto answer = [](bool landscape) {
    // The runner is called later, after this lambda has returned, so it captures the choice by
    // value.
    PageSetupDialog::SetRunner([landscape](PageSetupDialog& dialog) {
      (landscape ? dialog.LandscapeButton() : dialog.PortraitButton())->setChecked(true);
      return int(QDialog::Accepted);
    });
  };
  answer(true);
  Frame().RunCommand(viewer::CZorbDoc::kCmdPageSetupAllLayers);
  const int turned = document.GetLayers().GetPageLayout().GetPaperFields().orientation;
  // The test asks only that the orientation changes and, after the portrait answer, returns to the
  // first value. It does not depend on the stored numbers.
  EXPECT_NE(turned, before);
  EXPECT_FALSE(document.IsModified());
  answer(false);
  Frame().RunCommand(viewer::CZorbDoc::kCmdPageSetupCurrentLayer);
  EXPECT_EQ(document.GetLayers().GetPageLayout().GetPaperFields().orientation, before);
  EXPECT_FALSE(document.IsModified());
  // The runner is static, so it is taken out again for the tests that follow.
  PageSetupDialog::SetRunner({});

  // The preview shows the pages with the preview's menu and no bars; closed,
  // the document menu is back.
  int menuDuring = -1;
  int pages = 0;
  const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
  DviewBase::SetPreviewRunner([&](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
    // Noted inside the runner, because the preview menu is there only while the preview runs.
    menuDuring = Frame().GetFrameMenu();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    paint(&printer);
    printer.setOutputFileName(QString());
    pages = ReadPdfPages(pdf).count;
  });
  Frame().RunCommand(kDocCmdPreviewDiagram);
  DviewBase::SetPreviewRunner({});
  EXPECT_EQ(menuDuring, viewer::CMainFrame::kPreviewMenu);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(Frame().GetFrameMenu(), viewer::CMainFrame::kDocumentMenu);
  EXPECT_FALSE(document.IsModified());
}

TEST_F(PellTest, AttachmentsOpenBesideTheDocumentAndProgramsOnlyAfterYes) {
  Start({path});
  ASSERT_NE(Child(), nullptr);
  RecordingLauncher launcher;
  // The launcher in use is a static pointer, here to a local object, so it has to be reset before
  // the test ends.
  AttachmentLauncher::SetCurrent(&launcher);
  QFile notes(folder.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.close();
  const QString tool = folder.filePath(QStringLiteral("tool.sh"));
  QFile program(tool);
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("#!/bin/sh\n");
  program.close();
  // The owner's execute permission is added so that the script can be recognised as a program.
  program.setPermissions(program.permissions() | QFile::ExeOwner);
  const QString other = folder.filePath(QStringLiteral("other.vrd"));
  ASSERT_TRUE(QFile::copy(path, other));

  vorrel::CZorbDoc& document = Child()->GetDocument();
  Box* box = document.GetCurrentModel()->GetBoxList()->GetBoxes().front();
  // The order of insertion fixes the command offsets used below: 0 for the text file, 1 for the
  // address, 2 for the program and 3 for the document. All get the argument "-x", but it shows up
  // only for the program.
  for (const QString& attachment :
       {QStringLiteral("notes.txt"), QStringLiteral("https://example.com/a?b=1"), tool, QStringLiteral("other.vrd")})
    box->GetAttachments().Insert(attachment, QStringLiteral("-x"), QString());
  // The menu lists the attachments of the selected box, so the selection has to come first.
  document.GetViewController().GetSelection().SetCurrentAndRedraw(box);

  // The Attachments menu lists the box's attachments, then More....
  QMenu* attachments = nullptr;
  for (QMenu* menu : Frame().findChildren<QMenu*>())
    if (menu->title() == QStringLiteral("A&ttachments")) attachments = menu;
  ASSERT_NE(attachments, nullptr);
  Q_EMIT attachments->aboutToShow();
  QStringList listed;
  for (QAction* action : attachments->actions()) listed << action->text();
  // Four attachments and the closing entry make five.
  ASSERT_EQ(listed.size(), 5) << listed.join(u'|').toStdString();
  EXPECT_EQ(listed.mid(0, 2), (QStringList{"notes.txt", "https://example.com/a?b=1"}));
  EXPECT_TRUE(attachments->actions().front()->isEnabled());
  attachments->actions().front()->trigger();
  Frame().RunCommand(kDocCmdFirstAttachmentItem + 1);
  notice.answerYes = false;
  Frame().RunCommand(kDocCmdFirstAttachmentItem + 2);
  ASSERT_EQ(notice.questions.size(), 1) << "a program is started only after a question";
  notice.answerYes = true;
  Frame().RunCommand(kDocCmdFirstAttachmentItem + 2);
  AttachmentLauncher::SetCurrent(nullptr);
  // Text file, address and one program start make three. A start after the declined question would
  // make it four.
  ASSERT_EQ(launcher.opened.size(), 3) << launcher.opened.join(u'\n').toStdString();
  // The attachment was entered as a bare name and is resolved against the folder of the open
  // document.
  EXPECT_EQ(launcher.opened.at(0), QUrl::fromLocalFile(notes.fileName()).toString());
  EXPECT_EQ(launcher.opened.at(1), QStringLiteral("https://example.com/a?b=1"));
  EXPECT_EQ(launcher.opened.at(2), tool + QStringLiteral(" -x"));

  // A document of the program opens in the viewer.
  Frame().RunCommand(kDocCmdFirstAttachmentItem + 3);
  // The attached document becomes a second child frame of the same viewer, and the active one.
  EXPECT_EQ(Frame().GetChildFrames().size(), 2U);
  ASSERT_NE(Child(), nullptr);
  EXPECT_EQ(Child()->GetPathName(), other);
}

}  // namespace
}  // namespace vorrel::test
