/*
 * Turns statement texts into DiagramBox records and connections into DiagramLink records, added to
 * the tables in g_model. CreateBox edits the text in the shared g_buffers.workText, then allocates
 * the record, enters it in the table and applies the settings that earlier commands left waiting.
 * CreateLink follows the same path with less to prepare. A record is entered only once its own
 * memory and text exist, so a failed allocation leaves no half-filled entry.
 */
#include "scriptlib/commands.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace scrib {

namespace {

constexpr char kHeadingSeparator = '|';
// A heading name equal to this adds nothing, but its segment still counts, so later names stay in
// step.
constexpr char kEmptyHeading[] = "\x01";

void ReportOutOfMemory() { ReportMessage(kMsgOutOfMemory, -1, MessageText(kTextCannotComplete, 0, 0), kFatal); }

// Grows a pointer table by kTableGrowth entries, up to the record limit.
template <typename T>
bool MakeRoom(T**& table, int count, int& capacity) {
  // No limit is checked here: the callers compare with kBoxLimit or kLinkLimit first.
  if (count < capacity) return true;
  const std::size_t grown = static_cast<std::size_t>(capacity) + kTableGrowth;
  // The result goes to its own pointer, since a failed realloc leaves the old table valid and
  // table must keep pointing to it.
  T** larger = static_cast<T**>(std::realloc(table, grown * sizeof(T*)));
  if (larger == nullptr) {
    ReportOutOfMemory();
    return false;
  }
  table = larger;
  capacity = static_cast<int>(grown);
  return true;
}

void ReplaceEscapes(char* text) {
  const char escapeOpen = g_commands.escapeOpen;
  const char escapeClose = g_commands.escapeClose;
  if (escapeOpen == '\0' || escapeClose == '\0') return;
  for (; *text != '\0'; ++text) {
    if (*text == escapeOpen)
      *text = g_settings.openQuote;
    else if (*text == escapeClose)
      *text = g_settings.closeQuote;
  }
}

// Puts the heading names in front of the "|"-separated segments of the text.
void ApplyHeadings(char* text, std::size_t size) {
  if (g_commands.headingCount <= 0 || g_buffers.headingNames == nullptr) return;
  char* result = static_cast<char*>(std::malloc(size));
  if (result == nullptr) return;
  std::size_t out = 0;
  auto put = [&](const char* piece, std::size_t length) {
    // One byte stays reserved for the final zero; what does not fit is cut.
    if (length > size - 1 - out) length = size - 1 - out;
    std::memcpy(result + out, piece, length);
    out += length;
  };
  const char* segment = text;
  for (int i = 0;; ++i) {
    const char* bar = std::strchr(segment, kHeadingSeparator);
    const std::size_t length = bar != nullptr ? static_cast<std::size_t>(bar - segment) : std::strlen(segment);
    // Segments after the first get their name two characters after the "|".
    const std::size_t lead = i == 0 ? 0 : (length < 1 ? length : 1);
    // With the names "Who" and "What", "Ann| bolt" becomes "Who Ann| What bolt": the blank after
    // the bar is put out before the name.
    put(segment, lead);
    const char* name = i < g_commands.headingCount ? g_buffers.headingNames[i] : nullptr;
    if (name != nullptr && std::strcmp(name, kEmptyHeading) != 0) {
      const std::size_t nameLength = std::strlen(name);
      put(name, nameLength);
      if (nameLength == 0 || !IsBlankChar(static_cast<unsigned char>(name[nameLength - 1]))) put(" ", 1);
    }
    put(segment + lead, length - lead);
    if (bar == nullptr) break;
    put(bar, 1);
    segment = bar + 1;
  }
  result[out] = '\0';
  std::memcpy(text, result, out + 1);
  std::free(result);
}

}  // namespace

