/*
 * Runs a function on a stack of the requested size: 500,000 nested calls complete within 512 MiB,
 * and an exception thrown inside reaches the caller.
 */
#include "platform/large_stack.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorrel {
namespace {

int Depth(int n) { return n == 0 ? 0 : 1 + Depth(n - 1); }

TEST(LargeStack, RunsRecursionDeeperThanTheOrdinaryStackAndPassesExceptionsOn) {
  int result = 0;
  RunOnLargeStack(std::size_t{512} << 20, [&] { result = Depth(500000); });
  EXPECT_EQ(result, 500000);
  EXPECT_THROW(RunOnLargeStack(1 << 20, [] { throw std::runtime_error("refused"); }), std::runtime_error);
}

}  // namespace
}  // namespace vorrel
