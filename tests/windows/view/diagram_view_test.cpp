// The document's diagram view: context menus, colour buttons, Escape, link
// menu items, the link dialogs and the data-field dialog.

#include "engine/data/recording_notice.h"
#include "engine/document/cs_oleclt_item.h"
#include "engine/model/connector_line.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_attributes.h"
#include "engine/model/link_array.h"
#include "engine/model/object_format.h"
#include "engine/model/title_box.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/util/palette.h"
#include "engine/view/controller_test_support.h"
#include "engine/view/diagram_view_rules.h"
#include "engine/view/undo_manager.h"
#include "windows/dialogs/create_link_dialog.h"
#include "windows/dialogs/create_linkto_dialog.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/script/text_editor_dialog.h"
#include "windows/view/deployment_hdr_properties_dlg.h"
#include "windows/view/deployment_properties_dlg.h"
#include "windows/view/diagram_view.h"
#include "windows/view/super_header_properties_dlg.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/more_attachments_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <algorithm>

namespace vorrel::test {
namespace {

// An Editor that writes down the statements it is asked to insert.
class StatementEditor : public EditorPartner {
 public:
  bool IsWindowVisible() const override { return true; }
  LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  void InsertLinkStatement(const QString& target) override { statements << QStringLiteral("LINK ") + target; }
  void InsertLinkToStatement(const QString& target) override { statements << QStringLiteral("LINKTO ") + target; }
  // Both kinds of statement go into one list, so a comparison checks their order as well as their
  // text.
  QStringList statements;
};

// Runs the view on the fixture's sample diagram with a notice that records messages and beeps in
// place of showing them. Tests in this class and the one derived from it count undo steps relative
// to a value taken first.
class DiagramViewTest : public ViewFixtureOf<DiagramView> {
 protected:
  void SetUp() override {
    ViewFixtureOf<DiagramView>::SetUp();
    view.SetUserNotice(&notice);
  }
  // The question and editor hooks are static and would stay set for the next test, so they are
  // reset here. The view and the controller also let go of the frame and the notice before the
  // base class tears down.
  void TearDown() override {
    DiagramView::SetMoreListQuestion({});
    DiagramView::SetDataFieldsEditor({});
    Controller().SetFrame(nullptr);
    view.SetUserNotice(nullptr);
    ViewFixtureOf<DiagramView>::TearDown();
  }
  void Select(DiagramObject* object) { Controller().GetSelection().SelectObject(object, 0); }
  int Steps() { return Controller().GetUndoManager().GetUndoCount(); }
  // The shape is added first and given its type afterwards, so one rectangle serves for plain
  // shapes and for description labels.
  FreeShape* AddShape(FreeShapeType type) {
    FreeShape* shape = GetFreeShapes(&Model())->AddShape(new FreeShape(Rect(10, 10, 60, 40)));
    shape->SetShapeType(type);
    return shape;
  }
  // Three points forming a right angle serve both kinds. As a polyline they stay an open line, and
  // as a polygon they bound an area, which is why the polygon is treated like a free box in the
  // tables below.
  FreeLine* AddLine(int kind) {
    FreeLine* line = GetFreeLines(&Model())->AddLine(new FreeLine);
    line->SetPoints({Point(0, 0), Point(40, 0), Point(40, 40)});
    line->GetAttributes().Set(LineAttributes::Field::Kind, kind);
    return line;
  }

