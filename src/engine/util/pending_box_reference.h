#pragma once

// The box reference a text window hands to the next view that shows the
// layer: a line such as "line=  12 : ..." or "Box=7: ..." that the user
// picked in a list of warnings or hits. The Outline view and the Editor each
// read it once and empty it.

#include <QString>

namespace vorrel {

QString& PendingBoxReference();

// The number between the first "=" and the first ":"; -1 when there is
// nothing between them or it is not a decimal number that fits an int.
int ParseBoxReferenceNumber(const QString& text);

}  // namespace vorrel
