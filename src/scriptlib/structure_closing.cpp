/*
 * Closes structures, repairs or reports the ones left empty or open, and ties gotos to their
 * labels. CloseStructure pops frames through CloseInnermost, which turns waiting exits into flow
 * to the next box, sends loop bodies back to their head and adds boxes where the settings ask for
 * them. The frame popped last stays available as a copy, from which an else finds its if.
 * ResolveGotos replaces the label links that AddGoto left unresolved, so it belongs after the
 * labels have been defined.
 */
#include "scriptlib/structure_closing.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/diagram_routines.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/parser.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/statement_actions.h"
#include "scriptlib/string_table.h"
#include "scriptlib/text_routines.h"

#include <cstdio>

namespace scrib {

namespace {

// A copy, since the next push reuses the popped slot. Each close overwrites it, so callers that
// need it longer must copy it.
StructureFrame g_lastClosed{};
bool g_anyClosed = false;

const char* KindName(int kind) { return kind >= 0 && kind < kStatementKindCount ? StatementKindNames[kind] : ""; }

// The error of a structure that its end marker does not close.
int MissingEndMessage(int kind) {
  switch (kind) {
    case kKindCase:
      return kMsgCaseWithoutEnd;
    case kKindLoop:
      return kMsgLoopWithoutEnd;
    case kKindTree:
      return kMsgTreeWithoutEnd;
    default:
      return kMsgIfWithoutEnd;
  }
}

const char* EndMarkerLine(int kind) {
  switch (kind) {
    case kKindCase:
      return ":end\n";
    case kKindLoop:
      return ";end\n";
    case kKindTree:
      return "\\end\n";
    default:
      return "?end\n";
  }
}

// Whether a goto was made from the box: an exit of it redirected to a label.
bool GotoLeaves(int box) {
  for (int i = 0; i < g_model.linkCount; ++i) {
    const DiagramLink& link = *g_model.links[i];
    // AddGoto sets gotoMark on the links it redirects, so a mark of 0 or more shows a goto.
    if (link.from == box && link.gotoMark >= 0) return true;
  }
  return false;
}

void ReportBoxAdded() { ReportMessage(kMsgBoxAdded, g_scan.line, MessageText(kTextMissingStatement, 0, 0), kWarning); }

// A box of the string table's text, linked on to the given box.
void AddPlaceholder(int textId, int line, int kind, int frame, int to, char letter, int linkKind) {
  const int box = AddRepairBox(MessageText(textId, 0, 0), line, kind, frame);
  // A negative target stands for the box after the placeholder.
  if (box >= 0) CreateLink(box, to < 0 ? box + 1 : to, letter, nullptr, linkKind);
}

void AddDefaultBox(int textId, int head, int frame) {
  const int box = AddRepairBox(MessageText(textId, 0, 0), g_scan.line, kKindDefault, frame);
  if (box < 0) return;
  char text[kTextSlotSize];
  // Copied out of the shared text slot, because the same text serves both links.
  FormatInto(text, sizeof text, "%s", MessageText(kTextDefaultLink, 0, 0));
  CreateLink(head, box, 'D', text, kKindDefault);
  CreateLink(box, box + 1, 'D', text, kKindDefault);
}

// Whether a link from the head onwards already leaves the structure.
bool StructureHasWayOut(int head) {
  for (int i = 0; i < g_model.linkCount; ++i) {
    const DiagramLink& link = *g_model.links[i];
    // A link to boxCount flows on to the box that comes next, and an unresolved goto leaves for
    // its label.
    if (link.from >= head && (link.to == g_model.boxCount || link.to == kUnresolvedGoto)) return true;
  }
  return false;
}

enum class EmptyStructure { kLeftAlone, kRepair, kError };

// A structure without a box is left alone when a goto leaves its head,
// repaired in repair mode, and otherwise an error (reported here).
EmptyStructure JudgeEmptyStructure(int head) {
  if (head < 0 || head >= g_model.boxCount || GotoLeaves(head)) return EmptyStructure::kLeftAlone;
  if (g_settings.repairMode) return EmptyStructure::kRepair;
  ReportMessage(kMsgNoSymbolsInIf, g_scan.line, MessageText(kTextLanguageMistake, 0, 0), kError);
  return EmptyStructure::kError;
}

// An if without a box in either part; false when it cannot be repaired.
bool RepairEmptyIf(const StructureFrame& frame, int top) {
  const int head = frame.ifHead;
  const EmptyStructure judged = JudgeEmptyStructure(head);
  if (judged != EmptyStructure::kRepair) return judged == EmptyStructure::kLeftAlone;
  // The last link is the if's no exit, which AddIf makes after the yes exit. With the if at box 3,
  // yes goes to 4 and no is moved to 5; both new boxes then flow on to 6.
  if (g_model.linkCount > 0) g_model.links[g_model.linkCount - 1]->to = head + 2;
  const int line = g_model.boxes[head]->line;
  AddPlaceholder(kTextEmptyYes, line + 1, kKindInline, top, head + 3, 'I', kKindInline);
  AddPlaceholder(kTextEmptyNo, line + 2, kKindInline, top, head + 3, 'I', kKindInline);
  ReportBoxAdded();
  return true;
}

bool RepairEmptyCase(const StructureFrame& frame, int top) {
  const int head = frame.headBox;
  const EmptyStructure judged = JudgeEmptyStructure(head);
  if (judged != EmptyStructure::kRepair) return judged == EmptyStructure::kLeftAlone;
  if (frame.choiceCount > 0) {
    for (int i = 0; i < frame.choiceCount; ++i) {
      const int box = AddRepairBox(MessageText(kTextEmptyCase, 0, 0), g_scan.line, kKindInline, top);
      if (box < 0) break;
      CreateLink(head, box, 'C', nullptr, kKindChoice);
      // All the choices meet behind the last new box: with the head at 3 and two choices, boxes 4
      // and 5 both lead to 6.
      CreateLink(box, head + 1 + frame.choiceCount, 'I', nullptr, kKindChoice);
    }
  } else {
    AddDefaultBox(kTextEmptySelect, head, top);
  }
  ReportBoxAdded();
  return true;
}

// Closes the innermost frame; false on a mismatch (reported).
bool CloseInnermost(int kind, bool elseClose) {
  const int top = g_model.frameIndex;
  StructureFrame& frame = g_model.frames[top];
  // A negative kind closes whatever is innermost. On a mismatch the frame stays on the stack.
  if (kind >= 0 && kind != frame.kind) {
    char detail[2 * kTextSlotSize];
    FormatInto(detail, sizeof detail, MessageText(kTextImproperPairing, 0, 0), KindName(frame.kind), frame.line,
               KindName(kind), g_scan.line);
    ReportMessage(MissingEndMessage(frame.kind), frame.line, detail, kError);
    return false;
  }
  const int head = frame.headBox;
  const int last = LastBox();
  if (frame.kind == kKindLoop) {
    for (int i = 0; i < g_model.linkCount; ++i) {
      DiagramLink& link = *g_model.links[i];
      // The body's open ends return to the head, while the head's own exit is spared by the test
      // on from. With the head at 2 and a body of 3 and 4, the link from 4 to 5 now goes to 2.
      if (link.from > head && link.to > last) link.to = head;
    }
  }
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    // Exits wait under the index of a head box, so those of an outer structure are left for its
    // own close.
    if (link.waitingHead != head) continue;
    // An empty yes-part's exit waits past the no-part, not for its start.
    if (elseClose && link.spare == 1) continue;
    if (link.from == kAfterStructureEnd) link.from = last + 1;
    if (link.to == kAfterStructureEnd) link.to = last + 1;
  }
  const bool kindMayBeEmpty = frame.kind == kKindIf || frame.kind == kKindCase || frame.kind == kKindLoop;
  // Fills a sealed structure that got neither a statement nor a box, unless its head was given
  // branch texts.
  if (frame.sealedDepth >= 0 && frame.noStatement == 1 && last == head && g_settings.fillEmptyStructures &&
      kindMayBeEmpty && !LastStatementGaveBranchTexts()) {
    AddPlaceholder(kTextEmptyStatement, g_scan.line, kKindInline, top, -1, 'I', kKindInline);
    ReportBoxAdded();
  }
  if (frame.kind == kKindIf) {
    // When the if's own box is still the last one at the end of the no-part, both parts are empty.
    if (frame.givenKind == kKindElse && frame.ifHead == LastBox() && !elseClose && !RepairEmptyIf(frame, top))
      return false;
    // AddChoice counts branches on whatever frame is innermost, so an if can collect more than
    // two; a case can show them.
    if (frame.branchCount > 2 && g_settings.repairMode && head >= 0 && head < g_model.boxCount)
      g_model.boxes[head]->kind = kKindCase;
    // Not done when an else closes the yes-part, as the no-part is still to come.
    if (g_settings.diagramType == kDecisionTree && !elseClose) DropLinksBeyond(LastBox());
  }
  if (frame.kind == kKindCase && LastBox() == head && !RepairEmptyCase(frame, top)) return false;
  if (frame.kind == kKindCase || frame.kind == kKindTree) {
    if (g_settings.diagramType == kDecisionTree) {
      DropLinksBeyond(LastBox());
    } else if (g_settings.addDefaultChoice && !frame.defaultAdded && !StructureHasWayOut(head)) {
      AddDefaultBox(kTextDefaultBox, head, top);
      frame.defaultAdded = 1;
    }
    if (head >= 0 && head < g_model.boxCount) g_model.boxes[head]->branchCount = frame.branchCount;
  }
  g_lastClosed = g_model.frames[top];
  g_anyClosed = true;
  --g_model.frameIndex;
  return true;
}

}  // namespace

