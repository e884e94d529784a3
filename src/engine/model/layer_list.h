#pragma once

// The layers of one document in order, with what belongs to the document as
// a whole and travels with its first layer: the analyzer data, the document
// properties, the page layout, the view values and the work spreadsheet.
// The list names, numbers, finds and walks its layers and derives the
// layer-number texts from the links between layers. The view controller
// owns it.

#include "engine/model/analysis_data.h"
#include "engine/model/document_properties.h"
#include "engine/model/page_layout.h"
#include "engine/util/object_list_base.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class Box;
class DataFieldList;
class DiagramModel;
class LayerViews;
class ViewController;

// One layer as the layer dialogs and the undo of layer changes see it.
struct LayerInfo {
  DiagramModel* layer = nullptr;
  QString name;
  QString description;
  QString reference;

  // The layer's texts; all empty for none.
  void Set(DiagramModel* model);
};

// Moves the record at from to to; those between shift one place toward from.
void MoveLayerInfo(std::vector<LayerInfo>& records, int from, int to);
// True when a record names a layer whose list position is not the record's.
bool IsLayerOrderChanged(const std::vector<LayerInfo>& records);
// Each record's layer takes its texts, trimmed.
void ApplyLayerInfoTexts(const std::vector<LayerInfo>& records);
// Record by record when both arrays have the same count; else nothing.
void CopyLayerInfoArray(std::vector<LayerInfo>& to, const std::vector<LayerInfo>& from);

class LayerList : public ObjectListBase {
 public:
  static constexpr int kDefaultZoomPercent = 50;
  // The child frame's split: the first pane's share in 1/100000 of the
  // frame, -1 while none was stored; panes side by side (1) or one above
  // the other (2).
  static constexpr float kNoSplitRatio = -1.0f;
  static constexpr int kSplitSideBySide = 1;
  static constexpr int kSplitStacked = 2;
  // The number path of the layer whose path is being built.
  static inline const QString kNumberPathMarker = QStringLiteral("GOLOVA");

  LayerList();
  ~LayerList() override;

  // Appends a new layer named "Layer n" with reference n, the next layer
  // number, and makes it current.
  DiagramModel* AddLayer();
  // The layer at a position, walking the links; null past the end.
  DiagramModel* GetAt(int index) const;
  // The same through the cursor, which is put back.
  DiagramModel* GetAtIndex(int index);
  Box* GetBoxAt(int boxIndex, int layerIndex) const;
  // Whether the box is still one of a layer's, compared by address only, so
  // that a window may ask about a box deleted since it was given to it.
  bool HoldsBox(const Box* box) const;
  // The what-if values of every box of every layer become its data numbers
  // again; or are written into them (no undo step).
  void RebuildAllBoxTables();
  void ApplyVariations();
  // The current layer: the cursor's.
  DiagramModel* GetCurrentLayer() const;
  // The position of the current layer; -1 without layers.
  int GetCurrentLayerIndex() const { return PositionOf(GetCurrentLayer()); }
  // The position of a layer of the list; -1 for another one.
  int PositionOf(const DiagramModel* layer) const;
  // The layer at the position, else the first.
  void SetCurrentIndex(int index);
  DiagramModel* UpdateCurrent();
  void RestoreCurrent();
  int GetLayerCount() const { return CountObjects(); }

  void GetLayerNames(QStringList& names) const;
  // Mode 0 every layer, mode 1 those imported for selection.
  void CollectLayerInfo(std::vector<LayerInfo>& records, int mode) const;
  // The layers in the order of the records; the current layer stays.
  void ApplyLayerOrder(const std::vector<LayerInfo>& records);

  // A text that starts with a number n of 1 or more gives the layer at
  // position n - 1 (null past the end); any other text the first layer
  // named exactly so.
  DiagramModel* FindByName(const QString& text) const;
  DiagramModel* FindByNameOrReference(const QString& text) const;
  // 1-based; 0 when none.
  int IndexOfNameOrReference(const QString& text) const;
  // References 1, 2, ... in list order; the layer number counter follows.
  void RenumberReferences();

  void SetPageSizeAll(int width, int height);
  // The larger value becomes the height of upright pages and the width of
  // lying ones.
  void SetPageSizeKeepingOrientation(int a, int b);
  // Every label of each layer's link-to entries (which not 0) or link
  // labels (which 0), followed by ":", the reference, ":" and the name.
  void CollectLinkLabels(QStringList& labels, int which) const;

