// Documents written in their XML form and opened again, as File > Export
// and File > Open do: the fixture documents and generated procedures, with
// and without GOTO logic, with loops, branches, links between layers and
// locked boxes, come back with their boxes in their order and locked where
// they stood, their lines, their texts and their scripts, and write the same
// file again.
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_document_io.h"
#include "support/hex_fixture.h"
#include "support/temp_config.h"
#include "xml_test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vorrel::test {
namespace {

QString Label(int number) { return QStringLiteral("L%1").arg(number, 4, 10, QLatin1Char('0')); }

// A decision every fifth step whose "(No)" branch goes to a label three
// steps on, and a loop every twentieth step.
QString Procedure(int steps, bool gotoLogic) {
  QString script = QStringLiteral("Procedure\r\n\r\n");
  if (gotoLogic) script += QStringLiteral("[GOTOLOGIC]\r\n");
  script += QStringLiteral("[HEAD]\r\n");
  int labelAt = -1;
  int label = 0;
  for (int i = 1; i <= steps; ++i) {
    if (i == labelAt) script += QStringLiteral("[LABEL = %1]\r\n").arg(Label(label));
    if (i % 20 == 0) {
      script += QStringLiteral("[LOOP]\r\nRepeat %1.\r\n\tCheck %1.\r\n\t[UNTIL]\r\n\tDone %1?\r\n").arg(i);
    } else if (i % 5 == 0 && i + 3 <= steps) {
      label = i;
      labelAt = i + 3;
      script += QStringLiteral("Step %1 ok?\r\n\t(Yes) Go on %1.\r\n\t(No) Fix %1.\r\n\t[GOTO = %2]\r\n").arg(i).arg(Label(i));
    } else {
      script += QStringLiteral("Step %1.\r\n").arg(i);
    }
  }
  return script;
}

// The same steps with their decisions and loops, without GOTO lines.
QString ProcedureWithoutGotos(int steps) {
  QString script = QStringLiteral("Plain\r\n\r\n[HEAD]\r\n");
  for (int i = 1; i <= steps; ++i) {
    if (i % 20 == 0)
      script += QStringLiteral("[LOOP]\r\nRepeat %1.\r\n\tCheck %1.\r\n\t[UNTIL]\r\n\tDone %1?\r\n").arg(i);
    else if (i % 5 == 0)
      script += QStringLiteral("Step %1 ok?\r\n\t(Yes) Go on %1.\r\n\t(No) Fix %1.\r\n").arg(i);
    else
      script += QStringLiteral("Step %1.\r\n").arg(i);
  }
  return script;
}

// A decision whose "(No)" branch ends with a GOTO to a label two steps on.
QString SevenBoxes(bool gotoLogic) {
  return QStringLiteral("Seven\r\n\r\n") + (gotoLogic ? QStringLiteral("[GOTOLOGIC]\r\n") : QString()) +
         QStringLiteral("[HEAD]\r\nStart.\r\nApproved?\r\n\t(Yes) Sign.\r\n\t(No) Fix.\r\n\t[GOTO = L0001]\r\n"
                        "File.\r\n[LABEL = L0001]\r\nArchive.\r\nClose.\r\n");
}

// What a layer shows: its boxes in order with their parents' positions,
// its lines, its script and its warnings.
struct LayerSummary {
  QStringList texts;
  std::vector<int> parents;
  int connectors = 0;
  int gotos = 0;
  QString script;
  QString warnings;
  friend bool operator==(const LayerSummary&, const LayerSummary&) = default;
};

void PrintTo(const LayerSummary& s, std::ostream* out) {
  *out << s.texts.size() << " boxes, " << s.connectors << " connector lines, " << s.gotos << " GOTO lines\n"
       << s.script.toStdString() << "\nwarnings: " << s.warnings.toStdString();
}

std::vector<LayerSummary> Summaries(CZorbDoc& document) {
  std::vector<LayerSummary> summaries;
  LayerList& layers = document.GetLayers();
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    DiagramModel& model = *layers.GetAt(i);
    LayerSummary s;
    for (Box* box : model.GetBoxList()->GetBoxes()) {
      s.texts.append(box->GetText());
      s.parents.push_back(box->IsTopLevel() || !box->GetParent() ? -1 : box->GetParent()->GetPosition());
    }
    s.connectors = model.GetConnectorLines()->GetCount();
    s.gotos = model.GetGotoLines()->GetCount();
    s.script = model.GetScriptText();
    s.warnings = model.GetWarningText();
    summaries.push_back(s);
  }
  return summaries;
}

