// The Outline view over real layers: rows, layout, drawing, the mouse and
// the wheel, following the selection, the pending box and printing.

#include "windows/app/outline_view.h"

#include "engine/app/outline_item.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/platform/fixed_text_metrics.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/message_target.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/util/pending_box_reference.h"
#include "engine/util/preferences.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "support/screen_metrics_scope.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace vorrel::test {
namespace {

// "Start and more" runs over three script lines; "Ask?" has two branches.
const QString kScript = QStringLiteral(
    "Title\r\n\r\n"
    "Start\r\nand\r\nmore.\r\n"
    "Ask?\r\n"
    "\t(yes) Do A.\r\n"
    "\t(no) Do B.\r\n"
    "End.\r\n");

// Stands in the frame's place for an OutlineView that shows the boxes of a DviewBase diagram. The
// tests load a script, rebuild the rows and then act on the outline by mouse, wheel, message or
// command; what the outline and the controller report to their frame lands in this recorder in
// order of arrival. Tests therefore read the latest report with heard.back() and clear the list
// when only later messages may count.
class FrameRecorder : public MessageTarget {
 public:
  ~FrameRecorder() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  // Ignores lParam. Tests that need the reported line number take it from heard.back(), so that
  // message must be the last one sent.
  bool Heard(MessageId id, WPARAM wParam) const {
    for (const auto& m : heard)
      if (m.id == id && m.wParam == wParam) return true;
    return false;
  }
  struct Message {
    MessageId id;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Message> heard;
};

// Fixture with one diagram and one outline on the same controller. Text is measured with fixed
// metrics, 8 pixels a character and 16 a row, which is why the tests can state pixel positions as
// plain arithmetic.
class OutlineViewTest : public ::testing::Test {
 protected:
  OutlineViewTest() : outline(nullptr, &diagram) {
    // The layout runner is static, so this empty one serves every diagram until the destructor
    // takes it out. The rows are built from script lines and need no laid-out boxes.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    // The Outline preferences' defaults: white page, grey lines.
    OutlineAppearance& look = GetPreferences().outline;
    look.backgroundColor = 47;
    look.fontColor = 40;
    look.lineColor = 45;
    Controller().SetFrame(&frame);
    outline.SetTextMeasure(&metrics.Metrics());
    // Adding the frame on both sides leaves 80 pixels inside it, room for five rows of 16.
    outline.resize(300, 5 * 16 + 2 * outline.frameWidth());
    Load(kScript);
  }
  ~OutlineViewTest() override {
    ViewController::SetLayoutRunner(nullptr);
    GetPreferences().outline = saved;
  }

  ViewController& Controller() { return diagram.GetController(); }
  DiagramModel& Model() { return *Controller().GetModel(); }
  BoxList& Boxes() { return *Model().GetBoxList(); }
  OutlineItemList& Rows() { return outline.GetRows(); }
  // Applying the script changes the boxes; the direct Rebuild() makes the new rows readable at
  // once, without delivering posted messages.
  void Load(const QString& script) {
    Controller().SetScriptAndApply(script);
    outline.Rebuild();
  }
  // Answers the first box in list order whose text begins with the given words, so "Start" finds
  // the statement that runs over three lines; null when none does.
  Box* Find(const QString& text) {
    for (Box* box : Boxes().GetBoxes())
      if (box->GetText().startsWith(text)) return box;
    return nullptr;
  }
  // A click in viewport coordinates.
  void Click(int x, int y) { QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, QPoint(x, y)); }
  void Wheel(int delta, Qt::KeyboardModifiers modifiers = {}) {
    // Only the angle delta is filled in and the pixel delta stays null. sendEvent() delivers
    // directly, so the scroll bar can be read right after the call.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(outline.viewport(), &event);
  }
  static QString Script(int boxes) {
    QString text = QStringLiteral("Title\r\n\r\n");
    for (int i = 0; i < boxes; ++i) text += QStringLiteral("Box %1.\r\n").arg(i);
    return text;
  }

