/*
 * Builds the diagram model from statements as the parser reduces them. AddStatementBox is the
 * entry: it checks the placement, marks the enclosing frame as used, runs the action for the kind
 * with the pending text and then clears that text. An opening statement makes its head box before
 * PushStructure, which takes the last box as the frame's head. Flow to a box not yet made is
 * written as the last index plus one, so the next box receives it without another step, and exits
 * that must wait carry the head whose closing settles them.
 */
#include "scriptlib/statement_actions.h"

#include "scriptlib/diagram_model.h"
#include "scriptlib/diagram_routines.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/parser.h"
#include "scriptlib/run_state.h"
#include "scriptlib/scanner.h"
#include "scriptlib/string_table.h"
#include "scriptlib/structure_closing.h"
#include "scriptlib/text_routines.h"

#include <cstring>

namespace scrib {

namespace {

struct ActionState {
  int lastKind = -1;
  bool branchTexts = false;
};

// The branch-text mark is set by NoteBranchTexts and lasts until the next statement other than an
// else; CloseInnermost reads it before it fills an empty structure.
ActionState g_actions;

StructureFrame* Innermost() { return g_model.frameIndex >= 0 ? &g_model.frames[g_model.frameIndex] : nullptr; }

const char* PendingText() { return g_buffers.pendingText != nullptr ? g_buffers.pendingText : ""; }

void ReportInternalError(int severity) {
  ReportMessage(kMsgInternalError, g_scan.line, MessageText(kTextCannotComplete, 0, 0), severity);
}

bool MakeBox(const char* text, int kind) { return CreateBox(text, g_scan.line, kind, g_model.frameIndex) == 0; }

// A head made inside a tree of a decision tree is a branch of that tree.
void LinkFromTreeOrOpenChoice(int box, int kind) {
  const StructureFrame* frame = Innermost();
  if (g_settings.diagramType == kDecisionTree && frame != nullptr && frame->kind == kKindTree)
    CreateLink(frame->headBox, box, 'C', nullptr, kind);
  else
    LinkOpenChoice(g_model.frameIndex);
}

// Pending exits of the finished branch wait for the structure's end.
void HandExitsToStructureEnd(int head) {
  const int last = LastBox();
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    // A target beyond the last box is flow still looking for its box: with box 4 as the last, a
    // link to 5 is handed over and a link to 3 is left alone.
    if (link.to > last) {
      link.to = kAfterStructureEnd;
      link.waitingHead = head;
    }
  }
}

void AddIf() {
  if (!MakeBox(PendingText(), kKindIf)) return;
  const int box = LastBox();
  // The incoming link is settled before the push, because it belongs to the enclosing frame and
  // not to the if's own. With the if at box 3, the yes exit then goes to 4 and the no exit waits.
  LinkFromTreeOrOpenChoice(box, kKindIf);
  PushStructure(kKindIf);
  CreateLink(box, box + 1, 'Y', g_buffers.yesText, kKindIf);
  CreateLink(box, kAfterStructureEnd, 'N', g_buffers.noText, kKindIf);
}

void AddStatement() {
  if (!MakeBox(PendingText(), kKindInline)) return;
  const int box = LastBox();
  LinkOpenChoice(g_model.frameIndex);
  if (g_settings.diagramType == kProcessChart || g_settings.diagramType == kDecisionTree)
    CreateLink(box, box + 1, 'I', nullptr, kKindInline);
}

void AddCaseOrTree(int kind) {
  if (!MakeBox(PendingText(), kind)) return;
  LinkFromTreeOrOpenChoice(LastBox(), kind);
  // -1 means that no choice or branch has come yet, 1 that an empty choice waits for a box, and 0
  // that nothing waits.
  if (PushStructure(kind) == 0) g_model.frames[g_model.frameIndex].openChoice = -1;
}

void AddEndStatement() {
  if (!MakeBox(PendingText(), kKindEnd)) return;
  LinkOpenChoice(g_model.frameIndex);
}

void AddLoop() {
  if (!MakeBox(PendingText(), kKindLoop)) return;
  const int box = LastBox();
  LinkOpenChoice(g_model.frameIndex);
  // Just the way into the body and the way past it are made here. The way back to the head comes
  // in CloseInnermost, which redirects the body's pending links.
  CreateLink(box, box + 1, 'Y', g_buffers.yesText, kKindLoop);
  CreateLink(box, kAfterStructureEnd, 'N', g_buffers.noText, kKindLoop);
  PushStructure(kKindLoop);
}

void AddChoice(int kind) {
  StructureFrame* frame = Innermost();
  if (frame == nullptr) return;  // reported by the placement check; nothing to hang the choice on
  char text[kStatementTextSize];
  ChoiceText(text, sizeof text);
  const bool selected = ApplyBracketRule(text) != 0;
  ++frame->choiceCount;
  const int head = frame->headBox;
  // An empty choice gets no box. It still counts in choiceCount, from which RepairEmptyCase takes
  // its number of boxes, and the head is linked to whatever box comes next through LinkOpenChoice.
  if (!selected && IsBlank(text)) {
    frame->openChoice = 1;
    HandExitsToStructureEnd(head);
    return;
  }
  ++frame->branchCount;
  // If the head is still the last box, no earlier branch has left exits to settle.
  if (LastBox() != head) {
    if (g_settings.diagramType == kDecisionTree)
      DropLinksBeyond(LastBox());
    else
      HandExitsToStructureEnd(head);
  }
  const int frameIndex = g_model.frameIndex;
  if (CreateBox(text, g_scan.line, kind, frameIndex) != 0) return;
  const int box = LastBox();
  LinkOpenChoice(frameIndex - 1);
  CreateLink(head, box, 'C', nullptr, kKindChoice);
  CreateLink(box, box + 1, 'I', nullptr, kKindChoice);
  frame = &g_model.frames[frameIndex];
  frame->openChoice = 0;
}

void AddBranch() {
  StructureFrame* frame = Innermost();
  // A branch hangs on the head of the tree directly around it, so without one there is no box to
  // link from.
  if (frame == nullptr || frame->kind != kKindTree) {
    ReportInternalError(kError);
    return;
  }
  const int frameIndex = g_model.frameIndex;
  if (!MakeBox(PendingText(), kKindInline)) return;
  frame = &g_model.frames[frameIndex];
  ++frame->branchCount;
  CreateLink(frame->headBox, LastBox(), 'C', nullptr, kKindBranch);
  frame->openChoice = 0;
}

// The goto's names are the tokens since its '>', newest first.
void AddGoto() {
  const int innerMarks = TakeInnerGotoMarks();
  if (!TakeGotoBoxMark()) return;
  const int last = LastBox();
  // Tokens are walked back to this goto's own '>', passing the marks of gotos inside it. For "> A
  // B" the names come as B and then A, and an inner mark count of 1 steps over one '>' before the
  // next one stops the walk.
  int marksToPass = innerMarks;
  bool firstName = true;
  int firstRedirectedFrom = -1;
  for (int n = 0; n < kTokenRingSize; ++n) {
    char name[kTokenRingText + 1];
    FormatInto(name, sizeof name, "%s", RecentToken(n));
    TrimTrailingBlanks(name);
    if (name[0] == '\0' || name[0] == '.') continue;
    if (name[0] == '>') {
      if (marksToPass-- > 0) continue;
      break;
    }
    if (g_settings.treeGotoCheck && (g_settings.diagramType == kTreeChart || g_settings.diagramType == kDecisionTree))
      ReportMessage(kMsgGotoInTree, g_scan.line, MessageText(kTextUseProcessChart, 0, 0), kError);

    const StructureFrame* frame = Innermost();
    // Directly after a tree's branch link, or before its first branch, nothing flows out of the
    // last box. A pending link is made so that the goto has something to redirect.
    if (frame != nullptr && frame->kind == kKindTree &&
        ((g_model.linkCount > 0 && g_model.links[g_model.linkCount - 1]->letter == 'C') || frame->openChoice == -1))
      CreateLink(last, last + 1, 'I', nullptr, kKindGoto);

    const int lastLink = g_model.linkCount - 1;
    if (firstName) {
      if (g_settings.consecutiveGotos && last >= 0 && g_model.boxes[last]->kind != kKindEnd) {
        // A goto stores the index of the last link as its mark. If no link was added since, that
        // mark still equals lastLink: with six links both are 5. The earlier goto took the pending
        // exit, so a second exit is made from the same box. The search stays within links of the
        // current depth.
        for (int i = lastLink; i >= 0 && g_model.links[i]->depth == g_model.frameIndex; --i) {
          const DiagramLink& link = *g_model.links[i];
          if (link.gotoMark == lastLink && (frame == nullptr || link.structureTag == frame->givenKind)) {
            CreateLink(link.from, last + 1, 'I', nullptr, kKindGoto);
            break;
          }
        }
      }
    } else if (firstRedirectedFrom >= 0) {
      // The first name has used up the pending link, so each further name gets its own from the
      // same box, to be redirected below.
      CreateLink(firstRedirectedFrom, last + 1, 'I', nullptr, kKindGoto);
    }

    const int label = FindLabel(name);
    const int mark = g_model.linkCount - 1;
    for (int i = 0; label >= 0 && i < g_model.linkCount; ++i) {
      DiagramLink& link = *g_model.links[i];
      // Everything that would flow into the next box goes to the label instead. The target stays
      // unresolved until ResolveGotos, since the label may be defined later.
      if (link.to != last + 1) continue;
      if (firstName && firstRedirectedFrom < 0) firstRedirectedFrom = link.from;
      link.to = kUnresolvedGoto;
      link.label = label;
      link.gotoMark = mark;
      link.gotoLine = g_scan.line;
      link.structureTag = frame != nullptr ? frame->givenKind : -1;
    }
    for (int i = 0; label >= 0 && i < g_model.labelCount; ++i) {
      LabelEntry& entry = g_model.labels[i];
      // A goto makes no box, so a label waiting for the next box would end up behind it. It
      // becomes another name for the goto's target.
      if (entry.box == last + 1) {
        entry.alias = label;
        entry.box = -1;
      }
    }
    firstName = false;
  }
}

void AddLabel() {
  const int label = g_model.currentLabel;
  if (label < 0 || label >= g_model.labelCount) return;
  // The label gets the index of the box still to be made, as a label has no box of its own.
  DefineLabel(g_model.labels[label].name, g_model.boxCount, g_model.frameIndex);
}

// The start of an if's no-part: the yes-part closes and the no-part opens.
void AddElse() {
  const int closed = CloseStructure(kAfterStructureEnd, kKindElse);
  const StructureFrame* yesPart = LastClosedFrame();
  if (closed <= 0 || yesPart == nullptr || yesPart->kind != kKindIf) {
    ReportMessage(kMsgChoiceOutsideIf, g_scan.line, MessageText(kTextPlaceChoice, 0, 0), kError);
    return;
  }
  const StructureFrame closedFrame = *yesPart;
  // The else frame takes over the line of its if through PushStructure, so that later messages
  // name the if.
  g_scan.statementLine = closedFrame.line;
  const int last = LastBox();
  for (int i = 0; i < g_model.linkCount; ++i) {
    DiagramLink& link = *g_model.links[i];
    // The ends of the yes-part must skip the no-part. They wait on the last box, because that
    // becomes the headBox of the else frame pushed below. With the if at 3 and yes boxes 4 and 5,
    // the link from 5 to 6 waits on 5, while the if's no exit keeps its target 6.
    if (link.to > last && link.from > closedFrame.headBox) {
      link.to = kAfterStructureEnd;
      link.waitingHead = last;
    }
  }
  if (PushStructure(kKindElse) == 0) SealInnermostFrame();
}

}  // namespace

