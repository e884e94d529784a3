// Diagrams written as step tables and read back through File Open.
#include "data/step_table_exporter.h"

#include "data/recording_notice.h"
#include "document/diagram_model.h"
#include "document/layer_list.h"
#include "document/zorb_doc.h"
#include "lines/connector_line.h"
#include "lines/line_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "support/temp_config.h"
#include "view/view_controller.h"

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

QString ReadText(const QString& path) {
  QFile file(path);
  // A file that cannot be opened gives a null string, which compares equal to the text of an empty
  // file.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The parts of a diagram that must survive a round trip, with boxes named by position because the
// two models hold different Box objects.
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
    // Boxes without a parent and boxes directly under the root box both count as top level and get
    // -1.
    picture.parents.push_back(
        box->GetParent() && box->GetParent() != model.GetRootBox() ? box->GetParent()->GetPosition() : -1);
  }
  LineList& gotos = *model.GetGotoLines();
  for (int i = 0; i < gotos.GetCount(); ++i) {
    const ConnectorLine* line = gotos.LineAt(i);
    // A line from box 2 to box 0 labelled "again" becomes "2>0:again". The label is filled in
    // last, so a percent sign in it cannot be taken for a place marker.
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
    // The runner replaces the layout step with a mere relinking of the connector lines, which is
    // enough here because the tests compare structure and not coordinates.
    ViewController::SetLayoutRunner([](DiagramModel& model, Box*) { model.GetConnectorLines()->RelinkBoxes(); });
  }
  // The runner is set on the class and not on one controller, so it would stay in force for later
  // tests if it were not cleared.
  ~StepTableExporterTest() override { ViewController::SetLayoutRunner(nullptr); }
  QString PathOf(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }
  QTemporaryDir folder;
};

TEST_F(StepTableExporterTest, TheCsvTableFollowsTheRulesAndReadsBackThroughFileOpen) {
  ViewController original;
  original.SetScriptAndApply(kScript);
  // The script text carries no attachments, so one is added to the first box by hand. It must be
  // there before the export for the attachments column to have something to write.
  original.GetModel()->GetBoxList()->GetAt(0)->GetAttachments().Insert("plan.doc", "-p", "The plan");
  const QString path = PathOf("plan.csv");
  StepTableExporter exporter(original, QStringLiteral("C:\\work\\Plan.vrd"), path);
  exporter.columns = {kColumnDocumentName, kColumnStep,        kColumnBoxText, kColumnParent, kColumnOptions,
                      kColumnNumOptions,   kColumnAttachments, kColumnBlank,   kColumnBlank};
  ASSERT_EQ(exporter.Export(), 1);
  // The fixture fixes the exact text of the table. The import below could not do that alone, since
  // a matching mistake in writing and reading would cancel out.
  EXPECT_EQ(ReadText(path).toStdString(),
            ReadText(FixturePath(QStringLiteral("data/plan_step_table.csv"))).toStdString());
  RecordingNotice notice;
  CZorbDoc document;
  ASSERT_TRUE(document.OnNewDocument());
  // The import goes into a document that has already been initialised by OnNewDocument, and must
  // succeed without a single message.
  ASSERT_EQ(document.ImportCsvFile(path, &notice), 1);
  EXPECT_TRUE(notice.messages.isEmpty());
  // Texts, parents and gotos are compared one by one so that a failure tells which part was lost.
  EXPECT_EQ(Picture(*document.GetViewController().GetModel()).texts, Picture(*original.GetModel()).texts);
  EXPECT_EQ(Picture(*document.GetViewController().GetModel()).parents, Picture(*original.GetModel()).parents);
  EXPECT_EQ(Picture(*document.GetViewController().GetModel()).gotos, Picture(*original.GetModel()).gotos);
  EXPECT_EQ(document.GetViewController().GetModel()->GetBoxList()->GetAt(0)->GetAttachments(),
            original.GetModel()->GetBoxList()->GetAt(0)->GetAttachments());
}

TEST_F(StepTableExporterTest, OtherExtensionsAndUnwritableTargetsWriteNothing) {
  ViewController original;
  original.SetScriptAndApply(kScript);
  // The extension is checked as part of the export: a .txt target returns 0 and leaves no file
  // behind.
  EXPECT_EQ(StepTableExporter(original, QString(), PathOf("plan.txt")).Export(), 0);
  EXPECT_FALSE(QFile::exists(PathOf("plan.txt")));
  // The folder "missing" does not exist, so the file cannot be created there and the result is
  // again 0.
  EXPECT_EQ(StepTableExporter(original, QString(), PathOf("missing/plan.csv")).Export(), 0);
}

}  // namespace
}  // namespace vorrel::test
