#pragma once

// One layer of a document: it owns the layer's object lists and keeps them
// in one ordered array. Hit tests walk that array from the front, drawing
// walks it from the back one drawing level at a time. It also embeds the
// root box of the layer's box tree, which is in no list.

#include "engine/model/kept_section.h"
#include "engine/model/layer_display_options.h"
#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "engine/platform/memory_block.h"
#include "engine/util/font_table.h"
#include "engine/util/list_element.h"

#include <QString>
#include "engine/platform/geometry.h"
#include "engine/util/font_table.h"

#include <QStringList>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace vorrel {

class AnalysisData;
class Box;
class BoxList;
class BoxListLineLayer;
class CDC;
class ConnectorLine;
class DataFieldList;
class QueryList;
class DataViewBase;
class DeploymentTableList;
class EditorPartner;
class LayerList;
class LineLayer;
class LineList;
class ObjectList;
class OleObjectList;
class PictureList;
class ScriptCompiler;
class ScriptStatementList;
class Selection;
class TEXT_PLACER_DLG;
class LineLabelTexts;
class TitleBoxCollection;
class ViewWindow;
class ViewZoom;

class DiagramModel : public ListElement {
 public:
  // The places of the object lists in the ordered array.
  enum ObjectListSlot {
    kBoxListSlot,
    kConnectorLineSlot,
    kGotoLineSlot,
    kTitleBoxSlot,
    kRectObjectSlot,
    kFreeShapeSlot,
    kFreeLineSlot,
    kDeploymentTableSlot,
    kObjectListSlotCount
  };
  using ObjectLists = std::array<ObjectList*, kObjectListSlotCount>;
  static constexpr int kDefaultSpacing = 23;

  // A new layer starts with the default fonts, an empty OLE object list and
  // an empty deployment-table list.
  // A new layer starts with the default fonts, an empty box list and its
  // root box.
  DiagramModel();
  ~DiagramModel();

  DiagramModel(const DiagramModel&) = delete;
  DiagramModel& operator=(const DiagramModel&) = delete;

  // The ordered array; a slot without a list holds null.
  ObjectLists GetObjectLists() const;
  ObjectList* GetObjectList(ObjectListSlot slot) const;
  // The model takes the list over and becomes its owner.
  ObjectList* SetObjectList(ObjectListSlot slot, std::unique_ptr<ObjectList> list);

  FontTable& GetFontTable() { return m_fontTable; }
  // The pictures that the layer's boxes and free shapes show by id. It is
  // not in the ordered array: pictures are drawn by their users.
  PictureList& GetPictureList() { return *m_pictures; }
  PageGrid& GetPageGrid() { return m_pageGrid; }
  const PageGrid& GetPageGrid() const { return m_pageGrid; }
  // The layer's Text Placer, which the text layouts of its objects share.
  TEXT_PLACER_DLG& GetTextPlacer() { return *m_textPlacer; }
  OleObjectList* GetOleObjects() const;

  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  const QString& GetDescription() const { return m_description; }
  void SetDescription(const QString& description) { m_description = description; }
  const QString& GetReference() const { return m_reference; }
  void SetReference(const QString& reference) { m_reference = reference; }
  const QString& GetScriptText() const { return m_scriptText; }
  void SetScriptText(const QString& text) { m_scriptText = text; }
  MemoryBlock& GetScriptRichText() { return m_scriptRichText; }
  const MemoryBlock& GetScriptRichText() const { return m_scriptRichText; }
  // 1 once written by this program; what the file said once read.
  int GetWriterKind() const { return m_writerKind; }
  void SetWriterKind(int kind) { m_writerKind = kind; }

  // The sections read from a file that no reader took, in the order read.
  const std::vector<KeptSection>& GetKeptSections() const { return m_keptSections; }
  const KeptSection* FindKeptSection(int entry) const;
  void KeepSection(KeptSection section) { m_keptSections.push_back(std::move(section)); }

  // The list in the box-list slot.
  BoxList* GetBoxList() const;
  // The parent of every top-level box; never drawn, in no list.
  Box* GetRootBox() const { return m_rootBox.get(); }
  // The list in the deployment-table slot, null when it holds none.
  DeploymentTableList* GetDeploymentTables() const;
  // The analyzer's paths of the document the layer belongs to; the document
  // attaches them. Null when none are attached.
  AnalysisData* GetAnalysisData() const { return m_analysisData; }
  void SetAnalysisData(AnalysisData* data) { m_analysisData = data; }

  // One name per process string of a box, in the order of the strings.
  QStringList& GetProcessFieldNames() { return m_processFieldNames; }
  // Set by the box list whenever it rebuilds its runs of hidden boxes.
  int HasHiddenBoxes() const { return m_hasHiddenBoxes; }
  void SetHasHiddenBoxes(int flag) { m_hasHiddenBoxes = flag; }
  // 0 top to bottom, 1 right to left, 2 bottom to top, 3 left to right; its
  // low three bits are a new box's orientation.
  int GetDiagramDirection() const { return m_properties.direction; }
  void SetDiagramDirection(int direction) { m_properties.direction = direction; }
  // The layout's horizontal and vertical spacing between boxes.
  Size GetSpacing() const { return m_properties.boxDistance; }
  void SetSpacing(Size spacing) { m_properties.boxDistance = spacing; }

