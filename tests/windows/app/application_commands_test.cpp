// The application's own commands through the main window: each command of
// the map opens what it should (stand-ins record the other parts' windows),
// follows the answer, and is enabled when its rule says.

#include "engine/app/application_links.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box_list.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/model_properties.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/user_shape_file.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/colorref.h"
#include "engine/platform/string_table.h"
#include "engine/script/editor_partner.h"
#include "engine/util/file_dialog_runner.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/palette.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"
#include "support/file_state.h"
#include "support/temp_config.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/app/about_dlg.h"
#include "windows/app/application_commands.h"
#include "windows/app/application_dialogs.h"
#include "zorb_app_fixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

namespace vorrel::test {
namespace {

// Takes the addresses the desktop would open, so that no browser starts.
class UrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  // The desktop service calls this slot by its name, so the name must match the "Open" given to
  // setUrlHandler in SetUp.
  void Open(const QUrl& url) { opened.append(url); }

 public:
  QList<QUrl> opened;
};

// Answers the batch dialog with fixed files and action.
class BatchDialogAnswer : public FileDialogRunner {
 public:
  // Shows no dialog. It returns the prepared result and keeps the request's mode, so that a test
  // can check which panel was asked for.
  FileDialogResult Run(const FileDialogRequest& request) override {
    ++runs;
    mode = request.mode;
    return result;
  }
  FileDialogResult result;
  int runs = 0;
  int mode = -2;
};

class ApplicationCommandsTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    ApplicationDialogs& dialogs = app.GetDialogs();
    // Dialogs run through this hook are never shown. The class name includes its namespace, which
    // is why the tests expect "vorrel::CAboutDlg" and not "CAboutDlg".
    dialogs.runModal = [this](QDialog& dialog) {
      calls.append(dialog.metaObject()->className());
      return modalAnswer;
    };
    // The command's number becomes part of the entry, so commands that share this hook can still
    // be told apart.
    dialogs.defaultProperties = [this](CommandId id, QWidget*) {
      calls.append(QStringLiteral("defaults %1").arg(id));
      return accept;
    };
    // The answer here is changed, not accept, and it is false unless a test sets it.
    dialogs.diagramProperties = [this](DiagramModel&, QWidget*) {
      calls.append(QStringLiteral("diagram properties"));
      return changed;
    };
    dialogs.showExtras = [this](BreakCharacterFlags& record, bool defaultMode, QWidget*) {
      calls.append(defaultMode ? QStringLiteral("default extras") : QStringLiteral("extras"));
      // The record is written only on acceptance, as a cancelled dialog would leave it untouched.
      if (accept) record = extrasAnswer;
      return accept;
    };
    dialogs.defaultClusterLayouts = [this](QWidget*) {
      calls.append(QStringLiteral("cluster layouts"));
      return accept;
    };
    dialogs.analysisSettings = [this](QWidget*) {
      calls.append(QStringLiteral("analysis settings"));
      return accept;
    };
    // A null result plays the case that no chart could be made. Otherwise the parent owns the new
    // window and deletes it.
    dialogs.instantChart = [this](QWidget* parent) -> QWidget* {
      calls.append(QStringLiteral("instant chart"));
      return chartCreated ? new QWidget(parent, Qt::Tool) : nullptr;
    };
    dialogs.htmlWizard = [this](const QString& path, QWidget*, UserNotice&) {
      calls.append(QStringLiteral("wizard ") + QFileInfo(path).fileName());
      // The accepting wizard makes the output folder, so the pages published next have a place to
      // go.
      if (accept) QDir().mkpath(GetHtmlExportOptions().outputFolder);
      return accept;
    };
    dialogs.htmlCompleted = [this](QWidget*, UserNotice&) { calls.append(QStringLiteral("completed")); };
    dialogs.printSetup = [this](QPrinter& printer, QWidget*) {
      calls.append(QStringLiteral("print setup"));
      if (!accept) return false;
      // The three settings change only on acceptance, so a test can tell OK from cancel by the
      // printer alone. PDF output into a file needs no real device.
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(files.filePath("out.pdf"));
      printer.setPageOrientation(QPageLayout::Landscape);
      return true;
    };
    // Messages to child frames end here as records of file name, id and wParam. Only publishing is
    // passed on to the child; print messages are just noted.
    app.SetChildFrameMessenger([this](CChildFrame& child, MessageId id, WPARAM wParam) {
      childMessages.append({QFileInfo(child.GetPathName()).fileName(), static_cast<int>(id), static_cast<int>(wParam)});
      // Printing would open the print dialog; publishing reaches the
      // document.
      if (id == kMsgPublishToHtml) SendMessage(&child, id, wParam, 0);
    });
    // Web addresses and local help files have different schemes, and each scheme needs its own
    // handler.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "Open");
  }
  void TearDown() override {
    // The handlers are set for the whole process and point to a member of this fixture, so they
    // must be gone before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    FileDialogRunner::SetCurrent(m_oldRunner);
    // The dialog settings and export options are shared objects. Setting them back to defaults
    // keeps one test's values out of the next.
    GetFileDialogSettings() = FileDialogSettings();
    GetHtmlExportOptions() = HtmlExportOptions();
    ZorbAppFixture::TearDown();
  }

  CChildFrame* Open(const QString& name) {
    const QString path = files.filePath(name);
    // A missing file is first written as a document with one layer named after the file; an
    // existing one is opened as it is. A test can thus open a name without preparing it.
    if (!QFile::exists(path)) {
      EXPECT_TRUE(WriteLayeredDocument(path, {name}));
    }
    return app.OpenDocumentFile(path);
  }
  void Run(CommandId id) {
    // Clearing first means that calls holds only what this one command opened.
    calls.clear();
    frame->RunCommand(id);
  }
  void AnswerBatch(const QStringList& names, int action) {
    m_oldRunner = FileDialogRunner::Current();
    batchDialog.result.accepted = true;
    batchDialog.result.batchType = action;
    // The paths are replaced, not added to, so that a loop over several cases hands the batch the
    // same files each time.
    batchDialog.result.paths.clear();
    for (const QString& name : names) {
      const QString path = files.filePath(name);
      // The file only has to exist on disk here. It is not opened, since opening is the batch's
      // own work.
      if (!QFile::exists(path)) {
        EXPECT_TRUE(WriteLayeredDocument(path, {name}));
      }
      batchDialog.result.paths.append(path);
    }
    FileDialogRunner::SetCurrent(&batchDialog);
  }
  QStringList OpenNames() const {
    QStringList names;
    for (CChildFrame* child : frame->GetChildFrames()) names.append(QFileInfo(child->GetPathName()).fileName());
    // Sorted, so that a comparison does not depend on the order in which the child windows were
    // opened.
    names.sort();
    return names;
  }

  // One message that reached a child frame. Equality lets whole lists be compared, and PrintTo
  // makes a failed comparison readable.
  struct ChildMessage {
    QString document;
    int id;
    int wParam;
    friend bool operator==(const ChildMessage&, const ChildMessage&) = default;
    friend void PrintTo(const ChildMessage& m, std::ostream* os) {
      *os << m.document.toStdString() << " " << m.id << " " << m.wParam;
    }
  };

  CMainFrame* frame = nullptr;
  QStringList calls;
  int modalAnswer = QDialog::Accepted;
  bool accept = true;
  bool changed = false;
  bool chartCreated = true;
  BreakCharacterFlags extrasAnswer;
  QList<ChildMessage> childMessages;
  UrlRecorder urls;
  BatchDialogAnswer batchDialog;

 private:
  FileDialogRunner* m_oldRunner = nullptr;
};

