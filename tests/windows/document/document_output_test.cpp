// The document's output: Export by file type with its question, script
// text, metafiles and pictures of the current layer, step tables, the HTML
// publication of every layer and Print Box Information.

#include "windows/document/document_window_frame.h"

#include "engine/data/export_settings.h"
#include "engine/document/document_dialogs.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/page_layout.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/platform/work_files.h"
#include "engine/util/file_dialog_runner.h"
#include "engine/util/file_dialog_settings.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/metafile_player.h"
#include "engine/view/undo_step.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

// The export dialog answered with a name, the filter chosen and the
// datasheet entry.
class AnsweringFileDialog : public FileDialogRunner {
 public:
  FileDialogResult Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogResult result;
    // An empty path answers as a cancelled dialog. The result still carries one entry in paths, so
    // a caller has to look at accepted first.
    result.accepted = !path.isEmpty();
    result.paths = {path};
    result.filterIndex = filterIndex;
    result.datasheetChosen = datasheet;
    return result;
  }
  QString path;
  int filterIndex = 1;
  int datasheet = 0;
  std::vector<FileDialogRequest> requests;
};

// The output dialogs answered as a test says; everything else cancelled.
class OutputDialogs : public CancellingDialogs {
 public:
  bool RunPrintBoxInformation(BoxInformationChoice& choice) override {
    // Copied before the ticks are set, so offered holds what the document said exists and not the
    // answer.
    offered = choice;
    // Ticks all three kinds whether or not they exist, which leaves it to the document to drop the
    // missing ones.
    choice.notes = choice.attachments = choice.data = tickAll;
    return boxInformationOk;
  }
  void RunPreviewBoxInformation(const QString& path, int mask) override {
    previewMask = mask;
    previewPath = path;
    // The bytes are read while the preview is open, because the document removes this work file
    // afterwards.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) previewBytes = file.readAll();
  }
  bool RunExportDiagramLogic(ExportSettings& settings, const QString& path) override {
    // Noted for cancelled runs as well, so the list counts how often the step table dialog was
    // reached.
    logicPaths.append(path);
    // The step column comes first, and the header checks on the exported tables rely on that.
    settings.columns = {kColumnStep, kColumnBoxText};
    return logicOk;
  }
  void OpenExportedFile(const QString& path) override { opened.append(path); }
  void BeginProgress(const QString&, int maximum) override { progressMaximum = maximum; }
  void StepProgress() override { ++progressSteps; }

  BoxInformationChoice offered;
  bool tickAll = true;
  bool boxInformationOk = true;
  // Stays -1 while no preview has been shown, and tests set it back before checking that none
  // appears.
  int previewMask = -1;
  QString previewPath;
  QByteArray previewBytes;
  QStringList logicPaths;
  bool logicOk = true;
  QStringList opened;
  int progressMaximum = -1;
  int progressSteps = 0;
};

// A file that cannot be opened reads as empty, so a check against an empty result cannot tell a
// missing file from an empty one.
QByteArray ReadOutputFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocumentOutput : public DocumentWindowTest {
 protected:
  // The number of views is passed on to the frame. With the default the frame has all of them, and
  // the script text tests ask for the diagram alone.
  explicit DocumentOutput(int views = CZorbDoc::kViewCount) : frame(views) {
    FileDialogRunner::SetCurrent(&fileDialog);
    frame.document.SetDialogs(&dialogs);
    frame.ShowEditorPane();
    // One tree of three boxes, Boss above First and Second, is the content that the exports look
    // for.
    frame.Build(QStringLiteral("T\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"));
    GetFileDialogSettings().outputFilePerPage = 0;
  }
  ~DocumentOutput() override {
    // The file dialog settings and the current runner are shared by the whole process, so both are
    // put back. Otherwise the next test would export through a dialog that no longer exists.
    GetFileDialogSettings() = FileDialogSettings();
    frame.document.SetDialogs(nullptr);
    FileDialogRunner::SetCurrent(nullptr);
  }
  QString Path(const QString& name) const { return dir.filePath(name); }
  // Lists files only, sorted by name. Folders are left out, so a folder created by a test does not
  // appear.
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
  // Export with the name typed into the dialog.
  void Export(const QString& name, int datasheet = 0) {
    fileDialog.path = Path(name);
    fileDialog.datasheet = datasheet;
    frame.document.OnCommand(kDocCmdExport);
  }

  QTemporaryDir dir;
  AnsweringFileDialog fileDialog;
  OutputDialogs dialogs;
  // Declared last and so destroyed first, while the dialogs and the temporary folder it was given
  // still exist.
  TestDocumentFrame frame;
};

