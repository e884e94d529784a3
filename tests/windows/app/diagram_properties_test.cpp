// Diagram Properties, Default Diagram Properties and Show Diagram Extras as
// the user reaches them: through the main window's menus, answered while
// they are modal, with what they leave in the layer, the default records,
// the undo list and the drawn view.

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/default_page_grid.h"
#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/palette.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "windows/app/application_commands.h"
#include "windows/app/application_dialogs.h"
#include "windows/app/default_diagram_prop_container_dlg.h"
#include "windows/app/diagram_fill_dlg.h"
#include "windows/app/diagram_prop_container_dlg.h"
#include "windows/app/diagram_spacing_page.h"
#include "windows/dialogs/extras_page.h"
#include "windows/dialogs/show_extras_dialog.h"
#include "windows/view/gradient_wnd.h"
#include "windows/widgets/hatch_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"
#include "zorb_app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

namespace vorrel::test {
namespace {

// Sets the text and then commits it with ApplyAndNotify. Posted events are delivered here because
// the tests check the result straight after typing, without going back to an event loop first.
void TypeInto(SPINER* spin, const QString& text) {
  spin->GetEdit()->setText(text);
  spin->GetEdit()->ApplyAndNotify();
  QApplication::sendPostedEvents();
  QApplication::sendPostedEvents();
}

// The distances are lengths shown in the user's unit: types a length of
// pixels (1/96 inch) as the user would see it.
void TypeLength(SPINER* spin, int pixels) {
  // Any other unit mode passes the pixel count through. As an example, 12 pixels are typed as
  // 0.1250 in inches and 0.3175 in centimetres. Four decimals keep the rounding error below a
  // hundredth of a pixel, so the value still reads back as the same whole pixel.
  double shown = pixels;
  if (spin->GetUnitMode() == SPINER::kInches) shown = pixels / 96.0;
  if (spin->GetUnitMode() == SPINER::kCentimeters) shown = pixels * 2.54 / 96.0;
  TypeInto(spin, QString::number(shown, 'f', 4));
}

// Each test runs against a real main frame with a document of two layers. A menu command does not
// return until its dialog closes, so the answer has to be queued before the command is triggered.
class DiagramPropertiesTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    // Both default records are shared by the whole process and handed out by reference, so they
    // are copied here and assigned back in TearDown. Without that, a test that edits the defaults
    // would change the starting values of the next one.
    m_defaults = DefaultModelProperties();
    m_defaultGrid = DefaultPageGrid();
    // Remembered dialog positions outlive a test too. The map is emptied before and after, so no
    // dialog opens at a place an earlier test left behind.
    GetDialogRectMap().RemoveAll();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    ApplicationDialogs& dialogs = app.GetDialogs();
    // The real dialog, with the answer the command received.
    dialogs.diagramProperties = [this](DiagramModel& layer, QWidget* parent) {
      // Asks a separate Defaults() object for the real dialog. Calling the hook on dialogs itself
      // would run this same lambda again without end.
      const bool relayout = ApplicationDialogs::Defaults().diagramProperties(layer, parent);
      relayoutAnswers.append(relayout);
      return relayout;
    };
    child = app.OpenDocumentFile(Document(QStringLiteral("one.vrd"), {QStringLiteral("One"), QStringLiteral("Two")}));
    ASSERT_NE(child, nullptr);
  }
  void TearDown() override {
    DefaultModelProperties() = m_defaults;
    DefaultPageGrid() = m_defaultGrid;
    GetDialogRectMap().RemoveAll();
    ZorbAppFixture::TearDown();
  }
  // Looks the current layer up at each call, so the result changes when the test switches or
  // creates layers. Keep a reference, as with the second layer further down, to go on watching one
  // particular layer.
  DiagramModel& Layer() { return *child->GetDocument().GetCurrentModel(); }
  ViewController& Controller() { return child->GetView().GetController(); }
  int UndoCount() { return Controller().GetUndoManager().GetUndoCount(); }
  template <typename Dialog>
  static void AnswerWith(std::function<void(Dialog&)> answer) {
    // Queues the answer for the next modal dialog. If that dialog has another type, the cast gives
    // null and the ASSERT leaves this lambda before answer runs. The ASSERT does not stop the test
    // body itself.
    WhenModal([answer](QWidget* modal) {
      auto* dialog = qobject_cast<Dialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      answer(*dialog);
    });
  }
  void Trigger(CommandId id) {
    QAction* action = frame->GetAction(id);
    ASSERT_NE(action, nullptr);
    // Blocks while the command's dialog is open, so the statement after a Trigger already sees
    // what the dialog left behind.
    action->trigger();
  }
  // Diagram Properties from the Diagram menu, answered by answer.
  void RunDiagramProperties(std::function<void(DIAGRAM_PROP_CONTAINER_DLG&)> answer) {
    AnswerWith<DIAGRAM_PROP_CONTAINER_DLG>(std::move(answer));
    Trigger(kCmdDiagramProperties);
  }

