// The document's commands on what a layer holds: Set Text to Diagram,
// Rebuild, Title Properties, attachments, Add Palette, Align, deployment
// tables and super headers, with their enable rules.

#include "windows/document/document_window_frame.h"

#include "engine/document/attachment_launcher.h"
#include "engine/document/document_application.h"
#include "engine/document/document_dialogs.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/object_format.h"
#include "engine/model/shape_library.h"
#include "engine/model/style_attributes.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/string_table.h"
#include "engine/util/drawing_globals.h"
#include "engine/view/tool_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

namespace vorrel::test {
namespace {

// A script holds the title, a blank line, and then one box a line. The leading tabs put First and
// Second under Boss, so a build gives three boxes, which the tests look up by their text with its
// full stop.
const QString kTree = QStringLiteral("Title\r\n\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n");

// Answers the content commands' dialogs.
class ContentDialogs : public CancellingDialogs {
 public:
  // The run is counted before the answer is looked at, so a cancelled dialog counts too. With
  // titleLineWidth unset the format goes back untouched; otherwise one style entry changes, which
  // lets the test check that the other attributes survive.
  bool RunTitleProperties(ObjectFormat& format) override {
    ++titleRuns;
    if (!titleLineWidth) return false;
    format.style[kLineWidthValue] = *titleLineWidth;
    return true;
  }
  // Keeps the offered list for the test to count and answers with an index into it. The default of
  // -1 stands for Cancel.
  int RunMoreAttachments(const QStringList& paths) override {
    offered = paths;
    return moreChoice;
  }
  std::optional<QString> AskPaletteName() override { return paletteName; }
  // Writes count only when headers is set, so a cancelled dialog leaves the caller's value as it
  // was.
  bool RunInsertSuperHeader(int& count) override {
    if (!headers) return false;
    count = *headers;
    return true;
  }
  // Answers 2 rows and 5 columns. The two differ so that a command which swapped them would fail
  // the test.
  bool RunInsertDeploymentTable(int& style, int& rows, int& columns) override {
    if (!table) return false;
    style = 4;
    rows = 2;
    columns = 5;
    return true;
  }

  int titleRuns = 0;
  // An unset value means Cancel here and in the optionals below, so a test has to opt in to each
  // dialog it wants answered.
  std::optional<int> titleLineWidth;
  static constexpr int kLineWidthValue = 5;
  QStringList offered;
  int moreChoice = -1;
  std::optional<QString> paletteName;
  std::optional<int> headers;
  bool table = false;
};

// Records what would be opened instead of opening it.
class RecordingLauncher : public AttachmentLauncher {
 public:
  // Takes the place of the current launcher for as long as the object lives. The destructor clears
  // the pointer again, so later tests do not reach a dead recorder and can use the real launcher.
  RecordingLauncher() { SetCurrent(this); }
  ~RecordingLauncher() override { SetCurrent(nullptr); }
  // The address is recorded before the answer is given, so a refused open still adds an entry.
  // Tests that count entries have to allow for that.
  bool OpenUrl(const QUrl& url) override {
    urls.append(url);
    return opens;
  }
  // Only the arguments of the newest call are kept, while programs collects one entry a call.
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    programs.append(program);
    lastArguments = arguments;
    return opens;
  }
  QList<QUrl> urls;
  QStringList programs;
  QStringList lastArguments;
  // False makes both calls report failure after recording them, which is how a test reaches the
  // launcher's error message.
  bool opens = true;
};

// Records the documents that would be opened as documents of their own. The layer number taken
// from an attachment's parameters is read back from the base class after the command.
class RecordingApplication : public DocumentApplication {
 public:
  RecordingApplication() { SetCurrent(this); }
  ~RecordingApplication() override { SetCurrent(nullptr); }
  bool OpenDocument(const QString& path) override {
    opened.append(path);
    return true;
  }
  QStringList opened;
};

class ContentCommands : public DocumentWindowTest {
 public:
  // The dialogs go in before any command can run. The event loop then runs once, so that work
  // queued while the editor pane was being shown does not fall into the middle of a test.
  ContentCommands() {
    frame.document.SetDialogs(&dialogs);
    frame.ShowEditorPane();
    RunEventLoop();
  }
  // The Ctrl override is static and would outlive this frame. Taking it away here keeps the align
  // test from changing how later tests see the key.
  ~ContentCommands() override { CZorbDoc::OverrideControlKey(std::nullopt); }
  CZorbDoc& Doc() { return frame.document; }
  DiagramModel* Model() { return Doc().GetCurrentModel(); }
  bool Enabled(CommandId id) { return Doc().OnUpdateCommand(id).enabled; }
  void Build(const QString& script) { frame.Build(script); }
  Box* BoxOf(const QString& text) { return frame.BoxOf(text); }
  // Gives the action code of the newest undo step, or 0 when there is none, so a test can compare
  // without checking for null first.
  int LastUndo() {
    const UndoStep* step = frame.Controller().GetUndoManager().GetNewestStep(0);
    return step ? step->GetAction() : 0;
  }
  Selection& Select() { return frame.Controller().GetSelection(); }

