/*
 * Adds the boxes that the diagram checks ask for and answers which boxes hang together. The end
 * box routines go through AddEndBox, which makes the box and reports it. Connectivity is a flood
 * over byte marks, one per box, that leaves out disabled links and the one in
 * g_model.excludedLink, so a caller can compare the marks with and without a link. The remaining
 * routines trim the link list and check where a choice stands.
 */
#include "scriptlib/diagram_routines.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"

#include <cstdio>
#include <cstring>

namespace scrib {

namespace {

constexpr unsigned char kNeighbour = 1;
constexpr unsigned char kReached = 2;

void AddEndBox(int textId, int message, const char* detail) {
  char text[kTextSlotSize];
  FormatInto(text, sizeof text, "%s", MessageText(textId, 0, 0));
  const int shape = g_commands.shapeNumber;
  g_commands.shapeNumber = -1;  // an added end box takes no pending shape
  if (CreateBox(text, g_scan.line, kKindEnd, -1) == 0) g_model.boxes[g_model.boxCount - 1]->shape = -1;
  // The pending shape is put back, so it is not lost to the added box.
  g_commands.shapeNumber = shape;
  ReportMessage(message, g_scan.line, detail, kWarning);
}

void MarkNeighbours(int box, unsigned char* marks) {
  for (int i = 0; i < g_model.linkCount; ++i) {
    const DiagramLink& link = *g_model.links[i];
    if (!link.enabled || i == g_model.excludedLink) continue;
    if (link.from == box && link.to >= 0 && link.to < g_model.boxCount) marks[link.to] |= kNeighbour;
    if (link.to == box && link.from >= 0 && link.from < g_model.boxCount) marks[link.from] |= kNeighbour;
  }
  // A mark of exactly 1 means still to be swept. Adding bit 2 ends that for good, even if a later
  // neighbour sets bit 1 again.
  marks[box] |= kReached;
}

}  // namespace

void AddEndOfScriptBox(const char* detail) {
  if (g_model.endOfScriptAdded || g_model.noEndOfScriptBox) return;
  // Set before the box is made, so a failed attempt is not repeated either.
  g_model.endOfScriptAdded = true;
  AddEndBox(kTextEndOfScript, kMsgEndOfScriptAdded, detail);
}

void AddStopBox(const char* detail) { AddEndBox(kTextStop, kMsgStopAdded, detail); }

int AddRepairBox(const char* text, int line, int kind, int frame) {
  const int statementLine = g_scan.statementLine;
  // Cleared only for this call, so that the box gets the given line, then restored for the pending
  // statement.
  g_scan.statementLine = 0;
  const int made = CreateBox(text, line, kind, frame);
  g_scan.statementLine = statementLine;
  return made == 0 ? g_model.boxCount - 1 : -1;
}

void MarkReachableFrom(int start, unsigned char* marks) {
  // marks must hold boxCount + 1 bytes, the same range that FirstDifference compares.
  std::memset(marks, 0, static_cast<std::size_t>(g_model.boxCount) + 1);
  if (start < 0 || start >= g_model.boxCount) return;
  MarkNeighbours(start, marks);
  for (bool swept = true; swept;) {
    swept = false;
    for (int box = 0; box < g_model.boxCount; ++box) {
      // With links 0 to 1 and 2 to 1 and start 0, box 1 is marked first and its sweep marks box 2.
      // Each box is swept at most once, so the loop ends.
      if (marks[box] == kNeighbour) {
        MarkNeighbours(box, marks);
        swept = true;
      }
    }
  }
}

int FirstDifference(const unsigned char* a, const unsigned char* b) {
  for (int i = 0; i <= g_model.boxCount; ++i) {
    if (a[i] != b[i]) return i + 1;
  }
  return 0;
}

void DropLinksBeyond(int box) {
  int kept = 0;
  for (int i = 0; i < g_model.linkCount; ++i) {
    // Negative special targets pass this test and stay.
    if (g_model.links[i]->to <= box) g_model.links[kept++] = g_model.links[i];
  }
  g_model.linkCount = kept;
}

void ClampLinkCount(int count) {
  // Leaves fewer than count links: for count 5, seven links become four, while three stay three.
  if (g_model.linkCount >= count) g_model.linkCount = count > 0 ? count - 1 : 0;
}

void CheckChoicePlacement() {
  if (g_settings.passNumber != 2 || !g_scan.choiceAtLineStart) return;
  if (g_settings.diagramType != kProcessChart && g_settings.diagramType != kTreeChart) return;
  if (g_model.frameIndex >= 0) {
    // Only the innermost open structure counts; with none open, the choice is reported too.
    const int kind = g_model.frames[g_model.frameIndex].kind;
    if (kind == kKindIf || kind == kKindCase) return;
  }
  ReportMessage(kMsgChoiceOutsideIf, g_scan.choiceLine, MessageText(kTextPlaceChoice, 0, 0), kError);
}

}  // namespace scrib