TEST_F(ApplicationCommandsTest, EveryCommandOfTheMapIsAnActionInAMenuOrReachedByItsMessage) {
  for (const ApplicationCommandEntry& entry : kApplicationCommands) {
    QAction* action = frame->GetAction(entry.id);
    ASSERT_NE(action, nullptr) << entry.id;
    // The command's id is also the id of its string. The part before the first line break is the
    // status tip, so a text of "Long\nShort" would give "Long".
    const QString text = LoadResourceString(static_cast<int>(entry.id));
    EXPECT_EQ(action->statusTip(), text.section(u'\n', 0, 0)) << entry.id;
    bool inMenu = false;
    // An action may also belong to other widgets, such as a toolbar or the frame. Only a QMenu
    // among its holders counts as being in a menu.
    for (QObject* holder : action->associatedObjects()) inMenu = inMenu || qobject_cast<QMenu*>(holder) != nullptr;
    EXPECT_EQ(inMenu, entry.menu != ApplicationMenu::kNone) << entry.id;
  }
  // Save Shapes goes by its message; the menus would drop it.
  calls.clear();
  // The result 1 says that the frame took the command. The recorded dialog shows that a sent
  // message leads to the same place as a menu entry.
  EXPECT_EQ(SendMessage(frame, kMsgCommand, kCmdGeneralPreferences), 1);
  EXPECT_EQ(calls, QStringList{"vorrel::PREFERENCES_DLG"});
}

