#pragma once

// The files in which a converted diagram leaves the library: the description
// file (VRL.1) and the link file (VRL.2) that the main program reads back,
// and the combined list, row-and-column (".RC") and attachment (".atc") side
// files. All numbers of the two binary files are 32-bit little-endian.

namespace scrib {

// Reopens the description and link files empty, as every conversion replaces them.
void OpenDiagramFiles();

// Writes every file from the checked diagram.
void WriteDiagramFiles();

}  // namespace scrib
