#pragma once

// The editing and rendering engine of one diagram: it owns the layers, the
// selection, the zoom, the mouse tracker and the undo history, lays the
// current layer out again after every change, rebuilds it from its script,
// draws it, and tells the view, the partner views and the frame what
// happened through private messages. It works without any window too: a
// controller with no view, frame or partner views reads, lays out and draws
// a document on its own (the template preview).

#include "engine/model/layer_views.h"
#include "engine/model/selection.h"
#include "engine/model/view_zoom.h"
#include "engine/platform/critical_section.h"
#include "engine/platform/message_target.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_manager.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace vorrel {

class AnalysisData;
class AnalyzerBase;
class Box;
class CDC;
class DataViewBase;
class DiagramModel;
class DropQuestions;
class EditorPartner;
class FocusWindow;
class LayerList;
class LinkEntry;
class ObjectList;
class ToolWindow;
class UserNotice;
class ViewWindow;
struct Rect;

class ViewController final : public LayerViews {
 public:
  // Set by the reader of a document converted from the previous major
  // version; its save asks before overwriting it.
  static constexpr quint16 kConvertedDocumentFlag = 0x1;
  // The zoom steps of the view's zoom commands stay within these.
  static constexpr int kMinStepPercent = 10;
  static constexpr int kMaxStepPercent = 200;

  // The view state words that the settings an imported document brings
  // set, so that the fix-up after loading keeps them: settings brought at
  // all, an orientation, a split ratio, a zoom percent.
  enum ViewStateWord { kImportedSettingsWord, kImportedOrientationWord, kImportedSplitRatioWord, kImportedZoomWord };

  // Ends in Reset: a new controller has exactly one empty layer.
  ViewController();
  // Releases what undo steps hold, then the undo history, the tracker, the
  // layers, the selection and the lock, in that order.
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // --- Wiring and accessors.
  // The diagram view; also the tracker's.
  void SetViewWnd(ViewWindow* view);
  ViewWindow* GetViewWnd() const override { return m_viewWnd; }
  // The partner views, set when the child frame has made them. A view that
  // is destroyed is no longer reached.
  void SetEditView(EditorPartner* view);
  void SetDataView(DataViewBase* view);
  void SetAnalyzerView(AnalyzerBase* view);
  EditorPartner* GetEditView() const override;
  DataViewBase* GetDataView() const override;
  AnalyzerBase* GetAnalyzerView() const;
  // The window that hears of the controller's changes: the notification
  // window when one is set, else the program's main window.
  MessageTarget* GetFrame() const override;
  void SetFrame(MessageTarget* frame) { m_frame = frame; }
  // The program's main window, set by the shell at start-up.
  static MessageTarget* GetMainWindow();
  static void SetMainWindow(MessageTarget* window);
  // How the controller's failures reach the user; none for a controller
  // without windows.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  LayerList& GetLayerList() { return *m_layers; }
  const LayerList& GetLayerList() const { return *m_layers; }
  ViewZoom& GetZoom() { return m_zoom; }
  Selection& GetSelection() { return m_selection; }
  MouseTracker& GetTracker() { return m_tracker; }
  UndoManager& GetUndoManager() { return m_undo; }
  // The layer list's analyzer data.
  AnalysisData& GetPathList();
  // The current layer: the one the view shows and edits.
  DiagramModel* GetModel() const;

