#include "viewer/ui/v_edit_view.h"

#include "platform/string_table.h"
#include "script/ui/editor_command_ids.h"

#include <QKeyEvent>
#include <QMenu>

namespace vorrel::viewer {

VEditView::VEditView(QWidget* parent) : EditView(parent) { SetReadOnlyMenu(1); }

std::unique_ptr<QMenu> VEditView::BuildEditorMenu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("menu%1").arg(kReadOnlyEditorMenuId));
  if (const std::optional<MenuResource> resource = LoadMenuResource(kReadOnlyEditorMenuId))
    for (const MenuResourceItem& popup : resource->items)
      if (popup.kind == MenuResourceItem::Kind::kPopup) FillEditorMenu(*menu, popup.items);
  return menu;
}

void VEditView::FillEditorMenu(QMenu& menu, const std::vector<MenuResourceItem>& items) {
  for (const MenuResourceItem& item : items) {
    switch (item.kind) {
      case MenuResourceItem::Kind::kSeparator:
        menu.addSeparator();
        break;
      case MenuResourceItem::Kind::kPopup:
        FillEditorMenu(*menu.addMenu(LoadResourceString(item.caption)), item.items);
        break;
      case MenuResourceItem::Kind::kCommand:
        // The zoom steps are named by their own string ids.
        AddEditorMenuAction(menu, static_cast<int>(item.command),
                            LoadResourceString(item.caption > 0 ? item.caption : static_cast<int>(item.command)));
        break;
      case MenuResourceItem::Kind::kList:
        break;
    }
  }
}

void VEditView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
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
