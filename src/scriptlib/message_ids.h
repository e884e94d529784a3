#pragma once

// Numbers of the library's string table and the severity bits of reports.
// Message numbers are also the run's result codes, so callers depend on them.

namespace scrib {

enum Severity : int {
  kNoReport = 0,
  kWarning = 1,
  kError = 2,
  kFileError = 4,
  kFatal = 8,
};

enum MessageId : int {
  kMsgNone = 0,
  kMsgChoiceOutsideIf = 3,
  kMsgDuplicateLabel = 4,
  kMsgMoreThanOnePart = 6,
  kMsgEndOfScriptAdded = 10,
  kMsgCannotFindInclude = 11,
  kMsgFileIncludesItself = 12,
  kMsgStopAdded = 23,
  kMsgMoreThanOneBeginning = 24,
  kMsgMoreThanOneEnd = 25,
  kMsgNoBoxes = 30,
  kMsgCannotFindSource = 50,
  kMsgTooManyConnections = 51,
  kMsgTooManyLabels = 52,
  kMsgCannotConvert = 53,
  kMsgConvertedNotText = 54,
  kMsgCannotOpenTemporary = 56,
  kMsgOutOfMemory = 57,
  kMsgSourceNotText = 59,
  kMsgFileOpening = 60,
  kMsgTooManyInternalIncludes = 61,
  kMsgTooManyBoxes = 64,
  kMsgDiskProblem = 65,
  kMsgTooManyIncludes = 63,
  kMsgCannotFormatWithOutline = 68,
  kMsgCreatingBackup = 69,
  kMsgOutlineProcessing = 70,
  kMsgTwoLinesToSameBox = 74,
  kMsgLexYacc = 77,
  kMsgTreeAndFlow = 78,
  kMsgMissingEndSymbol = 79,
};

// Report texts (group 2) and type names (group 3), as whole string numbers.
enum TextId : int {
  kTextCannotComplete = 201,
  kTextPlaceChoice = 206,
  kTextWarningCaption = 216,
  kTextErrorCaption = 217,
  kTextFile = 220,
  kTextLine = 221,
  kTextLineUnknown = 222,
  kTextListFileMissing = 228,
  kTextBadAscii = 229,
  kTextEndOfScript = 262,
  kTextStop = 263,
  kTextNoFileSelected = 265,
  kTextEndOfFile = 266,
  kTextYes = 267,
  kTextNo = 268,
  kTextTypeNames = 300,  // + diagram type
  kTextProductName = 310,
  kTextVersion = 320,
};

}  // namespace scrib
