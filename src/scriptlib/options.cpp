/*
 * Turns environment variables, response file lines and dash options into the global settings, and
 * brings the source to the point where it can be read. ProcessOption applies each option at once
 * to g_settings and g_files, so order counts: the work directory must be set before paths are
 * joined to it, and the diagram type before "-O" and "-U", which test it. "-U" starts
 * PrepareSource, which translates, backs up, converts and opens the source with the settings made
 * so far. Each of these steps can end the run, and kRunEnded tells the caller so.
 */
#include "scriptlib/options.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/driver.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_files.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/text_translation.h"
#include "scriptlib/tracked_memory.h"

#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scrib {

namespace {

constexpr std::size_t kVorrelSignificant = 19;
constexpr std::size_t kCombineSignificant = 5;
// One less than the environment variable may give: an extension set by option has four characters
// with its dot, as ".srv" has.
constexpr std::size_t kCombineOptionLimit = 4;
constexpr std::size_t kResponseLineLimit = 127;
constexpr int kPageLengthUnlimited = 32000;
constexpr char kDefaultCombineExtension[] = ".srv";
constexpr char kDefaultTranslationTable[] = "xlate.cfg";
constexpr char kWorkFileName[] = "vrl.tmp";
constexpr char kScriptExtension[] = ".vrl";
constexpr char kBackupExtension[] = ".bak";
constexpr int kMessageTestLine = 100;
constexpr char kMessageTestFile[] = "somefile";
constexpr char kMessageTestDetail[] = "Recommendation Message Here";

// A number of an option value; values beyond the int range are clamped.
int ParseNumber(const char* value) {
  // Text without digits gives 0, which callers use as "no value". The clamp matters where long is
  // wider than int; there a plain cast would turn a huge number into an unrelated one.
  const long number = std::strtol(value, nullptr, 10);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

// The cast to unsigned char is needed because toupper is undefined for negative values other than
// EOF, and plain char may be signed.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

void ReportOpeningError(const char* path) { ReportMessage(kMsgFileOpening, -1, path, kFileError); }

// "-O", "-X", "-Y": a bare file name lands in the work directory as it is set now.
bool SetRunPath(char* target, const char* value) {
  // The path is joined in a local buffer first, so a path that cannot be joined leaves the earlier
  // target as it was. The target must hold kPathLimit characters.
  char joined[kPathLimit];
  if (JoinPath(joined, sizeof joined, value, g_settings.workDir) == -2) {
    ReportOpeningError(value);
    return false;
  }
  std::memcpy(target, joined, std::strlen(joined) + 1);
  return true;
}

// A repeated option closes the file of the earlier one before its replacement is opened. After a
// failed opening the reference holds null, not the closed file.
void CreateRunFile(std::FILE*& file, const char* path) {
  if (file != nullptr) std::fclose(file);
  file = OpenRunFile(path, "wt");
  if (file == nullptr) ReportOpeningError(path);
}

// One character serves as both quotes, two give opening and closing: "-Q{}" sets "{" and "}".
// Without a value both become '\0', which also makes LineMarker return an empty string.
void SetQuotes(const char* value) {
  g_settings.openQuote = value[0];
  g_settings.closeQuote = value[0];
  if (value[0] != '\0' && value[1] != '\0') g_settings.closeQuote = value[1];
}

// Works on a local copy, so a directory that cannot be stored leaves the old one in force. Paths
// joined before this call keep the directory they were built with.
void SetWorkDirectory(const char* value) {
  char directory[kPathLimit];
  if (!CopyPath(directory, value) || !AddPathMark(directory, sizeof directory)) {
    ReportOpeningError(value);
    return;
  }
  if (directory[0] == '\\' && directory[1] == '\0') directory[0] = '\0';  // "-*" with no value
  std::strcpy(g_settings.workDir, directory);
}

// Prints string number as a format whose first "%d" takes the value; any
// other conversion is printed as it stands.
void PrintMessageTestText(int number) {
  char format[256];
  LoadString(number, format, sizeof format);
  // Both ranges count from their own start: 207 prints the value 7 and 305 the value 5.
  const int value = number >= 300 ? number - 300 : number - 200;
  if (const char* at = std::strstr(format, "%d")) {
    // The text around "%d" is written as plain data, not passed to printf as a format, so other
    // percent signs in it cannot ask for arguments that were not given.
    std::fwrite(format, 1, static_cast<std::size_t>(at - format), stdout);
    std::printf("%d", value);
    std::fputs(at + 2, stdout);
  } else {
    std::fputs(format, stdout);
  }
  std::fflush(stdout);
}

void MessageTest(const char* value) {
  g_messages.contextOff = true;
  const int number = ParseNumber(value);
  if (number >= 200) {
    PrintMessageTestText(number);
    return;
  }
  std::strcpy(g_settings.displayName, kMessageTestFile);
  if (number < 0)
    ReportMessage(number == INT_MIN ? INT_MAX : -number, -1, kMessageTestDetail, kError);
  else
    ReportMessage(number, kMessageTestLine, kMessageTestDetail, kError);
}

// Translation mode: the source is translated into the description file and
// the run ends. False when the source does not open, so that it is prepared
// as any other.
bool Translate() {
  // Opened only to learn whether the source can be read; TranslateSource is given nothing but the
  // table path.
  std::FILE* source = OpenRunFile(g_settings.sourcePath, "rb");
  if (source == nullptr) return false;
  std::fclose(source);
  // "-O" merely records its path, so the description file may still have to be created here.
  if (g_files.description == nullptr && g_settings.descriptionPath[0] != '\0')
    g_files.description = OpenRunFile(g_settings.descriptionPath, "wt");
  if (g_files.description == nullptr) return true;
  char table[kPathLimit];
  if (JoinPath(table, sizeof table, g_settings.translationPath, g_settings.programDir) != -2) TranslateSource(table);
  return true;
}

// Script print of a ".vrl" script works on the file itself: the original is
// kept as ".bak" and read from there.
void MakeBackup() {
  if (g_settings.diagramType != kScriptPrint || !HasExtension(g_settings.sourcePath, kScriptExtension)) return;
  char backup[kPathLimit];
  std::strcpy(backup, g_settings.sourcePath);
  if (!ReplaceExtension(backup, sizeof backup, kBackupExtension)) return;
  std::strcpy(g_settings.backupPath, backup);
  // The old backup goes first because rename onto an existing file is implementation-defined in
  // C++ and fails on some platforms.
  std::remove(backup);
  // The source path moves to the backup only when the rename worked; otherwise reading goes on
  // from the original name.
  if (std::rename(g_settings.sourcePath, backup) == 0) std::strcpy(g_settings.sourcePath, backup);
  ReportMessage(kMsgCreatingBackup, -1, "", kWarning);
}

OptionOutcome PrepareSource(const char* value) {
  // A second "-U" replaces the first source, so the earlier handle is closed and cleared before
  // any of the returns below.
  if (g_files.source != nullptr) {
    std::fclose(g_files.source);
    g_files.source = nullptr;
  }
  if (!CopyPath(g_settings.sourcePath, value)) {
    ReportMessage(kMsgCannotFindSource, -1, MessageText(kTextCannotComplete, 0, 0), kFileError);
    return OptionOutcome::kRunEnded;
  }
  if (g_settings.diagramType == kTranslation && Translate()) return OptionOutcome::kRunEnded;

  // Settled here and not in the options, so "-Z" and "-J" may come in either order as long as both
  // precede "-U". With bars on, "-J2" is raised to 3.
  if (g_settings.barStyle == 0)
    g_settings.barMode = 0;
  else if (g_settings.indentWidth < 3)
    g_settings.indentWidth = 3;
  if (JoinPath(g_settings.workFilePath, kPathLimit, kWorkFileName, g_settings.workDir) == -2)
    g_settings.workFilePath[0] = '\0';
  // These copies are taken before MakeBackup can switch sourcePath to the ".bak" file, so they
  // keep the name the user gave.
  std::strcpy(g_settings.givenSourcePath, g_settings.sourcePath);
  std::strcpy(g_settings.displayName, g_settings.sourcePath);
  std::strcpy(g_settings.sourceDir, g_settings.sourcePath);
  StripFileName(g_settings.sourceDir);
  if (g_settings.sourceDir[0] != '\0') AddPathMark(g_settings.sourceDir, kPathLimit);

  MakeBackup();
  // Must come after the backup, which may have renamed the file, and before the source is opened
  // below.
  if (ConvertSource() < 0) return OptionOutcome::kRunEnded;

  g_files.source = OpenSource(g_settings.sourcePath);
  if (g_files.source == nullptr) {
    char detail[kPathLimit + kTextSlotSize + 4];
    FormatInto(detail, sizeof detail, "%s, %s", g_settings.sourcePath, MessageText(kTextCannotComplete, 0, 0));
    ReportMessage(kMsgCannotFindSource, -1, detail, kFileError);
    return OptionOutcome::kRunEnded;
  }
  return OptionOutcome::kGoOn;
}

}  // namespace

// Later variables override earlier ones: a quote from VORRELCOM replaces the one VORREL gave after
// its "Q".
void ReadEnvironment() {
  if (const char* value = std::getenv("VORREL")) {
    char letters[kVorrelSignificant + 1];
    FormatInto(letters, sizeof letters, "%s", value);
    // Searched before the letters are made upper case, so only a capital "Q" counts and the quote
    // characters keep their case. "Q{}" sets both quotes, while "Q" alone clears them. Reading
    // q[2] is within the string because q[1] was found not to be its end.
    if (const char* q = std::strchr(letters, 'Q')) {
      g_settings.openQuote = 0;
      g_settings.closeQuote = 0;
      if (q[1] != '\0') {
        g_settings.openQuote = q[1];
        g_settings.closeQuote = q[2];
      }
    }
    for (char* c = letters; *c != '\0'; ++c) *c = Upper(*c);
    // "A" and "P" are assigned either way, so their absence clears the setting; the other letters
    // can only switch theirs on.
    g_settings.digitsRestricted = std::strchr(letters, 'A') != nullptr;
    if (std::strchr(letters, 'G')) g_settings.bridgeSorting = true;
    if (std::strchr(letters, 'I')) g_settings.characterEcho = true;
    g_settings.choiceEndsAtFirstParen = std::strchr(letters, 'P') != nullptr;
    if (std::strchr(letters, 'R')) g_settings.untranslatedSource = true;
    if (std::strchr(letters, 'V')) g_settings.passPause = true;
    if (std::strchr(letters, 'Y')) g_settings.parserTrace = true;
  }
  if (const char* value = std::getenv("COMBINE"))
    FormatInto(g_settings.combineExtension, kCombineSignificant + 1, "%s", value);
  if (const char* value = std::getenv("VORRELCOM"); value != nullptr && value[0] != '\0') {
    // A single character changes the opening quote alone and leaves the closing one as it stands.
    g_settings.openQuote = value[0];
    if (value[1] != '\0') g_settings.closeQuote = value[1];
  }
}

int ReadResponseFile(const char* path, const char** options, int capacity) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return -1;
  int count = 0;
  char line[kResponseLineLimit + 1];
  // The step clears "first" even after the continue below, so just one leading empty line is
  // passed over. The lines "", "-1", "", "-2" yield the single option "-1".
  for (bool first = true; count < capacity && ReadTextLine(file, line, sizeof line); first = false) {
    char* start = line;
    while (IsBlankChar(static_cast<unsigned char>(*start))) ++start;
    TrimTrailingBlanks(start);
    if (start[0] == '\0') {
      if (first) continue;
      break;
    }
    // The options outlive the line buffer, which the next read overwrites, so each is stored as a
    // copy from the pool.
    const char* copy = PoolStrdup(start);
    if (copy == nullptr) break;
    options[count++] = copy;
  }
  std::fclose(file);
  return count;
}

