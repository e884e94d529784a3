#pragma once

// The undo steps that keep, in memory, the objects an edit touched and the
// state the edit replaces. Undo and redo swap the kept state with the
// present one, so one step serves both ways. Objects are kept by handle: an
// object destroyed meanwhile is skipped.

#include "engine/model/anchor_info.h"
#include "engine/model/box_format.h"
#include "engine/model/fill_info.h"
#include "engine/model/line_style_snapshot.h"
#include "engine/model/style_attributes.h"
#include "engine/model/text_style.h"
#include "engine/platform/geometry.h"
#include "engine/platform/memory_block.h"
#include "engine/view/undo_step.h"

#include <QString>

#include <vector>

namespace vorrel {

class LineList;

// The format of a box or free shape that its property dialogs change: its
// structural record, style and fill records, text format and drawing level.
struct ShapeFormatSnapshot {
  BoxFormat format;
  StyleAttributes style;
  FillInfo fill;
  TextStyle textFormat;
  qint32 level = 0;

  void CaptureFrom(DiagramObject& object);
  void ApplyTo(DiagramObject& object) const;
};

// Base of the steps that keep a set of objects.
class ObjectSetStep : public UndoStep {
 public:
  using UndoStep::UndoStep;
  ~ObjectSetStep() override;

  void HandOverHeldObjects(std::vector<ObjectHandle>& out) override;
  void AddSelectedObjects(ObjectList& list) override;
  void AddMarkedObjects(ObjectList& list) override;

  const std::vector<ObjectHandle>& GetObjects() const { return m_objects; }

 protected:
  // Steps whose objects leave the diagram (cut, paste, create) keep them
  // alive: they hand them over when the history goes, and destroy those no
  // list owns when they are destroyed themselves.
  void KeepObjectsAlive() { m_keepsAlive = true; }
  // Takes the object out of its list without destroying it.
  static void TakeOut(DiagramObject* object);
  static void PutBack(DiagramObject* object, ObjectList* list);

  std::vector<ObjectHandle> m_objects;

 private:
  bool m_keepsAlive = false;
};

class CutObjectsStep : public ObjectSetStep {
 public:
  CutObjectsStep() { KeepObjectsAlive(); }
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;
};

class PasteObjectsStep : public ObjectSetStep {
 public:
  explicit PasteObjectsStep(int kind) : ObjectSetStep(kind, kind) { KeepObjectsAlive(); }
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;
};

class CreateObjectStep : public ObjectSetStep {
 public:
  explicit CreateObjectStep(int kind) : ObjectSetStep(kind, kind) { KeepObjectsAlive(); }
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;
};

// Moved free objects: by the offset back (Move Free), or back to the centre
// each had (Align Free Objects).
class MoveObjectsStep : public ObjectSetStep {
 public:
  MoveObjectsStep(bool byCentres, Point offset) : m_byCentres(byCentres), m_offset(offset) {}
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  bool m_byCentres;
  Point m_offset;
  std::vector<Point> m_centres;
};

// A moved deployment table, by its position in the table list.
class MoveTableStep : public UndoStep {
 public:
  explicit MoveTableStep(Point offset) : m_offset(offset) {}
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  Point m_offset;
  int m_position = -1;
};

class AnchorStep : public ObjectSetStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  std::vector<AnchorInfo> m_anchors;
};

class ResizeObjectsStep : public ObjectSetStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 protected:
  std::vector<Rect> m_rects;
};

class ShapeFormatStep : public ResizeObjectsStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  std::vector<ShapeFormatSnapshot> m_formats;
};

class FreeLineFormatStep : public ObjectSetStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  std::vector<LineStyleSnapshot> m_snapshots;
};

// Connector or GOTO lines, found again by the positions of their end boxes,
// since routing may replace them.
class LineFormatStep : public UndoStep {
 public:
  void Capture(ObjectList* target) override;
  void Apply(ObjectList* target) override;

 private:
  struct Record {
    int startBox = -1;
    int endBox = -1;
    LineStyleSnapshot snapshot;
  };
  bool m_gotoLines = false;
  std::vector<Record> m_records;
};

class EditVertexStep : public UndoStep {
 public:
  void CaptureFromSelection(DiagramObject* object) override;
  void Apply(ObjectList* target) override;

 private:
  ObjectHandle m_line;
  bool m_gotoLines = false;
  std::vector<Point> m_points;
  AnchorInfo m_anchor;
  int m_startBox = -1;
  int m_endBox = -1;
};

class TypeTextStep : public UndoStep {
 public:
  void CaptureFromSelection(DiagramObject* object) override;
  void Apply(ObjectList* target) override;

 private:
  ObjectHandle m_object;
  QString m_text;
  MemoryBlock m_richText;
  TextStyle m_textFormat;
};

// The list a line list is in its layer: the GOTO lines or the connectors.
LineList* LineListOf(DiagramModel* model, bool gotoLines);
// A box's position in its list, -1 for none.
int BoxPositionOf(const DiagramObject* box);

}  // namespace vorrel