int CheckDiagramType(int kind) {
  const int type = g_settings.diagramType;
  if (type == kProcessChart && kind == kKindTree) {
    ReportMessage(kMsgTreeInProcessChart, g_scan.line, MessageText(kTextUseTreeChart, 0, 0), kError);
    return -1;
  }
  if (type == kTreeChart && (kind == kKindIf || kind == kKindCase))
    ReportMessage(kMsgIfInTreeChart, g_scan.line, MessageText(kTextUseFlowChart, 0, 0), kError);
  if ((type == kTreeChart || type == kDecisionTree) && kind == kKindLoop)
    ReportMessage(kMsgLoopInTree, g_scan.line, MessageText(kTextUseProcessChart, 0, 0), kError);
  // An error reported earlier refuses the structure as well, because the last error is tested and
  // not just the checks made here.
  return g_messages.lastError != 0 ? -1 : 0;
}

int CloseStructure(int frameIndex, int kind) {
  const bool elseClose = kind == kKindElse;
  if (elseClose) kind = kKindIf;
  g_scan.statementState = kNothingPending;
  if (g_model.frameIndex < 0) {
    // With no structure open, an end of unknown kind is checked as the end of an if.
    const int marker = kind >= 0 ? kind : kKindIf;
    if (CheckEndPairing(marker) == -1) return -1;
  }
  const bool explicitClose = frameIndex == kAfterStructureEnd;
  if (explicitClose) frameIndex = g_model.frameIndex;
  // The result is -1 for a failed pairing, 0 when the diagram type refuses or no frame matches,
  // and otherwise the number of frames closed.
  if (kind >= 0 && CheckDiagramType(kind) == -1) return 0;
  int closed = 0;
  while (g_model.frameIndex >= 0 && g_model.frames[g_model.frameIndex].sealedDepth == frameIndex) {
    if (!CloseInnermost(kind, elseClose)) return -1;
    ++closed;
    if (explicitClose) return closed;
    // After the requested frame, the unsealed frames around it, whose sealedDepth is -1, close
    // along with it. If frame 1 is sealed at depth 1 inside an unsealed frame 0, a call for depth
    // 1 closes both and returns 2. The kind is checked for each, so a mixed chain needs a negative
    // kind.
    frameIndex = -1;
  }
  return closed;
}