TEST_F(ApplicationCommandsTest, EachCommandOpensItsDialogAndFollowsTheAnswer) {
  struct Case {
    CommandId id;
    // An empty list is an expectation too: the Goto command must open none of the recorded
    // windows.
    QStringList opened;
  };
  const Case cases[] = {
      {kCmdAbout, {"vorrel::CAboutDlg"}},
      {kCmdGeneralPreferences, {"vorrel::PREFERENCES_DLG"}},
      {kCmdDefaultLineProperties, {"defaults 32986"}},
      {kCmdDefaultBoxProperties, {"defaults 32989"}},
      {kCmdDefaultBoxShapes, {"defaults 32988"}},
      {kCmdDefaultFreeBoxProperties, {"defaults 33062"}},
      {kCmdDefaultFreeLineProperties, {"defaults 33063"}},
      {kCmdDefaultFreePolygonProperties, {"defaults 33064"}},
      {kCmdDefaultTableProperties, {"defaults 33065"}},
      {kCmdDefaultBoxNumbering, {"defaults 33346"}},
      {kCmdDefaultDiagramProperties, {"defaults 33004"}},
      {kCmdDefaultGotoProperties, {}},
      {kCmdDefaultClusterLayouts, {"cluster layouts"}},
      {kCmdDefaultDiagramExtras, {"default extras"}},
      {kCmdPrintSetup, {"print setup"}},
      {kCmdDiagramProperties, {"diagram properties"}},
      {kCmdDiagramExtras, {"extras"}},
  };
  // The diagram commands at the end of the table work on a document's diagram, so one must be
  // open.
  Open("one.vrd");
  // Both answers must lead to the same single window. A command that opened a second one after OK
  // or after Cancel would add an entry to calls.
  for (const bool ok : {true, false}) {
    accept = ok;
    modalAnswer = ok ? QDialog::Accepted : QDialog::Rejected;
    for (const Case& c : cases) {
      Run(c.id);
      EXPECT_EQ(calls, c.opened) << c.id << " ok " << ok;
    }
  }
}

TEST_F(ApplicationCommandsTest, DefaultDiagramPropertiesRefreshEveryDocumentUnlessCancelled) {
  // Both documents are opened before the default colour changes, so neither can have taken 12 from
  // the defaults while being created.
  CChildFrame* one = Open("one.vrd");
  CChildFrame* two = Open("two.vrd");
  ModelProperties& defaults = DefaultModelProperties();
  const qint32 saved = defaults.backgroundColour;
  defaults.backgroundColour = 12;
  // Cancel has to come first. After an OK both diagrams would already hold colour 12, and a later
  // cancel could no longer be seen to leave them alone.
  for (const bool ok : {false, true}) {
    accept = ok;
    Run(kCmdDefaultDiagramProperties);
    for (CChildFrame* child : {one, two})
      EXPECT_EQ(child->GetDocument().GetCurrentModel()->GetProperties().backgroundColour == 12, ok);
  }
  // The default properties are shared by the whole process, so the old colour goes back for the
  // tests that follow.
  defaults.backgroundColour = saved;
}

