#include "engine/util/cached_downcast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vorrel {
namespace {

struct Base {
  virtual ~Base() = default;
  int base = 1;
};
struct Other {
  virtual ~Other() = default;
  int other = 2;
};
// Base not first, so that the cast moves the pointer.
struct Derived : Other, Base {};
struct MoreDerived : Derived {};
struct Sibling : Base {};
struct Unrelated1 : Base {};
struct Unrelated2 : Base {};
struct Unrelated3 : Base {};
struct Unrelated4 : Base {};

// Every class of objects in turn, more of them than answers are kept, and
// again in another order: always what dynamic_cast answers.
TEST(CachedDowncast, AnswersAsDynamicCastForEveryClassInAnyOrder) {
  std::vector<std::unique_ptr<Base>> objects;
  objects.push_back(std::make_unique<Derived>());
  objects.push_back(std::make_unique<Sibling>());
  objects.push_back(std::make_unique<MoreDerived>());
  objects.push_back(std::make_unique<Unrelated1>());
  objects.push_back(std::make_unique<Unrelated2>());
  objects.push_back(std::make_unique<Derived>());
  objects.push_back(std::make_unique<Unrelated3>());
  objects.push_back(std::make_unique<Unrelated4>());
  objects.push_back(std::make_unique<Base>());
  for (int round = 0; round < 3; ++round) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
      Base* object = objects[(i * (round + 1) + round) % objects.size()].get();
      EXPECT_EQ(CachedDowncast<Derived>(object), dynamic_cast<Derived*>(object)) << round << " " << i;
      EXPECT_EQ(CachedDowncast<Sibling>(object), dynamic_cast<Sibling*>(object)) << round << " " << i;
      const Base* constant = object;
      EXPECT_EQ(CachedDowncast<const MoreDerived>(constant), dynamic_cast<const MoreDerived*>(constant));
    }
  }
  EXPECT_EQ(CachedDowncast<Derived>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace vorrel
