/*
 * Extracts plain script text from WordPerfect and Word documents. Each converter checks the file's
 * head, moves to the start of the text and reads it byte by byte, passing characters and line ends
 * to the converted-text routines rather than to out. A head that does not match gives -1 before
 * any text has been put, and reaching the end of the text gives 0. Formatting is dropped, apart
 * from a few WordPerfect groups that leave blanks, line ends or characters.
 */
#include "scriptlib/document_conversion.h"

#include "scriptlib/converted_text.h"

#include <cstdint>

namespace scrib {

namespace {

constexpr int kLineEnd = 13;
constexpr int kWordTextOffset = 128;
// A byte value that ends the text, unrelated to the file offset above although the number is the
// same.
constexpr int kWordTextEnd = 128;
constexpr int kWordMagicByte = 0xAB;

// WordPerfect's function codes and the bytes read as other characters.
constexpr int kWpHyphen = 169;
constexpr int kWpSoftReturn = 140;
constexpr int kWpSoftSpace = 29;
constexpr int kWpExtendedChar = 192;
constexpr int kWpSpecialGroup = 193;
constexpr int kWpSubfunctionA = 208;
constexpr int kWpLineGroup = 212;
constexpr int kWpSubfunctionB = 213;
constexpr int kWpIndentGroup = 216;

// The characters of the extended-character group, by its first byte.
constexpr char kExtendedChars[] = {'`', '.', '~', '^', '-', '/', '\'', '"', '-', 'p', '\'', '\''};
constexpr int kExtendedCount = static_cast<int>(sizeof kExtendedChars);

bool IsFunctionCode(int c) { return (c >= 192 && c <= 199) || (c >= 208 && c <= 223); }

// One skipped function group of a WordPerfect document.
struct FunctionGroup {
  int code = 0;
  int index = 0;  // of the byte last read, 1 for the byte after the code
  int first = 0;
  int previous = 0;
  bool wroteOnce = false;
};

void WriteLineEnd() { PutScriptChar('\n'); }

// Bytes 28 to 31 stand for blanks: the script reader takes no control bytes.
void PutTextByte(int c) { PutDataChar(c < ' ' ? ' ' : c); }

// Takes one byte of an open group; false when the byte closed it.
bool TakeGroupByte(FunctionGroup& group, int c) {
  ++group.index;
  const bool subfunctionGroup = group.code == kWpSubfunctionA || group.code == kWpSubfunctionB;
  if (group.index == 1) {
    group.first = c;
    // A first byte outside 0 to 7 and 11 ends the group at once and is itself consumed.
    if (subfunctionGroup && c > 7 && c != 11) return false;
  } else if (subfunctionGroup) {
    // These groups repeat their first byte before the closing code: in 208, 3, 45, 3, 208 the last
    // byte closes, because the one before it equals the first. A 208 in the data without that
    // repeat does not.
    if (group.index >= 3 && c == group.code && group.previous == group.first) return false;
  } else if (c == group.code) {
    return false;
  }
  switch (group.code) {
    case kWpIndentGroup:
      // The fourth byte is a count: 3 gives twelve blanks.
      if (group.index == 4 && group.first == 1)
        for (int i = 0; i < c; ++i) PutScriptText("    ");
      break;
    case kWpExtendedChar:
      // The bytes 192, 2, 1 put the character at index 2, and the next 192 closes the group. The
      // bound keeps an unknown first byte from reading past the table.
      if (group.index == 2 && c == 1 && group.first < kExtendedCount) PutDataChar(kExtendedChars[group.first]);
      break;
    case kWpLineGroup:
      if (group.index == 1 && (c == 11 || c == 12) && !group.wroteOnce) {
        WriteLineEnd();
        group.wroteOnce = true;
      }
      break;
    case kWpSpecialGroup:
      if (group.index == 1 && c == 0 && !group.wroteOnce) {
        PutDataChar(' ');
        group.wroteOnce = true;
      }
      break;
    default:
      break;
  }
  group.previous = c;
  return true;
}

}  // namespace

int ConvertWordPerfect(std::FILE* source, std::FILE* out) {
  (void)out;
  unsigned char head[8];
  if (std::fread(head, 1, sizeof head, source) != sizeof head) return -1;
  if (head[1] != 'W' || head[2] != 'P' || head[3] != 'C') return -1;
  // The offset is little-endian: 16, 2, 0, 0 gives 528. The top byte is cast before the shift, as
  // a value of 128 or more would overflow a signed int.
  const std::uint32_t start = head[4] | head[5] << 8 | head[6] << 16 | static_cast<std::uint32_t>(head[7]) << 24;
  // Larger values are refused because long may have only 32 bits.
  if (start > 0x7FFFFFFF || std::fseek(source, static_cast<long>(start), SEEK_SET) != 0) return -1;
  FunctionGroup group;
  bool inGroup = false;
  for (int c = std::getc(source); c != EOF; c = std::getc(source)) {
    // None of these replacements yields a function code, so they cannot open or close a group.
    if (c == kWpHyphen) c = '-';
    if (c == kWpSoftReturn || c == '\n') c = kLineEnd;
    if (c == kWpSoftSpace) c = ' ';
    if (inGroup) {
      inGroup = TakeGroupByte(group, c);
      continue;
    }
    if (IsFunctionCode(c)) {
      group = FunctionGroup{};
      group.code = c;
      inGroup = true;
    } else if (c == kLineEnd) {
      WriteLineEnd();
    } else if (c >= 28 && c <= 126) {
      PutTextByte(c);
    }
  }
  return 0;
}

int ConvertWord(std::FILE* source, std::FILE* out) {
  (void)out;
  unsigned char head[10];
  if (std::fread(head, 1, sizeof head, source) != sizeof head) return -1;
  if (head[4] != 0 || head[5] != kWordMagicByte) return -1;
  if (std::fseek(source, kWordTextOffset, SEEK_SET) != 0) return -1;
  for (int c = std::getc(source); c != EOF && c != kWordTextEnd; c = std::getc(source)) {
    if (c == kLineEnd) {
      WriteLineEnd();
      const int next = std::getc(source);
      // A line feed after the carriage return is swallowed, so the pair gives one line end. Any
      // other byte goes back to be read by the loop, which matters when it is the end mark.
      if (next != '\n' && next != EOF) std::ungetc(next, source);
    } else if (c == 11) {
      WriteLineEnd();
    } else if (c >= 28 && c <= 126) {
      PutTextByte(c);
    }
  }
  return 0;
}

}  // namespace scrib