  // The selection of the view that shows the layer; null when none is attached.
  Selection* GetSelection() const { return m_selection; }
  void SetSelection(Selection* selection) { m_selection = selection; }
  // The zoom of the controller that shows the layer; null until attached.
  ViewZoom* GetZoom() const { return m_zoom; }
  void SetZoom(ViewZoom* zoom) { m_zoom = zoom; }
  // The layer list that owns the model; null outside one.
  LayerList* GetLayerList() const { return m_layerList; }
  void SetLayerList(LayerList* layers) { m_layerList = layers; }

  // --- Layout settings of the box geometry and the position locks.
  static constexpr int kDefaultGotoLineDistance = 13;
  // The least distance between GOTO lines, horizontal and vertical.
  Size GetGotoLineDistance() const { return m_properties.gotoLineDistance; }
  void SetGotoLineDistance(Size distance) { m_properties.gotoLineDistance = distance; }
  // From the box's centre (mode 0) or its centre of the last layout (mode
  // 1) to its fixed point, the fixed point's axes exchanged for a box turned
  // a quarter or three quarters.
  Size GetFixedPointOffset(const Box* box, int mode) const;

  // --- Line lists and data fields joined to the boxes.
  // The lists in the connector-line and GOTO-line slots; null when a slot
  // holds no line list.
  LineList* GetConnectorLines() const;
  LineList* GetGotoLines() const;
  // What the line lists ask of the boxes: the model gives it to every line
  // list it takes into a line slot.
  const LineLayer& GetLineLayer() const;
  // The layer's data-field definitions, whose values the boxes hold.
  DataFieldList& GetDataFields() { return *m_dataFields; }
  // Applies an edited copy of the definitions; every box's values move with
  // their fields.
  void MergeDataFields(const DataFieldList& edited);
  // The calculated fields of every box.
  void ComputeFormulaValues();
  // The stored database queries whose results went into the layer's data.
  QueryList& GetQueries() { return *m_queries; }
  const QueryList& GetQueries() const { return *m_queries; }

  // --- What box text layout and box drawing ask of the layer.
  // 1 when, since it was last cleared, a box that grows to fit its text was
  // fitted to it; the view then lays the diagram out again.
  int IsTextGrown() const { return m_textGrown; }
  void SetTextGrown(int value) { m_textGrown = value; }
  LayerDisplayOptions& GetDisplayOptions() { return m_displayOptions; }
  const LayerDisplayOptions& GetDisplayOptions() const { return m_displayOptions; }
  // The number labels and the box icons follow the layer's extras record;
  // called whenever that record is replaced (reading, the extras dialog,
  // undo, a new layer).
  void ApplyExtrasToDisplay() { m_displayOptions.TakeExtras(m_properties.breakCharacters); }
  // The data-field definitions, for the boxes' display texts.
  const DataFieldList& GetDataFields() const { return *m_dataFields; }

  // --- Layout: the layer properties the layout engine reads besides the
  // spacing, the direction and the GOTO line distance.
  // The direction of the last layout, by which the clusters were measured.
  int GetPreviousDirection() const { return m_properties.previousDirection; }
  void SetPreviousDirection(int direction) { m_properties.previousDirection = direction; }
  int GetAutomaticPagination() const { return m_properties.automaticPagination; }
  void SetAutomaticPagination(int on) { m_properties.automaticPagination = on; }

