#pragma once

// The page layout record of previous-version documents, read into the
// page layout of the layer list. Its fonts go into the font table of the
// page layout's layer.

namespace vorrel {

class Archive;
class PageLayout;

// Reads paper, print options, page numbering, page order, header, footer
// and, from later versions, the values no longer used. Raises ArchiveError
// for a record cut short.
void ReadLegacyPageLayout(PageLayout& layout, Archive& ar);

// value × units / 96, rounded to the nearest integer: the old record kept
// its coordinates in screen pixels.
int RescaleLegacyCoordinate(int value, int units);

}  // namespace vorrel