  RecordingNotice notice;
};

TEST_F(DiagramViewTest, EveryKindOfObjectHasItsContextMenu) {
  DeploymentTableList& tables = *Model().GetDeploymentTables();
  DeploymentTable* table = tables.AddTable(0, 3, 3);
  DeploymentTable* headed = tables.AddTable(0, 3, 3);
  // A super header is made for the selected headers, so one has to be selected before the call.
  headed->GetColumnHeaders().GetHeaderAt(0)->SetSelected(1);
  DeploymentTable* superHeader = tables.AddSuperHeaderFor(headed);
  ASSERT_TRUE(superHeader && superHeader->IsSuperHeader());
  // Clears the plain table and the new super header, so that each is judged as a whole object. The
  // headed table then gets its header selected again, because that is what tells its menu apart
  // from the plain table's.
  for (DeploymentTable* t : {table, superHeader}) {
    t->GetColumnHeaders().ClearSelection();
    t->GetRowHeaders().ClearSelection();
  }
  headed->GetColumnHeaders().GetHeaderAt(0)->SetSelected(1);
  CS_OLECLT_ITEM ole;
  TitleBox title(QStringLiteral("Title"));
  ConnectorLine* line = static_cast<ConnectorLine*>(Model().GetConnectorLines()->GetFirst());
  ASSERT_TRUE(line);
  struct Case {
    const DiagramObject* object;
    int menu;
  };
  // The menu depends on more than the class of the object. A description label and a rectangle are
  // both free shapes, and a polyline and a polygon are both free lines, yet each pair is split
  // over two menus. No object gives the diagram's own menu, and a title gives none.
  const Case cases[] = {
      {nullptr, kDiagramMenu},
      {FindBox(QStringLiteral("One.")), kBoxMenu},
      {line, kLineMenu},
      {AddShape(FreeShapeType::Rectangle), kFreeBoxMenu},
      {AddShape(FreeShapeType::DescriptionLabel), kDescriptionLabelMenu},
      {AddLine(LineAttributes::kKindPolyline), kFreeLineMenu},
      {AddLine(LineAttributes::kKindPolygon), kFreeBoxMenu},
      {&title, kNoContextMenu},
      {table, kDeploymentTableMenu},
      {headed, kDeploymentHeaderMenu},
      {superHeader, kSuperHeaderMenu},
      {&ole, kOleObjectMenu},
  };
  for (const Case& c : cases) EXPECT_EQ(GetContextMenuId(c.object), c.menu) << c.menu;
  // The headers of a super header may lie in its columns or its rows, so the band that has any is
  // taken. Selecting one of them switches the object to a different menu.
  DeploymentHeaderList& superLanes = superHeader->GetColumnHeaders().GetHeaderCount() > 0
                                         ? superHeader->GetColumnHeaders()
                                         : superHeader->GetRowHeaders();
  ASSERT_GT(superLanes.GetHeaderCount(), 0);
  superLanes.GetHeaderAt(0)->SetSelected(1);
  EXPECT_EQ(GetContextMenuId(superHeader), kSuperHeaderWithHeaderMenu);

  Select(FindBox(QStringLiteral("One.")));
  std::unique_ptr<QMenu> menu = view.BuildContextMenu();
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->objectName(), QStringLiteral("menu107"));
  Select(&title);
  // An object without a context menu gives a null menu, not an empty one, so callers have to test
  // the pointer.
  EXPECT_FALSE(view.BuildContextMenu());
}

TEST_F(DiagramViewTest, TablePropertyCommandsOpenTheDialogOfTheSelectedPart) {
  DeploymentTableList& tables = *Model().GetDeploymentTables();
  DeploymentTable* table = tables.AddTable(0, 3, 3);
  table->GetColumnHeaders().ClearSelection();
  table->GetRowHeaders().ClearSelection();
  DeploymentHeader* header = table->GetColumnHeaders().GetHeaderAt(1);
  header->SetSelected(1);
  Select(table);
  // The header menu of a table carries the header command with the grid lines.
  const auto menuCommands = [&] {
    std::vector<CommandId> commands;
    // A null menu simply leaves the list empty, so the checks below then fail on the missing
    // command instead of crashing.
    if (std::unique_ptr<QMenu> menu = view.BuildContextMenu())
      for (QAction* action : menu->actions()) commands.push_back(static_cast<CommandId>(action->data().toInt()));
    return commands;
  };
  const auto holds = [](const std::vector<CommandId>& commands, CommandId id) {
    return std::find(commands.begin(), commands.end(), id) != commands.end();
  };
  std::vector<CommandId> commands = menuCommands();
  EXPECT_TRUE(holds(commands, DiagramView::kCmdHeaderProperties));
  // There are two header commands, one for headers of a table and one for headers of a super
  // header. Each menu may carry only its own, because the command decides whether the grid lines
  // can be edited.
  EXPECT_FALSE(holds(commands, DiagramView::kCmdHeaderMenuProperties));
  EXPECT_FALSE(view.IsDocumentViewCommandEnabled(DiagramView::kCmdHeaderMenuProperties));

  // The command opens a modal dialog and does not return until it closes. The timer is therefore
  // queued first, fires inside the dialog's loop, copies out what is needed and rejects it.
  // Afterwards shown is only tested for null, since the dialog may be gone by then.
  const auto openHeaderDialog = [&](CommandId command) {
    DEPLOYMENT_HDR_PROPERTIES_DLG* shown = nullptr;
    bool disabled = false;
    DeploymentHeader* edited = nullptr;
    QTimer::singleShot(0, [&] {
      shown = qobject_cast<DEPLOYMENT_HDR_PROPERTIES_DLG*>(QApplication::activeModalWidget());
      ASSERT_TRUE(shown);
      disabled = shown->AreGridLinesDisabled();
      edited = shown->GetHeader();
      shown->reject();
    });
    EXPECT_TRUE(view.RunDocumentViewCommand(command));
    EXPECT_TRUE(shown) << command;
    return std::make_pair(edited, disabled);
  };
  EXPECT_EQ(openHeaderDialog(DiagramView::kCmdHeaderProperties), std::make_pair(header, false));

  // The whole table's dialog needs the table as the only selection.
  header->SetSelected(0);
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<DEPLOYMENT_PROPERTIES_DLG*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    shown = dialog->objectName();
    // Compares addresses: the dialog must edit the table in the model and not a copy.
    EXPECT_EQ(&dialog->GetTable(), table);
    dialog->reject();
  });
  EXPECT_TRUE(view.RunDocumentViewCommand(DiagramView::kCmdTableProperties));
  EXPECT_EQ(shown, QStringLiteral("dialog402"));

  // The header is selected again because the super header is built over the selected headers.
  header->SetSelected(1);
  DeploymentTable* superHeader = tables.AddSuperHeaderFor(table);
  ASSERT_TRUE(superHeader);
  Select(superHeader);
  // Emptied so that the name left by the table's dialog cannot pass for the result of this one.
  shown.clear();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<SUPER_HEADER_PROPERTIES_DLG*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    shown = dialog->objectName();
    EXPECT_EQ(&dialog->GetSuperHeader(), superHeader);
    dialog->reject();
  });
  EXPECT_TRUE(view.RunDocumentViewCommand(DiagramView::kCmdSuperHeaderMenuProperties));
  EXPECT_EQ(shown, QStringLiteral("dialog414"));

  // A super header's header edits its header with the grid lines disabled.
  DeploymentHeader* superLane = superHeader->GetColumnHeaders().GetHeaderAt(0);
  ASSERT_TRUE(superLane);
  superLane->SetSelected(1);
  commands = menuCommands();
  EXPECT_TRUE(holds(commands, DiagramView::kCmdHeaderMenuProperties));
  EXPECT_FALSE(holds(commands, DiagramView::kCmdHeaderProperties));
  EXPECT_EQ(openHeaderDialog(DiagramView::kCmdHeaderMenuProperties), std::make_pair(superLane, true));

  // A super header that shows no band has nothing to edit.
  superLane->SetSelected(0);
  superHeader->GetColumnHeaders().SetFirstBandShown(0);
  superHeader->GetRowHeaders().SetFirstBandShown(0);
  // Asking and running must agree: the command is reported as disabled, and running it anyway
  // returns false without opening a dialog.
  EXPECT_FALSE(view.IsDocumentViewCommandEnabled(DiagramView::kCmdSuperHeaderMenuProperties));
  EXPECT_FALSE(view.RunDocumentViewCommand(DiagramView::kCmdSuperHeaderMenuProperties));
}