  // The order of these members matters. The preferences are copied before the constructor body
  // overwrites them, the fixed metrics are in force before the diagram is built, and the outline,
  // which holds a pointer to the diagram, is destroyed before it.
  OutlineAppearance saved = GetPreferences().outline;
  ScreenMetricsScope metrics{FixedTextMetrics(8, 16, 13)};
  DviewBase diagram;
  FrameRecorder frame;
  OutlineView outline;
};

TEST_F(OutlineViewTest, AStatementOverSeveralLinesGivesThatManyRowsWithOneBox) {
  Box* start = Find(QStringLiteral("Start"));
  ASSERT_NE(start, nullptr);
  // First and last line are both counted in, so a difference of 2 means three lines and three
  // rows.
  ASSERT_EQ(start->GetLastScriptLine() - start->GetFirstScriptLine(), 2);
  const int first = Rows().GetRowOfBox(start);
  ASSERT_GE(first, 0);
  EXPECT_EQ(Rows().GetRow(first)->GetBox(), start);
  // Only the first row of a statement carries the box. Continuation rows hold null, and code that
  // needs their box must ask GetOwningBox().
  EXPECT_EQ(Rows().GetRow(first + 1)->GetBox(), nullptr);
  EXPECT_EQ(Rows().GetRow(first + 2)->GetBox(), nullptr);
  EXPECT_EQ(Rows().GetRow(first + 2)->GetText(), QStringLiteral("more."));
  EXPECT_EQ(Rows().GetOwningBox(first + 2), start);
  EXPECT_EQ(Model().HasHiddenBoxes(), 0);
  // Every box with a row stores its row.
  for (Box* box : Boxes().GetBoxes()) {
    // Collapsed boxes and boxes with a negative first script line have no row to look up.
    if (box->IsVisible() && box->GetFirstScriptLine() >= 0) {
      EXPECT_GE(Rows().GetRowOfBox(box), 0);
    }
  }
}

TEST_F(OutlineViewTest, HiddenBoxesHaveNoRowsAndTheLayerRecordsThem) {
  Box* ask = Find(QStringLiteral("Ask"));
  ASSERT_NE(ask, nullptr);
  ASSERT_TRUE(ask->IsExpandable());
  const int before = Rows().GetRowCount();
  Controller().ToggleCollapse(ask);
  outline.Rebuild();
  EXPECT_EQ(Model().HasHiddenBoxes(), 1);
  EXPECT_LT(Rows().GetRowCount(), before);
  for (int row = 0; row < Rows().GetRowCount(); ++row) {
    // Continuation rows have a null box and are passed over.
    if (const Box* box = Rows().GetRow(row)->GetBox()) {
      EXPECT_TRUE(box->IsVisible());
    }
  }
}

TEST_F(OutlineViewTest, NumberColumnFollowsTheBoxCountAndVanishesWithNumberingOff) {
  struct Case {
    int boxes;
    int numbers;
  };
  // Fixed metrics: 8 pixels a character, so "00", "000", "0000".
  std::set<int> widths;
  // The counts lie on both sides of the steps from two to three and from three to four digits; the
  // last case repeats 150 with numbering off.
  for (const Case c :
       {Case{90, 1}, Case{99, 1}, Case{100, 1}, Case{150, 1}, Case{999, 1}, Case{1100, 1}, Case{150, 0}}) {
    Controller().SetScriptAndApply(Script(c.boxes));
    Model().GetDisplayOptions().boxNumbers = static_cast<quint8>(c.numbers);
    outline.Rebuild();
    const int count = Boxes().GetCount();
    // The column has at least two digits: 99 boxes take 2 * 8 = 16 pixels, 100 take 24 and 1000
    // take 32.
    const int expected = c.numbers == 0 ? 0 : count >= 1000 ? 32 : count >= 100 ? 24 : 16;
    EXPECT_EQ(Rows().GetNumberColumnWidth(), expected) << count << " boxes";
    widths.insert(Rows().GetNumberColumnWidth());
    const int row = Rows().GetRowOfBox(Boxes().GetAt(count - 1));
    ASSERT_GE(row, 0);
    const Box* last = Boxes().GetAt(count - 1);
    EXPECT_EQ(Rows().GetRow(row)->GetRect().left, last->GetDepth() * 14 + expected + OutlineItemList::kButtonColumn);
  }
  // The expected width is worked out from the count the model reports, so the loop would pass even
  // if the scripts gave fewer boxes than meant. This set proves that each width really occurred.
  EXPECT_EQ(widths, (std::set<int>{0, 16, 24, 32}));
}

TEST_F(OutlineViewTest, RowsAreIndentedByDepthAndContinuationRowsKeepTheirLeftEdge) {
  Model().GetDisplayOptions().boxNumbers = 1;
  outline.Rebuild();
  const int numbers = Rows().GetNumberColumnWidth();
  for (int row = 0; row < Rows().GetRowCount(); ++row) {
    const Box* owner = Rows().GetOwningBox(row);
    ASSERT_NE(owner, nullptr);
    const Rect rect = Rows().GetRow(row)->GetRect();
    // For a box at depth 1 with a two-digit number column the text starts at 14 + 16 + 13 = 43.
    // Using the owner's depth gives continuation rows the same edge as the first row.
    EXPECT_EQ(rect.left, owner->GetDepth() * 14 + numbers + 13) << row;
    EXPECT_EQ(rect.top, row * 16);
    // Width follows the text alone: "more." has five characters and is 40 pixels wide.
    EXPECT_EQ(rect.Width(), 8 * static_cast<int>(Rows().GetRow(row)->GetText().size()));
  }
}

TEST_F(OutlineViewTest, AClickOnAContinuationRowSelectsItsBox) {
  Box* start = Find(QStringLiteral("Start"));
  const int row = Rows().GetRowOfBox(start) + 2;
  // Row rectangles are in content coordinates and match viewport coordinates only while the
  // outline is not scrolled, as here.
  Click(Rows().GetRow(row)->GetRect().left + 4, row * 16 + 4);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), start);
  EXPECT_TRUE(frame.Heard(kMsgStatusText, OutlineView::kStatusTextId));
  // Lines are reported counting from one, which leaves 0 free to mean that there is no line.
  EXPECT_EQ(frame.heard.back().lParam, row + 1);
}