  // Declared before the frame, so it is destroyed after it. The document holds a pointer to the
  // dialogs, and that pointer must stay good while the frame is taken down.
  ContentDialogs dialogs;
  TestDocumentFrame frame;
};

// First checks the refusal, a beep with the document left unmodified, and then a build that has a
// style import waiting. After the build both the waiting mark and the style path must be gone, so
// a second command would not import again.
TEST_F(ContentCommands, SetTextToDiagramBeepsOnAnEmptyScriptAndImportsAStyleFileOnce) {
  Model()->SetScriptText(QString());
  // Cleared so that the count of 1 below belongs to this command and not to the set-up.
  frame.notice.beeps = 0;
  Doc().OnCommand(kDocCmdSetTextToDiagram);
  EXPECT_EQ(frame.notice.beeps, 1);
  EXPECT_FALSE(Doc().IsModified());

  // The checks do not depend on a style being read from this path. They ask only that the request
  // is used up by the command.
  frame.Controller().SetStyleImport(QStringLiteral("/nowhere/old.sty"));
  ASSERT_TRUE(frame.Controller().IsStyleImportPending());
  Model()->SetScriptText(kTree);
  mainWindow.heard.clear();
  Doc().OnCommand(kDocCmdSetTextToDiagram);
  EXPECT_NE(BoxOf("Boss."), nullptr);
  EXPECT_FALSE(frame.Controller().IsStyleImportPending());
  EXPECT_TRUE(frame.Controller().GetStylePath().isEmpty());
  // The Editor keeps its copy; the layer's pending text is used up.
  EXPECT_TRUE(Model()->GetScriptText().isEmpty());
  // An ASSERT, because the next line dereferences the result and Last gives null when no such
  // message was heard.
  ASSERT_NE(mainWindow.Last(kMsgSyntaxWarnings), nullptr);
  EXPECT_EQ(mainWindow.Last(kMsgSyntaxWarnings)->wParam, WPARAM(1));
  EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ContentCommands, RebuildRecordsItsStepWithAndWithoutACurrentObjectAndAppliesPendingText) {
  Build(kTree);
  Box* first = BoxOf("First.");
  Box* second = BoxOf("Second.");
  // A move away from the laid-out place gives Rebuild something to remove. Back at (0, 0), the box
  // has lost it.
  first->SetBoxMove({30, 40});
  Doc().OnCommand(kDocCmdRebuild);
  EXPECT_EQ(LastUndo(), kUndoRebuildDiagram);
  EXPECT_EQ(first->GetBoxMove(), Point(0, 0));

  // With a current object only the selected boxes lose their moves.
  first->SetBoxMove({30, 40});
  // Both boxes are moved alike, and only the first is selected. That the second keeps (30, 40) is
  // what shows the command stayed within the selection.
  second->SetBoxMove({30, 40});
  Select().SelectObject(first, 0);
  Doc().OnCommand(kDocCmdRebuild);
  // One step from the Rebuild without a current object and one from this Rebuild.
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 2);
  EXPECT_EQ(first->GetBoxMove(), Point(0, 0));
  EXPECT_EQ(second->GetBoxMove(), Point(30, 40));

  // While Editor text waits, Rebuild applies it instead.
  frame.editor->SetScriptText(QStringLiteral("Title\r\n\r\nOther.\r\n"));
  frame.editor->CompileScript();
  // Marks the editor's text as waiting. The Rebuild that follows must then take the new text, not
  // reset moves.
  frame.Controller().SetRefreshPending(1);
  Doc().OnCommand(kDocCmdRebuild);
  EXPECT_NE(BoxOf("Other."), nullptr);
  // Still 2: applying the waiting text adds no rebuild step.
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 2);
}