  // After an Editor edit or a paste, before RefreshModel.
  void SetNeedsRebuild();
  int IsModelChanged() const { return m_modelChanged; }
  // The layer changed outside the Editor: the next apply rebuilds it.
  void MarkModelChanged() { m_modelChanged = 1; }
  // Set by every Editor edit; saving then applies the Editor text first.
  int IsRefreshPending() const { return m_refreshPending; }
  void SetRefreshPending(int pending) { m_refreshPending = pending; }
  void EnableDrawing(int enabled) { m_drawingEnabled = enabled; }
  int IsDrawingEnabled() const { return m_drawingEnabled; }
  // While non-zero, RelayoutAndRedraw does nothing.
  void SetLayoutSuspended(int suspended) { m_layoutSuspended = suspended; }
  int IsLayoutSuspended() const { return m_layoutSuspended; }
  // The window the user worked in last; it takes the focus unless it has it.
  void SetActiveWindow(FocusWindow* window);
  FocusWindow* GetActiveWindow() const { return m_activeWindow; }
  int GetAnalyzerMode() const { return m_analyzerMode; }
  void SetAnalyzerMode(int mode) { m_analyzerMode = mode; }
  int GetAnalyzerEditPermission() const { return m_analyzerEditPermission; }
  void SetAnalyzerEditPermission(int permission) { m_analyzerEditPermission = permission; }
  int GetSimulationState() const { return m_simulationState; }
  void SetSimulationState(int state) { m_simulationState = state; }
  int GetEditorColouring() const { return m_editorColouring; }
  quint16 GetDocumentFlags() const { return m_documentFlags; }
  void SetDocumentFlags(quint16 flags) { m_documentFlags = flags; }
  int GetViewStateWord(ViewStateWord word) const { return m_viewState[word]; }
  void SetViewStateWord(ViewStateWord word, int value) { m_viewState[word] = value; }
  // The previous-version style file to import once the script is applied.
  void SetStyleImport(const QString& path);
  int IsStyleImportPending() const { return m_styleImportPending; }
  const QString& GetStylePath() const { return m_stylePath; }

  // No Editor text waiting, no Analyzer on, nothing running; an Editor
  // that exists must show.
  bool IsIdle() const;
  bool CanUndo() const { return m_undo.CanUndo(); }
  bool CanRedo() const { return m_undo.CanRedo(); }

  // --- Core services.
  // Before an edit: the view closes what is active in place, then the undo
  // manager records the step. Null when nothing was recorded.
  UndoStep* RecordUndo(int action, int oldValue, ObjectList* target, int x, int y, int newValue, const QString& text);
  UndoStep* RecordUndo(const UndoRequest& request);
  // Before an object's text becomes newText: a box's step keeps its script
  // lines alone, through the Editor; any other object's, or a box's the
  // Editor cannot keep so, a record of the layer (its script first, unless
  // withScript is false) or of its list.
  void RecordTextChange(DiagramObject* object, const QString& newText, int action, bool withScript = true);
  // The action code undone or redone, 0 when there was none; outValue takes
  // the step's value (-1 before).
  int UndoRedo(int* outValue, int redo);
  // Lays the current layer out from startBox (everything for null), lets
  // the lines take their texts, updates the page extent and repaints.
  void RelayoutAndRedraw(Box* startBox) override;
  // Lays the layer out, lets moveBoxes give boxes moves by where they came
  // to stand, and lays it out again when it says it moved any. Only the
  // box places of the first layout are read then, so its routes are
  // finished only when it stays.
  void RelayoutWithBoxMoves(const std::function<bool()>& moveBoxes);
  // Rebuilds the current layer from its statements, lays it out when that
  // changed it, and hands its warnings to the frame.
  void RefreshModel();
  // RefreshModel's end without the rebuild, for a layer built from its
  // statements and laid out since they were last changed (a script just
  // opened): the views hear of the rebuild and the warnings go to the frame.
  void FinishBuiltLayer();
  // The scroll size of the zoomed pages to the view.
  void UpdateViewExtent();
  // The pages the current layer's content needs; the view hears when that
  // changed.
  void UpdatePageExtent();
  // The partner views hear that the selection changed.
  void NotifyPanels();
  // After every change of the current layer: selection, zoom, tracker and
  // page layout follow it.
  void AttachCurrentModel();

  // What lays a layer out, starting at a box or, with null, everywhere.
  using LayoutRunner = std::function<void(DiagramModel& model, Box* startBox)>;
  // An empty runner puts the layout engine back.
  static void SetLayoutRunner(LayoutRunner runner);

