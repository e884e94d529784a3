/*
 * Keeps two lists of edit steps, this object itself as the undo list and m_redo, and moves a step
 * from the end of one to the end of the other as it is undone or redone. Record builds a step,
 * saves a record where the action's kind asks for one, and passes the step to Keep, which captures
 * its in-memory part and empties the redo list. UndoRedo has ApplyStep restore the record first
 * and the kept state second, and moves the step once that has worked. Records are appended to one
 * file and found by their offsets, so that file must stay in place while steps refer to it.
 */
#include "engine/view/undo_manager.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/diagram_object.h"
#include "engine/model/selection.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/work_files.h"
#include "engine/script/editor_partner.h"
#include "engine/view/undo_action_kinds.h"
#include "engine/view/undo_action_names.h"
#include "engine/view/undo_script_text_step.h"
#include "engine/view/undo_snapshot_steps.h"
#include "engine/view/view_controller.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace vorrel {

namespace {

constexpr char kSnapshotExtension[] = "UND";
// Each record is its byte count, the checksum of its bytes, then its bytes:
// a read never runs into the next record or past a truncated end, and a
// record whose bytes changed on the disk is refused before any of it
// reaches the layer. A reader takes most noise for values (a page count,
// a colour), so it cannot tell such a record from a good one by itself.
constexpr qint64 kRecordSizeBytes = 4;
constexpr qint64 kRecordChecksumBytes = 4;
constexpr qint64 kRecordHeaderSize = kRecordSizeBytes + kRecordChecksumBytes;

// CRC-32 from zlib, begun from the library's own initial value. AppendRecord stores the result and
// LoadRecord computes it again, so both must go through this function.
quint32 RecordChecksum(const QByteArray& body) {
  return static_cast<quint32>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size())));
}

// Codes whose snapshot holds the Editor's text.
bool IsEditorSnapshot(int action) {
  // The answer decides two things: whether Record may keep a text-only step in place of a
  // snapshot, and whether IsNewestSnapshotUnused looks at the step at all. A new Editor action
  // with a snapshot belongs in this list.
  switch (action) {
    case kUndoConnectBoxes:
    case kUndoEditorTypeText:
    case kUndoCutHierarchy:
    case kUndoInsertHierarchy:
    case kUndoPasteHierarchy:
    case kUndoEditorCutText:
    case kUndoEditorPasteText:
    case kUndoEditorTyping:
      return true;
    default:
      return false;
  }
}

// The cast is unchecked: both lists must hold nothing but UndoStep elements.
UndoStep* AsStep(ListElement* e) { return static_cast<UndoStep*>(e); }

}  // namespace

UndoManager::UndoManager() = default;

UndoManager::~UndoManager() {
  // The body runs while m_redo and m_file still exist. The base destructor could not do this work,
  // since a virtual call made there no longer reaches this class.
  Clear();
  // The work file removes the snapshot file as it goes.
}

void UndoManager::OpenSnapshotFile() {
  // A second call keeps the first file, because the offsets held by steps are positions in it. If
  // the file turns out invalid, m_fileAvailable stays 0 and Record returns null for every request.
  if (m_file) return;
  auto file = std::make_unique<WorkFile>(QString::fromLatin1(kSnapshotExtension));
  if (!file->IsValid()) return;
  m_file = std::move(file);
  m_fileAvailable = 1;
}

const QString& UndoManager::GetSnapshotFilePath() const {
  // The path is returned by reference, so the case without a file needs a string that outlives the
  // call.
  static const QString kNone;
  return m_file ? m_file->Path() : kNone;
}

qint64 UndoManager::GetSnapshotFileSize() const {
  if (!m_file) return -1;
  return QFile(m_file->Path()).size();
}

DiagramModel* UndoManager::CurrentModel() const { return m_controller ? m_controller->GetModel() : nullptr; }

UndoStep* UndoManager::GetNewestStep(int redo) const { return AsStep(redo ? m_redo.GetLast() : GetLast()); }

// --- Recording.