TEST_F(ContentCommands, TitlePropertiesChangesOnlyWhatTheDialogChanged) {
  Build(kTree);
  TitleBoxCollection* titles = Model()->GetTitleBoxes();
  ASSERT_NE(titles, nullptr);
  auto* title = dynamic_cast<RectObject*>(titles->First());
  ASSERT_NE(title, nullptr);
  // The title exists at this point but is not selected, so the command stays disabled.
  EXPECT_FALSE(Enabled(kDocCmdTitleProperties));
  Select().SelectObject(title, 0);
  EXPECT_TRUE(Enabled(kDocCmdTitleProperties));
  // A copy, not a reference. The command changes the title's own style, and a reference would
  // change with it and make the comparisons below pass for nothing.
  const StyleAttributes before = title->GetStyle();
  // titleLineWidth is still unset, so this run is cancelled. It must leave the line width alone
  // and record no undo step.
  Doc().OnCommand(kDocCmdTitleProperties);
  EXPECT_EQ(dialogs.titleRuns, 1);
  EXPECT_EQ(title->GetStyle().lineWidth, before.lineWidth);
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 0);

  // Three more than the present width, so the answer differs whatever the default is: a width of 1
  // would become 4.
  dialogs.titleLineWidth = before.lineWidth + 3;
  Doc().OnCommand(kDocCmdTitleProperties);
  EXPECT_EQ(LastUndo(), kUndoTitleProperty);
  EXPECT_EQ(title->GetStyle().lineWidth, *dialogs.titleLineWidth);
  EXPECT_EQ(title->GetStyle().fillColor, before.fillColor);
  EXPECT_TRUE(Doc().IsModified());
}

// The four entries take four different routes: a file beside the document, a web address, a
// document with a layer parameter, and a file that does not exist. Each is started through its
// menu position.
TEST_F(ContentCommands, AttachmentItemsPickTheirEntryAndOpenItWithoutAShell) {
  RecordingLauncher launcher;
  RecordingApplication application;
  QTemporaryDir folder;
  // The document needs a path, because the entry note.txt is relative and is expected to be found
  // in the document's folder.
  Doc().SetPathName(folder.filePath(QStringLiteral("plan.vrd")));
  QFile note(folder.filePath(QStringLiteral("note.txt")));
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.close();
  Build(kTree);
  Box* boss = BoxOf("Boss.");
  AttachmentList& attachments = boss->GetAttachments();
  attachments.Insert(QStringLiteral("note.txt"), QString(), QString());
  // The blanks, ampersand and quotes must not break the address apart. The test checks that its
  // host can still be read after opening.
  attachments.Insert(QStringLiteral("http://example.com/a b?x=1&y=\"2\""), QString(), QString());
  attachments.Insert(folder.filePath(QStringLiteral("other.vrd")), QStringLiteral("/LAYER:3"), QString());
  attachments.Insert(QStringLiteral("missing.txt"), QString(), QString());
  Select().SelectObject(boss, 0);
  // Item ids count up from the first one, so four attachments fill offsets 0 to 3. Offset 4 has no
  // entry and must be disabled.
  EXPECT_TRUE(Enabled(kDocCmdFirstAttachmentItem + 3));
  EXPECT_FALSE(Enabled(kDocCmdFirstAttachmentItem + 4));

  Doc().OnCommand(kDocCmdFirstAttachmentItem);
  ASSERT_EQ(launcher.urls.size(), 1);
  EXPECT_EQ(launcher.urls[0], QUrl::fromLocalFile(folder.filePath(QStringLiteral("note.txt"))));
  Doc().OnCommand(kDocCmdFirstAttachmentItem + 1);
  ASSERT_EQ(launcher.urls.size(), 2);
  EXPECT_EQ(launcher.urls[1].host(), QStringLiteral("example.com"));
  Doc().OnCommand(kDocCmdFirstAttachmentItem + 2);
  EXPECT_EQ(application.opened, QStringList{folder.filePath(QStringLiteral("other.vrd"))});
  EXPECT_EQ(application.GetLayerToSelect(), 3);
  // Nothing may have been shown so far. This makes the count of 1 after the missing file exact.
  EXPECT_TRUE(frame.notice.messages.empty());
  Doc().OnCommand(kDocCmdFirstAttachmentItem + 3);
  ASSERT_EQ(frame.notice.messages.size(), 1u);
  EXPECT_EQ(frame.notice.messages.back(), LoadResourceString(225));
  // The file exists but the launcher now refuses it, which gives another message than a file that
  // is missing.
  launcher.opens = false;
  Doc().OnCommand(kDocCmdFirstAttachmentItem);
  EXPECT_EQ(frame.notice.messages.back(), LoadResourceString(226));

  // "More" lists every path; Cancel opens nothing, a choice opens that one.
  const int opened = static_cast<int>(launcher.urls.size());
  Doc().OnCommand(kDocCmdMoreAttachments);
  EXPECT_EQ(dialogs.offered.size(), 4);
  EXPECT_EQ(launcher.urls.size(), opened);
  // Index 1 is the web address, which goes to the launcher and so adds one to urls. Index 2 would
  // have gone to the application instead.
  dialogs.moreChoice = 1;
  launcher.opens = true;
  Doc().OnCommand(kDocCmdMoreAttachments);
  EXPECT_EQ(launcher.urls.size(), opened + 1);

  // Launch Attachment opens the first one and shows nothing on failure.
  launcher.opens = false;
  // Earlier failures have left messages behind, so the check compares with this count and not with
  // zero.
  const size_t shown = frame.notice.messages.size();
  Doc().OnCommand(kDocCmdLaunchAttachment);
  EXPECT_EQ(frame.notice.messages.size(), shown);
}

