#pragma once

// The private messages that views, frames, tool windows, property pages and
// the view controller exchange through the message bus. The numbers are fixed:
// the control's window and the shared views answer the same numbers.
// Each number means one thing: a window that dispatches by number cannot
// tell two meanings of one number apart (the check at the end keeps them
// distinct).

#include <iterator>

namespace vorrel {

using MessageId = unsigned int;

// A menu command sent to the window that owns it: wParam the command id
// (platform/command_ids.h).
inline constexpr MessageId kMsgCommand = 0x111;
// Asks a window to close, as its close button does.
inline constexpr MessageId kMsgClose = 0x010;

// --- Pickers, property pages and their dialogs --------------------------
inline constexpr MessageId kMsgStylePicked = 0x801;           // picker bar -> page -> dialog: wParam index (page adds its family in lParam)
inline constexpr MessageId kMsgCreateFontPanel = 0x803;       // a page to itself at initialisation
inline constexpr MessageId kMsgPaletteColorPicked = 0x804;    // palette popup -> colour button -> parent (wParam control id)
inline constexpr MessageId kMsgSetScrollSizes = 0x805;        // controller -> diagram view: wParam cx, lParam cy
inline constexpr MessageId kMsgDragStarted = 0x806;           // picker bar -> page: wParam index, lParam drag image list
inline constexpr MessageId kMsgDragEnded = 0x807;             // release the pressed picker button
inline constexpr MessageId kMsgGetActiveDocument = 0x808;     // -> main frame: lParam points to a document pointer to fill
inline constexpr MessageId kMsgDrop = 0x80B;                  // structure tool window to itself: wParam key flags
inline constexpr MessageId kMsgGetPickedVariant = 0x810;      // -> page: stores the chosen style index at lParam

// --- Main frame, child frame and the script editor ----------------------
inline constexpr MessageId kMsgSyntaxWarnings = 0x811;        // -> frame: wParam 1 and lParam the warning text, or 0, 0 to refresh
inline constexpr MessageId kMsgWarningLineChosen = 0x812;     // warning panel -> main frame -> active child frame
inline constexpr MessageId kMsgApplyScript = 0x813;           // -> editor: compile its text into the diagram (often posted)
inline constexpr MessageId kMsgSelectionBroadcast = 0x814;    // -> every tool window: wParam selected count, lParam current object
inline constexpr MessageId kMsgCheckToggled = 0x815;          // check-box list -> parent: wParam new state, lParam row
inline constexpr MessageId kMsgSetModified = 0x816;           // page -> dialog: wParam 1 enables Apply, 0 disables it
inline constexpr MessageId kMsgSelectionChanged = 0x817;      // selection -> frame: broadcast the new selection
inline constexpr MessageId kMsgEnablePage = 0x818;            // -> page: wParam 1 enables, 0 disables its children
inline constexpr MessageId kMsgPatternChosen = 0x819;         // pattern combo -> parent
inline constexpr MessageId kMsgLineStyleChosen = 0x81A;       // line style combo -> parent
inline constexpr MessageId kMsgStatusText = 0x81B;            // -> main frame: wParam string id (-1 clears), lParam value
inline constexpr MessageId kMsgRefresh = 0x81C;               // -> every view and tool window: wParam 1 before, 0 after a change
inline constexpr MessageId kMsgToggleCollapse = 0x81D;        // -> editor or outline: lParam box id or row
inline constexpr MessageId kMsgRebuildAndRedraw = 0x81E;      // -> outline view
inline constexpr MessageId kMsgEnablePickerButtons = 0x81F;   // -> style page: wParam button or -1, lParam enable flag
inline constexpr MessageId kMsgBoxUnderCursor = 0x820;        // query: returns the box type, lParam receives the box
inline constexpr MessageId kMsgDiagramChanged = 0x821;        // -> diagram view: lay the layer out again and redraw
inline constexpr MessageId kMsgPublishToHtml = 0x822;         // -> active child frame
inline constexpr MessageId kMsgPrintAllLayers = 0x823;        // -> active child frame: wParam 1 diagram, 2 editor, 3 outline
inline constexpr MessageId kMsgMarkerMenu = 0x824;            // diagram view to itself: open a box marker's menu
inline constexpr MessageId kMsgDataTip = 0x825;               // -> diagram view: wParam tip kind (0 hides), lParam box index
inline constexpr MessageId kMsgLayerChosen = 0x826;           // layers combo -> main frame: wParam layer index
inline constexpr MessageId kMsgLayersChanged = 0x827;         // -> frame: refill the layers box
inline constexpr MessageId kMsgViewSelectionChanged = 0x828;  // selection -> diagram view: follow the current object
inline constexpr MessageId kMsgAfterLayout = 0x829;           // -> diagram view: embedded items follow the new layout
inline constexpr MessageId kMsgEditObjectText = 0x82A;        // diagram view to itself after a double click
inline constexpr MessageId kMsgDeleteMarkedBoxLines = 0x82B;  // -> editor: boxes about to be deleted
inline constexpr MessageId kMsgShowPaneView = 0x82C;          // -> main frame: wParam the view to show in the right pane
inline constexpr MessageId kMsgRefreshBoxRow = 0x82D;         // -> data view: wParam box index
inline constexpr MessageId kMsgGetColumnKind = 0x82E;         // -> data view: wParam column, lParam receives the kind
inline constexpr MessageId kMsgRestoreEntryBar = 0x82F;       // -> data view: lParam text or null
inline constexpr MessageId kMsgActivatePane = 0x830;          // -> child frame: wParam pane column
inline constexpr MessageId kMsgSplitterMoved = 0x831;         // splitter -> child frame
inline constexpr MessageId kMsgLayerSwitched = 0x832;         // controller -> data view: reload for the new layer
inline constexpr MessageId kMsgSelectCellAt = 0x833;          // -> data grid: lParam points to a point
inline constexpr MessageId kMsgShowInfoPage = 0x835;          // -> box information window: wParam page, lParam insert kind
inline constexpr MessageId kMsgZoomTo = 0x836;                // -> main frame: wParam percent, 1 fits the window
inline constexpr MessageId kMsgZoomChanged = 0x837;           // -> main frame / tool bar: wParam percent
inline constexpr MessageId kMsgShowWelcome = 0x838;           // -> main frame
inline constexpr MessageId kMsgSpinSetValue = 0x83B;          // -> spinner: wParam value
inline constexpr MessageId kMsgSpinGetValue = 0x83C;          // -> spinner: lParam points to an int
inline constexpr MessageId kMsgSpinReadOnly = 0x83D;          // -> spinner: wParam flag
inline constexpr MessageId kMsgSpinChanged = 0x83E;           // spinner -> parent: wParam control id
inline constexpr MessageId kMsgSpinRedisplay = 0x83F;         // -> spinner: show the bound value again
inline constexpr MessageId kMsgAlignCommand = 0x840;          // -> main frame: wParam command id
inline constexpr MessageId kMsgDirectiveMenu = 0x842;         // editor to itself after "[" on a blank line

// --- Analyzer and editor requests ----------------------------------------
inline constexpr MessageId kMsgPathRecordingEnded = 0x846;    // -> analyzer view: refresh the path display
inline constexpr MessageId kMsgPathStarted = 0x848;           // -> frame: a new analyzer path was started
inline constexpr MessageId kMsgShowCurrentPath = 0x84A;       // -> diagram view: lParam switch-layer flag
inline constexpr MessageId kMsgRemoveGotoLines = 0x84B;       // -> editor
inline constexpr MessageId kMsgReadOldDataFile = 0x84C;       // -> data reader window
inline constexpr MessageId kMsgBeforeChange = 0x84D;          // -> diagram view: before an undo step
inline constexpr MessageId kMsgUpdateFileName = 0x84E;        // file dialog to itself: wParam control, lParam filter
inline constexpr MessageId kMsgSpinRefresh = 0x84F;           // -> spinner
inline constexpr MessageId kMsgHideAlignBar = 0x850;          // -> main frame
inline constexpr MessageId kMsgPlayAllPaths = 0x851;          // -> analyzer view
inline constexpr MessageId kMsgInstantChart = 0x852;          // -> analyzer view / chart: lParam the chart window
inline constexpr MessageId kMsgDataFieldVisibility = 0x853;   // -> main frame / analyzer view
inline constexpr MessageId kMsgTotalsRefresh = 0x854;         // -> analyzer view: wParam 1 shows stored totals
inline constexpr MessageId kMsgUnregisterWindow = 0x855;      // -> analyzer view: lParam the window
inline constexpr MessageId kMsgSyncStateChanged = 0x856;      // -> main frame: refresh-pending state changed

// --- Colour buttons --------------------------------------------------------
inline constexpr MessageId kMsgColorHot = 0x857;              // popup preview colour changed
inline constexpr MessageId kMsgColorPopupOpened = 0x858;      // wParam the button's current colour
inline constexpr MessageId kMsgColorChoiceEnded = 0x859;      // wParam the button's colour after the choice
inline constexpr MessageId kMsgColorChosen = 0x85A;           // wParam colour (0xFF000000 automatic), lParam button or command id
inline constexpr MessageId kMsgColorCancelled = 0x85B;        // wParam the colour in force again
inline constexpr MessageId kMsgPrintPreview = 0x85C;          // -> main frame: wParam 1 entering, 0 leaving
inline constexpr MessageId kMsgCopyFormatFrom = 0x85D;        // -> page: lParam an attribute snapshot
inline constexpr MessageId kMsgInsertBullet = 0x85F;          // -> editor: wParam bullet style
inline constexpr MessageId kMsgFocusControl = 0x860;          // -> page: wParam control id
inline constexpr MessageId kMsgAfterRebuild = 0x861;          // -> diagram view -> editor: refresh line marks
inline constexpr MessageId kMsgBroadcastSelection = 0x862;    // -> main frame
inline constexpr MessageId kMsgExpandAll = 0x863;             // -> editor
inline constexpr MessageId kMsgToggleShowOutline = 0x864;     // -> editor
inline constexpr MessageId kMsgFieldActivated = 0x867;        // header/footer field -> dialog: wParam control id
inline constexpr MessageId kMsgShowToolBar = 0x868;           // -> main frame: wParam bar index, lParam show flag
inline constexpr MessageId kMsgEnableFillPage = 0x869;        // -> dialog: wParam flag
inline constexpr MessageId kMsgFindNext = 0x86A;              // find window to itself
inline constexpr MessageId kMsgPanelSelectionChanged = 0x86C;  // controller -> editor, analyzer and data views
inline constexpr MessageId kMsgCompilePending = 0x86D;        // -> editor: compile the text not yet applied
inline constexpr MessageId kMsgScrollToObject = 0x86E;        // -> diagram view: lParam object or null
inline constexpr MessageId kMsgEditorClicked = 0x86F;         // -> frame: answered with 1, nothing else
inline constexpr MessageId kMsgSnapshotScript = 0x870;        // -> editor: read the text back before an edit
inline constexpr MessageId kMsgReloadScript = 0x871;          // -> editor: the current layer changed
inline constexpr MessageId kMsgInsertPastedScript = 0x872;    // -> editor: boxes were pasted
inline constexpr MessageId kMsgStoreFormatting = 0x873;       // -> editor: store every box's formatting
inline constexpr MessageId kMsgRegisterWindow = 0x875;        // -> analyzer view: lParam the window
inline constexpr MessageId kMsgGetDefaultCharFormat = 0x877;  // -> editor: lParam the buffer
inline constexpr MessageId kMsgCurrentLayerChanged = 0x879;   // -> frame
inline constexpr MessageId kMsgObjectTextChanged = 0x87A;     // -> editor: rewrite the script of the selected object
inline constexpr MessageId kMsgPathStepShown = 0x87B;         // -> analyzer view
inline constexpr MessageId kMsgGotoLinkCreated = 0x87C;       // -> editor
inline constexpr MessageId kMsgGetPickedIndex = 0x87D;        // -> style page: lParam points to an int
inline constexpr MessageId kMsgPressPickerButton = 0x87E;     // -> style page: wParam index or -1
inline constexpr MessageId kMsgClearScript = 0x87F;           // -> editor
inline constexpr MessageId kMsgDeferredLayout = 0x880;        // chart dialog to itself: lParam the new size
inline constexpr MessageId kMsgReapplyZoom = 0x881;           // -> editor
inline constexpr MessageId kMsgSetSplitRatio = 0x882;         // main frame -> every window: wParam ratio x 100000
inline constexpr MessageId kMsgPreparePrinting = 0x883;       // -> main frame: lParam a page layout or null
inline constexpr MessageId kMsgSplitRatioChanged = 0x884;     // child frame -> main frame: wParam ratio x 100000
inline constexpr MessageId kMsgRestorePaneLayout = 0x886;     // controller -> frame: wParam ratio, lParam orientation
inline constexpr MessageId kMsgSetSplitOrientation = 0x887;   // main frame -> every window: wParam orientation
inline constexpr MessageId kMsgSplitOrientationChanged = 0x888;  // child frame -> main frame: wParam orientation
inline constexpr MessageId kMsgReadOnlyFlags = 0x88B;         // -> box information window: lParam three ints
inline constexpr MessageId kMsgResultRowClicked = 0x88C;      // result list -> its window: wParam row
inline constexpr MessageId kMsgRewriteLink = 0x88D;           // -> editor: lParam a link record
inline constexpr MessageId kMsgScrollBoxIntoView = 0x88E;     // -> diagram view: lParam box
inline constexpr MessageId kMsgApplyPositionLocks = 0x88F;    // -> main frame
inline constexpr MessageId kMsgHelpRequest = 0x890;           // -> focused window, then each parent until one answers
inline constexpr MessageId kMsgDoubleClick = 0x891;           // diagram view -> control: a left double click begins
inline constexpr MessageId kMsgQueryAlive = 0x892;            // answered with 1, nothing else

// --- Beyond the usual range ------------------------------------------------
inline constexpr MessageId kMsgDownloadFinished = 0x893;      // control to itself after a document download
// -> editor: wParam 1 holds back the compile after each box's rewritten
// lines, wParam 0 compiles once if any was held back (an import's boxes).
inline constexpr MessageId kMsgBatchBoxRewrites = 0x894;
inline constexpr MessageId kMsgSelectBoxInEditor = 0x8197;    // -> frame: wParam box number
// Numbers of their own for meanings that once shared one with another
// message: a window that answered both could not tell them apart.
inline constexpr MessageId kMsgLoadPage = 0x895;              // -> property page: reload from lParam (an object or null)
inline constexpr MessageId kMsgEnterCellText = 0x896;         // entry bar -> data view: lParam text or null
inline constexpr MessageId kMsgReloadDefaults = 0x897;        // -> main frame -> structure tool window: defaults changed

// Every message above; a new one goes into this list too.
inline constexpr MessageId kAllWindowMessages[] = {
    kMsgCommand,
    kMsgClose,
    kMsgStylePicked,
    kMsgCreateFontPanel,
    kMsgPaletteColorPicked,
    kMsgSetScrollSizes,
    kMsgDragStarted,
    kMsgDragEnded,
    kMsgGetActiveDocument,
    kMsgDrop,
    kMsgGetPickedVariant,
    kMsgSyntaxWarnings,
    kMsgWarningLineChosen,
    kMsgApplyScript,
    kMsgSelectionBroadcast,
    kMsgCheckToggled,
    kMsgSetModified,
    kMsgSelectionChanged,
    kMsgEnablePage,
    kMsgPatternChosen,
    kMsgLineStyleChosen,
    kMsgStatusText,
    kMsgRefresh,
    kMsgToggleCollapse,
    kMsgRebuildAndRedraw,
    kMsgEnablePickerButtons,
    kMsgBoxUnderCursor,
    kMsgDiagramChanged,
    kMsgPublishToHtml,
    kMsgPrintAllLayers,
    kMsgMarkerMenu,
    kMsgDataTip,
    kMsgLayerChosen,
    kMsgLayersChanged,
    kMsgViewSelectionChanged,
    kMsgAfterLayout,
    kMsgEditObjectText,
    kMsgDeleteMarkedBoxLines,
    kMsgShowPaneView,
    kMsgRefreshBoxRow,
    kMsgGetColumnKind,
    kMsgRestoreEntryBar,
    kMsgActivatePane,
    kMsgSplitterMoved,
    kMsgLayerSwitched,
    kMsgSelectCellAt,
    kMsgShowInfoPage,
    kMsgZoomTo,
    kMsgZoomChanged,
    kMsgShowWelcome,
    kMsgSpinSetValue,
    kMsgSpinGetValue,
    kMsgSpinReadOnly,
    kMsgSpinChanged,
    kMsgSpinRedisplay,
    kMsgAlignCommand,
    kMsgDirectiveMenu,
    kMsgPathRecordingEnded,
    kMsgPathStarted,
    kMsgShowCurrentPath,
    kMsgRemoveGotoLines,
    kMsgReadOldDataFile,
    kMsgBeforeChange,
    kMsgUpdateFileName,
    kMsgSpinRefresh,
    kMsgHideAlignBar,
    kMsgPlayAllPaths,
    kMsgInstantChart,
    kMsgDataFieldVisibility,
    kMsgTotalsRefresh,
    kMsgUnregisterWindow,
    kMsgSyncStateChanged,
    kMsgColorHot,
    kMsgColorPopupOpened,
    kMsgColorChoiceEnded,
    kMsgColorChosen,
    kMsgColorCancelled,
    kMsgPrintPreview,
    kMsgCopyFormatFrom,
    kMsgInsertBullet,
    kMsgFocusControl,
    kMsgAfterRebuild,
    kMsgBroadcastSelection,
    kMsgExpandAll,
    kMsgToggleShowOutline,
    kMsgFieldActivated,
    kMsgShowToolBar,
    kMsgEnableFillPage,
    kMsgFindNext,
    kMsgPanelSelectionChanged,
    kMsgCompilePending,
    kMsgScrollToObject,
    kMsgEditorClicked,
    kMsgSnapshotScript,
    kMsgReloadScript,
    kMsgInsertPastedScript,
    kMsgStoreFormatting,
    kMsgRegisterWindow,
    kMsgGetDefaultCharFormat,
    kMsgCurrentLayerChanged,
    kMsgObjectTextChanged,
    kMsgPathStepShown,
    kMsgGotoLinkCreated,
    kMsgGetPickedIndex,
    kMsgPressPickerButton,
    kMsgClearScript,
    kMsgDeferredLayout,
    kMsgReapplyZoom,
    kMsgSetSplitRatio,
    kMsgPreparePrinting,
    kMsgSplitRatioChanged,
    kMsgRestorePaneLayout,
    kMsgSetSplitOrientation,
    kMsgSplitOrientationChanged,
    kMsgReadOnlyFlags,
    kMsgResultRowClicked,
    kMsgRewriteLink,
    kMsgScrollBoxIntoView,
    kMsgApplyPositionLocks,
    kMsgHelpRequest,
    kMsgDoubleClick,
    kMsgQueryAlive,
    kMsgDownloadFinished,
    kMsgBatchBoxRewrites,
    kMsgSelectBoxInEditor,
    kMsgLoadPage,
    kMsgEnterCellText,
    kMsgReloadDefaults,
};

constexpr bool AllWindowMessagesDistinct() {
  for (const MessageId* a = std::begin(kAllWindowMessages); a != std::end(kAllWindowMessages); ++a)
    for (const MessageId* b = a + 1; b != std::end(kAllWindowMessages); ++b)
      if (*a == *b) return false;
  return true;
}
static_assert(AllWindowMessagesDistinct(), "two window messages share a number");

}  // namespace vorrel