TEST_F(DiagramViewTest, ColourButtonsActByKindAndRecordOnlyARealChange) {
  DeploymentTable* table = Model().GetDeploymentTables()->AddTable(0, 3, 3);
  table->GetColumnHeaders().ClearSelection();
  table->GetRowHeaders().ClearSelection();
  ConnectorLine* line = static_cast<ConnectorLine*>(Model().GetConnectorLines()->GetFirst());
  struct Case {
    const DiagramObject* object;
    int fill;
    int lineColour;
    bool fillEnabled;
    bool lineEnabled;
  };
  // Each row gives the action for the fill and line buttons and whether they are enabled. In these
  // rows 0 goes with a disabled button: a connector has no fill, so it gives 0 and false there,
  // but 46 and true for its line. A table without a selected header takes neither colour.
  const Case cases[] = {
      {FindBox(QStringLiteral("One.")), 3, 3, true, true},
      {line, 0, 46, false, true},
      {AddShape(FreeShapeType::Rectangle), 36, 36, true, true},
      {AddLine(LineAttributes::kKindPolyline), 0, 37, false, true},
      {AddLine(LineAttributes::kKindPolygon), 37, 37, true, true},
      {table, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetColorButtonAction(kCmdFillColorButton, c.object), c.fill);
    EXPECT_EQ(GetColorButtonAction(kCmdLineColorButton, c.object), c.lineColour);
    EXPECT_EQ(IsColorButtonEnabled(kCmdFillColorButton, c.object), c.fillEnabled);
    EXPECT_EQ(IsColorButtonEnabled(kCmdLineColorButton, c.object), c.lineEnabled);
  }
  // A deployment object with a selected header takes the fill only.
  table->GetColumnHeaders().GetHeaderAt(0)->SetSelected(1);
  EXPECT_EQ(GetColorButtonAction(kCmdFillColorButton, table), 26);
  EXPECT_TRUE(IsColorButtonEnabled(kCmdFillColorButton, table));
  EXPECT_FALSE(IsColorButtonEnabled(kCmdLineColorButton, table));

  Box* box = FindBox(QStringLiteral("One."));
  Select(box);
  // The fill command asks no question. It applies the colour last chosen for fills, so that colour
  // is set before the command runs.
  SetLastChosenColor(kFillColorKind, RGB(255, 0, 0));
  const int steps = Steps();
  ASSERT_TRUE(view.RunDocumentViewCommand(DiagramView::kCmdFillColor));
  EXPECT_EQ(Steps(), steps + 1);
  ObjectFormat format;
  format.CopyFrom(box);
  // The format stores a palette index, so the chosen RGB value is converted before the comparison.
  EXPECT_EQ(format.style[0], GetPaletteIndex(RGB(255, 0, 0)));
  // The same colour again changes nothing and records nothing.
  view.RunDocumentViewCommand(DiagramView::kCmdFillColor);
  // Compared with the count from before the first command, so it still allows exactly the one
  // step.
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(DiagramViewTest, EscapeEndsTheNavigatorPickBeforeTheTracker) {
  view.OnNavigatorWindow();
  ASSERT_TRUE(view.IsNavigatorPicking());
  view.RunDocumentViewCommand(DiagramView::kCmdEscape);
  EXPECT_FALSE(view.IsNavigatorPicking());
  // Tool 1 stands for any tool other than the pointer. With the pick already over, the second
  // Escape gets through to the tracker and puts the pointer tool back.
  Controller().GetTracker().SetTool(1);
  view.RunDocumentViewCommand(DiagramView::kCmdEscape);
  EXPECT_EQ(Controller().GetTracker().GetTool(), MouseTracker::kPointerTool);
}

TEST_F(DiagramViewTest, EmbeddedObjectsCannotBeCreatedOrActivated) {
  for (CommandId id : {DiagramView::kCmdInsertObject, DiagramView::kCmdOleEdit, DiagramView::kCmdInPlaceEscape})
    EXPECT_FALSE(view.IsDocumentViewCommandEnabled(id)) << id;
}

TEST_F(DiagramViewTest, ActivationNamesTheViewInTheStatusBar) {
  MessageLog log;
  LoggingTarget frame(log, "frame");
  Controller().SetFrame(&frame);
  view.OnActivateView(true);
  const std::vector<std::string> entries = log.Take();
  // Looks for the exact entry anywhere in the log, so other messages sent to the frame on
  // activation do not matter.
  EXPECT_NE(std::find(entries.begin(), entries.end(), "frame sent 81b 6089 0"), entries.end());
}

class DiagramViewLinkTest : public DiagramViewTest {
 protected:
  // Box "One." carries LINKTO entries; layer "Second" has a box with the
  // LINK label "Target".
  void SetUp() override {
    DiagramViewTest::SetUp();
    // The new layer becomes the current one, so the name and the script that follow go to it and
    // not to the first layer.
    Controller().CreateLayer();
    Controller().GetModel()->SetName(QStringLiteral("Second"));
    Controller().SetScriptAndApply(QStringLiteral("Title\r\n\r\nAlpha.\r\nBeta.\r\n"));
    BoxList* boxes = Controller().GetModel()->GetBoxList();
    // The last box of the script, "Beta.", is the target. Tests rely on this when they take the
    // last row of the dialog's list as the target's row.
    target = boxes->GetAt(boxes->GetCount() - 1);
    ASSERT_TRUE(target);
    LinkEntry label;
    // Link entries refer to a box by its position in the layer, not by pointer, so a script that
    // moved the box would separate it from its label.
    label.m_position = target->GetPosition();
    label.m_label = QStringLiteral("Target");
    boxes->GetLinkLabels().Add(label);
    // Goes back to the first layer before the source is looked up and selected. The target pointer
    // stays in use, as it belongs to the second layer, which is only switched away from.
    Controller().SwitchToLayer(0);
    source = FindBox(QStringLiteral("One."));
    Select(source);
  }
  // Adds the entry to the current model, so the first layer has to be current. The order of the
  // calls is the order of the rows: the first entry answers to kCmdFirstLinkItem, the second to
  // that id plus 1.
  void AddLinkTo(const QString& label, const QString& layer) {
    LinkEntry entry;
    entry.m_position = source->GetPosition();
    entry.m_label = label;
    entry.m_layer = layer;
    Model().GetBoxList()->GetLinkToEntries().Add(entry);
  }

  Box* source = nullptr;
  Box* target = nullptr;
};

TEST_F(DiagramViewLinkTest, ALinkToAnotherLayerSwitchesWithAnUndoStepAndSelectsThePartner) {
  AddLinkTo(QStringLiteral("Target"), QStringLiteral("Second"));
  const int steps = Steps();
  view.RunDocumentViewCommand(DiagramView::kCmdFirstLinkItem);
  EXPECT_EQ(Controller().GetLayerList().GetCurrentLayerIndex(), 1);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), target);
  // The switch of layer is what gets recorded, and selecting the partner adds no step of its own.
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(notice.beeps, 0);
}

