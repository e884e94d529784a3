/*
 * Keeps the label table, the table of internal includes and a ring of the latest tokens. A label
 * enters by name through AddLabelReference and gets its box, line and depth from DefineLabel, so
 * the name has to be added first. The tables live in g_model and the token texts in g_buffers;
 * lookups walk a table from its start.
 */
#include "scriptlib/diagram_model.h"
#include "scriptlib/message_ids.h"
#include "scriptlib/messages.h"
#include "scriptlib/run_state.h"
#include "scriptlib/text_routines.h"
#include "scriptlib/tracked_memory.h"

#include <cstdio>
#include <cstring>

namespace scrib {

int FindLabel(const char* name) {
  for (int i = 0; i < g_model.labelCount; ++i) {
    if (SameName(name, g_model.labels[i].name)) return i;
  }
  return -1;
}

void AddLabelReference(const char* name) {
  if (g_model.labels == nullptr || FindLabel(name) >= 0) return;
  if (g_model.labelCount >= kLabelLimit) {
    ReportMessage(kMsgTooManyLabels, g_scan.line, name, kFatal);
    return;
  }
  char* copy = PoolStrdup(name);
  if (copy == nullptr) return;
  TrimTrailingBlanks(copy);
  g_model.labels[g_model.labelCount++] = LabelEntry{copy, 0, kLabelNotDefined, -1, 0};
}

void DefineLabel(const char* name, int box, int depth) {
  const int index = FindLabel(name);
  if (index < 0) return;
  LabelEntry& label = g_model.labels[index];
  if (label.box >= 0) {
    ReportMessage(kMsgDuplicateLabel, label.line + 1, " ", kError);
    return;
  }
  label.box = box;
  label.line = g_scan.line;
  label.depth = depth;
}

const char* LabelNameForBox(int box, int line) {
  for (int i = 0; i < g_model.labelCount; ++i) {
    const LabelEntry& label = g_model.labels[i];
    if (label.box == box && label.line == line) return label.name;
  }
  return nullptr;
}

void ClearLabels() {
  g_model.labelCount = 0;
  g_model.currentLabel = -1;
  g_model.previousLabel = -1;
}

int FindInclude(const char* name) {
  for (int i = 0; i < g_model.includeCount; ++i) {
    if (SameName(name, g_model.includes[i].name)) return i;
  }
  return -1;
}

int AddInclude(const char* name) {
  // A known name, a full table and a failed copy all give -1; only a new entry gives 0.
  if (g_model.includes == nullptr || FindInclude(name) >= 0) return -1;
  if (g_model.includeCount >= kIncludeLimit) {
    ReportMessage(kMsgTooManyInternalIncludes, g_scan.line, name, kFatal);
    return -1;
  }
  char* copy = PoolStrdup(name);
  if (copy == nullptr) return -1;
  TrimTrailingBlanks(copy);
  const long position = g_files.source != nullptr ? std::ftell(g_files.source) : 0;
  g_model.includes[g_model.includeCount++] = IncludeEntry{copy, g_scan.line + 1, position};
  return 0;
}

void ClearIncludes() { g_model.includeCount = 0; }

void RememberToken(const char* text) {
  if (g_buffers.tokenRing == nullptr) return;
  // The index moves before the write, so it stands on the newest token and RecentToken(0) returns
  // that one.
  g_model.tokenRingIndex = (g_model.tokenRingIndex + 1) % kTokenRingSize;
  char* entry = g_buffers.tokenRing + g_model.tokenRingIndex * (kTokenRingText + 1);
  FormatInto(entry, kTokenRingText + 1, "%s", text);
}

const char* RecentToken(int n) {
  if (g_buffers.tokenRing == nullptr) return "";
  // The remainder of a negative number is negative in C++, hence the second step: in a ring of 10
  // with index 2, n = 5 gives -3, then 7.
  const int index = ((g_model.tokenRingIndex - n) % kTokenRingSize + kTokenRingSize) % kTokenRingSize;
  return g_buffers.tokenRing + index * (kTokenRingText + 1);
}

}  // namespace scrib
