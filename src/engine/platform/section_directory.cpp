/*
 * Stores a layer's table of section positions through an archive and turns it into byte ranges.
 * Once Read has filled the entries, PlacesSectionsWithin answers yes or no against the stream's
 * length, while GetSectionSpans holds sections to the layer's own end and throws. Both skip
 * entries that IsPresent rejects.
 */
#include "engine/platform/section_directory.h"

#include "engine/platform/archive.h"

#include <algorithm>
#include <string>

namespace vorrel {

qint32 FileSectionDirectory::Get(int entry) const {
  return entry >= 0 && entry < kDirectoryEntryCount ? m_entries[entry] : kAbsentSection;
}

void FileSectionDirectory::Set(int entry, qint32 value) {
  if (entry >= 0 && entry < kDirectoryEntryCount) m_entries[entry] = value;
}

bool FileSectionDirectory::IsSectionEntry(int entry) {
  // The range test also guards IsPresent, which indexes the array only after this returns true.
  return entry > kVersionEntry && entry < kLayerEndEntry && entry != kNextLayerEntry && entry != kWriterKindEntry;
}

void FileSectionDirectory::Write(Archive& ar) const {
  for (qint32 value : m_entries) ar.WriteInt32(value);
}

void FileSectionDirectory::Read(Archive& ar) {
  ar.CheckCount(kDirectoryEntryCount, 4);
  for (qint32& value : m_entries) value = ar.ReadInt32();
}

bool FileSectionDirectory::PlacesSectionsWithin(qint64 layerStart, qint64 streamLength) const {
  for (int entry = 1; entry < kLayerEndEntry; ++entry) {
    // With layerStart 1000 the lowest accepted position is 1512; one equal to streamLength still
    // passes.
    if (IsPresent(entry) && (m_entries[entry] < layerStart + kDirectorySize || m_entries[entry] > streamLength))
      return false;
  }
  return true;
}

std::vector<SectionSpan> FileSectionDirectory::GetSectionSpans(qint64 layerStart, qint64 streamLength,
                                                               int (*rank)(int entry)) const {
  const qint64 bodyStart = layerStart + kDirectorySize;
  const qint64 layerEnd = GetLayerEnd();
  if (layerEnd < bodyStart || layerEnd > streamLength)
    throw ArchiveError("layer end " + std::to_string(layerEnd) + " outside the stream");
  std::vector<SectionSpan> spans;
  for (int entry = 1; entry < kLayerEndEntry; ++entry) {
    if (!IsPresent(entry)) continue;
    const qint64 start = m_entries[entry];
    if (start < bodyStart || start > layerEnd)
      throw ArchiveError("section " + std::to_string(entry) + " at " + std::to_string(start) +
                         " lies outside its layer");
    // The layer's end is provisional here; only the last span after sorting keeps it.
    spans.push_back({entry, start, layerEnd});
  }
  std::sort(spans.begin(), spans.end(), [rank](const SectionSpan& a, const SectionSpan& b) {
    if (a.start != b.start) return a.start < b.start;
    return rank(a.entry) < rank(b.entry);
  });
  // Starts 512, 700, 700 and layer end 900 give [512,700), [700,700), [700,900). Writing i + 1
  // avoids unsigned wraparound when there are no spans.
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) spans[i].end = spans[i + 1].start;
  return spans;
}

}  // namespace vorrel