const StructureFrame* LastClosedFrame() { return g_anyClosed ? &g_lastClosed : nullptr; }

void ResetStructureClosing() {
  g_lastClosed = StructureFrame{};
  g_anyClosed = false;
}

int ReportOpenStructures(std::FILE* prePassOutput) {
  if (g_settings.endMarkerWriting) {
    // Markers go out from the innermost frame outwards: for an if inside a case, "?end" comes
    // before ":end".
    for (int i = g_model.frameIndex; i >= 0 && prePassOutput != nullptr; --i)
      std::fputs(EndMarkerLine(g_model.frames[i].kind), prePassOutput);
    return 0;
  }
  for (int i = g_model.frameIndex; i >= 0; --i) {
    const StructureFrame& frame = g_model.frames[i];
    char detail[2 * kTextSlotSize];
    FormatInto(detail, sizeof detail, MessageText(kTextPairingAtEnd, 0, 0), KindName(frame.kind), frame.line,
               KindName(frame.kind));
    if (frame.kind == kKindIf && g_settings.repairMode) {
      // The if becomes a plain statement: its yes exit goes.
      const int head = frame.headBox;
      // The walk stops at the first if it meets and returns 0; frames inside that if have been
      // reported by then.
      if (head >= 0 && head < g_model.boxCount) g_model.boxes[head]->kind = kKindInline;
      int kept = 0;
      for (int l = 0; l < g_model.linkCount; ++l) {
        const DiagramLink& link = *g_model.links[l];
        // Kept links move down in their order: when the second of four goes, the others take
        // places 0, 1 and 2.
        if (!(link.from == head && link.letter == 'Y')) g_model.links[kept++] = g_model.links[l];
      }
      g_model.linkCount = kept;
      return 0;
    }
    ReportMessage(MissingEndMessage(frame.kind), frame.line, detail, kError);
  }
  g_messages.errorFlags |= kError;
  return -1;
}