// Uses the real launcher and a real program, and lets the program write down what it received. The
// program's own name holds a blank as well, so the path too must arrive in one piece.
TEST(AttachmentLauncherProgram, AProgramReceivesItsParametersUnchangedWithoutAShell) {
  QTemporaryDir folder;
  const QString program = folder.filePath(QStringLiteral("echo args"));
  const QString output = folder.filePath(QStringLiteral("received.txt"));
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // The script writes one argument a line into a .part file and renames it when it is done. The
  // wait below looks for the final name, so it cannot read a half-written list.
  script.write(
      QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
          .arg(output)
          .toUtf8());
  // Closed before the start, so that the text is on disk and the file is no longer open for
  // writing when the system is asked to run it.
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // Holds characters that a shell would act on. Parameters are to be split at blanks outside
  // double quotes and nothing more: "two words" becomes one argument without its quotes, while '*'
  // keeps its single quotes.
  const QString parameters =
      QStringLiteral("\"two words\" $(touch %1) ;rm \"a|b&c\" '*'").arg(folder.filePath(QStringLiteral("pwned")));
  AnsweringNotice yes;
  EXPECT_GT(AttachmentLauncher::Current().Open(program, parameters, &yes), AttachmentLauncher::kFirstSuccess);
  EXPECT_EQ(yes.questions.size(), 1u);
  // The program runs on its own after Open returns, so the test polls for its output, at most 100
  // times 50 ms, or about five seconds.
  for (int i = 0; i < 100 && !QFile::exists(output); ++i) QTest::qWait(50);
  QFile received(output);
  ASSERT_TRUE(received.open(QIODevice::ReadOnly));
  const QStringList arguments = QString::fromUtf8(received.readAll()).split(u'\n', Qt::SkipEmptyParts);
  EXPECT_EQ(arguments, (QStringList{"two words", "$(touch", folder.filePath(QStringLiteral("pwned")) + ")", ";rm",
                                    "a|b&c", "'*'"}));
  // A shell would have carried out the touch command and left this file behind.
  EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("pwned"))));
  EXPECT_EQ(AttachmentLauncher::Current().Open(folder.filePath(QStringLiteral("none")), QString(), &yes),
            AttachmentLauncher::kFileNotFound);
}

