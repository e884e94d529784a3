/*
 * Checks the window that edits the lists of start and end boxes for an analysis. The stored form
 * is a list of pairs of box position and layer in the document's analysis data; the window turns
 * the pairs into boxes when it gets a target or a selection broadcast, edits its own copy, and
 * writes pairs back at Apply. The tests cover the conditions under which the window can be used at
 * all, the place where added entries go, the row selected after a removal, and the reopening at
 * the last position.
 */
#include "windows/analyzer/start_end_boxes_dialog.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/app/dialog_rect_map.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

namespace vorrel {
namespace {

// The window on a document of its own instead of the main window's.
class DocumentStartEndBoxes : public StartEndBoxesDialog {
 public:
  explicit DocumentStartEndBoxes(CZorbDoc* document) : StartEndBoxesDialog(nullptr), m_document(document) {}

 protected:
  CZorbDoc* FindActiveDocument() const override { return m_document; }

 private:
  CZorbDoc* m_document;
};

// Builds a layer with the boxes Ask?, Go. and Stay. at positions 0, 1 and 2, and switches on the
// two controller settings that the window needs. The windows themselves are made inside the tests.
class StartEndBoxesDialogTest : public ::testing::Test {
 protected:
  StartEndBoxesDialogTest() {
    document.OnNewDocument();
    Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nAsk?\r\n\t(Yes) Go.\r\n\t(No) Stay.\r\n"));
    Controller().SetAnalyzerMode(1);
    Controller().SetAnalyzerEditPermission(1);
    // Cleared last, so that a modified document in a test can be put down to the window's Apply.
    document.SetModifiedFlag(false);
  }
  ~StartEndBoxesDialogTest() override {
    // The idle state is global. Resetting it here covers a test that stops while it is switched
    // off.
    SetAnalyzerIdle(1);
    GetDialogRectMap().RemoveAll();
  }
  ViewController& Controller() { return document.GetViewController(); }
  AnalysisData& Paths() { return document.GetLayers().GetAnalysisData(); }
  Box* BoxAt(int position) { return Controller().GetModel()->GetBoxList()->GetAt(position); }
  static QStringList Entries(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
    return texts;
  }
  // Sends the broadcast to the given window and leaves the controller's selection as it is. Null
  // goes out with a count of 0.
  static void Select(StartEndBoxesDialog& window, DiagramObject* object) {
    window.OnMessage(kMsgSelectionBroadcast, object ? 1 : 0, reinterpret_cast<LPARAM>(object));
  }

