#pragma once

// The commands the Editor view answers: its formatting, clipboard, zoom,
// spelling, printing and outline commands, and its two context menus.
// Menus, tool bars and the main window name them by these ids.

#include "engine/platform/command_ids.h"

namespace vorrel {

enum EditorCommand : CommandId {
  // --- Formatting.
  kCmdEditorBold = 33173,
  kCmdEditorItalic = 33174,
  kCmdEditorUnderline = 33175,
  kCmdEditorColor = 33176,
  kCmdEditorBullets = 33177,
  kCmdFirstBulletStyle = 33204,
  kCmdLastBulletStyle = 33211,

  // --- Zoom steps of the context menu's Zoom submenu.
  kCmdFirstEditorZoom = 33196,
  kCmdEditorZoom100 = 33199,
  kCmdLastEditorZoom = 33203,

  // --- Clipboard and selection.
  kCmdEditorCopy = 57634,
  kCmdEditorCut = 57635,
  kCmdEditorPaste = 57637,
  kCmdEditorSelectAllStandard = 57642,
  kCmdEditorSelectAll = 33441,
  kCmdEditorUndo = 57643,
  kCmdEditorRedo = 57644,
  kCmdEditorInsertObject = 57856,

  // --- Outline, spelling and printing.
  kCmdToggleShowOutline = 33215,
  kCmdSpellCheckLayer = 33347,
  kCmdSpellCheckAllLayers = 33348,
  kCmdPrintSelectedEditors = 33363,
  kCmdPrintAllEditors = 33364,
  kCmdPrintCurrentEditor = 33366,
  kCmdEditorFilePrintPreview = 57609,

  // Box Information, Notes: sent to the frame on a side bar double click.
  kCmdBoxNotes = 32996,
};

// The Editor's context menus: the full one and the one of a read-only view.
inline constexpr int kEditorMenuId = 166;
inline constexpr int kReadOnlyEditorMenuId = 475;
// The Editor's help topic.
inline constexpr int kEditorHelpTopic = 276;

}  // namespace vorrel
