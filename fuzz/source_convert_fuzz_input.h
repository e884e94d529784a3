#pragma once

// One fuzz input as the conversion of a source: the first byte chooses the
// format (its value modulo 10: the format codes 0 to 8, and 9 for the byte
// translation with the rest of the input also read as its translation
// table); the rest is the source file. The run takes place in a private
// folder. Shared by the fuzz target and the test that replays its seed corpus.

#include "scriptlib/converted_text.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/format_dispatch.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_translation.h"
#include "scriptlib/tracked_memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace scrib::fuzz {

inline constexpr int kTranslationWithTable = 9;

inline void WriteBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
}

// Converts the input in folder (which must exist); the format code the
// dispatcher gave, or -1.
inline int RunSourceInput(const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return -1;
  const int choice = data[0] % 10;
  // A dBase source must carry its extension to be read as a table.
  const std::string source = (folder / "source.dbf").string();
  const std::string work = (folder / "vrl.tmp").string();
  WriteBytes(source, data + 1, size - 1);

  ResetRun();
  int result = -1;
  if (AllocateWorkBuffers()) {
    CopyPath(g_settings.workDir, (folder.string() + "/").c_str());
    if (choice == kTranslationWithTable) {
      const std::string table = (folder / "xlate.cfg").string();
      WriteBytes(table, data + 1, size - 1);
      std::FILE* in = std::fopen(source.c_str(), "rb");
      std::FILE* out = std::fopen(work.c_str(), "wb");
      if (in != nullptr && out != nullptr) {
        BeginConvertedText(out);
        result = ConvertOther(in, out, table.c_str());
      }
      if (in != nullptr) std::fclose(in);
      if (out != nullptr) std::fclose(out);
    } else {
      g_settings.sourceFormat = choice;
      result = ConvertByFormat(source.c_str(), work.c_str());
    }
  }
  CloseRunFiles();
  FreeWorkBuffers();
  return result;
}

}  // namespace scrib::fuzz
