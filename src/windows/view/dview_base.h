#pragma once

// The scrolling window that shows one diagram of a document. It embeds the
// diagram's controller for its whole life, draws the current layer through
// it into an off-screen image, maps window pixels to diagram units, zooms
// around the visible centre, runs the Navigator pick mode, turns mouse and
// keyboard input into work for the controller's mouse tracker, and answers
// the small private messages the rest of the system sends a diagram view.

#include "engine/platform/command_ids.h"
#include "engine/platform/critical_section.h"
#include "engine/platform/message_target.h"
#include "engine/platform/view_window.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/data_tip_wnd.h"
#include "windows/widgets/screen_rect.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QClipboard;
class QMenu;
class QPrinter;

namespace vorrel {

class Box;
class CDC;
class ConnectorLine;
class DeploymentTable;
class DeploymentTableList;
class PictureList;
class UserNotice;
class DiagramObject;
struct ProcessInfoChange;
struct TextContent;

class DropQuestions;

class DviewBase : public QAbstractScrollArea, public ViewWindow, public MessageTarget {
  Q_OBJECT

 public:
  // Flags of the mouse handlers, as the tracker and the selection read them.
  static constexpr int kLeftButtonFlag = 0x1;
  static constexpr int kRightButtonFlag = 0x2;
  static constexpr int kShiftFlag = 0x4;
  static constexpr int kControlFlag = 0x8;
  // Pixels of one scroll-bar line step, and of one wheel message.
  static constexpr int kLineStepX = 96;
  static constexpr int kLineStepY = 48;
  // Cursor table entries of the Navigator pick and of the Analyzer's path
  // recording.
  static constexpr int kNavigatorCursor = 29;
  static constexpr int kPathRecordingCursor = 30;

  explicit DviewBase(QWidget* parent = nullptr);
  ~DviewBase() override;

  ViewController& GetController() { return m_controller; }
  const ViewController& GetController() const { return m_controller; }
  // The window that hears of the controller's changes.
  MessageTarget* GetFrame() const { return m_controller.GetFrame(); }
  // Runs the text editor for an object; 1 when the text changed. The
  // document's own view edits; the base edits nothing.
  virtual int EditObjectText(DiagramObject* object, TextContent& content) { return 0; }
  // Whether the document is active in place in a container.
  virtual int IsInPlaceActive() const { return 0; }

  // The first scroll sizes from the zoomed diagram; the data tip is made.
  void OnInitialUpdate();
  // Draws the current layer: double-buffered on screen, straight to the
  // device when printing (without the lock and indicator icons).
  void OnDraw(CDC* dc);
  // The whole client area, as OnDraw paints it, into an image.
  QImage RenderClientImage();

  // --- Coordinates and scrolling.
  // Client pixels to diagram units, the scroll position included; the
  // result is also the last cursor point.
  void DeviceToDiagram(Point& point);
  Point GetCursorPoint();
  Point GetLastCursorPoint() const { return m_lastCursorPoint; }
  void CentreOnPoint(Point diagramPoint);
  // Null means the current object; nothing without one. Non-zero when the
  // object's centre is already visible (then nothing scrolls).
  int ScrollToObject(DiagramObject* object);
  void ScrollToPosition(Point position) override;
  // A document just opened shows its first box: from the top-left corner
  // when the box's middle lies within the first screen, else scrolled so that the box
  // stands near the top-left (a long procedure's layout can put its head far
  // across the page).
  void ShowDiagramStart();
  // The scroll size (MM_TEXT pixels).
  Size GetTotalSize() const { return m_totalSize; }
  void SetScrollSizes(Size total);

  // --- Zoom.
  void ZoomBy(int step) override;
  void ZoomAroundCentre(int percent) override;

  // --- The Navigator pick mode: the whole page grid fits the window until
  // a click picks the point to show at the previous zoom.
  void OnNavigatorWindow();
  bool CanUseNavigator() const { return !m_controller.IsRefreshPending(); }
  bool IsNavigatorPicking() const { return m_navigatorPick != 0; }
  void EndNavigatorPick(Point devicePoint);
  void CancelNavigatorPick();
  // The fitting percent of a client size over a page grid's extent.
  static int NavigatorPercent(Size client, Size extent);

