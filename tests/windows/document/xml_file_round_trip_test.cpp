// A document whose Editor has stored each box's formatting, exported as XML
// and imported into a new window, shows the same script: the line end that
// the Editor keeps with a box's formatting does not become a text of its own.

#include "windows/document/document_window_frame.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/shape_library.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/util/font_table.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/xml/xml_document_io.h"
#include "windows/script/editor_command_ids.h"

#include <QFile>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

const QString kCr = QStringLiteral("\r\n");
QString Lines(const QStringList& lines) { return lines.join(kCr) + kCr; }

class XmlFileRoundTrip : public DocumentWindowTest {
 public:
  XmlFileRoundTrip() {
    if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  }

  // The document written to an XML file and that file imported into the
  // opener, a new window, as File Export and File Open do.
  void ExportAndImport(TestDocumentFrame& maker, TestDocumentFrame& opener) {
    const QString path = folder.filePath(QStringLiteral("diagram.vrx"));
    XmlDocumentIO writer(nullptr);
    EXPECT_TRUE(writer.ExportXml(path, &maker.Controller()));
    opener.ShowEditorPane();
    EXPECT_TRUE(opener.document.ImportXmlFile(path));
    RunEventLoop();
  }
  // The script the new window shows.
  QString ExportedAndImported(TestDocumentFrame& maker) {
    TestDocumentFrame opener;
    ExportAndImport(maker, opener);
    return opener.editor->Lines().GetScriptText();
  }

  QTemporaryDir folder;
};

TEST_F(XmlFileRoundTrip, BoxesFormattedInTheEditorComeBackWithoutBlankLines) {
  const QString script = Lines({"Order handling", "", "[HEAD]", "Receive order.", "Count", "up.", "In stock?",
                                "\t(Yes) Ship.", "\t(No) Reorder.", "Done."});
  TestDocumentFrame maker;
  maker.ShowEditorPane();
  maker.editor->SetScriptText(script);
  maker.editor->ApplyScript();
  RunEventLoop();
  // The Editor stored each box's formatting, with the line end after it.
  for (Box* box : maker.document.GetCurrentModel()->GetBoxList()->GetBoxes())
    ASSERT_TRUE(box->GetRichText()->Bytes().contains("\\par")) << box->GetText().toStdString();

  EXPECT_EQ(ExportedAndImported(maker).toStdString(), script.toStdString());
}

TEST_F(XmlFileRoundTrip, ATitleMadeBoldInTheEditorComesBackBoldInTheDiagramTheEditorAndTheNextExport) {
  const QString script = Lines({"Order handling", "", "[HEAD]", "Receive order.", "Done."});
  TestDocumentFrame maker;
  maker.ShowEditorPane();
  maker.editor->SetScriptText(script);
  maker.editor->ApplyScript();
  RunEventLoop();
  maker.editor->SelectLine(0);
  ASSERT_TRUE(maker.editor->RunEditorCommand(kCmdEditorBold));
  RunEventLoop();
  TitleBox& made = *maker.document.GetCurrentModel()->GetTitleBoxes()->GetTitleBox();

  TestDocumentFrame opener;
  ExportAndImport(maker, opener);
  EXPECT_EQ(opener.editor->Lines().GetScriptText().toStdString(), script.toStdString());
  DiagramModel& model = *opener.document.GetCurrentModel();
  TitleBox& title = *model.GetTitleBoxes()->GetTitleBox();
  // What the Editor keeps for a title it made bold, the import gives.
  EXPECT_EQ(title.GetText(), made.GetText());
  TextRunArray madeRuns;
  TextRunArray importedRuns;
  RtfToTextRuns(madeRuns, *made.GetRichText(), 1);
  RtfToTextRuns(importedRuns, *title.GetRichText(), 1);
  ASSERT_GE(importedRuns.GetSize(), 1);
  EXPECT_EQ(importedRuns[0].bold, 1);
  EXPECT_TRUE(importedRuns == madeRuns);
  // The diagram draws it bold.
  if (!title.HasPlacedRuns()) title.UpdateTextLayout();
  ASSERT_FALSE(title.GetSubObjects().GetRuns().empty());
  EXPECT_GE(model.GetFontTable().GetLogFont(title.GetSubObjects().GetRuns().front().fontIndex).weight, 700);
  // The Editor shows it bold, so the formatting it stores back stays bold.
  QTextCursor cursor(opener.editor->document());
  cursor.setPosition(1);
  EXPECT_GE(cursor.charFormat().fontWeight(), QFont::Bold);
  cursor.setPosition(opener.editor->Lines().GetLineStart(3) + 1);
  EXPECT_LT(cursor.charFormat().fontWeight(), QFont::Bold);

  // Exported once more, it opens bold again and the script is the same.
  TestDocumentFrame third;
  ExportAndImport(opener, third);
  EXPECT_EQ(third.editor->Lines().GetScriptText().toStdString(), script.toStdString());
  TextRunArray thirdRuns;
  RtfToTextRuns(thirdRuns, *third.document.GetCurrentModel()->GetTitleBoxes()->GetTitleBox()->GetRichText(), 1);
  EXPECT_TRUE(thirdRuns == madeRuns);
}

}  // namespace
}  // namespace vorrel::test