TEST_F(ApplicationCommandsTest, DiagramExtrasRecordOneUndoStepAndStoreTheValues) {
  CChildFrame* child = Open("one.vrd");
  DiagramModel* layer = child->GetDocument().GetCurrentModel();
  ViewController& controller = child->GetView().GetController();
  const BreakCharacterFlags before = layer->GetProperties().breakCharacters;
  const BreakCharacterFlags defaultsBefore = DefaultDiagramExtras();
  extrasAnswer = before;
  // Flipping the flag, whatever its value, makes sure that the answer differs from what the layer
  // holds. An equal record would not show whether it was stored.
  extrasAnswer.flags[0] = before.flags[0] ? 0 : 1;
  const int steps = controller.GetUndoManager().GetUndoCount();

  accept = false;
  Run(kCmdDiagramExtras);
  EXPECT_EQ(controller.GetUndoManager().GetUndoCount(), steps);
  EXPECT_EQ(layer->GetProperties().breakCharacters, before);

  accept = true;
  Run(kCmdDiagramExtras);
  ASSERT_EQ(controller.GetUndoManager().GetUndoCount(), steps + 1);
  // Position 0 is the newest step, the one just recorded by the accepted command.
  EXPECT_EQ(controller.GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDiagramData);
  EXPECT_EQ(layer->GetProperties().breakCharacters, extrasAnswer);
  EXPECT_EQ(DefaultDiagramExtras(), defaultsBefore);

  // The default form touches only the global record.
  const BreakCharacterFlags layerNow = layer->GetProperties().breakCharacters;
  extrasAnswer = defaultsBefore;
  // Again a flipped flag, this time against the defaults, so the stored record is certain to be a
  // new one.
  extrasAnswer.flags[1] = defaultsBefore.flags[1] ? 0 : 1;
  Run(kCmdDefaultDiagramExtras);
  EXPECT_EQ(DefaultDiagramExtras(), extrasAnswer);
  EXPECT_EQ(layer->GetProperties().breakCharacters, layerNow);
  // Still one step more than at the start: changing the defaults is not an edit of the document
  // and cannot be undone there.
  EXPECT_EQ(controller.GetUndoManager().GetUndoCount(), steps + 1);
  DefaultDiagramExtras() = defaultsBefore;
}

TEST_F(ApplicationCommandsTest, UpdateRulesFollowTheActiveDocument) {
  // Without a document only Publish, the chart and the settings are off.
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdPublishToHtml));
  EXPECT_TRUE(frame->IsCommandEnabled(kCmdGeneralPreferences));

  // A document never saved, then a saved one, then the same modified.
  app.OnFileNew();
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdPublishToHtml));
  // Opening makes this the active document, so the rule now looks at it and no longer at the
  // unsaved one.
  CChildFrame* saved = Open("saved.vrd");
  EXPECT_TRUE(frame->IsCommandEnabled(kCmdPublishToHtml));
  // The file on disk is still there, yet the flag alone turns publishing off, because the saved
  // file no longer matches the document.
  saved->SetModifiedFlag(true);
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdPublishToHtml));

  // The chart and the settings only in analyzer mode, the chart only with
  // paths.
  CZorbDoc& document = saved->GetDocument();
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdAnalyzerSettings));
  // Analyzer mode alone is enough for the settings. The chart stays off until the analysis data
  // has a path, which the next steps add.
  document.SetAnalyzerMode(true);
  EXPECT_TRUE(frame->IsCommandEnabled(kCmdAnalyzerSettings));
  EXPECT_FALSE(frame->IsCommandEnabled(kCmdInstantChart));
  document.GetLayers().GetAnalysisData().AddNewPath();
  EXPECT_TRUE(frame->IsCommandEnabled(kCmdInstantChart));
  Run(kCmdAnalyzerSettings);
  EXPECT_EQ(calls, QStringList{"analysis settings"});
}

TEST_F(ApplicationCommandsTest, TheInstantChartJoinsTheWindowsAndTellsTheAnalyzer) {
  CChildFrame* child = Open("one.vrd");
  CZorbDoc& document = child->GetDocument();
  document.SetAnalyzerMode(true);
  document.GetLayers().GetAnalysisData().AddNewPath();
  auto* analyzer = dynamic_cast<AnalyzerView*>(document.GetAnalyzerView());
  ASSERT_NE(analyzer, nullptr);
  // Setting up the mode and the path may already have left messages in the record. Cleared here,
  // the counts below belong to the chart command alone.
  analyzer->ClearRecords();

  // When no window comes back, the user gets string 92455 and the analyzer hears nothing, so it
  // never receives a chart that does not exist.
  chartCreated = false;
  Run(kCmdInstantChart);
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(92455)});
  EXPECT_TRUE(analyzer->GetMessages().empty());

  chartCreated = true;
  Run(kCmdInstantChart);
  ASSERT_EQ(analyzer->GetMessages().size(), 1u);
  // The successful run sends exactly one message, and its lParam must not be null.
  EXPECT_EQ(analyzer->GetMessages().front().id, kMsgInstantChart);
  EXPECT_NE(analyzer->GetMessages().front().lParam, 0);
}

