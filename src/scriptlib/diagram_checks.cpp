/*
 * Takes the diagram that the parser left in g_model, repairs or rejects it, and goes on to write
 * the result files only when the checks succeed. CompleteDiagram empties the files first, so a
 * stopped conversion leaves no earlier result behind. The steps in CheckDiagram depend on their
 * order: labels get boxes before gotos are resolved, structures are closed before ends are judged,
 * and links are sorted last, after the repairs. A link whose target is greater than LastBox()
 * flows past the end, and LastBox() grows with each box a repair adds.
 */
#include "scriptlib/diagram_checks.h"

#include "scriptlib/description_files.h"
#include "scriptlib/diagram_model.h"
#include "scriptlib/diagram_routines.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/parser.h"
#include "scriptlib/run_state.h"
#include "scriptlib/string_table.h"
#include "scriptlib/structure_closing.h"
#include "scriptlib/text_routines.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace scrib {

namespace {

// A gotoMark of 0 still counts, so a link that TestGotoBridges sets to 0 stays a goto in the sort
// order.
bool IsGotoLink(const DiagramLink& link) { return link.gotoMark >= 0 || link.letter == 'G'; }

template <typename Keep>
void KeepLinks(Keep keep) {
  // Packs the kept pointers to the front in their old order. kept never passes i, so no pointer is
  // overwritten before it is read; dropped records are not freed here, as they belong to the run's
  // pool.
  int kept = 0;
  for (int i = 0; i < g_model.linkCount; ++i) {
    if (keep(*g_model.links[i])) g_model.links[kept++] = g_model.links[i];
  }
  g_model.linkCount = kept;
}

void AddLabelBox(LabelEntry& label) {
  char text[2 * kTextSlotSize];
  FormatInto(text, sizeof text, "%s | %s", MessageText(kTextNeededForLabel, 0, 0), label.name);
  const int box = AddRepairBox(text, g_scan.line, kKindEnd, -1);
  if (box >= 0) label.box = box;
}

// Step 2: a diagram needs at least one box; false when the run stops.
bool EnsureSomeBox() {
  if (g_model.boxCount > 0) return true;
  // No box while a comment is still open is an error, not an empty script: no substitute box is
  // made and the run stops.
  if (g_scan.inComment) {
    ReportMessage(kMsgCommentNotClosed, g_scan.line, MessageText(kTextCloseComment, 0, 0), kError);
    return false;
  }
  const bool topics = g_scan.topicMode;
  AddRepairBox(MessageText(topics ? kTextTopicsGone : kTextEmptyScript, 0, 0), g_scan.line, kKindEnd, -1);
  ReportMessage(kMsgBoxAdded, g_scan.line, MessageText(topics ? kTextTopicsGone : kTextEmptyScriptAdded, 0, 0),
                kWarning);
  return true;
}

// Step 4: labels handed on to another label take that label's box; false
// when they hand on in a circle.
bool HandOnLabels() {
  const int count = g_model.labelCount;
  // Each pass settles at least one label of a chain that ends in a box, so count passes are
  // enough. With labels stored as A to B to C and C in box 5, pass 0 gives B box 5 and pass 1
  // gives it to A. An undefined label holds -4, not -1, so it does not wait here.
  for (int pass = 0; pass <= count; ++pass) {
    int waiting = -1;
    for (int i = 0; i < count; ++i) {
      LabelEntry& label = g_model.labels[i];
      if (label.box != -1) continue;
      if (label.alias >= 0 && label.alias < count) label.box = g_model.labels[label.alias].box;
      if (label.box == -1) waiting = i;
    }
    if (waiting < 0) return true;
    if (pass == count) {
      ReportMessage(kMsgGotoLoop, g_model.labels[waiting].line, MessageText(kTextLanguageMistake, 0, 0), kError);
      return false;
    }
  }
  return true;
}

// Step 7: what still flows past the last box ends in a STOP box.
void EndLinksPastLastBox() {
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    // LastBox() is read anew for each link. With boxes 0 to 4 and two IF links to 5, the first
    // adds STOP box 5 and the second then has a valid target, so both share it.
    if (link.to <= LastBox()) continue;
    int help = -1;
    if (link.linkKind == kKindIf) help = kTextChoiceOneExit;
    if (link.linkKind == kKindLoop) help = kTextLoopNoExit;
    if (link.linkKind == kKindGoto) help = kTextGotoPastEnd;
    if (help < 0) {
      link.to = kDroppedLink;
      continue;
    }
    // AddStopBox returns nothing, so a grown boxCount is the sign that a box was made; without one
    // the link is dropped.
    const int before = g_model.boxCount;
    char detail[kTextSlotSize];
    FormatInto(detail, sizeof detail, "%s", MessageText(help, 0, 0));
    AddStopBox(detail);
    link.to = g_model.boxCount > before ? LastBox() : kDroppedLink;
  }
  KeepLinks([](const DiagramLink& link) { return link.to != kDroppedLink && link.to != kAfterStructureEnd; });
}

