/*
 * Checks a linear congruential generator whose stored seed is both its state and the source of its
 * output. Init derives the constants and leaves a seed set beforehand alone; Next advances the
 * seed and returns it scaled to [0, 1). The tests pin the constants, then known values, then
 * compare long runs with the same formula worked out in 64 bits.
 */
#include "engine/util/random_generator.h"

#include <gtest/gtest.h>

#include <cmath>

using vorrel::RandomGenerator;

namespace {

RandomGenerator Seeded(qint32 seed) {
  RandomGenerator g;
  g.seed = seed;
  g.Init();
  return g;
}

}  // namespace

TEST(RandomGenerator, InitDerivesTheFixedConstantsAndKeepsTheSeed) {
  RandomGenerator g;
  g.seed = 777;
  g.Init();
  EXPECT_EQ(g.seed, 777);
  EXPECT_EQ(g.halfModulus, 1073741824);
  EXPECT_EQ(g.multiplier, 843314861);
  EXPECT_EQ(static_cast<quint32>(g.multiplier), 0x3243F6ADu);
  EXPECT_EQ(g.increment, 453816693);
  EXPECT_EQ(g.threshold, 1693666955);
  EXPECT_EQ(g.scale, std::ldexp(1.0f, -31));
}

TEST(RandomGenerator, GivesTheKnownSequences) {
  RandomGenerator zero = Seeded(0);
  const struct {
    qint32 seed;
    double value;
  } expected[] = {
      {453816693, 0.2113248654641211},
      {1623591814, 0.7560438541695476},
      {474883, 0.00022113462910056114},
  };
  // Next has to run before the seed is compared, since both numbers of a row describe the state
  // after the step: 453816693 / 2^31 is 0.2113.
  for (const auto& step : expected) {
    EXPECT_DOUBLE_EQ(zero.Next(), step.value);
    EXPECT_EQ(zero.seed, step.seed);
  }

  RandomGenerator other = Seeded(12345);
  other.Next();
  EXPECT_EQ(other.seed, 175050234);
  other.Next();
  EXPECT_EQ(other.seed, 1542807399);
}

TEST(RandomGenerator, StepIsTheCongruenceModuloTwoToThe31ForEverySeed) {
  // Any stored seed, even a negative or extreme one, must advance exactly as
  // (multiplier * x + increment) mod 2^31 and land in [0, 2^31).
  const RandomGenerator base = Seeded(0);
  const qint32 seeds[] = {0, 1, -1, 2147483647, -2147483647 - 1, 1073741824, 453816693, -123456789, 987654321};
  for (qint32 seed : seeds) {
    RandomGenerator g = base;
    g.seed = seed;
    for (int i = 0; i < 1000; ++i) {
      const qint64 x = g.seed;
      // The product stays below 2^61, so 64 bits hold it. A negative x can leave a negative
      // remainder, so 2^31 is added and the remainder taken again: x = -1 gives -389498168, which
      // becomes 1757985480.
      const qint64 reference =
          ((qint64(base.multiplier) * x + base.increment) % (qint64(1) << 31) + (qint64(1) << 31)) % (qint64(1) << 31);
      const double value = g.Next();
      ASSERT_EQ(g.seed, reference) << "seed " << seed << " step " << i;
      ASSERT_GE(value, 0.0);
      ASSERT_LT(value, 1.0);
    }
  }
}

TEST(RandomGenerator, GlobalGeneratorIsOneObjectReadyFromTheStart) {
  RandomGenerator& global = vorrel::GetGlobalRandomGenerator();
  EXPECT_EQ(&global, &vorrel::GetGlobalRandomGenerator());
  EXPECT_EQ(global.multiplier, 843314861);
  EXPECT_EQ(global.increment, 453816693);
}
