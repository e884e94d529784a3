// The Editor's left edge: the side bar's items, shading, notes marks and
// clicks, and the outline's markers and tree lines.

#include "windows/script/editor_test_frame.h"

#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "windows/script/editor_command_ids.h"
#include "windows/script/rich_side_bar.h"

#include <QDir>
#include <QImage>

namespace vorrel::test {
namespace {

// An organisation chart: line 3 Boss with its children on lines 4 and 6,
// line 5 a second line of First's text.
const QString kSideBarScript =
    QStringLiteral("Title\r\n\r\n[TREE]\r\nBoss.\r\n\tFirst\r\n\tof two.\r\n\tSecond.\r\nOther.\r\n");

// The fixture loads the chart and keeps Boss at hand. The side bar's items describe the boxes and
// text as they were at the last Rebuild, so a test that collapses a box, zooms or switches the
// outline has to call Rebuild before it reads Items() or draws.
class SideBarTest : public EditorTest {
 public:
  void SetUp() override {
    Load(kSideBarScript);
    ASSERT_NE(editor.GetSideBar(), nullptr);
    boss = BoxOf("Boss.");
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->IsExpandable());
    Rebuild();
  }
  // Builds the hidden ranges first and the side bar's items second, so that both speak of the same
  // state of the boxes.
  void Rebuild() {
    Boxes()->BuildHiddenRanges();
    editor.GetSideBar()->Rebuild();
  }
  SideBarItemArray& Items() { return editor.GetSideBar()->GetItems(); }
  // Keeps the order of drawing. The pointers lead into the dc's own records, so the dc has to
  // outlive the result and must not be drawn on while it is in use.
  std::vector<const DrawRecord*> RecordsOf(const RecordingDC& dc, DrawOp op) {
    std::vector<const DrawRecord*> found;
    for (const DrawRecord& r : dc.Records())
      if (r.op == op) found.push_back(&r);
    return found;
  }

