// The default-property dialogs as File > Default Properties opens them: each
// edits working copies of its default records, stores them only on OK, and
// new objects take what it stored; the records survive the preference file.

#include "engine/app/dialog_rect_map.h"
#include "engine/app/preference_store.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/default_formats.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/line_list.h"
#include "engine/model/object_format.h"
#include "engine/platform/archive.h"
#include "engine/util/palette.h"
#include "windows/app/application_commands.h"
#include "windows/app/default_box_properties_dialog.h"
#include "windows/app/default_deployment_properties_dlg.h"
#include "windows/app/default_free_line_props_dialog.h"
#include "windows/app/default_free_object_props_dialog.h"
#include "windows/app/default_line_properties_dialog.h"
#include "windows/app/default_shapes_properties_dialog.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/box_shape_page.h"
#include "windows/view/connection_points_page.h"
#include "windows/view/deployment_hdr_style_dlg.h"
#include "windows/view/free_line_style_page.h"
#include "windows/view/line_style_page.h"
#include "windows/widgets/color_swatch_button.h"
#include "windows/widgets/hatch_style_combo.h"
#include "windows/widgets/spiner.h"
#include "zorb_app_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace vorrel::test {
namespace {

// Serialises the record through its own Write into a fresh Archive, so two records can be compared
// byte for byte in whatever Write emits, without naming fields one by one.
QByteArray Stored(const ObjectFormat& format) {
  Archive ar;
  format.Write(ar);
  return ar.Data();
}

// Entry i holds the bytes of category i, so a category constant such as kIfHeadFormat indexes the
// result directly, and comparing two whole vectors covers all the categories at once.
std::vector<QByteArray> StoredBoxDefaults() {
  std::vector<QByteArray> stored;
  for (int i = 0; i < kDefaultFormatCount; ++i) stored.push_back(Stored(GetDefaultFormats().GetFormat(i)));
  return stored;
}

// Clicks the real button so that the dialog's own accept path runs. The dialog must contain a
// QDialogButtonBox with an Ok button, because both lookups are dereferenced unchecked.
void PressOk(QWidget* dialog) { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

// The default records are shared by the whole process, so this fixture copies them before each
// test and puts them back afterwards. Tests may therefore store anything through a dialog without
// affecting the next one.
class DefaultDialogsTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    m_boxDefaults = GetDefaultFormats();
    // Copies the values rather than keeping the pointers, since the pointers lead to the live
    // records that the tests change.
    for (ObjectFormat* record : Records()) m_saved.push_back(*record);
    frame = &app.CreateMainFrame();
  }
  void TearDown() override {
    GetDefaultFormats() = m_boxDefaults;
    // Assigns into the live records by position, so m_saved[i] belongs to Records()[i] only as
    // long as Records() lists them in the same order on both calls.
    for (std::size_t i = 0; i < m_saved.size(); ++i) *Records()[i] = m_saved[i];
    ZorbAppFixture::TearDown();
  }
  static std::vector<ObjectFormat*> Records() {
    return {&DefaultLineFormat(),     &DefaultGotoLineFormat(),    &DefaultFreeShapeFormat(),
            &DefaultFreeLineFormat(), &DefaultFreePolygonFormat(), &DefaultDeploymentHeaderFormat()};
  }
  // Opens the command's dialog from its menu action and answers it.
  template <typename Dialog>
  void Run(CommandId command, std::function<void(Dialog&)> answer) {
    // Stays false if no modal appeared or if it was of another class, which turns a wrongly wired
    // menu command into a failure instead of a silently skipped answer.
    bool answered = false;
    // Has to be registered before the action is triggered: the answer must have run by the time
    // trigger() returns, since answered is read right after it. That is also why capturing locals
    // by reference works here.
    WhenModal([&answer, &answered](QWidget* modal) {
      auto* dialog = dynamic_cast<Dialog*>(modal);
      if (dialog) {
        answered = true;
        answer(*dialog);
      }
      // An answer that pressed OK has already hidden the dialog, so this is skipped. One that did
      // not is dismissed here, so leaving out PressOk is how a test exercises Cancel. A dialog of
      // the wrong type is closed the same way and cannot block the run.
      if (modal->isVisible()) static_cast<QDialog*>(modal)->reject();
    });
    frame->GetAction(command)->trigger();
    EXPECT_TRUE(answered) << command;
  }
  // A new document built from a script.
  static std::unique_ptr<CZorbDoc> Build(const QString& script) {
    // The caller must hold on to the returned document while it uses the models, lines or boxes
    // reached through it, as those are handed out as plain pointers.
    auto document = std::make_unique<CZorbDoc>();
    document->OnNewDocument();
    document->GetViewController().SetScriptAndApply(script);
    return document;
  }

