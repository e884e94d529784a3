// Archive throughput: the floor under every document save and open.
#include "engine/platform/archive.h"

#include <benchmark/benchmark.h>

static void BM_ArchiveWriteReadInts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    vorrel::Archive out;
    for (int i = 0; i < count; ++i) out.WriteInt32(i);
    vorrel::Archive in(out.Data());
    // The numbers 0 to 99,999 add up to 4,999,950,000, more than 32 bits hold, hence the 64-bit
    // sum. Passing it to DoNotOptimize keeps the reads from being optimised away.
    qint64 sum = 0;
    for (int i = 0; i < count; ++i) sum += in.ReadInt32();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ArchiveWriteReadInts)->Arg(1000)->Arg(100000);