  int DropFileAtCursor(const QString& path);
  // Every local file of a desktop drop, at the drop point.
  void DropFilesAt(const QStringList& paths, Point clientPoint);

  // --- The commands the view answers itself (view_command_ids.h). A
  // command table reaches every one of them through these three; the
  // enabling and check rules read the present state only.
  static bool IsViewCommand(CommandId id);
  bool IsCommandEnabled(CommandId id) const;
  // 1 when the command's menu item shows a check or radio mark.
  int GetCommandCheck(CommandId id) const;
  // Runs the command when it is enabled; false when it is not (or is not
  // one of the view's).
  bool RunCommand(CommandId id);
  // The commands the document forwards to its diagram view: the pointer,
  // the drawing and space tools, snap to grid and automatic pagination.
  bool RunViewCommand(unsigned id) override;
  bool UpdateViewCommand(unsigned id, bool* enabled, bool* checked) const override;

  // Handlers the document forwards its commands of the same ids to.
  // Clears the selection and arms the pointer.
  void OnSelectPointer();
  // The drawing tools (32821 to 32828) arm their tool; the picture tool
  // (32829) also makes a picture frame at once in the middle of the view.
  void OnDrawingTool(CommandId id);
  // Toggles the layer's automatic pagination as an undoable step.
  void OnAutomaticPagination();
  bool CanToggleAutomaticPagination() const { return m_controller.IsIdle(); }
  int IsAutomaticPaginationOn() const;
  // What an undo or redo of the action leaves to the view: a pagination
  // step hands back the setting the layer takes again.
  void AfterUndoRedo(int action, int value);
  // Toggles the snap-to-grid switch that every open document shares.
  static void OnSnapToGrid();
  // The picture tool's 160 x 240 frame centred on a diagram point, pulled
  // into the page grid (of the extent given) where the point lies beyond it.
  static Rect PictureToolFrame(Point centre, Size pageGridExtent);

  // --- Process information (dview_base_process_info.cpp).
  // "Edit Process Information": the fields dialog over the current layer's
  // names; OK with changes applies them; then the Box Information window
  // shows the current object's process information.
  void OnEditProcessInfo();
  // Every layer takes the names and every box's values follow the log; the
  // Box Information window shows its process-information page again.
  void ApplyProcessInfoEdit(const QStringList& names, const std::vector<ProcessInfoChange>& log);
  // Opens the Box Information window when it is closed.
  void ShowProcessInformationPage();

  // --- Clipboard (dview_base_clipboard.cpp).
  // Copy needs an idle controller and a current object that is no
  // connector line, title box, box description label or (unless cut)
  // embedded object.
  bool CanCopy(bool cut) const;
  // A private block while at most one object is selected, or a picture.
  bool CanPaste() const;
  void OnEditCopy();
  void OnEditCut();
  // The kind of what was pasted, -1 for nothing.
  int OnEditPaste();
  // 0 without a current object, its kind when it is no box; else the text
  // form of the selected boxes joins the clipboard and 1.
  int CopyBoxesAsText();
  void OnCopyDiagramMetafile();
  // The clipboard, or null when it cannot be opened; the application's
  // unless set.
  using ClipboardOpener = std::function<QClipboard*()>;
  void SetClipboardOpener(ClipboardOpener opener) { m_clipboardOpener = std::move(opener); }

  // --- Selection commands (dview_base_select_commands.cpp).
  DiagramObject* GetCurrentObject() const;
  // The current object when it is a box.
  vorrel::Box* GetCurrentBox() const;
  int GetSelectedCount() const;
  // The box list met a box whose text does not fit at its last text layout.
  bool HasUnfittedBoxes() const;
  bool CanSelectAll(CommandId id) const;
  void OnSelectAll(CommandId id);
  void OnSelectUnfittedBoxes();
  bool CurrentBoxHasChildren() const;
  // The current box is not a top box.
  bool CurrentBoxIsBelowTop() const;
  void OnSelectCluster();
  // Lines in the cluster, incoming or outgoing lines of the current box.
  void OnSelectLines(CommandId id);
  void OnSelectLikeBoxes();
  void OnSelectGluedBox();
  bool CanChangeStackingOrder() const;
  void OnStackingOrder(CommandId id);

