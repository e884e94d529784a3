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

// The handler of "*OUTLINE", also called by the driver after pass 1 with "on".
void OutlineCommand(const char* argument);

// Statement state, include depth and choice counters back to the start of a pass.
void ResetPassState();

// Pass 2: parses the script and builds the diagram.
void ParseScript();

// Checks the built diagram and writes the result files.
void CompleteDiagram();

// Prints the listing of the listing types.
void PrintListing();

}  // namespace scrib
