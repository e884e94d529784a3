// The document's diagram view: construction, text editing, activation, the
// messages it answers and its context menus. Commands:
// diagram_view_commands.cpp; links: diagram_view_links.cpp.

#include "windows/view/diagram_view.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/document/cs_oleclt_item.h"
#include "engine/document/document_commands.h"
#include "engine/model/diagram_object.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/view/diagram_view_rules.h"
#include "windows/script/text_editor_dialog.h"
#include "windows/view/view_command_ids.h"

#include <QContextMenuEvent>
#include <QMenu>

#include <vector>

namespace vorrel {

namespace {

// The items of each context menu, 0 for a separator.
std::vector<CommandId> ContextMenuItems(int menu) {
  using V = DiagramView;
  switch (menu) {
    case kBoxMenu:
      return {V::kCmdFillColor,      V::kCmdLineColor,        0, kCmdInsertBoxPicture, kCmdRemoveBoxPicture, 0,
              V::kCmdEditDataFields, V::kCmdEditProcessInfo, 0, V::kCmdLinkTo,        V::kCmdCreateLink,
              V::kCmdCreateLinkTo};
    case kLineMenu:
      return {kDocCmdLineProperties, V::kCmdLineColor, 0,          kCmdRemoveGoto, kCmdAddBreakPoint,
              kCmdRemoveBreakPoint,  kCmdHideLine,      kCmdEditLineText};
    case kFreeBoxMenu:
      return {V::kCmdFillColor, V::kCmdLineColor, V::kCmdAddShape, 0, kCmdGlueObject, kCmdUnglueObject, 0,
              kCmdBringToFront, kCmdSendToBack};
    case kDescriptionLabelMenu:
      return {kDocCmdDescriptionProperties, V::kCmdFillColor, V::kCmdLineColor};
    case kFreeLineMenu:
      return {V::kCmdLineColor, V::kCmdAddAsTextArea, 0, kCmdGlueObject, kCmdUnglueObject, 0,
              kCmdBringToFront, kCmdSendToBack};
    case kDeploymentHeaderMenu:
    case kSuperHeaderWithHeaderMenu:
      // A super header's header edits its text and fill only: its grid line
      // is the super header's border.
      return {
          menu == kDeploymentHeaderMenu ? V::kCmdHeaderProperties : V::kCmdHeaderMenuProperties, V::kCmdFillColor, 0,
          kCmdInsertHeader, kCmdInsertHeaderBefore, kCmdRemoveHeader, kCmdMergeWithNext, kCmdSplitHeader};
    case kDeploymentTableMenu:
      return {V::kCmdTableProperties, 0, kCmdFitTableToDiagram, kCmdRotateClockwise, kCmdRotateCounterClockwise,
              kCmdAddSuperHeader};
    case kSuperHeaderMenu:
      return {V::kCmdSuperHeaderMenuProperties, 0, kCmdEqualizeSuperHeader, kCmdReverseSuperHeader,
              kCmdSyncSuperHeader};
    case kOleObjectMenu:
      return {V::kCmdOleEdit};
    case kDiagramMenu:
      return {kCmdEditPaste,         kCmdSelectAllBoxes, 0, V::kCmdEditDataFields, V::kCmdEditProcessInfo, 0,
              V::kCmdRemoveAllShapes};
    default:
      return {};
  }
}

// The property windows of the menus, opened by the document's commands.
bool IsPropertyWindowCommand(CommandId command) {
  return command == kDocCmdLineProperties || command == kDocCmdDescriptionProperties;
}

// The text of a context-menu item: the table and header property commands
// read "Properties" there, as the super header's do; the property windows'
// commands are named by their short text.
QString ContextMenuText(CommandId command) {
  using V = DiagramView;
  const bool properties = command == V::kCmdHeaderProperties || command == V::kCmdTableProperties;
  const int part = IsPropertyWindowCommand(command) ? 1 : 0;
  return LoadResourceString(static_cast<int>(properties ? V::kCmdSuperHeaderMenuProperties : command))
      .section(u'\n', part, part);
}

// The box menu's "Box Information" submenu: the window at each of its pages,
// through the document's commands.
constexpr int kBoxInformationMenuText = 40375;
constexpr CommandId kBoxInformationItems[] = {kDocCmdNotes, kDocCmdData, kDocCmdAttachment,
                                              kDocCmdProcessInformation};

}  // namespace

DiagramView::DiagramView(QWidget* parent, bool embedded) : DviewBase(parent) {
  if (!embedded && !GetController().GetUndoManager().IsSnapshotFileAvailable())
    GetController().GetUndoManager().OpenSnapshotFile();
}

DiagramView::~DiagramView() = default;

int DiagramView::EditObjectText(DiagramObject* object, TextContent& content) {
  // The Text Editor places its tab stops as the script Editor does.
  const EditorPartner* editor = GetController().GetEditView();
  return vorrel::EditObjectText(this, object, content, editor ? editor->GetTabWidth() : 0);
}

void DiagramView::OnActivateView(bool activate) {
  if (activate) SendMessage(GetFrame(), kMsgStatusText, kActivationStatusText, 0);
}

void DiagramView::focusInEvent(QFocusEvent* event) {
  OnActivateView(true);
  DviewBase::focusInEvent(event);
}

void DiagramView::RefreshSelectedOleItem() {
  DiagramObject* current = GetCurrentObject();
  m_selectedOleItem =
      current && current->GetKind() == kOleObjectKind ? dynamic_cast<CS_OLECLT_ITEM*>(current) : nullptr;
}

bool DiagramView::IsSelected(const CS_OLECLT_ITEM* item) {
  RefreshSelectedOleItem();
  return item && item == m_selectedOleItem;
}

LRESULT DiagramView::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgViewSelectionChanged:
      RefreshSelectedOleItem();
      return 1;
    case kMsgAfterLayout:
      // Objects cannot be embedded in a container here: there is no
      // container picture to bring up to date.
      return 1;
    case kMsgCommand:
      if (IsDocumentViewCommand(static_cast<CommandId>(wParam))) {
        RunDocumentViewCommand(static_cast<CommandId>(wParam));
        return 1;
      }
      return DviewBase::OnMessage(id, wParam, lParam);
    default:
      return DviewBase::OnMessage(id, wParam, lParam);
  }
}

