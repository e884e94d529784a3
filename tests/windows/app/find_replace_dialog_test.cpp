// The Find and Replace window over a real document: the hit chain through
// the Editor, box notes and drawing objects across layers, replacing one
// hit and all of them, the listed hits and going back to them.

#include "windows/app/find_replace_dialog.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/data/recording_notice.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/util/find_history.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/find_result_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace vorrel::test {
namespace {

// Answers the active-document question as the main window does and keeps
// what else it is told.
class MainWindowStandIn : public MessageTarget {
 public:
  explicit MainWindowStandIn(CZorbDoc& document) : m_document(document) {}
  ~MainWindowStandIn() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    // The reply goes through lParam, which carries the address of the caller's document pointer.
    // The question itself is not added to heard.
    if (id == kMsgGetActiveDocument) {
      *reinterpret_cast<CZorbDoc**>(lParam) = &m_document;
      return 1;
    }
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  // Matches the id and both parameters exactly, so a message of the right kind with other values
  // does not count.
  bool Heard(MessageId id, WPARAM wParam, LPARAM lParam) const {
    for (const auto& m : heard)
      if (m.id == id && m.wParam == wParam && m.lParam == lParam) return true;
    return false;
  }
  struct Message {
    MessageId id;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<Message> heard;

 private:
  CZorbDoc& m_document;
};

// Fills a place among the document's views when a test does not care about that pane. The tests
// add views in the order diagram, Editor, outline, Data, Analyzer, and keep to it even for panes
// they only need as placeholders.
class PaneStandIn : public MessageTarget {
 public:
  ~PaneStandIn() override { DetachMessages(); }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
};

// An Editor whose text holds the search text a fixed number of times on
// every layer; it counts its matches as the real one does.
class EditorStandIn : public EditorPartner {
 public:
  ~EditorStandIn() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM, LPARAM) override {
    if (id == kMsgApplyScript) ++applied;
    return 0;
  }
  bool IsWindowVisible() const override { return visible; }
  int FindNext(FindReplaceRequest& request) override {
    // The count is kept in the request, so the search going on decides where the Editor is. With
    // one match, the first call returns 1 and the second returns 0 and sets the counter back,
    // ready for the next layer or a new search.
    if (request.matchCounter >= matches) {
      request.matchCounter = 0;
      return 0;
    }
    ++request.matchCounter;
    return 1;
  }
  // Adds to the count instead of setting it, since notes and drawing objects are counted in the
  // same request.
  void ReplaceAll(FindReplaceRequest& request) override { request.replacementCount += matches; }
  int FindNextForList(FindReplaceRequest& request, FindHit& hit) override {
    // Uses the same counter as FindNext, so a listing also ends after the given number of matches
    // and then starts afresh.
    if (!FindNext(request)) return 0;
    hit.found = 1;
    hit.area = FindHit::kScriptEditor;
    hit.item = 0;
    // Without a layer list the hit names no layer. A test that goes back to listed hits has to set
    // layers first.
    hit.layer = layers ? layers->GetCurrentLayerIndex() : -1;
    hit.start = 3;
    hit.end = 6;
    hit.details = QStringLiteral("editor line");
    return 1;
  }
  void SelectText(int start, int end) override { selected = {start, end}; }

  LayerList* layers = nullptr;
  bool visible = true;
  int matches = 1;
  int applied = 0;
  std::pair<int, int> selected{-1, -1};
};

// A Data view with one matching cell per search.
class DataViewStandIn : public DataViewBase {
 public:
  ~DataViewStandIn() override { DetachMessages(); }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  bool IsWindowVisible() const override { return true; }
  int FindForReplace(const QString& field, FindHit& hit) override {
    searchedField = field;
    // The counter is not reset, so this object gives one hit and then none, even if a second
    // search is started.
    if (listed++ > 0) return 0;
    hit.found = 1;
    hit.area = FindHit::kDataView;
    hit.item = 1;
    hit.fieldName = QStringLiteral("Cost");
    // For a cell hit, start and end carry the row and the column that SelectCell receives when the
    // user goes back to the hit.
    hit.start = 2;
    hit.end = 3;
    return 1;
  }
  void SelectCell(int row, int column) override { selectedCell = {row, column}; }

