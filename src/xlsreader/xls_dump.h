#pragma once

// Reads one legacy binary workbook through FreeXL and writes its sheet names
// and cell values to a stream in the framed form of
// data/legacy_workbook_frames.h. FreeXL gives no number formats.

#include <cstdio>

namespace vorrel {

// One of the exit codes of legacy_workbook; the answer is complete only for
// kExitRead.
int DumpLegacyWorkbook(const char* path, std::FILE* out);

}  // namespace vorrel
