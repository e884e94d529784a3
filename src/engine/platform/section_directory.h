#pragma once

// The 512-byte directory at the start of every layer of the document stream:
// 128 int32 entries. Entry 0 is the file version, entries 1 to 126 the
// absolute stream positions of the layer's sections (-1 when absent), except
// entries 29 (another layer follows) and 31 (the writer kind); entry 127 is
// the position just behind the layer, where the next layer starts.

#include <QtGlobal>

#include <array>
#include <vector>

namespace vorrel {

class Archive;

// Entry numbers of the directory.
enum SectionEntry : int {
  kVersionEntry = 0,
  kPageGridSection = 1,
  kBoxSection = 2,
  kConnectorLineSection = 3,
  kTitleBoxSection = 5,
  kFontTableSection = 6,
  kPictureSection = 7,
  kLayerPropertiesSection = 11,
  kDataFieldSection = 12,
  kGotoLineSection = 14,
  kPageLayoutSection = 15,
  kDeploymentTableSection = 18,
  kFreeShapeSection = 19,
  kFreeLineSection = 20,
  kViewValuesSection = 23,
  kDocumentPropertiesSection = 24,
  kScriptTextSection = 25,
  kCustomColourSection = 26,
  kAnalyzerSection = 27,
  kNextLayerEntry = 29,
  kLayerStringsSection = 30,
  kWriterKindEntry = 31,
  kStatementSection = 32,
  kUserShapeSection = 33,
  kWorkSpreadsheetSection = 34,
  kQuerySection = 35,
  kScriptRichTextSection = 36,
  kFieldCaptionSection = 37,
  kLayerEndEntry = 127,
};

inline constexpr int kDirectoryEntryCount = 128;
inline constexpr int kDirectorySize = kDirectoryEntryCount * 4;
inline constexpr qint32 kAbsentSection = -1;
// Values of entry 29.
inline constexpr qint32 kAnotherLayerFollows = 1;
inline constexpr qint32 kLastLayer = -1;
// Values of entry 31.
inline constexpr qint32 kMainProgramWriter = 1;
inline constexpr qint32 kControlWriter = 4;

// Where one present section lies in the stream: [start, end).
struct SectionSpan {
  int entry = 0;
  qint64 start = 0;
  qint64 end = 0;

  qint64 Size() const { return end - start; }
  friend bool operator==(const SectionSpan&, const SectionSpan&) = default;
};

class FileSectionDirectory {
 public:
  // Every entry -1.
  FileSectionDirectory() { Clear(); }

  void Clear() { m_entries.fill(kAbsentSection); }
  qint32 Get(int entry) const;
  // Entries outside 0..127 are ignored.
  void Set(int entry, qint32 value);

  int GetVersion() const { return m_entries[kVersionEntry]; }
  bool HasNextLayer() const { return m_entries[kNextLayerEntry] != kLastLayer; }
  int GetWriterKind() const { return m_entries[kWriterKindEntry]; }
  qint64 GetLayerEnd() const { return m_entries[kLayerEndEntry]; }

  // True for the entries 1 to 126 that hold section positions.
  static bool IsSectionEntry(int entry);
  // True when the entry holds the position of a section.
  bool IsPresent(int entry) const { return IsSectionEntry(entry) && m_entries[entry] >= 0; }

  void Write(Archive& ar) const;
  // Reads the 512 bytes at the archive's position.
  void Read(Archive& ar);

  // True when every present section of a layer whose directory starts at
  // layerStart lies behind the directory and inside the stream: what any
  // version's directory gives, and bytes that are no directory almost never.
  bool PlacesSectionsWithin(qint64 layerStart, qint64 streamLength) const;

  // The present sections of a layer whose directory starts at layerStart in
  // a stream of streamLength bytes, ordered by position; each ends where the
  // next one starts or, the last, at the layer's end (entry 127). Sections
  // at the same position are ordered by rank (the order the writer writes
  // them), so the first of them comes out empty. Throws ArchiveError when
  // the layer's end lies outside the stream or before its directory, or a
  // section starts outside the layer.
  std::vector<SectionSpan> GetSectionSpans(qint64 layerStart, qint64 streamLength,
                                           int (*rank)(int entry)) const;

 private:
  std::array<qint32, kDirectoryEntryCount> m_entries;
};

}  // namespace vorrel
