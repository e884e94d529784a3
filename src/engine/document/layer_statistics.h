#pragma once

// What the statistics windows tell of a layer: how many objects of each
// kind it holds, the program version a file version number stands for, and
// the consistency report, six structural oddities of process diagrams
// (GOTO lines in tree structures, CASE and IF boxes with too few branches,
// flow and tree elements mixed, GOTO lines that repeat a connector line).

#include <QString>

namespace vorrel {

class DiagramModel;

struct LayerObjectCounts {
  int pages = 0;
  int boxes = 0;
  int freeBoxes = 0;
  int automaticLines = 0;
  int gotoLines = 0;
  int freeLines = 0;
  int oleObjects = 0;
  int images = 0;
  int deployments = 0;

  // All zero without a layer.
  static LayerObjectCounts Of(DiagramModel* layer);
};

// The version ordinal and name of a file version number, "46 (N/A)".
QString FormatFileVersion(int version);

// The report of the layer, its sections separated by empty lines; empty
// without a layer. It moves no list's current object.
QString BuildConsistencyReport(DiagramModel* layer);

}  // namespace vorrel