TEST_F(OutlineViewTest, AButtonClickRecordsTheExpandStepTogglesTheBoxAndTellsTheFrame) {
  Controller().GetUndoManager().OpenSnapshotFile();
  Box* ask = Find(QStringLiteral("Ask"));
  ASSERT_TRUE(ask->IsExpanded());
  const int row = Rows().GetRowOfBox(ask);
  const Rect button = Rows().GetRow(row)->GetButtonRect();
  Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  // Checked before posted messages are delivered, so the click itself must select the box; the
  // toggle and the rebuild may arrive with sendPostedEvents().
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), ask);
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(ask->IsExpanded());
  EXPECT_TRUE(frame.Heard(kMsgSelectionChanged, 0));
  const UndoStep* step = Controller().GetUndoManager().GetNewestStep(0);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->GetAction(), kUndoExpandBox);
  // The step remembers the box by its index in the list, not by pointer.
  EXPECT_EQ(step->GetOldValue(), Boxes().IndexOf(ask));
  EXPECT_EQ(Model().HasHiddenBoxes(), 1) << "the posted rebuild ran";
}

TEST_F(OutlineViewTest, EveryWheelMessageScrollsOneLineWhateverItsDelta) {
  // Forty boxes need far more than the five rows that fit, so the bar has room to move.
  Load(Script(40));
  QScrollBar* bar = outline.verticalScrollBar();
  Wheel(-120);
  EXPECT_EQ(bar->value(), 16);
  // Twice the delta of the step before still moves one row of 16 pixels. Only the sign counts, and
  // a delta of 0 leaves the bar where it is.
  Wheel(-240);
  EXPECT_EQ(bar->value(), 32);
  Wheel(240);
  EXPECT_EQ(bar->value(), 16);
  Wheel(0);
  EXPECT_EQ(bar->value(), 16);
}

