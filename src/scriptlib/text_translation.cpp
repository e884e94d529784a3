/*
 * Replaces each byte of a source by a short text from a 256-entry table and writes the result as
 * converted text. LoadTranslation resets the shared g_table to its default and lays the table
 * file's lines over it; ConvertOther does this itself before it reads. TranslateSource opens the
 * source and calls BeginConvertedText before the first character is put out.
 */
#include "scriptlib/text_translation.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace scrib {

namespace {

constexpr int kTableLineLimit = 2080;
constexpr int kLineCharLimit = 800;
constexpr int kEndOfFileMark = 26;

// Indexed by the unsigned source byte; an empty replacement removes that byte from the output.
struct TranslationTable {
  char replacement[256][kReplacementLimit + 1];
  bool skipLeadingWhiteSpace;
};

TranslationTable g_table;

void LoadDefaultTable() {
  std::memset(&g_table, 0, sizeof g_table);
  // Control characters not restored by the next loop keep an empty replacement and so vanish; the
  // memset above supplies the terminators.
  for (int c = 32; c < 256; ++c) g_table.replacement[c][0] = static_cast<char>(c);
  for (const int c : {int{'\t'}, int{'\n'}, int{'\f'}, int{'\r'}, kEndOfFileMark})
    g_table.replacement[c][0] = static_cast<char>(c);
  g_table.skipLeadingWhiteSpace = true;
}

void ReadTableLine(char* line) {
  TrimRight(line);
  TrimLeft(line);
  if (line[0] == '\0') return;
  char* rest = line;
  long code = static_cast<unsigned char>(line[0]);
  // A leading digit starts a decimal code, otherwise the first character is itself the byte to
  // replace: "65 B" turns "A" into "B". A digit must therefore be given by its code, and a code
  // alone removes the byte.
  if (std::isdigit(static_cast<unsigned char>(line[0]))) {
    code = std::strtol(line, &rest, 10);
  } else {
    ++rest;
  }
  if (code < 0 || code > 255) return;
  while (*rest == ' ' || *rest == '\t') ++rest;
  // Decoded before the copy, so the seven-byte limit applies to the decoded text.
  ParseEscape(rest);
  FormatInto(g_table.replacement[code], sizeof g_table.replacement[code], "%s", rest);
}

bool IsWhiteSpace(int c) { return c == ' ' || c == '\t'; }

}  // namespace

void LoadTranslation(const char* tableFile) {
  LoadDefaultTable();
  if (tableFile == nullptr || tableFile[0] == '\0') return;
  std::FILE* file = OpenRunFile(tableFile, "rt");
  if (file == nullptr) return;
  char line[kTableLineLimit + 1];
  while (ReadTextLine(file, line, sizeof line)) ReadTableLine(line);
  std::fclose(file);
}

void ParseEscape(char* text) {
  // Decoding in place works because no escape grows: even "\c" turns two characters into two. A
  // lone "\" at the end stays.
  char* out = text;
  for (const char* in = text; *in != '\0'; ++in) {
    if (*in != '\\' || in[1] == '\0') {
      *out++ = *in;
      continue;
    }
    switch (*++in) {
      case 'c':
        *out++ = '\r';
        *out++ = '\n';
        break;
      case 'f':
        *out++ = '\f';
        break;
      case 'n':
        *out++ = '\n';
        break;
      case 'r':
        *out++ = '\r';
        break;
      case 't':
        *out++ = '\t';
        break;
      case 'v':
        *out++ = '\v';
        break;
      default:  // "\\" and any other character stand for themselves
        *out++ = *in;
        break;
    }
  }
  *out = '\0';
}

// The mask brings a negative char value back into range: -1 reads entry 255.
const char* TranslationOf(int byte) { return g_table.replacement[byte & 0xFF]; }

int ConvertOther(std::FILE* source, std::FILE* out, const char* tableFile) {
  (void)out;
  LoadTranslation(tableFile);
  bool skip = g_table.skipLeadingWhiteSpace;
  int lineLength = 0;
  for (int c = std::getc(source); c != EOF; c = std::getc(source)) {
    for (const char* r = g_table.replacement[c]; *r != '\0'; ++r) {
      const int written = static_cast<unsigned char>(*r);
      // Tests the replacement, not the source byte, so a line end that the table inserts also
      // restarts the count and the skipping of leading blanks.
      if (written == '\n' || written == '\r') {
        PutScriptChar(written);
        skip = true;
        lineLength = 0;
        continue;
      }
      if (skip && IsWhiteSpace(written)) continue;
      skip = false;
      PutDataChar(written);
      // Skipped blanks are not counted. The 800th character has already been put out when this
      // gives up.
      if (++lineLength >= kLineCharLimit) return -1;
    }
  }
  return 0;
}

void TranslateSource(const char* tablePath) {
  std::FILE* source = OpenRunFile(g_settings.sourcePath, "rb");
  if (source == nullptr || g_files.description == nullptr) {
    if (source != nullptr) std::fclose(source);
    return;
  }
  BeginConvertedText(g_files.description, true);
  ConvertOther(source, g_files.description, tablePath);
  std::fclose(source);
}

}  // namespace scrib