  CMainFrame* frame = nullptr;
  CChildFrame* child = nullptr;
  QList<bool> relayoutAnswers;

 private:
  ModelProperties m_defaults;
  PageGrid m_defaultGrid;
};

// --- The spacing page on its own.

class SpacingPageTest : public ::testing::Test {
 protected:
  // The page gets this fixture's own records and fills its controls from them. Edits stay in the
  // controls until Apply writes them back, so the tests call Apply before they look at properties
  // or grid.
  SpacingPageTest() {
    page.Bind(&properties, &grid);
    page.Load();
  }
  ModelProperties properties;
  PageGrid grid;
  DiagramSpacingPage page;
};

// The rows share one page and build on each other, so their order matters. Axis 0 goes to 48, then
// 12, and Custom keeps that 12. Axis 1 starts from its loaded 24, which Custom keeps, and then
// takes 12, 30 and 48 by typing.
TEST_F(SpacingPageTest, GridCombosAndSpinnersFollowEachOther) {
  // axis, how (choice picked or value typed), then the combo, the spacing
  // and whether the edit is read-only.
  struct Case {
    int axis;
    // Ignored when typed is not 0; the typing rows hold -1 here.
    int choice;
    // A length in pixels, where 0 means that the row picks a choice instead of typing.
    int typed;
    int shownChoice;
    int spacing;
    // Picking a preset locks the edit, while typing a preset's value does not. Coarse is therefore
    // read-only in the first row and writable in the last, with 48 in both.
    bool readOnly;
  };
  const Case cases[] = {
      {0, DiagramSpacingPage::kCoarseGrid, 0, DiagramSpacingPage::kCoarseGrid, 48, true},
      {0, DiagramSpacingPage::kFineGrid, 0, DiagramSpacingPage::kFineGrid, 12, true},
      {0, DiagramSpacingPage::kCustomGrid, 0, DiagramSpacingPage::kCustomGrid, 12, false},
      {1, DiagramSpacingPage::kCustomGrid, 0, DiagramSpacingPage::kCustomGrid, 24, false},
      // Typed values move the combo; the edit stays writable.
      {1, -1, 12, DiagramSpacingPage::kFineGrid, 12, false},
      {1, -1, 30, DiagramSpacingPage::kCustomGrid, 30, false},
      {1, -1, 48, DiagramSpacingPage::kCoarseGrid, 48, false},
  };
  for (const Case& c : cases) {
    QComboBox* combo = page.GetGridCombo(c.axis);
    SPINER* spin = page.GetSpin(c.axis == 0 ? DiagramSpacingPage::kGridXSpin : DiagramSpacingPage::kGridYSpin);
    if (c.typed != 0) {
      TypeLength(spin, c.typed);
    } else {
      combo->setCurrentIndex(c.choice);
      // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
      // signal is emitted by hand to make the page react.
      emit combo->activated(c.choice);
    }
    EXPECT_EQ(combo->currentIndex(), c.shownChoice) << c.axis << " " << c.choice;
    EXPECT_EQ(spin->IsEditReadOnly(), c.readOnly) << c.axis << " " << c.choice;
    // The spacing is compared in pixels after Apply, which also tests the way back from the shown
    // unit: 30 pixels typed as a length must be stored as 30 again.
    page.Apply();
    EXPECT_EQ(c.axis == 0 ? grid.GetGridSpacing().cx : grid.GetGridSpacing().cy, c.spacing);
  }
  // A loaded spacing picks its choice.
  grid.SetGridSpacing({24, 31});
  page.Load();
  EXPECT_EQ(page.GetGridCombo(0)->currentIndex(), DiagramSpacingPage::kNormalGrid);
  // The Custom row above left this edit writable, so Load itself has to lock it again for a
  // preset.
  EXPECT_TRUE(page.GetSpin(DiagramSpacingPage::kGridXSpin)->IsEditReadOnly());
  EXPECT_EQ(page.GetGridCombo(1)->currentIndex(), DiagramSpacingPage::kCustomGrid);
  EXPECT_FALSE(page.GetSpin(DiagramSpacingPage::kGridYSpin)->IsEditReadOnly());
}

