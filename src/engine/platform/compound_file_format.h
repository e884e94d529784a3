#pragma once

// Layout constants of the compound file (structured storage) container that
// holds a document's streams, shared by its reader and writer.

#include "engine/platform/archive.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace vorrel {

// Raised for a container that is damaged or not a compound file at all. Load
// boundaries that catch ArchiveError catch this too.
class CompoundFileError : public ArchiveError {
 public:
  explicit CompoundFileError(const std::string& what) : ArchiveError(what) {}
};

namespace cfb {

inline constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr int kHeaderSize = 512;
inline constexpr quint16 kMinorVersion = 0x003E;
inline constexpr quint16 kMajorVersion3 = 3;  // 512-byte sectors
inline constexpr quint16 kMajorVersion4 = 4;  // 4096-byte sectors
inline constexpr quint16 kByteOrderMark = 0xFFFE;
inline constexpr quint16 kSectorShift3 = 9;
inline constexpr quint16 kSectorShift4 = 12;
inline constexpr quint16 kMiniSectorShift = 6;
inline constexpr int kSectorSize = 512;  // what the writer uses
inline constexpr int kMiniSectorSize = 64;
inline constexpr quint32 kMiniStreamCutoff = 4096;
inline constexpr int kHeaderFatSlots = 109;
inline constexpr int kDirEntrySize = 128;
inline constexpr int kMaxNameUnits = 31;  // UTF-16 units, the terminating zero not counted

// Header field offsets.
inline constexpr int kOffMinorVersion = 24;
inline constexpr int kOffMajorVersion = 26;
inline constexpr int kOffByteOrder = 28;
inline constexpr int kOffSectorShift = 30;
inline constexpr int kOffMiniSectorShift = 32;
inline constexpr int kOffDirSectorCount = 40;
inline constexpr int kOffFatSectorCount = 44;
inline constexpr int kOffFirstDirSector = 48;
inline constexpr int kOffMiniStreamCutoff = 56;
inline constexpr int kOffFirstMiniFatSector = 60;
inline constexpr int kOffMiniFatSectorCount = 64;
inline constexpr int kOffFirstDifatSector = 68;
inline constexpr int kOffDifatSectorCount = 72;
inline constexpr int kOffHeaderFat = 76;

// Directory entry field offsets.
inline constexpr int kOffEntryName = 0;
inline constexpr int kOffEntryNameBytes = 64;
inline constexpr int kOffEntryType = 66;
inline constexpr int kOffEntryColor = 67;
inline constexpr int kOffEntryLeft = 68;
inline constexpr int kOffEntryRight = 72;
inline constexpr int kOffEntryChild = 76;
inline constexpr int kOffEntryStart = 116;
inline constexpr int kOffEntrySize = 120;

// Sector ids with a meaning of their own.
inline constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
inline constexpr quint32 kDifatSector = 0xFFFFFFFC;
inline constexpr quint32 kFatSector = 0xFFFFFFFD;
inline constexpr quint32 kEndOfChain = 0xFFFFFFFE;
inline constexpr quint32 kFreeSector = 0xFFFFFFFF;
inline constexpr quint32 kNoEntry = 0xFFFFFFFF;

enum class EntryType : quint8 { Unused = 0, Storage = 1, Stream = 2, Root = 5 };
enum class EntryColor : quint8 { Red = 0, Black = 1 };

// The order of names in a storage's sibling tree: a shorter name sorts first,
// names of one length compare unit by unit in upper case.
int CompareEntryNames(const QString& a, const QString& b);

// True for a name a stream may carry: 1 to 31 UTF-16 units, none of them
// zero, / \ : or !
bool IsValidEntryName(const QString& name);

}  // namespace cfb
}  // namespace vorrel