  int listed = 0;
  QString searchedField;
  std::pair<int, int> selectedCell{-1, -1};
};

// An Analyzer that finds the given hits, one per search.
class AnalyzerStandIn : public AnalyzerBase {
 public:
  ~AnalyzerStandIn() override { DetachMessages(); }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  bool IsWindowVisible() const override { return true; }
  int FindNextHit(DiagramObject*, FindReplaceRequest&, FindHit& hit) override {
    if (next >= hits.size()) {
      // Starts over once the hits run out, so the same list can be searched again.
      next = 0;
      return 0;
    }
    hit = hits.at(next++);
    return 1;
  }
  void SelectPath(int index) override { selectedPath = index; }
  void SelectGroupElement(int group, int element) override { selectedElement = {group, element}; }

  QList<FindHit> hits;
  qsizetype next = 0;
  int selectedPath = -1;
  std::pair<int, int> selectedElement{-1, -1};
};

class FindReplaceDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Histories and settings are static and outlive the dialog. They are cleared so that no test
    // starts with an earlier test's search text or place.
    ClearFindHistories();
    FindReplaceDialog::GetSettings() = {};
    ViewController::SetMainWindow(&mainWindow);
    document.OnNewDocument();
  }
  void TearDown() override {
    // The dialog goes first, while the main window it may still ask is registered.
    dialog.reset();
    ViewController::SetMainWindow(nullptr);
  }

  ViewController& Controller() { return document.GetViewController(); }
  LayerList& Layers() { return Controller().GetLayerList(); }

  // Layers of two boxes and one drawing object each; the first box's notes
  // and the drawing object's text are given.
  void MakeLayers(int count, const QString& notes, const QString& shapeText) {
    for (int i = 0; i < count; ++i) {
      // OnNewDocument has already made the first layer, so a new one is created from the second
      // round on. It becomes current, and the script below fills it.
      if (i > 0) Controller().CreateLayer();
      Controller().SetScriptAndApply(QStringLiteral("Layer\r\n\r\nAlpha.\r\nBeta.\r\n"));
      DiagramModel* model = Controller().GetModel();
      std::vector<Box*> boxes = model->GetBoxList()->GetBoxes();
      // The calls below take the first box for granted, and some tests use the second, so a script
      // that gives fewer stops the setup here.
      ASSERT_GE(boxes.size(), 2u);
      boxes.front()->SetNotes(notes);
      auto* shapes = dynamic_cast<FreeShapeList*>(model->GetObjectList(DiagramModel::kFreeShapeSlot));
      shapes->AddShape(new FreeShape(Rect(10, 10, 110, 60)))->SetText(shapeText);
    }
    // Creating layers leaves the last one current, and the tests expect their searches to begin on
    // the first.
    Controller().SwitchToLayer(0);
  }

  void OpenDialog(const QString& find, int where) {
    // Written before the dialog is built, because the constructor takes its starting place from
    // the settings.
    FindReplaceDialog::GetSettings().where = where;
    dialog = std::make_unique<FindReplaceDialog>(nullptr);
    dialog->SetUserNotice(&notice);
    dialog->GetFindCombo().setEditText(find);
  }

  // A click on Find Next, with the layer hops it posts carried out.
  void ClickFindNext() {
    dialog->OnFindNext();
    QCoreApplication::processEvents();
  }

  Box* FirstBox(int layer) { return Layers().GetAt(layer)->GetBoxList()->GetBoxes().front(); }
  DiagramObject* Current() { return Controller().GetSelection().GetCurrentObject(); }

  CZorbDoc document;
  // Holds a reference to document and so is declared after it. Members are destroyed in reverse
  // order, which also makes the dialog, declared last, go before everything it uses.
  MainWindowStandIn mainWindow{document};
  RecordingNotice notice;
  std::unique_ptr<FindReplaceDialog> dialog;
};