int CreateBox(const char* text, int line, int kind, int frame) {
  char* work = g_buffers.workText;
  FormatInto(work, kStatementTextSize, "%s", text == nullptr ? "" : text);
  TrimLeft(work);
  TrimRight(work);
  RemoveTabs(work);

  bool marked = false;
  // The first test matters when markerChar is 0, which would match an empty text.
  if (work[0] != '\0' && work[0] == g_commands.markerChar) {
    std::memmove(work, work + 1, std::strlen(work));
    marked = true;
  }
  const int startLine = g_scan.statementLine > 0 ? g_scan.statementLine : line;
  if (const char* label = LabelNameForBox(g_model.boxCount, startLine)) {
    char prefix[kStatementTextSize];
    FormatInto(prefix, sizeof prefix, "%s ", label);
    InsertFront(prefix, work, kStatementTextSize);
  }
  StripEndingMark(work);
  if (kind != kKindChoice) ApplyBracketRule(work);
  // The steps above may leave nothing; a blank keeps the box text from being empty.
  if (work[0] == '\0') std::strcpy(work, " ");
  ReplaceEscapes(work);

  if (g_model.boxCount >= kBoxLimit) {
    ReportMessage(kMsgTooManyBoxes, line, "", kFatal);
    return -1;
  }
  if (!MakeRoom(g_model.boxes, g_model.boxCount, g_model.boxCapacity)) return -1;

  // Prefixes are put on from the inside out: label, number, heading. For the third box and the
  // format "Step", "Cut" becomes "3 Step Cut".
  if (g_commands.numbering) {
    char prefix[kNameSize + 32];
    const char* format = g_buffers.numberingFormat != nullptr ? g_buffers.numberingFormat : "";
    if (format[0] != '\0')
      FormatInto(prefix, sizeof prefix, "%d %s ", g_model.boxCount + 1, format);
    else
      FormatInto(prefix, sizeof prefix, "%d ", g_model.boxCount + 1);
    InsertFront(prefix, work, kStatementTextSize);
  }
  ApplyHeadings(work, kStatementTextSize);

  auto* box = static_cast<DiagramBox*>(PoolAlloc(sizeof(DiagramBox)));
  char* boxText = box != nullptr ? PoolStrdup(work) : nullptr;
  // boxText is also null when box is, so one test covers both.
  if (boxText == nullptr) return -1;  // out of memory was reported
  std::memset(box, 0, sizeof *box);
  box->line = startLine;
  box->index = g_model.boxCount;
  box->text = boxText;
  box->row = g_commands.row;
  box->column = g_commands.column;
  box->kindOverride = -1;
  box->shape = -1;
  box->kind = kind;
  box->noPredecessor = 1;
  box->noSuccessor = 1;
  // This is 0 outside a structure, where frameIndex is -1; a link made at the same place gets one
  // less.
  box->depth = g_model.frameIndex + 1;
  g_model.boxes[g_model.boxCount++] = box;

  ApplyToCurrentBox(kApplyAttachment | kApplyData | kApplyShape | kAfterStatementText);

  // A frame takes two marked boxes at most; a further one loses its marker character but gets no
  // override.
  if (marked && frame >= 0 && frame <= g_model.frameIndex && g_model.frames[frame].markerCount < 2) {
    box->kindOverride = kMarkedBoxOverride;
    ++g_model.frames[frame].markerCount;
  }
  const int font = g_buffers.fontName != nullptr ? FontIndex(g_buffers.fontName) : -1;
  box->fontIndex = font < 0 ? 0 : font;
  box->sizeValue = g_commands.sizeValue;
  // Font and size count for one box, so they are reset once used. A top mark then replaces the
  // size with 1.
  if (g_buffers.fontName != nullptr) g_buffers.fontName[0] = '\0';
  g_commands.sizeValue = -1;
  if (g_commands.topMark) {
    box->sizeValue = 1;
    g_commands.topMark = false;
  }
  return 0;
}

void CreateLink(int from, int to, char letter, const char* text, int linkKind) {
  if (g_model.linkCount >= kLinkLimit) {
    ReportMessage(kMsgTooManyConnections, g_scan.line, "", kFatal);
    return;
  }
  if (!MakeRoom(g_model.links, g_model.linkCount, g_model.linkCapacity)) return;
  auto* link = static_cast<DiagramLink*>(PoolAlloc(sizeof(DiagramLink)));
  if (link == nullptr) return;
  std::memset(link, 0, sizeof *link);
  if (text != nullptr) {
    char cut[kLinkTextLimit + 1];
    FormatInto(cut, sizeof cut, "%s", text);
    link->text = PoolStrdup(cut);
    if (link->text == nullptr) return;
  }
  link->line = g_scan.line;
  link->gotoLine = g_scan.line;
  link->from = from;
  link->to = to;
  link->letter = letter;
  link->index = g_model.linkCount;
  // A link that waits for the end of a structure remembers the newest box: index 4 when there are
  // five boxes.
  link->waitingHead = from == kAfterStructureEnd || to == kAfterStructureEnd ? g_model.boxCount - 1 : -1;
  link->label = -1;
  link->gotoMark = -1;
  link->enabled = 1;
  link->linkKind = linkKind;
  const bool inside = g_model.frameIndex >= 0;
  link->structureTag = inside ? g_model.frames[g_model.frameIndex].givenKind : -1;
  link->depth = inside ? g_model.frameIndex : -1;
  g_model.links[g_model.linkCount++] = link;
  // from can also hold kAfterStructureEnd, so it is checked before it is used as an index.
  if (linkKind == kKindGoto && from >= 0 && from < g_model.boxCount) ++g_model.boxes[from]->gotoOutCount;
}

}  // namespace scrib
