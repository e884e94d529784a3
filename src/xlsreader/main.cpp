// The legacy workbook helper: zorb starts it for each old binary .xls it
// reads, so that a fault of the reading library on a damaged file ends this
// process and not the program with the user's diagrams. One argument, the
// workbook's path; the answer goes to standard output.
#include "engine/data/legacy_workbook_frames.h"
#include "xlsreader/xls_dump.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return vorrel::legacy_workbook::kExitUsage;
  // The whole answer is read at once by the program, so a large buffer
  // saves writes.
  static char buffer[1 << 16];
  std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  return vorrel::DumpLegacyWorkbook(argv[1], stdout);
}
