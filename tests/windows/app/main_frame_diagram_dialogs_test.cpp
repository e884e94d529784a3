// The Diagram menu's dialogs in the program's main window: Box Numbering
// (the prefix rule, the sample, Enter, Options, Get Defaults, what OK writes
// and Undo takes back) with the default settings' dialog of File >
// Preferences, Document Properties and Diagram Statistics.

#include "engine/document/document_commands.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/util/palette.h"
#include "engine/view/undo_manager.h"
#include "windows/app/application_commands.h"
#include "windows/app/default_dialogs.h"
#include "windows/app/main_frame_tool_window_fixture.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/document/box_numbering_dlg.h"
#include "windows/document/diagram_stats_dlg.h"
#include "windows/document/doc_property_dlg.h"
#include "windows/document/wbs_options_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Exercises box numbering from the pure sample text up to the menu commands, then two more dialogs
// of the same menu. An answer is registered here before the command that opens a modal dialog,
// because the command returns only after the dialog has closed. The fixture wraps this for Box
// Numbering, while the tests of the other dialogs register their answers directly. The default
// numbering and the apply-to-all flag are shared by the whole program, so the fixture saves or
// resets them around each test. What a dialog wrote is then read from the current layer, the
// defaults or the undo count.
void WhenNumberingModal(std::function<void(QWidget*)> answer) { test::AnswerNextModal(std::move(answer)); }

TEST(BoxNumberingSample, ShowsThreeLabelsAfterThePrefixOfEachKind) {
  struct Case {
    int prefixKind;
    int style;
    int numberForm;
    const char* userPrefix;
    const char* sample;
  };
  // A sample is the prefix, a dot and the label, each followed by "; ". With the work-breakdown
  // prefix, small letters and form 1, the prefix "1-1" gives "1-1.a; 1-1.b; 1-1.c; ". The trailing
  // separator is part of the expected text.
  const Case cases[] = {
      {BoxNumberingFormat::kNoPrefix, BoxNumberingFormat::kDigits, 0, "", "1; 2; 3; "},
      {BoxNumberingFormat::kLayerNamePrefix, BoxNumberingFormat::kCapitalLetters, 0, "", "Layer1.A; Layer1.B; Layer1.C; "},
      {BoxNumberingFormat::kWbsPrefix, BoxNumberingFormat::kDigits, 0, "", "1.1.1.1.1; 1.1.1.1.2; 1.1.1.1.3; "},
      {BoxNumberingFormat::kWbsPrefix, BoxNumberingFormat::kSmallLetters, 1, "", "1-1.a; 1-1.b; 1-1.c; "},
      {BoxNumberingFormat::kWbsPrefix, BoxNumberingFormat::kDigits, 2, "", "Layer1-1.Layer2-2.1; Layer1-1.Layer2-2.2; Layer1-1.Layer2-2.3; "},
      {BoxNumberingFormat::kUserPrefix, BoxNumberingFormat::kCapitalLetters, 0, "P", "P.A; P.B; P.C; "},
      // An empty user text is no prefix at all; any text is taken as it is.
      {BoxNumberingFormat::kUserPrefix, BoxNumberingFormat::kDigits, 0, "", "1; 2; 3; "},
      {BoxNumberingFormat::kUserPrefix, BoxNumberingFormat::kDigits, 0, "a:b%d", "a:b%d.1; a:b%d.2; a:b%d.3; "},
  };
  for (const Case& c : cases) {
    BoxNumberingFormat format;
    format.prefixKind = c.prefixKind;
    format.style = c.style;
    format.numberForm = c.numberForm;
    format.userPrefix = QString::fromUtf8(c.userPrefix);
    EXPECT_EQ(BOX_NUMBERING_DLG::SampleText(format), QString::fromUtf8(c.sample)) << c.sample;
  }
}