void AddStatementBox(int kind) {
  if (g_scan.choiceAtLineStart) {
    if (kind != kKindChoice && kind != kKindDefault && kind != kKindElse) CheckChoicePlacement();
    g_scan.choiceAtLineStart = false;
  }
  g_actions.lastKind = kind;
  if (kind != kKindElse) g_actions.branchTexts = false;
  if (g_scan.statementLine <= 0) g_scan.statementLine = g_scan.line;
  // A misplaced choice is dropped when no structure is open. Inside a structure of another kind it
  // has been reported but is still built.
  if (CheckChoiceFrame(kind) != 0 && Innermost() == nullptr && kind != kKindElse) {
    ClearPendingText();
    return;
  }
  // Done before the switch, which may push or pop frames: the mark belongs to the structure around
  // the statement.
  if (StructureFrame* frame = Innermost()) frame->noStatement = 0;
  g_scan.statementState = kNothingPending;

  switch (kind) {
    case kKindIf:
      AddIf();
      break;
    case kKindInline:
      AddStatement();
      break;
    case kKindCase:
    case kKindTree:
      AddCaseOrTree(kind);
      break;
    case kKindChoice:
    case kKindDefault:
      AddChoice(kind);
      break;
    case kKindEnd:
      AddEndStatement();
      break;
    case kKindLoop:
      AddLoop();
      break;
    case kKindGoto:
      AddGoto();
      break;
    case kKindLabel:
      AddLabel();
      break;
    case kKindBranch:
      AddBranch();
      break;
    case kKindElse:
      AddElse();
      break;
    default:
      ReportInternalError(kFatal);
      break;
  }
  ClearPendingText();
}