UndoStep* UndoManager::Record(const UndoRequest& request) {
  // The file is required even for steps that keep their state in memory alone.
  if (!m_fileAvailable || !m_recording) return nullptr;
  // UndoRedo sets the same version, so a record is written and read back under one setting.
  SetFileVersion(kCurrentFileVersion);
  const UndoActionKind* kind = FindUndoActionKind(request.action);
  DiagramModel* model = CurrentModel();
  // Returns ahead of the switch below: such a step holds the old value and the text itself and
  // writes no record.
  if (kind && request.scriptTextOnly && IsEditorSnapshot(request.action))
    return Keep(std::make_unique<ScriptTextStep>(request.oldValue, request.text), request);
  std::unique_ptr<UndoStep> step = kind ? CreateUndoStep(request, model) : nullptr;
  if (!step) return nullptr;

  // The record is written before Keep runs, because capturing can already change the diagram: a
  // cut step takes its objects out in Capture. If saving fails, the step is destroyed here and
  // both lists stay as they were.
  bool saved = true;
  switch (kind->record) {
    case UndoRecordKind::kTable:
      saved = SaveTableSnapshot(*step);
      break;
    case UndoRecordKind::kTarget:
      saved = SaveTargetSnapshot(*step, request.target);
      break;
    case UndoRecordKind::kModel:
      saved = model && SaveModelSnapshot(*step, *model);
      break;
    case UndoRecordKind::kNone:
      break;
  }
  if (!saved) return nullptr;

  // Deleting a layer starts a new history whose only step is the deletion.
  if (request.action == kUndoDeleteLayer) ObjectListBase::RemoveAll();
  return Keep(std::move(step), request);
}

UndoStep* UndoManager::Keep(std::unique_ptr<UndoStep> step, const UndoRequest& request) {
  // The list owns the step from Add on, and the pointer returned is only borrowed. The action code
  // is set before the capture, and the redo list goes last; its steps destroy the objects they
  // keep alive that no list owns.
  const UndoActionKind* kind = FindUndoActionKind(request.action);
  step->SetAction(request.action);
  UndoStep* recorded = step.release();
  Add(recorded);
  if (kind && kind->fromSelection) {
    recorded->CaptureFromSelection(m_controller ? m_controller->GetSelection().GetCurrentObject() : nullptr);
  } else {
    recorded->Capture(request.target);
  }
  m_redo.RemoveAll();
  return recorded;
}

void UndoManager::DiscardLast() {
  // Does nothing on an empty list. The redo steps that recording this one destroyed do not come
  // back.
  if (ListElement* newest = GetLast()) {
    Unlink(newest);
    delete newest;
  }
  First();
}

// --- Undo and redo.

int UndoManager::UndoRedo(int redo) {
  SetFileVersion(kCurrentFileVersion);
  // Reset before anything can fail, so an empty list or a failed restore leaves 0 and -1 and not
  // the results of an earlier call.
  m_lastAction = 0;
  m_lastValue = -1;
  UndoStep* step = GetNewestStep(redo);
  if (!step) return 0;
  // The step is applied before it is moved, because its undone flag tells it the direction: still
  // 0 during an undo, still 1 during a redo. MoveStep changes the flag afterwards.
  if (!ApplyStep(*step)) {
    ReportFailure(redo);
    return 0;
  }
  m_lastAction = step->GetAction();
  // With an old value of 3 and a new value of 7, an undo leaves 3 and a redo leaves 7. With a new
  // value of -1, the redo leaves 3 as well.
  if (!redo || step->GetAction() == kUndoChangeBoxData || step->GetNewValue() == -1) {
    m_lastValue = step->GetOldValue();
  } else {
    m_lastValue = step->GetNewValue();
  }
  MoveStep(redo);
  return m_lastAction;
}

