// The Free Box and Free Line Properties windows as the Diagram menu opens
// them: they follow the selection made through the controller, apply only
// what the user changed to the selected objects in one undo step, take the
// defaults, and let go of an object that left the diagram shown.

#include "engine/app/dialog_rect_map.h"
#include "engine/document/document_commands.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/platform/colorref.h"
#include "engine/util/palette.h"
#include "engine/view/undo_action_names.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "windows/app/main_frame.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/free_box_properties_dialog.h"
#include "windows/view/free_line_properties_dialog.h"
#include "windows/view/free_line_style_page.h"
#include "windows/view/gradient_wnd.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Registers the factories of two modeless property windows and tests them against a live diagram.
// Each test adds free shapes or lines to the current model, selects them through the controller
// and opens a window by its menu command. Edits stay in the window until Apply or OK writes them
// to the selected objects, and the tests then compare the objects' styles with the undo count.
// Selection changes and clicks are followed by a flush of posted events, so the windows have
// caught up before they are checked. The window list and the default formats are global and are
// restored after each test.
void RegisterFreeObjectWindows(WindowList& list) {
  RegisterFreeBoxPropertiesWindow(list);
  RegisterFreeLinePropertiesWindow(list);
}

// The base fixture is given the Free Box window's id, so this class has to close and unregister
// the Free Line window itself.
class MainFrameFreeObjectWindowsTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameFreeObjectWindowsTest() : MainFrameToolWindowFixture(kFreeBoxPropertiesWindow, RegisterFreeObjectWindows) {}
  void TearDown() override {
    // Closes the second window and removes its factory before the base class tears down the main
    // window, so neither carries over into the next test.
    WindowList::Global().Close(kFreeLinePropertiesWindow);
    WindowList::Global().RegisterFactory(kFreeLinePropertiesWindow, nullptr);
    DefaultFreeShapeFormat() = m_savedShape;
    DefaultFreeLineFormat() = m_savedLine;
    MainFrameToolWindowFixture::TearDown();
  }

  // Adds the shape to the model shown at the moment of the call, so a test that switches layers
  // must mind the order. The light yellow fill is a known start value that differs from the red
  // and grey applied later.
  FreeShape* AddShape(const Rect& rect, FreeShapeType type = FreeShapeType::Rectangle) {
    FreeShape* shape = GetFreeShapes(Controller().GetModel())->AddShape(new FreeShape(rect));
    shape->SetShapeType(type);
    shape->GetStyle().fillColor = kPaletteLightYellow;
    return shape;
  }
  // The four points run along the top, right and bottom of a rectangle from (300, 40) to (400,
  // 120). The kind decides whether they are treated as a polygon or an open line; the left side
  // has no explicit closing point.
  FreeLine* AddLine(int kind) {
    FreeLine* line = GetFreeLines(Controller().GetModel())->AddLine(new FreeLine);
    line->SetPoints({{300, 40}, {400, 40}, {400, 120}, {300, 120}});
    line->GetAttributes().Set(LineAttributes::Field::Kind, kind);
    line->GetStyle().fillColor = kPaletteRed;
    return line;
  }
  // Without extend the object replaces the selection; with it, Shift is simulated and the object
  // joins the selection. A null object selects nothing. Posted events are delivered so that open
  // windows follow before the caller looks at them.
  void Select(DiagramObject* object, bool extend = false) {
    Controller().GetSelection().SelectObject(object, extend ? Selection::kShiftHeld : 0);
    QCoreApplication::sendPostedEvents();
  }
  template <typename Window>
  Window* Open(CommandId command, int windowId) {
    // Triggers the real menu action and then finds the window by id in the global list. The result
    // is null if the action is missing, no window is listed under the id, or the window is of
    // another type, so callers check it before use.
    QAction* action = frame.CommandAction(command, true);
    if (!action) return nullptr;
    frame.UpdateCommands();
    action->trigger();
    QCoreApplication::sendPostedEvents();
    WindowListEntry* entry = WindowList::Global().FindById(windowId);
    return entry ? dynamic_cast<Window*>(entry->window) : nullptr;
  }
  FreeBoxPropertiesDialog* OpenFreeBox() {
    return Open<FreeBoxPropertiesDialog>(kDocCmdFreeBoxProperties, kFreeBoxPropertiesWindow);
  }
  FreeLinePropertiesDialog* OpenFreeLine() {
    return Open<FreeLinePropertiesDialog>(kDocCmdFreeLineProperties, kFreeLinePropertiesWindow);
  }
  void Click(TabbedPropertyWindow& window, int button) {
    QTest::mouseClick(window.GetButton(button), Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
  }
  int UndoCount() { return Controller().GetUndoManager().GetUndoCount(); }
  // Returns the action id of the newest step, or 0 when there is none to undo.
  int LastUndo() {
    const UndoStep* step = Controller().GetUndoManager().GetNewestStep(0);
    return step ? step->GetAction() : 0;
  }
  void Undo() {
    int value = 0;
    Controller().UndoRedo(&value, 0);
    QCoreApplication::sendPostedEvents();
  }

 private:
  // These initialisers run when the fixture is constructed, before a test body can change the
  // defaults, and TearDown writes the copies back.
  ObjectFormat m_savedShape = DefaultFreeShapeFormat();
  ObjectFormat m_savedLine = DefaultFreeLineFormat();
};

