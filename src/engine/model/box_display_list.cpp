/*
 * Fills, compares and stores the display codes of a box with their text settings. Write and Read
 * go through the fields in the same order, which must stay the same in both, and Read takes the
 * last three only from files new enough to hold them. SetSize caps the count at what 16 bits can
 * store.
 */
#include "engine/model/box_display_list.h"

#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"

#include <algorithm>

namespace vorrel {

namespace {
constexpr quint8 kBlack = 40;
}  // namespace

void BoxDisplayList::SetDefault() {
  m_codes.assign(1, kBoxText);
  m_showFieldNames = 1;
  m_fontIndex = 0;
  m_textColor = kBlack;
  m_alignment = 0;
}

void BoxDisplayList::SetSize(int n) {
  m_codes.clear();
  if (n > 0) m_codes.assign(static_cast<std::size_t>(std::min(n, kMaxCount)), 0);
}

void BoxDisplayList::SetAt(int i, quint8 code) {
  if (i >= 0 && i < GetCount()) m_codes[static_cast<std::size_t>(i)] = code;
}

int BoxDisplayList::Assign(const BoxDisplayList& other) {
  if (*this != other) {
    CopyFrom(other);
    return 1;
  }
  // Both lists are equal here, so an empty one means that both are empty.
  if (GetCount() == 0) {
    Free();
    return 1;
  }
  return 0;
}

void BoxDisplayList::Write(Archive& ar) const {
  ar.WriteUInt8(m_showFieldNames);
  ar.WriteInt16(static_cast<qint16>(GetCount()));
  if (!m_codes.empty()) ar.WriteRaw(m_codes.data(), GetCount());
  ar.WriteInt16(m_fontIndex);
  ar.WriteUInt8(m_textColor);
  ar.WriteUInt8(m_alignment);
}

void BoxDisplayList::Read(Archive& ar) {
  m_showFieldNames = ar.ReadUInt8();
  const qint16 n = ar.ReadInt16();
  // A count that is not positive stores no codes: the list is empty.
  ar.CheckCount(std::max<qint16>(n, 0), 1);
  // The list must have its n bytes before ReadRaw fills them. A 16-bit n cannot exceed the cap in
  // SetSize.
  SetSize(n);
  if (n > 0) ar.ReadRaw(m_codes.data(), n);
  if (GetFileVersion() >= kTextFormatVersion) {
    m_fontIndex = ar.ReadInt16();
    m_textColor = ar.ReadUInt8();
    m_alignment = ar.ReadUInt8();
  }
}

}  // namespace vorrel