TEST_F(OutlineViewTest, PendingBoxReferenceSelectsOnceOrBeepsAndClears) {
  struct Case {
    const char* text;
    int selectedIndex;  // -1: nothing selected afterwards; -2: selection untouched
  };
  // Numbers in the reference count from one, so "Box=2" selects index 1. A reference without a
  // number leaves the selection alone, while one that names no existing box, is not numeric or is
  // too large for an integer clears it.
  const Case cases[] = {
      {"Box=2: Ask?", 1},
      {"line=  1 : x", 0},
      {"Box=:x", -2},
      {"no reference", -2},
      {"Box=99:x", -1},
      {"Box=junk:x", -1},
      {"Box=99999999999999999999:x", -1},
  };
  for (const Case& c : cases) {
    // Each case starts with index 3 selected, which no case selects, so an untouched selection can
    // be told from a cleared one and from a new one.
    Controller().GetSelection().SelectObject(Boxes().GetAt(3), 0);
    PendingBoxReference() = QString::fromLatin1(c.text);
    outline.SelectPendingBox();
    EXPECT_TRUE(PendingBoxReference().isEmpty()) << c.text;
    const DiagramObject* current = Controller().GetSelection().GetCurrentObject();
    const DiagramObject* expected = c.selectedIndex == -2   ? Boxes().GetAt(3)
                                    : c.selectedIndex == -1 ? nullptr
                                                            : Boxes().GetAt(c.selectedIndex);
    EXPECT_EQ(current, expected) << c.text;
  }
}

TEST_F(OutlineViewTest, FollowingTheSelectionScrollsTheRowInAndReportsIt) {
  Load(Script(40));
  outline.show();
  Box* box = Boxes().GetAt(30);
  Controller().GetSelection().SelectObject(box, 0);
  frame.heard.clear();
  outline.ShowCurrentSelection();
  const int row = Rows().GetRowOfBox(box);
  const int height = outline.viewport()->height();
  // Scrolling down stops as soon as the row's lower edge meets the bottom of the viewport: row 30
  // in a viewport of 80 pixels gives 31 * 16 - 80 = 416.
  EXPECT_EQ(outline.verticalScrollBar()->value(), (row + 1) * 16 - height);
  ASSERT_FALSE(frame.heard.empty());
  EXPECT_EQ(frame.heard.back().lParam, row + 1);
  Controller().GetSelection().SelectObject(Boxes().GetAt(0), 0);
  outline.ShowCurrentSelection();
  EXPECT_EQ(outline.verticalScrollBar()->value(), 0);
  // An update from another view names the Outline without a line.
  frame.heard.clear();
  // The report after a refresh has 0 for its line, which cannot be confused with the first row,
  // reported as 1.
  SendMessage(&outline, kMsgRefresh, 0);
  EXPECT_TRUE(frame.Heard(kMsgStatusText, OutlineView::kStatusTextId));
  EXPECT_EQ(frame.heard.back().lParam, 0);
}

TEST_F(OutlineViewTest, BoxUnderCursorAnswersTheBoxTypeOrMinusOne) {
  Box* start = Find(QStringLiteral("Start"));
  Box* hit = nullptr;
  const int row = Rows().GetRowOfBox(start) + 1;
  // The point lies on the second line of the statement, so the hit must be resolved through the
  // owning box. Below the last row the answer is -1, and the box pointer may be null.
  EXPECT_EQ(outline.BoxTypeAt(Point(40, row * 16 + 3), &hit), start->GetBoxType());
  EXPECT_EQ(hit, start);
  EXPECT_EQ(outline.BoxTypeAt(Point(40, 5000), nullptr), -1);
}

