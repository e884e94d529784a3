#pragma once

// The one reporter of warnings and errors of a run: it keeps the run's flags
// (which make the result of mainproc), writes the first error and the warnings
// before it to "error.dat" and puts one error line into the description file.

namespace scrib {

// number 0 is a message without number; a negative line means no line.
// Severity bits: 1 warning, 2 and 4 error, 8 fatal error; 0 reports nothing.
void ReportMessage(int number, int line, const char* detail, int severity);

// With write set, writes the text as one line to the error file, creating it
// on the first line.
void WriteErrorLine(const char* text, bool write);

// The offending text of the current token and the rest of its source line,
// cut to 40 characters, in double quotes.
const char* QuoteErrorContext();

// The result of the run: the last error, else 1024 for warnings, else 0.
int RunResult();

}  // namespace scrib
