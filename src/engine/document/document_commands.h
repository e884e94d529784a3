#pragma once

// The ids of the commands that a document window routes to its document
// (zoom, tools, display switches, direction, artists, layers, page setup,
// undo and redo with their history), and the state a command's menu item
// or button shows.

#include "engine/platform/command_ids.h"

namespace vorrel {

enum DocumentCommand : CommandId {
  kDocCmdSetTextToDiagram = 32772,
  kDocCmdClusterLayoutProperties = 32773,
  kDocCmdBoxProperties = 32780,
  kDocCmdLineProperties = 32783,
  kDocCmdTitleProperties = 32784,
  kDocCmdInsertStructure = 32786,  // sent by the structure tool window's drop
  kDocCmdZoomIn = 32781,
  kDocCmdZoomOut = 32782,
  kDocCmdSwitchView = 32791,
  kDocCmdPageLayout = 32801,
  kDocCmdConnections = 32802,  // the main window's own action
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
  kDocCmdFreeLineProperties = 32844,
  kDocCmdFreeBoxProperties = 32845,
  kDocCmdDeleteLayer = 32855,
  kDocCmdImportLayer = 32856,
  kDocCmdLayerProperties = 32857,
  kDocCmdFirstLayerItem = 32860,
  kDocCmdLastLayerItem = 32870,
  kDocCmdFirstAttachmentItem = 32872,
  kDocCmdLastAttachmentItem = 32881,
  kDocCmdMoreAttachments = 32882,
  kDocCmdRebuild = 32886,
  kDocCmdAutomaticPagination = 32894,
  kDocCmdFirstHistoryItem = 32901,
  kDocCmdHistoryMore = 32923,
  kDocCmdInsertTable = 32947,
  kDocCmdInsertNotes = 32970,
  kDocCmdAttachDocument = 32971,
  kDocCmdAttachApplication = 32972,
  kDocCmdAttachUrl = 32973,
  kDocCmdAttachFavorites = 32974,
  kDocCmdDefaultClusterLayouts = 32987,
  kDocCmdAddPalette = 32991,
  kDocCmdNotes = 32996,
  kDocCmdData = 32997,
  kDocCmdAttachment = 32998,
  kDocCmdFitInWindow = 33012,
  kDocCmdLaunchAttachment = 33013,
  kDocCmdNextArtist = 33015,
  kDocCmdFirstArtist = 33016,
  kDocCmdLastArtist = 33026,
  kDocCmdAlignLeft = 33031,
  kDocCmdAlignBottom = 33036,
  kDocCmdActualSize = 33047,
  kDocCmdShowGrid = 33048,
  kDocCmdShowPageBreaks = 33049,
  kDocCmdFind = 33066,
  kDocCmdDescriptionProperties = 33078,
  kDocCmdLoadDataTemplate = 33110,
  kDocCmdAttachBookmark = 33112,
  kDocCmdImportDataFile = 33153,
  kDocCmdNewQuery = 33154,
  kDocCmdRunSavedQuery = 33155,
  kDocCmdManageDataQueries = 33156,
  kDocCmdRefreshAllQueries = 33159,
  kDocCmdPreviousLayer = 33157,
  kDocCmdNextLayer = 33158,
  kDocCmdBoxNumbering = 33212,
  kDocCmdSnapToGrid = 33221,
  kDocCmdVerticalSuperHeader = 33228,
  kDocCmdHorizontalSuperHeader = 33229,
  kDocCmdNothing = 33374,
  kDocCmdPageSetupAllLayers = 33378,
  kDocCmdPageSetupCurrentLayer = 33379,
  kDocCmdShowLockedBoxes = 33398,
  kDocCmdImportSingleLayer = 33413,
  kDocCmdProcessInformation = 33452,
  kDocCmdServerUpdate = 57610,
  kDocCmdUndo = 57643,
  // Output: export, printing and print preview of the five views, the
  // statistics and properties sheets.
  kDocCmdExport = 32803,
  kDocCmdDiagramStatistics = 32805,
  kDocCmdPrintCurrentLayer = 32812,
  kDocCmdPrintEditorScript = 32813,
  kDocCmdPrintOutline = 32814,
  kDocCmdPrintData = 32815,
  kDocCmdPreviewDiagram = 32816,
  kDocCmdPreviewEditor = 32817,
  kDocCmdPreviewOutline = 32818,
  kDocCmdPreviewData = 32819,
  kDocCmdDocumentProperties = 33060,
  kDocCmdPrintBoxInformation = 33107,
  kDocCmdPrintAnalyzer = 33146,
  kDocCmdPreviewAnalyzer = 33147,
  kDocCmdPrintAllLayers = 33151,
  kDocCmdPrintPath = 33152,
  kDocCmdPrintSelectedLayers = 33352,
  kDocCmdPrintSelectedEditors = 33363,
  kDocCmdPrintAllEditors = 33364,
  kDocCmdPrintCurrentEditor = 33366,
  // The Analyzer's commands.
  kDocCmdPlayPath = 33086,
  kDocCmdPlayAllPaths = 33087,
  kDocCmdDeletePath = 33088,
  kDocCmdNextStep = 33115,
  kDocCmdPreviousStep = 33116,
  kDocCmdStepBack = 33117,
  kDocCmdStartNewPath = 33118,
  kDocCmdStopAnalysis = 33120,
  kDocCmdKeepPath = 33121,
  kDocCmdDeleteAllPaths = 33122,
  kDocCmdGenerateAllPaths = 33123,
  kDocCmdToggleWalkPanel = 33127,
  kDocCmdStartEndBoxes = 33128,
  kDocCmdProbabilities = 33130,
  kDocCmdDataFieldVisibility = 33131,
  kDocCmdTerminationCondition = 33137,
  kDocCmdWhatIf = 33145,
  // The path tree's Merge Paths; no menu or bar of the main window holds it.
  kDocCmdMergePaths = 33163,
  kDocCmdRedo = 57644,
};

struct CommandState {
  bool enabled = true;
  bool checkable = false;
  bool checked = false;
};

}  // namespace vorrel
