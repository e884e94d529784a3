/*
 * Looks up message texts by number in a table compiled into the program. Each lookup scans the
 * table from its start and undoes the backslash escapes while copying. MessageText keeps its
 * results in a few shared slots, so a text lasts until the next call that uses the same slot.
 */
#include "scriptlib/string_table.h"

#include <cstdlib>
#include <cstring>

namespace scrib {

namespace {

// "id<TAB>text" lines; comment lines start with "#".
constexpr char kTable[] =
#include "scrib32_strings.inc"
    ;

char g_slots[kTextSlotCount][kTextSlotSize];

// Finds the line of the number and returns its text and length (escaped).
const char* FindEntry(int number, std::size_t* length) {
  const char* line = kTable;
  while (*line != '\0') {
    const char* end = std::strchr(line, '\n');
    if (end == nullptr) end = line + std::strlen(line);
    if (*line != '#') {
      char* afterNumber = nullptr;
      const long id = std::strtol(line, &afterNumber, 10);
      if (afterNumber != line && *afterNumber == '\t' && id == number) {
        *length = static_cast<std::size_t>(end - afterNumber - 1);
        // The text starts one past the tab, so afterNumber[length] is its last character. For
        // "12", a tab, "ab" and a carriage return, the length drops from 3 to 2.
        if (*length > 0 && afterNumber[*length] == '\r') --*length;
        return afterNumber + 1;
      }
    }
    line = *end == '\0' ? end : end + 1;
  }
  return nullptr;
}

}  // namespace

bool LoadString(int number, char* buffer, std::size_t size) {
  if (size == 0) return false;
  buffer[0] = '\0';
  std::size_t length = 0;
  const char* text = FindEntry(number, &length);
  if (text == nullptr) return false;
  std::size_t out = 0;
  for (std::size_t i = 0; i < length && out + 1 < size; ++i) {
    char c = text[i];
    // An escape takes two characters of the table and one of the buffer. A backslash at the very
    // end of the text is copied as it is.
    if (c == '\\' && i + 1 < length) {
      const char next = text[++i];
      c = next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    buffer[out++] = c;
  }
  buffer[out] = '\0';
  return true;
}

const char* MessageText(int id, int group, int slot) {
  if (slot < 0 || slot >= kTextSlotCount) slot = 0;
  if (group == 1) group = 0;
  // An unknown number leaves the slot empty, as LoadString ends the buffer before it searches.
  LoadString(id + 100 * group, g_slots[slot], kTextSlotSize);
  return g_slots[slot];
}

// The position is the kind number, so the order must match StatementKind: 3 is CASE and 23 is
// ELSE.
const char* const StatementKindNames[kStatementKindCount] = {
    "?",        "INLINE", ":",       "CASE",   "START", "END",   ";",  "SIZEOF", "RETURN",
    "CONTINUE", "BREAK",  "DEFAULT", "GOTO",   "EXIT",  "LABEL", "DO", "WHILE2", "ZILCH",
    "COMMENT",  "RANGE",  "FUNC",    "BRANCH", "FOR",   "ELSE",  "\\",
};

}  // namespace scrib