// --- Export.

TEST_F(DocumentOutput, ExportChoosesTheOutputByTheNamesTypeInAnyCase) {
  struct Case {
    const char* name;
    QByteArray starts;  // the file's first bytes
  };
  // The header starts with the quoted name of the step column and a comma, since the answered
  // dialog puts that column first and another after it.
  const QByteArray csvHeader = '"' + StepTableColumnName(kColumnStep).toUtf8() + "\",";
  // The metafile rows give a length because their bytes include zeros, and a plain literal would
  // end at the first one. Upper-case endings appear beside lower-case ones to show that the type
  // is chosen without regard to case.
  const Case cases[] = {
      {"s.txt", "T\r\n"},
      {"s.TXT", "T\r\n"},
      {"s.vrl", "T"},
      {"m.emf", QByteArray("\x01\0\0\0", 4)},
      {"m.EMF", QByteArray("\x01\0\0\0", 4)},
      {"p.png", "\x89PNG"},
      {"p.JPG", "\xff\xd8"},
      {"p.bmp", "BM"},
      {"c.csv", csvHeader},
      {"x.xml", "<?xml"},
      {"x.vrx", "<?xml"},
  };
  for (const Case& c : cases) {
    frame.notice.questions.clear();
    // One answer is supplied per export, matching the one question each successful export asks.
    frame.notice.answers = {true};
    dialogs.opened.clear();
    Export(QString::fromLatin1(c.name));
    const QByteArray bytes = ReadOutputFile(Path(QString::fromLatin1(c.name)));
    EXPECT_TRUE(bytes.startsWith(c.starts)) << c.name << ": " << bytes.left(16).toHex().toStdString();
    ASSERT_EQ(frame.notice.questions.size(), 1u) << c.name;
    // The whole text is compared, so a change of wording in the document has to be made here too.
    EXPECT_EQ(frame.notice.questions.front(),
              "Sucessfully exported to:\r\n" + Path(QString::fromLatin1(c.name)) + "\r\nWould you like to open it?");
    EXPECT_EQ(dialogs.opened, QStringList{Path(QString::fromLatin1(c.name))}) << c.name;
  }
  EXPECT_EQ(fileDialog.requests.front().title, "Export To:");
  EXPECT_TRUE(frame.notice.messages.empty());
}

TEST_F(DocumentOutput, ExportOffersTheDocumentNameWithoutExtensionOrFolder) {
  struct Case {
    const char* pathName;
    const char* title;
    const char* proposed;
  };
  // The dot in the folder a.b must not be taken for the start of an extension, and in two.dots.vrd
  // only the last part goes. The rows with an empty path name show that the title then supplies
  // the name.
  for (const Case& c : {Case{"", "Untitled", "Untitled"}, Case{"/home/a.b/Plan.vrd", "Plan.vrd", "Plan"},
                        Case{"/home/a.b/Plan", "Plan", "Plan"}, Case{"", "two.dots.vrd", "two.dots"}}) {
    frame.document.SetPathName(QString::fromLatin1(c.pathName));
    // Set after the path name, so the title of the row stands whatever SetPathName does to it.
    frame.document.SetTitle(QString::fromLatin1(c.title));
    Export(QString());
    EXPECT_EQ(fileDialog.requests.back().fileName, QString::fromLatin1(c.proposed)) << c.pathName << c.title;
  }
  EXPECT_TRUE(Files().isEmpty()) << "a cancelled dialog exports nothing";
}

TEST_F(DocumentOutput, ExportThatCannotWriteShowsWhyAndNeverAsks) {
  const QString good = Path("keep.txt");
  {
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("good");
  }
  // A folder in the file's place cannot be written over, whoever runs this.
  ASSERT_TRUE(QDir(dir.path()).mkdir("busy.png"));
  // The first name uses an existing file as a folder, the next three lie in a folder that does not
  // exist, one for each kind of writer, and the last is taken by a folder.
  for (const char* name : {"keep.txt/s.txt", "missing/s.txt", "missing/p.png", "missing/m.emf", "busy.png"}) {
    frame.notice.messages.clear();
    Export(QString::fromLatin1(name));
    EXPECT_TRUE(frame.notice.questions.empty()) << name;
    ASSERT_EQ(frame.notice.messages.size(), 1u) << name;
    EXPECT_TRUE(frame.notice.messages.front().startsWith("The document was not exported:")) << name;
  }
  EXPECT_EQ(ReadOutputFile(good), "good") << "a failed export keeps the file that was there";
  // Only the earlier file remains, so no failed export left a partial one behind. The folder
  // busy.png is not listed, since Files() skips folders.
  EXPECT_EQ(Files(), QStringList{"keep.txt"});
}

