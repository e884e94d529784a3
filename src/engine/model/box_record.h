#pragma once

// The box record of a layer's box section: every field of a box in a fixed
// order, gated on the current file version when read. Writing always gives
// the newest form.

namespace vorrel {

class Archive;
class Box;

// File versions at which fields of the box record appear or change form.
inline constexpr int kBoxDataValuesVersion = 6291;
inline constexpr int kBoxDisplayListVersion = 6297;
inline constexpr int kBoxOldFillVersion = 6311;
inline constexpr int kBoxOldTextStyleVersion = 6312;
inline constexpr int kBoxPackedFormatVersion = 6314;
inline constexpr int kBoxFormattedNotesVersion = 6316;
inline constexpr int kBoxIndentBitVersion = 6323;
inline constexpr int kBoxAttachmentListVersion = 6324;
inline constexpr int kBoxLockVersion = 6328;
inline constexpr int kBoxSavedHeightVersion = 6330;
inline constexpr int kBoxFixedClusterMoveVersion = 6332;
inline constexpr int kBoxFixedBoxMoveVersion = 6333;
inline constexpr int kBoxPropertyValuesVersion = 6334;
// Documents before property values get this many empty ones.
inline constexpr int kOldPropertyValueCount = 4;

// The fields every version stores (five points, four integers, four counted
// texts at least): a lower bound for the size of one box record, by which
// counts read from a stream are checked before any box is made.
inline constexpr qint64 kMinBoxRecordSize = 72;

Archive& WriteBox(Archive& ar, const Box& box);
// Reads the fields that the current file version holds into a constructed
// box; the others keep what the constructor gave them.
Archive& ReadBox(Archive& ar, Box& box);

}  // namespace vorrel
