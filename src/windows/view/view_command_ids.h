#pragma once

// The command ids that the diagram view answers itself: the clipboard, the
// selection and drawing tools, the box and line commands, stacking order,
// box fitting, descriptions, locked positions, pagination, snap to grid and
// the deployment-table commands. Menus, tool bars and accelerators name the
// commands by these ids; their texts are the strings of the same ids.

#include "engine/platform/command_ids.h"

namespace vorrel {

enum ViewCommand : CommandId {
  // --- Clipboard.
  kCmdEditCopy = 57634,
  kCmdEditCut = 57635,
  kCmdEditPaste = 57637,
  kCmdCopyDiagramMetafile = 33054,

  // --- Selection.
  kCmdSelectAllBoxes = 33050,
  kCmdSelectAllBoxesKey = 33441,
  kCmdSelectAllLines = 33051,
  kCmdSelectAllGotoLines = 33109,
  kCmdSelectAllTables = 33098,
  kCmdSelectUnfittedBoxes = 33052,
  kCmdSelectCluster = 32848,
  kCmdSelectClusterLines = 32849,
  kCmdSelectIncomingLines = 32847,
  kCmdSelectOutgoingLines = 32846,
  kCmdSelectLikeBoxes = 33080,
  kCmdSelectGluedBox = 33053,

  // --- Tools: the pointer, the drawing tools (tool id = command - first),
  // the picture tool, glue and break points.
  kCmdSelectPointer = 32820,
  kCmdFirstDrawingTool = 32821,
  kCmdLastDrawingTool = 32828,
  kCmdInsertPictureTool = 32829,
  kCmdGlueObject = 32840,
  kCmdUnglueObject = 32841,
  kCmdAddBreakPoint = 33010,
  kCmdRemoveBreakPoint = 33011,

  // --- Boxes.
  kCmdInsertBoxPicture = 32887,
  kCmdRemoveBoxPicture = 32889,
  kCmdEditProcessInfo = 33453,
  kCmdConnectRightAngled = 33006,
  kCmdConnectSlanted = 33007,
  kCmdConnectCurved = 33008,
  kCmdGrowToTextProportional = 33038,
  kCmdGrowToTextHorizontal = 33039,
  kCmdGrowToTextVertical = 33040,
  kCmdAdjustToTextProportional = 33041,
  kCmdAdjustToTextHorizontal = 33042,
  kCmdAdjustToTextVertical = 33043,
  kCmdFontToBox = 33044,
  kCmdFontReduceToBox = 33045,
  kCmdFontEnlargeToBox = 33046,
  kCmdHideDescription = 33075,
  kCmdDescriptionLeft = 33076,
  kCmdDescriptionRight = 33077,
  kCmdOptimizeSpace = 33069,
  kCmdLockOff = 33434,
  kCmdLockAbsolute = 33435,
  kCmdLockRelative = 33436,
  kCmdLockToggle = 33440,

  // --- Lines.
  kCmdRemoveGoto = 33091,
  kCmdHideLine = 33101,
  kCmdGlueHead = 33227,
  kCmdEditLineText = 33100,

  // --- Stacking order, diagram and tools.
  kCmdBringToFront = 32838,
  kCmdSendToBack = 32839,
  kCmdAutomaticPagination = 32894,
  kCmdSnapToGrid = 33221,
  kCmdImportLayer = 32856,
  kCmdImportSingleLayer = 33413,

  // --- Deployment tables and super headers.
  kCmdInsertHeader = 32956,
  kCmdInsertTableColumn = 33094,
  kCmdInsertTableRow = 33092,
  kCmdRemoveHeader = 32955,
  kCmdDeleteTableColumn = 33097,
  kCmdDeleteTableRow = 33096,
  kCmdInsertHeaderBefore = 32959,
  kCmdMergeWithNext = 32962,
  kCmdSplitHeader = 32964,
  kCmdUnifyColumns = 32960,
  kCmdUnifyRows = 32961,
  kCmdFitTableToDiagram = 32954,
  kCmdRotateClockwise = 32966,
  kCmdRotateCounterClockwise = 32967,
  kCmdReverseColumns = 32968,
  kCmdReverseRows = 32969,
  kCmdEqualizeSuperHeader = 33234,
  kCmdReverseSuperHeader = 33235,
  kCmdAddSuperHeader = 33231,
  kCmdSyncSuperHeader = 33233,
  kCmdSuperHeaderProperties = 33236,
  kCmdCenterLaneBoxes = 33113,
  kCmdSelectLaneBoxes = 33114,
  kCmdAssociateHierarchy = 32953,
};

// The print commands of the File menu that reach the diagram view (Print
// and Print Direct are kCmdFilePrint and kCmdFilePrintDirect).
enum ViewPrintCommand : CommandId {
  kCmdFilePrintPreview = 57609,
  kCmdPrintCurrentLayer = 32812,
  kCmdPrintAllLayers = 33151,
  kCmdPrintSelectedLayers = 33352,
};

}  // namespace vorrel