TEST_F(ApplicationCommandsTest, HelpAndWebPagesOpenTheirAddresses) {
  // Only the contents book is put in the program folder. The quick start book is left out on
  // purpose, to get the notice about a missing one.
  QDir(programDir.path()).mkpath("help/Vorrel7");
  QFile book(programDir.filePath("help/Vorrel7/index.html"));
  ASSERT_TRUE(book.open(QIODevice::WriteOnly));
  book.write("<html></html>");
  book.close();

  Run(kCmdHelpContents);
  Run(kCmdQuickStartHelp);  // not installed
  for (const CommandId id :
       {kCmdMakerHomePage, kCmdProductHomePage, kCmdTechnicalSupport, kCmdOnlineTutorialsPage, kCmdSupportAndUpgrades})
    Run(id);
  // Seven commands run but six addresses are expected, in the order of the calls: the missing
  // quick start book opens nothing and shows up only in the notice.
  const QList<QUrl> expected = {
      QUrl::fromLocalFile(programDir.filePath("help/Vorrel7/index.html")),
      QUrl("https://www.vorrel.com"),
      QUrl("https://www.vorrel.com/gateway/?"),
      QUrl("https://www.vorrel.com/support/?"),
      QUrl("https://www.vorrel.com/training/?"),
      QUrl("https://www.vorrel.com/vrluser/?version=71003"),
  };
  EXPECT_EQ(urls.opened, expected);
  EXPECT_EQ(notice.messages, QStringList{"The help book V71QStart is not installed."});
}

TEST_F(ApplicationCommandsTest, PrintSetupOkMakesThePrinterTheApplicationsAndCancelChangesNothing) {
  QPrinter& printer = app.GetPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Portrait);
  // A copy, not a reference, so it still holds the old values after the command has run.
  const PrintSetup before = app.GetPrintSetup();

  accept = false;
  Run(kCmdPrintSetup);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_EQ(app.GetPrintSetup().orientation, before.orientation);

  accept = true;
  Run(kCmdPrintSetup);
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer.outputFileName(), files.filePath("out.pdf"));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  // The application's own print setup must follow the printer; it holds landscape as 2.
  EXPECT_EQ(app.GetPrintSetup().orientation, 2);
}

TEST_F(ApplicationCommandsTest, PreferenceFileCommandsRoundTripAndReportAFailedSave) {
  Preferences& preferences = GetPreferences();
  // A copy for putting things back at the end. The variable above is a reference to the shared
  // preferences, so each assignment to it takes effect at once.
  const Preferences saved = preferences;
  auto* editor = dynamic_cast<QTextEdit*>(Open("open.vrd")->GetDocument().GetEditView());
  ASSERT_NE(editor, nullptr);
  preferences.editor.backgroundColor = 33;
  Run(kCmdSavePreferencesToFile);
  ASSERT_TRUE(QFile::exists(programDir.filePath(PreferenceStore::kDefaultFileName)));
  // The value in memory is overwritten after the save, so finding 33 again proves that it came
  // from the file and was not merely left over.
  preferences.editor.backgroundColor = 1;
  Run(kCmdReadPreferencesFromFile);
  EXPECT_EQ(preferences.editor.backgroundColor, 33);
  EXPECT_TRUE(notice.messages.isEmpty());
  // The open document's Editor takes the preferences read.
  EXPECT_EQ(editor->viewport()->palette().color(QPalette::Base), ToQColor(GetPaletteColor(33)));

  // A missing file stays silent; an unwritable folder is reported.
  QFile::remove(programDir.filePath(PreferenceStore::kDefaultFileName));
  Run(kCmdReadPreferencesFromFile);
  EXPECT_TRUE(notice.messages.isEmpty());
  // A folder in the file's place cannot be written over.
  ASSERT_TRUE(QDir(programDir.path()).mkdir(PreferenceStore::kDefaultFileName));
  Run(kCmdSavePreferencesToFile);
  // Exactly one message also confirms that the earlier read of the missing file added none.
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().startsWith("Error in 'save_to_file'"));
  preferences = saved;
}