std::vector<std::vector<Point>> Centres(CZorbDoc& document) {
  std::vector<std::vector<Point>> centres;
  LayerList& layers = document.GetLayers();
  for (int i = 0; i < layers.GetLayerCount(); ++i) {
    centres.emplace_back();
    for (Box* box : layers.GetAt(i)->GetBoxList()->GetBoxes()) centres.back().push_back(box->GetCenter());
  }
  return centres;
}

// Layers of scripts, the first current, as a user types them.
bool BuildLayers(CZorbDoc& document, const QStringList& scripts) {
  if (!document.OnNewDocument()) return false;
  ViewController& controller = document.GetViewController();
  for (qsizetype i = 0; i < scripts.size(); ++i) {
    if (i > 0) AddNamedLayer(controller, QStringLiteral("Sales"));
    controller.SetScriptAndApply(scripts[i]);
  }
  controller.SwitchToLayer(0);
  return true;
}

// Every third box locked where the layout put it.
void LockEveryThirdBox(CZorbDoc& document) {
  const std::vector<Box*> boxes = document.GetCurrentModel()->GetBoxList()->GetBoxes();
  for (std::size_t i = 0; i < boxes.size(); i += 3) boxes[i]->ApplyPositionLock(kLockAbsolute);
}

struct RoundTripCase {
  const char* name;
  std::function<bool(CZorbDoc&, const QDir&)> make;
  // The least number of GOTO lines the first layer holds, as a check of
  // the case itself.
  int gotos;
  // The routes of lines between boxes that stand on one another are the
  // layout's choice each time.
  bool stackedBoxes = false;
  // A split ratio outside the range the program keeps is read as the
  // nearest it keeps.
  bool splitOutOfRange = false;
};

// The file as an import reads it: the named document properties and the
// layers' references are written for other readers only, and the route points of lines between
// stacked boxes are left out where the case has them.
QString Comparable(QString text, const RoundTripCase& c) {
  text = WithoutLockModes(text);
  text.remove(QRegularExpression(QStringLiteral(
      "<(Author|Category|Comments|Company|Hyperlink|Keywords|Manager|Title)>[^<]*</\\1>")));
  text.replace(QStringLiteral("<DocumentProperties></DocumentProperties>"), QStringLiteral("<DocumentProperties/>"));
  text.replace(QRegularExpression(QStringLiteral(" Ref=\"[^\"]*\"")), QString());
  if (c.splitOutOfRange)
    text.replace(QRegularExpression(QStringLiteral("<SplitterRatio>[^<]*</SplitterRatio>")), QString());
  if (c.stackedBoxes)
    text.replace(QRegularExpression(QStringLiteral("<Points>.*?</Points>")), QStringLiteral("<Points/>"));
  return text;
}

