// The conversion library converting a generated old script of about 8,000
// statements (nested ifs, cases, loops, gotos and labels, close to the box
// and link limits) in one whole call: passes, checks and writers. Goal: the
// whole call under 300 ms.
#include "scriptlib/driver.h"
#include "scriptlib/run_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
  std::string pattern = (std::filesystem::temp_directory_path() / "scrib32_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no folder");
    return;
  }
  const std::filesystem::path folder(pattern);
  const std::string script = GeneratedScript();
  const std::string source = (folder / "script.vrl").string();
  if (std::FILE* file = std::fopen(source.c_str(), "wb")) {
    std::fwrite(script.data(), 1, script.size(), file);
    std::fclose(file);
  }
  const std::string dir = folder.string();
  const std::vector<std::string> arguments{
      dir + "/zorb", "-*" + dir, "-o" + dir + "/VRL.1", "-x" + dir + "/VRL.2", "-F0", "-u" + source, "-q{}"};
  std::vector<const char*> vector;
  for (const std::string& argument : arguments) vector.push_back(argument.c_str());
  vector.push_back(nullptr);
  int result = 0;
  for (auto _ : state) {
    result = scrib::RunConversion(static_cast<int>(arguments.size()), vector.data());
    benchmark::DoNotOptimize(result);
  }
  if (result != 0 && result != scrib::kWarningsOnlyResult) state.SkipWithError("the conversion failed");
  state.counters["VRL.1 bytes"] = static_cast<double>(std::filesystem::file_size(folder / "VRL.1"));
  std::error_code error;
  std::filesystem::remove_all(folder, error);
}

BENCHMARK(BM_ConvertGeneratedScript)->Unit(benchmark::kMillisecond);

}  // namespace
