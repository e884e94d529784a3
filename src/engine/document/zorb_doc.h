#pragma once

// The document: its serialisation into the "Contents" stream and the new
// document, and the document at work in its window: its five views, the
// commands that act on the view and the layers, layer activation, undo and
// redo with their refresh, and the modified flag. The layers with the
// records of the whole document are the view controller's; the document
// reaches them only through it. The windows reach the document through
// small interfaces they implement (the views, the frame, the dialogs), so
// everything here runs and is tested without widgets.

#include "engine/document/document_commands.h"
#include "engine/platform/message_target.h"
#include "engine/view/view_controller.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorrel {

class AnalyzerBase;
class Box;
class Archive;
class DataViewBase;
struct DataRecord;
class DiagramModel;
class DiagramObject;
class DocumentAutomation;
class DocumentDialogs;
class DocumentFrame;
class EditorPartner;
class ImportV5DataDialog;
class RecordTable;
class LayerList;
class PartnerView;
class UserNotice;
class ViewWindow;
struct ImportedRowEntry;
struct LayerInfo;
struct LinkRecord;
struct StructureRequest;

class CZorbDoc {
 public:
  // The views of a document window by creation order.
  enum ViewPosition { kDiagramView, kEditView, kOutlineView, kDataView, kAnalyzerView, kViewCount };
  // Which history the last Undo or Redo drop-down showed.
  enum HistoryKind { kUndoHistory = 0, kRedoHistory = 1 };
  // The zoom of Fit in Window stays below this.
  static constexpr int kMaxFitPercent = 200;
  // The history drop-down lists this many steps before "More...".
  static constexpr int kHistoryItems = 10;

  CZorbDoc();
  ~CZorbDoc();
  CZorbDoc(const CZorbDoc&) = delete;
  CZorbDoc& operator=(const CZorbDoc&) = delete;

  // A new document holds one layer, "Layer 1" with the reference 1 and the
  // script "Title" followed by two line ends, which is current.
  bool OnNewDocument();

  // Storing writes the whole stream (the layers, their end mark, the OLE
  // items) at the archive's position. Loading reads a whole stream from the
  // archive's position; a stream that is refused or damaged leaves the
  // document as it was and false is returned with GetLastMessage set.
  bool Serialize(Archive& ar);
  // The document file: the stream "Contents" of a compound file; saving
  // replaces the file in one step. False with GetLastMessage set when the
  // file was not opened or not saved; the document is then unchanged.
  // Opening, once the views are connected, refreshes the current layer from
  // its script and clears the modified flag, so that a save right after
  // gives the bytes of the file opened.
  bool OnOpenDocument(const QString& path);
  // Saving a converted older document over its own file asks first (unless
  // the program runs for embedding or automation); No writes nothing and
  // gives false with an empty message. A save clears the modified flag.
  bool OnSaveDocument(const QString& path);
  const QString& GetLastMessage() const { return m_lastMessage; }
  // The layers of the document file at path replace this document's, as
  // opening does, but the document keeps its path name and counts as
  // changed. False, the document unchanged, when the file was refused.
  bool LoadDocumentContents(const QString& path);
  // The document's members for other programs and the embeddable control.
  DocumentAutomation& GetAutomation();