TEST_F(ContentCommands, AnAttachmentThatWouldRunAsAProgramAsksFirst) {
  RecordingLauncher launcher;
  QTemporaryDir folder;
  Doc().SetPathName(folder.filePath(QStringLiteral("plan.vrd")));
  // Writes a file into the test's folder and returns its full path. It uses EXPECT because an
  // ASSERT returns without a value, which a function with a result does not allow.
  const auto make = [&folder](const char* name, const QByteArray& contents, bool executable) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    return file.fileName();
  };
  // The field asks says whether opening the file must put a question first.
  struct Case {
    const char* name;
    QByteArray contents;
    bool executable;
    bool asks;
  };
  // Name, contents and execute bit vary separately, so each reason to ask shows up by itself. The
  // first literal is split after \x7f because the E that follows would otherwise be read as
  // another hex digit.
  const Case cases[] = {
      {"tool", "\x7f" "ELF\x02\x01\x01", true, true},
      {"run.sh", "#!/bin/sh\necho hi\n", false, true},
      {"notes.txt", "#!/bin/sh\necho hi\n", false, true},  // a script under a document's name
      {"launch.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'echo hi'\n", false, true},
      {"report.txt", "quarterly figures\n", false, false},
      {"marked.txt", "plain words\n", true, true},  // the execute bit alone
  };
  Build(kTree);
  Box* boss = BoxOf("Boss.");
  Select().SelectObject(boss, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = make(c.name, c.contents, c.executable);
    AttachmentList& attachments = boss->GetAttachments();
    // Removing -1 empties the list, so the file of this row becomes entry 0, the one both commands
    // open.
    attachments.Remove(-1);
    attachments.Insert(path, QStringLiteral("--now"), QString());
    launcher.urls.clear();
    launcher.programs.clear();
    frame.notice.questions.clear();
    frame.notice.messages.clear();

    // No: nothing starts, nothing is shown as an error.
    frame.notice.answers = {false};
    Doc().OnCommand(kDocCmdFirstAttachmentItem);
    // Rows that need no question open at once on this first command, so the block below is for the
    // others.
    ASSERT_EQ(frame.notice.questions.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_TRUE(frame.notice.questions[0].contains(path));
      EXPECT_TRUE(launcher.urls.isEmpty());
      EXPECT_TRUE(launcher.programs.isEmpty());
      // Declining is the user's choice and not a failure, so no error may appear.
      EXPECT_TRUE(frame.notice.messages.empty());
      // Yes: it opens, a program with its parameters as arguments.
      frame.notice.answers = {true};
      // The second attempt goes through Launch Attachment, so the question is checked on both
      // commands.
      Doc().OnCommand(kDocCmdLaunchAttachment);
    }
    // Exactly one thing was opened in each row, as a file or as a program. For the rows that ask,
    // this also shows that the declined attempt recorded nothing.
    EXPECT_EQ(launcher.urls.size() + launcher.programs.size(), 1);
    if (c.executable) {
      EXPECT_EQ(launcher.lastArguments, QStringList{QStringLiteral("--now")});
    }
  }

  // A web address opens without a question; with no one to ask, a program
  // does not start.
  boss->GetAttachments().Remove(-1);
  boss->GetAttachments().Insert(QStringLiteral("https://example.com/plan"), QString(), QString());
  frame.notice.questions.clear();
  launcher.urls.clear();
  Doc().OnCommand(kDocCmdFirstAttachmentItem);
  EXPECT_TRUE(frame.notice.questions.empty());
  EXPECT_EQ(launcher.urls.size(), 1);
  launcher.programs.clear();
  // The file named tool is still there from the first row. With a null notice there is nobody to
  // agree, so Open answers kDeclined.
  EXPECT_EQ(AttachmentLauncher::Current().Open(folder.filePath(QStringLiteral("tool")), QString(), nullptr),
            AttachmentLauncher::kDeclined);
  EXPECT_TRUE(launcher.programs.isEmpty());
}

TEST_F(ContentCommands, AddPaletteTrimsTheNameAndCollectsTheShapesInListOrder) {
  ShapeLibrary& library = GetShapeLibrary();
  // The library is shared by the whole process and may already hold groups, so the test compares
  // with this count.
  const int groups = library.GetGroupCount();
  Doc().OnCommand(kDocCmdAddPalette);  // Cancel
  EXPECT_EQ(library.GetGroupCount(), groups);
  // Only the blanks at the two ends are to go. Quotes, the semicolon and the inner blanks belong
  // to the name.
  dialogs.paletteName = QStringLiteral("  My \"shapes\" ; rm  ");
  Build(QStringLiteral("Title\r\n\r\n"));
  Doc().OnCommand(kDocCmdAddPalette);  // no boxes: nothing added
  EXPECT_EQ(library.GetGroupCount(), groups);
  Build(kTree);
  // One code for each box in list order, with no attempt to drop repeats. Boxes of the same shape
  // therefore give the same code several times.
  std::vector<int> codes;
  for (Box* box : Model()->GetBoxList()->GetBoxes()) codes.push_back(box->GetFormat().GetShapeCode());
  Doc().OnCommand(kDocCmdAddPalette);
  ASSERT_EQ(library.GetGroupCount(), groups + 1);
  // The new group stands at the end, so its index is the old count.
  EXPECT_EQ(library.GetGroup(groups).name, QStringLiteral("My \"shapes\" ; rm"));
  EXPECT_EQ(library.GetGroup(groups).codes, codes);
}

