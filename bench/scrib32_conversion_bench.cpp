// The conversion library converting a generated old script of about 8,000
// statements (nested ifs, cases, loops, gotos and labels, close to the box
// and link limits) in one whole call: passes, checks and writers. Goal: the
// whole call under 300 ms.
#include "scrib32_bench_run.h"

#include <string>
#include <vector>

namespace {

constexpr int kBlocks = 640;

// Twelve statements a block: a labelled step, an if whose yes part holds a
// case and whose no part a loop, and a goto back to the block's label.
std::string GeneratedScript() {
  std::string script = "Generated\n\n";
  for (int b = 0; b < kBlocks; ++b) {
    const std::string n = std::to_string(b);
    script += "-L" + n + "\nStep " + n + ".\nIs " + n + " ok?\n(yes)\nCase " + n + ":\n(a)\nDo a " + n +
              ".\n(b)\nDo b " + n + ".\n:end\n(no)\nLoop " + n + ";\nWork " + n + ".\n;end\n?end\n";
    if (b % 2 == 1) script += ">L" + n + ".\n";
  }
  script += "Done.\n";
  return script;
}

void BM_ConvertGeneratedScript(benchmark::State& state) {
  scrib::bench::BenchmarkConversion(
      state, "script.vrl", GeneratedScript(), [](const std::string& dir, const std::string& source) {
        return std::vector<std::string>{dir + "/zorb", "-*" + dir, "-o" + dir + "/VRL.1", "-x" + dir + "/VRL.2", "-F0",
                                        "-u" + source, "-q{}"};
      });
}

BENCHMARK(BM_ConvertGeneratedScript)->Unit(benchmark::kMillisecond);

}  // namespace
