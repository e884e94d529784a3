#pragma once

// One conversion run from the argument vector to the result code.

namespace scrib {

// At most this many entries of the argument vector are taken.
inline constexpr int kArgumentLimit = 20;

// The whole run of one mainproc call; returns its result.
int RunConversion(int count, const char* const* arguments);

// Stores the type and the scanner's symbol mask; -1 (and nothing changed)
// once an error has been reported.
int SetDiagramType(int type);

// The type that pass 1's structure symbols suggest, in the low byte, with
// flag bits above it: 0x100 tree symbols, 0x400 if or case symbols, 0x800 loops.
int GuessDiagramType();

// Waits for a key when standard input and output are a console.
void WaitForKey(const char* text);

// Makes the program directory the current directory.
void ChangeToProgramDirectory();

// Converts the source into the work file when its format asks for it; -1
// after "Couldn't convert source file." was reported.
int ConvertSource();

// Reads the start of the source; false when it is not text (reported).
bool CheckTextSource();

// Closes every file and frees all memory of the run, once per call.
void EndRun();

// EndRun, then the result: the last error, else 1024 for warnings, else 0.
int FinishRun();

}  // namespace scrib