  // --- Tabular sources (zorb_doc_tables.cpp).
  // A comma-separated step table: with a LAYER column, each run of equal
  // values starts a layer holding every row of that value, and the links
  // between the layers are written afterwards; without one, the table fills
  // the current layer. Layer 1 is current afterwards. 0 for an empty path,
  // a file that cannot be read or a table that cannot be built.
  int ImportCsvFile(const QString& path, UserNotice* notice);
  // The file's lines without their line ends (out) and, when the header has
  // a LAYER column (case aside), each line's fields (out); that column, or
  // -1 with no fields split.
  static int FindLayerColumn(const QString& text, QStringList& lines, QList<QStringList>& fields);
  // One layer per layer name in the order of the rows, the first renaming
  // the current layer; the link records and the rows of every layer are
  // collected. 0 when a layer's rows cannot be read (the layers made so far
  // stay).
  int ImportStepTable(const QString& path, const QStringList& lines, const QList<QStringList>& fields, int layerColumn,
                      std::vector<LinkRecord>& links, std::vector<ImportedRowEntry>& map, UserNotice* notice);
  // The current layer from the table's rows: they become a box tree, the
  // tree the layer's script (in the Editor too), "Set Text to Diagram"
  // builds the boxes from it, and the rebuilt boxes take the rows'
  // attachments, colours, positions and shapes back. 0 for an empty table,
  // which leaves the layer as it was.
  int BuildBoxesFromRecords(RecordTable& table);
  // A workbook: a step-table workbook gives one layer per worksheet, named
  // after it, linked as the comma-separated import links; any other gives
  // the lines of the worksheet and range the chooser picks as the layer's
  // script. 0, with a message for a file that is no readable workbook.
  int ImportSpreadsheetFile(
      const QString& path, UserNotice* notice,
      const std::function<bool(const QStringList&, const QStringList&, int&, int&)>& chooser = {});
  // The LINK and LINKTO statements of the link records, in the script of
  // the layer of each; a LINKTO without a LINK of its text also gets a
  // LINK at the box of the step it names in the layer it names. The
  // records' partners are filled in.
  void LinkImportedLayers(std::vector<LinkRecord>& links, const std::vector<ImportedRowEntry>& map);

  // --- Other programs' files (zorb_doc_other_imports.cpp).
  // A dBase table through the conversion library: the tree it gives becomes
  // the current layer's script and diagram. A failed conversion is shown to
  // the user and leaves the heading lines alone. 0 for an empty path (no
  // conversion is tried), else 1.
  int ImportDbaseFile(const QString& path, UserNotice* notice);
  // A document of the embeddable control (the document stream as a plain
  // file): its layers replace this document's. 0, with the reason shown and
  // the document as it was, for a file that was refused or damaged.
  int ImportControlDocument(const QString& path, UserNotice* notice);
  // The old data block that the previous-version reader left in its work
  // file goes into the current layer's data fields; the work file is then
  // deleted. Nothing when no work file waits.
  void ImportPreviousVersionData();
  // What reads workbooks and the old data block; tests make it fail
  // (null), which the imports report. None restores the usual one.
  using DataReaderFactory = std::function<std::unique_ptr<ImportV5DataDialog>(UserNotice*)>;
  static void SetDataReaderFactory(DataReaderFactory factory);
  static std::unique_ptr<ImportV5DataDialog> MakeDataReader(UserNotice* notice);

  // The controller of the document's first diagram view, which owns it; a
  // document without a view (tests, benchmarks, the viewer's previews) uses
  // one of its own. The view attaches its controller before the document is
  // made or read and detaches it before it goes.
  ViewController& GetViewController() { return m_viewController ? *m_viewController : m_ownController; }
  const ViewController& GetViewController() const { return m_viewController ? *m_viewController : m_ownController; }
  void AttachViewController(ViewController* controller) { m_viewController = controller; }
  LayerList& GetLayers() { return GetViewController().GetLayerList(); }
  // The current layer; the first layer after reading. Null without layers.
  DiagramModel* GetCurrentModel() const { return GetViewController().GetModel(); }

  // The name the windows show for the document (its file name once it has
  // one); the frame that opens or saves the document sets it.
  const QString& GetTitle() const { return m_title; }
  void SetTitle(const QString& title) { m_title = title; }
  // The file the document was read from or last saved to; empty when new.
  const QString& GetPathName() const { return m_pathName; }
  void SetPathName(const QString& path) { m_pathName = path; }
  // The path name, or for a new document the current folder, the title and
  // the extension "vrd".
  QString GetDocumentPath() const;

  // The zoom of the view that shows the document; saved with the first layer.
  ViewZoom& GetZoom() { return GetViewController().GetZoom(); }
  // The version of the document last read, or of the last save.
  int GetLoadedFileVersion() const { return m_loadedVersion; }

