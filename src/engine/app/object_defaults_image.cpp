/*
 * Writes and reads the two preference blocks from lists of sections, each pairing a slot with a
 * writer and a reader. Writing lays the header down twice, first to reserve its room and again
 * once the section positions are known. Reading takes the sections into copies and puts them in
 * place only after the last one was read, so an ArchiveError on the way leaves the records as they
 * were. The sections hold references to global records or to the caller's Preferences, which must
 * outlive them.
 */
#include "engine/app/object_defaults_image.h"

#include "engine/app/stored_log_font.h"
#include "engine/model/default_formats.h"
#include "engine/model/default_model_properties.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/default_page_grid.h"
#include "engine/model/model_properties.h"
#include "engine/model/object_format.h"
#include "engine/model/page_grid.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/script/default_box_texts.h"
#include "engine/util/preferences.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vorrel {

namespace {

using Header = std::array<qint32, kPreferenceBlockSlots>;

void WriteHeader(Archive& ar, const Header& header) {
  for (const qint32 slot : header) ar.WriteInt32(slot);
}

std::vector<PreferenceBlockSection> SortedBySlot(std::vector<PreferenceBlockSection> sections) {
  std::stable_sort(sections.begin(), sections.end(),
                   [](const PreferenceBlockSection& a, const PreferenceBlockSection& b) { return a.slot < b.slot; });
  return sections;
}

// Admits slots 2 to 63. A section in slot 0 or 1 would overwrite one of the two versions with its
// position, and 64 would index past the header array.
bool IsSectionSlot(int slot) { return slot > kSlotPreferenceVersion && slot < kPreferenceBlockSlots; }

// Restores the file version unless the block was read to the end.
class FileVersionGuard {
 public:
  // Takes the version at construction, so the guard has to exist before SetFileVersion is called;
  // an exception then restores it while the stack unwinds.
  FileVersionGuard() : m_saved(GetFileVersion()) {}
  ~FileVersionGuard() {
    if (!m_kept) SetFileVersion(m_saved);
  }
  FileVersionGuard(const FileVersionGuard&) = delete;
  FileVersionGuard& operator=(const FileVersionGuard&) = delete;
  void Keep() { m_kept = true; }

 private:
  int m_saved;
  bool m_kept = false;
};

// The appearance groups hold a run of 32-bit values and maybe a font.
void WriteFont(Archive& ar, const LogFont& font) { ar.WriteBytes(LogFontToBytes(font)); }

// A font that does not decode keeps the one in place.
LogFont ReadFont(Archive& ar, const LogFont& current) {
  // The font's bytes are consumed whether or not they decode, so whatever follows the font is
  // still read from its right place.
  LogFont font = current;
  LogFontFromBytes(ar.ReadBytes(kStoredLogFontSize), font);
  return font;
}

// A global record in its own stored form, read into a copy first.
template <typename Record>
PreferenceBlockSection RecordSection(int slot, Record& record) {
  return {slot, [&record](Archive& ar) { record.Write(ar); },
          [&record](Archive& ar) -> std::function<void()> {
            // The copy starts from the current record, so anything Read does not set keeps its
            // present value once the copy is put back.
            Record read = record;
            read.Read(ar);
            return [&record, read = std::move(read)] { record = read; };
          }};
}

// The default page grid has its own stored form; the read copy keeps no
// owner.
PreferenceBlockSection PageGridSection(int slot, PageGrid& grid) {
  return {slot, [&grid](Archive& ar) { grid.Store(ar); },
          [&grid](Archive& ar) -> std::function<void()> {
            PageGrid read = grid;
            read.Load(ar);
            return [&grid, read] { grid = read; };
          }};
}

PreferenceBlockSection TextAppearanceSection(int slot, TextAppearance& appearance) {
  // Both lambdas must name the fields in the same order: two 32-bit colours, then the font.
  // Nothing stored marks the fields, so a swap on one side would exchange the colours without an
  // error.
  return {slot,
          [&appearance](Archive& ar) {
            ar.WriteInt32(appearance.backgroundColor);
            ar.WriteInt32(appearance.fontColor);
            WriteFont(ar, appearance.font);
          },
          [&appearance](Archive& ar) -> std::function<void()> {
            TextAppearance read = appearance;
            read.backgroundColor = ar.ReadInt32();
            read.fontColor = ar.ReadInt32();
            read.font = ReadFont(ar, appearance.font);
            return [&appearance, read] { appearance = read; };
          }};
}

}  // namespace

void WritePreferenceBlock(Archive& ar, qint32 preferenceVersion, const std::vector<PreferenceBlockSection>& sections) {
  const qint64 start = ar.GetPosition();
  Header header;
  header.fill(kAbsentSlot);
  header[kSlotFileVersion] = GetFileVersion();
  header[kSlotPreferenceVersion] = preferenceVersion;
  // This first header has every section slot at -1 and reserves 256 bytes; the sections start
  // right behind it. With the block at position 0 the first section lands at 256, and its slot
  // later holds 256.
  WriteHeader(ar, header);
  for (const PreferenceBlockSection& section : SortedBySlot(sections)) {
    if (!IsSectionSlot(section.slot)) continue;
    ar.Flush();
    // The slot takes the position in the whole archive, not the distance from the block's start: a
    // block begun at 1000 has its first section at 1256. The position must fit 32 bits.
    header[static_cast<std::size_t>(section.slot)] = static_cast<qint32>(ar.GetPosition());
    section.write(ar);
  }
  ar.Flush();
  const qint64 end = ar.GetPosition();
  // Goes back to write the final positions over the reserved header, then returns to the end so
  // that a further block can follow.
  ar.Seek(start);
  WriteHeader(ar, header);
  ar.Flush();
  ar.Seek(end);
}

