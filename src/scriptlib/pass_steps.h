#pragma once

// The steps of a run that the converters and the listing carry out. The
// driver calls them in order; each answers as its caller expects until the
// part that builds it is in place.

namespace scrib {

// Converts the source into the work file. -1 failed, 1 converted, 0 the
// source needs no conversion.
int ConvertByFormat(const char* source, const char* workFile);

// Translation mode: translates the source into the open description file.
void TranslateSource(const char* tablePath);

// Statement state, include depth and choice counters back to the start of a pass.
void ResetPassState();

// Prints the listing of the listing types.
void PrintListing();

// Hands one source line to the listing (printed only in the listing types).
void ListLine(const char* line, int lineNumber);

}  // namespace scrib
