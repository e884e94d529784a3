#pragma once

// The records that the Find and Replace dialog exchanges with the panes it
// searches: the request it hands to a pane, and one match found.

#include <QString>
#include <QtGlobal>

namespace vorrel {

class DiagramObject;

// How the searches compare texts for a match-case option (1: with regard
// to case).
inline Qt::CaseSensitivity SearchCase(int matchCase) { return matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive; }

// String id of "N/A", the path name of a match that lies in a group's item.
inline constexpr int kNotApplicableTextId = 6830;

// One search of the Find and Replace dialog, carried to the pane that is
// searched; the pane reads the texts and options and advances the counters.
struct FindReplaceRequest {
  enum Direction : qint32 { kDown = 0, kUp = 1 };

  QString findText;
  QString replaceText;
  qint32 matchCase = 0;  // 1: with regard to case
  qint32 direction = kDown;
  // Matches of the current search shown so far.
  qint32 matchCounter = 0;
  qint32 replacementCount = 0;
  // Set by the analyzer's find: 1 when the match lies in a description
  // rather than a name; pathIndex -1 then means a group's item, named by
  // itemIndex and groupIndex.
  qint32 inDescription = 0;
  qint32 pathIndex = -1;
  qint32 itemIndex = -1;
  qint32 groupIndex = -1;

  FindReplaceRequest() { Reset(); }

  // Clears texts, options and counters for a new search. The item and group
  // indexes stay: they are read only after the analyzer's find has set them.
  void Reset();
};

// One match of the Find and Replace dialog and the texts of its row in the
// result list. Its users clear it before every search step.
struct FindHit {
  // Where a match lies.
  enum Area : qint32 { kScriptEditor = 1, kDataView = 2, kAnalyzer = 3, kBoxNotes = 4, kDrawingObjects = 5 };

  qint32 found = 0;
  qint32 area = 0;
  // The box or drawing object; in the analyzer the path, or the item in its group.
  qint32 item = 0;
  // The layer; in the analyzer the group.
  qint32 layer = 0;
  QString layerName;
  QString details;
  QString fieldName;
  QString groupName;
  QString pathName;
  // The match's first character and one past its end; in the data view the
  // row and column of the cell.
  qint32 start = 0;
  qint32 end = 0;
  DiagramObject* object = nullptr;
};

// What Find and Replace shares with the Data view's grid for the program's
// run: the texts and option the grid searches with, the cell its next
// search starts from and the cells it replaced.
struct GridSearchState {
  static constexpr qint32 kFirstRow = 1;
  static constexpr qint32 kFirstColumn = 2;

  QString findText;
  QString replaceText;
  qint32 matchCase = 0;
  qint32 nextRow = kFirstRow;
  qint32 nextColumn = kFirstColumn;
  qint32 replacementCount = 0;

  void ResetPosition() {
    nextRow = kFirstRow;
    nextColumn = kFirstColumn;
  }
};

GridSearchState& GetGridSearchState();

}  // namespace vorrel