  CMainFrame* frame = nullptr;

 private:
  DefaultFormats m_boxDefaults;
  std::vector<ObjectFormat> m_saved;
};

TEST_F(DefaultDialogsTest, LineDefaultsStoreBothTypesOnOneOkAndNewLinesTakeThem) {
  const ObjectFormat gotoBefore = DefaultGotoLineFormat();
  const ObjectFormat lineBefore = DefaultLineFormat();
  // Starts as the opposite of what is expected later, so the checks after the dialog fail if the
  // lambda never ran.
  bool routingShown[2] = {true, false};
  Run<DefaultLinePropertiesDialog>(
      kCmdDefaultLineProperties, [&routingShown, &lineBefore](DefaultLinePropertiesDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Default Line Properties");
        ConnectionPointsPage& connection = dialog.GetConnectionPage();
        // isHidden() reports whether the control itself was hidden. isVisible() would also be
        // false merely because its page is not the one on show.
        routingShown[0] = !connection.GetControl(ConnectionPointsPage::kRoutingSchemeBox)->isHidden();
        // Calls the page's colour handler directly, so no colour picker has to be driven. The goto
        // radio has not been clicked yet, so the red belongs to the automatic line's working copy.
        dialog.GetStylePage().OnColorChanged(GetPaletteColor(kPaletteRed), LineStylePage::kLineColorButton);
        dialog.GetTypeRadio(DefaultLinePropertiesDialog::kGotoLine)->click();
        routingShown[1] = !connection.GetControl(ConnectionPointsPage::kRoutingSchemeBox)->isHidden() &&
                          !connection.GetControl(ConnectionPointsPage::kSplitBox)->isHidden();
        // This width goes to the goto line's copy. Switching back to the automatic type must keep
        // it, because OK is pressed while the goto type is not on show.
        dialog.GetStylePage().GetSpin()->SetValue(6);
        dialog.GetTypeRadio(DefaultLinePropertiesDialog::kAutomaticLine)->click();
        EXPECT_TRUE(connection.GetControl(ConnectionPointsPage::kRoutingSchemeBox)->isHidden());
        // Enter neither stores nor closes.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(DefaultLineFormat().style[2], lineBefore.style[2]);
        PressOk(&dialog);
      });
  EXPECT_FALSE(routingShown[0]);
  EXPECT_TRUE(routingShown[1]);
  // Each type had one field edited, colour in style[2] for one and width in style[5] for the
  // other. Checking the unedited field of each as well shows that the shared pages did not carry a
  // value across.
  EXPECT_EQ(DefaultLineFormat().style[2], kPaletteRed);
  EXPECT_EQ(DefaultLineFormat().style[5], lineBefore.style[5]);
  EXPECT_EQ(DefaultGotoLineFormat().style[5], 6);
  EXPECT_EQ(DefaultGotoLineFormat().style[2], gotoBefore.style[2]);

  const auto document = Build(QStringLiteral("Flow\r\n\r\n[LABEL = A]\r\nOne.\r\nTwo.\r\n[GOTO = A]\r\nThree.\r\n"));
  DiagramModel* model = document->GetCurrentModel();
  // Asserted rather than expected, because LineAt(0) below needs at least one line in each list.
  // The GOTO back to label A supplies the goto line.
  ASSERT_GT(model->GetConnectorLines()->GetCount(), 0);
  ASSERT_GT(model->GetGotoLines()->GetCount(), 0);
  EXPECT_EQ(model->GetConnectorLines()->LineAt(0)->GetStyle().lineColor, kPaletteRed);
  EXPECT_EQ(model->GetGotoLines()->LineAt(0)->GetStyle().lineWidth, 6);
}