TEST_F(DocumentOutput, SpreadsheetExportShowsTheDataViewForTheDatasheetAndTheEditorAfter) {
  // The step table dialog is cancelled, so neither pass writes a file and no question follows.
  dialogs.logicOk = false;
  for (int datasheet : {1, 0}) {
    frame.heard.clear();
    Export(QStringLiteral("d.xls"), datasheet);
    std::vector<WPARAM> commands;
    for (const Heard& heard : frame.heard)
      if (heard.id == kMsgCommand) commands.push_back(heard.wParam);
    // With the datasheet chosen, the view is switched first and the Editor is brought back after
    // it. Without it, only the return to the Editor is sent.
    const std::vector<WPARAM> expected =
        datasheet ? std::vector<WPARAM>{32793, kCmdEditorView} : std::vector<WPARAM>{kCmdEditorView};
    EXPECT_EQ(commands, expected) << datasheet;
  }
  EXPECT_EQ(dialogs.logicPaths, QStringList{Path("d.xls")}) << "the step table only without the datasheet";
  EXPECT_TRUE(frame.notice.questions.empty()) << "nothing was written";
}

TEST_F(DocumentOutput, XmlExportKeepsTheCurrentLayer) {
  frame.document.OnCommand(kDocCmdCreateLayer);
  frame.document.OnCommand(kDocCmdCreateLayer);
  // The middle one of three layers is neither the first nor the last, so an export that walked the
  // layers and stopped at either end would be noticed.
  frame.document.ActivateLayer(1, false);
  Export(QStringLiteral("all.xml"));
  EXPECT_EQ(frame.CurrentIndex(), 1);
  EXPECT_TRUE(ReadOutputFile(Path("all.xml")).contains("Layer 3"));
}

// --- Script text.

class ScriptTextOutput : public DocumentOutput {
 protected:
  // The diagram view only: the layer's text is what an Editor would hold.
  ScriptTextOutput() : DocumentOutput(1) {}
};

TEST_F(ScriptTextOutput, EveryLineEndBecomesOneCrLfAndNothingFollowsTheLastLine) {
  struct Case {
    const char* text;
    const char* written;
  };
  // A line feed, a carriage return or the pair counts as one end. In the fourth row the pair, the
  // lone line feed and the final carriage return make three ends, so three pairs are written. The
  // last one comes from the text itself, as the first row ends without any.
  for (const Case& c : {Case{"A\r\nB", "A\r\nB"}, Case{"A\nB", "A\r\nB"}, Case{"A\rB", "A\r\nB"},
                        Case{"A\r\n\nB\r", "A\r\n\r\nB\r\n"}, Case{"", ""}}) {
    frame.document.GetCurrentModel()->SetScriptText(QString::fromLatin1(c.text));
    ASSERT_EQ(frame.document.ExportScriptText(Path("s.txt"), kFileTypeText), 0);
    EXPECT_EQ(ReadOutputFile(Path("s.txt")), QByteArray(c.written)) << c.text;
  }
  // A folder that does not exist gives -1, where a written file gives 0.
  EXPECT_EQ(frame.document.ExportScriptText(Path("none/s.txt"), kFileTypeText), -1);
}

TEST_F(DocumentOutput, OldReleaseTextComesFromTheEditorTextOnceApplied) {
  // Changes the Editor only; the layer still holds the Boss script. The export has to apply the
  // new text before writing, or Boss would be found in the file.
  frame.editor->SetScriptText(QStringLiteral("T\r\n\r\n[TREE]\r\nChief.\r\n\tHelper.\r\n"));
  ASSERT_EQ(frame.document.ExportScriptText(Path("s.vrl"), kFileTypeOldRelease), 0);
  const QByteArray bytes = ReadOutputFile(Path("s.vrl"));
  EXPECT_TRUE(bytes.contains("Chief.\r\n\tHelper.")) << bytes.toStdString();
  EXPECT_FALSE(bytes.contains("Boss"));
  EXPECT_EQ(frame.document.GetCurrentModel()->GetScriptText(), frame.editor->ReadScriptText())
      << "the layer took the Editor's text";
}