  // --- The layer's own members, binding, removal, drawing and compiling.
  // The draw lists each designate the model, then the pictures, the
  // compiler, the page grid and font table at their defaults, the data
  // fields; the properties come from the defaults of new layers.
  void BindMembers();
  // Empties every list of the layer, the compiler's lines, the data fields
  // and the script rich text. Name, description, reference, script text,
  // statements, properties, page grid and font table stay.
  DiagramModel& RemoveAll();
  ModelProperties& GetProperties() { return m_properties; }
  const ModelProperties& GetProperties() const { return m_properties; }
  ScriptStatementList& GetStatements() { return *m_statements; }
  ScriptCompiler& GetCompiler() { return *m_compiler; }
  TitleBoxCollection* GetTitleBoxes() const;
  // The diagram view of the controller that shows the layer, through the
  // layer list; null without either.
  ViewWindow* GetViewWnd() const;
  // The partner Editor and Data views of that controller; null without.
  EditorPartner* GetEditView() const;
  DataViewBase* GetDataView() const;
  int HasCollapsedBoxes() const { return m_hasHiddenBoxes; }
  // Kinds 3 free shapes, 4 free lines, 6 deployment tables, 7 OLE objects;
  // null for any other kind or a list the layer lacks.
  ObjectList* GetListOfKind(int kind) const;
  // 0 boxes, 1 connector lines, 2 GOTO lines, 3 free shapes, 4 free lines,
  // 5 deployment tables; null otherwise.
  ObjectList* GetListAt(int index) const;
  // The page, then every drawing level from 0 to 14, each from the last
  // draw list to the first, so that boxes lie on top within a level.
  void Draw(CDC* dc);
  void LayoutTexts();
  // The boxes and the visible connector and GOTO lines.
  Rect GetContentRect();
  // The content, the title and every other list of the layer.
  Rect GetExtent();
  // Empties the layer and compiles its script text; -1 when the script has
  // no line, else 0 after the boxes were built.
  int CompileScript();
  // Compiles the script text into statements and leaves the boxes alone:
  // the controller's refresh then matches them by their script lines. Only
  // the lines that changed since the last compile are split again where
  // the script allows it (ScriptCompiler::CompileChange).
  void CompileScriptText();
  // Builds the boxes of the compiled script after afterBox (the last box
  // when null) and applies the statements; the first new box, which takes
  // shape when it is 40 to 43 or its format accepts it.
  Box* InsertCompiledBoxes(Box* afterBox, int line, int lineShift, int shape, int buildMode);
  // Connector lines into a box take the "(label)" of the box's text.
  void UpdateLineTexts();
  void SelectBoxesInRect(const Rect& rect);
  // Appends each connector line at the box that the array lacks; returns
  // the number of lines looked at.
  int CollectLinesOfBox(Box* box, std::vector<ConnectorLine*>& lines);
  // Whether box drawing draws the attachment, link, notes and lock markers:
  // the document's page layout asks for the extras; false outside a list.
  bool ShowsBoxMarkers() const;
  bool HasAnalyzerState() const;
  // Before the layer is written: its pictures marked as used by its boxes.
  void PrepareWrite();
  // The layer's number path of that form along the layers that link to
  // it; a ring of links ends where it meets a layer again.
  QString GetNumberPath(int type) const;

  int GetImportedForSelection() const { return m_importedForSelection; }
  void SetImportedForSelection(int flag) { m_importedForSelection = flag; }
  int GetImportMarker() const { return m_importMarker; }
  void SetImportMarker(int marker) { m_importMarker = marker; }
  // 2 after the Editor applied its text; the controller's refresh resets it.
  int GetScriptState() const { return m_scriptState; }
  void SetScriptState(int state) { m_scriptState = state; }
  void SetTextLayoutPending(int pending) { m_textLayoutPending = pending; }
  const QString& GetWarningText() const { return m_warningText; }
  void SetWarningText(const QString& text) { m_warningText = text; }
  // The reference and name the layer had in the document it was imported from.
  const QString& GetSourceReference() const { return m_sourceReference; }
  void SetSourceReference(const QString& reference) { m_sourceReference = reference; }
  const QString& GetSourceName() const { return m_sourceName; }
  void SetSourceName(const QString& name) { m_sourceName = name; }

  // --- Building the layer from its compiled statements.
  // The box lines, the statements and the title; the number of changes
  // found added to changes.
  int RebuildFromStatements(int changes);
  // 1 when the GOTO lines or the GOTO-logic flag changed.
  int ApplyStatements();
  // How often the layer's tree was built from its statements: a rebuild
  // costs as much as the compile before it on a large layer, and a step
  // that builds it again for nothing shows here.
  int GetStatementBuilds() const { return m_statementBuilds; }
  // Takes the GOTO line's target out of the GOTO statement that made it; 1
  // when one was found.
  int RemoveGoto(ConnectorLine* line, int clearMarks);

 private:
  // --- Box text layout and drawing.
  int m_textGrown = 0;
  LayerDisplayOptions m_displayOptions;

  Selection* m_selection = nullptr;
  ViewZoom* m_zoom = nullptr;
  LayerList* m_layerList = nullptr;
  AnalysisData* m_analysisData = nullptr;
  int m_hasHiddenBoxes = 0;
  QStringList m_processFieldNames;
  FontTable m_fontTable;
  PageGrid m_pageGrid;
  QString m_name;
  QString m_description;
  QString m_reference;
  QString m_scriptText;
  MemoryBlock m_scriptRichText;
  int m_writerKind = 0;
  std::vector<KeptSection> m_keptSections;
  std::unique_ptr<Box> m_rootBox;
  std::array<std::unique_ptr<ObjectList>, kObjectListSlotCount> m_objectLists;
  std::unique_ptr<PictureList> m_pictures;
  std::unique_ptr<TEXT_PLACER_DLG> m_textPlacer;
  std::unique_ptr<LineLabelTexts> m_lineLabels;
  // Line lists and data fields joined to the boxes.
  std::unique_ptr<BoxListLineLayer> m_lineLayer;
  std::unique_ptr<DataFieldList> m_dataFields;
  std::unique_ptr<QueryList> m_queries;
  // The layer model's own members.
  int m_importedForSelection = 0;
  ModelProperties m_properties;
  std::unique_ptr<ScriptStatementList> m_statements;
  std::unique_ptr<ScriptCompiler> m_compiler;
  int m_scriptState = 0;
  int m_textLayoutPending = 0;
  QString m_warningText;
  int m_statementBuilds = 0;
  int m_importMarker = 0;
  QString m_sourceReference;
  QString m_sourceName;
  std::recursive_mutex m_lock;
};

}  // namespace vorrel
