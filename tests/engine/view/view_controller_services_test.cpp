/*
 * Checks the controller's services that change or draw a diagram, from direction, centring and
 * shapes through paths and page orientation to embedded items and metafiles. Build applies a
 * script, takes the box pointers and clears the counters and the log, so a test sees only its own
 * effects. Two things are watched: the layouts, counted by a runner that moves nothing, and the
 * message log. Tests that read messages call Wire before Build. StepRecorded compares notices with
 * layouts to tell whether an undo step was asked for.
 */
#include "engine/view/view_controller.h"

#include "engine/document/cs_oleclt_item.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"
#include "engine/util/metafile_player.h"
#include "engine/view/controller_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace vorrel::test {
namespace {

using Log = std::vector<std::string>;
using Field = BoxFormat::Field;

// Two structures side by side: a tree of three boxes and one of two.
const QString kTwoTrees = QStringLiteral(
    "Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst.\r\n\tSecond.\r\n"
    "[HEAD]\r\n[TREE]\r\nOther.\r\n\tChild.\r\n");

// The layout leaves the boxes where the tests put them.
class ServicesTest : public ControllerTest {
 protected:
  ServicesTest() {
    // Counts layouts instead of running them. The lambda holds this fixture's address and the
    // runner is static, so the destructor has to take it back.
    ViewController::SetLayoutRunner([this](DiagramModel&, Box*) { ++layouts; });
  }
  ~ServicesTest() override { ViewController::SetLayoutRunner(nullptr); }

  // The box pointers are taken after the script has been applied. The counters and the log are
  // cleared last, since applying may itself lay out and send messages.
  void Build(const QString& script = kTwoTrees) {
    controller.SetScriptAndApply(script);
    boxes = controller.GetModel()->GetBoxList()->GetBoxes();
    layouts = 0;
    m_layoutsSeen = 0;
    log.Take();
  }
  std::vector<Box*> TopBoxes() const {
    std::vector<Box*> tops;
    for (Box* box : boxes)
      if (box->IsTopLevel()) tops.push_back(box);
    return tops;
  }
  static int DirectionOf(const Box* box) { return box->GetFormat().Get(Field::Orientation); }
  // Whether an undo step was asked for since the last call: the view hears
  // of each step, and of each layout, before it happens.
  bool StepRecorded() {
    const Log entries = log.Take();
    const auto notices = std::count_if(entries.begin(), entries.end(),
                                       [](const std::string& e) { return e.rfind("view sent 84d", 0) == 0; });
    // A layout gives the same notice as a step, so only a surplus counts: two notices with one new
    // layout mean a step, one notice with one layout does not.
    const int newLayouts = layouts - m_layoutsSeen;
    m_layoutsSeen = layouts;
    return notices > newLayouts;
  }

