#pragma once

// The box-information page of a published layer: the layer's box
// information (number, text and the notes or data chosen) as an HTML table.

#include <QString>

namespace vorrel {

class DiagramModel;

// Flags as WriteBoxInformationText takes them. False when the page could
// not be written.
bool WriteBoxInformationPage(const DiagramModel& model, const QString& title, int flags, const QString& path);

}  // namespace vorrel
