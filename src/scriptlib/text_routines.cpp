/*
 * Edits zero-terminated texts in place, compares them and builds paths. Shortening routines move
 * the terminator or copy kept characters down within the same buffer, so they need no size;
 * lengthening ones test the room, terminator included, before they write. Box-text treatment and
 * the pad comparison read g_settings and g_commands, so the same text can give another result once
 * those have changed. ExtractCommands hands embedded commands to DispatchCommand while it compacts
 * the text around them.
 */
#include "scriptlib/text_routines.h"

#include "scriptlib/commands.h"
#include "scriptlib/run_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

using uchar = unsigned char;

// Each mark has its own bit, so a set of marks fits in one int; 0 means the character is no ending
// mark. A bit set in endingMarks keeps its mark: 3 leaves "." and "?" and lets StripEndingMark
// remove ";".
int MarkBit(char c) {
  switch (c) {
    case '.':
      return 1;
    case '?':
      return 2;
    case '!':
      return 4;
    case ';':
      return 8;
    case ':':
      return 16;
    case '\\':
      return 64;
    default:
      return 0;
  }
}

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The separator to add to a path: "/" when the path is written with "/".
char SeparatorFor(const char* path) { return std::strchr(path, '/') != nullptr ? '/' : '\\'; }

// Has to name the same characters as IsPathSeparator, or JoinPath and FileNamePart would disagree
// on what a bare name is.
bool HasDirectoryPart(const char* path) { return std::strpbrk(path, "\\/:") != nullptr; }

// Index of the last character, or -1 for an empty text.
long LastIndex(const char* text) { return static_cast<long>(std::strlen(text)) - 1; }

}  // namespace

// Returns the length the uncut text would have, so a result of size or more tells that the text
// was cut.
int FormatInto(char* buffer, std::size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, size, format, arguments);
  va_end(arguments);
  return length;
}

int IsBlankChar(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' ? 1 : 0; }

void TrimTrailingBlanks(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && IsBlankChar(uchar(text[length - 1]))) --length;
  text[length] = '\0';
}

int HasLetterAnyCase(const char* text, char letter) {
  const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  const char upper = UpperAscii(letter);
  return std::strchr(text, lower) != nullptr || std::strchr(text, upper) != nullptr ? 1 : 0;
}

int IsPadChar(int c) { return c == ' ' || (c == '0' && g_commands.zeroPad) ? 1 : 0; }

// Walks from b's terminator towards the front to the first index where the texts differ; index 0
// is never compared. The result is the length of the pad run ending there, positive for a run in a
// and negative for one in b: "x 5" against "x15" stops at index 1 and gives 1, the reverse order
// gives -1. A difference between two non-pad characters gives 0, so 0 does not prove equality.
int PadCompare(const char* a, const char* b) {
  const long la = static_cast<long>(std::strlen(a));
  const long lb = static_cast<long>(std::strlen(b));
  long i = lb;
  while (i > 0 && i <= la && a[i] == b[i]) --i;
  const bool agree = i == 0;
  if (!agree && i <= la && !IsPadChar(uchar(a[i]))) {
    if (!IsPadChar(uchar(b[i]))) return 0;
    int count = 0;
    for (long j = i; j >= 0 && IsPadChar(uchar(b[j])); --j) ++count;
    return -count;
  }
  int count = 0;
  // Indexes past the end of a count as padding and are not read: "ab" against "abcd" counts 4 and
  // 3, stops at a's terminator and gives 2.
  for (long j = i; j >= 0 && (j > la || IsPadChar(uchar(a[j]))); --j) ++count;
  return count;
}

void StripEndingMark(char* text) {
  long pos = LastIndex(text);
  if (pos < 0) return;
  const int shown = g_commands.endingMarks;
  for (;;) {
    const char c = text[pos];
    const int bit = MarkBit(c);
    if (bit == 0 || (shown & bit) != 0) break;
    text[pos] = '\0';
    // A plain mark ends the loop after one removal; only a removed "\" can lead to a second round.
    if (c != '\\') {
      pos = LastIndex(text);
      break;
    }
    // A hidden tree-head mark that the outline pre-pass added: the mark in
    // front of it is looked at once per call.
    pos = LastIndex(text);
    if (!g_commands.outlineDecided || g_commands.treeMarkRetried) break;
    g_commands.treeMarkRetried = true;
    while (pos >= 0 && text[pos] == ' ') --pos;
    if (pos < 0) break;
  }
  if (pos < 0) return;
  // Ignores the mark set, so a mark that endingMarks shows is removed here too, as is one that
  // stood in front of a hidden mark.
  if (g_commands.dropMarks && std::strchr("\\:;?.!", text[pos]) != nullptr) {
    text[pos] = '\0';
    pos = LastIndex(text);
    if (pos < 0) return;
  }
  // The "~" may be the last character or the one before it, so "Save~." becomes "Save" whether the
  // "." was removed above or is still shown.
  if (pos > 0 && text[pos - 1] == '~')
    text[pos - 1] = '\0';
  else if (text[pos] == '~')
    text[pos] = '\0';
}