TEST_F(SpacingPageTest, ZoomListTakesAStoredValueAndTypedPercents) {
  // 120 is not one of the seven standard entries, so Load adds it as an eighth at index 7 and
  // selects it.
  properties.defaultZoom = 120;
  page.Load();
  QComboBox* zoom = page.GetZoomCombo();
  ASSERT_EQ(zoom->count(), 8);
  EXPECT_EQ(zoom->itemText(7), "120%");
  EXPECT_EQ(zoom->currentIndex(), 7);

  // Entries with or without the percent sign; the rest is refused.
  const struct {
    const char* text;
    // What ReadZoom returns, with 0 meaning refused. Spaces around the number and the percent sign
    // are dropped, so " 10 % " reads as 10. Whole numbers outside the range, such as 5 and 250,
    // are refused rather than clamped.
    int read;
  } entries[] = {{"75", 75}, {"150%", 150}, {" 10 % ", 10}, {"abc", 0}, {"0", 0}, {"5%", 0}, {"250", 0}, {"7.5", 0}};
  for (const auto& e : entries) {
    zoom->setEditText(QString::fromLatin1(e.text));
    EXPECT_EQ(page.ReadZoom(), e.read) << e.text;
  }
  zoom->setEditText(QStringLiteral("75"));
  // Apply takes the zoom from the edited text, so a typed 75 is stored although no list entry was
  // picked.
  page.Apply();
  EXPECT_EQ(properties.defaultZoom, 75);
  EXPECT_TRUE(page.IsChanged());

  // Values outside the range from a file are shown at its ends.
  properties.defaultZoom = 0;
  page.Load();
  EXPECT_EQ(zoom->currentText(), "10%");
}

TEST_F(SpacingPageTest, SplitterPositionGoesThroughTheSlider) {
  // The record holds a fraction and the slider whole percents, so 0.3 is shown as 30.
  properties.defaultSplitterPosition = 0.3f;
  page.Load();
  EXPECT_EQ(page.GetSplitterSlider()->value(), 30);
  // An unmoved slider keeps the finer stored value.
  properties.defaultSplitterPosition = 0.333f;
  page.Load();
  // The slider cannot show 0.333 exactly. Writing its whole percent back would turn the value into
  // 0.33, so Apply has to leave a value alone when the slider was not moved.
  page.Apply();
  EXPECT_FLOAT_EQ(properties.defaultSplitterPosition, 0.333f);
  page.GetSplitterSlider()->setValue(70);
  page.Apply();
  EXPECT_FLOAT_EQ(properties.defaultSplitterPosition, 0.7f);
  // A damaged value is shown clamped and repaired by OK.
  properties.defaultSplitterPosition = 5.0f;
  page.Load();
  EXPECT_EQ(page.GetSplitterSlider()->value(), 100);
  // The slider was not moved here either, yet Apply has to write. Keeping the stored value holds
  // for values in range; 5.0 is replaced by the shown end, 1.0.
  page.Apply();
  EXPECT_FLOAT_EQ(properties.defaultSplitterPosition, 1.0f);
}

// --- Diagram Properties through the Diagram menu.

