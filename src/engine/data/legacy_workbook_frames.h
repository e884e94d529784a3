#pragma once

// The answer of the legacy workbook helper (src/xlsreader/) on its standard
// output, and the bounds both sides hold it to. Plain C++: the helper links
// no Qt.
//
// The answer is the header line, then one frame per sheet and cell, then the
// end line, and nothing after it:
//   "VXLS 1\n"
//   "S <bytes>\n<name>\n"            a worksheet; the cells after it are its own
//   "N <row> <column> <number>\n"    a number, "%.17g"
//   "T <row> <column> <bytes>\n<text>\n"  a text, UTF-8
//   "E\n"
// Rows and columns count from 1; byte counts are those of the UTF-8 text.

namespace vorrel::legacy_workbook {

inline constexpr char kHeader[] = "VXLS 1\n";
inline constexpr char kSheetTag = 'S';
inline constexpr char kNumberTag = 'N';
inline constexpr char kTextTag = 'T';
inline constexpr char kEndTag = 'E';

// A workbook beyond these is refused, not cut: a step table or data sheet
// never comes near them, a damaged or crafted file easily does.
inline constexpr long kMaxSheets = 1000;
inline constexpr long kMaxRows = 1L << 20;
inline constexpr long kMaxColumns = 1L << 14;
inline constexpr long long kMaxCells = 4LL << 20;
// A cell holds at most 32,767 characters, each at most four UTF-8 bytes; a
// sheet name at most 31.
inline constexpr long kMaxTextBytes = 32767L * 4;

// The helper's exit codes.
inline constexpr int kExitRead = 0;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUnreadable = 3;
inline constexpr int kExitTooLarge = 4;

}  // namespace vorrel::legacy_workbook
