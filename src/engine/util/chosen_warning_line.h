#pragma once

// The warning line the user last double-clicked in the Warning panel. The
// panel sets it and tells the main frame; the frames and the Editor and
// Outline views read it to find the box the warning is about.

#include <QString>

namespace vorrel {

const QString& GetChosenWarningLine();
void SetChosenWarningLine(const QString& line);

}  // namespace vorrel