// Drops the outermost brackets and everything outside them but keeps nested ones: "a[b[c]]d"
// becomes "b[c]", and "[a]x[b]" becomes "ab". An unclosed bracket keeps the text up to the end.
int ApplyBracketRule(char* text) {
  if (g_settings.textForm) return 0;
  char* open = std::strchr(text, '[');
  if (open == nullptr) return 0;
  // A "[" as the last character clears the whole text, including what stands in front of it.
  if (open[1] == '\0') {
    text[0] = '\0';
    return 1;
  }
  int depth = 0;
  char* out = text;
  for (const char* p = open; *p != '\0'; ++p) {
    if (*p == '[') {
      if (depth++ == 0) continue;
    } else if (*p == ']') {
      if (depth == 0 || --depth == 0) continue;
    }
    if (depth > 0) *out++ = *p;
  }
  *out = '\0';
  return 1;
}

void ExtractCommands(char* text) {
  // Copies, so the quotes stay the same for this whole text even if a dispatched command sets
  // others.
  const char open = g_settings.openQuote;
  const char close = g_settings.closeQuote;
  if (open == '\0') return;
  char* out = text;
  for (char* p = text; *p != '\0';) {
    if (*p != open) {
      *out++ = *p++;
      continue;
    }
    char* end = p + 1;
    int depth = 1;
    for (; *end != '\0'; ++end) {
      // The closing test comes first: when both quotes are the same character the next one ends
      // the command, while distinct quotes nest and must balance.
      if (*end == close && --depth == 0) break;
      if (*end == open && open != close) ++depth;
    }
    if (*end == '\0') {  // not closed: stays as text
      while (*p != '\0') *out++ = *p++;
      break;
    }
    // Cuts the text behind the closing quote just long enough to copy the command with both its
    // quotes; an overlong command is cut to the buffer. The saved byte must come back, since the
    // loop goes on from it.
    const char saved = end[1];
    end[1] = '\0';
    char command[kCommandBufferSize];
    std::strncpy(command, p, sizeof command - 1);
    command[sizeof command - 1] = '\0';
    end[1] = saved;
    DispatchCommand(command);
    p = end + 1;
  }
  *out = '\0';
}

void CutAtLastChar(char* text, char c) {
  char* last = std::strrchr(text, c);
  if (last != nullptr) *last = '\0';
}

bool IsPathSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// A path that ends with a separator gives a pointer to its terminator, an empty name, not null.
const char* FileNamePart(const char* path) {
  const char* name = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (IsPathSeparator(*p)) name = p + 1;
  }
  return name;
}

char* FileNamePart(char* path) { return const_cast<char*>(FileNamePart(static_cast<const char*>(path))); }

// The last separator stays: "a/b.txt" becomes "a/", and a bare name becomes empty.
void StripFileName(char* path) { *FileNamePart(path) = '\0'; }

int JoinPath(char* target, std::size_t size, const char* name, const char* directory) {
  const std::size_t nameLength = std::strlen(name);
  if (HasDirectoryPart(name) || directory[0] == '\0') {
    if (nameLength >= size) {
      target[0] = '\0';
      return -2;
    }
    std::memmove(target, name, nameLength + 1);
    return -1;
  }
  const std::size_t dirLength = std::strlen(directory);
  const bool needsMark = !EndsWithPathMark(directory);
  if (dirLength + (needsMark ? 1 : 0) + nameLength >= size) {
    target[0] = '\0';
    return -2;
  }
  // Built aside first, so that target may be the same buffer as name or directory.
  char joined[kPathLimit * 2 + 2];
  std::memcpy(joined, directory, dirLength);
  std::size_t at = dirLength;
  if (needsMark) joined[at++] = SeparatorFor(directory);
  std::memcpy(joined + at, name, nameLength + 1);
  std::memcpy(target, joined, at + nameLength + 1);
  return 0;
}

