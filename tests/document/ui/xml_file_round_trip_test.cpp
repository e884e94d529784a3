// A document whose Editor has stored each box's formatting, exported as XML
// and imported into a new window, shows the same script: the line end that
// the Editor keeps with a box's formatting does not become a text of its own.

#include "document/ui/document_window_frame.h"

#include "model/box.h"
#include "model/box_list.h"
#include "model/shape_library.h"
#include "xml/xml_document_io.h"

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

  // The script shown after the document was written to an XML file and that
  // file imported into a new window, as File Export and File Open do.
  QString ExportedAndImported(TestDocumentFrame& maker) {
    const QString path = folder.filePath(QStringLiteral("diagram.vrx"));
    XmlDocumentIO writer(nullptr);
    EXPECT_TRUE(writer.ExportXml(path, &maker.Controller()));
    TestDocumentFrame opener;
    opener.ShowEditorPane();
    EXPECT_TRUE(opener.document.ImportXmlFile(path));
    RunEventLoop();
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

}  // namespace
}  // namespace vorrel::test