// --- Context menus.

int DiagramView::GetContextMenuId() const { return vorrel::GetContextMenuId(GetCurrentObject()); }

std::unique_ptr<QMenu> DiagramView::BuildContextMenu() {
  // Nothing while the document's Analyzer view shows.
  if (const AnalyzerBase* analyzer = GetController().GetAnalyzerView(); analyzer && analyzer->IsWindowVisible())
    return nullptr;
  const int id = GetContextMenuId();
  if (id == kNoContextMenu) return nullptr;
  auto menu = std::make_unique<QMenu>();
  menu->setObjectName(QStringLiteral("menu%1").arg(id));
  for (const CommandId command : ContextMenuItems(id)) {
    if (command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(ContextMenuText(command));
    action->setData(static_cast<int>(command));
    if (IsPropertyWindowCommand(command)) {
      connect(action, &QAction::triggered, this,
              [this, command] { PostMessage(GetFrame(), kMsgCommand, static_cast<WPARAM>(command)); });
      continue;
    }
    const bool document = IsDocumentViewCommand(command);
    action->setEnabled(document ? IsDocumentViewCommandEnabled(command) : IsCommandEnabled(command));
    connect(action, &QAction::triggered, this, [this, command, document] {
      if (document)
        RunDocumentViewCommand(command);
      else
        RunCommand(command);
    });
  }
  if (id == kBoxMenu) {
    menu->addSeparator();
    QMenu* info = menu->addMenu(LoadResourceString(kBoxInformationMenuText));
    for (const CommandId command : kBoxInformationItems) {
      QAction* action = info->addAction(LoadResourceString(static_cast<int>(command)).section(u'\n', 0, 0));
      action->setData(static_cast<int>(command));
      connect(action, &QAction::triggered, this,
              [this, command] { PostMessage(GetFrame(), kMsgCommand, static_cast<WPARAM>(command)); });
    }
  }
  return menu;
}

void DiagramView::contextMenuEvent(QContextMenuEvent* event) {
  if (std::unique_ptr<QMenu> menu = BuildContextMenu()) menu->exec(event->globalPos());
  event->accept();
}

}  // namespace vorrel
