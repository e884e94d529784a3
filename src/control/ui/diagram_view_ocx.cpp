/*
 * Turns command ids into actions on the diagram's controller, the document's dialogs and the tool
 * windows, and builds the context menu that offers them. A command is first recognised, then
 * tested for being enabled, and only then dispatched: the dispatcher tries its switch, the
 * direction range, the layer content commands, the property windows and last the Box Information
 * pages. Menu items don't call the dispatcher directly but go back through the control, which also
 * says whether each is enabled or checked. Changes that reach beyond this view are announced to
 * the control by posted messages.
 */
#include "control/ui/diagram_view_ocx.h"

#include "control/ui/preview_view_ocx.h"
#include "control/ui/zorbocx_ctrl.h"
#include "engine/document/diagram_arrangement.h"
#include "engine/document/document_dialogs.h"
#include "engine/document/layer_content_steps.h"
#include "engine/document/page_setup_command.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_grid.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/script/structure_request.h"
#include "engine/view/diagram_view_rules.h"
#include "engine/view/tool_window.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/app/default_dialogs.h"
#include "windows/dialogs/box_info_dialog.h"
#include "windows/script/edit_view.h"
#include "windows/view/view_command_ids.h"
#include "windows/widgets/control_pictures.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <utility>

namespace vorrel {

namespace {
constexpr int kOcxOrientationMenuText = 43009;
constexpr int kOcxToolBarMenuText = 43010;
constexpr int kOcxToolBarHideText = 43011;
constexpr int kOcxToolBarTopText = 43012;
constexpr int kOcxToolBarBottomText = 43013;
constexpr int kOcxDirectionCount = 4;
constexpr int kOcxDrawingToolsMenuText = 43020;
constexpr int kOcxDeploymentMenuText = 43021;
// The menu a box gets while the controller is busy.
constexpr int kOcxBusyMenu = 597;
// Listed in the order of the direction values, so an item's offset from kCmdFirstDirection is the
// direction it sets: 32836 sets 2.
constexpr CommandId kOcxDirectionItems[] = {32834, 32835, 32836, 32837};
constexpr CommandId kOcxDrawingToolItems[] = {kCmdSelectPointer, kCmdFirstDrawingTool, kCmdInsertPictureTool,
                                              32822, 32823, 32824, 32825, 32826, 32827, 32828,
                                              kCmdGlueObject, kCmdUnglueObject};
// The same ids as kCmdInsertTable, kCmdVerticalSuperHeader and kCmdHorizontalSuperHeader; a change
// there has to be made here too.
constexpr CommandId kOcxDeploymentItems[] = {32947, 33228, 33229};
// These are the Notes, Data, Attachment and Process Information ids, so each of them ends in
// ShowBoxInformation.
constexpr CommandId kOcxBusyItems[] = {32996, 32997, 32998, 33452};
// The header layout codes of the super headers' bands.
constexpr int kOcxHorizontalSuperHeader = 3;
constexpr int kOcxVerticalSuperHeader = 6;

// One runner shared by all the control's diagram views. It is empty until a caller sets it, and an
// empty runner means the built-in dialog.
DIAGRAM_VIEW::DiagramPropertiesRunner& OcxDiagramPropertiesRunner() {
  static DIAGRAM_VIEW::DiagramPropertiesRunner runner;
  return runner;
}

enum OcxWindowCommand : CommandId {
  kOcxCmdClusterLayout = 32773,
  kOcxCmdBoxProperties = 32780,
  kOcxCmdLineProperties = 32783,
  kOcxCmdConnections = 32802,
  kOcxCmdFreeLineProperties = 32844,
  kOcxCmdFreeBoxProperties = 32845,
  kOcxCmdDescriptionProperties = 33078,
  kOcxCmdAttachDocument = 32971,
  kOcxCmdAttachApplication = 32972,
  kOcxCmdAttachUrl = 32973,
  kOcxCmdAttachFavorites = 32974,
  kOcxCmdNotes = 32996,
  kOcxCmdData = 32997,
  kOcxCmdAttachment = 32998,
  kOcxCmdProcessInformation = 33452,
};

// The modeless window each property command opens; 0 for none.
int OcxPropertyWindow(CommandId id) {
  // A case added here is enough to make an id a control command: IsControlCommand asks this
  // function, and RunControlCommand then opens the window it returns.
  switch (id) {
    case kOcxCmdClusterLayout:
      return kClusterLayoutWindow;
    case kOcxCmdBoxProperties:
      return kBoxPropertiesWindow;
    case kOcxCmdLineProperties:
      return kLinePropertiesWindow;
    case kOcxCmdConnections:
      return kConnectionsWindow;
    case kOcxCmdFreeLineProperties:
      return kFreeLinePropertiesWindow;
    case kOcxCmdFreeBoxProperties:
      return kFreeBoxPropertiesWindow;
    case kOcxCmdDescriptionProperties:
      return kDescriptionPropertiesWindow;
    default:
      return 0;
  }
}

// The page of the Box Information window a command shows, with the kind
// of attachment its Attachment page starts to insert; page -1 for none.
struct OcxInfoPage {
  // -1 rather than 0 marks "no page", because IsControlCommand accepts every page from 0 up.
  int page = -1;
  int insertKind = 0;
};

OcxInfoPage OcxInformationPage(CommandId id) {
  switch (id) {
    case kOcxCmdNotes:
      return {BoxInfoDialog::kNotesPage, 0};
    case kOcxCmdData:
      return {BoxInfoDialog::kDataPage, 0};
    case kOcxCmdAttachment:
      return {BoxInfoDialog::kAttachmentPage, 0};
    case kOcxCmdProcessInformation:
      return {BoxInfoDialog::kProcessInformationPage, 0};
    // The four attach commands share the Attachment page and differ only in the kind to insert;
    // kOcxCmdAttachUrl gives kind 5, while the plain Attachment command gives 0.
    case kOcxCmdAttachApplication:
      return {BoxInfoDialog::kAttachmentPage, 1};
    case kOcxCmdAttachDocument:
      return {BoxInfoDialog::kAttachmentPage, 2};
    case kOcxCmdAttachFavorites:
      return {BoxInfoDialog::kAttachmentPage, 3};
    case kOcxCmdAttachUrl:
      return {BoxInfoDialog::kAttachmentPage, 5};
    default:
      return {};
  }
}
}  // namespace

DIAGRAM_VIEW::DIAGRAM_VIEW(CZorbocxCtrl& control, QWidget* parent) : DiagramView(parent), m_control(control) {
  SetPrintLayerPause(CZorbocxCtrl::kPrintLayerPause);
}

// Replaces the runner for every view at once; an empty function brings the built-in dialog back.
void DIAGRAM_VIEW::SetDiagramPropertiesRunner(DiagramPropertiesRunner runner) {
  OcxDiagramPropertiesRunner() = std::move(runner);
}

bool DIAGRAM_VIEW::IsControlCommand(CommandId id) {
  if (id == kCmdPreviousLayer || id == kCmdNextLayer || id == kCmdZoomIn || id == kCmdZoomOut || id == kCmdShowGrid ||
      id == kCmdPreviewDiagram || id == kCmdPrintCurrentLayer || id == kCmdPrintAllLayers || id == kCmdPageSetup || id == kCmdPageSetupCurrentLayer ||
      id == kCmdPageSetupAllLayers || id == kCmdRebuild || id == kCmdCenterDiagram || id == kCmdDiagramProperties ||
      id == kCmdBoxNumbering || id == kCmdPageLayout || id == kCmdInsertTable || id == kCmdVerticalSuperHeader ||
      id == kCmdHorizontalSuperHeader || id == kCmdInsertStructure)
    return true;
  // Both ranges include their last id: four directions from 32834 to 32837, and six alignments
  // from 33031 to 33036.
  if (id >= kCmdFirstDirection && id <= kCmdLastDirection) return true;
  if (id >= kCmdFirstAlign && id <= kCmdLastAlign) return true;
  return OcxPropertyWindow(id) != 0 || OcxInformationPage(id).page >= 0;
}

// Such commands stay in the context menu but are greyed there.
bool DIAGRAM_VIEW::IsWithdrawnCommand(CommandId id) {
  return id == kCmdAddShape || id == kCmdRemoveAllShapes || id == kCmdAddAsTextArea || id == kCmdInternalUse;
}

bool DIAGRAM_VIEW::IsControlCommandEnabled(CommandId id) const {
  const ViewController& controller = GetController();
  const LayerList& layers = controller.GetLayerList();
  const int current = layers.GetCurrentLayerIndex();
  // Commands with a condition of their own answer inside the switch; the others fall through to
  // the range tests and then to the plain need for a model.
  switch (id) {
    case kCmdPreviousLayer:
      return current > 0;
    case kCmdNextLayer:
      // With three layers the last index is 2, and 2 + 1 < 3 fails, so the step stops there. A
      // negative index, meaning no current layer, disables both steps.
      return current >= 0 && current + 1 < layers.GetLayerCount();
    case kCmdZoomIn:
    case kCmdZoomOut:
      return controller.IsRefreshPending() == 0;
    case kCmdCenterDiagram: {
      const DiagramModel* model = controller.GetModel();
      const BoxList* boxes = model ? model->GetBoxList() : nullptr;
      // An empty layer has nothing to center, and a missing model or box list counts as empty.
      return controller.IsIdle() && boxes && boxes->CountObjects() > 0;
    }
    case kCmdInsertTable:
      return controller.GetModel() != nullptr && controller.GetAnalyzerMode() == 0;
    case kCmdPreviewDiagram:
    case kCmdPrintCurrentLayer:
    case kCmdPrintAllLayers:
      // A second print or preview can't start while one is under way.
      return controller.GetModel() != nullptr && !IsPrintingOrPreviewing();
    default:
      break;
  }
  // The ranges must be tested before the last line, since IsControlCommand accepts their ids too
  // and would leave only the model test.
  if (id >= kCmdFirstAlign && id <= kCmdLastAlign) return IsAlignEnabled();
  if (id >= kCmdFirstDirection && id <= kCmdLastDirection) return controller.IsIdle();
  // Rebuild lands here and so stays enabled while the controller is not idle; RunControlCommand
  // relies on that to apply the Editor's text.
  return IsControlCommand(id) && controller.GetModel() != nullptr;
}

bool DIAGRAM_VIEW::IsControlCommandChecked(CommandId id) const {
  if (id == kCmdShowGrid) {
    const DiagramModel* model = GetController().GetModel();
    // The cast is only there to reach the page grid from a const model; the grid is read, not
    // changed.
    return model && const_cast<DiagramModel*>(model)->GetPageGrid().GetShowGrid() != 0;
  }
  // The offset runs from 0 to 3, so a CheckedDirection of -1 leaves all four items unchecked.
  if (id >= kCmdFirstDirection && id <= kCmdLastDirection)
    return static_cast<int>(id - kCmdFirstDirection) == CheckedDirection();
  return false;
}

bool DIAGRAM_VIEW::RunControlCommand(CommandId id) {
  // This gate is what lets the branches below use GetModel() without a null test: Show Grid and
  // Diagram Properties are enabled only when there is a model.
  if (!IsControlCommand(id) || !IsControlCommandEnabled(id)) return false;
  ViewController& controller = GetController();
  switch (id) {
    case kCmdPreviousLayer:
    case kCmdNextLayer:
      // The step goes through the control instead of the controller. The enabled test has already
      // made sure that the neighbouring index exists.
      m_control.ActivateLayer(controller.GetLayerList().GetCurrentLayerIndex() + (id == kCmdNextLayer ? 1 : -1));
      return true;
    case kCmdZoomIn:
    case kCmdZoomOut:
      ZoomBy(id == kCmdZoomIn ? kZoomStep : -kZoomStep);
      PostMessage(&m_control, kMsgCurrentLayerChanged);
      return true;
    case kCmdPreviewDiagram:
      // The control's preview id is translated to the view's own preview command; the two print
      // ids are passed on as they are.
      RunPrintCommand(kCmdFilePrintPreview);
      return true;
    case kCmdPrintCurrentLayer:
    case kCmdPrintAllLayers:
      RunPrintCommand(id);
      return true;
    case kCmdRebuild:
      // An Editor text not yet applied is applied instead.
      if (!controller.IsIdle()) {
        // The command counts as handled even when there is no Editor to send to, so no rebuild is
        // tried while the controller is not idle.
        if (EditView* editor = m_control.GetEditView()) SendMessage(editor, kMsgApplyScript);
        return true;
      }
      // The control is told only when the rebuild reports success.
      if (RebuildCurrentLayer(controller)) PostMessage(&m_control, kMsgCurrentLayerChanged);
      return true;
    case kCmdCenterDiagram:
      CenterCurrentLayer(controller);
      return true;
    case kCmdPageSetup:
    case kCmdPageSetupCurrentLayer:
    case kCmdPageSetupAllLayers:
      // kCmdPageSetup and kCmdPageSetupCurrentLayer do the same: only the all-layers id picks the
      // other command.
      RunPageSetupCommand(controller, m_control.GetDialogs(), &m_control.GetNotice(),
                          id == kCmdPageSetupAllLayers ? kPageSetupAllLayersCommand : kPageSetupCurrentLayerCommand);
      viewport()->update();
      return true;
    case kCmdShowGrid: {
      PageGrid& grid = controller.GetModel()->GetPageGrid();
      // Flips the lowest bit, so 0 becomes 1 and 1 becomes 0.
      grid.SetShowGrid(grid.GetShowGrid() ^ 1);
      viewport()->update();
      return true;
    }
    default:
      break;
  }
  if (id >= kCmdFirstDirection && id <= kCmdLastDirection) {
    SetDirection(static_cast<int>(id - kCmdFirstDirection));
    return true;
  }
  // A false result means only that the id is not a layer content command, so the search goes on.
  if (RunLayerContentCommand(id)) return true;
  if (const int window = OcxPropertyWindow(id)) {
    controller.ShowToolWindow(window);
    return true;
  }
  // Only ids with an information page get this far. An id added to IsControlCommand without a
  // branch above would arrive here with page -1.
  const OcxInfoPage info = OcxInformationPage(id);
  ShowBoxInformation(info.page, info.insertKind);
  return true;
}

int DIAGRAM_VIEW::CheckedDirection() const {
  ViewController& controller = const_cast<DIAGRAM_VIEW*>(this)->GetController();
  const DiagramModel* model = controller.GetModel();
  if (!model) return -1;
  Selection& selection = controller.GetSelection();
  // When the current object is not a box, the items show the direction of the whole layer.
  if (!dynamic_cast<const vorrel::Box*>(selection.GetCurrentObject())) return model->GetDiagramDirection();
  for (DiagramObject* object : selection.GetSelectedObjects()) {
    const auto* box = dynamic_cast<const vorrel::Box*>(object);
    // Takes the first selected box that hangs directly under the layer's root box, and reads the
    // direction from its format.
    if (box && box->GetParent() && box->GetParent() == model->GetRootBox())
      return box->GetFormat().Get(BoxFormat::Field::Orientation);
  }
  // Boxes are selected, but none is the top of a structure, so no direction is checked.
  return -1;
}

void DIAGRAM_VIEW::SetDirection(int direction) {
  ViewController& controller = GetController();
  // The locks are released before the change and reapplied after it; when releasing them fails,
  // the direction stays as it was.
  if (!controller.UnlockAbsoluteLocks(0)) return;
  // A value outside 0 to 3 becomes 0; the commands themselves can't produce one.
  if (direction < 0 || direction >= kOcxDirectionCount) direction = 0;
  controller.SetDiagramDirection(direction, 1);
  controller.ReapplyRelativeLocks();
  PostMessage(&m_control, kMsgSelectionChanged);
}

bool DIAGRAM_VIEW::IsAlignEnabled() const {
  ViewController& controller = const_cast<DIAGRAM_VIEW*>(this)->GetController();
  const DiagramModel* model = controller.GetModel();
  const DiagramObject* current = controller.GetSelection().GetCurrentObject();
  // The cells of a deployment table keep their places.
  const bool table = current && model && current->GetOwnerList() &&
                     current->GetOwnerList() == static_cast<const ObjectList*>(model->GetDeploymentTables());
  // Aligning takes at least two selected objects. The table test looks at the current object only,
  // not at the rest of the selection.
  return model && controller.GetSelection().GetCount() > 1 && !table;
}

bool DIAGRAM_VIEW::RunLayerContentCommand(CommandId id) {
  ViewController& controller = GetController();
  DocumentDialogs& dialogs = m_control.GetDialogs();
  if (id >= kCmdFirstAlign && id <= kCmdLastAlign) {
    // Ctrl moves single boxes rather than whole structures.
    const bool single = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
    // The offset names the alignment, 0 for 33031 up to 5 for 33036; the last argument is 1 for
    // whole structures and 0 for single boxes.
    AlignSelectedObjects(controller, static_cast<int>(id - kCmdFirstAlign), single ? 0 : 1);
  } else if (id == kCmdDiagramProperties) {
    DiagramPropertiesRunner& runner = OcxDiagramPropertiesRunner();
    DiagramModel& layer = *controller.GetModel();
    // A runner that was set takes the dialog's place. The layer is laid out again only when the
    // answer is true.
    if (runner ? runner(layer, this) : RunDiagramPropertiesDialog(layer, this)) controller.RelayoutAndRedraw(nullptr);
  } else if (id == kCmdInsertStructure) {
    InsertStructure();
  } else if (id == kCmdBoxNumbering) {
    dialogs.RunBoxNumbering(controller);
  } else if (id == kCmdPageLayout) {
    RunPageLayoutCommand(controller, dialogs, QString());
  } else if (id == kCmdInsertTable) {
    InsertDeploymentTable(controller, dialogs);
  } else if (id == kCmdVerticalSuperHeader || id == kCmdHorizontalSuperHeader) {
    InsertSuperHeader(controller, dialogs,
                      id == kCmdVerticalSuperHeader ? kOcxVerticalSuperHeader : kOcxHorizontalSuperHeader);
  } else {
    return false;
  }
  // Each handled command repaints, even if its dialog changed nothing.
  viewport()->update();
  return true;
}

void DIAGRAM_VIEW::InsertStructure() {
  ViewController& controller = GetController();
  controller.GetSelection().SelectObject(nullptr, 0);
  // Only a drop on this view finds a box under the point.
  const auto boxAt = [this](Point screen) -> vorrel::Box* {
    // The point comes in screen coordinates, so it is mapped to the viewport before being compared
    // with its rectangle; outside it there is no target box.
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(QPoint(screen.x, screen.y)))) return nullptr;
    const Point point = ScreenToDiagram(screen);
    DiagramModel* model = GetController().GetModel();
    return model ? model->GetBoxList()->FindBoxAt(point.x, point.y) : nullptr;
  };
  const bool inserted = InsertRequestedStructure(controller, controller.GetEditView(), boxAt,
                                                 [this](Point screen) { return ScreenToDiagram(screen); });
  // The Editor is refreshed only if something was inserted and it is visible.
  if (EditView* editor = m_control.GetEditView(); inserted && editor && editor->isVisible())
    SendMessage(editor, kMsgRefresh, 1, 1);
  // The request is cleared whether or not the insertion succeeded, so it can't be carried out a
  // second time.
  StructureRequest::Global().Reset();
  PostMessage(&m_control, kMsgCurrentLayerChanged);
}

