#pragma once

// One recorded edit of the undo history and what an edit hands over when it
// asks for one. A step sits in the undo list until it is undone, then in the
// redo list; the undone flag tells its operations which way they work.

#include "engine/model/object_handle.h"
#include "engine/util/list_element.h"

#include <QString>

#include <vector>

namespace vorrel {

class Archive;
class DiagramModel;
class DiagramObject;
class ObjectList;

// The action codes that callers record; the names come from the action
// name table.
enum UndoAction : int {
  kUndoAdjustText = 1,
  kUndoAlignFreeObjects = 2,
  kUndoBoxProperty = 3,
  kUndoAlignBoxes = 4,
  kUndoInsertPicture = 5,
  kUndoRemovePicture = 6,
  kUndoChangeProbability = 7,
  kUndoChangeBoxData = 8,
  kUndoChangeDataField = 9,
  kUndoClusterLayout = 10,
  kUndoCreateFreeObject = 11,
  kUndoCutObject = 12,
  kUndoConnectBoxes = 13,
  kUndoDataFieldVisibility = 14,
  kUndoDeleteLayer = 15,
  kUndoDeletePath = 16,
  kUndoDeleteGroup = 17,
  kUndoDeleteAllPaths = 18,
  kUndoDiagramCentering = 19,
  kUndoDiagramOrientation = 20,
  kUndoDiagramPagination = 21,
  kUndoDiagramState = 22,
  kUndoDiagramStateEditor = 23,
  kUndoDiagramData = 24,
  kUndoCreateTable = 25,
  kUndoChangeTableProperty = 26,
  kUndoResizeTable = 27,
  kUndoEditTableHeader = 28,
  kUndoMoveTable = 29,
  kUndoRotateTable = 30,
  kUndoCutTable = 31,
  kUndoExpandAll = 32,
  kUndoExpandBox = 33,
  kUndoEditorTypeText = 34,
  kUndoTypeText = 35,
  kUndoFreeBoxProperty = 36,
  kUndoFreeLineProperty = 37,
  kUndoEditVertex = 38,
  kUndoGlueObject = 39,
  kUndoGenerateAnalysisPath = 40,
  kUndoGenerateSimulationPath = 41,
  kUndoGenerateManualPath = 42,
  kUndoCutHierarchy = 43,
  kUndoInsertHierarchy = 44,
  kUndoPasteHierarchy = 45,
  kUndoLineProperty = 46,
  kUndoLinePropertyAll = 47,
  kUndoLayersInfo = 48,
  kUndoMoveFree = 49,
  kUndoMoveBox = 50,
  kUndoMoveTitle = 51,
  kUndoNewLayer = 52,
  kUndoPasteFree = 53,
  kUndoRebuildDiagram = 54,
  kUndoSizeBox = 55,
  kUndoSizeFree = 56,
  kUndoSwitchView = 57,
  kUndoSwitchLayer = 58,
  kUndoTitleProperty = 59,
  kUndoEditorCutText = 60,
  kUndoEditorPasteText = 61,
  kUndoEditorTyping = 62,
  kUndoUnglueObject = 63,
  kUndoEditorBold = 64,
  kUndoEditorItalic = 65,
  kUndoEditorUnderlined = 66,
  kUndoEditorFont = 67,
  kUndoEditorFontColor = 68,
  kUndoLockPositions = 69,
};

// What an edit hands over when it asks for an undo step. Values the code
// does not use stay -1; the point is the offset back for move steps.
struct UndoRequest {
  int action = 0;
  int oldValue = -1;
  ObjectList* target = nullptr;
  int x = 0;
  int y = 0;
  int newValue = -1;
  QString text;
  // Typing in the Editor that only adds to the script: the step keeps the
  // Editor's text before it (text) and where it began (oldValue) in place of
  // a record of the whole layer.
  bool scriptTextOnly = false;
};

class UndoStep : public ListElement {
 public:
  static constexpr qint64 kNoRecord = -1;

  UndoStep(int oldValue = -1, int newValue = -1) : m_oldValue(oldValue), m_newValue(newValue) {}
  ~UndoStep() override = default;

  // The operations of the step kinds; the base does nothing in each.
  // Appends the objects the step keeps alive and forgets them.
  virtual void HandOverHeldObjects(std::vector<ObjectHandle>& out) {}
  // The readers return false when the record does not fit the present
  // state, which they then leave alone; a damaged record raises
  // ArchiveError.
  virtual bool ReadModelSnapshot(Archive& ar, DiagramModel& model) { return true; }
  virtual bool ReadTargetSnapshot(Archive& ar, ObjectList* target) { return true; }
  // Swaps the state kept in memory with the present state.
  virtual void Apply(ObjectList* target) {}
  virtual void WriteModelSnapshot(Archive& ar, DiagramModel& model) {}
  virtual void WriteTargetSnapshot(Archive& ar, ObjectList* target) {}
  virtual void CaptureFromSelection(DiagramObject* object) {}
  virtual void Capture(ObjectList* target) {}
  virtual void AddSelectedObjects(ObjectList& list) {}
  virtual void AddMarkedObjects(ObjectList& list) {}

  int GetAction() const { return m_action; }
  void SetAction(int action) { m_action = action; }
  int GetOldValue() const { return m_oldValue; }
  int GetNewValue() const { return m_newValue; }
  void SetValues(int oldValue, int newValue) {
    m_oldValue = oldValue;
    m_newValue = newValue;
  }
  qint64 GetBeforeOffset() const { return m_beforeOffset; }
  void SetBeforeOffset(qint64 offset) { m_beforeOffset = offset; }
  qint64 GetAfterOffset() const { return m_afterOffset; }
  void SetAfterOffset(qint64 offset) { m_afterOffset = offset; }
  bool IsUndone() const { return m_undone != 0; }
  void SetUndone(int undone) { m_undone = static_cast<quint8>(undone); }
  ObjectList* GetTargetList() const { return m_targetList; }

 protected:
  // Move offsets are kept as the offset back; a redo goes the other way.
  int Direction() const { return IsUndone() ? -1 : 1; }
  void SetTargetList(ObjectList* list) { m_targetList = list; }

 private:
  int m_action = 0;
  int m_oldValue = -1;
  int m_newValue = -1;
  qint64 m_beforeOffset = kNoRecord;
  qint64 m_afterOffset = kNoRecord;
  quint8 m_undone = 0;
  ObjectList* m_targetList = nullptr;
};

}  // namespace vorrel