bool UndoManager::ApplyStep(UndoStep& step) {
  const UndoActionKind* kind = FindUndoActionKind(step.GetAction());
  DiagramModel* model = CurrentModel();
  // A code without a kind has nothing to restore but counts as applied, so the step still changes
  // lists and does not block the older ones.
  if (!kind) return true;
  if (auto* typing = dynamic_cast<ScriptTextStep*>(&step))
    return typing->ApplyToEditor(m_controller ? m_controller->GetEditView() : nullptr);

  if (step.GetAction() == kUndoDeleteLayer) {
    // Redo is the document's own deletion again.
    if (step.IsUndone() || !m_controller) return true;
    // Loaded before the layer is created: an unreadable record then fails without touching the
    // diagram.
    const std::optional<QByteArray> record = LoadRecord(step.GetBeforeOffset());
    if (!record) return false;
    m_controller->CreateLayer();
    DiagramModel* layer = CurrentModel();
    try {
      Archive ar(*record);
      if (layer && step.ReadModelSnapshot(ar, *layer)) {
        // Reading walks the layer list, whose cursor marks the current layer.
        m_controller->SwitchToLayerObject(layer);
        return true;
      }
    } catch (const ArchiveError&) {
    }
    // Nothing half-read stays: the new layer goes again.
    m_controller->SwitchToLayerObject(layer);
    m_controller->DeleteCurrentLayer();
    return false;
  }

  // First the part kept in the snapshot file. A failure returns before the in-memory part below is
  // applied, so the step is not half done.
  switch (kind->record) {
    case UndoRecordKind::kTable:
      if (!RestoreTableSnapshot(step)) return false;
      break;
    case UndoRecordKind::kTarget:
      if (!RestoreTargetSnapshot(step, model ? model->GetBoxList() : nullptr)) return false;
      break;
    case UndoRecordKind::kModel:
      if (!model || !RestoreModelSnapshot(step, *model)) return false;
      break;
    case UndoRecordKind::kNone:
      break;
  }

  switch (kind->apply) {
    case UndoApplyList::kBoxes:
    case UndoApplyList::kKept:
      step.Apply(model ? model->GetBoxList() : nullptr);
      break;
    case UndoApplyList::kTitleBoxes:
      step.Apply(model ? model->GetTitleBoxes() : nullptr);
      break;
    case UndoApplyList::kTables:
      step.Apply(GetListOfKind(model, kDeploymentTableKind));
      break;
    case UndoApplyList::kListOfKind:
      // The old value serves as an object kind here. Paste and create steps are constructed with
      // their kind as both values, and AddMarkedObjects sets both to the kind of the list's first
      // object.
      step.Apply(GetListOfKind(model, step.GetOldValue()));
      break;
    case UndoApplyList::kNone:
      break;
  }
  return true;
}

void UndoManager::ReportFailure(int redo) {
  if (!m_controller) return;
  SendMessage(m_controller->GetFrame(), kMsgStatusText, redo ? kCannotRedoId : kCannotUndoId, 0);
}

void UndoManager::MoveStep(int redo) {
  // The step goes to the end of the other list, which makes both lists last in, first out. With
  // steps A, B and C, two undos leave A here and C, B in m_redo, so the next redo takes B.
  ObjectListBase& from = redo ? m_redo : static_cast<ObjectListBase&>(*this);
  ObjectListBase& to = redo ? static_cast<ObjectListBase&>(*this) : m_redo;
  ListElement* newest = from.GetLast();
  if (!newest) return;
  from.Unlink(newest);
  to.Add(newest);
  AsStep(newest)->SetUndone(redo ? 0 : 1);
}

int UndoManager::IsNewestSnapshotUnused() {
  const UndoStep* step = GetNewestStep(0);
  if (const auto* typing = dynamic_cast<const ScriptTextStep*>(step)) return typing->WasUndone() ? 0 : 1;
  // Restore fills in the after offset on the first undo and keeps it when that succeeds, so a
  // missing one shows that the step has not been undone yet.
  return step && IsEditorSnapshot(step->GetAction()) && step->GetAfterOffset() == UndoStep::kNoRecord ? 1 : 0;
}

// --- Held objects and clearing.

void UndoManager::DestroyHeld(std::vector<ObjectHandle>& held) {
  // Several steps can hold the same object, for example one that was created and later cut.
  // Sorting by address puts equal handles side by side, as std::unique needs, and each object is
  // then visited once.
  std::sort(held.begin(), held.end(),
            [](const ObjectHandle& a, const ObjectHandle& b) { return a.Address() < b.Address(); });
  held.erase(std::unique(held.begin(), held.end()), held.end());
  for (const ObjectHandle& handle : held) {
    DiagramObject* object = handle.Get();
    // An object with an owner is part of a diagram list again and belongs to that list.
    if (object && !object->GetOwner()) delete object;
  }
}

void UndoManager::ReleaseHeldObjects() {
  // Handles are gathered from both lists before anything is destroyed, since an object may be held
  // by steps on either side.
  std::vector<ObjectHandle> held;
  for (ObjectListBase* list : {static_cast<ObjectListBase*>(this), &m_redo}) {
    for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) AsStep(e)->HandOverHeldObjects(held);
  }
  DestroyHeld(held);
}

