/*
 * Turns running text into statements, one character at a time. ConvertProse collects the current
 * statement in g_prose, and EndStatement writes and empties it at the end of a sentence, at the
 * end of a line in capitals or when the line limit is reached. Other line ends become blanks, so a
 * sentence may run over several lines. MarkQuestion makes a statement end in '?' when it holds a
 * listed word, so the list must be loaded before the first statement is written.
 */
#include "scriptlib/prose_conversion.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/run_files.h"
#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

namespace {

constexpr char kQuestionFileName[] = "QUESTION.DAT";

struct QuestionWords {
  char words[kQuestionWordLimit][kQuestionWordLength + 1];
  int count;
};

QuestionWords g_questions;

bool IsWhite(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLineEnd(int c) { return c == '\n' || c == '\r'; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The statement being collected from the source.
struct ProseState {
  // The spare bytes hold what goes past the limit before the text is cut or written: a character
  // after a line end's blank, an added '.' or '?', and the terminator.
  char text[kProseLineLimit + 8];
  std::size_t length;
  long boundary;           // index of the last added blank, -1 when none
  bool paragraphStart;     // nothing but empty lines since the last text
  bool lineHadText;        // the current source line has text
  bool atSourceLineStart;  // no character of the current source line read yet
  bool statementAtParagraphStart;
  bool statementAtLineStart;
};

ProseState g_prose;

void Add(char c) {
  // The first character fixes where the statement began; clearing paragraphStart keeps the next
  // statement from counting as a paragraph's first.
  if (g_prose.length == 0) {
    g_prose.statementAtParagraphStart = g_prose.paragraphStart;
    g_prose.statementAtLineStart = g_prose.atSourceLineStart;
    g_prose.paragraphStart = false;
  }
  g_prose.text[g_prose.length++] = c;
  g_prose.text[g_prose.length] = '\0';
}

// Writes the collected text as one statement; ending is what follows it.
void WriteStatement(const char* text, bool atLineStart, const char* ending) {
  char statement[sizeof g_prose.text];
  std::strcpy(statement, text);
  if (atLineStart) TrimLeft(statement);
  if (IsBlank(statement)) return;
  MarkQuestion(statement);
  PutDataText(statement);
  PutScriptText(ending);
}

void EndStatement(const char* ending) {
  WriteStatement(g_prose.text, g_prose.statementAtLineStart, ending);
  g_prose.length = 0;
  g_prose.text[0] = '\0';
  g_prose.boundary = -1;
}

// The text reached the line limit: the statement ends at its last word
// boundary, and the rest starts the next one.
void CutAtBoundary() {
  char rest[sizeof g_prose.text] = {};
  // If the last blank is at index 75, characters 0 to 74 are written and those from 76 on are
  // kept; without a blank the whole text is written.
  if (g_prose.boundary > 0) {
    std::strcpy(rest, g_prose.text + g_prose.boundary + 1);
    g_prose.text[g_prose.boundary] = '\0';
  }
  EndStatement("\n");
  for (const char* r = rest; *r != '\0'; ++r) {
    Add(*r);
    if (*r == ' ') g_prose.boundary = static_cast<long>(g_prose.length) - 1;
  }
}

void AddBlank() {
  if (g_prose.length == 0 || g_prose.text[g_prose.length - 1] == ' ') return;
  Add(' ');
  g_prose.boundary = static_cast<long>(g_prose.length) - 1;
}

// Reads one character, a CR LF pair as one line end; a zero byte is a blank.
int ReadProseChar(std::FILE* source) {
  int c = std::getc(source);
  if (c == '\r') {
    const int next = std::getc(source);
    // A lone CR is a line end too, so the character after it goes back.
    if (next != '\n' && next != EOF) std::ungetc(next, source);
    c = '\n';
  }
  return c == 0 ? ' ' : c;
}

void NoteLineEnd() {
  if (!g_prose.lineHadText) g_prose.paragraphStart = true;
  g_prose.lineHadText = false;
  g_prose.atSourceLineStart = true;
}

void TakeLineEnd() {
  // The whole collected text is tested, so "see" and then "NOTE" on the next line stay one
  // statement.
  if (g_prose.length > 0 && IsCapitalsLine(g_prose.text)) {
    if (g_prose.statementAtParagraphStart) {
      EndStatement("\n\n");
    } else {
      // Trailing blanks go first so that the '.' stands right after the last word; length must
      // then follow the moved end.
      char* last = g_prose.text + g_prose.length;
      while (last > g_prose.text && last[-1] == ' ') --last;
      if (last > g_prose.text && last[-1] != '.') {
        *last++ = '.';
      }
      *last = '\0';
      g_prose.length = static_cast<std::size_t>(last - g_prose.text);
      EndStatement("\n");
    }
  } else {
    AddBlank();
  }
  NoteLineEnd();
}

}  // namespace

int LoadQuestionWords() {
  g_questions.count = 0;
  std::FILE* file = OpenRunFile(kQuestionFileName, "rt");
  if (file == nullptr) return 0;
  char line[256];
  while (ReadTextLine(file, line, sizeof line) && g_questions.count < kQuestionWordLimit) {
    TrimTrailingBlanks(line);
    // A word longer than the list's room is left out, not cut to a prefix
    // that would match words it does not mean.
    if (line[0] == '\0' || std::strlen(line) > kQuestionWordLength) continue;
    char* word = g_questions.words[g_questions.count++];
    std::strcpy(word, line);
    // The list is kept in capitals because IsQuestionWord raises only the statement's letters.
    for (char* w = word; *w != '\0'; ++w) *w = UpperAscii(*w);
  }
  std::fclose(file);
  return g_questions.count;
}

// ConvertProse loads the list afresh, so words set here last only until its next call.
void SetQuestionWords(const char* const* words, int count) {
  g_questions.count = 0;
  for (int i = 0; i < count && g_questions.count < kQuestionWordLimit; ++i) {
    if (std::strlen(words[i]) > kQuestionWordLength) continue;
    char* word = g_questions.words[g_questions.count++];
    std::strcpy(word, words[i]);
    for (char* w = word; *w != '\0'; ++w) *w = UpperAscii(*w);
  }
}

bool IsQuestionWord(const char* word, std::size_t length) {
  // The beginning of a listed word is enough for a match, so an empty word would match every
  // entry. With "WHETHER" listed, "whet" matches and "whether," does not.
  if (length == 0) return false;
  for (int i = 0; i < g_questions.count; ++i) {
    const char* listed = g_questions.words[i];
    if (length > std::strlen(listed)) continue;
    std::size_t k = 0;
    while (k < length && UpperAscii(word[k]) == listed[k]) ++k;
    if (k == length) return true;
  }
  return false;
}

bool HasQuestionWord(const char* statement) {
  const char* p = statement;
  while (*p != '\0') {
    while (*p != '\0' && IsWhite(static_cast<unsigned char>(*p))) ++p;
    const char* start = p;
    while (*p != '\0' && !IsWhite(static_cast<unsigned char>(*p))) ++p;
    if (p > start && IsQuestionWord(start, static_cast<std::size_t>(p - start))) return true;
  }
  return false;
}

void MarkQuestion(char* statement) {
  std::size_t length = std::strlen(statement);
  while (length > 0 && statement[length - 1] == ' ') --length;
  statement[length] = '\0';
  // With "IF" listed, "Check if ready." becomes "Check if ready?"; text without an end mark grows
  // by one character, for which the caller's buffer must have room.
  if (length == 0 || statement[length - 1] == '?' || !HasQuestionWord(statement)) return;
  if (statement[length - 1] == '.' || statement[length - 1] == '!') {
    statement[length - 1] = '?';
  } else {
    statement[length] = '?';
    statement[length + 1] = '\0';
  }
}

bool IsCapitalsLine(const char* line) {
  bool capitals = false;
  for (; *line != '\0'; ++line) {
    if (*line >= 'a' && *line <= 'z') return false;
    if (*line >= 'A' && *line <= 'Z') capitals = true;
  }
  return capitals;
}

int ConvertProse(std::FILE* source, std::FILE* out) {
  (void)out;
  LoadQuestionWords();
  g_prose = ProseState{};
  g_prose.boundary = -1;
  g_prose.paragraphStart = true;
  g_prose.atSourceLineStart = true;
  for (int c = ReadProseChar(source); c != EOF; c = ReadProseChar(source)) {
    if (IsLineEnd(c)) {
      TakeLineEnd();
      continue;
    }
    g_prose.atSourceLineStart = false;
    if (c == ' ' || c == '\t') {
      AddBlank();
    } else if (c == '.' || c == '!' || c == '?') {
      g_prose.lineHadText = true;
      Add(static_cast<char>(c));
      const int next = ReadProseChar(source);
      // Three characters with the mark are the least, so "1. Open" is not split after "1."; "3.5"
      // goes on because no white space follows the point.
      if (next != EOF && IsWhite(next) && g_prose.length >= 3) {
        EndStatement("\n\n");
        // This line end is already consumed, so the main loop will not see it and it must be noted
        // here.
        if (IsLineEnd(next)) NoteLineEnd();
      } else if (next != EOF) {
        std::ungetc(next, source);
      }
    } else {
      g_prose.lineHadText = true;
      Add(static_cast<char>(c));
    }
    if (g_prose.length >= kProseLineLimit) CutAtBoundary();
  }
  // Text still held at the end, such as a last sentence with nothing after its mark, is written
  // here.
  if (g_prose.length > 0) EndStatement("\n");
  return 0;
}

}  // namespace scrib
