/*
 * Maps the current object's kind to a menu and to a colour button's undo action. Kind alone is not
 * enough for three cases: closed polygons count as shapes, tables depend on a selected header, and
 * description labels have their own menu. The enabled state is derived from the action, so the two
 * must be changed together.
 */
#include "engine/view/diagram_view_rules.h"

#include "engine/model/deployment_table.h"
#include "engine/model/free_line.h"
#include "engine/model/free_shape.h"
#include "engine/model/line_attributes.h"
#include "engine/view/undo_step.h"

namespace vorrel {

namespace {

bool IsClosedPolygon(const DiagramObject* object) {
  // The cast gives null for a null object or one of another class, so both helpers answer false
  // for these.
  const auto* line = dynamic_cast<const FreeLine*>(object);
  return line && line->GetAttributes().GetKind() == LineAttributes::kKindPolygon;
}

bool HasSelectedHeader(const DiagramObject* object) {
  const auto* table = dynamic_cast<const DeploymentTable*>(object);
  return table && table->GetSelectedHeader() != nullptr;
}

}  // namespace

int GetContextMenuId(const DiagramObject* current) {
  if (!current) return kDiagramMenu;
  switch (current->GetKind()) {
    case kBoxKind:
      return kBoxMenu;
    case kConnectorLineKind:
      return kLineMenu;
    case kFreeShapeKind: {
      const auto* shape = dynamic_cast<const FreeShape*>(current);
      return shape && shape->IsDescriptionLabel() ? kDescriptionLabelMenu : kFreeBoxMenu;
    }
    case kFreeLineKind:
      return IsClosedPolygon(current) ? kFreeBoxMenu : kFreeLineMenu;
    case kDeploymentTableKind: {
      const auto* table = dynamic_cast<const DeploymentTable*>(current);
      const bool header = HasSelectedHeader(current);
      // Super headers are sorted out first; the return below then serves only the other tables.
      if (table && table->IsSuperHeader()) return header ? kSuperHeaderWithHeaderMenu : kSuperHeaderMenu;
      return header ? kDeploymentHeaderMenu : kDeploymentTableMenu;
    }
    case kOleObjectKind:
      return kOleObjectMenu;
    default:
      // The title box has no menu.
      return kNoContextMenu;
  }
}

int GetColorButtonAction(CommandId button, const DiagramObject* current) {
  if (!current || (button != kCmdFillColorButton && button != kCmdLineColorButton)) return 0;
  const bool fill = button == kCmdFillColorButton;
  switch (current->GetKind()) {
    case kBoxKind:
      return kUndoBoxProperty;
    case kFreeShapeKind:
      return kUndoFreeBoxProperty;
    case kFreeLineKind:
      // Groups as (not fill, or closed polygon): the line button applies to any free line, while
      // fill on an open one gives 0.
      return !fill || IsClosedPolygon(current) ? kUndoFreeLineProperty : 0;
    case kConnectorLineKind:
      return fill ? 0 : kUndoLineProperty;
    case kDeploymentTableKind:
      // The button is not looked at here, so the line button also gets the table action;
      // IsColorButtonEnabled has to rule that out.
      return HasSelectedHeader(current) ? kUndoChangeTableProperty : 0;
    default:
      return 0;
  }
}

bool IsColorButtonEnabled(CommandId button, const DiagramObject* current) {
  if (!current) return false;
  // Needed because the action for a table with a selected header is nonzero for both buttons.
  if (button == kCmdLineColorButton && current->GetKind() == kDeploymentTableKind) return false;
  return GetColorButtonAction(button, current) != 0;
}

}  // namespace vorrel