// Gives each test a main window with an open diagram, plus known starting values for the numbering
// state that outlives a single dialog.
class MainFrameBoxNumberingTest : public MainFrameToolWindowFixture {
 protected:
  MainFrameBoxNumberingTest() : MainFrameToolWindowFixture(0, [](WindowList&) {}) {}
  void SetUp() override {
    MainFrameToolWindowFixture::SetUp();
    // Copied after the base set-up and written back in TearDown, since tests change the global
    // defaults in place.
    m_defaults = DefaultModelProperties().boxNumbering;
    BOX_NUMBERING_DLG::SetApplyToAllLayers(false);
  }
  void TearDown() override {
    DefaultModelProperties().boxNumbering = m_defaults;
    // The flag is static and survives the dialog, so a test that ticks the box would otherwise
    // change the starting state of later ones.
    BOX_NUMBERING_DLG::SetApplyToAllLayers(false);
    MainFrameToolWindowFixture::TearDown();
  }
  // Runs Box Numbering from its menu command with the answer given.
  void RunFromMenu(std::function<void(BOX_NUMBERING_DLG&)> answer) {
    QAction* action = frame.CommandAction(kDocCmdBoxNumbering, true);
    ASSERT_NE(action, nullptr);
    frame.UpdateCommands();
    ASSERT_TRUE(action->isEnabled());
    // Set inside the callback, so a command that opens no dialog, or one of another type, fails at
    // the end instead of passing silently.
    bool answered = false;
    WhenNumberingModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<BOX_NUMBERING_DLG*>(modal);
      ASSERT_NE(dialog, nullptr);
      answered = true;
      answer(*dialog);
      // An answer that neither accepts nor rejects would leave the modal loop running and
      // action->trigger() would never return. Rejecting here makes Cancel the default ending.
      if (dialog->isVisible()) dialog->reject();
    });
    action->trigger();
    EXPECT_TRUE(answered);
  }
  // Looks up the current model on each call, so after a layer switch it refers to the numbering of
  // the newly shown layer. Copy the result to keep an earlier state.
  BoxNumberingFormat& Numbering() { return Controller().GetModel()->GetProperties().boxNumbering; }
  int UndoCount() { return Controller().GetUndoManager().GetUndoCount(); }

  BoxNumberingFormat m_defaults;
};