TEST_F(DefaultDialogsTest, FreeBoxAndPolygonDefaultsChangeOnlyTheirOwnRecord) {
  const struct {
    CommandId command;
    int kind;
    const char* caption;
    // References to the live records, so the checks after each dialog read what it stored and not
    // a copy taken when the table was built.
    ObjectFormat& record;
    ObjectFormat& other;
  } cases[] = {
      {kCmdDefaultFreeBoxProperties, DefaultFreeObjectPropsDialog::kFreeBox, "Default Free Box Properties",
       DefaultFreeShapeFormat(), DefaultFreePolygonFormat()},
      {kCmdDefaultFreePolygonProperties, DefaultFreeObjectPropsDialog::kFreePolygon, "Default Free Polygon Properties",
       DefaultFreePolygonFormat(), DefaultFreeShapeFormat()},
  };
  for (const auto& c : cases) {
    // Taken anew for each case: by the second one, the free shape record is already grey from the
    // first and must stay exactly so.
    const QByteArray other = Stored(c.other);
    // Cancel has to come first. After an OK the record would already be grey, and the check that
    // Cancel leaves it alone could not pass.
    for (const bool ok : {false, true}) {
      Run<DefaultFreeObjectPropsDialog>(c.command, [&c, ok](DefaultFreeObjectPropsDialog& dialog) {
        EXPECT_EQ(dialog.GetKind(), c.kind);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        dialog.GetFillPage().OnColorChanged(GetPaletteColor(kPaletteGrey), BOX_FILL_DLG::kSolidColorButton);
        if (ok) PressOk(&dialog);
      });
      EXPECT_EQ(c.record.style[0] == kPaletteGrey, ok) << c.caption;
      EXPECT_EQ(Stored(c.other), other) << c.caption;
    }
  }
  FreeShape drawn(Rect(0, 0, 40, 20));
  drawn.ApplyDefaultFormat();
  EXPECT_EQ(drawn.GetStyle().fillColor, kPaletteGrey);
}