TEST_F(ContentCommands, AlignUsesCtrlForItsModeAndTheUndoCodeOfTheObjectKind) {
  Build(kTree);
  Box* first = BoxOf("First.");
  Box* second = BoxOf("Second.");
  first->SetCenter({100, 100});
  second->SetCenter({300, 250});
  Select().SelectObject(second, 0);
  EXPECT_FALSE(Enabled(kDocCmdAlignLeft));
  Select().SelectObject(first, Selection::kShiftHeld);
  // Two boxes are selected, and the current one sets the edge. Making First current means that
  // Second is the box that moves.
  Select().SetCurrentAndRedraw(first);
  ASSERT_TRUE(Enabled(kDocCmdAlignLeft));
  for (const bool ctrl : {false, true}) {
    // Puts the box back and clears both kinds of move, or the second round would start out aligned
    // and show nothing.
    second->SetCenter({300, 250});
    second->SetBoxMove({});
    second->SetClusterMove({});
    CZorbDoc::OverrideControlKey(ctrl);
    mainWindow.heard.clear();
    Doc().OnCommand(kDocCmdAlignLeft + 3);  // top
    EXPECT_EQ(LastUndo(), kUndoAlignBoxes);
    EXPECT_EQ(second->GetRect().top, first->GetRect().top) << ctrl;
    // Without Ctrl the box moves alone, with Ctrl its cluster moves.
    EXPECT_EQ(second->GetBoxMove() != Point(), !ctrl) << ctrl;
    // The main window hears the id of the command that ran, here the fourth of the align group.
    ASSERT_NE(mainWindow.Last(kMsgAlignCommand), nullptr);
    EXPECT_EQ(mainWindow.Last(kMsgAlignCommand)->wParam, WPARAM(kDocCmdAlignLeft + 3));
  }
}

TEST_F(ContentCommands, TablesAndSuperHeadersTakeTheDialogsValuesAfterTheirUndoStep) {
  Build(kTree);
  DeploymentTableList* tables = Model()->GetDeploymentTables();
  Doc().OnCommand(kDocCmdInsertTable);  // Cancel
  Doc().OnCommand(kDocCmdVerticalSuperHeader);
  // Both dialogs were cancelled, so neither command may leave a table.
  EXPECT_EQ(tables->CountObjects(), 0);
  dialogs.table = true;
  Doc().OnCommand(kDocCmdInsertTable);
  ASSERT_EQ(tables->CountObjects(), 1);
  EXPECT_EQ(LastUndo(), kUndoCreateTable);
  auto* table = dynamic_cast<DeploymentTable*>(tables->Last());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetRows(), 2);
  EXPECT_EQ(table->GetColumns(), 5);
  dialogs.headers = 4;
  Doc().OnCommand(kDocCmdVerticalSuperHeader);
  Doc().OnCommand(kDocCmdHorizontalSuperHeader);
  ASSERT_EQ(tables->CountObjects(), 3);
  // The list keeps the order of creation: the table at 0, the vertical header at 1 and the
  // horizontal one at 2.
  auto* vertical = dynamic_cast<DeploymentTable*>(tables->SetPosition(1));
  auto* horizontal = dynamic_cast<DeploymentTable*>(tables->SetPosition(2));
  ASSERT_TRUE(vertical && horizontal);
  // The same answer of 4 becomes rows in the vertical header and columns in the horizontal one.
  EXPECT_EQ(vertical->GetRows(), 4);
  EXPECT_EQ(horizontal->GetColumns(), 4);
  // One step for each of the three insertions; the cancelled commands added none.
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 3);
}