  // The layer-number texts of every layer from the links between layers.
  void RebuildLayerNumbers();
  // After an import, the data fields of the layers that were there and of
  // those that came become one set in every layer.
  void MergeImportedDataFields();
  // Applies an edited copy of the data fields (as DataFieldList::MergeFrom
  // takes it) to every layer and its boxes' values.
  void UpdateDataFields(const DataFieldList& edited);
  // Around writing and reading a document: the shared user shapes that the
  // boxes use are renumbered and marked, and after reading the boxes take
  // the shapes' new positions.
  void PrepareWrite();
  void FinishRead();
  void RebuildBoxIndexes();
  // Every box of every layer unmarked.
  void ClearAllBoxMarks();

  // --- Members of the whole document.
  int GetAnalyzerMode() const { return m_analyzerMode; }
  // The analyzer mode is also the path display switch of every layer:
  // while it is on, the boxes and lines of a shown path take the path
  // colours.
  void SetAnalyzerMode(int mode);
  AnalysisData& GetAnalysisData() { return m_analysisData; }
  const AnalysisData& GetAnalysisData() const { return m_analysisData; }
  int GetNextLabelNumber() const { return m_nextLabelNumber; }
  void SetNextLabelNumber(int number) { m_nextLabelNumber = number; }
  // The work file into which the previous-version reader wrote the old data
  // block of the document read; empty when none waits to be imported.
  const QString& GetLegacyDataWorkFile() const { return m_legacyDataWorkFile; }
  void SetLegacyDataWorkFile(const QString& path) { m_legacyDataWorkFile = path; }
  int GetLastLayerNumber() const { return m_lastLayerNumber; }
  void SetLastLayerNumber(int number) { m_lastLayerNumber = number; }
  int GetZoomPercent() const { return m_zoomPercent; }
  void SetZoomPercent(int percent) { m_zoomPercent = percent; }
  float GetSplitRatio() const { return m_splitRatio; }
  void SetSplitRatio(float ratio) { m_splitRatio = ratio; }
  int GetSplitOrientation() const { return m_splitOrientation; }
  void SetSplitOrientation(int orientation) { m_splitOrientation = orientation; }
  DocumentProperties& GetDocumentProperties() { return m_documentProperties; }
  PageLayout& GetPageLayout() { return m_pageLayout; }
  const PageLayout& GetPageLayout() const { return m_pageLayout; }
  // The controller as the callers above the model know it, and the same
  // controller as the windows the layers' objects reach.
  ViewController* GetController() const { return m_controller; }
  LayerViews* GetViews() const { return m_views; }
  void SetController(ViewController* controller, LayerViews* views) {
    m_controller = controller;
    m_views = views;
  }
  // The Analyzer's work spreadsheet as kept in memory: its own int32 size,
  // then the bytes.
  const QByteArray& GetWorkSpreadsheet() const { return m_workSpreadsheet; }
  int GetWorkSpreadsheetSize() const { return m_workSpreadsheetSize; }
  void SetWorkSpreadsheet(QByteArray block, int size);
  void FreeWorkSpreadsheetBlock();

  // --- The document stream.
  // An OLE item part that could not be read, written back as it was;
  // empty when the items were read.
  const QByteArray& GetKeptOleItems() const { return m_keptOleItems; }
  void SetKeptOleItems(QByteArray items) { m_keptOleItems = std::move(items); }

 private:
  // Calls fn for every layer in list order by the layers' links; the cursor
  // stays.
  template <typename Fn>
  void ForEachLayer(Fn fn) const;
  void ComputeLayerNumber(DiagramModel& layer);

  int m_analyzerMode = 0;
  AnalysisData m_analysisData;
  int m_nextLabelNumber = 1;
  QString m_legacyDataWorkFile;
  int m_lastLayerNumber = 0;
  int m_zoomPercent = kDefaultZoomPercent;
  DocumentProperties m_documentProperties;
  PageLayout m_pageLayout;
  float m_splitRatio = kNoSplitRatio;
  int m_splitOrientation = kSplitSideBySide;
  ViewController* m_controller = nullptr;
  LayerViews* m_views = nullptr;
  DiagramModel* m_remembered = nullptr;
  QByteArray m_workSpreadsheet;
  int m_workSpreadsheetSize = 0;
  // The document stream.
  QByteArray m_keptOleItems;
};

}  // namespace vorrel
