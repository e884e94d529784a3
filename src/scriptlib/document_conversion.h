#pragma once

// WordPerfect and Word documents rewritten as old script: their text with
// the formatting codes dropped and their line ends kept.

#include <cstdio>

namespace scrib {

// Each returns 0, or -1 when the source is not a document of its kind.
int ConvertWordPerfect(std::FILE* source, std::FILE* out);
int ConvertWord(std::FILE* source, std::FILE* out);

}  // namespace scrib
