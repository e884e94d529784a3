// Comma-separated tables, workbooks, dBase tables and documents of the
// embeddable control opened through File Open into new document windows,
// with the program's own importers.

#include "app/ui/zorb_app.h"
#include "app/ui/zorb_app_fixture.h"
#include "document/document_stream.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/dbase_converter.h"
#include "platform/work_files.h"
#include "script/editor_partner.h"
#include "scriptlib/source_files.h"
#include "util/workbook_writer.h"

namespace vorrel::test {
namespace {

// Adds a visible main window to the application fixture and gathers what the imports produced.
// Notices go to the fixture's recorder, which lets the tests check that no import reported a
// problem.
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
  // Reads the current layer only. A document of several layers is therefore checked by LayerNames
  // for its layers and by this for the boxes of one.
  static QStringList Texts(CChildFrame& child) {
    QStringList texts;
    for (const Box* box : child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
      texts.append(box->GetTextWithoutPrefix());
    return texts;
  }

  CMainFrame* frame = nullptr;
};

// Prepares one source file of each type and then puts them through the same checks: one new
// window, the expected layers and box texts, a changed document and no path.
TEST_F(ZorbAppImportOpen, EachTypeOpensAsANewChangedDocumentWithItsContent) {
  // The stand-in conversion library lies in the program folder.
  ASSERT_TRUE(QFile::copy(QStringLiteral(SCRIB32_STANDIN),
                          programDir.filePath(QLatin1StringView(DbaseConverter::kLibraryName))));
  qputenv("VORREL_STANDIN_SCENARIO", "tree");
  // The Layer column splits the two rows over two layers. Only "Take order." is expected among the
  // texts, with a full stop added by the import, since "Count" lies on the other layer.
  const QString csv = Write(QStringLiteral("plan.csv"),
                            "\"Step\",\"BoxText\",\"Parent\",\"Options\",\"Layer\"\r\n"
                            "\"S1\",\"Take order\",\"NONE\",\"NONE\",\"Orders\"\r\n"
                            "\"T1\",\"Count\",\"NONE\",\"NONE\",\"Stock\"\r\n");
  WorkbookWriter workbook;
  WorkbookWriter::Sheet& sheet = workbook.AddSheet(QStringLiteral("Sales"));
  // The fifth heading carries the keyword table, and the data row leaves that column empty. START
  // in the Step column is one of the words it lists.
  const QStringList header{"Step", "BoxText", "Parent", "Options",
                           "VORREL KEYWORDS:CONTINUE=CONTINUE;STEP=STEP;START=START;OPTION=OPTION"};
  const QStringList row{"START", "Call", "NONE", "NONE"};
  for (int c = 0; c < header.size(); ++c) sheet.SetCell(0, c, header[c]);
  for (int c = 0; c < row.size(); ++c) sheet.SetCell(1, c, row[c]);
  const QString xls = files.filePath(QStringLiteral("sales.xls"));
  ASSERT_TRUE(workbook.Save(xls));
  // The control's document is made from a live one: a title, a blank line and one box are applied
  // as a script, and the layers are then written as a stream.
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
    // The windows of earlier rounds stay open, so the count is compared with the one just before
    // this open.
    const int before = static_cast<int>(app.GetDocumentFrames().size());
    CChildFrame* opened = app.OpenDocumentFile(c.path);
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(static_cast<int>(app.GetDocumentFrames().size()), before + 1);
    EXPECT_EQ(LayerNames(*opened), c.layers);
    EXPECT_EQ(Texts(*opened), c.texts);
    // An import counts as unsaved work: the document is changed from the start and does not take
    // the path of its source file.
    EXPECT_TRUE(opened->IsModified());
    EXPECT_TRUE(opened->GetDocument().GetPathName().isEmpty());
  }
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  // The variable belongs to the whole process, so it is removed for the tests that follow.
  qunsetenv("VORREL_STANDIN_SCENARIO");
}

// Runs the same kind of import with the built library, and compares the script, the box texts and
// the depths for a filled table and an empty one.
TEST_F(ZorbAppImportOpen, ADbaseTableOpensThroughTheRealLibraryAsATreeOfItsRecords) {
  // The library lies beside the program in the build's output folder.
  SetProgramDirectory(QStringLiteral(SCRIB32_FOLDER));
  // The VORREL field gives each record its place in the tree by the length of its key: "1" is at
  // depth 0, "11" at 1, "111" at 2, "12" back at 1 and "2" at 0. The tabs in the expected script
  // follow the same depths.
  scrib::test::DbaseTable keyed;
  keyed.Field("VORREL", 'C', 3).Field("NAME", 'C', 10);
  keyed.Record({"1", "Orders"}).Record({"11", "Take"}).Record({"111", "Count"}).Record({"12", "Check"});
  keyed.Record({"2", "Ship"});
  // The same fields without a record: the import must still open a document, with the title and
  // heading lines but no boxes.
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
    // Equal texts alone would not prove the tree, so each box's depth is compared as well.
    std::vector<int> depths;
    for (const Box* box : model->GetBoxList()->GetBoxes()) depths.push_back(box->GetDepth());
    EXPECT_EQ(depths, c.depths);
    EXPECT_TRUE(opened->IsModified());
    // The import's work folder went with all the library wrote there.
    EXPECT_TRUE(QDir(WorkFolderPath()).entryList({QStringLiteral("dbase-*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
  }
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
}

}  // namespace
}  // namespace vorrel::test