  // --- Box, free-object and line commands (dview_base_box_commands.cpp).
  bool CanGlue(CommandId id) const;
  void OnGlueObject();
  void OnUnglueObject();
  // Asks for a picture file and adds it to the list; the picture's id, or
  // below 1 when none was chosen. The "Load Picture" dialog unless set.
  using PictureChooser = std::function<int(PictureList& pictures)>;
  void SetPictureChooser(PictureChooser chooser) { m_pictureChooser = std::move(chooser); }
  void OnInsertBoxPicture();
  bool CanRemoveBoxPicture() const;
  void OnRemoveBoxPicture();
  bool CanConnectBoxes() const;
  // A GOTO line from the other selected box to the current one in the
  // command's style; 1 when one was made.
  int OnConnectBoxes(CommandId id);
  bool CanRemoveGoto() const;
  void OnRemoveGoto();
  bool CanChangeBreakPoint(CommandId id) const;
  void OnChangeBreakPoint(CommandId id);
  ConnectorLine* GetCurrentConnectorLine() const;
  void OnHideLine();
  bool CanGlueHead() const;
  int IsGlueHeadOn() const;
  void OnGlueHead();
  bool CanFitBoxes(CommandId id) const;
  // 1 when a box changed.
  int OnFitBoxes(CommandId id);
  bool CanSetDescription() const;
  int GetDescriptionCheck(CommandId id) const;
  void OnSetDescription(CommandId id);
  bool CanOptimizeSpace() const;
  int IsOptimizeSpaceOn() const;
  void OnOptimizeSpace();
  int GetLockCheck(CommandId id) const;
  void OnLockPosition(CommandId id);
  // Import Layer and Import Single Layer (the document's commands) need a
  // current layer without boxes.
  bool CanImportLayer() const;

  // --- Deployment-table commands (dview_base_table_commands.cpp).
  DeploymentTable* GetCurrentTable() const;
  DeploymentTable* GetCurrentSuperHeader() const;
  DeploymentTableList* GetTables() const;
  // Inserting, removing, merging and splitting lanes of the current table.
  bool CanEditLane(CommandId id) const;
  void OnEditLane(CommandId id);
  void OnUnifyLanes(CommandId id);
  void OnFitTableToDiagram();
  bool CanRotateTables(CommandId id) const;
  // Whether a table of the layer is selected: the commands that turn or
  // reverse every selected table have nothing to work on otherwise.
  bool AnyTableSelected() const;
  void OnRotateTables(CommandId id);
  void OnReverseLanes(CommandId id);
  // Equalize Headers and Reverse Headers Order of a super header.
  void OnSuperHeaderLanes(CommandId id);
  bool CanAddSuperHeader() const;
  void OnAddSuperHeader();
  int IsSuperHeaderSynchronized() const;
  void OnSyncSuperHeader();
  // The current table has boxes in its lanes.
  bool CanUseLaneBoxes() const;
  // 1 when boxes moved; otherwise the step is discarded.
  int OnCenterLaneBoxes();
  void OnSelectLaneBoxes();
  vorrel::Box* GetOnlySelectedTopBox() const;
  bool CanAssociateHierarchy() const;
  int IsHierarchyAssociated() const;
  // Joins the box to the tables around it, or takes it out of those that
  // hold it.
  void OnAssociateHierarchy();