// --- Metafiles and pictures.

class PageOutput : public DocumentOutput {
 protected:
  // Fixes the page at 300 by 200, so the size of a per-page metafile can be checked, and then sets
  // how many pages lie across and down.
  void Grid(int across, int down) {
    PageGrid& grid = frame.document.GetCurrentModel()->GetPageGrid();
    grid.SetPageSize(300, 200);
    grid.SetColumnsRows(across, down);
  }
};

TEST_F(PageOutput, OneMetafileCoversTheObjectsWithTheirMargin) {
  ASSERT_EQ(frame.document.ExportMetafile(Path("m.emf"), 0, 0), 0);
  const QByteArray bytes = ReadOutputFile(Path("m.emf"));
  ASSERT_TRUE(EnhancedMetafile::IsEnhancedMetafile(bytes));
  Rect extent = frame.document.GetCurrentModel()->GetExtent();
  // Adds 15 on every side, so the width and the height each grow by 30: an extent of 200 by 100
  // would give 230 by 130.
  extent.InflateRect(15, 15);
  EXPECT_EQ(EnhancedMetafile::GetBoundsSize(bytes), Size(extent.Width(), extent.Height()));
  // An independent reader finds the boxes' texts.
  const QByteArray svg = ConvertEnhancedMetafileToSvg(bytes);
  for (const char* text : {"Boss", "First", "Second"}) EXPECT_TRUE(svg.contains(text)) << text;
}

TEST_F(PageOutput, MetafilesPerPageAreNamedAcrossFirstAndCoverTheirPage) {
  struct Case {
    int across, down;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 1}}) {
    // Files of the previous grid would spoil the listing, since four pages come before three.
    // Removing the contents also removes the folder itself, so it is created again.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    Grid(c.across, c.down);
    ASSERT_EQ(frame.document.ExportGraphics(Path("out.EMF"), 1, 0), 0);
    QStringList expected;
    // The page number goes before the extension, whose case is kept, and even a single page gets
    // one. The listing is sorted by name, which agrees with this order only below ten pages, as
    // page10 would sort before page2.
    for (int i = 1; i <= c.across * c.down; ++i) expected << QStringLiteral("out_page%1.EMF").arg(i);
    EXPECT_EQ(Files(), expected) << c.across << "x" << c.down;
    const QByteArray first = ReadOutputFile(Path("out_page1.EMF"));
    EXPECT_EQ(EnhancedMetafile::GetBoundsSize(first), Size(300, 200));
    EXPECT_TRUE(ConvertEnhancedMetafileToSvg(first).contains("Boss")) << "the first page holds the boxes";
  }
}

TEST_F(PageOutput, PicturesByExtensionOnePerPageWithHeaderAndFooter) {
  // The listing of the work folder is taken before any export, so that files already there do not
  // count as leftovers.
  const QStringList before = QDir(WorkFolderPath()).entryList(QDir::Files);
  for (const char* name : {"p.png", "p.jpg", "p.bmp"}) {
    ASSERT_EQ(frame.document.ExportGraphics(Path(QString::fromLatin1(name)), 0, 0), 0);
    EXPECT_FALSE(QImage(Path(QString::fromLatin1(name))).isNull()) << name;
  }
  EXPECT_EQ(QImageReader(Path("p.jpg")).format(), "jpeg");
  EXPECT_EQ(QImageReader(Path("p.bmp")).format(), "bmp");

  Grid(2, 1);
  PageLayout& layout = frame.Layers().GetPageLayout();
  layout.options.header.SetLineTexts(0, "Left", "Head", "");
  layout.options.footer.SetLineTexts(0, "", "Foot", "");
  ASSERT_EQ(frame.document.ExportGraphics(Path("pages.png"), 1, 0), 0);
  Size body;
  layout.GetBodySize(&body, 0);
  // Each picture is as high as the page body with the header and footer bands added, so a picture
  // of the body alone would be too short.
  for (const char* name : {"pages_page1.png", "pages_page2.png"})
    EXPECT_EQ(QImage(Path(QString::fromLatin1(name))).height(),
              body.cy + layout.GetHeaderBandHeight() + layout.GetFooterBandHeight())
        << name;
  EXPECT_EQ(QDir(WorkFolderPath()).entryList(QDir::Files), before) << "no work file is left";
  // An extension without a picture format is refused with -1, and no file of that name is created.
  EXPECT_EQ(frame.document.ExportGraphics(Path("p.unknown"), 0, 0), -1);
  EXPECT_FALSE(QFile::exists(Path("p.unknown")));
}

