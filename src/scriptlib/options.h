#pragma once

// The settings a run takes from outside: environment variables, the
// response file and the options of the argument vector.

#include <cstddef>

namespace scrib {

// Reads VORREL, COMBINE and VORRELCOM, in that order.
void ReadEnvironment();

// Lines of a response file as options: the first line may be empty; reading
// ends at the end of the file or at a later empty line. Returns the number of
// options stored, or -1 when the file cannot be opened.
int ReadResponseFile(const char* path, const char** options, int capacity);

enum class OptionOutcome { kGoOn, kRunEnded };

// Applies one option; kRunEnded when the option finished the run (message
// test, translation, a source that cannot be prepared).
OptionOutcome ProcessOption(const char* option);

}  // namespace scrib