  // --- Layers.
  void CreateLayer();
  void DeleteCurrentLayer();
  // Deletes layers until one is left, empties it and renumbers the
  // references from 1.
  void RemoveAllButOneLayer();
  void SwitchToLayer(int index);
  // Nothing for null.
  void SwitchToLayerObject(DiagramModel* model);
  // While one is open, switching layers leaves the Editor's text alone: for
  // a pass that only reads the layers and comes back to the current one.
  // When the last one closes, the Editor reloads only if the layer then
  // current is not the one it shows.
  class EditorTextHold {
   public:
    explicit EditorTextHold(ViewController& controller);
    ~EditorTextHold();
    EditorTextHold(const EditorTextHold&) = delete;
    EditorTextHold& operator=(const EditorTextHold&) = delete;

   private:
    ViewController& m_controller;
  };
  // Empties the document for reuse: no undo history, one empty layer.
  void ClearDiagram();
  void Reset();

  // --- Script.
  // Compiles the current layer's pending script text and rebuilds the layer,
  // imports a waiting style file, and lays the layer out.
  void ApplyScript();
  // ApplyScript's end, for a layer whose boxes are built from its script
  // already: the waiting style file, and the layout.
  void LayOutAppliedScript();
  void SetScriptAndApply(const QString& text);
  // Shows "Error on import STY" when the style file could not be imported.
  void ImportStyleFile();
  // The "!" that hides the lines a box of the current layer leads to goes
  // into its script line, or comes out, through the Editor when it does
  // that itself, else in the layer's script text, which is then compiled
  // and the layer refreshed.
  void ToggleIncomingLineMarker(Box* box);

  // --- Drawing.
  // The mapping of the render mode: the zoom's isotropic extents on screen;
  // while printing, the page's header, footer and frame, then the current
  // tile mapped onto the page body and clipped to it (PageLayout).
  void PrepareOutputDC(CDC* dc);
  // The current layer, then the page connectors when the page options print
  // them (they exist once a print, preview or export paginated the
  // diagram), then, on screen, the selection's marks.
  void Draw(CDC* dc, const Rect& rect);

  // --- Zoom and the child frame's split.
  // Steps the zoom, staying within 10 and 200 percent; nothing when it does
  // not change.
  void ZoomBy(int delta);
  // Fit in Window: the zoom at which the layer's pages fill the view's
  // client area, at most largestPercent and, for pages too large to fit
  // at 1 %, below 1 % (or 1 % where belowOnePercent is false, as the
  // control's zoom box has it); the view scrolls back to the pages' start
  // and is drawn again. The percent the zoom then reports is returned; the
  // zoom stays where the page area or the client area is empty.
  int FitInWindow(int largestPercent, bool belowOnePercent = true);
  void SetSplitRatio(float ratio);
  float GetSplitRatio() const;
  void SetSplitOrientation(int orientation);
  int GetSplitOrientation() const;
  // After a document was read or made from a template: the split and zoom
  // it stored go to the frame.
  void FixUpZoomAfterLoad();

  // --- Tool windows.
  // The modeless window of the id for the current object, made when it is
  // not open; null for an id without a window class.
  ToolWindow* ShowToolWindow(int id);

  // --- The document stream: the controller's part.
  // Before the layers are written: the zoom goes into the stored zoom.
  void PrepareWrite();
  // Takes over the layers of a document that was read (the first one
  // current) and brings a document of an older version up to date: the
  // stored zoom, the layer numbers, the split and zoom of the frame, and
  // the stored colours of the current layer's objects.
  void ReadDocument(std::unique_ptr<LayerList> layers, int fileVersion);
  // Takes over the layers of a new document; the old layers go.
  void SetLayerList(std::unique_ptr<LayerList> layers);