TEST_F(DefaultDialogsTest, DefaultShapesSwitchCategoriesDisableByGradientAndStoreOnlyOnOk) {
  const std::vector<QByteArray> before = StoredBoxDefaults();
  // Cancel after changes to two categories leaves all ten as they were.
  Run<DefaultShapesPropertiesDialog>(kCmdDefaultBoxShapes, [](DefaultShapesPropertiesDialog& dialog) {
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the tests emit it
    // themselves to reach the dialog's handler.
    emit dialog.GetPatternCombo().activated(3);
    emit dialog.GetCategoryCombo().activated(kIfHeadFormat);
    EXPECT_EQ(dialog.GetCategory(), kIfHeadFormat);
    emit dialog.GetPatternCombo().activated(2);
  });
  EXPECT_EQ(StoredBoxDefaults(), before);

  Run<DefaultShapesPropertiesDialog>(kCmdDefaultBoxShapes, [](DefaultShapesPropertiesDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Default Shapes Properties");
    emit dialog.GetPatternCombo().activated(4);
    EXPECT_EQ(dialog.GetPattern(), 4);
    emit dialog.GetCategoryCombo().activated(kTreeHeadFormat);
    // Clicks near the left edge, since the default position is the widget's centre, which can miss
    // the indicator and label when the check box is wider than its content.
    QTest::mouseClick(&dialog.GetGradientCheck(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(dialog.GetColorButton().isEnabled());
    EXPECT_FALSE(dialog.GetPatternCombo().isEnabled());
    QTest::mouseClick(&dialog.GetGradientCheck(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(dialog.GetColorButton().isEnabled());
    EXPECT_TRUE(dialog.GetPatternCombo().isEnabled());
    // The third click leaves the gradient on, after on and off were both checked; this is the 1
    // expected in style[13] at the end.
    QTest::mouseClick(&dialog.GetGradientCheck(), Qt::LeftButton, {}, QPoint(5, 5));
    // Coming back shows what was set for the category.
    emit dialog.GetCategoryCombo().activated(kRegularFormat);
    EXPECT_EQ(dialog.GetPattern(), 4);
    emit dialog.GetCategoryCombo().activated(kTreeHeadFormat);
    // Enter presses OK.
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  EXPECT_EQ(GetDefaultFormats().GetFormat(kRegularFormat).style[1], 4);
  EXPECT_EQ(GetDefaultFormats().GetFormat(kTreeHeadFormat).style[13], 1);
  // The pattern chosen for this category in the cancelled dialog must not resurface when the
  // second dialog stores its copies.
  EXPECT_EQ(Stored(GetDefaultFormats().GetFormat(kIfHeadFormat)), before[kIfHeadFormat]);
}

TEST_F(DefaultDialogsTest, DeploymentDefaultsHaveNoOrientationAndReachNewTablesAndThePreferenceFile) {
  Run<DEFAULT_DEPLOYMENT_PROPERTIES_DLG>(kCmdDefaultTableProperties, [](DEFAULT_DEPLOYMENT_PROPERTIES_DLG& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Default Deployment Properties");
    DEPLOYMENT_HDR_STYLE_DLG& style = dialog.GetStylePage();
    for (const int id : {DEPLOYMENT_HDR_STYLE_DLG::kOrientationGroup, DEPLOYMENT_HDR_STYLE_DLG::kHorizontalRadio,
                         DEPLOYMENT_HDR_STYLE_DLG::kVerticalRadio})
      EXPECT_TRUE(style.GetControl(id)->isHidden()) << id;
    style.GetMarginSpin()->SetValue(9);
    dialog.SetCurrentTab(1);
    dialog.GetFillPage().OnColorChanged(GetPaletteColor(kPaletteGrey), BOX_FILL_DLG::kSolidColorButton);
    PressOk(&dialog);
  });
  EXPECT_EQ(DefaultDeploymentHeaderFormat().text.margin, 9);
  // Created only after OK, so the lanes have to pick up the new defaults. Both the list's shared
  // style and the first header's own are checked.
  DeploymentHeaderList headers;
  headers.CreateLanes(2, 100);
  EXPECT_EQ(headers.GetHeaderStyle().fillColor, kPaletteGrey);
  EXPECT_EQ(headers.GetFirstHeader()->GetStyle().fillColor, kPaletteGrey);
  EXPECT_EQ(headers.GetFirstHeader()->GetTextFormat()->margin, 9);

  const QByteArray saved = Stored(DefaultDeploymentHeaderFormat());
  PreferenceStore store(GetPreferences());
  ASSERT_EQ(store.SaveToFile(QStringLiteral("defaults.pref")), PreferenceStore::FileResult::kDone);
  // Wipes the live record, so the final comparison can only succeed if ReadFromFile really brings
  // the values back.
  DefaultDeploymentHeaderFormat() = ObjectFormat();
  ASSERT_EQ(store.ReadFromFile(QStringLiteral("defaults.pref")), PreferenceStore::FileResult::kDone);
  EXPECT_EQ(Stored(DefaultDeploymentHeaderFormat()), saved);
}

TEST_F(DefaultDialogsTest, DefaultBoxPropertiesStoreEveryKindChangedOnOkAndTouchNoBox) {
  // Built before any default changes, so its box can show at the end that storing defaults does
  // not restyle existing objects.
  const auto document = Build(QStringLiteral("Flow\r\n\r\nOne."));
  Box* box = document->GetCurrentModel()->GetBoxList()->GetBoxes().at(0);
  const quint8 boxFill = box->GetStyle().fillColor;
  const std::vector<QByteArray> before = StoredBoxDefaults();
  // The click below toggles this value, whatever it is. If the cancelled toggle leaked, the OK
  // pass would flip it back and the final inequality would fail.
  const qint32 grow = GetDefaultFormats().GetFormat(kLoopHeadFormat).box[kBoxPartGrowToText];
  for (const bool ok : {false, true}) {
    Run<DefaultBoxPropertiesDialog>(kCmdDefaultBoxProperties, [ok](DefaultBoxPropertiesDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Default Box Properties");
      EXPECT_EQ(dialog.GetBoxTypeCombo().count(), kDefaultFormatCount);
      emit dialog.GetBoxTypeCombo().activated(kTreeHeadFormat);
      dialog.SetCurrentTab(1);
      dialog.GetFillPage().OnColorChanged(GetPaletteColor(kPaletteGrey), BOX_FILL_DLG::kSolidColorButton);
      emit dialog.GetBoxTypeCombo().activated(kLoopHeadFormat);
      dialog.SetCurrentTab(0);
      dialog.GetShapePage().GetAutoGrowCheck()->click();
      if (ok) PressOk(&dialog);
    });
    if (!ok) {
      EXPECT_EQ(StoredBoxDefaults(), before);
    }
  }
  EXPECT_EQ(GetDefaultFormats().GetFormat(kTreeHeadFormat).style[0], kPaletteGrey);
  EXPECT_NE(GetDefaultFormats().GetFormat(kLoopHeadFormat).box[kBoxPartGrowToText], grow);
  EXPECT_EQ(box->GetStyle().fillColor, boxFill);
}

TEST_F(DefaultDialogsTest, FreeLineDefaultsCapTheWeightAndTakeColoursFromThePalette) {
  DefaultFreeLineFormat().style[2] = 70;  // from an old preference file
  Run<DefaultFreeLinePropsDialog>(kCmdDefaultFreeLineProperties, [](DefaultFreeLinePropsDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Default Free  Line Properties");
    // Shown clamped, stored only on OK.
    EXPECT_EQ(dialog.GetFormat().style[2], 0);
    EXPECT_EQ(DefaultFreeLineFormat().style[2], 70);
    FreeLineStylePage& page = dialog.GetPage();
    // One above the cap: 9 goes in and 8 is what ends up in style[5].
    page.GetSpin()->SetValue(9);
    page.OnColorChanged(GetPaletteColor(kPaletteGrey), FreeLineStylePage::kArrowColorButton);
    PressOk(&dialog);
  });
  EXPECT_EQ(DefaultFreeLineFormat().style[5], 8);
  EXPECT_EQ(DefaultFreeLineFormat().style[0], kPaletteGrey);
  // The weight and arrow colour were the only edits, yet OK also replaces the 70, because the
  // whole working copy is stored, corrected value included.
  EXPECT_EQ(DefaultFreeLineFormat().style[2], 0);
}

TEST_F(DefaultDialogsTest, EachDialogReopensWhereItWasMovedUnderItsOwnKey) {
  const struct {
    CommandId command;
    int key;  // -1: the dialog's own rectangle
  } cases[] = {
      {kCmdDefaultBoxProperties, DefaultBoxPropertiesDialog::kRectKey},
      {kCmdDefaultFreeBoxProperties, DefaultFreeObjectPropsDialog::kRectKey},
      {kCmdDefaultLineProperties, DefaultLinePropertiesDialog::kRectKey},
      {kCmdDefaultFreeLineProperties, DefaultFreeLinePropsDialog::kRectKey},
      {kCmdDefaultTableProperties, DEFAULT_DEPLOYMENT_PROPERTIES_DLG::kRectKey},
      {kCmdDefaultBoxShapes, -1},
  };
  int offset = 0;
  for (const auto& c : cases) {
    // Emptied for each case, so a count of 1 afterwards proves that this dialog wrote its own key
    // and no other. The shapes dialog must leave the map empty.
    GetDialogRectMap().RemoveAll();
    // Moves by 7 per case, (100, 50), then (107, 57) and so on, so a position left by an earlier
    // dialog cannot pass for this one's.
    const QPoint place(100 + offset, 50 + offset);
    offset += 7;
    // QDialog as the type accepts any of the dialogs. Nothing presses OK, so the position has to
    // be remembered on Cancel too.
    Run<QDialog>(c.command, [&place](QDialog& dialog) { dialog.move(place); });
    Rect stored;
    if (c.key >= 0) {
      EXPECT_EQ(GetDialogRectMap().Lookup(c.key, stored), 1) << c.command;
      EXPECT_EQ(GetDialogRectMap().GetCount(), 1) << c.command;
    } else {
      stored = DefaultShapesPropertiesDialog::RememberedRect();
      EXPECT_EQ(GetDialogRectMap().GetCount(), 0);
    }
    QPoint reopened;
    Run<QDialog>(c.command, [&reopened](QDialog& dialog) { reopened = dialog.frameGeometry().topLeft(); });
    // Compares with the remembered rectangle rather than with place, so the check still holds if
    // the window system adjusted the requested position.
    EXPECT_EQ(reopened, QPoint(stored.left, stored.top)) << c.command;
  }
}

}  // namespace
}  // namespace vorrel::test