  // Found by its text after a Load; the test that loads the script a second time looks it up
  // again.
  Box* boss = nullptr;
};

TEST_F(SideBarTest, ItemsHoldTheBoxesAtTheirLinesAndStandLeftOfTheirText) {
  // One item stands for each text block, which is why a script line number serves directly as the
  // index for GetAt.
  EXPECT_EQ(Items().GetSize(), editor.document()->blockCount());
  EXPECT_EQ(Items().GetAt(3).box, boss);
  ASSERT_NE(Items().GetAt(4).box, nullptr);
  EXPECT_EQ(Items().GetAt(4).box->GetLastScriptLine(), 5);
  EXPECT_EQ(Items().GetAt(5).box, nullptr);
  EXPECT_EQ(Items().GetAt(6).box, BoxOf("Second."));
  // Six pixels left of the first character after the tabs, halfway down.
  const Point text = SideBarItemArray::LinePoint(editor, 4, 1);
  const int next = SideBarItemArray::LinePoint(editor, 5, 0).y;
  EXPECT_EQ(Items().GetAt(4).x, text.x - 6);
  EXPECT_EQ(Items().GetAt(4).y, text.y + (next - SideBarItemArray::LinePoint(editor, 4, 0).y) / 2);
  EXPECT_GT(Items().GetAt(4).x, Items().GetAt(3).x);
  EXPECT_EQ(SideBarItemArray::LinePoint(editor, 3, 0).x, EditViewBase::kTextLeft);
  int start = 0;
  int end = 0;
  EXPECT_FALSE(Items().NextHiddenRun(start, end));
}

TEST_F(SideBarTest, OutlineDrawsMarkersAndTreeLinesFrom100PercentOnly) {
  RecordingDC dc;
  editor.DrawOutline(dc);
  // The three items are copies, so their positions remain those of this first drawing when Rebuild
  // runs again for the zooms below.
  const SideBarItem parent = Items().GetAt(3);
  const SideBarItem first = Items().GetAt(4);
  const SideBarItem second = Items().GetAt(6);
  // A square for Boss; none for its children, which have none of their own.
  std::vector<Rect> squares;
  for (const DrawRecord* r : RecordsOf(dc, DrawOp::Rectangle)) squares.push_back(r->rect);
  EXPECT_NE(std::find(squares.begin(), squares.end(), EditViewBase::MarkerRect(parent.x, parent.y)), squares.end());
  EXPECT_EQ(std::find(squares.begin(), squares.end(), EditViewBase::MarkerRect(first.x, first.y)), squares.end());
  // Down from the parent and across to each child.
  std::vector<std::pair<Point, Point>> lines;
  for (const DrawRecord* r : RecordsOf(dc, DrawOp::LineTo)) lines.emplace_back(r->points[0], r->points[1]);
  // Matches a stroke by its exact start and end. A line drawn from b to a does not count, so the
  // expectations also fix the direction.
  const auto drawn = [&](Point a, Point b) {
    return std::find(lines.begin(), lines.end(), std::pair{a, b}) != lines.end();
  };
  // The upright stroke is a single one that runs to the last child, Second, and passes First on
  // the way.
  EXPECT_TRUE(drawn({parent.x, parent.y}, {parent.x, second.y}));
  EXPECT_TRUE(drawn({parent.x, first.y}, {first.x + 3, first.y}));
  EXPECT_TRUE(drawn({parent.x, second.y}, {second.x + 3, second.y}));
  // An expanded box shows a minus: one stroke in the sign's colour.
  int signStrokes = 0;
  // The upright tree line starts in the middle of the same square, so the place alone would not
  // single out the sign; the pen's colour does.
  for (const DrawRecord* r : RecordsOf(dc, DrawOp::LineTo))
    if (r->pen.color == GetPaletteColor(40) && EditViewBase::MarkerRect(parent.x, parent.y).PtInRect(r->points[0]))
      ++signStrokes;
  EXPECT_EQ(signStrokes, 1);

  struct Zoom {
    int command;
    bool drawn;
  };
  // The zooms follow each other in the same editor. Rebuild brings the items to the new zoom, and
  // a fresh dc for each keeps strokes of the zoom before from being counted.
  for (const Zoom zoom : {Zoom{33196, false}, Zoom{33198, false}, Zoom{33199, true}, Zoom{33203, true}}) {
    SCOPED_TRACE(zoom.command);
    editor.RunEditorCommand(zoom.command);
    Rebuild();
    RecordingDC zoomed;
    editor.DrawOutline(zoomed);
    EXPECT_EQ(!RecordsOf(zoomed, DrawOp::Rectangle).empty(), zoom.drawn);
    EXPECT_EQ(!RecordsOf(zoomed, DrawOp::LineTo).empty(), zoom.drawn);
  }
}

TEST_F(SideBarTest, ACollapsedBoxShowsAPlusAndItsLinesAreShaded) {
  controller.ToggleCollapse(boss);
  RunEventLoop();
  Rebuild();
  int start = 0;
  int end = 0;
  ASSERT_TRUE(Items().NextHiddenRun(start, end));
  EXPECT_EQ(start, 3);
  EXPECT_GE(end, 6);
  RecordingDC outline;
  editor.DrawOutline(outline);
  const SideBarItem item = Items().GetAt(3);
  int signStrokes = 0;
  for (const DrawRecord* r : RecordsOf(outline, DrawOp::LineTo))
    if (r->pen.color == GetPaletteColor(40) && EditViewBase::MarkerRect(item.x, item.y).PtInRect(r->points[0]))
      ++signStrokes;
  // A plus is the minus with a second stroke across it, hence two where the expanded box had one.
  EXPECT_EQ(signStrokes, 2);
  RecordingDC bar;
  editor.GetSideBar()->Draw(bar);
  // The preference holds an index into the palette, so the expected colour is looked up and the
  // test holds for other settings too.
  const COLORREF shade = GetPaletteColor(GetPreferences().outline.lineColor);
  bool shaded = false;
  for (const DrawRecord* r : RecordsOf(bar, DrawOp::FillRect))
    if (r->brush.color == shade && r->rect.top == SideBarItemArray::LinePoint(editor, 3, 0).y) shaded = true;
  EXPECT_TRUE(shaded);
}

TEST_F(SideBarTest, BoxesWithNotesGetABoldIAndADoubleClickAsksForTheNotes) {
  BoxOf("Second.")->SetNotes("Call first");
  editor.GetSideBar()->resize(RICH_SIDE_BAR::kWidth, 400);
  RecordingDC dc;
  editor.GetSideBar()->Draw(dc);
  const auto marks = RecordsOf(dc, DrawOp::TextOut);
  // Exactly one mark, although the chart has several boxes: those without notes get none. The
  // check has to stop the test on failure, because marks[0] is read next.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->text, "i");
  EXPECT_EQ(marks[0]->font.weight, 700);
  const Rect line = editor.GetSideBar()->LineRect(6);
  EXPECT_EQ(marks[0]->points[0], Point(line.CenterPoint().x - 1, line.CenterPoint().y - 8));

  // A click on the line selects the box; a double click then asks for Notes.
  editor.GetSideBar()->OnLButtonDown(QPoint(5, line.CenterPoint().y));
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), BoxOf("Second."));
  // The double click is given no position, so the click before it has to settle which box is
  // meant.
  editor.GetSideBar()->OnLButtonDblClk();
  RunEventLoop();
  const HeardMessage* command = frame.Last(kMsgCommand);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->wParam, static_cast<WPARAM>(kCmdBoxNotes));
  // Beside a line that starts no box nothing changes.
  editor.GetSideBar()->OnLButtonDown(QPoint(5, editor.GetSideBar()->LineRect(5).CenterPoint().y));
  EXPECT_EQ(controller.GetSelection().GetCurrentObject(), BoxOf("Second."));
}

