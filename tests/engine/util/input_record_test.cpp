// A reading matches the kept one only when every value is the same, however
// far it ran alike before it parted.

#include "engine/util/input_record.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vorrel {
namespace {

// Begin is told the number of values, which then go in by pairs, with an odd last one alone: seven
// values make three pairs and a single. Testing i + 1 against the size also keeps an empty list
// from wrapping below zero.
void Read(InputRecord& record, const std::vector<qint64>& values) {
  record.Begin(values.size());
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) record.Add({values[i], values[i + 1]});
  if (values.size() % 2 == 1) record.Add({values.back()});
}

TEST(InputRecord, MatchesOnlyAReadingEqualToTheKeptOne) {
  const std::vector<qint64> kept = {1, 2, 3, 4, 5, 6, 7};
  struct Case {
    const char* name;
    std::vector<qint64> now;
    bool matches;
  };
  const Case cases[] = {
      {"the same", kept, true},
      {"parted at the start", {9, 2, 3, 4, 5, 6, 7}, false},
      {"parted at the end", {1, 2, 3, 4, 5, 6, 8}, false},
      {"shorter", {1, 2, 3, 4, 5}, false},
      {"longer", {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    InputRecord record;
    Read(record, kept);
    // Without a kept reading even an equal one cannot match.
    EXPECT_FALSE(record.Matches()) << c.name << ": nothing kept yet";
    record.Keep();
    Read(record, c.now);
    EXPECT_EQ(record.Matches(), c.matches) << c.name;
    // What was read becomes the kept reading, whole, wherever it parted.
    record.Keep();
    Read(record, c.now);
    EXPECT_TRUE(record.Matches()) << c.name << ", kept";
    // The kept reading is now c.now, so the first values match only in the case where both were
    // the same.
    Read(record, kept);
    EXPECT_EQ(record.Matches(), c.matches) << c.name << ", the first again";
  }
}

TEST(InputRecord, BytesAndForgettingCount) {
  InputRecord record;
  const std::array<quint8, 10> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Ten bytes fill two 64-bit values, eight in the first and two in the second.
  record.Begin(2);
  record.AddBytes(bytes);
  record.Keep();
  std::array<quint8, 10> changed = bytes;
  // The last byte falls in the partly filled second value, so the tail must be compared too.
  changed[9] = 11;
  record.Begin(2);
  record.AddBytes(changed);
  EXPECT_FALSE(record.Matches());
  record.Begin(2);
  record.AddBytes(bytes);
  EXPECT_TRUE(record.Matches());
  // The same bytes matched just before; after Forget they no longer do.
  record.Forget();
  record.Begin(2);
  record.AddBytes(bytes);
  EXPECT_FALSE(record.Matches());
}

}  // namespace
}  // namespace vorrel
