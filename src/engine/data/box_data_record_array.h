#pragma once

// The rows of one step table, in order, with an index of their steps so
// that a row is found by its step without a walk over the table.

#include "engine/model/box_data_record.h"

#include <QHash>
#include <QString>

#include <vector>

namespace vorrel {

class BoxList;

class BoxDataRecordArray {
 public:
  // Appends a copy with the box and the marks cleared, then the Parent
  // marks parsed again.
  void Append(const BoxDataRecord& record);
  void Clear();

  int GetCount() const { return static_cast<int>(m_records.size()); }
  bool IsEmpty() const { return m_records.empty(); }
  // The box list keeps pointers into the rows once it made boxes of them:
  // nothing is appended after that.
  std::vector<BoxDataRecord>& Records() { return m_records; }
  const std::vector<BoxDataRecord>& Records() const { return m_records; }

  // The first row whose step equals the text, ignoring case; none for an
  // empty text.
  BoxDataRecord* FindByStep(const QString& step);

  // After the box list made the boxes: parent links (from the Options when
  // the rows have no Parent column), the tree-head type passed on to
  // children, and the option labels of branches. Boxes made for labels under
  // a close mark join the box list.
  void BuildTree(BoxList& boxes);

  bool HasParentColumn() const { return m_hasParentColumn != 0; }
  void SetHasParentColumn(bool has) { m_hasParentColumn = has ? 1 : 0; }

 private:
  void IndexSteps();
  // Appends the child unless that would close a cycle.
  static void AttachChild(Box* parent, Box* child);

  std::vector<BoxDataRecord> m_records;
  QHash<QString, int> m_stepIndex;  // upper-cased step -> first row
  bool m_indexStale = true;
  int m_hasParentColumn = 1;
};

}  // namespace vorrel
