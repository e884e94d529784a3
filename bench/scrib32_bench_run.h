#pragma once

// One whole call of the conversion library per iteration, on a source file
// in a private folder, with the arguments made for that folder.

#include "scriptlib/driver.h"
#include "scriptlib/run_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace scrib::bench {

// make(folder, source path) gives the argument vector.
template <typename MakeArguments>
void BenchmarkConversion(benchmark::State& state, const char* sourceName, const std::string& bytes,
                         MakeArguments make) {
  std::string pattern = (std::filesystem::temp_directory_path() / "scrib32_bench_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no folder");
    return;
  }
  const std::filesystem::path folder(pattern);
  const std::string source = (folder / sourceName).string();
  if (std::FILE* file = std::fopen(source.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  const std::vector<std::string> arguments = make(folder.string(), source);
  std::vector<const char*> vector;
  for (const std::string& argument : arguments) vector.push_back(argument.c_str());
  vector.push_back(nullptr);
  int result = 0;
  for (auto _ : state) {
    result = RunConversion(static_cast<int>(arguments.size()), vector.data());
    benchmark::DoNotOptimize(result);
  }
  if (result != 0 && result != kWarningsOnlyResult) state.SkipWithError("the conversion failed");
  std::error_code error;
  state.counters["VRL.1 bytes"] = static_cast<double>(std::filesystem::file_size(folder / "VRL.1", error));
  std::filesystem::remove_all(folder, error);
}

}  // namespace scrib::bench