TEST_F(PageOutput, ExportPerPageOnlyWhenChosenAndNamesTheFilesItWrote) {
  Grid(2, 2);
  // The box is ticked for both exports below; only the filter chosen decides whether it takes
  // effect.
  GetFileDialogSettings().outputFilePerPage = 1;
  frame.notice.answers = {true, true};

  // Typed under a filter that does not show "Output File per Page": the
  // one file the name says.
  fileDialog.filterIndex = 1;
  Export(QStringLiteral("one.emf"));
  EXPECT_EQ(Files(), QStringList{"one.emf"});
  ASSERT_EQ(frame.notice.questions.size(), 1u);
  EXPECT_TRUE(frame.notice.questions.front().contains(Path("one.emf")));

  // The metafile filter shows the ticked box: one file per page, and the
  // report names them, their count and their folder, never the typed name.
  QFile::remove(Path("one.emf"));
  frame.notice.questions.clear();
  fileDialog.filterIndex = FileFilterList::kFirstPageImageFilter;
  Export(QStringLiteral("exp1.emf"));
  const QStringList pages = {"exp1_page1.emf", "exp1_page2.emf", "exp1_page3.emf", "exp1_page4.emf"};
  EXPECT_EQ(Files(), pages);
  ASSERT_EQ(frame.notice.questions.size(), 1u);
  const QString report = frame.notice.questions.front();
  // A grid of 2 by 2 gives the 4 in the text. The names are joined in page order, and the folder
  // is written with the platform's separators.
  EXPECT_EQ(report, "Sucessfully exported to:\r\n4 files, one per page, in the folder " +
                        QDir::toNativeSeparators(dir.path()) + ":\r\n" + pages.join(", ") +
                        "\r\nWould you like to open it?");
  EXPECT_EQ(frame.document.GetLastExportedFiles().size(), 4);
  // With several files written, the folder is opened and not one of the pages.
  EXPECT_EQ(dialogs.opened.last(), QFileInfo(Path("exp1_page1.emf")).absolutePath());
}

// --- Step tables.

TEST_F(DocumentOutput, StepTableAsksToExpandCollapsedBoxesFirst) {
  Box* boss = frame.BoxOf("Boss.");
  ASSERT_NE(boss, nullptr);
  frame.Controller().ToggleCollapse(boss);
  // Collapsing may have left a step of its own. Starting from an empty list lets a count of 0
  // prove that a refusal expanded nothing.
  frame.Controller().GetUndoManager().Clear();
  ASSERT_TRUE(frame.document.GetCurrentModel()->HasCollapsedBoxes());

  // Answering no ends the export with -1 before the column dialog is reached.
  frame.notice.answers = {false};
  EXPECT_EQ(frame.document.ExportStepTable(Path("t.csv")), -1);
  EXPECT_TRUE(dialogs.logicPaths.isEmpty());
  EXPECT_EQ(frame.Controller().GetUndoManager().GetUndoCount(), 0);

  frame.notice.answers = {true};
  // The question is answered with yes and the column dialog is cancelled. The boxes stay expanded
  // and the expansion remains as an undo step, although no table is written.
  dialogs.logicOk = false;
  EXPECT_EQ(frame.document.ExportStepTable(Path("t.csv")), -1) << "Cancel";
  EXPECT_FALSE(frame.document.GetCurrentModel()->HasCollapsedBoxes());
  EXPECT_EQ(frame.Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoExpandAll);
  RunEventLoop();
  dialogs.logicOk = true;
  // Here 1 means written, 0 below means the writer failed and -1 above means the user declined.
  // ExportGraphics and ExportScriptText differ: they return 0 for success.
  EXPECT_EQ(frame.document.ExportStepTable(Path("t.csv")), 1);
  EXPECT_TRUE(ReadOutputFile(Path("t.csv")).startsWith('"' + StepTableColumnName(kColumnStep).toUtf8() + '"'));
  // One question came from the refused call and one from the accepted call. Later exports find
  // nothing collapsed and do not ask.
  EXPECT_EQ(frame.notice.questions.size(), 2u) << "the question came once, for the collapsed boxes";
  EXPECT_EQ(frame.document.ExportStepTable(Path("no/t.csv")), 0) << "the writer's own result";
}

