#pragma once

// The stored forms in which the defaults of new objects and the view
// appearances travel with the preferences. Both are blocks of a 256-byte
// header of 64 little-endian 32-bit slots (slot 0 the file version the
// sections were written at, slot 1 the preference version, further slots
// the stream positions of sections, -1 where absent), followed by the
// sections back to back in slot order. The object-defaults image fills slots
// 2 to 11 and is the configuration value "Object Defaults"; the preference
// file is the image followed by the view-appearance block of slots 12 to 15.

#include <QtGlobal>

#include <functional>
#include <vector>

namespace vorrel {

class Archive;
struct Preferences;

inline constexpr int kPreferenceBlockSlots = 64;
inline constexpr int kPreferenceBlockHeaderSize = kPreferenceBlockSlots * 4;
inline constexpr qint32 kAbsentSlot = -1;

// Slots of the two blocks.
enum PreferenceBlockSlot : int {
  kSlotFileVersion = 0,
  kSlotPreferenceVersion = 1,
  kSlotModelProperties = 2,
  kSlotDefaultFormats = 3,
  kSlotFreeBoxFormat = 4,
  kSlotConnectorLineFormat = 5,
  kSlotGotoLineFormat = 6,
  kSlotFreeLineFormat = 7,
  kSlotFreePolygonFormat = 8,
  kSlotDeploymentTableFormat = 9,  // the default deployment header format
  kSlotPageGrid = 10,
  kSlotDefaultBoxTexts = 11,
  kSlotEditorAppearance = 12,
  kSlotGridAppearance = 13,
  kSlotNotesAppearance = 14,
  kSlotAnalysisColors = 15,
};

// One section of a block: how it is written, and how it is read into a copy.
// read returns what puts the copy in place; nothing is put in place unless
// every section of the block was read, so a damaged block changes nothing.
struct PreferenceBlockSection {
  int slot;
  std::function<void(Archive&)> write;
  std::function<std::function<void()>(Archive&)> read;
};

// Writes a block at the archive's position and leaves the position after
// its last section. Slot 0 is the current file version.
void WritePreferenceBlock(Archive& ar, qint32 preferenceVersion, const std::vector<PreferenceBlockSection>& sections);

// Reads a block from the archive's position: a slot 0 other than -1 becomes
// the current file version, so that the section readers follow the rules of
// the version that wrote it, and a slot 1 other than -1 becomes
// preferenceVersion. Sections whose slot is -1 are left as they are; slots
// of unknown sections are skipped. The position ends after the last section
// read (after the header when none was). Throws ArchiveError for a damaged
// block, leaving the file version, preferenceVersion and every section as
// they were.
void ReadPreferenceBlock(Archive& ar, qint32& preferenceVersion, const std::vector<PreferenceBlockSection>& sections);

// The sections of the object-defaults image over the program's global
// default records, in slot order.
std::vector<PreferenceBlockSection> ObjectDefaultsSections();

// The sections of the view-appearance block over a preference record.
std::vector<PreferenceBlockSection> ViewAppearanceSections(Preferences& preferences);

void WriteObjectDefaults(Archive& ar, qint32 preferenceVersion);
void ReadObjectDefaults(Archive& ar, qint32& preferenceVersion);
void WriteViewAppearance(Archive& ar, Preferences& preferences, qint32 preferenceVersion);
void ReadViewAppearance(Archive& ar, Preferences& preferences, qint32& preferenceVersion);

}  // namespace vorrel