  // --- The modified flag. Every command that changes the diagram sets it;
  // a save clears it. The listener (the frame's title) hears each change.
  bool IsModified() const { return m_modified; }
  void SetModifiedFlag(bool modified = true);
  void SetModifiedListener(std::function<void(bool)> listener) { m_modifiedListener = std::move(listener); }
  // The program never runs embedded in a container here.
  bool IsEmbedded() const { return false; }
  // Opens what an attachment names: a bare file name in the folder of the
  // document path, a document of the program at the layer its parameters
  // name, anything else through the desktop; a failure is told to the notice.
  static void LaunchAttachment(QString path, const QString& parameters, const QString& documentPath, bool embedded,
                               UserNotice* notice);

  // --- Output of the current layer (zorb_doc_output.cpp). Every file is
  // written whole or not at all: a failed export keeps the file that was
  // there.
  // The script as a text file, UTF-8 with CR LF line ends: kFileTypeText
  // the Editor's text, kFileTypeOldRelease the export form of the compiled
  // lines once the Editor's text is applied, any other type nothing. 0, or
  // -1 when the file cannot be written.
  int ExportScriptText(const QString& path, int fileType);
  // The layer as an enhanced metafile, or one per page of its page grid
  // ("<base>_page<n><ext>", across first); exportRendering draws pictures
  // as the export form asks. 0, or -1 when a file cannot be written.
  int ExportMetafile(const QString& path, int multiPage, int exportRendering);
  // A picture in the format the path's extension names (a metafile for
  // "emf" in any case), or one per page with the page's header and footer.
  // 0, or -1 when a file cannot be written.
  int ExportGraphics(const QString& path, int multiPage, int exportRendering);
  // The step table: collapsed boxes are expanded first (with an undo step)
  // if the user agrees, then the Export Diagram Logic dialog. The writer's
  // result (1 written, 0 not), or -1 when the user declined or cancelled.
  int ExportStepTable(const QString& path);
  // Every layer in turn through the HTML exporter, the current layer kept;
  // nothing when the exporter is not ready.
  void OnPublishToHtml();
  // Print Box Information: the kinds to include, the box information file
  // as a work file, the preview on it; the work file goes afterwards.
  void PrintBoxInformation();
  // Export (the File menu's): the name asked for, the export by its type,
  // then the offer to open the file, or the reason it was not written. One
  // file per page only when the user saw and left "Output File per Page"
  // ticked; a per-page export names the folder, the count and the files.
  void OnExport();
  // The files the last metafile or picture export wrote, in page order.
  const QStringList& GetLastExportedFiles() const { return m_lastExported; }

  // --- Views. The child frame adds its views in creation order (the diagram
  // view, the Editor, the Outline, Data and Analyzer views), then hands
  // itself over (AttachFrame), which connects them. A view that is missing
  // or destroyed gives null.
  void AddView(MessageTarget* view);
  void RemoveAllViews();
  MessageTarget* GetView(int position) const;
  ViewWindow* GetFirstView() const;
  EditorPartner* GetEditView() const;
  PartnerView* GetOutlineView() const;
  DataViewBase* GetDataView() const;
  AnalyzerBase* GetAnalyzerView() const;
  // The first of the right-pane views whose window shows; null when none.
  PartnerView* GetVisibleRightView() const;
  // The child frame records itself after creating the views; the views are
  // then connected (ConnectViews). Null detaches it.
  void AttachFrame(DocumentFrame* frame);
  DocumentFrame* GetChildFrame() const;
  // Links the controller with the Editor, the Data view and the Analyzer
  // view, both ways, in that order.
  void ConnectViews();

  // How questions and messages reach the user, and the document's dialogs;
  // none answer nothing (a question is taken as Yes, a dialog as Cancel).
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice* GetUserNotice() const { return m_notice; }
  void SetDialogs(DocumentDialogs* dialogs) { m_dialogs = dialogs; }

