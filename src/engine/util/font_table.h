#pragma once

// The fonts of one layer. Objects never hold a font themselves: their text
// format names a font by its position in the layer's table. The table is
// stored as one section of every layer.

#include "engine/platform/log_font.h"
#include "engine/util/list_element.h"
#include "engine/util/object_list_base.h"

#include <optional>

namespace vorrel {

class Archive;

// Stored sizes of one font record: the current form and the form of
// documents up to version 6324, whose face name is 8-bit text.
constexpr int kLogFontRecordSize = 92;
constexpr int kOldLogFontRecordSize = 60;
constexpr int kLastOldLogFontVersion = 6324;
// Face names hold at most this many characters before their terminating zero.
constexpr int kMaxFaceNameLength = 31;

// String id of the face name of the default table entries.
constexpr int kDefaultFontFaceStringId = 6068;

// The program's default font: 8 points, normal weight, the system character
// set, draft quality, no face name.
void InitDefaultLogFont(LogFont& font);

// One record in the 92-byte form.
void WriteLogFont(Archive& ar, const LogFont& font);
// One record in the form the current file version dictates.
void ReadLogFont(Archive& ar, LogFont& font);

// The fonts compared as the table finds them: sizes, angles, weight, the
// three style bytes, character set and the exact face name. Precision,
// quality and pitch do not count.
bool IsSameFont(const LogFont& a, const LogFont& b);

class FontEntry : public ListElement {
 public:
  FontEntry() = default;
  explicit FontEntry(const LogFont& font) { SetLogFont(font); }

  void SetLogFont(const LogFont& font);
  // The font, or null for an entry that has none yet.
  const LogFont* GetFont() const { return m_font ? &*m_font : nullptr; }
  // The font's record; all zero for an entry without a font.
  LogFont GetLogFont() const { return m_font.value_or(LogFont{}); }
  void ClearOrientation();

 private:
  std::optional<LogFont> m_font;
};

class FontTable : public ObjectListBase {
 public:
  FontTable();
  ~FontTable() override;

  void RemoveAll() override;

  // Position of the first entry with the same font, else -1.
  int Find(const LogFont& font) const;
  // The position of an equal entry, or of a new entry appended for it.
  int Add(const LogFont& font);
  int FindOrAdd(const LogFont& font) { return Add(font); }
  // An index outside the table gives entry 0; null for an empty table or an
  // entry without a font.
  const LogFont* GetFont(int index);
  // With the same clamping; the default font for an empty table.
  LogFont GetLogFont(int index);
  FontEntry* GetEntry(int index);

  // Entry "Arial" at 8 points, then at 18 points.
  void AddDefaults();
  void ClearOrientations();

  // int32 count, then one 92-byte record per entry.
  void Write(Archive& ar);
  // A section without fonts gives the two default entries.
  void Read(Archive& ar);
};

}  // namespace vorrel