TEST_F(DiagramPropertiesTest, ADisplaySwitchGivesOneUndoStepAndARepaintADistanceALayout) {
  const int steps = UndoCount();
  const int showGrid = Layer().GetPageGrid().GetShowGrid();
  RunDiagramProperties([](DIAGRAM_PROP_CONTAINER_DLG& dialog) {
    // click() toggles the box and sends the clicked signal as a user's click would. The result
    // therefore depends on the starting state, which is why showGrid was read first.
    dialog.GetSpacingPage().GetCheck(DiagramSpacingPage::kShowGridCheck)->click();
    dialog.accept();
  });
  EXPECT_EQ(Layer().GetPageGrid().GetShowGrid(), showGrid ? 0 : 1);
  ASSERT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(Controller().GetUndoManager().GetNewestStep(0)->GetAction(), kUndoDiagramData);
  // This is the answer the menu command got back from the dialog. Showing or hiding the grid moves
  // no box, so the answer must be false although an undo step was recorded.
  EXPECT_EQ(relayoutAnswers, QList<bool>{false});

  // A distance and the background in one visit: both stay, one step, a
  // new layout; Undo takes both back.
  const ModelProperties before = Layer().GetProperties();
  RunDiagramProperties([](DIAGRAM_PROP_CONTAINER_DLG& dialog) {
    TypeLength(dialog.GetSpacingPage().GetSpin(DiagramSpacingPage::kBoxDistanceXSpin), 30);
    static_cast<QRadioButton*>(dialog.GetFillPage().GetControl(BOX_FILL_DLG::kGradientRadio))->click();
    dialog.accept();
  });
  EXPECT_NE(Layer().GetProperties().boxDistance.cx, before.boxDistance.cx);
  EXPECT_EQ(Layer().GetProperties().fillOn, 1);
  EXPECT_EQ(UndoCount(), steps + 2);
  EXPECT_EQ(relayoutAnswers.last(), true);
  int value = 0;
  // The second argument picks the direction: 0 undoes and 1 redoes. A single call must bring back
  // both the distance and the fill, since one visit to the dialog makes one step.
  Controller().UndoRedo(&value, 0);
  EXPECT_EQ(Layer().GetProperties(), before);
}

// The dialog runs twice on the same layer. The first visit takes the defaults and cancels, which
// must leave the record and the undo count alone, so the second visit starts from the same 40 by
// 40 distance.
TEST_F(DiagramPropertiesTest, GetDefaultsCountsAsAChangeAndCancelLeavesTheLayer) {
  Layer().GetProperties().boxDistance = {40, 40};
  Layer().GetProperties().defaultZoom = 120;
  Layer().GetProperties().defaultSplitterPosition = 0.25f;
  const ModelProperties before = Layer().GetProperties();
  const int steps = UndoCount();
  RunDiagramProperties([](DIAGRAM_PROP_CONTAINER_DLG& dialog) {
    dialog.GetDefaultsButton()->click();
    dialog.reject();
  });
  EXPECT_EQ(Layer().GetProperties(), before);
  EXPECT_EQ(UndoCount(), steps);

  RunDiagramProperties([](DIAGRAM_PROP_CONTAINER_DLG& dialog) {
    // The splitter and zoom controls are hidden, their values kept.
    EXPECT_TRUE(dialog.GetSpacingPage().GetZoomCombo()->isHidden());
    EXPECT_TRUE(dialog.GetSpacingPage().GetSplitterSlider()->isHidden());
    EXPECT_TRUE(dialog.GetSpacingPage().GetSplitterGroup()->isHidden());
    // Get Defaults refills the controls that show. The zoom of 120 and the splitter position of
    // 0.25 cannot be seen in this dialog, so replacing them would change values the user was never
    // shown.
    dialog.GetDefaultsButton()->click();
    dialog.accept();
  });
  EXPECT_EQ(Layer().GetProperties().boxDistance, DefaultModelProperties().boxDistance);
  EXPECT_EQ(Layer().GetProperties().defaultZoom, 120);
  EXPECT_FLOAT_EQ(Layer().GetProperties().defaultSplitterPosition, 0.25f);
  EXPECT_EQ(UndoCount(), steps + 1);
  // The box distance went from 40 by 40 back to its default, and a changed distance calls for a
  // new layout even when a button set it.
  EXPECT_EQ(relayoutAnswers.last(), true);
}