  // --- The view at work.
  // Fit in Window, for the menu command and the tool bar's zoom box alike:
  // the diagram view zooms so that the current layer's pages fit it (at
  // most 200 %, below 1 % where they must), shows them from their start,
  // and the percent goes to the main frame. The zoom stays as it is when
  // the page area is empty (a damaged file). Returns the percent shown.
  int ZoomToFit();
  // The object under a screen point in the diagram view, else in a visible
  // Outline view; null elsewhere.
  DiagramObject* FindBoxAtScreenPoint(int x, int y);
  // The Editor's text becomes the current layer's diagram.
  void ApplyEditorText();
  // The child frame's switch to (true) and from the Analyzer view.
  void SetAnalyzerMode(bool on);
  // The ratio (x 100000) and orientation of the panes to every window.
  void BroadcastPaneLayout(float ratio, int orientation);
  // Before the current layer is deleted: the analyzer paths through it go.
  void DeleteLayerPaths();
  // The zoom the main frame last gave this document; -1 before.
  float GetZoomValue() const { return m_zoomValue; }
  void SetZoomValue(float value) { m_zoomValue = value; }

  // --- Layer activation (zorb_doc_views.cpp).
  // Makes the layer at index current; with undo, records a "Switch Layer"
  // step and runs the before-change step first. Nothing for the current one.
  void ActivateLayer(int index, bool withUndo);
  void BeforeLayerChange();
  // With editorShowsLayer, the Editor has just loaded the current layer's
  // script and is not made to load it again.
  void AfterLayerChange(bool editorShowsLayer = false);
  // The controller's switch to the layer at index, then the after-change
  // step: the switch has the Editor load the new layer's script, and
  // loading it a second time straight after gave the same text and
  // statements at the cost of a whole read of the script.
  void SwitchLayerAndRefresh(int index);
  void ShowSelectionInViews();
  void RefreshTextViews();
  // The current layer's compiler warnings.
  QString GetWarningText() const;
  void CloseChartWindows();

  // --- Imports into a new document.
  // An old release file or a text file becomes the current layer's script;
  // 1.
  int ImportScriptFile(const QString& path);
  // An XML document into this new document; false when it was refused (the
  // import reported why).
  bool ImportXmlFile(const QString& path);
  // The LINK and LINKTO statements of the link entries of an XML import,
  // each put in by the Editor at its box in its layer (which becomes
  // current), the layer then built again from its statements. Without an
  // Editor they are written into the layers' scripts.
  void LinkXmlImportedLayers(const std::vector<DataRecord>& linkTable, const std::vector<DiagramModel*>& fileLayers);

  // --- Commands (zorb_doc_commands.cpp). True when the document handled
  // the command; the state as its menu item or button shows it.
  bool OnCommand(CommandId id);
  CommandState OnUpdateCommand(CommandId id) const;
  // Align takes the Ctrl key from the keyboard; tests hold it or let it go
  // here (nullopt: the keyboard again).
  static void OverrideControlKey(std::optional<bool> held);
  // A new layer named name after the current one, with its data fields.
  void CreateNamedLayer(const QString& name);
  // The layers still marked imported-for-selection go.
  void RemoveMarkedLayers();
  // The layer moves to index, one place at a time, and takes the reference.
  void PlaceImportedLayer(DiagramModel* layer, int index, int reference);
  // The layers of the document file at path, as Import Layer reads them
  // (single: the user picks one of them); false when none were read.
  bool ImportLayerFile(const QString& path, bool single);

  // --- New boxes by way of the script (zorb_doc_structures.cpp).
  // The structure the global request describes goes into the Editor after
  // the block of the box it was dropped on (or after the text, with a HEAD
  // line, on empty space), is compiled and built into boxes and laid out.
  // 0, also when nothing was inserted.
  int InsertStructure();
  // The script of boxes just pasted goes into the Editor after its last
  // non-blank line, or after the current box's lines (the box expanded
  // first), and is applied. 1.
  int InsertPastedBoxes();

  // --- Undo and redo (zorb_doc_undo.cpp).
  // One step back (redo 0) or forward (redo 1) with the refresh its action
  // needs.
  void UndoRedoStep(int redo);
  // The items of the Undo (57643) or Redo (57644) drop-down: the names of
  // the last steps, at most ten and then "More..."; the history kind is
  // set. A step without a name ends the list with a beep.
  QStringList BuildHistoryMenu(CommandId command);
  int GetHistoryKind() const { return m_historyKind; }

  // --- Closing.
  // Refused once, with a beep, while an analyzer run is in progress (which
  // stops it).
  bool CanCloseFrame();
  bool SaveModifiedAllowed() const;
  void OnCloseDocument();