// Only Cancel is on, and no page control is.
bool OnlyCancelEnabled(TabbedPropertyWindow& window) {
  // Three conditions must hold: OK, Apply and Get Defaults are off, no widget directly on a
  // property page is enabled, and Cancel is on. Widgets nested deeper than a page's direct
  // children are not examined.
  for (const int id :
       {TabbedPropertyWindow::kOkButton, TabbedPropertyWindow::kApplyButton, TabbedPropertyWindow::kGetDefaultsButton})
    if (window.GetButton(id)->isEnabled()) return false;
  for (QWidget* control : window.findChildren<QWidget*>())
    if (qobject_cast<PropertyPage*>(control->parentWidget()) && control->isEnabled()) return false;
  return window.GetButton(TabbedPropertyWindow::kCancelButton)->isEnabled();
}

TEST_F(MainFrameFreeObjectWindowsTest, APolygonShowsItselfInTheFreeBoxWindowAndOtherSelectionsDisableIt) {
  FreeLine* polygon = AddLine(LineAttributes::kKindPolygon);
  Select(polygon);
  FreeBoxPropertiesDialog* box = OpenFreeBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCurrentObject(), polygon);
  EXPECT_EQ(box->windowTitle(), "Polygon Properties");
  // The fill preview draws the polygon in its red fill.
  GRADIENT_WND* preview = box->GetFillPage().GetPreview();
  const COLORREF fill = GetPaletteColor(kPaletteRed);
  // The preview is rendered off screen on white, so pixels of exactly the fill colour can be
  // counted. The limit of 50 asks for a filled area and not just a few stray pixels, without
  // fixing the preview's size or outline.
  QImage image(preview->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  preview->render(&image);
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == qRgb(GetRValue(fill), GetGValue(fill), GetBValue(fill))) ++red;
  EXPECT_GT(red, 50);
  FreeLinePropertiesDialog* line = OpenFreeLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetCurrentObject(), polygon);

  // A free shape suits the box window but not the line window, so one selection must fill the
  // first and empty the second.
  FreeShape* shape = AddShape(Rect(40, 300, 140, 360));
  Select(shape);
  EXPECT_EQ(box->windowTitle(), "Free Box Properties");
  EXPECT_EQ(line->GetCurrentObject(), nullptr);
  EXPECT_TRUE(OnlyCancelEnabled(*line));
  // Each entry is an object the Free Box window must refuse, even though a text shape is also a
  // FreeShape and an open line is the same class as the polygon accepted above. The null entry
  // stands for an empty selection.
  const struct {
    const char* what;
    DiagramObject* object;
  } others[] = {{"text shape", AddShape(Rect(200, 300, 260, 340), FreeShapeType::Text)},
                {"box", BoxNumber(1)},
                {"open line", AddLine(LineAttributes::kKindPolyline)},
                {"nothing", nullptr}};
  for (const auto& other : others) {
    Select(other.object);
    EXPECT_EQ(box->GetCurrentObject(), nullptr) << other.what;
    EXPECT_TRUE(OnlyCancelEnabled(*box)) << other.what;
  }
}