int CloseOpenStructures() {
  // Open structures are an error at the end of the input; before that they may still be closed.
  if (g_scan.endOfInput && g_model.frameIndex >= 0) ReportOpenStructures();
  if (!StopStateSet()) return 0;
  // The syntax error is reported just when no other error has been flagged, and the result 1 tells
  // the caller to stop.
  if (g_messages.errorFlags == 0 && g_messages.syntaxError && !g_messages.stopRun) ReportSyntaxError();
  return 1;
}

int ResolveGotos() {
  int added = 0;
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    if (link.to != kUnresolvedGoto) continue;
    if (link.label < 0 || link.label >= g_model.labelCount) continue;
    LabelEntry& label = g_model.labels[link.label];
    link.to = label.box;
    // A negative box means that the label was used but has no place in the diagram.
    if (link.to >= 0) continue;
    if (g_settings.repairMode) {
      char text[2 * kTextSlotSize];
      FormatInto(text, sizeof text, "%s | %s", MessageText(kTextNeededForLabel, 0, 0), label.name);
      const int box = AddRepairBox(text, g_scan.line, kKindEnd, g_model.frameIndex);
      if (box >= 0) {
        label.box = kLabelNotDefined;  // so that the definition takes
        DefineLabel(label.name, box, g_model.frameIndex);
        for (int l = 0; l < g_model.linkCount; ++l) {
          // Flow that was heading for the next box would now run into the repair box, so it is
          // moved past it: with the new box at 7, links to 7 go to 8.
          if (g_model.links[l]->to == box) g_model.links[l]->to = box + 1;
        }
        // Set after the loop, which would otherwise push this link on as well. Later gotos to the
        // same label find the box through its definition.
        link.to = box;
        added = 1;
      }
    }
    char detail[2 * kTextSlotSize + 2 * kTokenRingText];
    FormatInto(detail, sizeof detail, MessageText(kTextGotoPairing, 0, 0), label.name, link.gotoLine, label.name);
    // A repaired goto is still reported, but as a warning.
    ReportMessage(kMsgGotoWithoutLabel, link.gotoLine, detail, g_settings.repairMode ? kWarning : kError);
  }
  return added;
}

}  // namespace scrib
