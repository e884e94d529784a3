#pragma once

// The undo and redo history of one diagram view. Each edit asks for a step
// with its action code before (or, for mouse moves, right after) it changes
// the layer; undoing a step moves it to the redo list and redoing it back.
// Small edits keep their states in memory, large ones keep the states
// before and after in a private snapshot file that only grows while the
// manager lives and is removed with it.

#include "engine/util/object_list_base.h"
#include "engine/view/undo_step.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vorrel {

class DiagramModel;
class ViewController;
class WorkFile;

class UndoManager : public ObjectListBase {
 public:
  // The drop-downs name at most this many steps, then "More...".
  static constexpr int kMaxListedSteps = 10;
  static constexpr int kMoreEntryId = 40310;
  // Shown in the status bar when a step's state could not be restored.
  static constexpr int kCannotUndoId = 40311;
  static constexpr int kCannotRedoId = 40312;

  UndoManager();
  ~UndoManager() override;

  void SetController(ViewController* controller) { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }

  // Makes the snapshot file; a view that never calls it records nothing.
  void OpenSnapshotFile();
  bool IsSnapshotFileAvailable() const { return m_fileAvailable != 0; }
  const QString& GetSnapshotFilePath() const;

  // While off (an undo or redo refreshes the views), nothing is recorded.
  void SetRecording(bool on) { m_recording = on; }
  bool IsRecording() const { return m_recording; }
  // The step recorded for the request, null when nothing was recorded.
  // Recording a step empties the redo list.
  UndoStep* Record(const UndoRequest& request);
  // Undoes the newest step (redo 0) or redoes the newest undone one; the
  // step's action code, 0 when its list was empty or its state could not be
  // restored (the step then stays where it is).
  int UndoRedo(int redo);
  // The value the last undo or redo left for its caller, -1 for none.
  int GetLastValue() const { return m_lastValue; }
  int GetLastAction() const { return m_lastAction; }
  // Moves the newest step of the undo list (0) or the redo list (1) to the
  // other list.
  void MoveStep(int redo);
  // Destroys the newest step of the undo list, for an edit that ended
  // without a change.
  void DiscardLast();
  // Destroys every object that the steps keep alive and no list owns.
  void ReleaseHeldObjects();
  // Releases the held objects and destroys the steps of both lists.
  void Clear();
  void RemoveAll() override { Clear(); }
  // 1 when the newest step is an Editor snapshot that was never undone,
  // whose first undo should see the Editor's present text.
  int IsNewestSnapshotUnused();

  bool CanUndo() const { return GetFirst() != nullptr; }
  bool CanRedo() const { return m_redo.GetFirst() != nullptr; }
  int GetUndoCount() { return GetCount(); }
  int GetRedoCount() { return m_redo.GetCount(); }
  UndoStep* GetNewestStep(int redo) const;
  // The names of a list's steps, newest first, for the Undo and Redo
  // drop-downs: at most ten, then "More..."; a step without a name ends
  // the list and beepsOut is set.
  QStringList GetStepNames(int redo, bool* beepsOut = nullptr) const;
  // Every step's name, newest first, for the choice among all steps; a step
  // without a name ends the list.
  QStringList GetAllStepNames(int redo) const;

  // The snapshot records of the file-record steps. Saving appends a record
  // and makes it the step's before record; restoring reads the after record
  // on a redo, else the before record, and on a step's first undo first
  // saves the present state as its after record. Each returns whether the
  // state was saved or restored.
  bool SaveTargetSnapshot(UndoStep& step, ObjectList* target);
  bool SaveModelSnapshot(UndoStep& step, DiagramModel& model);
  bool SaveTableSnapshot(UndoStep& step);
  bool RestoreTargetSnapshot(UndoStep& step, ObjectList* target);
  bool RestoreModelSnapshot(UndoStep& step, DiagramModel& model);
  bool RestoreTableSnapshot(UndoStep& step);

  // For tests: the size of the snapshot file, -1 without one.
  qint64 GetSnapshotFileSize() const;

 private:
  using Writer = std::function<void(Archive&)>;
  using Reader = std::function<bool(Archive&)>;

  DiagramModel* CurrentModel() const;
  // Puts a recorded step into the undo list and empties the redo list.
  UndoStep* Keep(std::unique_ptr<UndoStep> step, const UndoRequest& request);
  // Appends a record; its offset, or -1 when the file could not be written.
  qint64 AppendRecord(const Writer& write);
  // The record's bytes; none when the file ends inside it or its bytes no
  // longer match their checksum.
  std::optional<QByteArray> LoadRecord(qint64 offset) const;
  bool Save(UndoStep& step, const Writer& write);
  // Before a record of the layer's script: the Editor's text into the layer.
  void TakeEditorText(const UndoStep& step) const;
  // On a first undo the present state is saved as the after record first;
  // a damaged record is followed by the present state read back, so that
  // nothing half-restored stays.
  bool Restore(UndoStep& step, const Writer& write, const Reader& read, bool saveFirst);
  bool ApplyStep(UndoStep& step);
  void ReportFailure(int redo);
  static void DestroyHeld(std::vector<ObjectHandle>& held);

  // The undo list is this list itself.
  int m_lastAction = 0;
  int m_lastValue = -1;
  ObjectListBase m_redo;
  ViewController* m_controller = nullptr;
  int m_fileAvailable = 0;
  bool m_recording = true;
  std::unique_ptr<WorkFile> m_file;
};

}  // namespace vorrel
