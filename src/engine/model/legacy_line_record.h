#pragma once

// The packed line record of previous-version documents, read into a
// connector line of this version: the one reader of those records for
// connector lines, GOTO lines, free lines and lane separators.

#include <QtGlobal>

namespace vorrel {

class Archive;
class ConnectorLine;
class LineList;

// The fewest bytes a stored record takes: format, two box indices, point
// count, two end points and the label flag.
inline constexpr int kMinLegacyLineRecordSize = 10 + 4 + 4 + 4 + 16 + 4;

// Reads one record into the line; box indices are resolved in the layer of
// the list that holds the line, and an index outside it leaves that end
// unset. Raises ArchiveError for a record cut short.
void ReadLegacyLine(ConnectorLine& line, Archive& ar);

// int32 count, then that many records into new lines appended to the list.
void ReadLegacyLineList(LineList& list, Archive& ar);

// Sets the line's connection sides to automatic and, in a top-to-bottom
// layer (direction 0) of a file that kept its routes, derives them from the
// stored route: the side of each end box through which the route leaves it.
void ResetLegacyFormat(ConnectorLine& line, int layerDirection);

}  // namespace vorrel