TEST_F(ContentCommands, EnableRulesFollowTheStateOfTheDocument) {
  Build(kTree);
  Box* boss = BoxOf("Boss.");
  // Each row starts from the reset state, and set changes only what the row is about.
  struct Case {
    const char* name;
    std::function<void()> set;
    CommandId id;
    bool enabled;
  };
  // The render mode is not part of the frame, so it must be put back by hand. Without this a row
  // that sets printing would disable commands in the rows after it.
  const auto reset = [&] {
    SetRenderMode(kRenderScreen);
    frame.Controller().SetAnalyzerMode(0);
    frame.ShowRightView(frame.editor);
    Select().SelectObject(nullptr, 0);
  };
  const std::vector<Case> cases = {
      {"rebuild", [] {}, kDocCmdRebuild, true},
      {"rebuild printing", [] { SetRenderMode(kRenderPrint); }, kDocCmdRebuild, false},
      {"rebuild data view", [&] { frame.ShowRightView(frame.data); }, kDocCmdRebuild, false},
      {"rebuild analyzer", [&] { frame.Controller().SetAnalyzerMode(1); }, kDocCmdRebuild, false},
      {"notes without box", [] {}, kDocCmdInsertNotes, false},
      {"notes on box", [&] { Select().SelectObject(boss, 0); }, kDocCmdInsertNotes, true},
      {"notes printing",
       [&] {
         Select().SelectObject(boss, 0);
         SetRenderMode(kRenderPrint);
       },
       kDocCmdInsertNotes, false},
      {"attach on box", [&] { Select().SelectObject(boss, 0); }, kDocCmdAttachUrl, true},
      {"attach without box", [] {}, kDocCmdAttachApplication, false},
      {"launch without attachment", [&] { Select().SelectObject(boss, 0); }, kDocCmdLaunchAttachment, false},
      {"table", [] {}, kDocCmdInsertTable, true},
      {"table analyzer", [&] { frame.Controller().SetAnalyzerMode(1); }, kDocCmdInsertTable, false},
      {"find printing", [] { SetRenderMode(kRenderPrint); }, kDocCmdFind, false},
      {"align one", [&] { Select().SelectObject(boss, 0); }, kDocCmdAlignLeft, false},
      {"set text", [] {}, kDocCmdSetTextToDiagram, true},
      {"palette", [] {}, kDocCmdAddPalette, true},
  };
  for (const Case& c : cases) {
    reset();
    c.set();
    EXPECT_EQ(Enabled(c.id), c.enabled) << c.name;
  }
  // Run once more after the last row, so that the state does not reach other tests.
  reset();
}

// Stands for the Box Information window and keeps what it hears.
class InformationStandIn : public ToolWindow {
 public:
  // Messages are detached while heard still exists. Members die after this body has run, and a
  // message arriving then would reach a destroyed target.
  ~InformationStandIn() override { DetachMessages(); }
  void SetTarget(DiagramObject*) override {}
  bool HasWindow() const override { return true; }
  Rect GetWindowRect() const override { return {}; }
  void MoveWindow(const Rect&) override {}
  void TakeFocus() override {}
  void ShowNormal() override {}
  void Close() override {}
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override { return heard.OnMessage(id, wParam, lParam); }
  HearingTarget heard;
};

TEST_F(ContentCommands, TheBoxInformationCommandsOpenTheirPageThroughTheWindowList) {
  auto window = std::make_unique<InformationStandIn>();
  InformationStandIn* stand = window.get();
  // The factory hands out the same bare pointer each time; the object belongs to the unique_ptr
  // above.
  WindowList::Global().RegisterFactory(kBoxInformationWindow, [stand](MessageTarget*) { return stand; });
  Build(kTree);
  Select().SelectObject(BoxOf("Boss."), 0);
  // The two attach commands share page 2 and differ only in the kind. Each row differs from the
  // one before it in page or kind, so a message left over from the previous command would not
  // pass.
  const struct {
    CommandId id;
    WPARAM page;
    LPARAM kind;
  } pages[] = {{kDocCmdNotes, 0, 0},
               {kDocCmdData, 1, 0},
               {kDocCmdProcessInformation, 3, 0},
               {kDocCmdAttachApplication, 2, 1},
               {kDocCmdAttachUrl, 2, 5}};
  for (const auto& p : pages) {
    Doc().OnCommand(p.id);
    const Heard* heard = stand->heard.Last(kMsgShowInfoPage);
    ASSERT_NE(heard, nullptr) << p.id;
    EXPECT_EQ(heard->wParam, p.page) << p.id;
    EXPECT_EQ(heard->lParam, p.kind) << p.id;
  }
  window.reset();
  // The old factory still holds the pointer to the window just destroyed. The empty one replaces
  // it, so no later test can be given that object.
  WindowList::Global().RegisterFactory(kBoxInformationWindow, {});
}

}  // namespace
}  // namespace vorrel::test