// The first box holds two hits, at positions 2 and 12 of "a cat and a Cat", and the second box
// holds one. Three clicks walk through them in that order, and the fourth finds nothing more.
TEST_F(FindReplaceDialogTest, RepeatedFindNextWalksTheHitsOfOneNoteBeforeTheNextPlace) {
  MakeLayers(1, QStringLiteral("a cat and a Cat"), QStringLiteral("no match"));
  FirstBox(0)->SetNotes(QStringLiteral("a cat and a Cat"));
  Layers().GetAt(0)->GetBoxList()->GetBoxes().at(1)->SetNotes(QStringLiteral("cat"));
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereNotes);
  // Replace waits for a hit.
  EXPECT_FALSE(dialog->GetButton(FindReplaceDialog::kReplaceButton).isEnabled());
  EXPECT_FALSE(dialog->GetButton(FindReplaceDialog::kReplaceAllButton).isEnabled());

  ClickFindNext();
  EXPECT_EQ(Current(), FirstBox(0));
  EXPECT_TRUE(dialog->IsExpanded());
  EXPECT_EQ(dialog->GetFoundInLabel(), QStringLiteral("Search in NOTES: Box # %1").arg(FirstBox(0)->GetNumber()));
  EXPECT_EQ(dialog->GetFoundTextEdit().textCursor().selectionStart(), 2);
  EXPECT_TRUE(dialog->GetButton(FindReplaceDialog::kReplaceButton).isEnabled());

  ClickFindNext();  // the second, differently cased, in the same notes
  EXPECT_EQ(Current(), FirstBox(0));
  EXPECT_EQ(dialog->GetFoundTextEdit().textCursor().selectionStart(), 12);

  ClickFindNext();  // on to the next box
  EXPECT_EQ(Current(), Layers().GetAt(0)->GetBoxList()->GetBoxes().at(1));
  EXPECT_TRUE(notice.messages.isEmpty());

  ClickFindNext();
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(notice.messages.first(), QStringLiteral("Vorrel has completed searching the document\nfor 'cat'."));
  EXPECT_EQ(notice.beeps, 1);
  // The end of the search also closes the part of the window that shows the found text.
  EXPECT_FALSE(dialog->IsExpanded());
  // Four searches for the same text leave a single history entry.
  EXPECT_EQ(GetFindHistory(), QStringList{QStringLiteral("cat")});
}

TEST_F(FindReplaceDialogTest, AllPlacesOnAllLayersVisitEditorNotesAndObjectsInTurnAndFinishOnce) {
  PaneStandIn diagramView;
  EditorStandIn editor;
  document.AddView(&diagramView);
  document.AddView(&editor);
  MakeLayers(3, QStringLiteral("the cat"), QStringLiteral("cat box"));
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereAll);
  dialog->GetAllLayersBox().setChecked(true);

  std::vector<std::pair<int, int>> visits;  // layer, place
  for (int click = 0; click < 9; ++click) {
    ClickFindNext();
    ASSERT_EQ(dialog->GetFoundFlag(), 1) << "click " << click;
    // The phase tells the place within a layer: 0 is the Editor, 1 the notes and 2 the drawing
    // objects. All three are finished before the search moves to the next layer.
    visits.emplace_back(Layers().GetCurrentLayerIndex(), dialog->GetPhase());
  }
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1},
                                                     {1, 2}, {2, 0}, {2, 1}, {2, 2}};
  EXPECT_EQ(visits, expected);
  EXPECT_EQ(dialog->GetFoundInLabel(), QStringLiteral("Search in Free Box Object"));
  EXPECT_TRUE(notice.messages.isEmpty());
  // The tenth click ends the search. The message comes once for the whole document, not once for
  // each layer.
  ClickFindNext();
  EXPECT_EQ(notice.messages.size(), 1);
  EXPECT_EQ(dialog->GetFoundFlag(), 0);
}

TEST_F(FindReplaceDialogTest, AViewSearchOpensAClosedRightPaneOnly) {
  PaneStandIn diagramView;
  EditorStandIn editor;
  document.AddView(&diagramView);
  document.AddView(&editor);
  MakeLayers(1, QString(), QString());
  const MainWindowStandIn::Message halfSplit{kMsgRestorePaneLayout, 50000, 1};
  for (const float ratio : {60000.0f, 100000.0f}) {
    // Cleared in each round, so a message heard while the dialog was set up or in the round before
    // cannot satisfy the check.
    mainWindow.heard.clear();
    Controller().SetSplitRatio(ratio);
    OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereView);
    ClickFindNext();
    // At 100000 the right pane is closed and the search must ask for the split. At 60000 it is
    // open already and its size must stay as the user left it.
    EXPECT_EQ(mainWindow.Heard(halfSplit.id, halfSplit.wParam, halfSplit.lParam), ratio == 100000.0f) << ratio;
  }
}