void ReadPreferenceBlock(Archive& ar, qint32& preferenceVersion, const std::vector<PreferenceBlockSection>& sections) {
  Header header;
  for (qint32& slot : header) slot = ar.ReadInt32();

  FileVersionGuard version;
  // Set before any section is read, because the section readers follow the current file version. A
  // slot of -1 leaves the version that was current.
  if (header[kSlotFileVersion] != kAbsentSlot) SetFileVersion(header[kSlotFileVersion]);

  std::vector<std::function<void()>> commits;
  for (const PreferenceBlockSection& section : SortedBySlot(sections)) {
    if (!IsSectionSlot(section.slot)) continue;
    const qint32 offset = header[static_cast<std::size_t>(section.slot)];
    if (offset == kAbsentSlot) continue;
    // Seeking, rather than reading on, passes over stored sections that this list does not know.
    ar.Seek(offset);
    commits.push_back(section.read(ar));
  }

  // Nothing is read from the archive after this point, so the new file version stays, and the
  // preference version and the copies are put in place with it.
  version.Keep();
  if (header[kSlotPreferenceVersion] != kAbsentSlot) preferenceVersion = header[kSlotPreferenceVersion];
  for (const auto& commit : commits) commit();
}

std::vector<PreferenceBlockSection> ObjectDefaultsSections() {
  return {
      RecordSection(kSlotModelProperties, DefaultModelProperties()),
      RecordSection(kSlotDefaultFormats, GetDefaultFormats()),
      RecordSection(kSlotFreeBoxFormat, DefaultFreeShapeFormat()),
      RecordSection(kSlotConnectorLineFormat, DefaultLineFormat()),
      RecordSection(kSlotGotoLineFormat, DefaultGotoLineFormat()),
      RecordSection(kSlotFreeLineFormat, DefaultFreeLineFormat()),
      RecordSection(kSlotFreePolygonFormat, DefaultFreePolygonFormat()),
      RecordSection(kSlotDeploymentTableFormat, DefaultDeploymentHeaderFormat()),
      PageGridSection(kSlotPageGrid, DefaultPageGrid()),
      RecordSection(kSlotDefaultBoxTexts, DefaultBoxTexts::Global()),
  };
}

std::vector<PreferenceBlockSection> ViewAppearanceSections(Preferences& preferences) {
  EditorAppearance& editor = preferences.editor;
  AnalysisPreferences& analysis = preferences.analysis;
  return {
      {kSlotEditorAppearance,
       [&editor](Archive& ar) {
         ar.WriteInt32(editor.assignStartStop);
         ar.WriteInt32(editor.activateMacros);
         ar.WriteInt32(editor.backgroundColor);
         ar.WriteInt32(editor.fontColor);
         WriteFont(ar, editor.font);
       },
       [&editor](Archive& ar) -> std::function<void()> {
         EditorAppearance read = editor;
         read.assignStartStop = ar.ReadInt32();
         read.activateMacros = ar.ReadInt32();
         read.backgroundColor = ar.ReadInt32();
         read.fontColor = ar.ReadInt32();
         read.font = ReadFont(ar, editor.font);
         return [&editor, read] { editor = read; };
       }},
      TextAppearanceSection(kSlotGridAppearance, preferences.grid),
      TextAppearanceSection(kSlotNotesAppearance, preferences.notes),
      {kSlotAnalysisColors,
       [&analysis](Archive& ar) {
         ar.WriteInt32(analysis.boxColor);
         ar.WriteInt32(analysis.pathColor);
         ar.WriteInt32(analysis.delay);
       },
       [&analysis](Archive& ar) -> std::function<void()> {
         const qint32 boxColor = ar.ReadInt32();
         const qint32 pathColor = ar.ReadInt32();
         const qint32 delay = ar.ReadInt32();
         return [&analysis, boxColor, pathColor, delay] {
           analysis.boxColor = boxColor;
           analysis.pathColor = pathColor;
           // An unacceptable delay is dropped on its own; the two colours beside it are still
           // taken.
           if (IsValidAnimationDelay(delay)) analysis.delay = delay;
         };
       }},
  };
}

void WriteObjectDefaults(Archive& ar, qint32 preferenceVersion) {
  WritePreferenceBlock(ar, preferenceVersion, ObjectDefaultsSections());
}

void ReadObjectDefaults(Archive& ar, qint32& preferenceVersion) {
  ReadPreferenceBlock(ar, preferenceVersion, ObjectDefaultsSections());
}

void WriteViewAppearance(Archive& ar, Preferences& preferences, qint32 preferenceVersion) {
  WritePreferenceBlock(ar, preferenceVersion, ViewAppearanceSections(preferences));
}

void ReadViewAppearance(Archive& ar, Preferences& preferences, qint32& preferenceVersion) {
  ReadPreferenceBlock(ar, preferenceVersion, ViewAppearanceSections(preferences));
}

}  // namespace vorrel
