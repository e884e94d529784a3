#pragma once

// The steps of a run that the scanner, the parser and checks, and the
// converters carry out. The driver calls them in order; each answers as its
// caller expects until the part that builds it is in place.

namespace scrib {

// Converts the source into the work file. -1 failed, 1 converted, 0 the
// source needs no conversion.
int ConvertByFormat(const char* source, const char* workFile);

// Translation mode: translates the source into the open description file.
void TranslateSource(const char* tablePath);

// Statement state, include depth and choice counters back to the start of a pass.
void ResetPassState();

// Pass 2: parses the script and builds the diagram.
void ParseScript();

// Checks the built diagram and writes the result files.
void CompleteDiagram();

// Prints the listing of the listing types.
void PrintListing();

// Hands one source line to the listing (printed only in the listing types).
void ListLine(const char* line, int lineNumber);

// The statement action that makes a box of the given kind (a label's box).
void AddStatementBox(int kind);

}  // namespace scrib