Point DIAGRAM_VIEW::ScreenToDiagram(Point screen) {
  // Maps to the viewport, not to the view, because DeviceToDiagram then converts that viewport
  // position in place.
  const QPoint local = viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
  Point point(local.x(), local.y());
  DeviceToDiagram(point);
  return point;
}

void DIAGRAM_VIEW::ShowBoxInformation(int page, int insertKind) {
  ToolWindow* window = GetController().ShowToolWindow(kBoxInformationWindow);
  // The page travels in the first parameter and the attachment kind in the second; without a
  // window nothing is sent.
  if (window) SendMessage(window, kMsgShowInfoPage, static_cast<WPARAM>(page), static_cast<LPARAM>(insertKind));
}

// --- The context menu.

std::unique_ptr<QMenu> DIAGRAM_VIEW::BuildControlContextMenu() {
  // The busy menu replaces the normal one entirely, so this test comes first.
  if (IsControllerBusy()) return BuildBusyContextMenu();
  std::unique_ptr<QMenu> menu = BuildContextMenu();
  if (!menu) return nullptr;
  // Runs before the control's own submenus are added, and touches only the items directly in this
  // menu.
  for (QAction* action : menu->actions())
    if (IsWithdrawnCommand(static_cast<CommandId>(action->data().toInt()))) action->setEnabled(false);
  const int id = GetContextMenuId();
  const auto* box = dynamic_cast<const vorrel::Box*>(GetCurrentObject());
  const bool background = id == kDiagramMenu;
  // The direction submenu is offered on the background and on top-level boxes.
  if (background || (id == kBoxMenu && box && box->IsTopLevel())) {
    menu->addSeparator();
    AddCommandSubmenu(*menu, kOcxOrientationMenuText, QStringLiteral("orientationMenu"), kOcxDirectionItems);
  }
  if (background) {
    AddCommandSubmenu(*menu, kOcxDrawingToolsMenuText, QStringLiteral("drawingToolsMenu"), kOcxDrawingToolItems);
    AddCommandSubmenu(*menu, kOcxDeploymentMenuText, QStringLiteral("deploymentMenu"), kOcxDeploymentItems);
    menu->addSeparator();
    QMenu* toolBar = menu->addMenu(LoadResourceString(kOcxToolBarMenuText));
    toolBar->setObjectName(QStringLiteral("toolBarMenu"));
    const std::pair<CommandId, int> items[] = {{CZorbocxCtrl::kCmdToolBarHide, kOcxToolBarHideText},
                                               {CZorbocxCtrl::kCmdToolBarTop, kOcxToolBarTopText},
                                               {CZorbocxCtrl::kCmdToolBarBottom, kOcxToolBarBottomText}};
    // These items have text ids separate from their command ids, so AddCommandItems, which loads
    // the text by command id, can't build them.
    for (const auto& [command, textId] : items) {
      QAction* action = toolBar->addAction(LoadResourceString(textId));
      action->setData(static_cast<int>(command));
      action->setEnabled(m_control.IsCommandEnabled(command));
      connect(action, &QAction::triggered, &m_control, [this, command] { m_control.RunCommand(command); });
    }
  }
  return menu;
}

