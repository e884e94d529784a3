/*
 * Keeps a row of trial numbers for each list position, which can be filled from the boxes' data
 * values, changed, and written back. Rows belong to positions, not boxes, so a reordering calls
 * for ResetVariations before the rows are used again.
 */
#include "engine/model/box_list.h"

#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"

namespace vorrel {

// The pointer leads into the table itself and may dangle once SetVariations grows it or
// ResetVariations refills it.
const std::vector<double>* BoxList::GetVariations(const Box* box) const {
  if (!box || box->GetOwnerList() != this) return nullptr;
  const int position = box->GetPosition();
  if (position < 0 || position >= static_cast<int>(m_variations.size())) return nullptr;
  return &m_variations[static_cast<std::size_t>(position)];
}

void BoxList::SetVariations(const Box* box, std::vector<double> values) {
  if (!box || box->GetOwnerList() != this || box->GetPosition() < 0) return;
  const auto position = static_cast<std::size_t>(box->GetPosition());
  // Rows skipped over by the growth are empty, and ApplyVariations changes nothing for them.
  if (position >= m_variations.size()) m_variations.resize(position + 1);
  m_variations[position] = std::move(values);
}

void BoxList::ResetVariations() {
  RebuildIndex(0);
  const std::vector<Box*> boxes = GetBoxes();
  m_variations.assign(boxes.size(), {});
  QList<double> numbers;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    boxes[i]->GetDataValues().GetNumbers(numbers);
    m_variations[i].assign(numbers.begin(), numbers.end());
  }
}

void BoxList::ApplyVariations() {
  RebuildIndex(0);
  const std::vector<Box*> boxes = GetBoxes();
  const std::size_t n = std::min(boxes.size(), m_variations.size());
  for (std::size_t i = 0; i < n; ++i) {
    DataValueList& values = boxes[i]->GetDataValues();
    const std::vector<double>& tried = m_variations[i];
    std::size_t k = 0;
    for (ListElement* e = values.GetFirst(); e && k < tried.size(); e = e->GetNext(), ++k) {
      auto* value = static_cast<DataValue*>(e);
      // An unchanged number keeps the text the user typed for it.
      if (tried[k] == value->GetNumber()) continue;
      value->SetNumber(tried[k]);
      // The text typed for the old number no longer stands for it.
      value->SetText(QString());
    }
  }
}

}  // namespace vorrel