TEST_F(ApplicationCommandsTest, PublishToHtmlCollectsLinksPublishesIntoTheWizardsFolderAndReports) {
  CChildFrame* child = Open("one.vrd");
  HtmlExporter& exporter = GetHtmlExporter();
  const QString folder = files.filePath("one");
  const QString page = files.filePath("one/ONE_LAYER01.HTML");
  struct Case {
    int publishLinked, linkBoxes;
    bool follows;
  };
  // Links are followed only when linked documents are published and boxes are linked as well. Each
  // of the other two cases turns off one of the two.
  for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
    // Assigning the braced list gives the members not named in it their default values, so
    // filePerPage has to be set after this line.
    GetHtmlExportOptions() = {c.publishLinked, c.linkBoxes, folder};
    GetHtmlExportOptions().filePerPage = 0;
    // Set to 1 so that the check for 0 at the end of the loop shows that the command itself
    // cleared it.
    GetFileDialogSettings().keepDocumentsOpened = 1;
    // The page of the round before is removed, so that its existence proves that this round wrote
    // it.
    QFile::remove(page);
    // The exporter is shared and keeps its list between runs. The stale entry shows whether a new
    // run starts with an empty list.
    exporter.GetPages() = {"old.html"};
    Run(kCmdPublishToHtml);
    // Every file written: the completion report follows.
    EXPECT_EQ(calls, QStringList({"wizard one.vrd", "completed"}));
    EXPECT_EQ(exporter.GetDocuments().GetFollowLinks(), c.follows ? 1 : 0);
    EXPECT_EQ(exporter.GetFirstDocument(), child->GetPathName());
    // A new run: the list holds this run's files, the folder was made.
    EXPECT_FALSE(exporter.GetPages().contains("old.html"));
    EXPECT_TRUE(exporter.GetPages().contains(page));
    EXPECT_TRUE(QFileInfo::exists(page));
    EXPECT_EQ(app.GetBatchDocuments().GetSize(), 0);
    EXPECT_EQ(GetFileDialogSettings().keepDocumentsOpened, 0);
  }
  // A page and an image that cannot be written are named at the end.
  const QStringList blocked = {files.filePath("one/ONE_LAYER01_BOXINFO.HTML"), files.filePath("one/ONE_LAYER01.JPG")};
  for (const QString& path : blocked) {
    // The file from the last round must go before a folder can take its name. A folder there makes
    // opening the file for writing fail.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkdir(path));
  }
  notice.messages.clear();
  Run(kCmdPublishToHtml);
  EXPECT_EQ(exporter.GetCompletionFlag(), 0);
  EXPECT_EQ(calls, QStringList{"wizard one.vrd"}) << "no report after a failed write";
  ASSERT_EQ(notice.messages.size(), 1);
  // One message names both paths, so a failed page does not stop the export from trying the image.
  for (const QString& path : blocked) EXPECT_TRUE(notice.messages.front().contains(path)) << path.toStdString();
  for (const QString& path : blocked) QDir().rmdir(path);
  // The wizard cancelled: nothing is published.
  accept = false;
  // Removed first, as the earlier runs wrote it; only then does its absence show that the
  // cancelled run published nothing.
  QFile::remove(page);
  Run(kCmdPublishToHtml);
  EXPECT_FALSE(QFileInfo::exists(page));
  // TearDown resets the options but not the exporter's list, so the list is emptied here.
  exporter.ClearPages();
  // No password is kept with the upload settings.
  static_assert(sizeof(FtpSettings) == 4 * sizeof(QString) + 2 * sizeof(qint32));
}