TEST_F(FindReplaceDialogTest, ReplaceChangesTheShownHitOnlyAndMarksTheDocument) {
  MakeLayers(1, QStringLiteral("cat\r\nand cat"), QString());
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereNotes);
  dialog->GetReplaceCombo().setEditText(QStringLiteral("dog"));
  // Building the layers may have marked the document, so the flag is cleared to make sure that
  // Replace is what sets it.
  document.SetModifiedFlag(false);
  ClickFindNext();
  ClickFindNext();  // the second line's occurrence
  dialog->OnReplace();
  // A Qt text edit counts a line break as one position, while the notes store it as two
  // characters. The second "cat" starts at 8 in the edit and at 9 in the notes, so the replacement
  // must allow for that and leave the break whole.
  EXPECT_EQ(FirstBox(0)->GetNotes(), QStringLiteral("cat\r\nand dog"));
  EXPECT_TRUE(document.IsModified());
  EXPECT_FALSE(dialog->GetButton(FindReplaceDialog::kReplaceButton).isEnabled());
  EXPECT_EQ(GetReplaceHistory(), QStringList{QStringLiteral("dog")});
}

TEST_F(FindReplaceDialogTest, ReplaceDoesNothingToABoxDeletedSinceItWasFound) {
  MakeLayers(1, QStringLiteral("cat"), QString());
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereNotes);
  dialog->GetReplaceCombo().setEditText(QStringLiteral("dog"));
  ClickFindNext();
  // The user deletes everything on the layer and Replaces.
  Controller().SetScriptAndApply(QStringLiteral("Layer\r\n\r\nGamma.\r\n"));
  dialog->OnReplace();
  for (const Box* box : Controller().GetModel()->GetBoxList()->GetBoxes()) EXPECT_TRUE(box->GetNotes().isEmpty());
}

// The first case counts two hits in the notes and one in the drawing object on each of two layers,
// which makes 6. No Editor was added, so it contributes nothing.
TEST_F(FindReplaceDialogTest, ReplaceAllCountsEveryChangedOccurrenceOnEveryLayer) {
  MakeLayers(2, QStringLiteral("cat, CAT"), QStringLiteral("one cat"));
  struct Case {
    QString replacement;
    int where;
    QString message;
  };
  const Case cases[] = {
      {QStringLiteral("dog"), FindReplaceDialog::kWhereAll,
       QStringLiteral("6 occurences of 'cat'\nreplaced with 'dog'.")},
      // The same text changes nothing in notes or objects.
      {QStringLiteral("dog"), FindReplaceDialog::kWhereNotes,
       QStringLiteral("0 occurences of 'dog'\nreplaced with 'dog'.")},
  };
  const QString finds[] = {QStringLiteral("cat"), QStringLiteral("dog")};
  // Both cases work on the same document. The second one searches for the "dog" that the first one
  // wrote, so they cannot be swapped.
  for (int i = 0; i < 2; ++i) {
    notice.messages.clear();
    OpenDialog(finds[i], cases[i].where);
    dialog->GetAllLayersBox().setChecked(true);
    dialog->GetReplaceCombo().setEditText(cases[i].replacement);
    // Replace All stays disabled until something was found, so each case finds a first hit before
    // it replaces.
    ClickFindNext();
    ASSERT_EQ(dialog->GetFoundFlag(), 1) << finds[i].toStdString();
    dialog->OnReplaceAll();
    ASSERT_EQ(notice.messages.size(), 1);
    // In the second case the notes do contain "dog", but putting the same text back is no change,
    // so the count stays 0.
    EXPECT_EQ(notice.messages.first(), cases[i].message);
  }
  for (int layer = 0; layer < 2; ++layer) EXPECT_EQ(FirstBox(layer)->GetNotes(), QStringLiteral("dog, dog"));
  // The replacement went through both layers and must finish on the one the user was looking at.
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 0);
  EXPECT_FALSE(dialog->GetButton(FindReplaceDialog::kReplaceAllButton).isEnabled());
}