TEST_F(OutlineViewTest, ClipboardCommandsFollowTheDiagramView) {
  for (const CommandId id : {CommandId{kCmdEditCopy}, CommandId{kCmdEditCut}, CommandId{kCmdEditPaste}}) {
    EXPECT_TRUE(OutlineView::IsOutlineCommand(id));
    // Compared with nothing selected by the test, so the outline has to agree with the diagram
    // also where a command is disabled.
    EXPECT_EQ(outline.IsCommandEnabled(id), diagram.IsCommandEnabled(id)) << id;
  }
  Controller().GetSelection().SelectObject(Find(QStringLiteral("End")), 0);
  ASSERT_TRUE(outline.IsCommandEnabled(kCmdEditCut));
  const int before = Boxes().GetCount();
  EXPECT_TRUE(outline.RunCommand(kCmdEditCut));
  EXPECT_EQ(Boxes().GetCount(), before - 1);
}

TEST_F(OutlineViewTest, PrintsThePagesTheRowsNeed) {
  Load(Script(200));
  Size body;
  Controller().GetLayerList().GetPageLayout().GetBodySize(&body, 0);
  ASSERT_GT(body.cy, 0);
  const int bottom = Rows().GetRowCount() * 16;
  // Rounds up, so a partly filled last page counts: 3200 pixels of rows on a body of 1000 give
  // (3200 + 999) / 1000 = 4 pages.
  EXPECT_EQ(outline.CountPrintPages(), (bottom + body.cy - 1) / body.cy);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("outline.pdf")));
  EXPECT_TRUE(outline.PrintTo(printer));
  QFile pdf(printer.outputFileName());
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_GT(outline.CountPrintPages(), 1);
  // "/Type /Page" is also found inside "/Type /Pages", the nodes of the page tree, so those are
  // subtracted: four pages under one node count as 5 - 1 = 4.
  EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), outline.CountPrintPages());
}

TEST_F(OutlineViewTest, RendersNumbersButtonsElbowLinesAndTheSelectedRow) {
  Model().GetDisplayOptions().boxNumbers = 1;
  Box* ask = Find(QStringLiteral("Ask"));
  Controller().GetSelection().SelectObject(ask, 0);
  outline.Rebuild();
  outline.show();
  const QImage image = outline.RenderImage();
  const int row = Rows().GetRowOfBox(ask);
  const Rect text = Rows().GetRow(row)->GetRect();
  const QColor blue = ToQColor(GetPaletteColor(28));
  int bluePixels = 0;
  // Reads one line of pixels through the middle of the row. Letters cover part of the background,
  // so a single matching pixel is enough.
  for (int x = text.left; x < text.right; ++x)
    if (image.pixelColor(x, text.top + 8) == blue) ++bluePixels;
  EXPECT_GT(bluePixels, 0) << "the selected row's background";
  const QColor line = ToQColor(GetPaletteColor(GetPreferences().outline.lineColor));
  const Rect button = Rows().GetRow(row)->GetButtonRect();
  const int cx = (button.left + button.right) / 2;
  // The box is expanded, so a line must leave the middle of its button towards the branches.
  EXPECT_EQ(image.pixelColor(cx, button.bottom + 3), line) << "the elbow line below the button";
  const int numberColumn = Rows().GetNumberColumnWidth();
  EXPECT_EQ(image.pixelColor(numberColumn + 1, 2), line) << "the number column's separator";
  int dark = 0;
  // Stays left of the separator, so dark pixels found here can only come from the number column
  // itself.
  for (int x = 0; x < numberColumn; ++x)
    for (int y = text.top; y < text.bottom; ++y)
      if (image.pixelColor(x, y).lightness() < 128) ++dark;
  EXPECT_GT(dark, 0) << "the box number";
}

}  // namespace
}  // namespace vorrel::test