TEST_F(ApplicationCommandsTest, ABatchOverThreeDocumentsReachesEachAndClosesOnlyWhatItOpened) {
  // Open before the batch starts, so this is the document that the batch must not close.
  Open("b.vrd");
  struct Case {
    int action;
    int keepOpen;
    MessageId message;
    QStringList openAfter;
  };
  // Actions 1 to 3 print and 4 publishes. Action 0 sends no message, and its documents stay open
  // although keepOpen is 0; with the others, the flag decides whether a.vrd and c.vrd stay.
  const Case cases[] = {
      {1, 0, kMsgPrintAllLayers, {"b.vrd"}},
      {2, 0, kMsgPrintAllLayers, {"b.vrd"}},
      {3, 1, kMsgPrintAllLayers, {"a.vrd", "b.vrd", "c.vrd"}},
      {4, 0, kMsgPublishToHtml, {"b.vrd"}},
      {0, 0, 0, {"a.vrd", "b.vrd", "c.vrd"}},
  };
  for (const Case& c : cases) {
    // Closes what the previous case left open, so that each case again starts with b.vrd alone.
    // The frame's parent widget is closed, not the frame itself.
    for (CChildFrame* child : frame->GetChildFrames())
      if (QFileInfo(child->GetPathName()).fileName() != "b.vrd") child->parentWidget()->close();
    // Qt does not carry out deferred deletions in a plain processEvents call, so they are sent
    // explicitly. Otherwise closed windows could still be listed as children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    AnswerBatch({"a.vrd", "b.vrd", "c.vrd"}, c.action);
    GetFileDialogSettings().keepDocumentsOpened = c.keepOpen;
    // With 0 the publishing case would end after its first document, as the next test shows.
    GetHtmlExportOptions().publishLinkedDocuments = 1;
    childMessages.clear();
    Run(kCmdBatchProcessor);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // Printing passes the action as wParam and publishing passes 0. Action 3, for example, expects
    // three print messages, for a.vrd, b.vrd and c.vrd, each with wParam 3.
    QList<ChildMessage> expected;
    if (c.message != 0)
      for (const QString name : {"a.vrd", "b.vrd", "c.vrd"})
        expected.append({name, static_cast<int>(c.message), c.message == kMsgPrintAllLayers ? c.action : 0});
    EXPECT_EQ(childMessages, expected) << c.action;
    EXPECT_EQ(OpenNames(), c.openAfter) << c.action;
    EXPECT_EQ(batchDialog.mode, FileDialogRequest::kBatchPanel);
  }
}

TEST_F(ApplicationCommandsTest, AnExportBatchWithoutLinkedPagesStopsAfterTheFirstDocument) {
  AnswerBatch({"a.vrd", "b.vrd"}, 4);
  GetFileDialogSettings().keepDocumentsOpened = 0;
  // This one setting makes the difference: two files are chosen, but only the first gets the
  // message.
  GetHtmlExportOptions().publishLinkedDocuments = 0;
  Run(kCmdBatchProcessor);
  ASSERT_EQ(childMessages.size(), 1);
  EXPECT_EQ(childMessages.front().document, "a.vrd");
}

TEST_F(ApplicationCommandsTest, APublishingBatchPublishesEachDocumentInOneRunUnlessTheWizardIsCancelled) {
  // Being the active document, b.vrd is the one the wizard is opened for, even though a.vrd comes
  // first in the batch.
  Open("b.vrd");
  AnswerBatch({"a.vrd", "b.vrd"}, 4);
  GetFileDialogSettings().keepDocumentsOpened = 1;
  GetHtmlExportOptions() = {1, 1, files.filePath("out")};
  GetHtmlExportOptions().filePerPage = 0;
  accept = false;
  Run(kCmdBatchProcessor);
  EXPECT_EQ(calls, QStringList{"wizard b.vrd"});
  EXPECT_TRUE(childMessages.isEmpty()) << "a cancelled wizard ends the batch";

  accept = true;
  Run(kCmdBatchProcessor);
  // Run does not clear this list. The cancelled batch left it empty, so the two entries belong to
  // this run, one for each document.
  EXPECT_EQ(childMessages.size(), 2);
  EXPECT_FALSE(calls.contains("completed")) << "no report after a batch";
  // One run: both documents' pages in the list, the folder made once.
  for (const char* page : {"out/A_LAYER01.HTML", "out/B_LAYER01.HTML", "out/up.gif"})
    EXPECT_TRUE(GetHtmlExporter().GetPages().contains(files.filePath(page))) << page;
  EXPECT_TRUE(notice.messages.isEmpty());
  // An image that cannot be written is named once the batch is through.
  const QString blocked = files.filePath("out/B_LAYER01.JPG");
  // The batch before wrote this image, and the folder can only take its name once the file is
  // gone.
  QFile::remove(blocked);
  ASSERT_TRUE(QDir().mkdir(blocked));
  Run(kCmdBatchProcessor);
  // One message for the whole batch, not one for each document or file.
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().contains(blocked));
  GetHtmlExporter().ClearPages();
}