TEST_F(FindReplaceDialogTest, FindAllListsEachNoteHitAndGoesBackToItsBox) {
  MakeLayers(2, QStringLiteral("x cat is a cat that sat on the mat all day long"), QString());
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereNotes);
  dialog->GetAllLayersBox().setChecked(true);
  dialog->OnFindAll();
  FindResultList& list = dialog->GetResultList();
  ASSERT_EQ(list.topLevelItemCount(), 4);
  EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Details"));
  // Two hits on each of two layers give rows 0 to 3, so row 2 is the first hit on the second
  // layer.
  const QTreeWidgetItem* row = list.topLevelItem(2);
  // The first column shows the box's place in its layer's list, counted from 1.
  EXPECT_EQ(row->text(0), QString::number(Layers().GetAt(1)->GetBoxList()->IndexOf(FirstBox(1)) + 1));
  EXPECT_EQ(row->text(1), Layers().GetAt(1)->GetName());
  EXPECT_EQ(row->text(2), QStringLiteral("cat is a cat that sat o"));  // the text plus 20 characters
  // Listing reads the other layers too but leaves the user on the first one. It is GoToHit that
  // switches.
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 0);

  dialog->GoToHit(3);
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 1);
  EXPECT_EQ(Current(), FirstBox(1));
  // With four hits the last valid index is 3. Index 4 must be ignored and leave the selection as
  // it was.
  dialog->GoToHit(4);  // beyond the list
  EXPECT_EQ(Current(), FirstBox(1));
}

TEST_F(FindReplaceDialogTest, FindAllHeadingsFollowTheFirstHitsPlace) {
  PaneStandIn diagramView;
  EditorStandIn editor;
  PaneStandIn outline;
  DataViewStandIn data;
  // With the Editor hidden and the Data view visible, the first entry of the place list is named
  // Data, and a view search goes there.
  editor.visible = false;
  document.AddView(&diagramView);
  document.AddView(&editor);
  document.AddView(&outline);
  document.AddView(&data);
  MakeLayers(1, QStringLiteral("cat"), QString());
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereView);
  EXPECT_EQ(dialog->GetWhereCombo().itemText(0), QStringLiteral("Data"));
  EXPECT_TRUE(dialog->GetFieldsCombo().isVisibleTo(dialog.get()));
  dialog->OnFindAll();
  EXPECT_EQ(data.searchedField, QStringLiteral("All"));
  ASSERT_EQ(dialog->GetResultList().topLevelItemCount(), 1);
  EXPECT_EQ(dialog->GetResultList().headerItem()->text(2), QStringLiteral("Field"));
  EXPECT_EQ(dialog->GetResultList().topLevelItem(0)->text(2), QStringLiteral("Cost"));
  dialog->GoToHit(0);
  EXPECT_EQ(data.selectedCell, std::make_pair(2, 3));

  dialog->GetWhereCombo().setCurrentIndex(FindReplaceDialog::kWhereNotes);
  // setCurrentIndex does not send activated, so it is emitted here to let the dialog hide the
  // field list.
  emit dialog->GetWhereCombo().activated(FindReplaceDialog::kWhereNotes);
  EXPECT_FALSE(dialog->GetFieldsCombo().isVisibleTo(dialog.get()));
  dialog->OnFindAll();
  // The headings are set anew for each listing: after a search in the notes the third column must
  // no longer say Field.
  EXPECT_EQ(dialog->GetResultList().headerItem()->text(2), QStringLiteral("Details"));
}