  std::vector<Box*> boxes;
  int layouts = 0;
  int m_layoutsSeen = 0;
};

TEST_F(ServicesTest, DirectionOfTheWholeDiagramOrOfTheSelectedStructures) {
  Wire();
  Build();
  DiagramModel* model = controller.GetModel();
  const std::vector<Box*> tops = TopBoxes();
  ASSERT_EQ(tops.size(), 2u);

  // The same direction without a selection: nothing at all.
  controller.SetDiagramDirection(model->GetDiagramDirection(), 1);
  EXPECT_FALSE(StepRecorded());
  EXPECT_EQ(layouts, 0);

  // The whole diagram turns.
  controller.SetDiagramDirection(3, 1);
  EXPECT_TRUE(StepRecorded());
  EXPECT_EQ(model->GetDiagramDirection(), 3);
  for (const Box* box : boxes) EXPECT_EQ(DirectionOf(box), 3);
  EXPECT_EQ(layouts, 1);

  // Two structures selected, one already facing 1: only the other turns,
  // and the layer keeps its own direction.
  tops[1]->SetTreeDirection(1);
  controller.GetSelection().SelectObject(tops[0], 0);
  controller.GetSelection().SelectObject(tops[1], Selection::kShiftHeld);
  ASSERT_EQ(controller.GetSelection().GetCount(), 2);
  log.Take();
  controller.SetDiagramDirection(1, 0);
  EXPECT_FALSE(StepRecorded()) << "no step when recordUndo is 0";
  // A direction given to selected structures goes to their boxes only; the layer's direction and
  // the previous one both stay 3.
  EXPECT_EQ(model->GetDiagramDirection(), 3);
  EXPECT_EQ(model->GetPreviousDirection(), 3);
  for (const Box* box : boxes) EXPECT_EQ(DirectionOf(box), 1) << box->GetText().toStdString();

  // Every selected structure already faces that way: a no-op.
  layouts = 0;
  // Both counters must be reset together. With only layouts at 0 and one layout already seen, the
  // difference would be -1 and zero notices would count as a step.
  m_layoutsSeen = 0;
  controller.SetDiagramDirection(1, 1);
  EXPECT_FALSE(StepRecorded());
  EXPECT_EQ(layouts, 0);
}

TEST_F(ServicesTest, CentringMovesTopBoxesOutsideTablesAndTheTables) {
  Build();
  DiagramModel* model = controller.GetModel();
  model->GetPageGrid().SetPageSize(800, 1000);
  // Content 1000 wide from x = 100: two pages, dx = (1600 - 1000) / 2 - 100.
  for (Box* box : boxes) {
    box->SetHalfSize({50, 20});
    box->SetCenter({500, 300});
  }
  // The outer boxes set the width: 150 - 50 = 100 on the left and 1050 + 50 = 1100 on the right.
  // The others lie between them at 500.
  boxes[0]->SetCenter({150, 100});
  boxes[3]->SetCenter({1050, 100});
  // Lines that were never routed would widen the content.
  model->GetConnectorLines()->RemoveAll();
  model->GetGotoLines()->RemoveAll();
  auto* table = new DeploymentTable;
  model->GetDeploymentTables()->Add(table);
  table->AddMember(boxes[3]);
  ASSERT_EQ(model->GetContentRect().left, 100);
  ASSERT_EQ(model->GetContentRect().Width(), 1000);

  controller.CenterDiagram();
  // dx is 300 - 100 = 200, so 150 becomes 350 and 1050 becomes 1250; a second move of boxes[3]
  // would give 1450.
  EXPECT_EQ(boxes[0]->GetCenter().x, 350);
  EXPECT_EQ(boxes[3]->GetCenter().x, 1250) << "a box of a table moves with its table, once";
  EXPECT_EQ(controller.GetSelection().GetCount(), 0);
  for (const Box* box : boxes) EXPECT_FALSE(box->IsSelected());
  EXPECT_EQ(layouts, 1);

  // Already centred: nothing happens.
  boxes[0]->SetCenter({350, 100});
  boxes[3]->SetCenter({1250, 100});
  // The content now runs from 300 to 1300 on pages 1600 wide together, which leaves dx = 300 - 300
  // = 0.
  layouts = 0;
  controller.CenterDiagram();
  EXPECT_EQ(boxes[0]->GetCenter().x, 350);
  EXPECT_EQ(layouts, 0);
}

TEST_F(ServicesTest, LayoutShapesGoToTheBoxesWhoseTypeTakesThem) {
  Build();
  // Acceptance goes by the pair of type and shape: 25 is refused by an if head and taken by a case
  // head, and 44 is refused by both types tried.
  const struct {
    int boxType;
    int shape;
    bool accepted;
  } cases[] = {
      {kBoxTypeIfHead, 12, true},   {kBoxTypeIfHead, 25, false},   {kBoxTypeCaseHead, 25, true},
      {kBoxTypeTreeHead, 3, true},  {kBoxTypeTreeHead, 44, false}, {kBoxTypeLoopHead, 35, true},
      {kBoxTypeRegular, 40, true},  {kBoxTypeRegular, 43, true},   {kBoxTypeRegular, 39, true},
      {kBoxTypeRegular, 44, false}, {kBoxTypeRegular, 10, false},
  };
  Box* box = boxes[0];
  for (const auto& c : cases) {
    box->GetFormat().Set(Field::BoxType, c.boxType);
    // The shape goes back to 0 in each round, so that an accepted shape of the round before cannot
    // hide or fake a change.
    box->GetFormat().SetShape(0);
    const int before = box->GetFormat().GetShapeType();
    controller.GetSelection().SelectObject(box, 0);
    controller.SetShapeOfSelectedBoxes(c.shape);
    EXPECT_EQ(box->GetFormat().GetShapeType() != before, c.accepted) << c.boxType << " " << c.shape;
  }
  // Without a current object nothing happens.
  controller.GetSelection().SelectObject(nullptr, 0);
  layouts = 0;
  controller.SetShapeOfSelectedBoxes(40);
  EXPECT_EQ(layouts, 0);
}

TEST_F(ServicesTest, ArtistsGiveEachFamilyItsStyle) {
  Build();
  Box* box = boxes[0];
  // The style depends on the artist, the box type and the shape the box had. Artist 9 gives a tree
  // head 0 when it starts from shape 0 but 43 when it starts from 40, and gives a case head 30.
  const struct {
    int boxType;
    int shapeBefore;
    int artist;
    int style;
  } cases[] = {
      {kBoxTypeTreeHead, 0, 9, 0},   {kBoxTypeTreeHead, 0, 10, 1},  {kBoxTypeCaseHead, 0, 9, 30},
      {kBoxTypeLoopHead, 0, 10, 37}, {kBoxTypeTreeHead, 40, 9, 43}, {kBoxTypeTreeHead, 41, 10, 39},
      {kBoxTypeIfHead, 0, 3, 12},
  };
  for (const auto& c : cases) {
    box->GetFormat().Set(Field::BoxType, c.boxType);
    box->GetFormat().SetShape(c.shapeBefore);
    controller.ApplyArtist(c.artist);
    EXPECT_EQ(box->GetFormat().GetShapeType(), c.style) << c.boxType << " artist " << c.artist;
  }
}

TEST_F(ServicesTest, LabelNamesAcrossCounterWidths) {
  // The number is padded to four digits, and the five-digit one to nine: 123 gives L0123, 12345
  // gives L000012345.
  const struct {
    int counter;
    const char* name;
  } cases[] = {{1, "L0001"}, {7, "L0007"}, {123, "L0123"}, {1234, "L1234"}, {12345, "L000012345"}};
  for (const auto& c : cases) {
    controller.GetLayerList().SetNextLabelNumber(c.counter);
    EXPECT_EQ(controller.NewLabelName(), QString::fromLatin1(c.name));
    EXPECT_EQ(controller.GetLayerList().GetNextLabelNumber(), c.counter + 1);
  }
  ViewController fresh;
  EXPECT_EQ(fresh.NewLabelName(), QStringLiteral("L0001"));
  EXPECT_EQ(fresh.NewLabelName(), QStringLiteral("L0002"));
  fresh.GetLayerList().SetLastLayerNumber(5);
  fresh.DecreaseLayerCounter(2);
  EXPECT_EQ(fresh.GetLayerList().GetLastLayerNumber(), 3);
}

TEST_F(ServicesTest, PathRecordingOffChangesNothingAndOnRecordsAndSelects) {
  Wire();
  Build();
  AnalysisData& paths = controller.GetPathList();
  paths.StartPath();
  // A current path alone is not enough: while recording is off a valid box gives 0, adds no step
  // and sends nothing.
  EXPECT_EQ(controller.AddBoxToPath(boxes[1], 1), 0);
  EXPECT_TRUE(paths.GetCurrentPath()->GetSteps().empty());
  EXPECT_EQ(log.Take(), Log{});

  paths.SetRecording(1);
  EXPECT_EQ(controller.AddBoxToPath(nullptr, 1), 0);
  // 0 is returned although boxes[0] is among the steps below, so the result cannot be read as
  // whether a box got into the path.
  EXPECT_EQ(controller.AddBoxToPath(boxes[0], 0), 0);
  EXPECT_EQ(controller.AddBoxToPath(boxes[1], 1), 1);
  const AnalysisPath* path = paths.GetCurrentPath();
  EXPECT_EQ(path->GetSteps(), (std::vector<Box*>{boxes[0], boxes[1]}));
  EXPECT_TRUE(boxes[1]->HasState(Box::kPathHighlight));
  EXPECT_EQ(path->GetStepAdded(), 1);
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), boxes[1]);
  const Log entries = log.Take();
  auto has = [&entries](const std::string& prefix) {
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("analyzer posted 846"));
  EXPECT_TRUE(has("view sent 86e 0"));
  EXPECT_TRUE(has("analyzer sent 87b"));
  EXPECT_EQ(controller.PathTouchesCurrentLayer(0), 1);
  EXPECT_EQ(controller.PathTouchesCurrentLayer(5), 0);

  controller.ClearPathMarks();
  EXPECT_FALSE(boxes[1]->HasState(Box::kPathHighlight));
}