TEST_F(DiagramPropertiesTest, DamagedValuesOpenClampedAndChangeTheLayerOnlyOnOk) {
  // p is the live record and before is a copy of it. The damaged values go straight into the
  // record, past the controls that would limit them.
  ModelProperties& p = Layer().GetProperties();
  p.defaultZoom = 0;
  p.defaultSplitterPosition = -3.0f;
  p.backgroundFill.angle = 400;
  p.backgroundFill.blend = 20;
  p.backgroundFill.opacity = 0;
  p.backgroundFill.colour1 = 70;
  p.backgroundColour = 99;
  const ModelProperties before = p;
  // Cancel comes first on purpose: it has to leave the damaged values in place, so that the second
  // round opens on them again and OK has something to repair.
  for (const bool ok : {false, true}) {
    RunDiagramProperties([ok](DIAGRAM_PROP_CONTAINER_DLG& dialog) {
      DIAGRAM_FILL_DLG& fill = dialog.GetFillPage();
      // The controls show the nearest end of the range: an angle of 400 appears as 360 and an
      // opacity of 0 as 1.
      EXPECT_EQ(fill.GetSpin(BOX_FILL_DLG::kAngleSpin)->GetEdit()->text(), "360");
      EXPECT_EQ(fill.GetSpin(BOX_FILL_DLG::kOpacitySpin)->GetEdit()->text(), "1");
      ok ? dialog.accept() : dialog.reject();
    });
    if (!ok) {
      EXPECT_EQ(Layer().GetProperties(), before);
    }
  }
  const FillInfo& fill = Layer().GetProperties().backgroundFill;
  EXPECT_EQ(fill.angle, 360);
  EXPECT_EQ(fill.blend, 10);
  EXPECT_EQ(fill.opacity, 1);
  // Colour indexes are not clamped to the nearest end. 70 and 99 lie outside the palette and both
  // become 0.
  EXPECT_EQ(fill.colour1, 0);
  EXPECT_EQ(Layer().GetProperties().backgroundColour, 0);
  // Zoom and splitter have no visible control in this dialog but are still brought into range on
  // OK: 0 becomes 10, and -3.0 becomes 0.0.
  EXPECT_EQ(Layer().GetProperties().defaultZoom, 10);
  EXPECT_FLOAT_EQ(Layer().GetProperties().defaultSplitterPosition, 0.0f);
}

TEST_F(DiagramPropertiesTest, ARefusedZoomKeepsTheDialogOpenAndStoresNothing) {
  DEFAULT_DIAGRAM_PROP_CONTAINER_DLG dialog;
  dialog.SetNotice(&notice);
  // Shown without a modal loop, so accept() returns to the test and the dialog can be checked
  // while it is still open.
  dialog.show();
  const ModelProperties before = DefaultModelProperties();
  const int gridShown = DefaultPageGrid().GetShowGrid();
  // A valid change next to the bad zoom. It must not reach the default grid, so the zoom has to be
  // checked before anything is stored.
  dialog.GetSpacingPage().GetCheck(DiagramSpacingPage::kShowGridCheck)->click();
  dialog.GetSpacingPage().GetZoomCombo()->setEditText(QStringLiteral("zoom"));
  dialog.accept();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(DefaultModelProperties(), before);
  EXPECT_EQ(DefaultPageGrid().GetShowGrid(), gridShown);
}

