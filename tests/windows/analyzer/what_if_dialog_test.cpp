/*
 * Checks the window that tries out other data values for a box beside the stored ones. Typed
 * values are kept per box as variations, calculated fields follow them, and the stored data change
 * at Apply, in whichever layer the edited boxes are. The fixture connects a document, its
 * controller and an Analyzer view, so that tests can also see the refresh messages and the
 * Explorer's totals. Further tests cover invalid text, the two ways of restoring, closing without
 * Apply and the order in which boxes are visited.
 */
#include "windows/analyzer/what_if_dialog.h"

#include "../../engine/data/recording_notice.h"
#include "engine/analyzer/analyzer_idle.h"
#include "engine/app/dialog_rect_map.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "windows/analyzer/analysis_explorer_dialog.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/widgets/grid_ctrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace vorrel {
namespace {

using test::RecordingNotice;

// The window on a document of its own instead of the main window's.
class DocumentWhatIf : public WhatIfDialog {
 public:
  DocumentWhatIf(CZorbDoc* document, UserNotice* notice) : WhatIfDialog(nullptr, notice), m_document(document) {}

 protected:
  CZorbDoc* FindActiveDocument() const override { return m_document; }

 private:
  CZorbDoc* m_document;
};

// Two layers of "Ask?" with "Go." and "Stay."; the fields Cost (in the
// General kind, which ends a whole number with a point), Hours and Total =
// Cost * Hours (whole numbers); each box costs 10 over 2 hours. The Analyzer
// is on and its view listens.
class WhatIfDialogTest : public ::testing::Test {
 protected:
  WhatIfDialogTest() {
    document.OnNewDocument();
    const QString script = QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) Go.\r\n\t(No) Stay.\r\n");
    Controller().SetScriptAndApply(script);
    Controller().CreateLayer();
    // The script goes into the active layer, so the second layer is activated before it is filled.
    document.ActivateLayer(1, false);
    Controller().SetScriptAndApply(script);
    // Fields and values belong to a layer's own model and are added to both. The values match the
    // fields by position, and the formula letters do too: B is Cost, C is Hours, so the total is
    // 10 * 2 = 20.
    for (int layer = 0; layer < 2; ++layer) {
      DiagramModel* model = document.GetLayers().GetAt(layer);
      AddField(*model, "Cost", 0, QString());
      AddField(*model, "Hours", 3, QString());
      AddField(*model, "Total", 3, QStringLiteral("B*C"));
      for (Box* box : model->GetBoxList()->GetBoxes()) {
        // Stored with a text, so the grid shows "10", whereas a typed 7 is formatted from the
        // number as "7.".
        box->GetDataValues().Add(DataValue(10, QStringLiteral("10")));
        box->GetDataValues().Add(DataValue(2));
        box->GetDataValues().Add(DataValue(20));
      }
    }
    document.ActivateLayer(0, false);
    analyzer.SetController(&Controller());
    Controller().SetAnalyzerView(&analyzer);
    document.SetAnalyzerMode(true);
  }
  ~WhatIfDialogTest() override {
    // The view is declared after the document and destroyed before it, so the controller must let
    // go of it first.
    Controller().SetAnalyzerView(nullptr);
    SetAnalyzerIdle(1);
    GetDialogRectMap().RemoveAll();
  }
  static void AddField(DiagramModel& layer, const char* name, int kind, const QString& formula) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    field->SetFormatKind(kind);
    field->SetFormula(formula);
    layer.GetDataFields().AddField(std::move(field));
  }
  ViewController& Controller() { return document.GetViewController(); }
  Box* Named(const QString& text, int layer = 0) {
    for (Box* box : document.GetLayers().GetAt(layer)->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  void Select(DiagramObject* object) {
    window.OnMessage(kMsgSelectionBroadcast, object ? 1 : 0, reinterpret_cast<LPARAM>(object));
  }
  // The grid has a single data row, row 1; column 0 is the box text and columns 1 to 3 are Cost,
  // Hours and Total.
  void Type(int col, const QString& text) {
    GridCtrl* grid = window.GetVariationGrid();
    ASSERT_TRUE(grid->EditCell(1, col)) << col;
    grid->GetEditor()->setText(text);
    grid->EndEditing();
  }
  QString Variation(int col) const { return window.GetVariationGrid()->GetItemText(1, col); }
  static double Number(const Box* box, int i) { return box->GetDataValues().GetAt(i).GetNumber(); }
  // Counts the refreshes that reached the view with this wParam. In the tests below Restore sends
  // 0, while RestoreAll and closing send 1.
  int TotalsMessages(WPARAM w) const {
    int count = 0;
    for (const ReceivedMessage& m : analyzer.GetMessages()) count += m.id == kMsgTotalsRefresh && m.wParam == w;
    return count;
  }

  CZorbDoc document;
  AnalyzerView analyzer;
  RecordingNotice notice;
  DocumentWhatIf window{&document, &notice};
};

TEST_F(WhatIfDialogTest, NothingCanBeEditedWithoutABoxTheAnalyzerOrWhileARunGoesOn) {
  // True as soon as one of the four can be used, so a false result proves that all of them are
  // disabled.
  const auto editable = [this] {
    return window.GetVariationGrid()->isEnabled() || window.GetRestoreButton()->isEnabled() ||
           window.GetRestoreAllButton()->isEnabled() || window.GetRecalculateButton()->isEnabled();
  };
  Select(Named(QStringLiteral("Ask?")));
  EXPECT_TRUE(editable());
  EXPECT_EQ(Variation(0), "Ask?");

  Select(nullptr);
  EXPECT_FALSE(editable()) << "nothing selected";
  EXPECT_TRUE(window.GetCloseButton()->isEnabled());
  // Each state is set before the selection is sent again, because the window checks it on that
  // message.
  SetAnalyzerIdle(0);
  Select(Named(QStringLiteral("Ask?")));
  EXPECT_FALSE(editable()) << "a run going on";
  SetAnalyzerIdle(1);
  document.SetAnalyzerMode(false);
  Select(Named(QStringLiteral("Ask?")));
  EXPECT_FALSE(editable()) << "the Analyzer off";
  EXPECT_TRUE(window.GetCloseButton()->isEnabled());
}

TEST_F(WhatIfDialogTest, EditsRecomputeCalculatedFieldsAndOnlyChangedValuesEnableApply) {
  Select(Named(QStringLiteral("Go.")));
  EXPECT_EQ(window.GetOriginalGrid()->GetItemText(1, 1), "10");
  EXPECT_FALSE(window.GetOriginalGrid()->IsCellEditable(1, 1));
  EXPECT_TRUE(window.GetVariationGrid()->IsCellEditable(1, 2));
  EXPECT_FALSE(window.GetVariationGrid()->IsCellEditable(1, 3)) << "the calculated field";
  EXPECT_FALSE(window.GetVariationGrid()->IsCellEditable(1, 0));

  Type(1, "10");
  EXPECT_FALSE(window.GetApplyButton()->isEnabled()) << "the same value";
  // The new total is 10 * 3 = 30.
  Type(2, "3");
  EXPECT_EQ(Variation(3), "30") << "the total follows at once";
  EXPECT_TRUE(window.GetApplyButton()->isEnabled());
  // A number in brackets is read as negative, so the total becomes -4 * 3 = -12.
  Type(1, "(4)");
  EXPECT_EQ(Variation(1), "-4.");
  EXPECT_EQ(Variation(3), "-12");
  EXPECT_EQ(window.GetOriginalGrid()->GetItemText(1, 3), "20") << "the data stay";
  EXPECT_EQ(Number(Named(QStringLiteral("Go.")), 2), 20);
}

TEST_F(WhatIfDialogTest, TextThatIsNoValueIsMarkedAndApplyWaitsForIt) {
  Box* go = Named(QStringLiteral("Go."));
  Select(go);
  // A valid edit that is still pending, to show that one invalid cell holds back the whole Apply.
  Type(2, "3");
  // 5000 digits are beyond the range of a double, so this is invalid although it has nothing but
  // digits.
  const QString huge(5000, u'7');
  for (const QString& text : {QStringLiteral("abc"), QStringLiteral("4x"), QStringLiteral("\t\x01"), huge}) {
    Type(1, text);
    // Invalid cells are recorded by their column number, and the set holds the one typed last time
    // as well without doubling it.
    EXPECT_EQ(window.GetInvalidCells(), (std::set<int>{1})) << text.left(8).toStdString();
    EXPECT_EQ(Variation(1), text) << "kept as typed";
    EXPECT_TRUE(window.GetVariationGrid()->GetItemBackground(1, 1).isValid());
  }
  notice.messages.clear();
  window.Apply();
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(Number(go, 1), 2) << "nothing applied";

  Type(1, "5");
  EXPECT_TRUE(window.GetInvalidCells().empty());
  EXPECT_FALSE(window.GetVariationGrid()->GetItemBackground(1, 1).isValid());
  EXPECT_EQ(Variation(3), "15");
  // With the cell repaired, the earlier 3 is written too: 5, 3 and the total 15.
  window.Apply();
  EXPECT_EQ(Number(go, 0), 5);
  EXPECT_EQ(Number(go, 1), 3);
  EXPECT_EQ(Number(go, 2), 15);
}

TEST_F(WhatIfDialogTest, RestoreTakesTheDataBackForTheBoxOrForAll) {
  Box* go = Named(QStringLiteral("Go."));
  Box* stay = Named(QStringLiteral("Stay."));
  Select(stay);
  Type(1, "7");
  Select(go);
  Type(1, "8");
  window.Restore();
  EXPECT_EQ(Variation(1), "10");
  EXPECT_EQ(TotalsMessages(0), 1);
  Select(stay);
  // The 7 typed before the change to Go. was kept for this box.
  EXPECT_EQ(Variation(1), "7.") << "Restore keeps the other boxes' values";
  window.RestoreAll();
  EXPECT_EQ(Variation(1), "10");
  EXPECT_EQ(TotalsMessages(1), 1);
}

TEST_F(WhatIfDialogTest, ApplyWritesEveryLayerAndTheExplorerTotalsFollow) {
  Box* go = Named(QStringLiteral("Go."));
  Box* other = Named(QStringLiteral("Stay."), 1);
  AnalysisData& paths = Controller().GetPathList();
  AnalysisPath* path = paths.StartManualPath();
  // The path holds Ask? and Go., so its Cost total is 10 + 10 before the edit and 10 + 100 = 110
  // after it.
  path->AddBox(Named(QStringLiteral("Ask?")));
  path->AddBox(go);
  paths.RecalculateAll();

  Select(go);
  Type(1, "100");
  // Brings the pending values into the Explorer's totals before Apply.
  window.Recalculate();
  EXPECT_EQ(analyzer.GetExplorer()->GetTotalsGrid()->GetItemText(1, AnalysisExplorerDialog::kTotalsFixedColumns),
            "110.")
      << "the Explorer totals the what-if values";
  // This box is in the second layer. The edit of Go. in the first one is still pending, and a
  // single Apply has to write both.
  Select(other);
  Type(2, "4");
  window.Apply();
  EXPECT_EQ(Number(go, 0), 100);
  // Totals are stored along with the typed values: 100 * 2 here and 10 * 4 for the box in the
  // other layer.
  EXPECT_EQ(Number(go, 2), 200);
  EXPECT_EQ(Number(other, 1), 4);
  EXPECT_EQ(Number(other, 2), 40);
  EXPECT_EQ(paths.GetCurrentPath()->GetTotals()[0], 110) << "the stored totals follow the data";
  EXPECT_EQ(analyzer.GetExplorer()->GetTotalsGrid()->GetItemText(1, AnalysisExplorerDialog::kTotalsFixedColumns),
            "110.");
  EXPECT_FALSE(window.GetApplyButton()->isEnabled());
}

TEST_F(WhatIfDialogTest, ClosingDropsWhatWasNotApplied) {
  Box* go = Named(QStringLiteral("Go."));
  Select(go);
  Type(1, "55");
  // The window is a member of the fixture, so Qt must not delete it when it closes.
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.close();
  EXPECT_EQ(Number(go, 0), 10);
  // The variation is back at the stored 10 as well, so the dropped 55 is not left behind in the
  // box list.
  EXPECT_EQ((*go->GetModel()->GetBoxList()->GetVariations(go))[0], 10);
  EXPECT_EQ(TotalsMessages(1), 1);
}

TEST_F(WhatIfDialogTest, NavigationFollowsTheCurrentPathElseTheBoxList) {
  Box* ask = Named(QStringLiteral("Ask?"));
  Box* go = Named(QStringLiteral("Go."));
  Box* stay = Named(QStringLiteral("Stay."));
  // There is no path yet, so the order is that of the box list: Ask?, Go., Stay.
  Select(ask);
  EXPECT_FALSE(window.GetPreviousButton()->isEnabled());
  window.GoToNextBox();
  EXPECT_EQ(window.GetBox(), go);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), go);
  window.GoToNextBox();
  EXPECT_EQ(window.GetBox(), stay);
  EXPECT_FALSE(window.GetNextButton()->isEnabled());

  AnalysisData& paths = Controller().GetPathList();
  // The path leaves out Go., so a step from Ask? to Stay. shows that the path now decides and not
  // the box list.
  AnalysisPath* path = paths.StartManualPath();
  path->AddBox(ask);
  path->AddBox(stay);
  Select(ask);
  window.GoToNextBox();
  EXPECT_EQ(window.GetBox(), stay) << "the step after in the current path";
  window.GoToPreviousBox();
  EXPECT_EQ(window.GetBox(), ask);
}

}  // namespace
}  // namespace vorrel
