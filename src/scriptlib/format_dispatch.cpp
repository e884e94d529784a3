/*
 * Chooses and runs the converter that rewrites a source into the work file. ConvertByFormat opens
 * both files and either runs the converter of the given format or lets ConvertAutomatically try
 * several in turn, with a check for plain text after them. Each try goes through RunConverter,
 * which starts both files afresh. Failure is kept in g_failed as well as in the result, so
 * ConversionFailed must be asked before the next call clears it.
 */
#include "scriptlib/format_dispatch.h"

#include "scriptlib/converted_text.h"
#include "scriptlib/dbase_conversion.h"
#include "scriptlib/document_conversion.h"
#include "scriptlib/excel_conversion.h"
#include "scriptlib/lotus_conversion.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/prose_conversion.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/source_reader.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/text_translation.h"

#include <unistd.h>

#include <cstring>

namespace scrib {

namespace {

constexpr int kFormatCheckLength = 200;
constexpr char kDbaseExtension[] = ".dbf";

bool g_failed = false;

bool IsDbaseName(const char* source) {
  char name[kPathLimit];
  if (!CopyPath(name, source)) return false;
  return HasExtension(name, kDbaseExtension) != 0;
}

// Every try starts on both files from their beginning, with nothing written.
void Rewind(std::FILE* in, std::FILE* out) {
  std::rewind(in);
  // Text that a failed try left in the buffer has to be written out before the file is cut to
  // zero, or it would turn up in the next try's output.
  std::fflush(out);
  std::rewind(out);
  if (::ftruncate(::fileno(out), 0) != 0) {
    // A work file that cannot be emptied still gets the whole new text from its start.
  }
  BeginConvertedText(out);
}

// Runs the converter of one format; 0 when it converted the source.
int RunConverter(int format, std::FILE* in, std::FILE* out, const char* source) {
  Rewind(in, out);
  int result = -1;
  switch (format) {
    case kFormatLotus:
      result = ConvertLotus(in, out);
      break;
    case kFormatWord:
      result = ConvertWord(in, out);
      break;
    case kFormatWordPerfect:
      result = ConvertWordPerfect(in, out);
      break;
    case kFormatOther:
      result = ConvertOther(in, out, nullptr);
      break;
    case kFormatDbase:
      g_commands.zeroPad = false;
      result = IsDbaseName(source) ? ConvertTable(in, out) : -1;
      break;
    case kFormatProse:
      result = ConvertProse(in, out);
      break;
    case kFormatExcel:
      result = ConvertExcel(in, out);
      break;
    default:
      break;
  }
  // A converter's success counts only once its text has left the buffer without a write error.
  if (result == 0 && (std::fflush(out) != 0 || ConvertedTextFailed())) result = -1;
  return result;
}

int ConvertAutomatically(std::FILE* in, std::FILE* out, const char* source) {
  // The first converter that accepts the source wins. Prose is not in the list, so it is used only
  // when asked for.
  static constexpr int kOrder[] = {kFormatLotus, kFormatWord, kFormatWordPerfect, kFormatDbase, kFormatExcel};
  int found = -1;
  for (const int format : kOrder) {
    if (RunConverter(format, in, out, source) == 0) {
      found = format;
      break;
    }
  }
  if (found < 0) {
    Rewind(in, out);
    bool invalid = false;
    // Plain text is not copied: the work file stays as Rewind emptied it, and ConvertSource keeps
    // the source path.
    if (CheckTextBytes(in, &invalid) == 0) found = kFormatAscii;
    // A table that the dBase reader refused is not text to translate.
    else if (invalid && !IsDbaseName(source) && RunConverter(kFormatOther, in, out, source) == 0)
      found = kFormatOther;
  }
  if (found < 0) {
    Rewind(in, out);
    ReportMessage(kMsgCannotConvert, -1, "", kFatal);
    g_failed = true;
    return -1;
  }
  ReportMessage(kMsgFileFormat, -2, FormatName(found), kNoReport);
  return found;
}

}  // namespace

// Prose and unknown formats have no name here and give an empty text.
const char* FormatName(int format) {
  switch (format) {
    case kFormatAscii:
      return MessageText(kTextFormatAscii, 0, 2);
    case kFormatLotus:
      return MessageText(kTextFormatLotus, 0, 2);
    case kFormatWord:
      return MessageText(kTextFormatWord, 0, 2);
    case kFormatWordPerfect:
      return MessageText(kTextFormatWordPerfect, 0, 2);
    case kFormatOther:
      return MessageText(kTextFormatOther, 0, 2);
    case kFormatDbase:
      return MessageText(kTextFormatDbase, 0, 2);
    case kFormatExcel:
      return MessageText(kTextFormatExcel, 0, 2);
    default:
      return "";
  }
}

int CheckTextBytes(std::FILE* file, bool* invalid) {
  std::rewind(file);
  bool lineEnd = false;
  bool bad = false;
  for (int read = 0; read < kFormatCheckLength; ++read) {
    const int c = std::getc(file);
    // The end of the file counts as a line end, so an empty file passes as text.
    if (c == EOF) {
      lineEnd = true;
      break;
    }
    if (c == '\n' || c == '\r') lineEnd = true;
    if (IsBadCharacter(c)) {
      bad = true;
      break;
    }
  }
  std::rewind(file);
  // The flag tells a bad byte from a missing line end: 200 letters in a row give -1 with the flag
  // false, and the automatic search then does not try to translate them.
  if (invalid != nullptr) *invalid = bad;
  return lineEnd && !bad ? 0 : -1;
}

bool ConversionFailed() { return g_failed; }

int ConvertByFormat(const char* source, const char* workFile) {
  g_failed = false;
  std::FILE* out = OpenRunFile(workFile, "wt");
  if (out == nullptr) {
    char help[2 * kPathLimit];
    char outputFile[kTextSlotSize];
    FormatInto(outputFile, sizeof outputFile, "%s", MessageText(kTextOutputFile, 0, 0));
    FormatInto(help, sizeof help, "%s %s - %s", outputFile, workFile, MessageText(kTextCannotComplete, 0, 1));
    ReportMessage(kMsgFileOpening, -1, help, kFatal);
    g_failed = true;
    return -1;
  }
  std::FILE* in = OpenRunFile(source, "rb");
  if (in == nullptr) {
    char help[2 * kPathLimit];
    FormatInto(help, sizeof help, "%s; %s", source, MessageText(kTextCannotComplete, 0, 0));
    ReportMessage(kMsgCannotFindSource, -1, help, kFatal);
    std::fclose(out);
    g_failed = true;
    return -1;
  }
  const int format = g_settings.sourceFormat;
  int result = format;
  if (format == kFormatAutomatic) {
    result = ConvertAutomatically(in, out, source);
  } else if (format != kFormatAscii && RunConverter(format, in, out, source) != 0) {
    // The format number is still returned after this, so the caller learns of the failure only
    // from ConversionFailed.
    ReportMessage(kMsgCannotConvert, -1, FileNamePart(source), kFatal);
    g_failed = true;
  }
  std::fclose(in);
  // Closing writes the last buffered text, so it can fail too; a conversion already reported as
  // failed gets no second message.
  if (std::fclose(out) != 0 && result > 0 && !g_failed) {
    ReportMessage(kMsgDiskProblem, -1, workFile, kFatal);
    g_failed = true;
  }
  return result;
}

}  // namespace scrib
