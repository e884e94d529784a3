/*
 * Generates a repeatable sequence of fractions from a 32-bit seed. Init computes the constants,
 * and Next multiplies, adds and reduces the seed, stores it and scales it. Init must run before
 * Next, since the constants start at zero.
 */
#include "engine/util/random_generator.h"

#include <cmath>

namespace vorrel {

namespace {

// Two's-complement 32-bit arithmetic without signed overflow.
qint32 Wrap(quint32 v) { return static_cast<qint32>(v); }
qint32 Add(qint32 a, qint32 b) { return Wrap(static_cast<quint32>(a) + static_cast<quint32>(b)); }
qint32 Sub(qint32 a, qint32 b) { return Wrap(static_cast<quint32>(a) - static_cast<quint32>(b)); }
qint32 Mul(qint32 a, qint32 b) { return Wrap(static_cast<quint32>(a) * static_cast<quint32>(b)); }

}  // namespace

void RandomGenerator::Init() {
  // The largest power of two that still doubles to a positive 32-bit value.
  qint32 m = 1;
  while (Add(m, m) > m) m = Add(m, m);
  // This is 2^30, because doubling it wraps to a negative value.
  halfModulus = m;
  multiplier = static_cast<qint32>(std::trunc(m * std::atan(1.0) / 8.0)) * 8 + 5;
  increment = 2 * static_cast<qint32>(std::trunc(m * (0.5 - std::sqrt(3.0) / 6.0))) + 1;
  // Both steps wrap, which leaves the positive value 2^31 - increment.
  threshold = Sub(Add(m, m), increment);
  scale = static_cast<float>(0.5 / m);
}

double RandomGenerator::Next() {
  // Wraps to -2^31, so adding it to a negative p gives the remainder modulo 2^31.
  const qint32 twoM = Add(halfModulus, halfModulus);
  qint32 p = Mul(seed, multiplier);
  if (p > threshold) p = Sub(p, twoM);
  p = Add(p, increment);
  if (p / 2 > halfModulus) p = Sub(p, twoM);
  if (p < 0) p = Add(p, twoM);
  seed = p;
  return static_cast<double>(p) * static_cast<double>(scale);
}

RandomGenerator& GetGlobalRandomGenerator() {
  static RandomGenerator generator = [] {
    RandomGenerator g;
    g.seed = 0;
    g.Init();
    return g;
  }();
  return generator;
}

}  // namespace vorrel
