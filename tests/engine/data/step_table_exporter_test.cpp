// Diagrams written as step tables and read back through File Open.
#include "engine/data/step_table_exporter.h"

#include "engine/data/recording_notice.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/view/view_controller.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// A question with a labelled GOTO back to the start, a plain step with two
// unlabelled continuations, attachments and a quote in a text.
const QString kScript = QStringLiteral(
    "Plan\r\n\r\n[LABEL = A]\r\nStart \"here\", now.\r\nCheck?\r\n\t(Yes) Go.\r\n\t[GOTO = A,again]\r\n"
    "\t(No) Stay.\r\n\t\tLonger.\r\nEnd.\r\n");

// A file that does not open gives an empty string and no failure of its own; the caller notices it
// in the comparison. Line ends are not converted, so CRLF takes part in that comparison.
QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Describes a layer by texts and positions instead of pointers, so that layers of two separate
// documents can be compared.
struct LayerPicture {
  QStringList texts;
  std::vector<int> parents;
  QStringList gotos;
  friend bool operator==(const LayerPicture&, const LayerPicture&) = default;
};

LayerPicture Picture(DiagramModel& model) {
  LayerPicture picture;
  const std::vector<Box*> boxes = model.GetBoxList()->GetBoxes();
  for (const Box* box : boxes) {
    // The import writes a label directly before the text.
    picture.texts.append(box->GetTextPrefix() + u'|' + box->GetTextWithoutPrefix());
    // Both a missing parent and the model's root box are written as -1, so a top-level box looks
    // the same whichever way its model holds it.
    picture.parents.push_back(
        box->GetParent() && box->GetParent() != model.GetRootBox() ? box->GetParent()->GetPosition() : -1);
  }
  LineList& gotos = *model.GetGotoLines();
  for (int i = 0; i < gotos.GetCount(); ++i) {
    const ConnectorLine* line = gotos.LineAt(i);
    // A line from position 2 to position 0 with the text "again" is written as "2>0:again". Both
    // end boxes are used without a null check, so the lines must be linked to their boxes before
    // this runs.
    picture.gotos.append(QStringLiteral("%1>%2:%3")
                             .arg(line->GetStartBox()->GetPosition())
                             .arg(line->GetEndBox()->GetPosition())
                             .arg(line->GetText()));
  }
  return picture;
}

class StepTableExporterTest : public ::testing::Test {
 protected:
  StepTableExporterTest() {
    // The runner is static and thus also serves the controllers inside the documents the tests
    // create. It replaces the layout with the one step needed here, linking the connector lines to
    // their boxes. The destructor takes it away again, so later tests do not inherit it.
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  }
  ~StepTableExporterTest() override { ViewController::SetLayoutRunner(nullptr); }
  QString PathOf(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }
  // GoogleTest makes a new fixture for each test, so each has its own folder, which is deleted
  // together with the fixture.
  QTemporaryDir folder;
};

TEST_F(StepTableExporterTest, TheCsvTableFollowsTheRulesAndReadsBackThroughFileOpen) {
  ViewController original;
  original.SetScriptAndApply(kScript);
  // The attachment is put straight into the box, as the script has none. It must be there before
  // the export to reach the table.
  original.GetModel()->GetBoxList()->GetAt(0)->GetAttachments().Insert("plan.doc", "-p", "The plan");
  const QString path = PathOf("plan.csv");
  StepTableExporter exporter(original, QStringLiteral("C:\\work\\Plan.vrd"), path);
  // The columns are written in this order, which is also that of the reference file. The set
  // includes columns that the import has to pass over, among them two blank ones.
  exporter.columns = {kColumnDocumentName, kColumnStep,        kColumnBoxText, kColumnParent, kColumnOptions,
                      kColumnNumOptions,   kColumnAttachments, kColumnBlank,   kColumnBlank};
  ASSERT_EQ(exporter.Export(), 1);
  // The whole text is compared with a stored table, so a deliberate change of quoting, column
  // names or line ends also needs a new plan_step_table.csv.
  EXPECT_EQ(ReadText(path).toStdString(),
            ReadText(FixturePath(QStringLiteral("data/plan_step_table.csv"))).toStdString());
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  ASSERT_EQ(document.ImportCsvFile(path, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty());
  // Texts, parents and GOTO lines are compared one by one, so a failure shows which of them got
  // lost on the way. Attachments are not part of the picture and are checked separately below.
  EXPECT_EQ(Picture(*document.GetViewController().GetModel()).texts, Picture(*original.GetModel()).texts);
  EXPECT_EQ(Picture(*document.GetViewController().GetModel()).parents, Picture(*original.GetModel()).parents);
  EXPECT_EQ(Picture(*document.GetViewController().GetModel()).gotos, Picture(*original.GetModel()).gotos);
  EXPECT_EQ(document.GetViewController().GetModel()->GetBoxList()->GetAt(0)->GetAttachments(),
            original.GetModel()->GetBoxList()->GetAt(0)->GetAttachments());
}

// Each LINK directive with the box line after it, each LINKTO directive
// with the box line before it.
QStringList LinkStatements(DiagramModel& model) {
  const QStringList lines = model.GetScriptText().split(QStringLiteral("\r\n"));
  QStringList statements;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    // LINKTO has to be tested first, because "[LINK" is also the beginning of "[LINKTO"; the other
    // way round, a LINKTO would be paired with the line after it.
    if (line.startsWith(QStringLiteral("[LINKTO")) && i > 0)
      statements.append(lines[i - 1].trimmed() + u' ' + line);
    else if (line.startsWith(QStringLiteral("[LINK")) && i + 1 < lines.size())
      statements.append(line + u' ' + lines[i + 1].trimmed());
  }
  // Sorting makes the result independent of where the statements stand in the script.
  statements.sort();
  return statements;
}