int PushStructure(int kind) {
  // An else frame is kept as an if, so that an if's end marker closes it; givenKind tells the two
  // apart.
  const int checked = kind == kKindElse ? kKindIf : kind;
  if (CheckDiagramType(checked) != 0) return -1;
  if (g_model.frameIndex + 1 >= kFrameLimit) {
    ReportInternalError(kFatal);
    return -1;
  }
  const StructureFrame* closed = LastClosedFrame();
  const int index = ++g_model.frameIndex;
  StructureFrame& frame = g_model.frames[index];
  // The slot may hold values of a structure closed earlier, so it is cleared first.
  frame = StructureFrame{};
  frame.kind = checked;
  frame.givenKind = kind;
  frame.sealedDepth = -1;
  frame.headBox = LastBox();
  // The headBox of an else frame is the last box of the yes-part, so the real if box is kept here
  // for RepairEmptyIf.
  frame.ifHead = kind == kKindElse && closed != nullptr ? closed->headBox : kAfterStructureEnd;
  frame.noStatement = 1;
  frame.line = g_scan.statementLine > 0 ? g_scan.statementLine : g_scan.line;
  return 0;
}

void LinkOpenChoice(int frame) {
  if (frame < 0 || frame > g_model.frameIndex) return;
  StructureFrame& open = g_model.frames[frame];
  if (open.openChoice != 1) return;
  CreateLink(open.headBox, LastBox(), 'C', nullptr, kKindLoop);
  g_model.frames[frame].openChoice = 0;
}

