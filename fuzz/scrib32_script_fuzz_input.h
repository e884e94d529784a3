#pragma once

// One fuzz input as a whole conversion of a script: the first byte chooses
// the diagram type option, bridge sorting, auto period and the combined list;
// the rest is the script, written as "script.vrl" into a private folder.
// The run goes through pass 1, the pre-pass, pass 2, the checks and the
// writers as a call of the library does, and whatever it wrote must keep the
// main program's reader contract. Shared by the fuzz target and the test
// that replays its seed corpus.

#include "scriptlib/driver.h"
#include "vrl_contract.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace scrib::fuzz {

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs the input in folder (which must exist); the broken contract rule, or
// empty when the written files keep it.
inline std::string ConvertScript(const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    std::filesystem::remove_all(entry, error);
  if (size == 0) return "";
  const std::uint8_t control = data[0];
  const std::filesystem::path script = folder / "script.vrl";
  if (std::FILE* file = std::fopen(script.string().c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
  }
  static const char* const kTypes[] = {"-1", "-3", "-4", "-6", "-9", "-9", "-1", "-9"};
  const std::string dir = folder.string();
  std::vector<std::string> arguments{dir + "/zorb",         "-*" + dir, "-o" + dir + "/VRL.1",
                                     "-x" + dir + "/VRL.2", "-F0",      kTypes[control & 7]};
  if (control & 8) arguments.push_back("-G");
  if (control & 16) arguments.push_back("-A");
  if (control & 32) arguments.push_back("-).lst");
  arguments.push_back("-u" + script.string());
  arguments.push_back("-q{}");
  std::vector<const char*> vector;
  for (const std::string& argument : arguments) vector.push_back(argument.c_str());
  vector.push_back(nullptr);
  RunConversion(static_cast<int>(arguments.size()), vector.data());
  return VrlContract::Check(ReadWhole(folder / "VRL.1"), ReadWhole(folder / "VRL.2"));
}

}  // namespace scrib::fuzz