TEST_F(FindReplaceDialogTest, GoingToAListedHitSwitchesLayerAndSelectsWhatItNames) {
  PaneStandIn diagramView;
  EditorStandIn editor;
  editor.layers = &Layers();
  document.AddView(&diagramView);
  document.AddView(&editor);
  MakeLayers(2, QStringLiteral("cat"), QStringLiteral("cat"));
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereAll);
  dialog->GetAllLayersBox().setChecked(true);
  dialog->OnFindAll();
  // Per layer: the Editor's line, the box's notes, the drawing object.
  ASSERT_EQ(dialog->GetHits().size(), 6);
  EXPECT_EQ(dialog->GetResultList().headerItem()->text(0), QStringLiteral("Box"));
  EXPECT_EQ(dialog->GetResultList().topLevelItem(5)->text(0), QStringLiteral("Rectangle"));

  dialog->GoToHit(3);
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 1);
  // An Editor hit selects two things: the box its item number names, here 0, and the text range
  // from 3 to 6 in the Editor.
  EXPECT_EQ(Current(), Layers().GetAt(1)->GetBoxList()->GetAt(0));
  EXPECT_EQ(editor.selected, std::make_pair(3, 6));
  // Going back to an earlier hit has to switch the layer in the other direction as well.
  dialog->GoToHit(2);
  EXPECT_EQ(Layers().GetCurrentLayerIndex(), 0);
  EXPECT_EQ(Current(), dialog->GetHits().at(2).object);
}

TEST_F(FindReplaceDialogTest, GoingToAnAnalyzerHitShowsItsPathOrGroupItem) {
  PaneStandIn diagramView;
  PaneStandIn editor;
  PaneStandIn outline;
  PaneStandIn data;
  AnalyzerStandIn analyzer;
  // The list's type is spelled out because the views have different classes, and a plain braced
  // list of their addresses has no common type to deduce.
  for (MessageTarget* view : std::initializer_list<MessageTarget*>{&diagramView, &editor, &outline, &data, &analyzer})
    document.AddView(view);
  MakeLayers(1, QString(), QString());
  FindHit onPath;
  onPath.area = FindHit::kAnalyzer;
  onPath.item = 2;
  onPath.pathName = QStringLiteral("Main path");
  onPath.groupName = QStringLiteral("Approval");
  FindHit inGroup = onPath;
  inGroup.item = 4;
  inGroup.layer = 1;
  // The path name decides how a hit is shown. With a real name, item is the path's index and
  // SelectPath gets 2. With "N/A", layer carries the group and item the element, so
  // SelectGroupElement gets 1 and 4.
  inGroup.pathName = QStringLiteral("N/A");
  analyzer.hits = {onPath, inGroup};
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereView);
  EXPECT_EQ(dialog->GetWhereCombo().itemText(0), QStringLiteral("Analyzer"));
  dialog->OnFindAll();
  ASSERT_EQ(dialog->GetResultList().topLevelItemCount(), 2);
  EXPECT_EQ(dialog->GetResultList().headerItem()->text(0), QStringLiteral("Path"));
  EXPECT_EQ(dialog->GetResultList().topLevelItem(0)->text(0), QStringLiteral("Main path"));
  dialog->GoToHit(0);
  EXPECT_EQ(analyzer.selectedPath, 2);
  dialog->GoToHit(1);
  EXPECT_EQ(analyzer.selectedElement, std::make_pair(1, 4));
}

TEST_F(FindReplaceDialogTest, TheWindowReopensWhereItWasWithItsHistories) {
  MakeLayers(1, QStringLiteral("cat"), QString());
  OpenDialog(QStringLiteral("cat"), FindReplaceDialog::kWhereNotes);
  dialog->show();
  dialog->move(140, 160);
  QCoreApplication::processEvents();
  // Reads the position back after the events have run, so the test compares with where the window
  // really is and not with what was asked for.
  const QPoint where = dialog->pos();
  // The search puts "cat" into the history, which is where the reopened window takes its text
  // from.
  ClickFindNext();
  // Destroyed in a step of its own. Assigning a new dialog directly would build the second one
  // while the first still exists, which is not what reopening means.
  dialog.reset();

  dialog = std::make_unique<FindReplaceDialog>(nullptr);
  EXPECT_EQ(dialog->pos(), where);
  EXPECT_EQ(dialog->GetFindCombo().currentText(), QStringLiteral("cat"));
  EXPECT_EQ(dialog->GetWhereCombo().currentIndex(), FindReplaceDialog::kWhereNotes);
}

}  // namespace
}  // namespace vorrel::test