int CheckChoiceFrame(int kind) {
  const StructureFrame* frame = Innermost();
  bool misplaced = false;
  if (kind == kKindChoice || kind == kKindDefault) misplaced = frame == nullptr || frame->kind != kKindCase;
  // An else without any open frame passes here, because CloseStructure checks the pairing in that
  // case.
  if (kind == kKindElse) misplaced = frame != nullptr && frame->kind != kKindIf;
  if (!misplaced) return 0;
  ReportMessage(kMsgChoiceOutsideIf, g_scan.line, "", kError);
  return -1;
}

void TakeYesChoice() {
  char text[kStatementTextSize];
  ChoiceText(text, sizeof text);
  SetChoiceTexts(text, nullptr);
  ClearPendingText();
  g_scan.statementState = kChoiceWithoutStatement;
}

void TakeNoChoice() {
  char text[kStatementTextSize];
  ChoiceText(text, sizeof text);
  SetChoiceTexts(nullptr, text);
  AddStatementBox(kKindElse);
  ClearPendingText();
  // Set last, because AddStatementBox and the close inside it both reset the state to nothing
  // pending.
  g_scan.statementState = kChoiceWithoutStatement;
}

void NoteBranchTexts() { g_actions.branchTexts = true; }

bool LastStatementGaveBranchTexts() { return g_actions.branchTexts; }

void ResetStatementActions() { g_actions = ActionState{}; }

}  // namespace scrib
