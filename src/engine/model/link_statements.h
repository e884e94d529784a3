#pragma once

// The LINK and LINKTO statements that the imports write into a layer's script
// once all layers exist, so that the links between boxes and layers come
// from the script like every other link.

#include <QString>

#include <vector>

namespace vorrel {

class DiagramModel;

struct LinkStatement {
  int line = 0;     // the script line the statement goes before
  int keyword = 0;  // the LINK or LINKTO keyword code
  QString argument;
};

// Each statement becomes a line of its own before its line (clamped to the
// script), the boxes' script lines moving down with it; the layer's script
// is then compiled and the layer rebuilt from its statements once. Nothing
// happens for no statements.
void InsertLinkStatements(DiagramModel& model, std::vector<LinkStatement> statements);

}  // namespace vorrel
