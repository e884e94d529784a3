// Boxes pasted from the program's own clipboard format land one level below
// the selected box, right after it, or at the end of the list.

#include "engine/model/box_list.h"

#include "engine/model/box_record.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/value_text.h"
#include "engine/platform/archive.h"

#include <algorithm>
#include <memory>

namespace vorrel {

namespace {
// Deeper than any box of a diagram; read depths are limited to it.
constexpr int kMaxPasteDepth = 32000;
}  // namespace

int BoxList::ReadPastedBoxes(Archive& ar) {
  RebuildIndex(0);
  auto* anchor = static_cast<Box*>(GetFirstSelected());
  QList<ValueText> values;
  if (GetModel()) GetModel()->GetDataFields().GetValueArray(values);

  // The caller has looked at the object kind already.
  ar.ReadInt32();
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return 0;
  // Everything is read aside first: a damaged block pastes nothing.
  ar.CheckCount(n, kMinBoxRecordSize);
  std::vector<std::unique_ptr<Box>> boxes;
  boxes.reserve(static_cast<std::size_t>(n));
  for (qint32 i = 0; i < n; ++i) {
    auto box = std::make_unique<Box>();
    ReadBox(ar, *box);
    boxes.push_back(std::move(box));
  }

  SetMarkAll(0);
  int smallest = kMaxPasteDepth;
  if (anchor) Find(anchor);
  for (auto& owned : boxes) {
    Box* box = owned.release();
    if (anchor)
      InsertAtCurrent(box, 0);
    else
      Add(box);
    box->SetMark(1);
    box->SetDepth(std::clamp(box->GetDepth(), 0, kMaxPasteDepth));
    smallest = std::min(smallest, box->GetDepth());
    DataValueList& own = box->GetDataValues();
    own.RemoveAll();
    own.AddNumbers(values);
  }
  const int shift = anchor ? smallest - (anchor->GetDepth() + 1) : smallest;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    auto* box = static_cast<Box*>(e);
    if (box->IsMarked()) box->SetDepth(box->GetDepth() - shift);
  }
  m_layoutPending = 1;
  RebuildIndex(1);
  return n;
}

}  // namespace vorrel
