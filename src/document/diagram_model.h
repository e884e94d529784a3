#pragma once

// One layer of a document: it owns the layer's object lists and keeps them
// in one ordered array. Hit tests walk that array from the front, drawing
// walks it from the back one drawing level at a time. It also embeds the
// root box of the layer's box tree, which is in no list.

#include "document/kept_section.h"
#include "output/page_grid.h"
#include "platform/memory_block.h"
#include "util/font_table.h"

#include <QString>
#include "platform/geometry.h"
#include "util/font_table.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace vorrel {

class AnalysisData;
class Box;
class BoxList;
class BoxListLineLayer;
class DataFieldList;
class DeploymentTableList;
class LayerList;
class LineLayer;
class LineList;
class ScriptCompiler;
class ScriptStatementList;
class ObjectList;
class PictureList;
class TEXT_PLACER_DLG;
class OleObjectList;
class Selection;
class ViewZoom;

class DiagramModel {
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

  // One name per property value of a box, in the order of the values.
  QStringList& GetPropertyNames() { return m_propertyNames; }
  // Set by the box list whenever it rebuilds its runs of hidden boxes.
  int HasHiddenBoxes() const { return m_hasHiddenBoxes; }
  void SetHasHiddenBoxes(int flag) { m_hasHiddenBoxes = flag; }
  // 0 top to bottom, 1 right to left, 2 bottom to top, 3 left to right; its
  // low three bits are a new box's orientation.
  int GetDiagramDirection() const { return m_diagramDirection; }
  void SetDiagramDirection(int direction) { m_diagramDirection = direction; }
  // The layout's horizontal and vertical spacing between boxes.
  Size GetSpacing() const { return m_spacing; }
  void SetSpacing(Size spacing) { m_spacing = spacing; }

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
  Size GetGotoLineDistance() const { return m_gotoLineDistance; }
  void SetGotoLineDistance(Size distance) { m_gotoLineDistance = distance; }
  // Mode 0: from the box's centre to its fixed point, the fixed point's
  // axes exchanged for a box turned a quarter or three quarters.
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

  // --- What the layer's stored sections hold beside the ordered array.
  // The compiled statements of the script, and the compiler that fills
  // them and keeps the script's lines.
  ScriptStatementList& GetStatements() { return *m_statements; }
  ScriptCompiler& GetCompiler() { return *m_compiler; }
  // The captions offered for new data fields; a new layer has the four
  // standard ones.
  QStringList& GetFieldCaptions() { return m_fieldCaptions; }
  // "ElementType", "Name", "Description", "VRLBUID".
  static QStringList GetDefaultFieldCaptions();
  // Before the layer is written: only the pictures its boxes use are marked,
  // and the picture section holds only marked pictures.
  void PrepareWrite();

 private:
  Selection* m_selection = nullptr;
  ViewZoom* m_zoom = nullptr;
  LayerList* m_layerList = nullptr;
  AnalysisData* m_analysisData = nullptr;
  int m_hasHiddenBoxes = 0;
  int m_diagramDirection = 0;
  Size m_spacing{kDefaultSpacing, kDefaultSpacing};
  Size m_gotoLineDistance{kDefaultGotoLineDistance, kDefaultGotoLineDistance};
  QStringList m_propertyNames;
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
  // Line lists and data fields joined to the boxes.
  std::unique_ptr<BoxListLineLayer> m_lineLayer;
  std::unique_ptr<DataFieldList> m_dataFields;
  // Stored sections.
  std::unique_ptr<ScriptStatementList> m_statements;
  std::unique_ptr<ScriptCompiler> m_compiler;
  QStringList m_fieldCaptions;
};

}  // namespace vorrel
