#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace vorrel {

class DataValueList;

// The data-value lists of a layer's boxes, one per box, that the field
// operations keep in step with the fields. The box list provides it.
class DataValueListSet {
 public:
  virtual ~DataValueListSet() = default;
  virtual void ForEachValueList(const std::function<void(DataValueList&)>& visit) = 0;
};

// A set over value lists held elsewhere.
class DataValueListArray : public DataValueListSet {
 public:
  explicit DataValueListArray(std::vector<DataValueList*> lists) : m_lists(std::move(lists)) {}
  void ForEachValueList(const std::function<void(DataValueList&)>& visit) override {
    for (DataValueList* list : m_lists) visit(*list);
  }

 private:
  std::vector<DataValueList*> m_lists;
};

}  // namespace vorrel