void UndoManager::Clear() {
  ReleaseHeldObjects();
  // The call is qualified because this class overrides RemoveAll to call Clear, which would
  // recurse without end.
  ObjectListBase::RemoveAll();
  m_redo.RemoveAll();
}

// --- The drop-downs.

QStringList UndoManager::GetStepNames(int redo, bool* beepsOut) const {
  if (beepsOut) *beepsOut = false;
  QStringList names;
  for (ListElement* e = redo ? m_redo.GetLast() : GetLast(); e; e = e->GetPrev()) {
    // Checked before the name is read: 10 steps give 10 names, while 11 or more give 10 names and
    // the "More..." entry.
    if (names.size() == kMaxListedSteps) {
      names.append(LoadResourceString(kMoreEntryId));
      break;
    }
    const QString name = GetUndoActionName(AsStep(e)->GetAction());
    if (name.isEmpty()) {
      if (beepsOut) *beepsOut = true;
      break;
    }
    names.append(name);
  }
  return names;
}

QStringList UndoManager::GetAllStepNames(int redo) const {
  QStringList names;
  for (ListElement* e = redo ? m_redo.GetLast() : GetLast(); e; e = e->GetPrev()) {
    const QString name = GetUndoActionName(AsStep(e)->GetAction());
    if (name.isEmpty()) break;
    names.append(name);
  }
  return names;
}

// --- The snapshot file.

qint64 UndoManager::AppendRecord(const Writer& write) {
  if (!m_file) return UndoStep::kNoRecord;
  // The record is built in memory first, so a writer that throws leaves the file untouched.
  Archive ar;
  try {
    write(ar);
  } catch (const ArchiveError&) {
    return UndoStep::kNoRecord;
  }
  QFile file(m_file->Path());
  // ReadWrite keeps the present contents; opening for writing alone would truncate the file and
  // lose the earlier records.
  if (!file.open(QIODevice::ReadWrite)) return UndoStep::kNoRecord;
  const qint64 offset = file.size();
  const QByteArray& body = ar.Data();
  // Both numbers are stored little-endian. A body of 20 bytes appended at offset 100 has its
  // header in bytes 100 to 107 and its data in 108 to 127, and the next record starts at 128.
  QByteArray header(kRecordHeaderSize, '\0');
  qToLittleEndian<qint32>(static_cast<qint32>(body.size()), header.data());
  qToLittleEndian<quint32>(RecordChecksum(body), header.data() + kRecordSizeBytes);
  const bool written =
      file.seek(offset) && file.write(header) == kRecordHeaderSize && file.write(body) == body.size() && file.flush();
  if (!written) {
    // Nothing of a half-written record stays behind.
    file.resize(offset);
    return UndoStep::kNoRecord;
  }
  return offset;
}

std::optional<QByteArray> UndoManager::LoadRecord(qint64 offset) const {
  // The negative check also turns away the offset of a record that does not exist.
  if (!m_file || offset < 0) return std::nullopt;
  QFile file(m_file->Path());
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) return std::nullopt;
  const QByteArray header = file.read(kRecordHeaderSize);
  if (header.size() != kRecordHeaderSize) return std::nullopt;
  const qint64 size = qFromLittleEndian<qint32>(header.constData());
  // The stored size is checked against what is left before it is used for reading. In a file of
  // 128 bytes, a record at offset 100 can have at most 128 - 100 - 8 = 20 bytes of data.
  if (size < 0 || size > file.size() - offset - kRecordHeaderSize) return std::nullopt;
  QByteArray body = file.read(size);
  if (body.size() != size) return std::nullopt;
  if (RecordChecksum(body) != qFromLittleEndian<quint32>(header.constData() + kRecordSizeBytes)) return std::nullopt;
  return body;
}

bool UndoManager::Save(UndoStep& step, const Writer& write) {
  const qint64 offset = AppendRecord(write);
  if (offset == UndoStep::kNoRecord) return false;
  step.SetBeforeOffset(offset);
  return true;
}