// First asks the items about single points around the square, then clicks in the viewport with the
// outline on and again with it off.
TEST_F(SideBarTest, TheMarkerSquareIsHitWithinItsBoundsAndAClickTogglesTheBox) {
  const SideBarItem item = Items().GetAt(3);
  const int index = Boxes()->IndexOf(boss);
  struct Case {
    int dx;
    int dy;
    bool hit;
  };
  // The square reaches 5 to the left, 3 to the right and 4 up and down, edges included. So dx 3
  // hits and 4 misses, dx -5 hits and -6 misses, dy 4 hits and 5 misses.
  for (const Case c :
       {Case{-5, -4, true}, Case{3, 4, true}, Case{4, 0, false}, Case{0, 5, false}, Case{-6, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    // A hit gives the box's index in the box list, not its script line; a miss gives -1.
    EXPECT_EQ(Items().HitMarker(item.x + c.dx, item.y + c.dy, 0), c.hit ? index : -1);
  }
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(item.x, item.y));
  RunEventLoop();
  EXPECT_FALSE(boss->IsExpanded());
  // With the outline off the click goes to the text.
  SendMessage(&editor, kMsgToggleShowOutline);
  Rebuild();
  const SideBarItem again = Items().GetAt(3);
  QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(again.x, again.y));
  RunEventLoop();
  // Boss was already collapsed, so a click taken by the marker would have expanded it. That it
  // stays collapsed shows the click went elsewhere.
  EXPECT_FALSE(boss->IsExpanded());
  // The message toggles, so sending it a second time leaves the outline on, as the test found it.
  SendMessage(&editor, kMsgToggleShowOutline);
}

TEST_F(SideBarTest, ShowOutlineIsCheckedAndEnabledOnlyWithoutCollapsedBoxes) {
  EXPECT_TRUE(editor.IsEditorCommandChecked(kCmdToggleShowOutline));
  EXPECT_TRUE(editor.IsEditorCommandEnabled(kCmdToggleShowOutline));
  editor.RunEditorCommand(kCmdToggleShowOutline);
  EXPECT_FALSE(editor.IsEditorCommandChecked(kCmdToggleShowOutline));
  // Switched on again first, so that the disabled command below is due to the collapsed box alone.
  editor.RunEditorCommand(kCmdToggleShowOutline);
  controller.ToggleCollapse(boss);
  RunEventLoop();
  EXPECT_FALSE(editor.IsEditorCommandEnabled(kCmdToggleShowOutline));
}

TEST_F(SideBarTest, TheEditorRendersWithSideBarAndOutline) {
  EditorAppearance& appearance = GetPreferences().editor;
  // The appearance is a reference into the shared preferences. This copy is put back at the end,
  // or the colours set here would stay for later tests.
  const EditorAppearance saved = appearance;
  appearance.backgroundColor = kPaletteWhite;
  appearance.fontColor = kPaletteBlack;
  Load(kSideBarScript);
  boss = BoxOf("Boss.");
  BoxOf("Second.")->SetNotes("Call first");
  editor.show();
  QImage image(editor.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  editor.render(&image);
  // Kept for a person to look at.
  image.save(QDir(QDir::currentPath()).filePath(QStringLiteral("editor_side_bar_and_outline.png")));
  const SideBarItem item = Items().GetAt(3);
  // The items are placed in viewport coordinates, while the image covers the whole editor with the
  // side bar, so the viewport's origin has to be added.
  const QPoint origin = editor.viewport()->mapTo(&editor, QPoint(0, 0));
  // The marker's frame is drawn left of the text.
  EXPECT_NE(image.pixelColor(origin + QPoint(item.x - 5, item.y)), image.pixelColor(origin + QPoint(item.x - 5, 0)));
  editor.hide();
  appearance = saved;
}

}  // namespace
}  // namespace vorrel::test