 private:
  // The imported script, its diagram built from it, laid out and shown in
  // the Editor with its warnings.
  void ShowImportedScript(const QString& text);
  void BeforeStore();
  void AdoptRead(std::unique_ptr<LayerList> layers, int version);
  void CompileCurrentScript();
  void RefreshAfterOpen();
  bool Refuse(const QString& message);
  bool AskYesNo(const QString& text) const;
  void Beep() const;
  void InvalidateDiagramView() const;
  void PostToMainFrame(MessageId id, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendToFrame(MessageId id, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void ReadEditorText();
  // Imports (zorb_doc_tables.cpp, zorb_doc_dbase.cpp).
  void CollectImportedLinks(RecordTable& table, std::vector<LinkRecord>& links, std::vector<ImportedRowEntry>& map);
  void ApplyImportedScript(const QString& script);
  // The lines of the rows whose texts the script could not hold, collected
  // over the layers of one import, added to the current layer's warnings
  // and shown in the Warning panel once the import is done.
  void ShowImportWarnings();
  // Commands (zorb_doc_commands.cpp, zorb_doc_layers.cpp, zorb_doc_undo.cpp).
  bool OnLayerCommand(CommandId id);
  bool OnHistoryCommand(CommandId id);
  void SetDirection(int direction);
  int CheckedDirection() const;
  void CenterDiagram();
  void ApplyArtist(int artist);
  void CreateLayerSteps();
  void DeleteLayer(bool ask);
  void DeleteCurrentLayerSteps();
  void RunLayerProperties();
  void ImportLayer(bool single);
  void RunPageSetup(CommandId id);
  void RunPageLayout();
  // Commands on what the layer holds (zorb_doc_content_commands.cpp).
  bool OnContentCommand(CommandId id);
  bool UpdateContentCommand(CommandId id, CommandState& state) const;
  // The data commands of the Data view (zorb_doc_data_commands.cpp).
  bool OnDataCommand(CommandId id);
  bool UpdateDataCommand(CommandId id, CommandState& state) const;
  void SetTextToDiagram();
  void Rebuild();
  void EditTitleProperties();
  void ShowBoxInformation(WPARAM page, LPARAM insertKind);
  void OpenAttachmentItem(CommandId id);
  void AddPalette();
  void Align(int alignment);
  void InsertSuperHeader(int kind);
  void InsertDeploymentTable();
  // Output and Analyzer commands (zorb_doc_output_commands.cpp).
  bool OnOutputCommand(CommandId id);
  bool UpdateOutputCommand(CommandId id, CommandState& state) const;
  bool OnAnalyzerCommand(CommandId id);
  bool UpdateAnalyzerCommand(CommandId id, CommandState& state) const;
  void PrintPreview(CommandId id);
  void ExportDataSheet(const QString& path, int& ok);
  void DeletePath();
  void OnGenerateAllPaths();
  void EditTerminationCondition();
  void EditDataFieldVisibility();
  bool IsViewVisible(int position) const;
  QString DefaultExportName() const;
  // The files of a picture export for the user: one path, or the count and
  // folder of several followed by their names.
  static QString DescribeExportedFiles(const QStringList& files);
  Point ScreenToDiagram(Point screen) const;

  ViewController m_ownController;
  ViewController* m_viewController = nullptr;
  int m_loadedVersion = 0;
  QString m_lastMessage;
  QStringList m_lastExported;
  QString m_title;
  QString m_pathName;

  float m_zoomValue = -1.0f;
  int m_historyKind = kUndoHistory;
  int m_savedLayer = -1;
  TargetRef m_frameRef;
  DocumentFrame* m_frame = nullptr;
  std::vector<TargetRef> m_views;
  bool m_modified = false;
  // The refresh-pending state the main frame last heard of.
  mutable bool m_announcedRefreshPending = false;
  std::function<void(bool)> m_modifiedListener;
  UserNotice* m_notice = nullptr;
  // The lines of the rows whose texts the running tabular import changed.
  QString m_importWarnings;
  DocumentDialogs* m_dialogs = nullptr;
  std::unique_ptr<DocumentAutomation> m_automation;
};

}  // namespace vorrel
