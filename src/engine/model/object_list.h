#pragma once

// A list of diagram objects of one kind, owned by a layer (or by nobody, for
// temporary lists of the clipboard and of undo), with the operations on its
// selected objects.

#include "engine/model/diagram_object.h"
#include "engine/platform/geometry.h"
#include "engine/util/object_list_base.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vorrel {

class Archive;
class CDC;
class DiagramModel;
class MemoryBlock;
class ObjectFormat;
class ViewWindow;
struct FillInfo;

// Bytes of one stored anchor entry, and of the entries of older documents
// that stored no remapped flag.
constexpr int kAnchorEntrySize = 16;
constexpr int kOldAnchorEntrySize = 12;
constexpr int kFirstVersionWithAnchorFlag = 6327;

class ObjectList : public ObjectListBase {
 public:
  explicit ObjectList(DiagramModel* model = nullptr) : m_model(model) {}
  ~ObjectList() override;

  DiagramModel* GetModel() const { return m_model; }
  void SetModel(DiagramModel* model) { m_model = model; }
  // The current file version for lists of a layer, else the version written.
  int GetFileVersion() const;

  // The base iteration, typed: the elements of an object list are objects.
  DiagramObject* First() { return AsObject(ObjectListBase::First()); }
  DiagramObject* Last() { return AsObject(ObjectListBase::Last()); }
  DiagramObject* Next() { return AsObject(ObjectListBase::Next()); }
  DiagramObject* Prev() { return AsObject(ObjectListBase::Prev()); }
  DiagramObject* GetCurrent() const { return AsObject(ObjectListBase::GetCurrent()); }
  DiagramObject* SetPosition(int n) { return AsObject(ObjectListBase::SetPosition(n)); }
  DiagramObject* Find(const DiagramObject* object) { return AsObject(ObjectListBase::Find(object)); }
  DiagramObject* GetFirstSelected();
  DiagramObject* GetNextSelected();
  int GetSelectedCount() const;

  virtual void AlignSelected(int mode);
  // The clipboard record of the selected objects; null when none is selected.
  virtual std::unique_ptr<MemoryBlock> CopySelectedToClipboard();
  // Draws the objects of the current drawing level.
  virtual void DrawAll(CDC* dc);
  // The drawing levels its objects stand on, bit n for level n: a paint
  // draws the list once for each of them rather than for every level.
  virtual std::uint32_t GetDrawingLevels();
  virtual void DeleteMarked();
  virtual void AttachSelectedTo(int boxIndex, int x, int y);
  virtual int FindText(const QString& text, int from, int flags) { return 0; }
  virtual void DetachSelectedAnchored();
  virtual void DetachAnchoredTo(int boxIndex);
  // The front-most object of the current drawing level at the point.
  virtual DiagramObject* HitTest(int x, int y);
  virtual int QueryPoint(int x, int y) { return 0; }
  virtual void MoveSelectedBy(int dx, int dy, int flag);
  virtual void RefreshSelectedConnections() {}
  virtual int ResizeSelected(int dx, int dy) { return 0; }
  virtual void SetMarkAll(int value);
  virtual DiagramObject* SelectInRect(const Rect& rect) { return nullptr; }
  virtual void DeselectAll(ViewWindow* view);
  // Mode 1: the object alone; mode 2: every selected object but it; else all.
  virtual void Deselect(DiagramObject* object, int mode);

  void SelectAllVisible();
  // Marks exactly the selected objects, as Cut and Delete do.
  void MarkSelected();
  void RemapAnchors(int oldIndex, int newIndex);
  // Resolves the snapshot's font in the layer's font table first.
  int ApplyFormatToSelected(ObjectFormat& format);
  void ApplyFillToSelected(const FillInfo& fill);

  // Anchors of every object in list order, for undo.
  void WriteAnchors(Archive& ar);
  void ReadAnchors(Archive& ar);

 protected:
  static DiagramObject* AsObject(ListElement* e) { return static_cast<DiagramObject*>(e); }
  // Calls fn for every object in list order, fetching each next link before
  // the call, and leaves the cursor past the end as every walk does.
  template <typename Fn>
  void ForEachObject(Fn fn) {
    for (ListElement* e = GetFirst(); e;) {
      ListElement* next = e->GetNext();
      fn(AsObject(e));
      e = next;
    }
    SetPosition(-1);
  }

 private:
  DiagramModel* m_model = nullptr;
};

}  // namespace vorrel