// Anything without a dash, and a lone "-", is ignored. The option letter may have either case, and
// its value is whatever follows directly, without a separator. Several options are toggles, so
// giving them twice restores the former setting.
OptionOutcome ProcessOption(const char* option) {
  if (option[0] != '-' || option[1] == '\0') return OptionOutcome::kGoOn;
  const char letter = Upper(option[1]);
  const char* value = option + 2;
  switch (letter) {
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': {
      const int type = letter - '0';
      if (!g_settings.digitsRestricted || IsListingType(type)) SetDiagramType(type);
      break;
    }
    case 'A':
      g_settings.autoPeriod = !g_settings.autoPeriod;
      break;
    case 'B':
      g_settings.listingEcho = true;
      break;
    case '-':
      g_settings.listingEcho = false;
      break;
    case 'D':
      if (Upper(value[0]) == 'Y') g_settings.parserTrace = true;
      break;
    case 'E':
      MessageTest(value);
      return OptionOutcome::kRunEnded;
    case 'F':
      g_settings.sourceFormat = ParseNumber(value);
      break;
    case 'G':
      g_settings.bridgeSorting = true;
      break;
    case 'J':
      g_settings.indentWidth = ParseNumber(value);
      // A missing or unreadable value parses as 0 and so also ends up as 3.
      if (g_settings.indentWidth < 1) g_settings.indentWidth = 3;
      break;
    case 'N':
      g_settings.treeGotoCheck = !g_settings.treeGotoCheck;
      break;
    case 'O':
      // Only the path is stored here; the file is not created. The forced extension depends on the
      // diagram type at this moment, so a type chosen after "-O" does not change it.
      if (SetRunPath(g_settings.descriptionPath, value) && g_settings.diagramType == kScriptPrint)
        ReplaceExtension(g_settings.descriptionPath, kPathLimit, kScriptExtension);
      break;
    case 'X':
      // Unlike "-O", the file is created at once, and an existing one is emptied.
      if (SetRunPath(g_settings.linkPath, value)) CreateRunFile(g_files.link, g_settings.linkPath);
      break;
    case 'Y':
      if (SetRunPath(g_settings.attachmentPath, value)) CreateRunFile(g_files.attachment, g_settings.attachmentPath);
      break;
    case 'Q':
      SetQuotes(value);
      break;
    case 'R':
      ChangeToProgramDirectory();
      break;
    case 'S':
      // Each letter toggles its own switch: "-SWB" flips both, "-SWW" leaves things as they were.
      for (const char* c = value; *c != '\0'; ++c) {
        if (Upper(*c) == 'W') g_settings.errorLinesInListings = !g_settings.errorLinesInListings;
        if (Upper(*c) == 'B') g_settings.dropBlankLines = !g_settings.dropBlankLines;
      }
      break;
    case 'T':
      g_settings.textCheck = !g_settings.textCheck;
      break;
    case 'U':
      return PrepareSource(value);
    case 'V':
      SetDiagramType(kTranslation);
      if (!CopyPath(g_settings.translationPath, value[0] != '\0' ? value : kDefaultTranslationTable))
        ReportOpeningError(value);
      break;
    case 'W': {
      // Skips the letter that names the measure, as in "-WL66", but does not step past the end
      // when the value is empty. "-WL0" becomes the unlimited length 32000.
      const int number = ParseNumber(value + (value[0] != '\0' ? 1 : 0));
      const char which = Upper(value[0]);
      if (which == 'L') g_settings.pageLength = number == 0 ? kPageLengthUnlimited : number;
      if (which == 'W') g_settings.pageWidth = number;
      if (which == 'M') g_settings.leftMargin = number;
      break;
    }
    case 'Z':
      g_settings.barStyle = ParseNumber(value);
      break;
    case '*':
      SetWorkDirectory(value);
      break;
    case '(':
      g_settings.tabWidth = ParseNumber(value);
      break;
    case ')':
      if (value[0] == '\0')
        std::strcpy(g_settings.combineExtension, kDefaultCombineExtension);
      else
        FormatInto(g_settings.combineExtension, kCombineOptionLimit + 1, "%s", value);
      break;
    case '[':
      g_settings.typeFixed = true;
      break;
    case ']':
      g_settings.textForm = true;
      break;
    case 'I':
      g_settings.printLineNumbers = ParseNumber(value) == 2;
      break;
    case 'P':
      g_settings.overlayPrinting = true;
      break;
    default:  // "-!", "-C", "-K", "-+" and the rest
      break;
  }
  return OptionOutcome::kGoOn;
}

}  // namespace scrib