TEST_F(DiagramViewLinkTest, LinkToAcrossLayersInsertsBothStatementsAndRecordsTheSwitch) {
  StatementEditor editor;
  Controller().SetEditView(&editor);
  // The statements name layers by these references and not by index or name. Different values let
  // the result show which layer each statement points to.
  Controller().GetLayerList().GetAt(0)->SetReference(QStringLiteral("1"));
  Controller().GetLayerList().GetAt(1)->SetReference(QStringLiteral("2"));
  LinkToChoice choice;
  choice.label = QStringLiteral("Go");
  choice.layer = 1;
  choice.box = target->GetPosition();
  choice.twoWay = true;
  // Answers in place of the dialog. The callback refers to the local choice, and TearDown does not
  // reset this hook, so the test clears it before it ends.
  DiagramView::SetLinkToQuestion([&](const QStringList&) { return std::optional<LinkToChoice>(choice); });
  const int steps = Steps();
  view.RunDocumentViewCommand(DiagramView::kCmdLinkTo);
  // The first statement is written in the source's layer and names the target's reference, 2. The
  // second is written after the switch and names the way back, 1. Both use the same label, and the
  // order matters because the editor follows the current layer.
  EXPECT_EQ(editor.statements, (QStringList{QStringLiteral("LINKTO Go:2"), QStringLiteral("LINK Go:1")}));
  EXPECT_EQ(Controller().GetLayerList().GetCurrentLayerIndex(), 1);
  EXPECT_EQ(Steps(), steps + 1);
  DiagramView::SetLinkToQuestion({});
  // The editor is a local object, so the controller must drop its pointer before the test returns.
  Controller().SetEditView(nullptr);
}