  // --- Services that commands and dialogs call
  // (view_controller_services.cpp).
  // Branches: nothing for null; else the box's branch opens or closes.
  void ToggleCollapse(Box* box);
  void ExpandAllBoxes();
  // Every layer with collapsed boxes, without undo steps; the current layer
  // stays current.
  void ExpandAllBoxesOnAllLayers();
  // The whole diagram, or only the selected top-level structures that are
  // not yet in that direction (the layer's own direction then stays).
  void SetDiagramDirection(int direction, int recordUndo);
  // A layout shape for every selected box whose type accepts it; the loop
  // shapes 39 to 43 suit every box.
  void SetShapeOfSelectedBoxes(int shape);
  void ApplyArtist(int artist);
  // Moves the diagram sideways to the middle of the pages it spans; boxes
  // of deployment tables move only with their table.
  void CenterDiagram();
  // The path highlights of every layer's boxes and lines go.
  void ClearPathMarks();
  // While the Analyzer records: the box joins the current path and, with
  // select, becomes the selection. 1 when selected.
  int AddBoxToPath(Box* box, int select);
  // Makes the path current; 1 when a step of it lies on the current layer.
  int PathTouchesCurrentLayer(int pathIndex);
  // What the view keeps while it prints an Analyzer path.
  struct AnalyzerPrintFlags {
    int printPathOnly = 0;
    int printCancelled = 0;
  };
  // Sends the view a print command for every layer the current path
  // touches: the print dialog for the first, direct printing for the rest.
  void PrintAnalyzerPath(AnalyzerPrintFlags& flags);
  // The rectangle of the current layer as an enhanced metafile on a white
  // background, written to fileName when one is given; the bytes. A file
  // name ending in ".svg" gets the drawing as SVG instead.
  QByteArray RenderToMetafile(const QString& fileName, const Rect& rect, int oldStyle);
  // The same drawing as SVG, the form in which this desktop's clipboards
  // and drawing programs exchange drawings.
  QByteArray RenderToSvg(const Rect& rect);
  // The metafile's drawing on any device context: the render mode is the
  // metafile's for the duration, also when drawing fails.
  void RenderMetafileContent(CDC* dc, const Rect& rect);
  // "L0001", "L0002", ... from the layer list's label counter.
  QString NewLabelName();
  void DecreaseLayerCounter(int n);
  // The page layout turns to the orientation of the current layer's pages.
  void SyncPageOrientation();
  // 1 when both sizes lie the same way (upright or sideways).
  static int SameOrientation(int w1, int h1, int w2, int h2);
  // The last script line of the box's block; depth receives the box's depth.
  int GetScriptBlockEnd(Box* box, int* depth, int byBoxes);
  void SelectBoxInEditor(int boxNumber);
  void NotifyMainWindowRefresh();
  void ReloadEditorAndRefreshAll();

  // --- Locked boxes around an operation that rearranges the whole diagram
  // (view_controller_locks.cpp).
  // Every locked box is marked to be locked relatively again afterwards; 1
  // when some box is locked absolutely.
  int MarkLockedBoxes();
  // Asks (string 240) whether absolutely locked boxes may become relatively
  // locked when there are any; 0 when the user declines, with no lock
  // changed. Otherwise, unless keepLocks, the locks are switched off; 1.
  int UnlockAbsoluteLocks(int keepLocks);
  // The boxes marked by MarkLockedBoxes whose lock is off are locked
  // relatively again.
  void ReapplyRelativeLocks();

  // --- Locked positions (view_controller_drops.cpp).
  // The Locked Position commands: Off, Absolute or Relative for every
  // selected box, with an undo step and a new layout. Nothing without a
  // current object.
  void SetPositionLockOfSelection(int commandId);
  // The box becomes relatively locked at its place of now.
  void SetRelativeLock(Box* box);
  // After a drag: selected locked boxes and every relatively locked box
  // keep their centre as their locked position; 1 when some box changed.
  int StoreLockedPositions();
  // The mode the lock toggle would set: 0 when every selected box is
  // locked (the toggle unlocks), else 1 (Absolute).
  int GetLockToggleMode();
  // 1 when a selected box is not locked, or when nothing is selected and
  // the current object is a hidden box; the Locked Position button shows
  // its check mark only while this is 0.
  int AnySelectedBoxUnlocked() const;

