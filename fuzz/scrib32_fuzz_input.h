#pragma once

// One fuzz input as a conversion run: the bytes before the first 0xFF byte are
// a response file, the bytes after it the value of the environment variables
// VORREL, COMBINE and VORRELCOM (up to a zero byte). The run takes place in a
// private folder with a small script as "source.txt"; inputs that name
// anything outside that folder (a "/" in the response file) are skipped.
// Shared by the fuzz target and the test that replays its seed corpus.

#include "scriptlib/driver.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace scrib::fuzz {

inline constexpr char kSmallScript[] = "Orders\n\nTake the order.\n  Check stock?\n  ->back\nShip it.\n";

inline void SetOrClear(const char* name, const std::string& value, bool set) {
  if (set)
    ::setenv(name, value.c_str(), 1);
  else
    ::unsetenv(name);
}

// Runs the input in folder (which must exist); returns mainproc's result, or
// -1 when the input was skipped.
inline int RunInput(const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const void* split = std::memchr(bytes, 0xFF, size);
  const std::size_t listSize =
      split != nullptr ? static_cast<std::size_t>(static_cast<const char*>(split) - bytes) : size;
  const std::string list(bytes, listSize);
  if (list.find('/') != std::string::npos) return -1;
  std::string environment;
  if (split != nullptr) environment.assign(bytes + listSize + 1, size - listSize - 1);
  environment = environment.c_str();  // up to a zero byte

  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    std::filesystem::remove_all(entry, error);
  const std::string listPath = (folder / "list.rsp").string();
  if (std::FILE* file = std::fopen(listPath.c_str(), "wb")) {
    std::fwrite(list.data(), 1, list.size(), file);
    std::fclose(file);
  }
  if (std::FILE* file = std::fopen((folder / "source.txt").string().c_str(), "wb")) {
    std::fputs(kSmallScript, file);
    std::fclose(file);
  }

  char* saved = ::getcwd(nullptr, 0);
  if (::chdir(folder.c_str()) != 0) {
    std::free(saved);
    return -1;
  }
  const bool set = split != nullptr;
  SetOrClear("VORREL", environment, set);
  SetOrClear("COMBINE", environment, set);
  SetOrClear("VORRELCOM", environment, set);
  const std::string program = (folder / "zorb").string();
  const std::string response = "@" + listPath;
  const char* arguments[] = {program.c_str(), response.c_str(), nullptr};
  const int result = RunConversion(2, arguments);
  SetOrClear("VORREL", "", false);
  SetOrClear("COMBINE", "", false);
  SetOrClear("VORRELCOM", "", false);
  if (saved != nullptr && ::chdir(saved) != 0) std::abort();
  std::free(saved);
  return result;
}

}  // namespace scrib::fuzz