TEST_F(MainFrameBoxNumberingTest, PrefixRuleSampleEnterAndOptions) {
  RunFromMenu([](BOX_NUMBERING_DLG& dialog) {
    // A new layer numbers with digits and no prefix.
    EXPECT_EQ(dialog.GetSample(), QStringLiteral("1; 2; 3; "));
    // Clicks each of the four prefix kinds in turn. The text field may be enabled just for the
    // user prefix and the Options button just for the work-breakdown prefix. The loop ends on kind
    // 3, the one the typing below relies on.
    for (int kind = 0; kind < 4; ++kind) {
      dialog.GetPrefixRadio(kind)->click();
      EXPECT_EQ(dialog.GetUserPrefixEdit()->isEnabled(), kind == BoxNumberingFormat::kUserPrefix) << kind;
      EXPECT_EQ(dialog.GetOptionsButton()->isEnabled(), kind == BoxNumberingFormat::kWbsPrefix) << kind;
    }
    dialog.GetStyleRadio(BoxNumberingFormat::kSmallLetters)->click();
    EXPECT_EQ(dialog.GetSample(), QStringLiteral("a; b; c; "));
    // Typing changes nothing until Enter, which keeps the dialog open.
    dialog.GetUserPrefixEdit()->setFocus();
    // Simulated keys are used instead of setText() so that the edit goes through the same path as
    // a user's typing, where the sample must stay unchanged.
    QTest::keyClicks(dialog.GetUserPrefixEdit(), QStringLiteral("Q"));
    EXPECT_EQ(dialog.GetSample(), QStringLiteral("a; b; c; "));
    // Return would normally trigger a dialog's default button. Here it has to commit the text to
    // the sample and leave the dialog visible.
    QTest::keyClick(dialog.GetUserPrefixEdit(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetSample(), QStringLiteral("Q.a; Q.b; Q.c; "));

    // Options sets the form of the work-breakdown prefix and the flag.
    dialog.GetPrefixRadio(BoxNumberingFormat::kWbsPrefix)->click();
    // Registered while the outer dialog is still running, because the Options click opens a second
    // modal dialog on top of it.
    WhenNumberingModal([](QWidget* modal) {
      auto* options = qobject_cast<WBS_OPTIONS_DLG*>(modal);
      ASSERT_NE(options, nullptr);
      options->GetFormatButton(WBS_OPTIONS_DLG::kLayerId)->setChecked(true);
      options->GetParentBox()->setChecked(false);
      options->accept();
    });
    dialog.GetOptionsButton()->click();
    EXPECT_EQ(dialog.GetFormat().numberForm, WBS_OPTIONS_DLG::kLayerId);
    // The parent box was unchecked and fullPath became 1, so the flag is the inverse of the check
    // box.
    EXPECT_EQ(dialog.GetFormat().fullPath, 1);
    EXPECT_EQ(dialog.GetSample(), QStringLiteral("1-1.a; 1-1.b; 1-1.c; "));
  });
  // Cancel wrote nothing.
  EXPECT_EQ(Numbering().prefixKind, BoxNumberingFormat::kNoPrefix);
}

TEST_F(MainFrameBoxNumberingTest, OkRecordsAnUndoStepOnlyOnAChangeAndUndoRestores) {
  // A copy, not a reference: it has to keep the old values while the dialog changes the layer's
  // own record.
  const BoxNumberingFormat before = Numbering();
  const int steps = UndoCount();
  // Accepting an untouched dialog must leave both the record and the undo count alone.
  RunFromMenu([](BOX_NUMBERING_DLG& dialog) { dialog.accept(); });
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_EQ(Numbering(), before);

  RunFromMenu([](BOX_NUMBERING_DLG& dialog) {
    dialog.GetPositionRadio(5)->click();
    dialog.GetPrefixRadio(BoxNumberingFormat::kUserPrefix)->click();
    dialog.GetUserPrefixEdit()->setText(QStringLiteral("P"));
    // The dialog is given a colour value, yet the record stores a palette index: palette entry 3
    // goes in and colourIndex 3 is expected back.
    dialog.ChooseColour(GetPaletteColor(3));
    dialog.accept();
  });
  // Four settings were changed, but one OK makes a single undo step.
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(Numbering().position, 5);
  EXPECT_EQ(Numbering().userPrefix, QStringLiteral("P"));
  EXPECT_EQ(Numbering().colourIndex, 3);
  // The first argument is empty here, and the user prefix "P" with number 28 in digits gives
  // "P.28".
  EXPECT_EQ(Numbering().FormatLabel(QString(), 28), QStringLiteral("P.28"));

  Controller().UndoRedo(nullptr, 0);
  EXPECT_EQ(Numbering().position, before.position);
  EXPECT_EQ(Numbering().userPrefix, before.userPrefix);
}

TEST_F(MainFrameBoxNumberingTest, GetDefaultsAndApplyToAllLayers) {
  // A reference to the global record, so the three assignments below change the defaults
  // themselves; TearDown puts them back.
  BoxNumberingFormat& defaults = DefaultModelProperties().boxNumbering;
  defaults.style = BoxNumberingFormat::kCapitalLetters;
  defaults.prefixKind = BoxNumberingFormat::kWbsPrefix;
  defaults.position = 9;
  LayerList& layers = Controller().GetLayerList();
  Controller().CreateLayer();
  // Returns to the first layer, so the dialog is run on one layer while the other can be reached
  // just through the apply-to-all option.
  layers.SetCurrentIndex(0);
  ASSERT_EQ(layers.GetLayerCount(), 2);

  RunFromMenu([](BOX_NUMBERING_DLG& dialog) {
    dialog.GetDefaultsButton()->click();
    EXPECT_TRUE(dialog.GetPositionRadio(9)->isChecked());
    EXPECT_TRUE(dialog.GetOptionsButton()->isEnabled());
    EXPECT_EQ(dialog.GetSample(), QStringLiteral("1.1.1.1.A; 1.1.1.1.B; 1.1.1.1.C; "));
    dialog.GetApplyToAllCheck()->setChecked(true);
    dialog.accept();
  });
  EXPECT_TRUE(BOX_NUMBERING_DLG::ApplyToAllLayers());
  // Both layers must carry the new numbering, the one shown and the one that was not.
  for (int i = 0; i < 2; ++i) {
    const BoxNumberingFormat& format = layers.GetAt(i)->GetProperties().boxNumbering;
    EXPECT_EQ(format.position, 9) << i;
    EXPECT_EQ(format.prefixKind, BoxNumberingFormat::kWbsPrefix) << i;
  }
  // The flag stays for the next opening.
  RunFromMenu([](BOX_NUMBERING_DLG& dialog) { EXPECT_TRUE(dialog.GetApplyToAllCheck()->isChecked()); });
}

TEST_F(MainFrameBoxNumberingTest, TheDefaultDialogChangesOnlyTheDefaultThatNewLayersTake) {
  // Copied so that the comparison after the dialog shows the existing layer untouched by a change
  // of the defaults.
  const BoxNumberingFormat layerBefore = Numbering();
  WhenNumberingModal([](QWidget* modal) {
    auto* dialog = qobject_cast<DEFAULT_BOX_NUMBERING_DLG*>(modal);
    ASSERT_NE(dialog, nullptr);
    // The variant for defaults has neither an apply-to-all box nor a colour button, and its
    // getters return null; code shared with the layer dialog has to allow for that.
    EXPECT_EQ(dialog->GetApplyToAllCheck(), nullptr);
    EXPECT_EQ(dialog->GetColourButton(), nullptr);
    dialog->GetStyleRadio(BoxNumberingFormat::kCapitalLetters)->click();
    dialog->GetPrefixRadio(BoxNumberingFormat::kLayerNamePrefix)->click();
    EXPECT_EQ(dialog->GetSample(), QStringLiteral("Layer1.A; Layer1.B; Layer1.C; "));
    dialog->GetPositionRadio(17)->click();
    dialog->accept();
  });
  EXPECT_TRUE(RunDefaultPropertiesDialog(kCmdDefaultBoxNumbering, nullptr));
  const BoxNumberingFormat& defaults = DefaultModelProperties().boxNumbering;
  EXPECT_EQ(defaults.style, BoxNumberingFormat::kCapitalLetters);
  EXPECT_EQ(defaults.position, 17);
  EXPECT_EQ(Numbering(), layerBefore);
  Controller().CreateLayer();
  // CreateLayer makes the new layer current, so Numbering() now reads the new layer's record,
  // which was filled from the changed defaults.
  EXPECT_EQ(Numbering().position, 17);
  EXPECT_EQ(Numbering().prefixKind, BoxNumberingFormat::kLayerNamePrefix);
}

TEST_F(MainFrameBoxNumberingTest, DocumentPropertiesAndDiagramStatisticsFromTheMenu) {
  QAction* properties = frame.CommandAction(kDocCmdDocumentProperties, true);
  QAction* statistics = frame.CommandAction(kDocCmdDiagramStatistics, true);
  ASSERT_TRUE(properties && statistics);
  frame.UpdateCommands();
  ASSERT_TRUE(properties->isEnabled() && statistics->isEnabled());
  // Starts from an unmodified document, so the flag read in the loop comes from the dialog alone.
  child->SetModifiedFlag(false);
  // The unchanged pass has to come first: once the second pass has set the modified flag,
  // accepting without a change could no longer be told apart.
  for (const bool change : {false, true}) {
    WhenNumberingModal([change](QWidget* modal) {
      auto* sheet = qobject_cast<DOC_PROPERTY_DLG*>(modal);
      ASSERT_NE(sheet, nullptr);
      if (change) {
        sheet->GetTabs()->setCurrentIndex(1);
        sheet->GetSummaryPage()->SetText(1, QStringLiteral("Orders"));
      }
      sheet->accept();
    });
    properties->trigger();
    // Only a change marks the document, so that closing asks to save it.
    EXPECT_EQ(child->IsModified(), change);
  }
  EXPECT_EQ(Controller().GetLayerList().GetDocumentProperties().subject, QStringLiteral("Orders"));

  bool shown = false;
  WhenNumberingModal([&shown](QWidget* modal) {
    auto* sheet = qobject_cast<DIAGRAM_STATS_DLG*>(modal);
    ASSERT_NE(sheet, nullptr);
    shown = true;
    EXPECT_EQ(sheet->GetObjectsPage()->GetList()->item(1, 1)->text(), QStringLiteral("3"));
    sheet->accept();
  });
  statistics->trigger();
  EXPECT_TRUE(shown);
  // Clears the mark left by the changed subject, so that closing the window during teardown does
  // not ask to save.
  child->SetModifiedFlag(false);
}

}  // namespace
}  // namespace vorrel