TEST_F(DiagramViewLinkTest, LinksThatLeadNowhereBeepAndChangeNothing) {
  // The two entries fail at different stages: the first names a layer that does not exist, which
  // gives a message and a beep, while the second names a real layer that has no such label.
  AddLinkTo(QStringLiteral("Target"), QStringLiteral("Nowhere"));
  AddLinkTo(QStringLiteral("Missing"), QStringLiteral("Second"));
  view.RunDocumentViewCommand(DiagramView::kCmdFirstLinkItem);
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Undefined Layer name - Nowhere")});
  EXPECT_EQ(notice.beeps, 1);
  view.RunDocumentViewCommand(DiagramView::kCmdFirstLinkItem + 1);
  EXPECT_EQ(notice.beeps, 2);
  // A row past the entries.
  view.RunDocumentViewCommand(DiagramView::kCmdFirstLinkItem + 3);
  EXPECT_EQ(notice.beeps, 3);
  EXPECT_EQ(Controller().GetLayerList().GetCurrentLayerIndex(), 0);
  // After three failed jumps the layer and the selection are the ones from the start, so the
  // target is checked before anything is switched.
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), source);
}

TEST_F(DiagramViewLinkTest, MoreShowsTheBoxsEntriesAndARowBeyondThemBeeps) {
  std::vector<QStringList> shown;
  // Records the labels offered and picks row 0 each time. With an empty list that row lies beyond
  // the end, which is how the first call comes to beep.
  DiagramView::SetMoreListQuestion([&](const QStringList& labels) -> std::optional<int> {
    shown.push_back(labels);
    return 0;
  });
  // The box's LINK labels: none.
  view.RunDocumentViewCommand(DiagramView::kCmdLastLinkToItem);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].isEmpty());
  EXPECT_EQ(notice.beeps, 1);
  AddLinkTo(QStringLiteral("Target"), QStringLiteral("Second"));
  // Mind the ids: kCmdLastLinkToItem above listed the LINK labels of the box, while this one lists
  // its LINKTO entries. Here row 0 exists, so the link is followed to the target.
  view.RunDocumentViewCommand(DiagramView::kCmdLastLinkItem);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].size(), 1);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), target);
}

TEST_F(DiagramViewLinkTest, MoreOffersTheEntriesInTheAttachmentsList) {
  AddLinkTo(QStringLiteral("Target"), QStringLiteral("Second"));
  QStringList offered;
  // No question is installed in this test, so the command opens the real dialog. The timer accepts
  // it without choosing a row, which means the dialog must start with its first entry chosen for
  // the link to be followed.
  QTimer::singleShot(0, [&] {
    if (auto* dialog = qobject_cast<MoreAttachmentsDialog*>(QApplication::activeModalWidget())) {
      offered = dialog->GetEntries();
      dialog->accept();
    }
  });
  view.RunDocumentViewCommand(DiagramView::kCmdLastLinkItem);
  EXPECT_EQ(offered.size(), 1);
  EXPECT_EQ(Controller().GetSelection().GetCurrentObject(), target);
}

