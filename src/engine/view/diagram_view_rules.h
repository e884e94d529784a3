#pragma once

// What the document's diagram view offers for its current object: the
// context menu of each kind of object and the undo action of the fill and
// line colour buttons (0 where a button does not apply).

#include "engine/platform/command_ids.h"

namespace vorrel {

class DiagramObject;

// Menu resources of the context menus.
enum ContextMenuId : int {
  kNoContextMenu = 0,
  kBoxMenu = 107,
  kLineMenu = 138,
  kFreeLineMenu = 177,
  kFreeBoxMenu = 179,  // also the closed free polygon's
  kDeploymentHeaderMenu = 237,
  kDeploymentTableMenu = 238,
  kDescriptionLabelMenu = 292,
  kOleObjectMenu = 300,
  kDiagramMenu = 170,
  kSuperHeaderMenu = 412,
  kSuperHeaderWithHeaderMenu = 413,
};

// The fill and line colour buttons of the formatting tool bar.
inline constexpr CommandId kCmdFillColorButton = 33213;
inline constexpr CommandId kCmdLineColorButton = 33214;

int GetContextMenuId(const DiagramObject* current);
// The undo action of the colour button on the object: box 3, free shape
// 36, free line 37 (the fill only for a closed polygon), connector line 46
// (the line colour only), deployment object with a selected header 26.
int GetColorButtonAction(CommandId button, const DiagramObject* current);
// The fill button takes a box, a free shape, a closed free polygon or a
// deployment object with a selected header; the line button a box, a
// connector line, a free shape or a free line.
bool IsColorButtonEnabled(CommandId button, const DiagramObject* current);

}  // namespace vorrel