TEST_F(DiagramPropertiesTest, DefaultsChangeOnlyTheDefaultRecordsAndReachNewLayers) {
  ViewController& controller = Controller();
  controller.GetLayerList().SetCurrentIndex(1);
  // Keeps a reference to the second layer while it is current. After the switch back, Layer()
  // means the first one again.
  DiagramModel& second = Layer();
  controller.GetLayerList().SetCurrentIndex(0);
  const ModelProperties firstBefore = Layer().GetProperties();
  const qint32 secondColour = second.GetProperties().backgroundColour;
  const int steps = UndoCount();
  AnswerWith<DEFAULT_DIAGRAM_PROP_CONTAINER_DLG>([](DEFAULT_DIAGRAM_PROP_CONTAINER_DLG& dialog) {
    // There is nothing to fetch defaults from when the defaults themselves are edited, so the
    // button does not exist. The zoom list, hidden in the layer's own dialog, is shown here.
    EXPECT_EQ(dialog.GetDefaultsButton(), nullptr);
    EXPECT_FALSE(dialog.GetSpacingPage().GetZoomCombo()->isHidden());
    DiagramSpacingPage& page = dialog.GetSpacingPage();
    TypeLength(page.GetSpin(DiagramSpacingPage::kBoxDistanceYSpin), 40);
    page.GetGridCombo(0)->setCurrentIndex(DiagramSpacingPage::kCoarseGrid);
    emit page.GetGridCombo(0)->activated(DiagramSpacingPage::kCoarseGrid);
    page.GetZoomCombo()->setEditText(QStringLiteral("75"));
    // Calls the colour handler directly with an RGB value, in place of a choice in a colour
    // picker. The record later holds the palette index.
    dialog.GetFillPage().OnColorChanged(GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kSolidColorButton);
    dialog.accept();
  });
  Trigger(kCmdDefaultDiagramProperties);
  EXPECT_EQ(DefaultModelProperties().boxDistance.cy, 40);
  EXPECT_EQ(DefaultModelProperties().defaultZoom, 75);
  EXPECT_EQ(DefaultModelProperties().backgroundColour, kPaletteRed);
  EXPECT_EQ(DefaultPageGrid().GetGridSpacing().cx, 48);
  // The open document's current layer takes the page colour alone.
  EXPECT_EQ(Layer().GetProperties().backgroundColour, kPaletteRed);
  EXPECT_EQ(Layer().GetProperties().boxDistance, firstBefore.boxDistance);
  EXPECT_EQ(second.GetProperties().backgroundColour, secondColour);
  // No undo step is recorded, although the current layer's page colour did change.
  EXPECT_EQ(UndoCount(), steps);
  // The new layer becomes the current one, so the Layer() calls below read it and not the first
  // layer.
  controller.CreateLayer();
  EXPECT_EQ(Layer().GetProperties().boxDistance.cy, 40);
  EXPECT_EQ(Layer().GetPageGrid().GetGridSpacing().cx, 48);
}

TEST_F(DiagramPropertiesTest, EachDialogReopensWhereItWasMovedUnderItsOwnKey) {
  const struct {
    CommandId command;
    int key;
  } dialogs[] = {{kCmdDiagramProperties, DIAGRAM_PROP_CONTAINER_DLG::kRectKey},
                 {kCmdDefaultDiagramProperties, DEFAULT_DIAGRAM_PROP_CONTAINER_DLG::kRectKey},
                 {kCmdDiagramExtras, ShowExtrasDialog::kRectKey},
                 {kCmdDefaultDiagramExtras, ShowExtrasDialog::kRectKey}};
  // Each command runs twice: the first run moves the dialog and cancels, the second notes where it
  // opens. Both extras commands use the same key and so share one remembered place.
  for (const auto& d : dialogs) {
    QPoint opened;
    WhenModal([](QWidget* modal) {
      modal->move(123, 77);
      // Cancelling is enough to store the position, so remembering it does not depend on OK.
      static_cast<QDialog*>(modal)->reject();
    });
    Trigger(d.command);
    Rect stored;
    ASSERT_EQ(GetDialogRectMap().Lookup(d.key, stored), 1) << d.command;
    WhenModal([&opened](QWidget* modal) {
      opened = modal->pos();
      static_cast<QDialog*>(modal)->reject();
    });
    Trigger(d.command);
    // Compared with the stored rectangle and not with 123, 77, so the check still holds if the
    // window did not land exactly where it was asked to go.
    EXPECT_EQ(opened, QPoint(stored.left, stored.top)) << d.command;
  }
  Rect any;
  EXPECT_EQ(GetDialogRectMap().Lookup(0, any), 0);
}

// --- The background page.

class FillPageTest : public ::testing::Test {
 protected:
  FillPageTest() {
    // Bind has to come before OnLoad, which fills the controls from the bound record.
    page.Bind(&properties);
    page.OnLoad();
    page.show();
  }
  QRadioButton* Radio(int id) { return static_cast<QRadioButton*>(page.GetControl(id)); }
  // Paints the preview into a recording device context and counts the gradient polygons, one for
  // each tile the preview draws.
  int GradientTiles() {
    RecordingDC dc;
    page.GetPreview()->Paint(&dc);
    int tiles = 0;
    for (const DrawRecord& r : dc.Records()) tiles += r.op == DrawOp::GradientPolygon ? 1 : 0;
    return tiles;
  }
  ModelProperties properties;
  DIAGRAM_FILL_DLG page;
};