TEST_F(ServicesTest, PrintingAPathSendsOnePrintCommandPerLayerItTouches) {
  Wire();
  Build();
  controller.CreateLayer();
  // Applied directly and not through Build, so boxes still holds the boxes of the first layer
  // while onSecond comes from the second.
  controller.SetScriptAndApply(kTwoTrees);
  Box* onSecond = controller.GetModel()->GetBoxList()->GetAt(0);
  // A third layer that the path does not touch: it must bring no print command, so two are
  // expected and not three.
  controller.CreateLayer();
  controller.SwitchToLayer(0);
  AnalysisData& paths = controller.GetPathList();
  paths.StartPath()->AddBox(boxes[0]);
  paths.GetCurrentPath()->AddBox(onSecond);
  log.Take();
  ViewController::AnalyzerPrintFlags flags;
  controller.PrintAnalyzerPath(flags);
  const Log entries = log.Take();
  std::vector<std::string> commands;
  for (const std::string& e : entries)
    if (e.rfind("view sent 111", 0) == 0) commands.push_back(e);
  EXPECT_EQ(commands, (std::vector<std::string>{"view sent 111 57607 0", "view sent 111 57608 0"}));
  EXPECT_EQ(controller.GetModel(), controller.GetLayerList().GetAt(0));
  EXPECT_EQ(flags.printPathOnly, 0);
}