  // --- Dropped files (view_controller_drops.cpp).
  // A file dropped on the diagram at a point in diagram units: a document
  // opens or is attached, a picture becomes a box's background, an
  // attachment or a new picture, another file is attached to a box.
  void DropFile(Point point, const QString& path);
  // The questions of a drop on a box: the id of the chosen button, 2 for
  // Cancel. Without a question window the drop is cancelled.
  int AskDocumentDrop(const QString& path);
  int AskPictureDrop(const QString& path);
  void SetDropQuestions(DropQuestions* questions) { m_dropQuestions = questions; }

  // --- Layers of another document (view_controller_import.cpp).
  // The layers of a document stream as the document reader gives them; null
  // for a stream that is not a sound document. The document hands it in
  // (document/layer_file_import.h).
  using DocumentLayersReader = std::function<std::unique_ptr<LayerList>(const QByteArray& contents)>;
  // Reads the layers of the document file at path into this one (see
  // ImportLayers); the file is only read. A file that is not a document,
  // is damaged or has no "Contents" stream changes nothing and shows
  // "Unable to Read the File."; 0 then, else 1.
  int ImportDocumentFile(const QString& path, int renumber, int mark, const DocumentLayersReader& read);
  // The layers of a document stream: the first replaces the current layer
  // (keeping its reference with renumber), the others are appended with
  // references after the largest one; renumber 0 keeps the source
  // references, mark 1 leaves the imported layers marked. Every layer then
  // has the data fields of all. 0, with nothing changed, for a stream that
  // is not a sound document.
  int ImportLayers(const QByteArray& contents, int renumber, int mark, const DocumentLayersReader& read);
  // which -1, before an import: the positions of all other layers, their
  // import marks cleared. which n: the n-th marked layer is unmarked, takes
  // the reference and its position is appended.
  void CollectImportLayers(std::vector<int>& numbers, const QString& reference, int which);
  // After an import: links in the imported layers (those not in existing)
  // to a layer that came with them are rewritten by the Editor to its new
  // reference.
  void RelinkImportedLayers(const std::vector<int>& existing);
  // The first non-empty reference equal to the link's target; -1 when none.
  static int FindSourceReference(const LinkEntry& item, const QStringList& refs);

 private:
  QByteArray RenderToEnhancedMetafile(const Rect& rect);
  void SendToView(MessageId id, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void PostToView(MessageId id) const;
  void InvalidateView() const;
  void ClearSelection();
  // After the layer was (or was not) rebuilt: changed lays it out.
  void FinishRefresh(DiagramModel& model, int changed);
  void ShowCurrentLayer();
  void ApplyLayerZoom(const DiagramModel& model);
  // RelayoutAndRedraw with run laying the layer out.
  void Relayout(Box* startBox, const std::function<void(DiagramModel&)>& run);

  // Member order is construction order; destruction runs backwards.
  QString m_stylePath;
  CriticalSection m_lock;
  ViewZoom m_zoom;
  Selection m_selection;
  std::unique_ptr<LayerList> m_layers;
  MouseTracker m_tracker;
  UndoManager m_undo;

  std::array<int, 4> m_viewState{};
  int m_layoutSuspended = 0;
  int m_drawingEnabled = 1;
  int m_modelChanged = 0;
  int m_refreshPending = 0;
  int m_styleImportPending = 0;
  int m_analyzerEditPermission = 0;
  int m_analyzerMode = 0;
  int m_simulationState = 0;
  int m_editorColouring = 1;
  // The open EditorTextHold objects, and the layer the Editor showed when
  // the first one opened.
  int m_editorTextHolds = 0;
  const DiagramModel* m_editorTextLayer = nullptr;
  MessageTarget* m_frame = nullptr;
  ViewWindow* m_viewWnd = nullptr;
  TargetRef m_editView;
  TargetRef m_analyzerView;
  TargetRef m_dataView;
  FocusWindow* m_activeWindow = nullptr;
  quint16 m_documentFlags = 0;
  UserNotice* m_notice = nullptr;
  DropQuestions* m_dropQuestions = nullptr;
};

}  // namespace vorrel
