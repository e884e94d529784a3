#pragma once

// The records in which a converted diagram is built: boxes, links, the stack
// of open structures, labels, internal includes and the token ring. All of
// them live for one run in pool memory and are released as a whole.

#include <cstddef>

namespace scrib {

// What a statement or structure is; the names are StatementKindNames.
enum StatementKind : int {
  kKindIf = 0,
  kKindInline = 1,
  kKindCase = 2,
  kKindChoice = 3,
  kKindStart = 4,
  kKindEnd = 5,
  kKindLoop = 6,
  kKindDefault = 11,
  kKindGoto = 12,
  kKindLabel = 14,
  kKindBranch = 21,
  kKindElse = 23,
  kKindTree = 24,
};

inline constexpr int kBoxLimit = 8000;
inline constexpr int kLinkLimit = 8000;
inline constexpr int kTableGrowth = 16000;
inline constexpr int kFrameLimit = 2048;
inline constexpr int kLabelSlots = 1000;
inline constexpr int kLabelLimit = 999;
inline constexpr int kIncludeLimit = 49;
inline constexpr int kTokenRingSize = 80;
inline constexpr std::size_t kTokenRingText = 80;
inline constexpr std::size_t kStatementTextSize = 12288;
inline constexpr std::size_t kTitleSize = 2058;
inline constexpr std::size_t kErrorContextSize = 1001;
inline constexpr std::size_t kQuotedContextSize = 1005;
inline constexpr std::size_t kNoteTextSize = 2049;
inline constexpr std::size_t kYesNoSize = 102;
inline constexpr std::size_t kNameSize = 128;
inline constexpr int kHeadingLimit = 40;
inline constexpr int kRowColumnNameLimit = 50;
inline constexpr int kMarkedBoxOverride = 7;
// The kind word of a statement box that more than one goto leaves.
inline constexpr int kManyGotosOverride = 8;
inline constexpr int kLinkTextLimit = 100;

// Special box indices of links.
inline constexpr int kAfterStructureEnd = -2;
inline constexpr int kUnresolvedGoto = -1;
inline constexpr int kDroppedLink = -3;
// Box of a label that a goto names before its definition.
inline constexpr int kLabelNotDefined = -4;

struct DiagramBox {
  int line;
  int index;
  char* text;
  char* attachmentText;
  char* dataText;
  int row;
  int column;
  int branchCount;
  int gotoOutCount;
  int fontIndex;
  int sizeValue;
  int kindOverride;
  int shape;
  int kind;
  int noPredecessor;
  int noSuccessor;
  int depth;
};

struct DiagramLink {
  int line;
  int gotoLine;
  int from;
  int to;
  char letter;  // C choice, Y yes, N no, I in-line, D default, X added end, G goto
  char* text;
  int index;
  int waitingHead;
  int label;
  int gotoMark;
  int enabled;
  int linkKind;
  int structureTag;
  int depth;
  int spare;
};

struct StructureFrame {
  int kind;
  int givenKind;
  int sealedDepth;
  int branchCount;
  int choiceCount;
  int markerCount;
  int defaultAdded;
  int unused;
  int headBox;
  int ifHead;
  int noStatement;
  int line;
  int openChoice;
};

struct LabelEntry {
  char* name;
  int depth;
  int box;
  int alias;
  int line;
};

struct IncludeEntry {
  char* name;
  int line;
  long position;
};

struct DiagramModel {
  DiagramBox** boxes = nullptr;
  int boxCount = 0;
  int boxCapacity = 0;
  DiagramLink** links = nullptr;
  int linkCount = 0;
  int linkCapacity = 0;
  StructureFrame* frames = nullptr;
  int frameIndex = -1;
  LabelEntry* labels = nullptr;
  int labelCount = 0;
  int currentLabel = -1;
  int previousLabel = -1;
  IncludeEntry* includes = nullptr;
  int includeCount = 0;
  int tokenRingIndex = 0;
  bool endOfScriptAdded = false;
  bool noEndOfScriptBox = false;  // types 3 and 4
  int titleLines = 0;
  int outlineSetting = 0;  // 1 indentation used, 2 uneven indentation
  int excludedLink = -1;   // the link the connectivity checks leave out
};

// The run's work buffers (AllocateWorkBuffers).
struct WorkBuffers {
  char* tokenRing = nullptr;
  char* pendingText = nullptr;
  char* listingLine = nullptr;
  char* workText = nullptr;
  char* commandBuffer = nullptr;
  char* attachmentText = nullptr;
  std::size_t attachmentSize = 0;
  char* dataText = nullptr;
  std::size_t dataSize = 0;
  char* title = nullptr;
  char* errorContext = nullptr;
  char* quotedContext = nullptr;
  char* listingErrorLine = nullptr;
  char* yesText = nullptr;
  char* noText = nullptr;
  unsigned char* marks[2] = {nullptr, nullptr};
  char* numberingFormat = nullptr;
  char* fontName = nullptr;
  char** headingNames = nullptr;
  char** rowNames = nullptr;
  int rowNameCount = 0;
  char** columnNames = nullptr;
  int columnNameCount = 0;
};

extern DiagramModel g_model;
extern WorkBuffers g_buffers;

// The number of the box made last; -1 before the first.
inline int LastBox() { return g_model.boxCount - 1; }

// Takes every buffer of the run; false after "Out of memory." was reported.
bool AllocateWorkBuffers();

// Frees what AllocateWorkBuffers took outside the tracked memory, and the
// tracked memory itself.
void FreeWorkBuffers();

// Box building. frame is a StructureFrame index or -1; 0, or -1 when no box was made.
int CreateBox(const char* text, int line, int kind, int frame);
void CreateLink(int from, int to, char letter, const char* text, int linkKind);

// Labels.
int FindLabel(const char* name);
void AddLabelReference(const char* name);
void DefineLabel(const char* name, int box, int depth);
const char* LabelNameForBox(int box, int line);
void ClearLabels();

// Named sections of the script.
int AddInclude(const char* name);
int FindInclude(const char* name);
void ClearIncludes();

// The texts of the last 80 tokens.
void RememberToken(const char* text);
const char* RecentToken(int n);

}  // namespace scrib