TEST_F(DiagramViewTest, CreateLinkInsertsTheStatementForTheCurrentBox) {
  StatementEditor editor;
  Controller().SetEditView(&editor);
  std::vector<QString> titles;
  std::optional<DiagramView::LinkAnswer> answer =
      DiagramView::LinkAnswer{QStringLiteral(" Here "), QStringLiteral("2")};
  // The callback holds the answer by reference, so changing that variable between commands changes
  // the next reply. The four commands get a full answer twice, then an empty label, then none at
  // all.
  DiagramView::SetCreateLinkQuestion([&](const QStringList&, const QString& title) {
    titles.push_back(title);
    return answer;
  });
  Select(FindBox(QStringLiteral("One.")));
  view.RunDocumentViewCommand(DiagramView::kCmdCreateLink);
  view.RunDocumentViewCommand(DiagramView::kCmdCreateLinkTo);
  answer = DiagramView::LinkAnswer{QString(), QStringLiteral("2")};
  view.RunDocumentViewCommand(DiagramView::kCmdCreateLink);
  answer.reset();
  view.RunDocumentViewCommand(DiagramView::kCmdCreateLinkTo);
  // The label " Here " is trimmed. A LINK statement leaves out the layer reference, while LINKTO
  // adds it as ":2". The empty label and the missing answer insert nothing, so four commands leave
  // two statements.
  EXPECT_EQ(editor.statements, (QStringList{QStringLiteral("LINK Here"), QStringLiteral("LINKTO Here:2")}));
  EXPECT_EQ(titles.front(), QStringLiteral("Create Link"));
  EXPECT_EQ(titles.at(1), QStringLiteral("Create LinkTo"));
  // Drops the callback, which refers to local variables and is not reset by TearDown.
  DiagramView::SetCreateLinkQuestion({});
  Controller().SetEditView(nullptr);
}

// The Text Editor opened from the diagram places its tab stops as the
// script Editor does.
TEST_F(DiagramViewTest, TheTextEditorTakesTheEditorsTabWidth) {
  class TabbedEditor : public StatementEditor {
   public:
    int GetTabWidth() const override { return 300; }
  } editor;
  Controller().SetEditView(&editor);
  // Starts at a value that no tab width has, so a dialog that never opened cannot be mistaken for
  // a result.
  int shownTabWidth = -1;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TextEditorDialog*>(QApplication::activeModalWidget());
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return;
    shownTabWidth = dialog->GetEditor()->Engine().GetTabWidth();
    dialog->reject();
  });
  TextContent content;
  // The dialog is rejected by the timer while this call waits, and a cancelled edit returns 0.
  EXPECT_EQ(view.EditObjectText(FindBox(QStringLiteral("One.")), content), 0);
  EXPECT_EQ(shownTabWidth, 300);
  Controller().SetEditView(nullptr);
}

TEST(CreateLinkDialog, SplitsEntriesIntoLabelReferenceAndName) {
  struct Case {
    const char* entry;
    const char* label;
    const char* reference;
    const char* name;
  };
  // The first and the last colon divide an entry. "a:b:c:d" gives "a", then "b:c", then "d", so
  // the middle part may hold colons itself. With a single colon the two coincide and the reference
  // is empty, as in "L1:Layer B". Without a colon all parts are empty.
  const Case cases[] = {
      {"L1:2:Layer B", "L1", "2", "Layer B"},
      {"plain", "", "", ""},
      {"L1:Layer B", "L1", "", "Layer B"},
      {"a:b:c:d", "a", "b:c", "d"},
      {":", "", "", ""},
  };
  for (const Case& c : cases) {
    const CREATE_LINK_DLG::EntryParts parts = CREATE_LINK_DLG::SplitEntry(QString::fromUtf8(c.entry));
    EXPECT_EQ(parts.label, QString::fromUtf8(c.label)) << c.entry;
    EXPECT_EQ(parts.reference, QString::fromUtf8(c.reference)) << c.entry;
    EXPECT_EQ(parts.name, QString::fromUtf8(c.name)) << c.entry;
  }
}