// Step 8: start and end boxes. Returns the number of links past the end and
// whether one of them leaves a box other than the last.
void ClassifyStartAndEnd(int& beyond, bool& premature) {
  beyond = 0;
  premature = false;
  for (int b = 0; b < g_model.boxCount; ++b) {
    g_model.boxes[b]->noPredecessor = 1;
    g_model.boxes[b]->noSuccessor = 1;
  }
  for (int i = 0; i < g_model.linkCount; ++i) {
    const DiagramLink& link = *g_model.links[i];
    // The flags of the source box are left alone here, so a box whose links all run past the end
    // keeps noSuccessor at 1 and CheckTrailingEnd can find it.
    if (link.to > LastBox()) {
      ++beyond;
      if (link.from != LastBox()) premature = true;
      continue;
    }
    if (link.to >= 0) g_model.boxes[link.to]->noPredecessor = 0;
    if (link.from >= 0 && link.from < g_model.boxCount) g_model.boxes[link.from]->noSuccessor = 0;
  }
  int starts = 0;
  int ends = 0;
  for (int b = 0; b < g_model.boxCount; ++b) {
    DiagramBox& box = *g_model.boxes[b];
    starts += box.noPredecessor;
    ends += box.noSuccessor;
    // Only in-line boxes change kind. The start test comes first, so an in-line box with no links
    // at all becomes a start.
    if (box.kind != kKindInline) continue;
    if (box.noPredecessor)
      box.kind = kKindStart;
    else if (box.noSuccessor)
      box.kind = kKindEnd;
  }
  if (starts > 1) ReportMessage(kMsgMoreThanOneBeginning, -1, "", kWarning);
  if (ends > 1 && g_settings.moreThanOneEndCheck) ReportMessage(kMsgMoreThanOneEnd, -1, "", kWarning);
}

// Step 9: one END OF SCRIPT box takes what has no end.
void CheckTrailingEnd(int beyond, bool premature) {
  // A link past the end that stands last in the list is removed and not counted. Two such links
  // leave beyond at 1, which alone asks for no end box; three leave 2, which does.
  if (g_model.linkCount > 0 && g_model.links[g_model.linkCount - 1]->to > LastBox()) {
    --g_model.linkCount;
    --beyond;
  }
  const int before = g_model.boxCount;
  const int lastKind = g_model.boxCount > 0 ? g_model.boxes[LastBox()]->kind : kKindEnd;
  char detail[kTextSlotSize];
  auto addEnd = [&detail](int help) {
    FormatInto(detail, sizeof detail, "%s", MessageText(help, 0, 0));
    AddEndOfScriptBox(detail);
  };
  // Several reasons may hold, but AddEndOfScriptBox acts once per run, so the first that applies
  // supplies the message detail.
  if (lastKind != kKindInline && lastKind != kKindStart && lastKind != kKindEnd) addEnd(kTextLastBoxNotEnd);
  if (beyond > 1) addEnd(kTextSeveralOffEnd);
  if (premature) addEnd(kTextPrematureOffEnd);
  if (g_model.boxCount == before) return;
  const int end = LastBox();
  // Relies on the noSuccessor flags set by ClassifyStartAndEnd. A link that pointed just past the
  // old last box now points at the new one, so the link added here may repeat it.
  for (int b = 0; b < end; ++b) {
    if (!g_model.boxes[b]->noSuccessor) continue;
    ReportMessage(kMsgEndOfScriptConnection, g_scan.line, "", kWarning);
    CreateLink(b, end, 'X', nullptr, kKindEnd);
  }
}

// Bridge sorting: a goto link whose removal leaves the reachable boxes as
// they are is not needed to hold the diagram together.
void TestGotoBridges() {
  unsigned char* with = g_buffers.marks[0];
  unsigned char* without = g_buffers.marks[1];
  if (with == nullptr || without == nullptr) return;
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    if (link.gotoMark <= 0) continue;
    g_model.excludedLink = -1;
    MarkReachableFrom(link.from, with);
    // excludedLink is an index into the link list, so the list must keep its order until these
    // tests are over.
    g_model.excludedLink = i;
    MarkReachableFrom(link.from, without);
    g_model.excludedLink = -1;
    // Disabling takes effect at once, as later tests no longer follow the link. If two gotos alone
    // join two parts, the first is disabled and the second then proves necessary and gets mark 0,
    // so the parts stay joined.
    if (FirstDifference(with, without) == 0)
      link.enabled = 0;
    else
      link.gotoMark = 0;
  }
}

void SortAndDeduplicate() {
  DiagramLink** begin = g_model.links;
  DiagramLink** end = g_model.links + g_model.linkCount;
  if (g_settings.bridgeSorting) {
    TestGotoBridges();
    std::stable_sort(begin, end,
                     [](const DiagramLink* a, const DiagramLink* b) { return CompareLinksByMark(*a, *b) < 0; });
  } else {
    std::stable_sort(begin, end, [](const DiagramLink* a, const DiagramLink* b) { return CompareLinks(*a, *b) < 0; });
  }
  int kept = 0;
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink* link = g_model.links[i];
    // The last of neighbouring links with the same ends survives. CompareLinks puts gotos first,
    // so of a goto and an in-line link from 3 to 7 with equal marks the goto goes, and
    // gotoOutCount of box 3 falls by one.
    if (i + 1 < g_model.linkCount && g_model.links[i + 1]->from == link->from && g_model.links[i + 1]->to == link->to) {
      if (link->from >= 0 && link->from < g_model.boxCount && g_model.boxes[link->from]->gotoOutCount > 0)
        --g_model.boxes[link->from]->gotoOutCount;
      continue;
    }
    g_model.links[kept++] = link;
  }
  g_model.linkCount = kept;
}