// --- Publishing.

TEST_F(DocumentOutput, PublishingExportsEveryLayerInOrderAndKeepsTheCurrentOne) {
  frame.document.OnCommand(kDocCmdCreateLayer);
  frame.document.OnCommand(kDocCmdCreateLayer);
  frame.document.ActivateLayer(1, false);
  HtmlExporter& exporter = GetHtmlExporter();
  HtmlExportOptions& options = GetHtmlExportOptions();
  // The options are shared by the whole process, so a copy is kept and put back at the end, and
  // the exporter's pages are cleared with it.
  const HtmlExportOptions saved = options;
  options.outputFolder = dir.path();
  options.filePerPage = 0;
  exporter.ClearPages();
  frame.document.OnPublishToHtml();
  EXPECT_TRUE(exporter.GetPages().isEmpty()) << "a document never saved has no page names";

  // Setting a path name is enough; no file is saved. Plan.vrd becomes PLAN in upper case, followed
  // by the layer number in two digits, so the first page is PLAN_LAYER01.HTML.
  frame.document.SetPathName(Path("Plan.vrd"));
  frame.document.OnPublishToHtml();
  for (const char* page : {"PLAN_LAYER01.HTML", "PLAN_LAYER02.HTML", "PLAN_LAYER03.HTML"})
    EXPECT_TRUE(exporter.GetPages().contains(Path(page))) << page;
  EXPECT_TRUE(QFileInfo::exists(Path("PLAN_LAYER03.JPG")));
  EXPECT_EQ(exporter.GetLayerTotal(), 3);
  EXPECT_EQ(exporter.GetPublishCounter(), 3);
  // Six for three layers, which is two steps per layer, and the steps made must reach the
  // announced maximum.
  EXPECT_EQ(dialogs.progressMaximum, 6);
  EXPECT_EQ(dialogs.progressSteps, 6);
  EXPECT_EQ(frame.CurrentIndex(), 1);
  options = saved;
  exporter.ClearPages();
}

// --- Box information.

TEST_F(DocumentOutput, BoxInformationOffersOnlyWhatExistsAndRemovesItsWorkFile) {
  dialogs.tickAll = true;
  // Nothing exists yet, so although every kind is ticked there is nothing to print: a message
  // appears and no preview is opened.
  frame.document.OnCommand(kDocCmdPrintBoxInformation);
  EXPECT_FALSE(dialogs.offered.notesExist || dialogs.offered.attachmentsExist || dialogs.offered.dataExist);
  EXPECT_EQ(frame.notice.messages, std::vector<QString>{"Nothing is selected"});
  EXPECT_EQ(dialogs.previewMask, -1);

  frame.BoxOf("First.")->SetNotes(QStringLiteral("a note"));
  // A field without any values is enough for the document to offer data.
  auto field = std::make_unique<DataField>();
  field->SetName(QStringLiteral("Cost"));
  frame.document.GetCurrentModel()->GetDataFields().AddField(std::move(field));
  frame.document.OnCommand(kDocCmdPrintBoxInformation);
  EXPECT_TRUE(dialogs.offered.notesExist);
  EXPECT_FALSE(dialogs.offered.attachmentsExist);
  EXPECT_TRUE(dialogs.offered.dataExist);
  // Notes count 1 and data 4, so the mask is 5. The attachments were ticked by the dialog but add
  // no bit.
  EXPECT_EQ(dialogs.previewMask, 1 | 4) << "ticked attachments that do not exist count for nothing";
  // The work file holds 16-bit text, so the number of characters is half the number of bytes.
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(dialogs.previewBytes.constData()),
                                 dialogs.previewBytes.size() / 2)
                  .contains("a note"));
  EXPECT_TRUE(dialogs.previewPath.startsWith(WorkFolderPath()));
  // The file was there during the preview, as the bytes read then show, and is gone once the
  // command returns.
  EXPECT_FALSE(QFile::exists(dialogs.previewPath));

  // The earlier preview left 5 here, so it is reset for the Cancel check to mean something.
  dialogs.previewMask = -1;
  dialogs.boxInformationOk = false;
  frame.document.OnCommand(kDocCmdPrintBoxInformation);
  EXPECT_EQ(dialogs.previewMask, -1) << "Cancel";
}

}  // namespace
}  // namespace vorrel::test