TEST_F(MainFrameFreeObjectWindowsTest, ApplyChangesOnlyTheFillOfBothSelectedShapesInOneUndoStep) {
  FreeShape* first = AddShape(Rect(40, 300, 140, 360));
  FreeShape* second = AddShape(Rect(200, 300, 300, 360));
  // The second shape gets its own line colour and width, so that writing the whole format of one
  // shape to both would show up in the checks below.
  second->GetStyle().lineColor = kPaletteGrey;
  second->GetStyle().lineWidth = 3;
  Select(second);
  Select(first, true);
  ASSERT_EQ(Controller().GetSelection().GetCount(), 2);
  FreeBoxPropertiesDialog* box = OpenFreeBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->GetCurrentObject(), nullptr);
  EXPECT_FALSE(box->GetButton(TabbedPropertyWindow::kApplyButton)->isEnabled());
  // Calls the page's handler directly, as if a colour had been picked, which avoids opening a
  // colour chooser.
  box->GetFillPage().OnColorChanged(GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(box->GetButton(TabbedPropertyWindow::kApplyButton)->isEnabled());
  const int before = UndoCount();
  Click(*box, TabbedPropertyWindow::kApplyButton);
  EXPECT_EQ(UndoCount(), before + 1);
  EXPECT_EQ(LastUndo(), kUndoFreeBoxProperty);
  EXPECT_EQ(GetUndoActionName(kUndoFreeBoxProperty), "Free Box Property");
  for (FreeShape* shape : {first, second}) EXPECT_EQ(shape->GetStyle().fillColor, kPaletteRed);
  // The first shape still has the line colour of a freshly constructed style, so Apply wrote the
  // fill and nothing of the border colour.
  EXPECT_EQ(first->GetStyle().lineColor, StyleAttributes().lineColor);
  EXPECT_EQ(second->GetStyle().lineColor, kPaletteGrey);
  EXPECT_EQ(second->GetStyle().lineWidth, 3);
  EXPECT_FALSE(box->GetButton(TabbedPropertyWindow::kApplyButton)->isEnabled());
}

