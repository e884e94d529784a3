#pragma once

// The program's own linear congruential generator. Analyzer runs are
// reproducible from a stored seed, so the constants and the order of the
// operations must stay exactly as they are: the same seed has to give the
// same sequence on every machine.

#include <QtGlobal>

namespace vorrel {

// A plain record embedded by value in its users. The owner stores the seed
// and then calls Init, which leaves the seed alone.
struct RandomGenerator {
  qint32 seed = 0;
  qint32 multiplier = 0;
  qint32 increment = 0;
  // 2m minus the increment: above it, adding the increment would overflow.
  qint32 threshold = 0;
  qint32 halfModulus = 0;
  float scale = 0.0f;

  void Init();
  // Advances the seed one step; a value in [0, 1).
  double Next();
};

// The one generator of the program, seeded with 0 on first use.
RandomGenerator& GetGlobalRandomGenerator();

}  // namespace vorrel
