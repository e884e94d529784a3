#include "engine/model/prefetch_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorrel {
namespace {

// A walk over objects that asks for them ahead must still visit each once,
// in order or backwards, and may only read an object ahead of its turn: a
// walk whose step deletes the object it is given must never have the
// objects already visited read again. Sizes around the look-ahead distances.
struct Item {
  int number = 0;
  bool visited = false;
  int pointeesAsked = 0;
};

TEST(PrefetchWalk, VisitsEveryItemOnceAndReadsOnlyItemsStillAhead) {
  for (const std::size_t count : {0u, 1u, 7u, 8u, 9u, 16u, 17u, 40u}) {
    for (const bool backwards : {false, true}) {
      SCOPED_TRACE(::testing::Message() << count << (backwards ? " backwards" : " forwards"));
      std::vector<std::unique_ptr<Item>> owned;
      std::vector<Item*> items;
      for (std::size_t i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<Item>(Item{static_cast<int>(i)}));
        items.push_back(owned.back().get());
      }
      std::vector<int> order;
      ForEachFetchingAhead(
          items, backwards, [](const Item* item) { PrefetchLine(item); },
          [](Item* item) {
            EXPECT_FALSE(item->visited) << item->number;
            ++item->pointeesAsked;
          },
          [&](Item* item) {
            EXPECT_FALSE(item->visited) << item->number;
            item->visited = true;
            order.push_back(item->number);
          });
      ASSERT_EQ(order.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(order[i], static_cast<int>(backwards ? count - 1 - i : i));
        EXPECT_LE(items[i]->pointeesAsked, 1);
      }
    }
  }
}

}  // namespace
}  // namespace vorrel