TEST(CreateLinkDialog, TheTitleChoosesTheModeAndARowFillsTheEdits) {
  CREATE_LINK_DLG dialog;
  dialog.SetEntries({QStringLiteral("L1:2:Layer B"), QStringLiteral("plain")});
  dialog.SetTitle(QStringLiteral("Create Link"));
  // An entry that cannot be split still takes a row, so row numbers match the positions in the
  // list passed in.
  ASSERT_EQ(dialog.GetList()->rowCount(), 2);
  ASSERT_EQ(dialog.GetList()->columnCount(), 4);
  const QStringList first = {dialog.GetList()->item(0, 0)->text(), dialog.GetList()->item(0, 1)->text(),
                             dialog.GetList()->item(0, 2)->text(), dialog.GetList()->item(0, 3)->text()};
  // The first column is a running number counted from 1, and the three parts of the entry follow
  // it.
  EXPECT_EQ(first, (QStringList{"1", "L1", "2", "Layer B"}));
  EXPECT_TRUE(dialog.IsLinkMode());
  // The list shows the opposite kind: creating a Link offers the LinkTo's that could lead to it,
  // and creating a LinkTo offers the Links it could lead to.
  EXPECT_EQ(dialog.GetListTitle()->text(), QStringLiteral("List of existing LinkTo's:"));
  dialog.GetList()->setCurrentCell(0, 1);
  EXPECT_EQ(dialog.GetLabel(), QStringLiteral("L1"));
  // In link mode the layer edit is filled from the row although it is disabled, so the text has to
  // be read no matter what state the control is in.
  EXPECT_EQ(dialog.GetLayerReference(), QStringLiteral("2"));
  EXPECT_FALSE(dialog.GetLayerEdit()->isEnabled());

  dialog.SetTitle(QStringLiteral("Create LinkTo"));
  EXPECT_FALSE(dialog.IsLinkMode());
  EXPECT_TRUE(dialog.GetLayerEdit()->isEnabled());
  EXPECT_EQ(dialog.GetListTitle()->text(), QStringLiteral("List of existing Links:"));
  // Another title keeps the mode.
  dialog.SetTitle(QStringLiteral("Links"));
  EXPECT_FALSE(dialog.IsLinkMode());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Links"));
}

TEST_F(DiagramViewLinkTest, LinkToListsTheBoxesOfALayerWithTheirLabels) {
  BoxList* second = Controller().GetLayerList().GetAt(1)->GetBoxList();
  // The target carries a second label.
  LinkEntry more;
  more.m_position = target->GetPosition();
  more.m_label = QStringLiteral("Also");
  second->GetLinkLabels().Add(more);
  CREATE_LINKTO_DLG dialog(Controller().GetLayerList());
  // It opens on the current layer, the first row chosen.
  EXPECT_EQ(dialog.GetLayerCombo()->currentIndex(), 0);
  // The first row is chosen on opening, but its box has no label and none has been typed, so OK
  // waits.
  EXPECT_EQ(dialog.GetChoice().box, 0);
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());

  dialog.GetLayerCombo()->setCurrentIndex(1);
  const int boxes = second->GetCount();
  ASSERT_EQ(dialog.GetBoxList()->rowCount(), boxes);
  // The list of all boxes has one row for each box, even for the target with its two labels. The
  // target is the last box, so it is in the last row and shows its first label.
  const int targetRow = boxes - 1;
  EXPECT_EQ(dialog.GetBoxList()->item(targetRow, 2)->text(), QStringLiteral("Target"));
  dialog.GetShowRadio(CREATE_LINKTO_DLG::kShowExistingLinks)->click();
  // The view of existing links has one row for each label instead. The target's two labels give
  // two rows, and "Also" is the second because it was added later.
  ASSERT_EQ(dialog.GetBoxList()->rowCount(), 2);
  EXPECT_EQ(dialog.GetBoxList()->item(1, 2)->text(), QStringLiteral("Also"));
  // A box with a label gives it, read only; the link cannot go both ways.
  dialog.GetTwoWayCheck()->setChecked(true);
  dialog.ClickRow(1);
  EXPECT_TRUE(dialog.GetLabelEdit()->isReadOnly());
  EXPECT_FALSE(dialog.GetTwoWayCheck()->isEnabled());
  EXPECT_FALSE(dialog.GetTwoWayCheck()->isChecked());
  EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
  LinkToChoice choice = dialog.GetChoice();
  EXPECT_EQ(choice.label, QStringLiteral("Also"));
  EXPECT_EQ(choice.layer, 1);
  // A row in this view is a label and not a box. Row 1 must be translated back to the target's
  // position in its layer.
  EXPECT_EQ(choice.box, target->GetPosition());
  EXPECT_TRUE(choice.pickedExisting);

  // A box without one wants a typed label before OK.
  dialog.GetShowRadio(CREATE_LINKTO_DLG::kShowAllBoxes)->click();
  dialog.ClickRow(0);
  EXPECT_FALSE(dialog.GetLabelEdit()->isReadOnly());
  EXPECT_TRUE(dialog.GetTwoWayCheck()->isEnabled());
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
  dialog.GetLabelEdit()->setText(QStringLiteral("New: one"));
  EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
  EXPECT_FALSE(dialog.GetChoice().pickedExisting);
  // A typed label is passed on unchanged, with its colon and space.
  EXPECT_EQ(dialog.GetChoice().label, QStringLiteral("New: one"));
  // A click outside the rows chooses no box, and OK then only beeps.
  dialog.ClickRow(-1);
  EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
  int beeps = 0;
  // The beep handler is global and the new one counts in a local variable, so the old handler is
  // put back before the test ends.
  const auto oldBeep = SetBeepHandler([&](unsigned) { ++beeps; });
  // The dialog is shown so that isVisible can prove that accept refused to close it.
  dialog.show();
  dialog.accept();
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(dialog.isVisible());
  // The first layer's boxes carry no labels: an empty list, OK beeps.
  dialog.GetLayerCombo()->setCurrentIndex(0);
  dialog.GetShowRadio(CREATE_LINKTO_DLG::kShowExistingLinks)->click();
  EXPECT_EQ(dialog.GetBoxList()->rowCount(), 0);
  // With no rows there is no box to choose, and -1 says so. OK must check for it, since 0 would
  // name the first box.
  EXPECT_EQ(dialog.GetChoice().box, -1);
  dialog.accept();
  EXPECT_EQ(beeps, 2);
  SetBeepHandler(oldBeep);
  dialog.reject();
}