// Steps 1 to 14; false when the conversion stops.
bool CheckDiagram() {
  if (SyntaxErrorMet()) ReportSyntaxError();
  if (!EnsureSomeBox()) return false;
  for (int i = 0; i < g_model.labelCount; ++i) {
    // Labels can share an added box: with boxes 0 to 2 and two labels waiting for box 3, the first
    // label adds it and the second is then no longer past the end.
    if (g_model.labels[i].box > LastBox()) AddLabelBox(g_model.labels[i]);
  }
  // Every call of ResolveGotos needs the label boxes handed on first, so a result of 1 repeats
  // both steps.
  do {
    if (!HandOnLabels()) return false;
  } while (ResolveGotos() == 1);
  if (CloseOpenStructures() == 1) return false;
  if (!g_settings.trailingEndChecks) EndLinksPastLastBox();
  int beyond = 0;
  bool premature = false;
  ClassifyStartAndEnd(beyond, premature);
  if (g_settings.trailingEndChecks) CheckTrailingEnd(beyond, premature);

  // Runs after the end checks, so their boxes and links count. Links are followed both ways, so
  // this finds separate parts of the diagram, and one warning covers them all.
  if (unsigned char* marks = g_buffers.marks[0]) {
    g_model.excludedLink = -1;
    MarkReachableFrom(0, marks);
    for (int b = 0; b < g_model.boxCount; ++b) {
      if (!(marks[b] & 2)) {
        ReportMessage(kMsgMoreThanOnePart, -1, "", kWarning);
        break;
      }
    }
  }
  for (int i = 0; i < g_model.linkCount; ++i) {
    const DiagramLink& link = *g_model.links[i];
    // Negative targets are special marks, not boxes; one that survives to this point stops the run
    // before anything is written from it.
    if (link.from < 0 || link.to < 0) {
      ReportMessage(kMsgCannotConnect, link.line, MessageText(kTextCheckType, 0, 0), kError);
      return false;
    }
  }
  if (g_settings.diagramType == kDecisionTree) {
    for (int i = 0; i < g_model.linkCount; ++i) {
      DiagramLink& link = *g_model.links[i];
      if (link.to <= LastBox()) continue;
      const int box = AddRepairBox(MessageText(kTextOpenDecision, 0, 0), g_scan.line, kKindEnd, -1);
      link.to = box >= 0 ? box : kDroppedLink;
    }
    KeepLinks([](const DiagramLink& link) { return link.to != kDroppedLink; });
  }
  if (g_model.linkCount == 0 && g_model.boxCount > 1)
    ReportMessage(kMsgNoConnections, -1, MessageText(kTextCheckType, 0, 0), kNoReport);
  SortAndDeduplicate();
  return true;
}

}  // namespace

void CompleteDiagram() {
  OpenDiagramFiles();
  if (!CheckDiagram()) return;
  WriteDiagramFiles();
}

int FindDuplicatePosition(int rowCount, int columnCount) {
  if (rowCount < 0 || columnCount < 0) return -1;
  // Rows and columns are numbered from 1; 0 is a box without the attribute.
  const std::size_t columns = static_cast<std::size_t>(columnCount) + 1;
  // The extra row and column hold index 0. With 2 rows and 3 columns there are 3 * 4 = 12 cells,
  // and row 2, column 3 lands in 2 * 4 + 3 = 11, the last.
  std::vector<unsigned char> grid((static_cast<std::size_t>(rowCount) + 1) * columns, 0);
  for (int b = 0; b < g_model.boxCount; ++b) {
    const DiagramBox& box = *g_model.boxes[b];
    if (box.row < 0 || box.row > rowCount || box.column < 0 || box.column > columnCount) continue;
    unsigned char& cell = grid[static_cast<std::size_t>(box.row) * columns + static_cast<std::size_t>(box.column)];
    if (cell) return b;
    cell = 1;
  }
  return -1;
}

// The sorts use only whether the result is below zero, so equal links must give 0 in both orders
// for stable_sort to keep their sequence.
int CompareLinks(const DiagramLink& a, const DiagramLink& b) {
  if (a.from != b.from) return a.from < b.from ? -1 : 1;
  if (a.to != b.to) return a.to < b.to ? -1 : 1;
  const bool gotoA = IsGotoLink(a);
  const bool gotoB = IsGotoLink(b);
  if (gotoA != gotoB) return gotoA ? -1 : 1;
  return 0;
}

int CompareLinksByMark(const DiagramLink& a, const DiagramLink& b) {
  if (a.gotoMark != b.gotoMark) return a.gotoMark < b.gotoMark ? -1 : 1;
  return CompareLinks(a, b);
}

}  // namespace scrib
