#pragma once

// One layer of a document: it owns the layer's object lists and keeps them
// in one ordered array. Hit tests walk that array from the front, drawing
// walks it from the back one drawing level at a time.

#include "document/kept_section.h"
#include "output/page_grid.h"
#include "platform/memory_block.h"
#include "util/font_table.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace vorrel {

class DeploymentTableList;
class LayerList;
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

  // A new layer starts with the default fonts, an empty OLE object list and
  // an empty deployment-table list.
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
  DeploymentTableList* GetDeploymentTables() const;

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

  // The selection of the view that shows the layer; null when none is attached.
  Selection* GetSelection() const { return m_selection; }
  void SetSelection(Selection* selection) { m_selection = selection; }
  // The zoom of the controller that shows the layer; null until attached.
  ViewZoom* GetZoom() const { return m_zoom; }
  void SetZoom(ViewZoom* zoom) { m_zoom = zoom; }
  // The layer list that owns the model; null outside one.
  LayerList* GetLayerList() const { return m_layerList; }
  void SetLayerList(LayerList* layers) { m_layerList = layers; }

 private:
  Selection* m_selection = nullptr;
  ViewZoom* m_zoom = nullptr;
  LayerList* m_layerList = nullptr;
  FontTable m_fontTable;
  PageGrid m_pageGrid;
  QString m_name;
  QString m_description;
  QString m_reference;
  QString m_scriptText;
  MemoryBlock m_scriptRichText;
  int m_writerKind = 0;
  std::vector<KeptSection> m_keptSections;
  std::array<std::unique_ptr<ObjectList>, kObjectListSlotCount> m_objectLists;
  std::unique_ptr<PictureList> m_pictures;
  std::unique_ptr<TEXT_PLACER_DLG> m_textPlacer;
};

}  // namespace vorrel