TEST_F(ServicesTest, CollapseOfNullDoesNothingAndExpandOnAllLayersKeepsTheCurrentLayer) {
  Wire();
  Build();
  controller.ToggleCollapse(nullptr);
  EXPECT_EQ(log.Take(), Log{});
  EXPECT_EQ(layouts, 0);

  const std::vector<Box*> tops = TopBoxes();
  controller.ToggleCollapse(tops[0]);
  EXPECT_FALSE(boxes[1]->IsVisible());
  EXPECT_TRUE(controller.GetModel()->HasCollapsedBoxes());
  EXPECT_EQ(layouts, 1);

  DiagramModel* first = controller.GetModel();
  // The new layer becomes current, so the collapsed boxes now lie on a layer that is not the
  // current one.
  controller.CreateLayer();
  DiagramModel* second = controller.GetModel();
  controller.ExpandAllBoxesOnAllLayers();
  EXPECT_EQ(controller.GetModel(), second);
  EXPECT_TRUE(boxes[1]->IsVisible());
  EXPECT_FALSE(first->HasCollapsedBoxes());
}

TEST_F(ServicesTest, PageOrientationFollowsTheLayersPages) {
  // A page wider than high wants landscape; a square one, 900 by 900, counts as portrait. When the
  // body already has the wanted orientation, nothing is written.
  const struct {
    Size page;
    Size body;
    int orientation;  // 0: unchanged
    bool swapped;
  } cases[] = {
      {{1100, 850}, {816, 1056}, PageLayout::kLandscape, true},
      {{850, 1100}, {816, 1056}, 0, false},
      {{850, 1100}, {1056, 816}, PageLayout::kPortrait, true},
      {{900, 900}, {1056, 816}, PageLayout::kPortrait, true},
  };
  for (const auto& c : cases) {
    ViewController fresh;
    PageLayout& layout = fresh.GetLayerList().GetPageLayout();
    layout.printableSize = c.body;
    // Ten more than the body in both directions, so a swap shows: 816 by 1056 gives paper 826 by
    // 1066, and 1066 by 826 once turned.
    layout.paperSize = {c.body.cx + 10, c.body.cy + 10};
    layout.orientation = 0;
    fresh.GetModel()->GetPageGrid().SetPageSize(c.page.cx, c.page.cy);
    fresh.SyncPageOrientation();
    EXPECT_EQ(layout.orientation, c.orientation);
    const Size paper = c.swapped ? Size{c.body.cy + 10, c.body.cx + 10} : Size{c.body.cx + 10, c.body.cy + 10};
    EXPECT_EQ(layout.paperSize, paper);
  }
  // Equal sides count as not wider than high: 5 by 5 differs from 3 by 2 and agrees with 2 by 3.
  EXPECT_EQ(ViewController::SameOrientation(10, 5, 3, 2), 1);
  EXPECT_EQ(ViewController::SameOrientation(5, 5, 3, 2), 0);
  EXPECT_EQ(ViewController::SameOrientation(5, 5, 2, 3), 1);
}

