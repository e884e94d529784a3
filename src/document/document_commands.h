#pragma once

// The ids of the commands that a document window routes to its document
// (zoom, tools, display switches, direction, artists, layers, page setup,
// undo and redo with their history), and the state a command's menu item
// or button shows.

#include "platform/command_ids.h"

namespace vorrel {

enum DocumentCommand : CommandId {
  kCmdDocZoomIn = 32781,
  kCmdDocZoomOut = 32782,
  kCmdSwitchView = 32791,
  kCmdPageLayout = 32801,
  kCmdSelectPointer = 32820,
  kCmdFirstDrawingTool = 32821,  // Free Text Object
  kCmdInsertPicture = 32829,
  kCmdFirstSpaceTool = 32830,  // Insert Horizontal Space
  kCmdLastSpaceTool = 32833,   // Remove Vertical Space
  kCmdDirectionTopToBottom = 32834,
  kCmdDirectionLeftToRight = 32837,
  kCmdCreateLayer = 32851,
  kCmdNextLayerWrapping = 32852,
  kCmdCenterDiagram = 32854,
  kCmdDeleteLayer = 32855,
  kCmdImportLayer = 32856,
  kCmdLayerProperties = 32857,
  kCmdFirstLayerItem = 32860,
  kCmdLastLayerItem = 32870,
  kCmdAutomaticPagination = 32894,
  kCmdFirstHistoryItem = 32901,
  kCmdHistoryMore = 32923,
  kCmdFitInWindow = 33012,
  kCmdNextArtist = 33015,
  kCmdFirstArtist = 33016,
  kCmdLastArtist = 33026,
  kCmdActualSize = 33047,
  kCmdShowGrid = 33048,
  kCmdShowPageBreaks = 33049,
  kCmdPreviousLayer = 33157,
  kCmdNextLayer = 33158,
  kCmdSnapToGrid = 33221,
  kCmdNothing = 33374,
  kCmdPageSetupAllLayers = 33378,
  kCmdPageSetupCurrentLayer = 33379,
  kCmdShowLockedBoxes = 33398,
  kCmdImportSingleLayer = 33413,
  kCmdServerUpdate = 57610,
  kCmdUndo = 57643,
  kCmdRedo = 57644,
};

struct CommandState {
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
};

}  // namespace vorrel
