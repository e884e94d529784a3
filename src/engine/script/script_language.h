#pragma once

// The script language's fixed tables: keywords, colour names, the markers at
// the start and end of a line, the message ids of the syntax warnings, and the
// map that ties the Editor's directive menu to the keywords.

#include <QList>
#include <QString>
#include <QStringView>

namespace vorrel {

// Keyword codes; statements store them, so the numbers are fixed.
enum ScriptKeywordCode : int {
  kKeywordByline = 0,
  kKeywordBegin = 1,
  kKeywordEnd = 2,
  kKeywordLinkTo = 3,
  kKeywordLink = 4,
  kKeywordHead = 5,
  kKeywordFlow = 6,
  kKeywordTree = 7,
  kKeywordLoop = 8,
  kKeywordUntil = 9,
  kKeywordFishbone = 10,
  kKeywordShape = 11,
  kKeywordColor = 12,
  kKeywordGoto = 13,
  kKeywordLabel = 14,
  kKeywordLineText = 15,
  kKeywordDescription = 16,
  kKeywordGotoLogic = 19,
  kKeywordNone = 20,  // end of the table, a disabled statement, no directive
};

// Codes of the first character of a line.
enum ScriptLineStartCode : int {
  kStartAssistant = 0,  // "&"
  kStartBranch = 3,     // "("
  kStartComment = 4,    // "{"
  kStartDirective = 5,  // "["
  kStartPlain = 6,      // anything else, and the empty line
};

// Codes of the last character of a line.
enum ScriptLineEndCode : int {
  kEndIf = 0,           // "?"
  kEndCase = 1,         // ":"
  kEndTree = 2,         // "\"
  kEndFullStop = 3,     // "."
  kEndExclamation = 4,  // "!"
  kEndNone = 5,         // none of these: the box text goes on
};

// String-table ids of the syntax warnings.
enum ScriptWarningId : int {
  kWarnBeginWithoutEnd = 6034,
  kWarnEndWithoutBegin = 6035,
  kWarnNestedScope = 6036,
  kWarnUnknownDirective = 6037,
  kWarnMissingBracket = 6038,
  kWarnIfTooManyChoices = 6040,
  kWarnNoRelatedBox = 6041,
  kWarnMissingEquals = 6042,
  kWarnUnknownColor = 6043,
  kWarnGotoWithoutLabel = 6044,
  kWarnLabelWithoutGoto = 6045,
  kWarnDuplicateLabel = 6046,
  kWarnEmptyBoxText = 6047,
  kWarnUnknownShape = 6048,
  kWarnLoopWithoutUntil = 6071,
  kWarnUntilWithoutLoop = 6072,
  kWarnIfWithoutChoices = 6077,
  kWarnCaseWithoutChoices = 6078,
  kWarnIndentViolation = 6079,
};

inline const QString kScriptLineEnd = QStringLiteral("\r\n");

struct ScriptKeywordEntry {
  int code;
  QStringView text;
};
struct ScriptColourEntry {
  QStringView name;
  int index;
};
struct ScriptMarkerEntry {
  int code;
  QChar character;
};

// Each table ends with its end entry, as listed in the language description.
extern const ScriptKeywordEntry ScriptKeywordTable[19];
extern const ScriptColourEntry ScriptColourTable[14];
extern const ScriptMarkerEntry ScriptLineStartTable[5];
extern const ScriptMarkerEntry ScriptLineEndTable[6];

// Number of colour indexes a COLOR directive can name.
inline constexpr int kScriptPaletteSize = 64;

// The keyword's code, compared without case; -1 when none.
int FindKeywordCode(QStringView keyword);
// The keyword of a code; empty when none.
QString GetKeywordText(int code);
// The palette index of a colour name (upper case, trimmed); -1 when none.
int FindColourIndex(QStringView name);
// The table's name of a palette index, else FormatColourNumber.
QString GetColourName(int index);
// " %i " with index + 1.
QString FormatColourNumber(int index);

// Ties the Editor's directive menu to the keywords: entry i holds the keyword
// code and command id of the menu's item i.
class ScriptDirectiveMenuMap {
 public:
  static constexpr int kEntryCount = 20;

  // One item of the directive menu in order of position; the command id is -1
  // for an item that opens a submenu.
  struct MenuItem {
    QString text;
    int commandId = -1;
  };
  struct Entry {
    int code = -1;
    int commandId = -1;
  };

  // The program's one map.
  static ScriptDirectiveMenuMap& Global();

  // Clears the map, then takes the menu's leading keyword items. At most
  // kEntryCount - 1 are taken, so an entry with code -1 always ends the map.
  void Fill(const QList<MenuItem>& menu);
  // Index of the first entry with the code; -1 when an unused entry comes first.
  int Find(int code) const;
  const Entry& GetEntry(int index) const { return m_entries[index]; }

 private:
  Entry m_entries[kEntryCount];
};

}  // namespace vorrel
