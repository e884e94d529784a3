#pragma once

// The packed box record of previous-version documents, read into a box of
// this version. Also read by the older deployment-table reader for header
// cells.

#include <QtGlobal>

#include <vector>

namespace vorrel {

class Archive;
class Box;

// Versions of the previous major version from which the box and line
// records hold their later fields.
namespace LegacyRecordVersion {
inline constexpr int kFirst = 6260;         // display codes; label corners of lines
inline constexpr int kLineShownBit = 6261;  // lines before this one are shown
inline constexpr int kDrawingLayer = 6262;
inline constexpr int kPageLayoutExtra = 6263;
inline constexpr int kPageLayoutExtra2 = 6264;
inline constexpr int kMoves = 6265;  // pinned positions and cluster moves kept; lines sided by route
inline constexpr int kExtraBytes = 6270;
inline constexpr int kLayoutValues = 6274;
inline constexpr int kLast = 6276;
}  // namespace LegacyRecordVersion

// The fewest bytes a stored box record takes.
inline constexpr qint64 kMinLegacyBoxRecordSize = 8 + 8 + 8 + 8 + 2 + 17 + 3 * 4;

// The most display codes a box keeps; further stored codes are read past.
inline constexpr int kMaxLegacyDisplayCodes = 256;

// Old display codes to current ones: 1 and 4 are dropped, 2, 3 and 5 become
// 1, 2 and 3, 10 and above stay, the others become 0.
std::vector<quint8> ConvertLegacyDisplayCodes(const std::vector<quint8>& old);

// Reads one record into a freshly constructed box; raises ArchiveError for
// a record cut short.
void ReadLegacyBox(Box& box, Archive& ar);

}  // namespace vorrel
