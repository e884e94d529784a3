/*
 * Builds a menu from the viewer's menu resource and stops keys, input methods and pasted or
 * dropped data before the base editor can change the text.
 */
#include "viewer/ui/v_edit_view.h"

#include "windows/app/resource_menu.h"
#include "windows/script/editor_command_ids.h"

#include <QKeyEvent>
#include <QMenu>

namespace vorrel::viewer {

VEditView::VEditView(QWidget* parent) : EditView(parent) { SetReadOnlyMenu(1); }

std::unique_ptr<QMenu> VEditView::BuildEditorMenu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("menu%1").arg(kReadOnlyEditorMenuId));
  const std::optional<MenuResource> resource = LoadMenuResource(kReadOnlyEditorMenuId);
  // Without the resource the caller gets an empty menu, not null.
  if (!resource) return menu;
  const auto addCommand = [this](QMenu& into, const MenuResourceItem& item) {
    if (item.kind != MenuResourceItem::Kind::kCommand) return;
    // The zoom steps are named by their own string ids.
    const int id = static_cast<int>(item.command);
    // An item without a caption id takes its title from the command id.
    AddEditorMenuAction(into, id, MenuResourceTitle(item.caption > 0 ? item.caption : id));
  };
  // Top-level entries that are not popups are passed over; the popups' contents go into the one
  // menu.
  for (const MenuResourceItem& popup : resource->items)
    if (popup.kind == MenuResourceItem::Kind::kPopup) FillResourceMenu(*menu, popup.items, addCommand);
  return menu;
}

void VEditView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      // An arrow with Shift or Control passes too, since only the key is compared.
      EditView::keyPressEvent(event);
      return;
    default:
      // Copy and Select all still work through the context menu.
      event->accept();
  }
}

void VEditView::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

void VEditView::insertFromMimeData(const QMimeData*) {}

bool VEditView::canInsertFromMimeData(const QMimeData*) const { return false; }

}  // namespace vorrel::viewer