TEST_F(DiagramViewLinkTest, LinkToFromTheBoxMenuWritesBothStatements) {
  StatementEditor editor;
  Controller().SetEditView(&editor);
  Controller().GetLayerList().GetAt(0)->SetReference(QStringLiteral("1"));
  Controller().GetLayerList().GetAt(1)->SetReference(QStringLiteral("2"));
  // Takes the whole path from the menu through the real dialog to the editor, where the earlier
  // test replaced the dialog with a fixed answer. The statements must come out the same.
  std::unique_ptr<QMenu> menu = view.BuildContextMenu();
  ASSERT_TRUE(menu);
  QAction* linkTo = nullptr;
  std::vector<int> commands;
  for (QAction* action : menu->actions()) {
    commands.push_back(action->data().toInt());
    if (action->data().toInt() == DiagramView::kCmdLinkTo) linkTo = action;
  }
  for (const int id : {DiagramView::kCmdCreateLink, DiagramView::kCmdCreateLinkTo})
    EXPECT_NE(std::find(commands.begin(), commands.end(), id), commands.end()) << id;
  ASSERT_TRUE(linkTo && linkTo->isEnabled());
  bool answered = false;
  // Queued before the action is triggered, because trigger returns only after the modal dialog has
  // closed. The layer is set first, as the rows belong to it, and the click on a row comes before
  // the typed label and the check box that depend on it.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CREATE_LINKTO_DLG*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    answered = true;
    dialog->GetLayerCombo()->setCurrentIndex(1);
    dialog->ClickRow(0);
    dialog->GetLabelEdit()->setText(QStringLiteral("Go"));
    dialog->GetTwoWayCheck()->setChecked(true);
    dialog->accept();
  });
  linkTo->trigger();
  // A failed assertion inside the callback leaves only the callback, so this flag shows that the
  // dialog was really the expected one.
  EXPECT_TRUE(answered);
  EXPECT_EQ(editor.statements, (QStringList{QStringLiteral("LINKTO Go:2"), QStringLiteral("LINK Go:1")}));
  Controller().SetEditView(nullptr);
}

TEST_F(DiagramViewTest, EditedDataFieldsReachEveryLayerAsOneUndoStep) {
  Controller().CreateLayer();
  // Both layers get a field of the same name, so the edit made in one list can be seen to arrive
  // in each of them.
  for (int i = 0; i < 2; ++i) {
    auto field = std::make_unique<DataField>();
    field->SetName(QStringLiteral("Cost"));
    Controller().GetLayerList().GetAt(i)->GetDataFields().AddField(std::move(field));
  }
  Controller().SwitchToLayer(0);
  // An editor that returns false stands for Cancel, and nothing may be recorded then.
  DiagramView::SetDataFieldsEditor([](DataFieldList&) { return false; });
  int steps = Steps();
  view.RunDocumentViewCommand(DiagramView::kCmdEditDataFields);
  EXPECT_EQ(Steps(), steps);
  // The editor works on a copy of the fields. Returning true is what has the changes written to
  // the layers, so the rename has no effect on the model before that.
  DiagramView::SetDataFieldsEditor([](DataFieldList& copy) {
    copy.GetFirstField()->SetName(QStringLiteral("Price"));
    return true;
  });
  view.RunDocumentViewCommand(DiagramView::kCmdEditDataFields);
  // Two layers are changed, but a single step is recorded, so one undo covers them together.
  EXPECT_EQ(Steps(), steps + 1);
  for (int i = 0; i < 2; ++i) {
    const DataFieldList& fields = Controller().GetLayerList().GetAt(i)->GetDataFields();
    ASSERT_TRUE(fields.GetFirstField()) << i;
    EXPECT_EQ(fields.GetFirstField()->GetName(), QStringLiteral("Price")) << i;
  }
}

}  // namespace
}  // namespace vorrel::test
