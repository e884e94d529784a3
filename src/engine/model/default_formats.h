#pragma once

// The one table of default formats: five default cluster-style entries and
// ten default snapshots, one per category of box, used for new boxes and
// edited in the Default Box Properties dialog. It travels with the
// preferences.

#include "engine/model/object_format.h"

#include <array>

namespace vorrel {

class Archive;

// The categories of the ten default records.
enum DefaultFormatIndex {
  kRegularFormat = 0,
  kIfHeadFormat = 1,
  kCaseHeadFormat = 2,
  kChoiceFormat = 3,
  kTreeHeadFormat = 4,
  kAssistantFormat = 5,
  kLoopHeadFormat = 6,
  kLoopUntilFormat = 7,
  kStartBoxFormat = 8,
  kStopBoxFormat = 9,
  kDefaultFormatCount = 10
};

class DefaultFormats {
 public:
  struct ShapeEntry {
    qint32 style = 0;  // cluster style number
    qint32 value = 0;
    friend bool operator==(const ShapeEntry&, const ShapeEntry&) = default;
  };
  static constexpr int kShapeEntryCount = 5;

  DefaultFormats();

  // An index outside the table gives the tree entry (2).
  const ShapeEntry& GetShapeEntry(int index) const;
  // Nothing for an index outside the table.
  void SetShapeEntry(int index, const ShapeEntry& entry);
  // The cluster style a new structure of a box type starts with.
  quint8 GetDefaultShape(int boxType) const;
  static int GetFormatIndex(int boxType);
  // For reading and writing in place; an index outside the table gives record 0.
  ObjectFormat& GetFormat(int index);

  // The five entries as two int32 each, then the ten records.
  void Write(Archive& ar) const;
  void Read(Archive& ar);

 private:
  std::array<ShapeEntry, kShapeEntryCount> m_shapes;
  std::array<ObjectFormat, kDefaultFormatCount> m_formats;
};

// The program's table, built at start-up.
DefaultFormats& GetDefaultFormats();

}  // namespace vorrel