bool OpenHexDocument(CZorbDoc& document, const QDir& folder, const char* fixture) {
  const QString path = folder.filePath(QStringLiteral("fixture.vrd"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(LoadHexFixture(QString::fromLatin1(fixture))) < 0) return false;
  file.close();
  if (!document.OnOpenDocument(path)) return false;
  // As the program's windows show it: the script builds the title.
  ViewController& controller = document.GetViewController();
  controller.SetScriptAndApply(document.GetCurrentModel()->GetScriptText());
  return true;
}

const QString kSalesLayer = QStringLiteral("Sales\r\n\r\n[HEAD]\r\nSell.\r\n[LINKTO = Sales:1]\r\nInvoice.\r\n");

const RoundTripCase kRoundTrips[] = {
    {"two layers fixture",
     [](CZorbDoc& d, const QDir&) {
       return d.OnNewDocument() && d.ImportXmlFile(FixturePath(QStringLiteral("xml/two_layers.vrx")));
     },
     1, true},
    {"document 6316", [](CZorbDoc& d, const QDir& f) { return OpenHexDocument(d, f, "document/document_6316.hex"); }, 0},
    {"document 6324", [](CZorbDoc& d, const QDir& f) { return OpenHexDocument(d, f, "document/document_6324.hex"); }, 0},
    {"document 6325", [](CZorbDoc& d, const QDir& f) { return OpenHexDocument(d, f, "document/document_6325.hex"); }, 0},
    {"control document 6335",
     [](CZorbDoc& d, const QDir& f) { return OpenHexDocument(d, f, "document/document_6335_control.hex"); }, 0,
     false, true},
    {"seven boxes, GOTO logic", [](CZorbDoc& d, const QDir&) { return BuildLayers(d, {SevenBoxes(true)}); }, 1},
    {"seven boxes, indentation", [](CZorbDoc& d, const QDir&) { return BuildLayers(d, {SevenBoxes(false)}); }, 1},
    {"100 steps, GOTO logic", [](CZorbDoc& d, const QDir&) { return BuildLayers(d, {Procedure(100, true)}); }, 15},
    {"100 steps, indentation", [](CZorbDoc& d, const QDir&) { return BuildLayers(d, {Procedure(100, false)}); }, 15},
    {"100 steps without GOTO lines",
     [](CZorbDoc& d, const QDir&) { return BuildLayers(d, {ProcedureWithoutGotos(100)}); }, 0},
    {"GOTO logic, links and locked boxes",
     [](CZorbDoc& d, const QDir&) {
       QString first = Procedure(40, true);
       first.replace(QStringLiteral("Step 2.\r\n"), QStringLiteral("[LINK = Sales]\r\nStep 2.\r\n"));
       if (!BuildLayers(d, {first, kSalesLayer})) return false;
       LockEveryThirdBox(d);
       return true;
     },
     6},
};

class XmlGotoRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
 protected:
  QString Export(CZorbDoc& document) { return XmlDocumentIO().ExportXmlText(&document.GetViewController()); }
  // The text written to a file and opened as File > Open opens it.
  bool Open(CZorbDoc& document, const QString& text, const QString& name) {
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) return false;
    file.close();
    return document.OnNewDocument() && document.ImportXmlFile(path);
  }
  QTemporaryDir folder;
};

TEST_P(XmlGotoRoundTrip, ExportedAndOpenedTheDocumentComesBackAndWritesTheSameFile) {
  const RoundTripCase& c = GetParam();
  CZorbDoc original;
  ASSERT_TRUE(c.make(original, QDir(folder.path())));
  const std::vector<LayerSummary> before = Summaries(original);
  ASSERT_GE(before.front().gotos, c.gotos);
  const QString first = Export(original);

  CZorbDoc opened;
  ASSERT_TRUE(Open(opened, first, QStringLiteral("first.vrx")));
  EXPECT_EQ(Summaries(opened), before);
  // Every box stands locked where the file put it.
  EXPECT_EQ(Centres(opened), Centres(original));
  for (Box* box : opened.GetCurrentModel()->GetBoxList()->GetBoxes())
    EXPECT_EQ(box->GetPositionLock(), kLockAbsolute) << box->GetText().toStdString();

  // Opened again, the file written again is the same; only the lock modes
  // of boxes that were not locked before tell the two apart.
  const QString second = Export(opened);
  EXPECT_EQ(Comparable(second, c).toStdString(), Comparable(first, c).toStdString());
  CZorbDoc reopened;
  ASSERT_TRUE(Open(reopened, second, QStringLiteral("second.vrx")));
  EXPECT_EQ(Summaries(reopened), before);
  EXPECT_EQ(Export(reopened).toStdString(), second.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Documents, XmlGotoRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
}  // namespace vorrel::test
