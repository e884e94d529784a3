/*
 * Holds the process-global records of a conversion run and returns them to their start values.
 * ResetRun sets the persistent settings aside, releases files and buffers, overwrites the records
 * and then reloads what the overwriting blanked.
 */
#include "scriptlib/run_state.h"

#include "scriptlib/dbase_table.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/listing_output.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/run_files.h"
#include "scriptlib/string_table.h"
#include "scriptlib/token_source.h"

namespace scrib {

ConversionSettings g_settings;
ScanState g_scan;
CommandState g_commands;
MessageState g_messages;
RunFiles g_files;

bool IsListingType(int type) { return type == kScriptPrint || type == kFormatListing; }

void ResetRun() {
  // The library may stay loaded between conversions, so every record is set
  // back explicitly; only these five settings carry over.
  const bool parserTrace = g_settings.parserTrace;
  const bool characterEcho = g_settings.characterEcho;
  const bool passPause = g_settings.passPause;
  const bool untranslatedSource = g_settings.untranslatedSource;
  const bool outlineNumbersFirst = g_settings.outlineNumbersFirst;

  // No assignment below touches g_files; that record is left to CloseRunFiles.
  CloseRunFiles();
  FreeWorkBuffers();
  // Static because the thirteen path buffers alone take 53248 bytes, a lot for a stack frame.
  static const ConversionSettings kStartValues;
  g_settings = kStartValues;
  g_settings.parserTrace = parserTrace;
  g_settings.characterEcho = characterEcho;
  g_settings.passPause = passPause;
  g_settings.untranslatedSource = untranslatedSource;
  g_settings.outlineNumbersFirst = outlineNumbersFirst;
  g_scan = ScanState{};
  g_commands = CommandState{};
  g_messages = MessageState{};
  CloseTables();
  ResetListing();
  // The assignment to g_settings emptied productName, so the load has to follow it.
  LoadString(kTextProductName, g_settings.productName, sizeof g_settings.productName);
  ResetScanner();
}

}  // namespace scrib