TEST_F(FillPageTest, SolidAndGradientStatesAndTheTwoPreviewModes) {
  // The page starts with a solid fill. Colour buttons that do not apply are hidden, while the
  // gradient's spinners stay visible and are disabled. The pattern list stays hidden in both
  // states.
  EXPECT_FALSE(page.GetColorButton(BOX_FILL_DLG::kSolidColorButton)->isHidden());
  EXPECT_TRUE(page.GetColorButton(BOX_FILL_DLG::kStartColorButton)->isHidden());
  EXPECT_FALSE(page.GetControl(BOX_FILL_DLG::kAngleSpin)->isEnabled());
  EXPECT_TRUE(page.GetPatternCombo()->isHidden());
  Radio(BOX_FILL_DLG::kGradientRadio)->click();
  EXPECT_TRUE(page.GetColorButton(BOX_FILL_DLG::kSolidColorButton)->isHidden());
  EXPECT_FALSE(page.GetColorButton(BOX_FILL_DLG::kEndColorButton)->isHidden());
  EXPECT_TRUE(page.GetControl(BOX_FILL_DLG::kAngleSpin)->isEnabled());
  EXPECT_TRUE(page.GetPatternCombo()->isHidden());

  EXPECT_EQ(page.GetPreview()->GetMode(), GRADIENT_WND::kPagesAcrossMode);
  // One gradient runs across the whole preview in the first mode. With a gradient for each page,
  // the preview draws three.
  EXPECT_EQ(GradientTiles(), 1);
  Radio(DIAGRAM_FILL_DLG::kEachPageRadio)->click();
  EXPECT_EQ(page.GetPreview()->GetMode(), GRADIENT_WND::kPagesEachMode);
  EXPECT_EQ(GradientTiles(), 3);
  EXPECT_EQ(page.Apply(), 0);
  EXPECT_EQ(properties.fillOn, 1);
  EXPECT_EQ(properties.fillWholeDiagram, 0);
}

TEST_F(FillPageTest, SpinnersClampAndAnAngleAloneIsAChangeWithoutLayout) {
  Radio(BOX_FILL_DLG::kGradientRadio)->click();
  // With the record already set to a gradient, reloading makes that the starting state. The
  // spinners are then the only difference Apply can find.
  properties.fillOn = 1;
  page.OnLoad();
  TypeInto(page.GetSpin(BOX_FILL_DLG::kOpacitySpin), QStringLiteral("0"));
  TypeInto(page.GetSpin(BOX_FILL_DLG::kAngleSpin), QStringLiteral("400"));
  TypeInto(page.GetSpin(BOX_FILL_DLG::kBlendSpin), QStringLiteral("-4"));
  // Apply's result and IsChanged are separate answers: 0 comes back although the record changed,
  // because fill settings do not affect the layout.
  EXPECT_EQ(page.Apply(), 0);
  EXPECT_TRUE(page.IsChanged());
  EXPECT_EQ(properties.backgroundFill.opacity, 1);
  EXPECT_EQ(properties.backgroundFill.angle, 360);
  EXPECT_EQ(properties.backgroundFill.blend, 0);
}

TEST_F(FillPageTest, ColoursAreKeptAsPaletteIndexesWithoutTurningBlack) {
  page.OnColorChanged(GetPaletteColor(kPaletteRed), BOX_FILL_DLG::kStartColorButton);
  // A colour the palette lacks takes a palette entry that holds it.
  const COLORREF odd = RGB(17, 201, 99);
  page.OnColorChanged(odd, BOX_FILL_DLG::kSolidColorButton);
  page.Apply();
  EXPECT_EQ(properties.backgroundFill.colour1, kPaletteRed);
  EXPECT_NE(properties.backgroundColour, kPaletteBlack);
  // The record holds an index and not the colour, so the check goes through the palette: the
  // stored index must give back exactly the RGB value that was picked.
  EXPECT_EQ(GetPaletteColor(properties.backgroundColour), odd);
  // Taking in the new colour altered the shared palette, so it is reset for the tests that follow.
  ResetPalette();
}

// --- Show Diagram Extras.