TEST_F(ServicesTest, EmbeddedItemsFollowTheirBoxOrLoseAnAnchorOutOfRange) {
  Build();
  DiagramModel* model = controller.GetModel();
  OleObjectList* items = model->GetOleObjects();
  ASSERT_NE(items, nullptr);
  auto* kept = new CS_OLECLT_ITEM;
  auto* lost = new CS_OLECLT_ITEM;
  auto* negative = new CS_OLECLT_ITEM;
  items->Add(kept);
  items->Add(lost);
  items->Add(negative);
  boxes[2]->SetCenter({400, 300});
  // The anchor is a box index and an offset from the box's centre: (400 + 10, 300 - 5) = (410,
  // 295).
  kept->SetAnchor(2, 10, -5, 0);
  lost->SetCenter({70, 80});
  // boxes.size() is the first index past the end. The item gives up its anchor, shown by -1, and
  // keeps its own centre.
  lost->SetAnchor(static_cast<int>(boxes.size()), 3, 3, 0);
  negative->SetAnchor(-7, 0, 0, 0);
  items->UpdateAnchors();
  EXPECT_EQ(kept->GetCenter(), Point(410, 295));
  EXPECT_EQ(lost->GetAnchor().boxIndex, -1);
  EXPECT_EQ(lost->GetCenter(), Point(70, 80));
  EXPECT_FALSE(negative->IsAnchored());
}

// A device context whose drawing fails.
class FailingDC : public RecordingDC {
 protected:
  void OnFillRect(const Rect& rect, const Brush& brush) override {
    // The mode is noted before the throw, while the drawing is still running; once the call has
    // ended a test sees only the restored mode.
    modeSeen = RenderMode();
    throw std::runtime_error("drawing failed");
  }

 public:
  int modeSeen = -1;
};

TEST_F(ServicesTest, MetafilesDrawTheClippedRectangleOnWhiteInTheMetafileMode) {
  Build();
  for (Box* box : boxes) box->SetHalfSize({40, 20});
  const Rect rect(100, 50, 500, 350);
  RecordingDC dc;
  controller.RenderMetafileContent(&dc, rect);
  EXPECT_EQ(RenderMode(), kRenderScreen);
  ASSERT_FALSE(dc.Records().empty());
  const DrawRecord& background = dc.Records().front();
  EXPECT_EQ(background.op, DrawOp::FillRect) << dc.Dump().toStdString();
  EXPECT_EQ(background.brush, Brush::Solid(RGB(255, 255, 255)));
  EXPECT_EQ(background.pen.style, PenStyle::Null);
  // The window origin is the corner of the rectangle, so the diagram point (100, 50) becomes the
  // origin of the drawing.
  EXPECT_EQ(dc.GetWindowOrg(), Point(100, 50));
  EXPECT_EQ(dc.Records().size() > 1, true) << "the boxes follow the background";

  FailingDC failing;
  EXPECT_THROW(controller.RenderMetafileContent(&failing, rect), std::runtime_error);
  EXPECT_EQ(failing.modeSeen, kRenderMetafile);
  // The mode is set back although the drawing threw; otherwise later screen drawing would go on in
  // the metafile mode.
  EXPECT_EQ(RenderMode(), kRenderScreen);

  // A file named for SVG gets the SVG drawing.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("diagram.svg"));
  const QByteArray svg = controller.RenderToMetafile(path, rect, 0);
  EXPECT_EQ(RenderMode(), kRenderScreen);
  EXPECT_TRUE(svg.contains("viewBox=\"0 0 400 300\"")) << svg.left(600).toStdString();
  EXPECT_TRUE(svg.contains("#ffffff")) << "the white background";
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), svg);
  EXPECT_EQ(controller.RenderToSvg(rect), svg);
}

// The records of an enhanced metafile by type, checked to tile the file.
std::vector<std::pair<quint32, QByteArray>> ReadEmfRecords(const QByteArray& bytes) {
  std::vector<std::pair<quint32, QByteArray>> records;
  qsizetype at = 0;
  // Each record starts with its type and its size, four bytes each, and the size counts those
  // eight bytes too.
  while (at + 8 <= bytes.size()) {
    const quint32 type = qFromLittleEndian<quint32>(bytes.constData() + at);
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    // A size of 0 would keep the walk at one place for ever. Leaving the loop here stops at short
    // of the file's end, so the check below fails.
    if (size < 8 || size % 4 || at + size > bytes.size()) break;
    records.emplace_back(type, bytes.mid(at, size));
    at += size;
  }
  EXPECT_EQ(at, bytes.size()) << "records tile the file";
  return records;
}

