/*
 * Offers the right-click menu and hands its one command on: BuildViewerContextMenu decides by the
 * current object whether there is a menu, and contextMenuEvent shows it and destroys it once it
 * closes.
 */
#include "viewer/ui/v_diagram_view.h"

#include "engine/document/document_commands.h"
#include "engine/model/diagram_object.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/message_target.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace vorrel::viewer {

VDiagramView::VDiagramView(QWidget* parent) : DiagramView(parent) {}

std::unique_ptr<QMenu> VDiagramView::BuildViewerContextMenu() {
  const DiagramObject* current = GetCurrentObject();
  if (current && current->GetKind() != kBoxKind) return nullptr;
  auto menu = std::make_unique<QMenu>(this);
  // The entry shows only the part of the string before its first line break.
  QAction* info = menu->addAction(LoadResourceString(kDocCmdProcessInformation).section(u'\n', 0, 0));
  info->setObjectName(QStringLiteral("command%1").arg(kDocCmdProcessInformation));
  // The window that hears the controller's notices runs the command.
  connect(info, &QAction::triggered, this, [this] {
    SendMessage(GetController().GetFrame(), kMsgCommand, kDocCmdProcessInformation, 0);
  });
  return menu;
}

void VDiagramView::contextMenuEvent(QContextMenuEvent* event) {
  // Accepted even when no menu is built, so the click does not go on to the parent widget.
  event->accept();
  if (std::unique_ptr<QMenu> menu = BuildViewerContextMenu()) menu->exec(event->globalPos());
}

}  // namespace vorrel::viewer
