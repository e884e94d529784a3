#include "engine/layout/across_order.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vorrel {
namespace {

// Random clusters, many centres equal, and random moves of everything right
// of an item: the noted moves give every item the centre, and every pair the
// order, that moving each item at once gives.
TEST(AcrossOrder, NotesTheMovesThatMovingEveryItemRightOfOneMakes) {
  std::mt19937 random(55);
  for (int cluster = 0; cluster < 60; ++cluster) {
    const int count = 1 + cluster * 3;
    std::uniform_int_distribution<int> centre(-40, 40);
    std::vector<int> centres(static_cast<std::size_t>(count));
    std::vector<int> ties(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      centres[static_cast<std::size_t>(i)] = centre(random);
      // Distinct, and not in the items' order.
      ties[static_cast<std::size_t>(i)] = (i * 7919) % 10007 + 3;
    }
    AcrossOrder order(centres, ties);
    std::vector<int> moved = centres;
    const auto leftOf = [&](std::size_t p, std::size_t q) {
      return moved[p] != moved[q] ? moved[p] < moved[q] : ties[p] < ties[q];
    };
    std::uniform_int_distribution<std::size_t> pick(0, static_cast<std::size_t>(count) - 1);
    std::uniform_int_distribution<int> distance(1, 30);
    for (int step = 0; step < 3 * count; ++step) {
      const std::size_t item = pick(random);
      const int d = distance(random);
      for (std::size_t other = 0; other < moved.size(); ++other)
        if (other != item && leftOf(item, other)) moved[other] += d;
      order.MoveRightOf(item, d);
      const std::size_t p = pick(random);
      const std::size_t q = pick(random);
      ASSERT_EQ(order.LeftOf(p, q), leftOf(p, q)) << "cluster " << cluster << " step " << step;
    }
    for (std::size_t i = 0; i < moved.size(); ++i) {
      ASSERT_EQ(order.CentreOf(i), moved[i]) << "cluster " << cluster << " item " << i;
      ASSERT_EQ(order.Pending(i), moved[i] - centres[i]);
    }
  }
}

}  // namespace
}  // namespace vorrel