bool UndoManager::Restore(UndoStep& step, const Writer& write, const Reader& read, bool saveFirst) {
  bool savedNow = false;
  // True on the first undo of a step that has a before record. Later undos find the after offset
  // set and reuse that record, so repeated undo and redo do not make the file grow.
  if (saveFirst && !step.IsUndone() && step.GetBeforeOffset() != UndoStep::kNoRecord &&
      step.GetAfterOffset() == UndoStep::kNoRecord) {
    const qint64 after = AppendRecord(write);
    if (after == UndoStep::kNoRecord) return false;
    step.SetAfterOffset(after);
    savedNow = true;
  }
  // Withdraws the after offset set in this call, so that the next attempt counts as a first undo
  // again and saves the state of that moment.
  const auto forgetNewRecord = [&] {
    if (savedNow) step.SetAfterOffset(UndoStep::kNoRecord);
  };
  const qint64 offset = step.IsUndone() ? step.GetAfterOffset() : step.GetBeforeOffset();
  // A step without a record for this direction has nothing to read, which counts as success.
  if (offset == UndoStep::kNoRecord) return true;
  const std::optional<QByteArray> record = LoadRecord(offset);
  if (!record) {
    forgetNewRecord();
    return false;
  }
  try {
    Archive ar(*record);
    if (read(ar)) return true;
    forgetNewRecord();
    return false;
  } catch (const ArchiveError&) {
  }
  // A damaged record may have been read in part: the present state, which
  // the other record holds, goes back.
  const qint64 present = step.IsUndone() ? step.GetBeforeOffset() : step.GetAfterOffset();
  // On an undo the present state is in the after record, on a redo in the before record. The
  // result is false whether or not reading it back works.
  if (const std::optional<QByteArray> back = present != offset ? LoadRecord(present) : std::nullopt) {
    try {
      Archive ar(*back);
      read(ar);
    } catch (const ArchiveError&) {
    }
  }
  forgetNewRecord();
  return false;
}

bool UndoManager::SaveTargetSnapshot(UndoStep& step, ObjectList* target) {
  return Save(step, [&](Archive& ar) { step.WriteTargetSnapshot(ar, target); });
}

void UndoManager::TakeEditorText(const UndoStep& step) const {
  // A compile leaves the layer the Editor's plain text only: a record of
  // the layer's script takes the formatted copy of the same text with it.
  if (!dynamic_cast<const ModelSnapshotStep*>(&step) && !dynamic_cast<const DeleteLayerStep*>(&step)) return;
  if (EditorPartner* editor = m_controller ? m_controller->GetEditView() : nullptr) editor->ReadScriptText();
}

bool UndoManager::SaveModelSnapshot(UndoStep& step, DiagramModel& model) {
  // Must come before the write, so that the record contains the text just taken from the Editor.
  TakeEditorText(step);
  return Save(step, [&](Archive& ar) { step.WriteModelSnapshot(ar, model); });
}

bool UndoManager::SaveTableSnapshot(UndoStep& step) {
  DiagramModel* model = CurrentModel();
  return Save(step, [&](Archive& ar) { WriteTableRecord(ar, model ? model->GetDeploymentTables() : nullptr); });
}

bool UndoManager::RestoreTargetSnapshot(UndoStep& step, ObjectList* target) {
  return Restore(
      step, [&](Archive& ar) { step.WriteTargetSnapshot(ar, target); },
      [&](Archive& ar) { return step.ReadTargetSnapshot(ar, target); }, true);
}

bool UndoManager::RestoreModelSnapshot(UndoStep& step, DiagramModel& model) {
  return Restore(
      step,
      [&](Archive& ar) {
        // Placed inside the writer, so the Editor is asked only when an after record is really
        // written, not on later undos or on a redo.
        TakeEditorText(step);
        step.WriteModelSnapshot(ar, model);
      },
      [&](Archive& ar) { return step.ReadModelSnapshot(ar, model); }, step.GetAction() != kUndoDeleteLayer);
}

bool UndoManager::RestoreTableSnapshot(UndoStep& step) {
  DiagramModel* model = CurrentModel();
  DeploymentTableList* tables = model ? model->GetDeploymentTables() : nullptr;
  return Restore(
      step, [&](Archive& ar) { WriteTableRecord(ar, tables); },
      [&](Archive& ar) {
        // This reader has no failure result of its own; a bad record shows itself by an
        // ArchiveError, which Restore catches.
        ReadTableRecord(ar, tables);
        return true;
      },
      true);
}

}  // namespace vorrel