bool ReplaceExtension(char* path, std::size_t size, const char* extension) {
  char* name = FileNamePart(path);
  // The extension starts at the first dot of the name, so "a.tar.gz" with ".x" becomes "a.x"; dots
  // in directory names do not count.
  char* dot = std::strchr(name, '.');
  char* at = dot != nullptr ? dot : name + std::strlen(name);
  const std::size_t extensionLength = std::strlen(extension);
  if (static_cast<std::size_t>(at - path) + extensionLength >= size) return false;
  std::memcpy(at, extension, extensionLength + 1);
  return true;
}

// Also trims the trailing blanks of the caller's path. The extension is given with its dot, and an
// empty one matches only a name without a dot.
int HasExtension(char* path, const char* extension) {
  TrimTrailingBlanks(path);
  const char* dot = std::strchr(FileNamePart(path), '.');
  if (dot == nullptr) return extension[0] == '\0' ? 1 : 0;
  // When one text ends first, its terminator differs from the other's character and the loop
  // returns, so neither pointer runs past its end.
  for (; *dot != '\0' || *extension != '\0'; ++dot, ++extension) {
    if (UpperAscii(*dot) != UpperAscii(*extension)) return 0;
  }
  return 1;
}

// Control characters go as well as blanks; the unsigned cast keeps bytes of 128 and above from
// turning negative and being trimmed.
void TrimRight(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && uchar(text[length - 1]) <= 32) --length;
  text[length] = '\0';
}

void TrimLeft(char* text) {
  std::size_t skip = 0;
  while (text[skip] != '\0' && uchar(text[skip]) <= 32) ++skip;
  if (skip > 0) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void RemoveTabs(char* text) {
  char* out = text;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '\t') *out++ = *p;
  }
  *out = '\0';
}

bool IsBlank(const char* text) {
  for (; *text != '\0'; ++text) {
    if (!IsBlankChar(uchar(*text))) return false;
  }
  return true;
}

void CutAtChar(char* text, char c) {
  char* at = std::strchr(text, c);
  if (at != nullptr) *at = '\0';
}

bool InsertFront(const char* prefix, char* text, std::size_t size) {
  const std::size_t prefixLength = std::strlen(prefix);
  const std::size_t textLength = std::strlen(text);
  if (prefixLength + textLength >= size) return false;
  // The text moves first, terminator included, because the prefix would overwrite its start; the
  // ranges can overlap, hence memmove.
  std::memmove(text + prefixLength, text, textLength + 1);
  std::memcpy(text, prefix, prefixLength);
  return true;
}

void TrimLineEnd(char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  text[length] = '\0';
}

void ControlToBlank(char* text) {
  for (; *text != '\0'; ++text) {
    if (uchar(*text) < 32) *text = ' ';
  }
}

bool EndsWithPathMark(const char* path) {
  const std::size_t length = std::strlen(path);
  return length > 0 && IsPathSeparator(path[length - 1]);
}

// An existing "\", "/" or ":" at the end is enough, so "C:" stays as it is, while an empty path
// becomes "\".
bool AddPathMark(char* path, std::size_t size) {
  if (EndsWithPathMark(path)) return true;
  const std::size_t length = std::strlen(path);
  if (length + 1 >= size) return false;
  path[length] = SeparatorFor(path);
  path[length + 1] = '\0';
  return true;
}

// Only the wanted name loses its trailing blanks: "roman " matches "ROMAN", but a stored name with
// a trailing blank can never match.
bool SameName(const char* wanted, const char* stored) {
  std::size_t length = std::strlen(wanted);
  while (length > 0 && IsBlankChar(uchar(wanted[length - 1]))) --length;
  if (std::strlen(stored) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (UpperAscii(wanted[i]) != UpperAscii(stored[i])) return false;
  }
  return true;
}

int FontIndex(const char* name) {
  static const char* const kFonts[] = {"ROMAN", "COURIER"};
  for (int i = 0; i < 2; ++i) {
    if (SameName(name, kFonts[i])) return i;
  }
  return -1;
}

// Adds nothing to an empty text or after an existing blank, and both count as success; false means
// only that the buffer is full.
bool AppendBlank(char* text, std::size_t size) {
  const std::size_t length = std::strlen(text);
  if (length == 0 || text[length - 1] == ' ') return true;
  if (length + 1 >= size) return false;
  text[length] = ' ';
  text[length + 1] = '\0';
  return true;
}

// Counts spaces only; a tab ends the count.
int LeadingBlanks(const char* line) {
  int count = 0;
  while (line[count] == ' ') ++count;
  return count;
}

}  // namespace scrib
