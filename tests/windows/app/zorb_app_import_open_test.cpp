// Comma-separated tables, workbooks, dBase tables, documents of the
// embeddable control and scripts opened through File Open into new document
// windows, with the program's own importers: a script compiled once into its
// diagram, its syntax warnings shown once, and the Editor, the diagram, the
// undo state and the modified flag as a user finds them after the open.

#include "../../../bench/generated_scripts.h"
#include "engine/document/document_stream.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/dbase_converter.h"
#include "engine/model/line_list.h"
#include "engine/platform/window_messages.h"
#include "engine/platform/work_files.h"
#include "engine/script/editor_partner.h"
#include "engine/script/rich_text_editor.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_text_lines.h"
#include "engine/util/workbook_writer.h"
#include "engine/view/view_controller.h"
#include "scriptlib/source_files.h"
#include "windows/app/zorb_app.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/script/edit_view_base.h"

#include <QTextBlock>
#include <QTextCursor>

namespace vorrel::test {
namespace {

class ZorbAppImportOpen : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(1000, 700);
    frame->show();
  }
  static QStringList LayerNames(CChildFrame& child) {
    LayerList& layers = child.GetView().GetController().GetLayerList();
    QStringList names;
    for (int i = 0; i < layers.GetLayerCount(); ++i) names.append(layers.GetAt(i)->GetName());
    return names;
  }
  static QStringList Texts(CChildFrame& child) {
    QStringList texts;
    for (const Box* box : child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
      texts.append(box->GetTextWithoutPrefix());
    return texts;
  }

  CMainFrame* frame = nullptr;
};

TEST_F(ZorbAppImportOpen, EachTypeOpensAsANewChangedDocumentWithItsContent) {
  // The stand-in conversion library lies in the program folder.
  ASSERT_TRUE(QFile::copy(QStringLiteral(SCRIB32_STANDIN),
                          programDir.filePath(QLatin1StringView(DbaseConverter::kLibraryName))));
  qputenv("VORREL_STANDIN_SCENARIO", "tree");
  const QString csv = Write(QStringLiteral("plan.csv"),
                            "\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Layer\"\r\n"
                            "\"S1\",\"Take order\",\"NONE\",\"NONE\",\"Orders\"\r\n"
                            "\"T1\",\"Count\",\"NONE\",\"NONE\",\"Stock\"\r\n");
  WorkbookWriter workbook;
  WorkbookWriter::Sheet& sheet = workbook.AddSheet(QStringLiteral("Sales"));
  const QStringList header{"Step", "BoxText", "Parent", "Options",
                           "VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION"};
  const QStringList row{"START", "Call", "NONE", "NONE"};
  for (int c = 0; c < header.size(); ++c) sheet.SetCell(0, c, header[c]);
  for (int c = 0; c < row.size(); ++c) sheet.SetCell(1, c, row[c]);
  const QString xls = files.filePath(QStringLiteral("sales.xls"));
  ASSERT_TRUE(workbook.Save(xls));
  CZorbDoc source;
  source.OnNewDocument();
  source.GetViewController().SetScriptAndApply(QStringLiteral("Plan\r\n\r\nFirst.\r\n"));
  const QString xvd = Write(QStringLiteral("control.xvd"), WriteDocumentStream(source.GetLayers()).contents);
  const QString dbf = Write(QStringLiteral("orders.dbf"), "dBase table");

  const struct {
    QString path;
    QStringList layers;
    QStringList texts;
  } cases[] = {
      {csv, {"Orders", "Stock"}, {"Take order."}},
      {xls, {"Sales"}, {"Call."}},
      {xvd, {"Layer 1"}, {"First."}},
      {dbf, {"Layer 1"}, {"Root\\", "B caf\u00e9\\", "\\", "A\\", "A1\\", "Loose\\"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const int before = static_cast<int>(app.GetDocumentFrames().size());
    CChildFrame* opened = app.OpenDocumentFile(c.path);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<int>(app.GetDocumentFrames().size()), before + 1);
    EXPECT_EQ(LayerNames(*opened), c.layers);
    EXPECT_EQ(Texts(*opened), c.texts);
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(opened->GetDocument().GetPathName().isEmpty());
  }
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  qunsetenv("VORREL_STANDIN_SCENARIO");
}

TEST_F(ZorbAppImportOpen, ADbaseTableOpensThroughTheRealLibraryAsATreeOfItsRecords) {
  // The library lies beside the program in the build's output folder.
  SetProgramDirectory(QStringLiteral(SCRIB32_FOLDER));
  scrib::test::DbaseTable keyed;
  keyed.Field("VORREL", 'C', 3).Field("NAME", 'C', 10);
  keyed.Record({"1", "Orders"}).Record({"11", "Take"}).Record({"111", "Count"}).Record({"12", "Check"});
  keyed.Record({"2", "Ship"});
  scrib::test::DbaseTable empty;
  empty.Field("VORREL", 'C', 3).Field("NAME", 'C', 10);

  const struct {
    const char* name;
    QByteArray bytes;
    QString script;
    QStringList texts;
    std::vector<int> depths;
  } cases[] = {
      {"orders.dbf", keyed.Bytes(),
       QStringLiteral("Title\r\n\r\n[BYLINE]\r\n[HEAD]\r\nNAME: Orders\\\r\n\tNAME: Take\\\r\n"
                      "\t\tNAME: Count\\\r\n\tNAME: Check\\\r\nNAME: Ship\\\r\n"),
       {"NAME: Orders\\", "NAME: Take\\", "NAME: Count\\", "NAME: Check\\", "NAME: Ship\\"},
       {0, 1, 2, 1, 0}},
      // The library's placeholder box of an empty script is no record.
      {"empty.dbf", empty.Bytes(), QStringLiteral("Title\r\n\r\n[BYLINE]\r\n[HEAD]\r\n"), {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Write(QString::fromLatin1(c.name), c.bytes);
    CChildFrame* opened = app.OpenDocumentFile(path);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(opened, nullptr);
    DiagramModel* model = opened->GetDocument().GetCurrentModel();
    // The Editor holds the layer's text once it was applied.
    ASSERT_NE(opened->GetDocument().GetEditView(), nullptr);
    EXPECT_EQ(opened->GetDocument().GetEditView()->ReadScriptText().toStdString(), c.script.toStdString());
    EXPECT_EQ(Texts(*opened), c.texts);
    std::vector<int> depths;
    for (const Box* box : model->GetBoxList()->GetBoxes()) depths.push_back(box->GetDepth());
    EXPECT_EQ(depths, c.depths);
    EXPECT_TRUE(opened->IsModified());
    // The import's work folder went with all the library wrote there.
    EXPECT_TRUE(QDir(WorkFolderPath()).entryList({QStringLiteral("dbase-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
  }
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
}

// Stands between the engine and the main window: counts the warnings the
// open hands it to show and passes every message on.
class WarningCounter : public MessageTarget {
 public:
  explicit WarningCounter(CMainFrame& frame) : m_frame(frame) {}
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    if (id == kMsgSyntaxWarnings && wParam != 0 && lParam != 0)
      shown.append(*reinterpret_cast<const QString*>(lParam));
    return m_frame.OnMessage(id, wParam, lParam);
  }
  QStringList shown;

 private:
  CMainFrame& m_frame;
};

// What the diagram shows of each box and line, in list order.
std::string Describe(DiagramModel& model) {
  QStringList out;
  for (const Box* box : model.GetBoxList()->GetBoxes()) {
    const Rect r = box->GetRect();
    out.append(QStringLiteral("box %1 lines %2-%3 depth %4 at %5,%6 %7x%8")
                   .arg(box->GetTextWithoutPrefix())
                   .arg(box->GetFirstScriptLine())
                   .arg(box->GetLastScriptLine())
                   .arg(box->GetDepth())
                   .arg(r.left)
                   .arg(r.top)
                   .arg(r.Width())
                   .arg(r.Height()));
  }
  for (LineList* lines : {model.GetConnectorLines(), model.GetGotoLines()}) {
    if (!lines) continue;
    for (ListElement* e = lines->GetFirst(); e; e = e->GetNext()) {
      const auto* line = static_cast<const ConnectorLine*>(e);
      out.append(QStringLiteral("line %1 -> %2 '%3'")
                     .arg(line->GetStartBox() ? line->GetStartBox()->GetTextWithoutPrefix() : QString())
                     .arg(line->GetEndBox() ? line->GetEndBox()->GetTextWithoutPrefix() : QString())
                     .arg(line->GetText()));
    }
  }
  return out.join(u'\n').toStdString();
}

// File Open of a script, counting the compiles of the new document's layer
// and the warnings shown from the moment the import starts.
class ZorbAppScriptOpen : public ZorbAppImportOpen {
 protected:
  void SetUp() override {
    ZorbAppImportOpen::SetUp();
    counter = std::make_unique<WarningCounter>(*frame);
    ViewController::SetMainWindow(counter.get());
    CZorbApp::Importer import = app.GetImporters().script;
    app.GetImporters().script = [this, import](CZorbDoc& document, const QString& path) {
      compilesBefore = document.GetCurrentModel()->GetCompiler().GetCompileCount();
      buildsBefore = document.GetCurrentModel()->GetStatementBuilds();
      counter->shown.clear();
      import(document, path);
    };
  }
  void TearDown() override {
    ViewController::SetMainWindow(frame);
    ZorbAppImportOpen::TearDown();
  }

  std::unique_ptr<WarningCounter> counter;
  int compilesBefore = 0;
  int buildsBefore = 0;
};

// The layer's tree is built once for each compile: the Editor taking the
// text builds it again only when its formatting reaches statements (a GOTO
// line's text here), whose lines take it by the rebuild.
TEST_F(ZorbAppScriptOpen, AScriptIsCompiledOnceAndItsWarningsAreShownOnce) {
  const struct {
    const char* name;
    QString script;
    QString shown;
    int compiles;
    int builds;
  } cases[] = {
      // In the program's own form: the text compiled is the text shown.
      {"in the program's form",
       QStringLiteral("Plan\r\n\r\n[NOTHING]\r\n[HEAD]\r\n[COLOR = RED]\r\nFirst.\r\n\tSecond.\r\n"),
       QStringLiteral("Plan\r\n\r\n[NOTHING]\r\n[HEAD]\r\n[COLOR = RED]\r\nFirst.\r\n\tSecond.\r\n"), 1, 1},
      {"with a GOTO line's text",
       QStringLiteral("Plan\r\n\r\n[GOTOLOGIC]\r\n[NOTHING]\r\n[HEAD]\r\nFirst.\r\n[LABEL = A]\r\nSecond?\r\n"
                      "\t(No) Back.\r\n\t[GOTO = A, again]\r\n\t(Yes) On.\r\nLast.\r\n"),
       QStringLiteral("Plan\r\n\r\n[GOTOLOGIC]\r\n[NOTHING]\r\n[HEAD]\r\nFirst.\r\n[LABEL = A]\r\nSecond?\r\n"
                      "\t(No) Back.\r\n\t[GOTO = A, again]\r\n\t(Yes) On.\r\nLast.\r\n"),
       1, 2},
      // The open adds the HEAD line and the GOTO logic line: the file as read
      // tells what to add, the text shown is compiled into the diagram.
      {"converted by the open",
       QStringLiteral("Plan\r\n\r\n[NOTHING]\r\n[COLOR = RED]\r\nFirst.\r\n[LABEL = A]\r\nSecond?\r\n"
                      "\t(No) Back.\r\n\t[GOTO = A]\r\n\t(Yes) On.\r\nLast.\r\n"),
       QStringLiteral("Plan\r\n\r\n[GOTOLOGIC]\r\n[NOTHING]\r\n[COLOR = RED]\r\n[HEAD]\r\nFirst.\r\n[LABEL = A]\r\n"
                      "Second?\r\n\t(No) Back.\r\n\t[GOTO = A]\r\n\t(Yes) On.\r\nLast.\r\n"),
       2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CChildFrame* opened = app.OpenDocumentFile(Write(QStringLiteral("plan.txt"), c.script.toUtf8()));
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(opened, nullptr);
    CZorbDoc& document = opened->GetDocument();
    DiagramModel* model = document.GetCurrentModel();
    auto* editor = dynamic_cast<EditViewBase*>(document.GetEditView());
    ASSERT_NE(editor, nullptr);

    EXPECT_EQ(model->GetCompiler().GetCompileCount() - compilesBefore, c.compiles);
    EXPECT_EQ(model->GetStatementBuilds() - buildsBefore, c.builds);
    EXPECT_EQ(counter->shown.size(), 1) << counter->shown.join(u'|').toStdString();
    EXPECT_TRUE(counter->shown.back().contains(QStringLiteral("6037"))) << counter->shown.back().toStdString();
    EXPECT_EQ(counter->shown.back(), model->GetWarningText());

    // The Editor shows the converted text, and the layer holds it.
    EXPECT_EQ(editor->Lines().GetScriptText().toStdString(), c.shown.toStdString());
    EXPECT_EQ(model->GetScriptText().toStdString(), c.shown.toStdString());
    EXPECT_FALSE(model->GetScriptRichText().IsEmpty());
    // The Editor shows each box's lines in the box's font and colour.
    for (const Box* box : model->GetBoxList()->GetBoxes()) {
      const QTextBlock block = editor->document()->findBlockByNumber(box->GetFirstScriptLine());
      QTextCursor inside(block);
      inside.movePosition(QTextCursor::NextCharacter);
      const QTextCharFormat wanted = RichTextEditor::CharFormatFromLogFont(box->GetLogFont(-1), box->GetTextColor(-1));
      EXPECT_EQ(inside.charFormat().foreground().color(), wanted.foreground().color()) << block.text().toStdString();
      EXPECT_EQ(inside.charFormat().fontFamilies(), wanted.fontFamilies()) << block.text().toStdString();
    }

    // The text and formatting the Editor of a new window gives the text
    // with the boxes' formats.
    CChildFrame* reference = app.OnFileNew();
    ASSERT_NE(reference, nullptr);
    reference->GetDocument().GetViewController().SetScriptAndApply(model->GetScriptText());
    auto* referenceEditor = dynamic_cast<EditViewBase*>(reference->GetDocument().GetEditView());
    ASSERT_NE(referenceEditor, nullptr);
    referenceEditor->SetScriptText(model->GetScriptText());
    referenceEditor->ApplyModelFormatting();
    referenceEditor->ReadScriptText();
    EXPECT_EQ(editor->document()->toHtml().toStdString(), referenceEditor->document()->toHtml().toStdString());
    EXPECT_EQ(model->GetScriptRichText().Bytes().toStdString(),
              reference->GetDocument().GetCurrentModel()->GetScriptRichText().Bytes().toStdString());

    // The diagram is the one the shown text builds afresh.
    CZorbDoc fresh;
    fresh.OnNewDocument();
    fresh.GetViewController().SetScriptAndApply(c.shown);
    EXPECT_EQ(Describe(*model), Describe(*fresh.GetCurrentModel()));
    EXPECT_FALSE(model->GetBoxList()->GetBoxes().empty());

    // The open is no step to undo, and leaves a changed, unsaved document.
    EXPECT_FALSE(document.GetViewController().CanUndo());
    EXPECT_FALSE(frame->GetAction(kCmdEditUndo)->isEnabled());
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.GetPathName().isEmpty());
  }
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
}

// A step indented past a branch is warned of by the tree's rebuild; the
// open builds the tree more than once, and the warning is shown once.
TEST_F(ZorbAppScriptOpen, AWarningOfTheTreeIsShownOnce) {
  const QString script =
      bench::MakeProcedureScript(40, bench::BoxTexts::Words, false) + QStringLiteral("\t\t\tBad indent here.\r\n");
  ASSERT_NE(app.OpenDocumentFile(Write(QStringLiteral("plan.txt"), script.toUtf8())), nullptr);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(counter->shown.size(), 1);
  EXPECT_EQ(counter->shown.back().count(QStringLiteral("6079")), 1) << counter->shown.back().toStdString();
}

}  // namespace
}  // namespace vorrel::test