bool DIAGRAM_VIEW::IsControllerBusy() const {
  // A hidden Editor alone is no work in progress: the control hides it
  // whenever another view takes the right pane.
  const ViewController& controller = GetController();
  // Any one of the three states is enough.
  return controller.IsRefreshPending() != 0 || controller.GetAnalyzerMode() != 0 ||
         controller.GetSimulationState() != 0;
}

std::unique_ptr<QMenu> DIAGRAM_VIEW::BuildBusyContextMenu() {
  // While the Editor's text waits to be applied or an analysis runs only
  // a box's information pages stay open to the user.
  if (!dynamic_cast<const vorrel::Box*>(GetCurrentObject())) return nullptr;
  auto menu = std::make_unique<QMenu>();
  menu->setObjectName(QStringLiteral("menu%1").arg(kOcxBusyMenu));
  AddCommandItems(*menu, kOcxBusyItems);
  return menu;
}

void DIAGRAM_VIEW::AddCommandSubmenu(QMenu& menu, int textId, const QString& name,
                                     std::span<const CommandId> commands) {
  QMenu* submenu = menu.addMenu(LoadResourceString(textId));
  submenu->setObjectName(name);
  AddCommandItems(*submenu, commands);
  // These submenus show each command with its tool-bar button's picture.
  for (QAction* action : submenu->actions()) {
    // The picture is looked up by the command id that AddCommandItems stored in the action, so the
    // items must be added first. A command without a picture keeps its text alone.
    const QImage picture = ToolBarButtonPicture(action->data().toInt());
    if (!picture.isNull()) action->setIcon(QIcon(QPixmap::fromImage(picture)));
  }
}

