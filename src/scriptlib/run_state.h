#pragma once

// The whole state of one conversion run. The library is a set of plain
// functions over these process-global records: ResetRun sets them to their
// start values at the beginning of every call of mainproc, so nothing but the
// few persistent settings carries over from one conversion to the next.

#include <cstddef>
#include <cstdio>

namespace scrib {

// Paths are held whole up to the system's limit; a longer one is refused.
inline constexpr std::size_t kPathLimit = 4096;

enum DiagramType : int {
  kTypeNone = 0,
  kProcessChart = 1,
  kScriptPrint = 2,
  kTreeChart = 3,
  kDecisionTree = 4,
  kFormatListing = 5,
  kFishbone = 6,
  kTranslation = 8,
  kAutoType = 9,
};

// Types 2 and 5 print a listing of the script instead of building a diagram.
bool IsListingType(int type);

// Result of mainproc when the run reported warnings and no error.
inline constexpr int kWarningsOnlyResult = 1024;

struct ConversionSettings {
  int diagramType = kAutoType;
  bool typeFixed = false;
  int styleNumber = 0;
  char openQuote = '{';
  char closeQuote = '}';
  char programDir[kPathLimit] = {};
  char workDir[kPathLimit] = {};
  char sourcePath[kPathLimit] = {};
  char givenSourcePath[kPathLimit] = {};
  char displayName[kPathLimit] = {};
  char sourceDir[kPathLimit] = {};
  char workFilePath[kPathLimit] = {};  // the converted-source work file, "vrl.tmp"
  char prePassPath[kPathLimit] = {};   // "pre.tmp"
  char descriptionPath[kPathLimit] = {};
  char linkPath[kPathLimit] = {};
  char attachmentPath[kPathLimit] = {};
  char translationPath[kPathLimit] = {};
  char backupPath[kPathLimit] = {};
  int sourceFormat = 5;
  int tabWidth = 8;
  char combineExtension[6] = {};
  bool bridgeSorting = false;
  // Persistent: only ever turned on, kept between calls into the loaded library.
  bool parserTrace = false;
  bool characterEcho = false;
  bool passPause = false;
  bool untranslatedSource = false;
  bool outlineNumbersFirst = false;  // the "*FIRST" command's setting
  // Reset per call.
  bool autoPeriod = false;
  bool listingEcho = false;
  bool textCheck = true;
  bool treeGotoCheck = true;
  bool errorLinesInListings = true;
  bool dropBlankLines = false;
  int indentWidth = 3;
  int barStyle = 0;
  int barMode = 1;
  int pageLength = 66;
  int pageWidth = 80;
  int leftMargin = 0;
  // Printing of the listing types. The printer sink discards what it gets
  // (there is no printer connection); nothing in the library turns printing on.
  bool printing = false;
  bool overlayPrinting = false;  // "-P"
  bool printLineNumbers = true;  // stays on only for "-I2"
  bool reprintOnError = false;
  bool textForm = false;
  char productName[20] = {};
  int passNumber = 0;
  // VORREL letters that restrict or tune the run.
  bool digitsRestricted = false;        // A: only the listing types by digit option
  bool choiceEndsAtFirstParen = false;  // P
  // The once-only marks of "*EXEC" and "*FILE", and the outline request.
  bool execDone = false;
  bool fileDone = false;
  int outlineRequest = 1;  // 1 requested, 0 turned off, 2 done or not wanted
  int paragraphSetting = 1;
  bool lineMarkers = false;  // the pre-pass writes line-number commands
  bool prePassRunning = false;
  bool prePassForMissingEnd = false;  // the pre-pass runs because of "Missing end symbol"
  bool prePassFailed = false;         // the outline went beyond the pre-pass's limits
  bool prePassDue = false;            // "*OUTLINE" asked for it while the scanner was reading
  int outlineCommandPass = -1;        // the pass of the last "*OUTLINE"
  // How the diagram checks repair and judge a parsed script. No option sets
  // them; they keep these values for every run.
  bool repairMode = true;            // repair what can be repaired, with a warning
  bool fillEmptyStructures = true;   // an empty structure gets a placeholder box
  bool addDefaultChoice = false;     // a case without a way past it gets a DEFAULT box
  bool trailingEndChecks = false;    // an END OF SCRIPT box instead of STOP boxes
  bool moreThanOneEndCheck = false;  // several end boxes are reported
  bool endMarkerWriting = false;     // open structures get end markers in the pre-pass output
  bool consecutiveGotos = true;      // the source of a goto also flows to the next goto's target
};

// What the scanner of the old script language tells the rest of the library.
// The scanner fills it; the driver and the model read it.
struct ScanState {
  int symbolMask = 0;              // structure symbols that the diagram type turns into text
  int headsSeen = 0;               // pass 1: bits 2 "?", 8 ";", 16 ":", 64 "\", 128 "-", 512 "("
  int endsSeen = 0;                // pass 1: bits 2, 8, 16, 64
  bool structureLeftOpen = false;  // a head stayed open, or an end did not match its head
  bool endSymbolSeen = false;
  bool choiceAtLineStart = false;
  int choiceLine = -1;
  bool listingFlag = false;
  int numberingStyle = 0;
  bool gotoLineActive = false;
  bool inComment = false;
  bool topicMode = false;
  bool textSincePendingCleared = false;  // a character above a blank outside commands
  int firstTextChar = 0;                 // the first such character of the whole input
  bool badCharacters = false;
  int badCharacter = 0;
  int line = 1;
  int statementLine = 0;  // where the pending statement began; 0 when none
  int includeDepth = 0;
  bool endOfInput = false;
  int statementState = 1;      // StatementState of scanner.h
  int choiceCounter = 999;     // depth of the open choice's brackets; 999 none
  bool gotoMarker = false;     // a '>' waits for the end of its line
  int firstLineToDeliver = 0;  // a section jump skips the lines before it
};

// Settings set by the embedded commands of the script, read when boxes are made.
struct CommandState {
  char markerChar = '&';
  int endingMarks = 95;  // bits 1 ".", 2 "?", 4 "!", 8 ";", 16 ":", 64 "\", 128 "-", 256 ">"
  bool markSetChosen = false;
  bool dropMarks = false;
  bool outlineDecided = false;
  bool treeMarkRetried = false;
  char escapeOpen = 0;
  char escapeClose = 0;
  bool numbering = false;
  bool yesNoGiven = false;  // "*YESNO" set the branch texts of choices
  int headingCount = 0;
  int sizeValue = -1;
  bool topMark = false;
  int row = 0;
  int column = 0;
  int shapeNumber = -1;
  bool shapeLasting = false;
  bool rowsAndColumnsUsed = false;
  int lineOverride = -1;  // "*LINE"
  bool zeroPad = false;   // the dBase reader's zero padding, read by IsPadChar
};

struct MessageState {
  int lastError = 0;
  int errorFlags = 0;
  int warningFlags = 0;
  int lastNumber = -1;
  int lastLine = 0;
  char lastDetail[100] = {};
  int state = 0;  // 0 normal, 1 after a syntax error, 2 after the first error
  bool firstErrorLineWritten = false;
  bool anyWritten = false;
  bool contextOff = false;   // no source context in messages (message test, conversion)
  bool stopRun = false;      // a fatal limit ended the run
  bool syntaxError = false;  // the parse stopped at a syntax error that was not repaired
};

// Every file a run opens; CloseRunFiles closes them all.
struct RunFiles {
  std::FILE* source = nullptr;
  std::FILE* description = nullptr;
  std::FILE* link = nullptr;
  std::FILE* attachment = nullptr;
  std::FILE* error = nullptr;
  std::FILE* trace = nullptr;
  std::FILE* listing = nullptr;
};

extern ConversionSettings g_settings;
extern ScanState g_scan;
extern CommandState g_commands;
extern MessageState g_messages;
extern RunFiles g_files;

// The stop state: a fatal message or an unrepaired syntax error ends the
// conversion before anything is written.
inline bool StopStateSet() { return g_messages.stopRun || g_messages.syntaxError; }

// Sets every record to its start values, keeping the persistent settings.
// Also resets the model and the tracked memory records (not the memory).
void ResetRun();

}  // namespace scrib
