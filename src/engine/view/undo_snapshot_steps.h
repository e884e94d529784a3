#pragma once

// The undo steps whose states are records of the snapshot file, and the two
// small steps that keep a layer's properties or one data value in memory.

#include "engine/model/model_properties.h"
#include "engine/model/page_grid.h"
#include "engine/view/undo_step.h"

namespace vorrel {

class Archive;
class DeploymentTableList;

// The deployment tables of a layer as a record: their count, then the list
// when there are any. Reading empties the list first.
void WriteTableRecord(Archive& ar, DeploymentTableList* tables);
void ReadTableRecord(Archive& ar, DeploymentTableList* tables);

// Every box in position order with its format and place, the tables, the
// layer properties and the analysis data; restored only onto as many boxes
// as it holds.
class BoxGeometrySnapshotStep : public UndoStep {
 public:
  void WriteTargetSnapshot(Archive& ar, ObjectList* target) override;
  bool ReadTargetSnapshot(Archive& ar, ObjectList* target) override;
};

// One layer's content: boxes, lines, title boxes, script, statements,
// tables, free shapes, the anchors of the free lines, properties, page grid
// and analysis data.
class ModelSnapshotStep : public UndoStep {
 public:
  using UndoStep::UndoStep;
  void WriteModelSnapshot(Archive& ar, DiagramModel& model) override;
  bool ReadModelSnapshot(Archive& ar, DiagramModel& model) override;
};

// A whole layer in its document form, read back into a new empty layer.
class DeleteLayerStep : public UndoStep {
 public:
  void WriteModelSnapshot(Archive& ar, DiagramModel& model) override;
  bool ReadModelSnapshot(Archive& ar, DiagramModel& model) override;
};

// The data-field definitions and every box's data values.
class DataFieldSnapshotStep : public UndoStep {
 public:
  void WriteModelSnapshot(Archive& ar, DiagramModel& model) override;
  bool ReadModelSnapshot(Archive& ar, DiagramModel& model) override;
};

// The analyzer's paths.
class AnalysisSnapshotStep : public UndoStep {
 public:
  void WriteModelSnapshot(Archive& ar, DiagramModel& model) override;
  bool ReadModelSnapshot(Archive& ar, DiagramModel& model) override;
};

// A copy of the layer's properties and page grid, swapped with the layer's
// own on undo and redo.
class DiagramDataStep : public UndoStep {
 public:
  explicit DiagramDataStep(DiagramModel* model);
  void Apply(ObjectList* target) override;

 private:
  ModelProperties m_properties;
  PageGrid m_pageGrid;
};

// One numeric data value of one box: old value the box's position, new
// value the value's position in the box's values.
class BoxDataStep : public UndoStep {
 public:
  using UndoStep::UndoStep;
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  double m_number = 0;
};

}  // namespace vorrel
