#pragma once

// One fuzz input as a script of the old language: the first byte chooses the
// diagram type, auto period and whether the outline pre-pass runs; the rest
// is the script, written as "script.vrl" into a private folder. The reader,
// the scanner (both passes) and the pre-pass then run over it as a
// conversion run does, and the run's memory and files are released.
// Shared by the fuzz target and the test that replays its seed corpus.

#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/outline_prepass.h"
#include "scriptlib/pass_steps.h"
#include "scriptlib/pre_scans.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/token_source.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace scrib::fuzz {

// Tokens delivered in pass 2; stops a stream that would not end.
inline constexpr int kTokenBudget = 1000000;

// Returns the number of tokens pass 2 delivered, or -1 when the run ended early.
inline int RunScript(const std::filesystem::path& folder, const std::uint8_t* data, std::size_t size) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    std::filesystem::remove_all(entry, error);
  if (size == 0) return -1;
  const std::uint8_t control = data[0];
  const std::string script = (folder / "script.vrl").string();
  if (std::FILE* file = std::fopen(script.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, file);
    std::fclose(file);
  }

  constexpr int kTypes[] = {kProcessChart, kTreeChart, kDecisionTree, kAutoType};
  g_settings = ConversionSettings{};
  ResetRun();
  if (!AllocateWorkBuffers()) return -1;
  const std::string work = folder.string() + "/";
  std::strcpy(g_settings.workDir, work.c_str());
  std::strcpy(g_settings.sourceDir, work.c_str());
  std::strcpy(g_settings.sourcePath, script.c_str());
  std::strcpy(g_settings.displayName, script.c_str());
  g_settings.autoPeriod = (control & 4) != 0;
  g_files.source = OpenSource(g_settings.sourcePath);
  SetDiagramType(kTypes[control & 3]);

  int delivered = -1;
  g_settings.passNumber = 1;
  if (g_files.source != nullptr) CheckTextSource();
  ScanLabels();
  ScanIndentation();
  if (g_settings.diagramType == kAutoType) SetDiagramType(kProcessChart);
  if ((control & 8) != 0 && g_messages.lastError == 0) {
    g_settings.prePassForMissingEnd = (control & 16) != 0;
    RunOutlinePrePass();
  }
  if (g_messages.lastError == 0 && g_files.source != nullptr) {
    g_settings.passNumber = 2;
    ResetPassState();
    BeginSourceScan(g_model.titleLines);
    delivered = 0;
    for (int token = ScanToken(); token != kTokenEnd && delivered < kTokenBudget; token = ScanToken()) {
      ++delivered;
      // The parser's statement actions, as far as the scanner sees them.
      if (token == '.' || token == '!' || token == '?' || token == ':' || token == ';' || token == '\\' ||
          token > kTokenLabel) {
        g_scan.statementState = kNothingPending;
        ClearPendingText();
      } else if (token == ')') {
        g_scan.statementState = kChoiceWithoutStatement;
      }
    }
  }
  CloseRunFiles();
  FreeWorkBuffers();
  return delivered;
}

}  // namespace scrib::fuzz