  // --- Printing (dview_base_printing.cpp). Layers print one after the
  // other, each with its own pagination and orientation, behind a progress
  // window; the document comes back to the layer it showed.
  // The layers to print: all, or only the current one.
  void SetPrintLayers(int all);
  const std::vector<int>& GetPrintLayers() const { return m_printLayers; }
  void PrintAllLayers();
  void PrintCurrentLayer();
  // Asks for layer numbers (one-based) until they name existing layers or
  // the dialog is cancelled; then prints them.
  void PrintSelectedLayers();
  // Every layer as PDF into the file, without a dialog; false when nothing
  // was written.
  bool PrintDirectToPath(const QString& path);
  // How long a printed layer waits once current before its pages are
  // prepared, in milliseconds (none by default).
  void SetPrintLayerPause(int milliseconds) { m_printLayerPause = milliseconds; }
  // Print (with the print dialog) and direct print (the current layer on
  // the default printer).
  virtual void PrintJob(CommandId id);
  // The print preview of the current layer, announced to the main window
  // (0x85C) on entering and on leaving.
  virtual void PrintPreview();
  // The preview of the prepared layers, painted by paint on the printer:
  // the preview window unless a view shows it in a window of its own. True
  // when the user chose to print from it: the current layer then prints
  // once the preview has ended.
  virtual bool ShowPrintPreview(QPrinter& printer, const std::function<void(QPrinter*)>& paint);
  void OnEndPrintPreview();
  // The print commands of the File menu: Print, Print Direct, Print Preview
  // and the Current, All and Selected Layers items. False for other ids.
  static bool IsPrintCommand(CommandId id);
  bool RunPrintCommand(CommandId id);
  bool IsPrintingOrPreviewing() const { return m_printing != 0 || m_preview != 0; }
  bool WasPrintCancelled() const { return m_cancelled != 0; }
  // What tests answer in place of the user: the Print Layers text (nothing
  // for Cancel), the file of Print to File (empty for Cancel) and the
  // preview window, which paints its pages through the callback.
  using PrintLayersQuestion = std::function<std::optional<QString>(QWidget* parent)>;
  static void SetPrintLayersQuestion(PrintLayersQuestion question);
  using PrintFileChooser = std::function<QString(QWidget* parent)>;
  static void SetPrintFileChooser(PrintFileChooser chooser);
  using PreviewRunner = std::function<void(QPrinter& printer, const std::function<void(QPrinter*)>& paint)>;
  static void SetPreviewRunner(PreviewRunner runner);

  DataTipWnd& GetDataTip() { return m_dataTip; }
  // How the view's and the controller's messages reach the user; a message
  // box over the view when none is set.
  void SetUserNotice(UserNotice* notice);
  // A message or a beep through the user notice (a message box or the
  // system beep without one).
  void ShowNotice(const QString& text);
  void BeepNotice();

  // --- The view window of the engine.
  Point GetScrollPosition() const override;
  void InvalidateRect(const Rect& area, bool erase) override;
  void BeginWaitCursor() override;
  void EndWaitCursor() override;
  Rect GetClientRect() const override;
  Rect GetUnscrolledClientRect() const override;
  Point ScreenToClient(Point screen) const override;
  bool HasFocus() const override { return hasFocus(); }
  void SetFocus() override { setFocus(); }
  Rect GetScreenRect() const override { return ScreenRectOf(*this); }
  void BeginDragFeedback(const Rect& clip) override;
  void UpdateDragFeedback() override;
  void EndDragFeedback() override;
  QString ChoosePictureFile() override;
  bool HasDragImage() const { return !m_dragImage.isNull(); }
  // The diagram as the view last painted it.
  const QImage& GetKeptImage() const { return m_kept.image; }
  // What a paint shows during a drag: the kept image and the feedback.
  QImage RenderDragFrame();

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

  // --- Input handlers; points in client pixels.
  void OnLButtonDown(int flags, Point point);
  void OnLButtonUp(int flags, Point point);
  void OnLButtonDblClk(int flags, Point point);
  void OnRButtonDown(int flags, Point point);
  void OnMouseMove(int flags, Point point);
  // The cursor for the point under the pointer; false for the default.
  bool OnSetCursor();
  void OnMouseWheel(int flags, int delta);
  void OnKeyDown(int key, bool control);
  void OnKeyUp(int key);
  LRESULT OnEditObject();
  LRESULT OnMarkerMenu();
  // The popup of a box marker (1 attachments, 2 and 3 links); null when
  // the box has no entries for it. The caller owns it.
  std::unique_ptr<QMenu> BuildMarkerMenu(vorrel::Box* box, int marker);
  // Runs a marker's popup at the cursor; tests replace it to look at the
  // menu without running it modally.
  using MenuRunner = std::function<void(QMenu& menu)>;
  void SetMenuRunner(MenuRunner runner) { m_menuRunner = std::move(runner); }