// offset counts from the start of the record, its type and size included, and offset + 4 must not
// go past the record's end.
qint32 EmfField(const QByteArray& record, int offset) { return qFromLittleEndian<qint32>(record.constData() + offset); }

TEST_F(ServicesTest, MetafileFilesAreEnhancedMetafilesOfTheDrawing) {
  Build();
  // Centres 50, 110, 170, 230 and 290 with a half width of 40 keep the five boxes between 10 and
  // 330, inside the rectangle.
  int x = 50;
  for (Box* box : boxes) {
    box->SetHalfSize({40, 20});
    box->SetCenter({x, 100});
    x += 60;
  }
  const Rect rect(0, 0, 400, 300);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("diagram.emf"));
  const QByteArray emf = controller.RenderToMetafile(path, rect, 0);
  EXPECT_EQ(RenderMode(), kRenderScreen);
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), emf);
  EXPECT_EQ(controller.RenderToMetafile(QString(), rect, 1), emf) << "the old style is the same enhanced metafile";

  const auto records = ReadEmfRecords(emf);
  ASSERT_GE(records.size(), 3u);
  const QByteArray& header = records.front().second;
  EXPECT_EQ(records.front().first, 1u);
  EXPECT_EQ(header.mid(40, 4), QByteArray(" EMF"));
  EXPECT_EQ(EmfField(header, 48), emf.size());
  EXPECT_EQ(EmfField(header, 52), static_cast<qint32>(records.size()));
  // The bounds include their last unit: 400 by 300 from the origin ends at 399 and 299.
  EXPECT_EQ(
      (std::vector<qint32>{EmfField(header, 8), EmfField(header, 12), EmfField(header, 16), EmfField(header, 20)}),
      (std::vector<qint32>{0, 0, 399, 299}))
      << "bounds";
  EXPECT_EQ(records.back().first, 14u) << "end of file";

  std::map<quint32, int> counts;
  for (const auto& [type, record] : records) ++counts[type];
  EXPECT_EQ(counts[30], 1) << "clipped to the rectangle";
  // Shapes may be drawn by three record types, so their counts are added up; with five boxes at
  // least six are needed.
  EXPECT_GT(counts[3] + counts[8] + counts[43], static_cast<int>(boxes.size())) << "the background and the boxes";
  EXPECT_GT(counts[84], 0) << "box texts stay texts";
  // The first brush is the white background.
  const auto brush = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.first == 39; });
  ASSERT_NE(brush, records.end());
  EXPECT_EQ(static_cast<quint32>(EmfField(brush->second, 16)), RGB(255, 255, 255));
  // Box outlines lie inside the bounds, where the boxes are drawn.
  bool boxInside = false;
  for (const auto& [type, record] : records) {
    if (type != 3) continue;
    const Rect r(EmfField(record, 8), EmfField(record, 12), EmfField(record, 16), EmfField(record, 20));
    // The width limit keeps a rectangle as wide as the drawing from passing for a box; one outline
    // inside is enough.
    boxInside |= r.Width() < 400 && r.left >= 0 && r.top >= 0 && r.right <= 400 && r.bottom <= 300;
  }
  EXPECT_TRUE(boxInside);

  EXPECT_TRUE(EnhancedMetafile::IsEnhancedMetafile(emf));
  const QByteArray drawing = ConvertEnhancedMetafileToSvg(emf);
  EXPECT_TRUE(drawing.contains("<svg")) << "a metafile reader takes it";
}

TEST_F(ServicesTest, EditorAndRefreshMessages) {
  Wire();
  Build();
  controller.SelectBoxInEditor(4);
  EXPECT_EQ(log.Take(), (Log{"frame sent 8197 4 0"}));

  int depth = -1;
  Box* head = TopBoxes()[0];
  // depth comes back through the pointer: the head's own depth, plus 1 when the box is a tree
  // head.
  const int end = controller.GetScriptBlockEnd(head, &depth, 0);
  EXPECT_GE(end, head->GetLastScriptLine());
  EXPECT_EQ(depth, head->GetDepth() + (head->GetBoxType() == kBoxTypeTreeHead ? 1 : 0));
  // depth may be null. With the last argument 1 the block reaches the end of boxes[2], the last
  // box of the first tree.
  EXPECT_EQ(controller.GetScriptBlockEnd(head, nullptr, 1), boxes[2]->GetLastScriptLine());
  EXPECT_EQ(controller.GetScriptBlockEnd(nullptr, &depth, 0), -1);
}

}  // namespace
}  // namespace vorrel::test
