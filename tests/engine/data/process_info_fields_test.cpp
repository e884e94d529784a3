// What an edit of the process-information names does to the boxes' values.

#include "engine/data/process_info_fields.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

using Change = ProcessInfoChange;

// The last argument is the number of names before the edits, and the log is then applied entry by
// entry. An insert's index does not place the new value: 5 in the first case and 0 in the fifth
// both add an empty value at the end.
TEST(ProcessInfoFields, ValuesFollowInsertsDeletesAndMovesWithTheirNames) {
  const QStringList values = {"a", "b", "c", "id", "u4", "u5", "u6", "u7"};
  struct Case {
    const char* what;
    std::vector<Change> log;
    QStringList expected;
  };
  // In the "in order" case the insert creates index 8, the move takes that empty value to 4, and
  // u5 then stands at 6, where the delete removes it.
  const Case cases[] = {
      {"insert appends", {{Change::kInsert, 5, -1}}, {"a", "b", "c", "id", "u4", "u5", "u6", "u7", ""}},
      {"delete removes", {{Change::kDelete, 5, -1}}, {"a", "b", "c", "id", "u4", "u6", "u7"}},
      {"move down over several", {{Change::kMove, 4, 7}}, {"a", "b", "c", "id", "u5", "u6", "u7", "u4"}},
      {"move up over several", {{Change::kMove, 7, 4}}, {"a", "b", "c", "id", "u7", "u4", "u5", "u6"}},
      {"in order",
       {{Change::kInsert, 0, -1}, {Change::kMove, 8, 4}, {Change::kDelete, 6, -1}},
       {"a", "b", "c", "id", "", "u4", "u6", "u7"}},
      {"out of range is ignored", {{Change::kDelete, 40, -1}, {Change::kMove, 40, 4}}, values},
  };
  for (const Case& c : cases) {
    QStringList changed = values;
    ApplyProcessInfoChanges(changed, c.log, static_cast<int>(values.size()));
    EXPECT_EQ(changed, c.expected) << c.what;
  }
}

TEST(ProcessInfoFields, ABoxWithoutValuesGetsEmptyOnesUnderTheOldNamesFirst) {
  QStringList values;
  // The list is first filled up to the five old names, then the insert adds the sixth value.
  ApplyProcessInfoChanges(values, {{Change::kInsert, 0, -1}}, 5);
  EXPECT_EQ(values, QStringList(6, QString()));
}

}  // namespace
}  // namespace vorrel::test
