#pragma once

// A link of an imported layer that now points to another layer reference:
// sent to the Editor (kMsgRewriteLink, lParam its address), which rewrites
// the link in the layer's script.

#include <QString>

namespace vorrel {

struct LinkChangeRecord {
  // The list of the link: its LINK labels or its LINKTO references.
  enum ListKind { kLinkLabels = 1, kLinkToEntries = 2 };

  QString newReference;
  int position = 0;  // of the item in its list
  int boxNumber = -1;
  int listKind = kLinkLabels;
};

}  // namespace vorrel
