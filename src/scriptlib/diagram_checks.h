#pragma once

// The checks of a parsed diagram: boxes it cannot do without, gotos, open
// structures, start and end boxes, connectivity, link order; then the result
// files are written.

namespace scrib {

struct DiagramLink;

// Checks the built diagram and writes the description, link and side files.
void CompleteDiagram();

// The first box whose row and column another box already has, or -1; rows
// and columns outside the counts take no part.
int FindDuplicatePosition(int rowCount, int columnCount);

// Link orders: from, then to, then a goto link first; and by goto mark first.
int CompareLinks(const DiagramLink& a, const DiagramLink& b);
int CompareLinksByMark(const DiagramLink& a, const DiagramLink& b);

}  // namespace scrib
