/*
 * Writes converted text to the work file and disguises the characters that would be read as
 * commands or includes. Script text goes through PutScriptChar; data goes through PutDataChar,
 * which replaces quote characters and sends the rest the same way. All calls share g_text, so one
 * conversion runs at a time, and BeginConvertedText must come first: with no output set,
 * characters are dropped.
 */
#include "scriptlib/converted_text.h"

#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"

#include <cstdarg>

namespace scrib {

namespace {

// The escape characters "*ESCCOMMENT" takes without an argument.
constexpr int kEscapeOpen = 169;
constexpr int kEscapeClose = 170;
constexpr int kIncludeGuard = 12;  // form feed
constexpr int kFormatLimit = 4000;

struct ConvertedText {
  std::FILE* out = nullptr;
  bool escapesDeclared = false;
  bool atLineStart = true;  // nothing but blanks written on this line yet
  bool failed = false;
  bool plain = false;
};

ConvertedText g_text;

void Put(int c) {
  if (g_text.out == nullptr) return;
  // A failure is only remembered, and stays set until the next BeginConvertedText.
  if (std::fputc(c, g_text.out) == EOF) g_text.failed = true;
}

void Track(int c) {
  if (c == '\n' || c == '\r')
    g_text.atLineStart = true;
  else if (c != ' ' && c != '\t')
    g_text.atLineStart = false;
}

}  // namespace

void BeginConvertedText(std::FILE* out, bool plain) { g_text = ConvertedText{out, false, true, false, plain}; }

void PutScriptChar(int c) {
  // The guard bypasses Track, and the "#" then ends the line start, so "##" gets one form feed.
  // Blanks before the "#" do not prevent it.
  if (c == '#' && g_text.atLineStart && !g_text.plain) Put(kIncludeGuard);
  Put(c);
  Track(c);
}

void PutScriptText(const char* text) {
  for (; *text != '\0'; ++text) PutScriptChar(static_cast<unsigned char>(*text));
}

void PutDataChar(int c) {
  const int open = static_cast<unsigned char>(g_settings.openQuote);
  const int close = static_cast<unsigned char>(g_settings.closeQuote);
  if (!g_text.plain && ((open != 0 && c == open) || (close != 0 && c == close))) {
    if (!g_text.escapesDeclared) {
      PutCommand("*ESCCOMMENT");
      g_text.escapesDeclared = true;
    }
    // If both quotes are the same character, the opening escape is used for each occurrence.
    Put(c == open ? kEscapeOpen : kEscapeClose);
    Track(c);
    return;
  }
  PutScriptChar(c);
}

void PutDataText(const char* text) {
  for (; *text != '\0'; ++text) PutDataChar(static_cast<unsigned char>(*text));
}

void PutScriptFormat(const char* format, ...) {
  char text[kFormatLimit];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  PutScriptText(text);
}

// Writes around the line tracking, so a "#" that follows a command at the start of a line is still
// guarded.
void PutCommand(const char* command) {
  if (g_settings.openQuote == '\0' || g_settings.closeQuote == '\0') return;
  Put(static_cast<unsigned char>(g_settings.openQuote));
  for (; *command != '\0'; ++command) Put(static_cast<unsigned char>(*command));
  Put(static_cast<unsigned char>(g_settings.closeQuote));
}

bool ConvertedTextFailed() { return g_text.failed; }

}  // namespace scrib