TEST_F(DiagramPropertiesTest, ExtrasDialogHasTwoTabsAndGetDefaultsInDocumentModeOnly) {
  // The dialog edits this local record, so the document's layer plays no part in this test.
  BreakCharacterFlags record;
  record.flags.fill(0);
  ShowExtrasDialog layerDialog(record, false);
  EXPECT_EQ(layerDialog.GetTabs().count(), 2);
  EXPECT_EQ(layerDialog.GetTabs().tabText(0), "Punctuation");
  EXPECT_EQ(layerDialog.GetTabs().tabText(1), "Other Details");
  EXPECT_EQ(layerDialog.GetHelpTopicId(), ShowExtrasDialog::kDiagramExtrasTopicId);
  ASSERT_NE(layerDialog.GetDefaultsButton(), nullptr);
  // The defaults are changed after the dialog was built, so the button has to read them when it is
  // clicked, not when the dialog opens.
  DefaultDiagramExtras().flags.fill(1);
  layerDialog.GetDefaultsButton()->click();
  layerDialog.accept();
  EXPECT_EQ(record, DefaultDiagramExtras());

  // The second argument turns on the mode that edits the defaults, which has no Get Defaults
  // button and a help topic of its own.
  ShowExtrasDialog defaultDialog(DefaultDiagramExtras(), true);
  EXPECT_EQ(defaultDialog.GetDefaultsButton(), nullptr);
  EXPECT_EQ(defaultDialog.GetHelpTopicId(), ShowExtrasDialog::kDefaultExtrasTopicId);
}

TEST_F(DiagramPropertiesTest, ExtrasReachTheDrawnBoxesAndSurviveUndoAndSaving) {
  Box* box = Layer().GetBoxList()->GetBoxes().front();
  // Gives the box a note, so that there is a notes icon to draw and switching it off can change
  // the picture.
  box->SetNotes(QStringLiteral("call back"));
  const int steps = UndoCount();
  // OK without a change still records a step.
  AnswerWith<ShowExtrasDialog>([](ShowExtrasDialog& dialog) { dialog.accept(); });
  Trigger(kCmdDiagramExtras);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(Layer().GetDisplayOptions().boxNumbers, 1);
  EXPECT_EQ(Layer().GetDisplayOptions().notesMarkers, 1);
  // Taken while both markers are on. The later grab must differ from it, which shows that the
  // flags reach the drawing and not just the record.
  const QImage shown = child->GetView().viewport()->grab().toImage();

  AnswerWith<ShowExtrasDialog>([](ShowExtrasDialog& dialog) {
    dialog.GetIndicatorsPage().GetCheckBox(1)->setChecked(false);  // box numbers
    dialog.GetIndicatorsPage().GetCheckBox(4)->setChecked(false);  // notes icon
    dialog.accept();
  });
  Trigger(kCmdDiagramExtras);
  EXPECT_EQ(Layer().GetDisplayOptions().boxNumbers, 0);
  EXPECT_EQ(Layer().GetDisplayOptions().notesMarkers, 0);
  EXPECT_NE(child->GetView().viewport()->grab().toImage(), shown);

  int value = 0;
  Controller().UndoRedo(&value, 0);
  EXPECT_EQ(Layer().GetDisplayOptions().boxNumbers, 1);
  EXPECT_EQ(Layer().GetDisplayOptions().notesMarkers, 1);
  // Redo switches the markers off again before saving, so the file is written with values that
  // differ from the ones the layer had at first.
  Controller().UndoRedo(&value, 1);
  EXPECT_EQ(Layer().GetDisplayOptions().notesMarkers, 0);

  const QString path = files.filePath(QStringLiteral("extras.vrd"));
  ASSERT_TRUE(child->GetDocument().OnSaveDocument(path));
  CZorbDoc reopened;
  ASSERT_TRUE(reopened.OnOpenDocument(path));
  const DiagramModel* layer = reopened.GetCurrentModel();
  EXPECT_EQ(layer->GetDisplayOptions().boxNumbers, 0);
  EXPECT_EQ(layer->GetDisplayOptions().notesMarkers, 0);
  // A flag the test never touched still reads 1 after loading, so the two zeros above come from
  // the file and not from an options record left empty.
  EXPECT_EQ(layer->GetDisplayOptions().attachmentMarkers, 1);
}

}  // namespace
}  // namespace vorrel::test