TEST_F(StepTableExporterTest, LinkOptionsNameTheOtherEndAndReadBackAsTheSameLinks) {
  CZorbDoc original;
  ASSERT_TRUE(original.OnNewDocument());
  ViewController& controller = original.GetViewController();
  // Step names start again in each layer: "Take order." is START and "Send." is STEP3 here, while
  // "Reorder." is STEP2 in Stock. This is why the Supply link reads STEP2 at one end and START at
  // the other.
  controller.SetScriptAndApply(
      QStringLiteral("Orders\r\n\r\nTake order.\r\n[LINKTO = Supply:Stock]\r\nPack.\r\n[LINK = Again]\r\n"
                     "Send.\r\n[LINKTO = Again]\r\n"));
  controller.GetModel()->SetName(QStringLiteral("Orders"));
  // The new layer becomes the current one, so the script and the name that follow go to Stock and
  // not to Orders.
  controller.CreateLayer();
  controller.SetScriptAndApply(QStringLiteral("Stock\r\n\r\nCount.\r\n[LINK = Supply]\r\nReorder.\r\n"));
  controller.GetModel()->SetName(QStringLiteral("Stock"));
  controller.SwitchToLayer(0);

  const QString path = PathOf("links.csv");
  StepTableExporter exporter(controller, QString(), path);
  // START and STEP2 occur in both layers, so the layer column is needed to tell their rows apart.
  exporter.columns = {kColumnStep, kColumnBoxText, kColumnParent, kColumnOptions, kColumnNumOptions, kColumnLayer};
  exporter.allLayers = 1;
  ASSERT_EQ(exporter.Export(), 1);
  const QString table = ReadText(path);
  // A LINKTO names the step of its label's box in the layer it names, a
  // label the step of the LINKTO of its name; neither counts as an option.
  EXPECT_TRUE(table.contains(QStringLiteral("\"Take order.\",\"NONE\",\"(CONTINUE)STEP2;(LINKTO = Supply:Stock)STEP2\",\"1\"")))
      << table.toStdString();
  // Both ends of "Again" sit on the same box, so both options name its own step, STEP3. The option
  // count stays 0 because links are not counted.
  EXPECT_TRUE(table.contains(QStringLiteral("\"Send.\",\"STEP2\",\"(LINK = Again)STEP3;(LINKTO = Again)STEP3\",\"0\"")))
      << table.toStdString();
  EXPECT_TRUE(table.contains(QStringLiteral("\"Reorder.\",\"START\",\"(LINK = Supply)START\",\"0\"")))
      << table.toStdString();

  RecordingNotice notice;
  CZorbDoc imported;
  ASSERT_TRUE(imported.OnNewDocument());
  ASSERT_EQ(imported.ImportCsvFile(path, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  LayerList& layers = imported.GetLayers();
  ASSERT_EQ(layers.GetLayerCount(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(LinkStatements(*layers.GetAt(i)), LinkStatements(*original.GetLayers().GetAt(i))) << i;
  // The comparison in the loop would also hold for two empty lists, so the first layer is checked
  // against written-out statements too. They are in sorted order, where "[" comes after the
  // capital letters.
  EXPECT_EQ(LinkStatements(*layers.GetAt(0)),
            QStringList({"Send. [LINKTO = Again]", "Take order. [LINKTO = Supply:Stock]", "[LINK = Again] Send."}));
}

// An extension the exporter does not write gives 0 and leaves no file behind. The second path
// points into a subfolder that does not exist; the export fails with 0 as well.
TEST_F(StepTableExporterTest, OtherExtensionsAndUnwritableTargetsWriteNothing) {
  ViewController original;
  original.SetScriptAndApply(kScript);
  EXPECT_EQ(StepTableExporter(original, QString(), PathOf("plan.txt")).Export(), 0);
  EXPECT_FALSE(QFile::exists(PathOf("plan.txt")));
  EXPECT_EQ(StepTableExporter(original, QString(), PathOf("missing/plan.csv")).Export(), 0);
}

}  // namespace
}  // namespace vorrel::test
