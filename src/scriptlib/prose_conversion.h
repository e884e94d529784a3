#pragma once

// Running text cut into statements: sentences end their statements, their
// endings decide the statement kinds, and a sentence holding a question word
// becomes a decision.

#include <cstddef>
#include <cstdio>

namespace scrib {

inline constexpr int kQuestionWordLimit = 20;
inline constexpr int kQuestionWordLength = 19;
inline constexpr std::size_t kProseLineLimit = 80;

// 0 (prose has no wrong kind).
int ConvertProse(std::FILE* source, std::FILE* out);

// Reads "QUESTION.DAT" from the current directory; the number of words kept.
int LoadQuestionWords();

// The list as read (a test or a caller may set it directly).
void SetQuestionWords(const char* const* words, int count);

// Makes the statement a question when it holds a question word.
void MarkQuestion(char* statement);
bool HasQuestionWord(const char* statement);
bool IsQuestionWord(const char* word, std::size_t length);

// Capital letters and no small ones.
bool IsCapitalsLine(const char* line);

}  // namespace scrib
