/*
 * Holds the rows of box data and links the boxes made from them into a tree. Lookups by step go
 * through an index that is built on first use and kept current by later appends. BuildTree needs
 * each record's box to be set beforehand: it first attaches children to parents, then puts the
 * option labels on the finished child lists.
 */
#include "engine/data/box_data_record_array.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"

#include <memory>

namespace vorrel {

namespace {

// A tree head passes its type on to regular children.
void PassOnTreeType(const Box* parent, Box* child) {
  if (parent->GetBoxType() == kBoxTypeTreeHead && child->GetBoxType() == kBoxTypeRegular)
    child->GetFormat().SetBoxType(kBoxTypeTreeHead);
}

// Items of an Options cell: the target is the text after the first ")".
QString TargetOfItem(QStringView item) {
  // "Yes) 20" gives "20"; an item without ")" gives an empty step, which FindByStep answers with
  // null.
  const qsizetype close = item.indexOf(u')');
  return close < 0 ? QString() : item.mid(close + 1).trimmed().toString();
}

}  // namespace

// The box pointer and the marks belong to the source row's use, so the copy starts without them
// and parses its marks afresh. A current index gains the step only if it is new, which keeps the
// first row of a repeated step, as IndexSteps does.
void BoxDataRecordArray::Append(const BoxDataRecord& record) {
  BoxDataRecord& copy = m_records.emplace_back(record);
  copy.box = nullptr;
  copy.closeMark = copy.loopMark = copy.untilMark = 0;
  copy.ParseParentMarks();
  if (!m_indexStale) {
    const QString key = copy.step.toUpper();
    if (!m_stepIndex.contains(key)) m_stepIndex.insert(key, GetCount() - 1);
  }
}

void BoxDataRecordArray::Clear() {
  m_records.clear();
  m_stepIndex.clear();
  m_indexStale = true;
}

void BoxDataRecordArray::IndexSteps() {
  if (!m_indexStale) return;
  m_stepIndex.clear();
  m_stepIndex.reserve(GetCount());
  // Backwards, so that the first row of a step wins.
  for (int i = GetCount() - 1; i >= 0; --i) m_stepIndex[m_records[static_cast<std::size_t>(i)].step.toUpper()] = i;
  m_indexStale = false;
}

// Ignores case. The pointer leads into the record storage, so do not keep it across Append or
// Clear.
BoxDataRecord* BoxDataRecordArray::FindByStep(const QString& step) {
  if (step.isEmpty()) return nullptr;
  IndexSteps();
  const auto found = m_stepIndex.constFind(step.toUpper());
  return found == m_stepIndex.constEnd() ? nullptr : &m_records[static_cast<std::size_t>(found.value())];
}

void BoxDataRecordArray::AttachChild(Box* parent, Box* child) {
  // If step 1 names 2 as parent and 2 names 1, the first link is made and the second is refused
  // here, because 2 is already above 1. A row naming itself is refused too.
  for (const Box* up = parent; up; up = up->GetParent())
    if (up == child) return;  // a Parent chain that loops: the box stays for the root
  parent->AddChild(child);
  PassOnTreeType(parent, child);
}

void BoxDataRecordArray::BuildTree(BoxList& boxes) {
  if (!HasParentColumn()) {
    for (BoxDataRecord& record : m_records) {
      if (!record.box) continue;
      for (const QStringView item : QStringView(record.optionsCell).split(u';')) {
        const BoxDataRecord* target = FindByStep(TargetOfItem(item));
        // The first row that names a target gets it; later rows find that it has a parent.
        if (target && target->box && !target->box->GetParent()) AttachChild(record.box, target->box);
      }
    }
  }
  for (BoxDataRecord& record : m_records) {
    if (!record.box || record.box->GetParent()) continue;
    const BoxDataRecord* parent = FindByStep(record.parent);
    if (parent && parent->box) AttachChild(parent->box, record.box);
  }

  const BoxDataRecord* first = m_records.data();
  const BoxDataRecord* end = first + m_records.size();
  auto recordOf = [first, end](const Box* box) -> BoxDataRecord* {
    const auto* record = static_cast<const BoxDataRecord*>(box->GetSourceRecord());
    // The range test comes before the record is read, because a child may have no record in this
    // array; the back pointer then confirms the match.
    return record >= first && record < end && record->box == box ? const_cast<BoxDataRecord*>(record) : nullptr;
  };
  for (BoxDataRecord& record : m_records) {
    Box* box = record.box;
    if (!box || !(box->IsPlainBox() || box->IsLoop())) continue;
    // Taken before label boxes are inserted, so it stays the original last child.
    const Box* last = box->GetLastChild();
    for (Box* child = box->GetFirstChild(); child; child = child->GetNextSibling()) {
      BoxDataRecord* childRecord = recordOf(child);
      if (!childRecord) continue;
      const QString label = record.GetOptionLabel(childRecord->step);
      if (label.isEmpty()) continue;
      // A child with a close mark keeps its text, and the label gets a box of its own. The list
      // receives that box through release(), so only the plain pointer is used afterwards.
      if (childRecord->closeMark) {
        auto labelBox = std::make_unique<Box>(label);
        Box* made = labelBox.get();
        boxes.AddBox(labelBox.release());
        child->InsertBefore(made);
        made->GetFormat().SetBranch(true);
      } else {
        child->SetText(label + childRecord->boxText);
        // In a loop with three labelled children and no close marks, the first two become branches
        // and the last gets only the label text.
        if (!box->IsLoop() || child != last) child->GetFormat().SetBranch(true);
      }
    }
  }
}

}  // namespace vorrel