  // The string naming the diagram window's help topic.
  static constexpr int kDiagramWindowHelpTopic = 275;

 signals:
  // Before an edit records its undo step: the document is modified.
  void DocumentChanged();
  // A command the engine or the view posted to the view (kMsgCommand).
  void CommandPosted(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ScrollToFirstBox();
  void UpdateScrollBars();
  void RenderInto(QImage& image);
  // The part of the image in the area drawn again, exactly as a render of
  // the whole would draw it there.
  void RenderArea(QImage& image, const QRect& area);
  // Whether the kept image was painted for the view as it is placed now.
  bool KeptImageFits();
  void KeepWholeImage();
  void PaintDragFeedback(QImage& image);
  bool IsTrackerBusy() const;
  void ShowDataTip(int kind, int boxIndex);
  void ShowCurrentPath(int switchLayer);
  void AnalyzerPathClick(int flags, Point point);
  void ApplyPendingEditorText();
  // Selects what a click hit; an object whose selection stays as it was
  // is drawn again only when redrawUnchanged or when it has parts to pick.
  void SelectAfterClick(DiagramObject* hit, int flags, bool redrawUnchanged);
  Point ClampToDragClip(Point clientPoint) const;
  void RunMenu(QMenu& menu, MessageTarget* owner);
  void ClearSelection() { m_controller.GetSelection().SelectObject(nullptr, 0); }
  // Tells the Editor of an edit of the diagram (or, without one, keeps the
  // layer's script in step itself).
  void NotifyEditor(MessageId id, LPARAM lParam = 0);
  // Without an Editor: the layer's script is written again from its boxes
  // and GOTO lines (a new GOTO line gets its GOTO and LABEL statements),
  // compiled, and the layer refreshed from it.
  void RewriteScriptFromDiagram();
  QClipboard* OpenClipboard() const;
  static void MarkDescendants(vorrel::Box* box);
  // The print dialog with the current layer's pages; false when the user
  // cancelled it. Sets the all-pages flag and the page range.
  bool OnPreparePrinting(QPrinter& printer, bool direct);
  // Runs the job of the print layer list on the printer; false when no page
  // reached it.
  bool PrintLayersOn(QPrinter& printer, bool showProgress);
  // The layer's page grid takes the printable body when its page tile
  // differs, and the layer is laid out again.
  void FitPageGridToBody();

  int m_navigatorPick = 0;
  int m_pathCaption = 0;
  int m_prepared = 0;
  int m_allPages = 0;
  Point m_savedScroll;
  Point m_lastCursorPoint;
  DataTipWnd m_dataTip;
  std::vector<int> m_printLayers;
  int m_restoreLayer = 0;
  ViewController m_controller;
  int m_printing = 0;
  int m_preview = 0;
  QString m_outputPath;
  int m_printLayerPause = 0;
  CriticalSection m_viewLock;
  int m_cancelled = 0;
  // The page range of the last print dialog (one-based, 0xFFFF for "to the
  // end").
  int m_fromPage = 1;
  int m_toPage = 0xFFFF;

  Size m_totalSize;
  // The diagram as last painted, which the screen shows, and what it was
  // painted for: a repaint of part of the view draws only that part into
  // it, and a drag starts from it.
  struct KeptImage {
    QImage image;
    Point scroll;
    ViewZoom zoom;
    const DiagramModel* model = nullptr;
  };
  KeptImage m_kept;
  // The diagram as it was when a drag began; the feedback paints over it.
  QImage m_dragImage;
  Rect m_dragClip;
  bool m_dragClipActive = false;
  MenuRunner m_menuRunner;
  UserNotice* m_notice = nullptr;
  PictureChooser m_pictureChooser;
  ClipboardOpener m_clipboardOpener;
  std::unique_ptr<DropQuestions> m_dropQuestions;
};

}  // namespace vorrel
