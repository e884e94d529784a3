#pragma once

// The ids of the commands that a document window routes to its document
// (zoom, tools, display switches, direction, artists, layers, page setup,
// undo and redo with their history), and the state a command's menu item
// or button shows.

#include "platform/command_ids.h"

namespace vorrel {

enum DocumentCommand : CommandId {
  kDocCmdZoomIn = 32781,
  kDocCmdZoomOut = 32782,
  kDocCmdSwitchView = 32791,
  kDocCmdPageLayout = 32801,
  kDocCmdSelectPointer = 32820,
  kDocCmdFirstDrawingTool = 32821,  // Free Text Object
  kDocCmdInsertPicture = 32829,
  kDocCmdFirstSpaceTool = 32830,  // Insert Horizontal Space
  kDocCmdLastSpaceTool = 32833,   // Remove Vertical Space
  kDocCmdDirectionTopToBottom = 32834,
  kDocCmdDirectionLeftToRight = 32837,
  kDocCmdCreateLayer = 32851,
  kDocCmdNextLayerWrapping = 32852,
  kDocCmdCenterDiagram = 32854,
  kDocCmdDeleteLayer = 32855,
  kDocCmdImportLayer = 32856,
  kDocCmdLayerProperties = 32857,
  kDocCmdFirstLayerItem = 32860,
  kDocCmdLastLayerItem = 32870,
  kDocCmdAutomaticPagination = 32894,
  kDocCmdFirstHistoryItem = 32901,
  kDocCmdHistoryMore = 32923,
  kDocCmdFitInWindow = 33012,
  kDocCmdNextArtist = 33015,
  kDocCmdFirstArtist = 33016,
  kDocCmdLastArtist = 33026,
  kDocCmdActualSize = 33047,
  kDocCmdShowGrid = 33048,
  kDocCmdShowPageBreaks = 33049,
  kDocCmdPreviousLayer = 33157,
  kDocCmdNextLayer = 33158,
  kDocCmdSnapToGrid = 33221,
  kDocCmdNothing = 33374,
  kDocCmdPageSetupAllLayers = 33378,
  kDocCmdPageSetupCurrentLayer = 33379,
  kDocCmdShowLockedBoxes = 33398,
  kDocCmdImportSingleLayer = 33413,
  kDocCmdServerUpdate = 57610,
  kDocCmdUndo = 57643,
  kDocCmdRedo = 57644,
};

struct CommandState {
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
};

}  // namespace vorrel