  CZorbDoc document;
};

TEST_F(StartEndBoxesDialogTest, OnlyCloseWorksWhileTheWindowIsNotAvailable) {
  // One stored start box, Go. in layer 0, so an empty list below means that the window did not
  // load it.
  Paths().GetStartPairs() = {{1, 0}};
  struct Case {
    const char* what;
    int analyzer;
    int walk;
    int idle;
  };
  // Each case fails exactly one of the three conditions, which shows that any of them is enough to
  // block the window.
  const Case cases[] = {
      {"Analyzer off", 0, 1, 1},
      {"walk mode off", 1, 0, 1},
      {"a run going on", 1, 1, 0},
  };
  for (const Case& c : cases) {
    DocumentStartEndBoxes window(&document);
    Controller().SetAnalyzerMode(c.analyzer);
    Controller().SetAnalyzerEditPermission(c.walk);
    SetAnalyzerIdle(c.idle);
    // The window exists before the state changes; setting the target makes it look at the
    // conditions.
    window.SetTarget(BoxAt(1));
    EXPECT_EQ(window.GetList(StartEndBoxesDialog::kStartList)->count(), 0) << c.what;
    for (int list : {StartEndBoxesDialog::kStartList, StartEndBoxesDialog::kEndList}) {
      EXPECT_FALSE(window.GetAddButton(list)->isEnabled()) << c.what;
      EXPECT_FALSE(window.GetRemoveButton(list)->isEnabled()) << c.what;
      EXPECT_FALSE(window.GetList(list)->isEnabled()) << c.what;
    }
    EXPECT_FALSE(window.GetApplyButton()->isEnabled()) << c.what;
    EXPECT_TRUE(window.GetCloseButton()->isEnabled()) << c.what;

    // Available again: the stored lists come back.
    Controller().SetAnalyzerMode(1);
    Controller().SetAnalyzerEditPermission(1);
    SetAnalyzerIdle(1);
    // The broadcast has to follow the setters, since the window checks the conditions again when
    // it arrives.
    Select(window, BoxAt(1));
    EXPECT_EQ(window.GetBoxes(StartEndBoxesDialog::kStartList), std::vector<Box*>{BoxAt(1)}) << c.what;
    EXPECT_TRUE(window.GetList(StartEndBoxesDialog::kStartList)->isEnabled()) << c.what;
  }
}

TEST_F(StartEndBoxesDialogTest, AddFollowsTheSelectionAndInsertsAfterTheSelectedEntry) {
  constexpr int kStart = StartEndBoxesDialog::kStartList;
  constexpr int kEnd = StartEndBoxesDialog::kEndList;
  DocumentStartEndBoxes window(&document);
  window.SetTarget(nullptr);
  EXPECT_FALSE(window.GetAddButton(kStart)->isEnabled()) << "nothing selected";
  ConnectorLine* line = Controller().GetModel()->GetConnectorLines()->FirstLine();
  ASSERT_NE(line, nullptr);
  Select(window, line);
  EXPECT_FALSE(window.GetAddButton(kStart)->isEnabled()) << "a line is no box";
  EXPECT_FALSE(window.GetAddButton(kEnd)->isEnabled());

  // Box 0 gives the list [0] and becomes the selected entry, so box 2 goes in after it: [0, 2].
  // For box 1 the first row is selected by hand, which puts it between them: [0, 1, 2].
  for (int position : {0, 2, 1}) {
    Select(window, BoxAt(position));
    ASSERT_TRUE(window.GetAddButton(kStart)->isEnabled()) << position;
    if (position == 1) window.GetList(kStart)->setCurrentRow(0);
    window.GetAddButton(kStart)->click();
    EXPECT_FALSE(window.GetAddButton(kStart)->isEnabled()) << "listed now";
    EXPECT_TRUE(window.GetAddButton(kEnd)->isEnabled()) << "the other list may take it";
    EXPECT_TRUE(window.GetApplyButton()->isEnabled());
  }
  // Each went in after the entry selected then: the last one added, or the
  // first for the third.
  EXPECT_EQ(window.GetBoxes(kStart), (std::vector<Box*>{BoxAt(0), BoxAt(1), BoxAt(2)}));
  EXPECT_EQ(window.GetList(kStart)->currentRow(), 1);
  EXPECT_EQ(Entries(*window.GetList(kStart)), (QStringList{"1 : Ask?", "2 : Go.", "3 : Stay."}));
  Select(window, BoxAt(1));
  EXPECT_FALSE(window.GetAddButton(kStart)->isEnabled()) << "already listed";
  EXPECT_FALSE(window.GetApplyButton()->isEnabled()) << "a selection disables Apply";
  EXPECT_EQ(window.GetBoxes(kStart).size(), 3u) << "but keeps the edits";

  // Apply writes the pairs in the order shown and marks the document.
  window.GetAddButton(kEnd)->click();
  window.Apply();
  // Positions count from 0 while the entries on show count from 1: "2 : Go." is written as {1, 0}.
  EXPECT_EQ(Paths().GetStartPairs(), (std::vector<BoxLayerPair>{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(Paths().GetEndPairs(), (std::vector<BoxLayerPair>{{1, 0}}));
  EXPECT_TRUE(document.IsModified());
  EXPECT_FALSE(window.GetApplyButton()->isEnabled());
}

TEST_F(StartEndBoxesDialogTest, RemoveSelectsTheNextEntryAndStalePairsGoAtApply) {
  constexpr int kStart = StartEndBoxesDialog::kStartList;
  // The second pair names a box the layer does not have.
  Paths().GetStartPairs() = {{1, 0}, {99, 0}, {2, 0}, {3, 5}};
  DocumentStartEndBoxes window(&document);
  window.SetTarget(BoxAt(1));
  // The pairs with position 99 and with layer 5 lead to no box and are left out of the list.
  EXPECT_EQ(window.GetBoxes(kStart), (std::vector<Box*>{BoxAt(1), BoxAt(2)}));
  EXPECT_FALSE(window.GetRemoveButton(kStart)->isEnabled()) << "no entry selected";

  window.GetList(kStart)->setCurrentRow(1);
  EXPECT_TRUE(window.GetRemoveButton(kStart)->isEnabled());
  window.GetRemoveButton(kStart)->click();
  EXPECT_EQ(window.GetList(kStart)->currentRow(), 0) << "the last one went: the new last";
  EXPECT_TRUE(window.GetAddButton(kStart)->isEnabled() == false) << "box 1 is still listed and current";
  // Works on the row that the removal before selected, so the list can be emptied without choosing
  // again.
  window.GetRemoveButton(kStart)->click();
  EXPECT_EQ(window.GetList(kStart)->count(), 0);
  EXPECT_EQ(window.GetList(kStart)->currentRow(), -1);
  EXPECT_FALSE(window.GetRemoveButton(kStart)->isEnabled());
  EXPECT_TRUE(window.GetAddButton(kStart)->isEnabled()) << "the current box may go back in";
  // Apply writes what is listed and nothing else, so the two pairs that led to no box disappear
  // too.
  window.Apply();
  EXPECT_TRUE(Paths().GetStartPairs().empty());
}

TEST_F(StartEndBoxesDialogTest, TheWindowOpensOnceAndWhereItWasMoved) {
  WindowList list;
  RegisterStartEndBoxesWindow(list);
  // The cast also checks that the registration created this kind of dialog for the window's
  // number.
  auto* window = dynamic_cast<StartEndBoxesDialog*>(list.FindOrCreate(kStartEndBoxesWindow, nullptr, nullptr));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_EQ(list.FindOrCreate(kStartEndBoxesWindow, nullptr, nullptr), window);
  window->move(140, 90);
  // Lets the move be handled before the position is read and looked up in the map.
  QCoreApplication::processEvents();
  const Rect moved = window->GetWindowRect();
  Rect stored;
  ASSERT_EQ(GetDialogRectMap().Lookup(StartEndBoxesDialog::kRectKey, stored), 1);
  EXPECT_EQ(stored, moved);
  list.Close(kStartEndBoxesWindow);
  // A deferred delete waits for its event, and no event loop runs here, so such events are sent by
  // hand. The window pointer is not to be used after this; the rectangle in moved is a copy and
  // stays valid.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(list.IsOpen(kStartEndBoxesWindow), 0);

  auto* again = dynamic_cast<StartEndBoxesDialog*>(list.FindOrCreate(kStartEndBoxesWindow, nullptr, nullptr));
  ASSERT_NE(again, nullptr);
  // The corner is compared, not the size.
  EXPECT_EQ(again->GetWindowRect().left, moved.left);
  EXPECT_EQ(again->GetWindowRect().top, moved.top);
  list.Close(kStartEndBoxesWindow);
}

}  // namespace
}  // namespace vorrel