void DIAGRAM_VIEW::AddCommandItems(QMenu& menu, std::span<const CommandId> commands) {
  // The control routes each item as it routes its other commands.
  for (const CommandId command : commands) {
    // The item shows the short name after the line break.
    const QString text = LoadResourceString(static_cast<int>(command));
    // A text such as "Insert a table\nTable" shows as "Table"; one without a line break is shown
    // whole.
    QAction* action = menu.addAction(text.contains(u'\n') ? text.section(u'\n', 1, 1) : text);
    action->setData(static_cast<int>(command));
    action->setEnabled(m_control.IsCommandEnabled(command));
    // Only a checked item is made checkable. The state is read once, when the menu is built, so a
    // menu has to be built anew each time it shows.
    if (m_control.IsCommandChecked(command)) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    connect(action, &QAction::triggered, &m_control, [this, command] { m_control.RunCommand(command); });
  }
}

void DIAGRAM_VIEW::contextMenuEvent(QContextMenuEvent* event) {
  // Accepted before the test below, so the event doesn't pass on to the parent widget even when no
  // menu shows.
  event->accept();
  // The container decides whether context menus show; the click has
  // selected the object under the cursor either way.
  if (!m_control.IsPopupMenuEnabled()) return;
  // exec returns once the menu has closed, and only then is the menu destroyed.
  if (std::unique_ptr<QMenu> menu = BuildControlContextMenu()) menu->exec(event->globalPos());
}

bool DIAGRAM_VIEW::ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
  return PREVIEW_VIEW::Run(printer, paint, this, m_control.GetNotice());
}

}  // namespace vorrel