TEST_F(MainFrameFreeObjectWindowsTest, GetDefaultsOnEffectsKeepsTheFillEditsAndUndoRestoresAPolygon) {
  // Index 5 of the style array is the line width: the 4 set here must come out as lineWidth 4 once
  // the defaults are taken and applied.
  DefaultFreeShapeFormat().style[5] = 4;  // the border weight
  FreeShape* shape = AddShape(Rect(40, 300, 140, 360));
  Select(shape);
  FreeBoxPropertiesDialog* box = OpenFreeBox();
  ASSERT_NE(box, nullptr);
  box->GetFillPage().OnColorChanged(GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
  // Get Defaults acts on the current tab. With Effects in front, the border weight is taken from
  // the defaults while the red chosen on the Fill page has to survive.
  box->SetCurrentTab(FreeBoxPropertiesDialog::kEffectsTab);
  Click(*box, TabbedPropertyWindow::kGetDefaultsButton);
  EXPECT_EQ(box->GetFormat().style[0], kPaletteRed);
  EXPECT_EQ(box->GetFormat().style[5], 4);
  Click(*box, TabbedPropertyWindow::kApplyButton);
  EXPECT_EQ(shape->GetStyle().fillColor, kPaletteRed);
  EXPECT_EQ(shape->GetStyle().lineWidth, 4);

  FreeLine* polygon = AddLine(LineAttributes::kKindPolygon);
  Select(polygon);
  // The window stays open after Apply and moves to the newly selected polygon, so the same pointer
  // is used without opening it again.
  ASSERT_EQ(box->GetCurrentObject(), polygon);
  box->GetFillPage().OnColorChanged(GetPaletteColor(kPaletteGrey), BOX_FILL_DLG::kSolidColorButton);
  Click(*box, TabbedPropertyWindow::kOkButton);
  EXPECT_EQ(polygon->GetStyle().fillColor, kPaletteGrey);
  // The box format is written to an object that is really a line, so its kind must come through
  // unchanged.
  EXPECT_EQ(polygon->GetAttributes().GetKind(), LineAttributes::kKindPolygon);
  Undo();
  EXPECT_EQ(polygon->GetStyle().fillColor, kPaletteRed);
}

TEST_F(MainFrameFreeObjectWindowsTest, AnObjectThatLeftTheShownLayerIsNeverTouched) {
  FreeShape* shape = AddShape(Rect(40, 300, 140, 360));
  Select(shape);
  FreeBoxPropertiesDialog* box = OpenFreeBox();
  ASSERT_NE(box, nullptr);
  box->GetFillPage().OnColorChanged(GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
  QCoreApplication::sendPostedEvents();
  // Another layer is shown; the window hears of it only when it acts.
  DiagramModel* first = Controller().GetModel();
  // Creating a layer makes it current, which leaves the window with a pending red fill for a shape
  // that is no longer shown.
  Controller().CreateLayer();
  QCoreApplication::sendPostedEvents();
  ASSERT_NE(Controller().GetModel(), first);
  const int before = UndoCount();
  // Both entry points are called directly, because each must check that its object is still in the
  // shown diagram before using it. The shape stays light yellow, no undo step is added and the
  // window empties itself.
  box->ApplyChanges();
  box->OnGetDefaults();
  EXPECT_EQ(shape->GetStyle().fillColor, kPaletteLightYellow);
  EXPECT_EQ(UndoCount(), before);
  EXPECT_EQ(box->GetCurrentObject(), nullptr);
  EXPECT_TRUE(OnlyCancelEnabled(*box));

  // A deleted line is let go of the same way.
  Controller().GetLayerList().SetCurrentIndex(0);
  FreeLine* line = AddLine(LineAttributes::kKindPolyline);
  Select(line);
  FreeLinePropertiesDialog* window = OpenFreeLine();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetCurrentObject(), line);
  // Remove only detaches the line, so it is deleted separately and in this order; the list never
  // holds a dangling pointer. The window still keeps the old address and must find out that it is
  // gone without reading through it.
  GetFreeLines(Controller().GetModel())->Remove(line);
  delete line;
  window->ApplyChanges();
  EXPECT_EQ(window->GetCurrentObject(), nullptr);
  EXPECT_TRUE(OnlyCancelEnabled(*window));
}

TEST_F(MainFrameFreeObjectWindowsTest, FreeLineOkAppliesOnlyAChangeWithTheWeightCappedAndUndoRestores) {
  FreeLine* line = AddLine(LineAttributes::kKindPolyline);
  line->GetStyle().lineWidth = 2;
  Select(line);
  FreeLinePropertiesDialog* window = OpenFreeLine();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Free  Line Properties");
  const int before = UndoCount();
  // OK with nothing edited must not record an empty undo step.
  Click(*window, TabbedPropertyWindow::kOkButton);
  EXPECT_EQ(UndoCount(), before);

  // The window is opened anew and its pointer fetched again, since the previous OK ended the
  // earlier one.
  window = OpenFreeLine();
  ASSERT_NE(window, nullptr);
  SpinEdit* weight = window->GetPage().GetSpin()->GetEdit();
  weight->setFocus();
  weight->selectAll();
  // The current text is selected first, so the typed 9 replaces the 2 instead of being added to
  // it. The weight is capped at 8, which is what the line receives.
  QTest::keyClicks(weight, "9");
  Click(*window, TabbedPropertyWindow::kOkButton);
  EXPECT_EQ(line->GetStyle().lineWidth, 8);
  EXPECT_EQ(UndoCount(), before + 1);
  EXPECT_EQ(LastUndo(), kUndoFreeLineProperty);
  Undo();
  EXPECT_EQ(line->GetStyle().lineWidth, 2);
}

TEST_F(MainFrameFreeObjectWindowsTest, FreeLineGetDefaultsTakesTheWholeRecordAndApplyCanBeUndone) {
  // A reference to the global defaults, so the values below take effect at once; TearDown restores
  // them.
  ObjectFormat& defaults = DefaultFreeLineFormat();
  defaults.style[2] = kPaletteGrey;  // line colour
  defaults.style[5] = 5;             // weight
  defaults.line[kLineEndArrow] = 3;
  FreeLine* polygon = AddLine(LineAttributes::kKindPolygon);
  const int endArrow = polygon->GetAttributes().Get(LineAttributes::Field::EndArrow);
  // Guards the test itself: if the line already had end arrow 3, the check after Apply would prove
  // nothing.
  ASSERT_NE(endArrow, 3);
  Select(polygon);
  FreeLinePropertiesDialog* window = OpenFreeLine();
  ASSERT_NE(window, nullptr);
  Click(*window, TabbedPropertyWindow::kGetDefaultsButton);
  EXPECT_TRUE(window->GetButton(TabbedPropertyWindow::kApplyButton)->isEnabled());
  // Get Defaults fills the window alone. The line still has weight 1 until Apply writes the 5.
  EXPECT_EQ(polygon->GetStyle().lineWidth, 1);
  Click(*window, TabbedPropertyWindow::kApplyButton);
  EXPECT_EQ(polygon->GetStyle().lineColor, kPaletteGrey);
  EXPECT_EQ(polygon->GetStyle().lineWidth, 5);
  EXPECT_EQ(polygon->GetAttributes().Get(LineAttributes::Field::EndArrow), 3);
  // A polygon stays one.
  EXPECT_EQ(polygon->GetAttributes().GetKind(), LineAttributes::kKindPolygon);
  // One undo has to bring back both the style and the line attributes, since Apply changed the two
  // together.
  Undo();
  EXPECT_EQ(polygon->GetStyle().lineWidth, 1);
  EXPECT_EQ(polygon->GetAttributes().Get(LineAttributes::Field::EndArrow), endArrow);
}

// Runs the same move, close and reopen sequence for both windows, with a different key and place
// for each.
TEST_F(MainFrameFreeObjectWindowsTest, EachWindowReopensWhereItWasMovedUnderItsOwnKey) {
  Select(AddLine(LineAttributes::kKindPolygon));
  struct Case {
    int key;
    std::function<QWidget*()> open;
    QPoint place;
  };
  const Case cases[] = {
      {FreeBoxPropertiesDialog::kRectKey, [this] { return static_cast<QWidget*>(OpenFreeBox()); }, {130, 90}},
      {FreeLinePropertiesDialog::kRectKey, [this] { return static_cast<QWidget*>(OpenFreeLine()); }, {170, 60}},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so a position found below can only have been stored by this window's
    // move.
    GetDialogRectMap().RemoveAll();
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr);
    window->move(c.place);
    Rect stored;
    // Looked up before the window is closed, so the position must be stored as soon as it moves
    // and not on closing.
    EXPECT_EQ(GetDialogRectMap().Lookup(c.key, stored), 1) << c.key;
    window->close();
    // Deferred deletions are not carried out by ordinary posted-event processing at this point, so
    // they are flushed by name. The next open then has to place the window from the stored
    // position.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = c.open();
    ASSERT_NE(window, nullptr);
    // Compared with the stored rectangle and not with c.place, so the check is that the window
    // returns to what the map holds.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(stored.left, stored.top)) << c.key;
  }
}

}  // namespace
}  // namespace vorrel
