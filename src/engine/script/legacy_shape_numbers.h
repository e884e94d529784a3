#pragma once

// Shape numbers and box types of older files mapped to the current ones:
// documents of the previous major version, and the style files of old
// release files, whose own numbers go through both tables.

namespace vorrel {

// Shape number of a previous-version document to the current shape number;
// 1 for a number the table does not hold.
int MapLegacyShapeNumber(int shape);

// Shape number of an old release's style file to the previous version's
// numbering (MapLegacyShapeNumber then gives the current one).
int MapOldShapeNumber(int shape);

// Box types 0, 1 and 2 stay; the previous version counted the later types
// four higher.
unsigned char MapLegacyBoxType(unsigned char type);

}  // namespace vorrel
