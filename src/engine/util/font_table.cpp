/*
 * Holds a list of distinct fonts that are referred to by position, and reads and writes it in an
 * archive. Find and the archive methods walk the linked list, while GetEntry uses the index array,
 * so the methods that add entries rebuild that array before they return. Reading depends on the
 * file version, which sets the width of the stored face name.
 */
#include "engine/util/font_table.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/geometry.h"
#include "engine/platform/string_table.h"
#include "engine/platform/western_code_page.h"


namespace vorrel {

namespace {

constexpr int kNormalWeight = 400;
constexpr quint8 kSystemCharSet = 0;
constexpr quint8 kDraftQuality = 1;
constexpr int kScreenDpi = 96;
constexpr int kFontPointsPerInch = 72;
constexpr int kDefaultPointSize = 8;
constexpr int kLargeDefaultPointSize = 18;
constexpr int kFaceNameUnits = 32;

// Negative because a LOGFONT height below zero means character height rather than cell height. 18
// points give -(18 * 96 / 72) = -24.
int HeightForPoints(int points) { return -MulDiv(points, kScreenDpi, kFontPointsPerInch); }

// Cuts at the first zero character and then at the length limit, so that names which are stored
// alike also compare alike.
QString LimitFaceName(QString face) {
  const qsizetype zero = face.indexOf(QChar(0));
  if (zero >= 0) face.truncate(zero);
  if (face.size() > kMaxFaceNameLength) face.truncate(kMaxFaceNameLength);
  return face;
}

}  // namespace

void InitDefaultLogFont(LogFont& font) {
  font = LogFont{};
  font.height = HeightForPoints(kDefaultPointSize);
  font.weight = kNormalWeight;
  font.charSet = kSystemCharSet;
  font.quality = kDraftQuality;
}

// The order and widths are the file format: five 32-bit values, eight bytes and 32 UTF-16 units,
// 20 + 8 + 64 = 92 bytes. ReadLogFont must mirror any change.
void WriteLogFont(Archive& ar, const LogFont& font) {
  ar.WriteInt32(font.height);
  ar.WriteInt32(font.width);
  ar.WriteInt32(font.escapement);
  ar.WriteInt32(font.orientation);
  ar.WriteInt32(font.weight);
  for (quint8 b : {font.italic, font.underline, font.strikeOut, font.charSet, font.outPrecision,
                   font.clipPrecision, font.quality, font.pitchAndFamily}) {
    ar.WriteUInt8(b);
  }
  const QString face = LimitFaceName(font.faceName);
  // Pads with zeros to the full 32 units, which keeps the record size fixed.
  for (int i = 0; i < kFaceNameUnits; ++i) ar.WriteUInt16(i < face.size() ? face[i].unicode() : 0);
}

void ReadLogFont(Archive& ar, LogFont& font) {
  // Filled separately and moved into font at the end, so the caller's font changes only once the
  // whole record is read.
  LogFont read;
  read.height = ar.ReadInt32();
  read.width = ar.ReadInt32();
  read.escapement = ar.ReadInt32();
  read.orientation = ar.ReadInt32();
  read.weight = ar.ReadInt32();
  for (quint8* b : {&read.italic, &read.underline, &read.strikeOut, &read.charSet, &read.outPrecision,
                    &read.clipPrecision, &read.quality, &read.pitchAndFamily}) {
    *b = ar.ReadUInt8();
  }
  if (GetFileVersion() > kLastOldLogFontVersion) {
    QString face;
    // Reads the 32 units even past a terminating zero, since the next record starts after them.
    for (int i = 0; i < kFaceNameUnits; ++i) face += QChar(ar.ReadUInt16());
    read.faceName = LimitFaceName(face);
  } else {
    // Older files store the face as 32 single bytes, which makes the record 60 bytes. It is cut at
    // the zero before decoding, so padding never becomes text.
    QByteArray bytes = ar.ReadBytes(kFaceNameUnits);
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    read.faceName = LimitFaceName(DecodeWesternCodePage(bytes));
  }
  font = std::move(read);
}

// Output and clip precision, quality, and pitch and family don't count, so Find may return an
// entry that differs from the wanted font in those. Face names compare with regard to case.
bool IsSameFont(const LogFont& a, const LogFont& b) {
  return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
         a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
         a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
         a.faceName == b.faceName;
}

void FontEntry::SetLogFont(const LogFont& font) {
  LogFont made = font;
  made.faceName = LimitFaceName(made.faceName);
  m_font = std::move(made);
}

void FontEntry::ClearOrientation() {
  // An entry created without a font has nothing to clear.
  if (m_font) m_font->orientation = 0;
}

FontTable::FontTable() { UseIndexArray(); }

FontTable::~FontTable() { RemoveAll(); }

void FontTable::RemoveAll() { ObjectListBase::RemoveAll(); }

int FontTable::Find(const LogFont& font) const {
  int position = 0;
  for (const ListElement* e = GetFirst(); e; e = e->GetNext(), ++position) {
    if (IsSameFont(static_cast<const FontEntry*>(e)->GetLogFont(), font)) return position;
  }
  return -1;
}

// Returns the position of an equal font if there is one, so adding twice yields the same index.
// Otherwise the new entry goes last, and the rebuilt index lets GetEntry reach it at once.
int FontTable::Add(const LogFont& font) {
  const int found = Find(font);
  if (found >= 0) return found;
  ObjectListBase::Add(new FontEntry(font));
  RebuildIndex(0);
  return GetCount() - 1;
}

FontEntry* FontTable::GetEntry(int index) {
  const auto& entries = GetIndexArray();
  if (entries.empty()) return nullptr;
  // An index outside the table falls back to the first font, so the result is null only for an
  // empty table.
  if (index < 0 || index >= static_cast<int>(entries.size())) index = 0;
  return static_cast<FontEntry*>(entries[static_cast<std::size_t>(index)]);
}

const LogFont* FontTable::GetFont(int index) {
  const FontEntry* entry = GetEntry(index);
  return entry ? entry->GetFont() : nullptr;
}

// Gives a copy, and the default font for an empty table, so callers need no null check here.
LogFont FontTable::GetLogFont(int index) {
  if (const FontEntry* entry = GetEntry(index)) return entry->GetLogFont();
  LogFont font;
  InitDefaultLogFont(font);
  return font;
}

// Adds two entries with the same face, 8 and then 18 points, without looking for duplicates or
// emptying the table; Read empties it first.
void FontTable::AddDefaults() {
  LogFont font;
  InitDefaultLogFont(font);
  font.faceName = LoadResourceString(kDefaultFontFaceStringId);
  ObjectListBase::Add(new FontEntry(font));
  font.height = HeightForPoints(kLargeDefaultPointSize);
  ObjectListBase::Add(new FontEntry(font));
  RebuildIndex(0);
}

void FontTable::ClearOrientations() {
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) static_cast<FontEntry*>(e)->ClearOrientation();
}

void FontTable::Write(Archive& ar) {
  RebuildIndex(0);
  ar.WriteInt32(GetCount());
  for (const ListElement* e = GetFirst(); e; e = e->GetNext()) {
    WriteLogFont(ar, static_cast<const FontEntry*>(e)->GetLogFont());
  }
}

void FontTable::Read(Archive& ar) {
  const qint32 count = ar.ReadInt32();
  RemoveAll();
  // A stored table without fonts gets the defaults, so that position 0 exists after reading.
  if (count <= 0) {
    AddDefaults();
    return;
  }
  const int recordSize = GetFileVersion() > kLastOldLogFontVersion ? kLogFontRecordSize : kOldLogFontRecordSize;
  // The count comes from the file, so it is checked against the record size for this version
  // before any entries are created.
  ar.CheckCount(count, recordSize);
  for (qint32 i = 0; i < count; ++i) ObjectListBase::Add(new FontEntry);
  // Fills the new entries in list order, which keeps the stored positions valid. Equal fonts
  // aren't merged, as that would shift the later ones.
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    LogFont font;
    ReadLogFont(ar, font);
    static_cast<FontEntry*>(e)->SetLogFont(font);
  }
  RebuildIndex(0);
}

}  // namespace vorrel
