/*
 * Keeps one shared table of what a new box starts with: five shape entries and ten format records,
 * both seeded from constants. A box type is first turned into a position in one of the two arrays,
 * and the getters then replace a position outside the array by a fallback. Write and Read pass the
 * entries and then the records through an archive in the same order, so the two must change
 * together.
 */
#include "engine/model/default_formats.h"

#include "engine/platform/archive.h"

namespace vorrel {

namespace {

// Box types that have records and shape entries of their own.
constexpr int kIfHeadType = 0;
constexpr int kCaseHeadType = 2;
constexpr int kTreeHeadType = 4;
constexpr int kLoopHeadType = 6;
constexpr int kLoopUntilType = 7;

// These values are positions in kShapeEntries, so the order here and the order of the initialisers
// must stay the same.
enum ShapeEntryIndex { kIfEntry = 0, kCaseEntry = 1, kTreeEntry = 2, kLoopEntry = 3, kStyles39To43Entry = 4 };

constexpr std::array<DefaultFormats::ShapeEntry, DefaultFormats::kShapeEntryCount> kShapeEntries = {
    {{9, 1}, {21, 3}, {0, 3}, {33, 1}, {39, 4}}};

// Library shape code of each default record.
constexpr std::array<qint32, kDefaultFormatCount> kDefaultShapeCodes = {1, 2, 7, 4, 1, 3, 3, 12, 5, 6};

}  // namespace

// Only element 0 of each record's box values is set here; the rest keeps what ObjectFormat itself
// starts with.
DefaultFormats::DefaultFormats() : m_shapes(kShapeEntries) {
  for (int i = 0; i < kDefaultFormatCount; ++i) m_formats[i].box[0] = kDefaultShapeCodes[i];
}

const DefaultFormats::ShapeEntry& DefaultFormats::GetShapeEntry(int index) const {
  if (index < 0 || index >= kShapeEntryCount) index = kTreeEntry;
  return m_shapes[index];
}

void DefaultFormats::SetShapeEntry(int index, const ShapeEntry& entry) {
  if (index >= 0 && index < kShapeEntryCount) m_shapes[static_cast<size_t>(index)] = entry;
}

// Types without a branch, loop-until among them, share the tree entry. With the initial table a
// case head (type 2) takes entry 1 and gives 21. Only the low byte of the style is returned, so a
// stored 300 would come back as 44.
quint8 DefaultFormats::GetDefaultShape(int boxType) const {
  int entry = kTreeEntry;
  if (boxType == kIfHeadType)
    entry = kIfEntry;
  else if (boxType == kCaseHeadType)
    entry = kCaseEntry;
  else if (boxType == kLoopHeadType)
    entry = kLoopEntry;
  return static_cast<quint8>(m_shapes[entry].style & 0xFF);
}

// Unlike the shapes, loop-until has a record of its own here. The choice, assistant, start and
// stop records are not reached through a box type; a caller asks for them by index.
int DefaultFormats::GetFormatIndex(int boxType) {
  switch (boxType) {
    case kIfHeadType:
      return kIfHeadFormat;
    case kCaseHeadType:
      return kCaseHeadFormat;
    case kTreeHeadType:
      return kTreeHeadFormat;
    case kLoopHeadType:
      return kLoopHeadFormat;
    case kLoopUntilType:
      return kLoopUntilFormat;
    default:
      return kRegularFormat;
  }
}

ObjectFormat& DefaultFormats::GetFormat(int index) {
  if (index < 0 || index >= kDefaultFormatCount) index = kRegularFormat;
  return m_formats[index];
}

void DefaultFormats::Write(Archive& ar) const {
  for (const ShapeEntry& entry : m_shapes) {
    ar.WriteInt32(entry.style);
    ar.WriteInt32(entry.value);
  }
  for (const ObjectFormat& format : m_formats) format.Write(ar);
}

void DefaultFormats::Read(Archive& ar) {
  for (ShapeEntry& entry : m_shapes) {
    entry.style = ar.ReadInt32();
    entry.value = ar.ReadInt32();
  }
  for (ObjectFormat& format : m_formats) format.Read(ar);
}

DefaultFormats& GetDefaultFormats() {
  static DefaultFormats formats;
  return formats;
}

}  // namespace vorrel
