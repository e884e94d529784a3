#pragma once

// What a box shows as its text: a list of item codes (box text, notes,
// separator, data fields, attachments) and the font, colour and alignment of
// the composed text.

#include <QtGlobal>

#include <vector>

namespace vorrel {

class Archive;

class BoxDisplayList {
 public:
  // Item codes; 10 + i shows data field i, 50 + i attachment i.
  static constexpr quint8 kBoxText = 1;
  static constexpr quint8 kNotes = 2;
  static constexpr quint8 kSeparator = 3;
  static constexpr quint8 kFirstDataField = 10;
  static constexpr quint8 kLastDataField = 49;
  static constexpr quint8 kFirstAttachment = 50;
  static constexpr quint8 kRemoved = 255;
  // The first version that stores font index, text colour and alignment.
  static constexpr int kTextFormatVersion = 6314;
  // The count is stored as 16 bits.
  static constexpr int kMaxCount = 32767;

  BoxDisplayList() { SetDefault(); }

  // One code, the box text, with field names shown, font 0, black, left.
  void SetDefault();
  // n zeroed codes; none when n is not positive.
  void SetSize(int n);
  void Free() { m_codes.clear(); }
  void CopyFrom(const BoxDisplayList& other) { *this = other; }
  void SetAt(int i, quint8 code);
  // Copies the other list when it differs; 1 when it did (or when both are
  // empty), else 0.
  int Assign(const BoxDisplayList& other);
  bool Equals(const BoxDisplayList& other) const { return *this == other; }

  int GetCount() const { return static_cast<int>(m_codes.size()); }
  quint8 GetAt(int i) const { return m_codes.at(static_cast<std::size_t>(i)); }
  const std::vector<quint8>& GetCodes() const { return m_codes; }
  quint8 GetShowFieldNames() const { return m_showFieldNames; }
  void SetShowFieldNames(quint8 on) { m_showFieldNames = on; }
  qint16 GetFontIndex() const { return m_fontIndex; }
  void SetFontIndex(qint16 index) { m_fontIndex = index; }
  quint8 GetTextColor() const { return m_textColor; }
  void SetTextColor(quint8 color) { m_textColor = color; }
  // 0 left, 2 right, anything else centred.
  quint8 GetAlignment() const { return m_alignment; }
  void SetAlignment(quint8 alignment) { m_alignment = alignment; }

  void Write(Archive& ar) const;
  // Documents before the text-format version keep this list's font index,
  // text colour and alignment.
  void Read(Archive& ar);

  friend bool operator==(const BoxDisplayList&, const BoxDisplayList&) = default;

 private:
  std::vector<quint8> m_codes;
  quint8 m_showFieldNames = 1;
  qint16 m_fontIndex = 0;
  quint8 m_textColor = 40;
  quint8 m_alignment = 0;
};

}  // namespace vorrel