TEST_F(ApplicationCommandsTest, RejectedBatchFilesAreAskedAboutAndCancelEndsTheBatch) {
  AnswerBatch({"a.vrd"}, 1);
  // Added by hand, because AnswerBatch would write a document under this name and so make it
  // acceptable.
  batchDialog.result.paths.append(files.filePath("notes.txt"));
  QStringList asked;
  // Returning false plays Cancel. The question's text is kept to check that it names the file and
  // ends with string 6291.
  app.SetOkCancelQuestion([&](const QString& text) {
    asked.append(text);
    return false;
  });
  Run(kCmdBatchProcessor);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.front().contains("notes.txt"));
  EXPECT_TRUE(asked.front().endsWith(LoadResourceString(6291)));
  // The good a.vrd stands first in the list, yet it is neither opened nor sent a message: the
  // question comes before the first document is touched.
  EXPECT_TRUE(childMessages.isEmpty());
  EXPECT_TRUE(frame->GetChildFrames().isEmpty());
}

TEST_F(ApplicationCommandsTest, SaveShapesWritesTheUserShapesOnlyWhenThereAreAny) {
  const QString path = QDir(UserShapeFolders::Standard().userData).filePath(QString::fromLatin1(kUserShapeFileName));
  // Both a file left on disk and shapes left in the shared list would spoil the check below, so
  // the test begins without either.
  QFile::remove(path);
  UserShapePictures().RemoveAll();
  // The command counts as handled, with result 1, even when there are no shapes and no file is
  // written.
  EXPECT_EQ(SendMessage(frame, kMsgCommand, kCmdSaveShapes), 1);
  EXPECT_FALSE(QFile::exists(path));

  UserShapePictures().AddFromBits("a", kImageFilePicture);
  UserShapePictures().AddFromBits("b", kImageFilePicture);
  SendMessage(frame, kMsgCommand, kCmdSaveShapes);
  // Read into a list of its own, so the two pictures can only come from the file and not from the
  // shared list.
  PictureList read;
  ASSERT_TRUE(ReadUserShapeFile(read, UserShapeFolders::Standard()));
  ASSERT_EQ(read.GetCount(), 2);
  // Positions count from 0, so position 1 is the second picture; finding "b" there shows that the
  // order was kept.
  EXPECT_EQ(read.SetPosition(1)->GetData(), QByteArray("b"));
  // The shared list and the file would both reach later tests, so both are emptied again.
  UserShapePictures().RemoveAll();
  QFile::remove(path);
}

TEST_F(ApplicationCommandsTest, TheAboutBoxShowsTheVersionItsPicturesAndTheHomePage) {
  CAboutDlg about(frame);
  EXPECT_EQ(about.GetVersionLabel()->text(), "Version     7.10.03");
  about.show();
  // The checks below read single pixels at widget coordinates, which fits as long as one widget
  // unit is one image pixel.
  const QImage image = about.grab().toImage();
  // The logo at (20, 7) on the dark ground, the picture where its place was.
  EXPECT_EQ(QColor(image.pixel(25, 37)), QColor(0x1d, 0x4e, 0x89));
  // A point near the lower left edge, away from logo and picture, gives the colour of the bare
  // ground.
  EXPECT_EQ(QColor(image.pixel(5, image.height() - 3)), QColor(0x0b, 0x25, 0x45));
  // The picture is found through its own corner, not a fixed place. Two pixels in, the ground's
  // colour still shows; at (40, 30) the picture's green does.
  const QPoint corner = about.GetPictureCorner();
  EXPECT_EQ(QColor(image.pixel(corner + QPoint(2, 2))), QColor(0x0b, 0x25, 0x45));
  EXPECT_EQ(QColor(image.pixel(corner + QPoint(40, 30))), QColor(0x3f, 0xa3, 0x4d));
  // Kept for looking at by eye; the result of the save is not checked.
  image.save(QDir(IsolatedRoot()).filePath("about_box.png"));
  // The click goes through the desktop service, so the recorder set in SetUp receives the address
  // and no browser starts.
  about.GetHomePageButton()->click();
  EXPECT_EQ(urls.opened, QList<QUrl>{QUrl("https://www.vorrel.com/gateway/?")});
}

}  // namespace
}  // namespace vorrel::test

#include "application_commands_test.moc"
