#pragma once

// The attachments of a box: documents, programs, web addresses and bookmarks
// that the user launches from the box. Each entry is the attachment, its
// parameters and its description, in that order.

#include "engine/model/string_triple.h"

#include <QString>

#include <vector>

namespace vorrel {

class Archive;

class AttachmentList {
 public:
  // Field numbers of GetField and SetField.
  enum FieldNumber { kAttachmentField = 0, kParametersField = 1, kDescriptionField = 2 };

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  bool IsEmpty() const { return m_entries.empty(); }
  const std::vector<StringTriple>& GetEntries() const { return m_entries; }

  // Empty for an index outside the list or another field number.
  QString GetField(int index, int field) const;
  // False, and nothing copied, for an index outside the list.
  bool GetAt(int index, StringTriple& out) const;
  // Position -1 appends; a position beyond the end fills the gap with empty
  // entries. Positions below -1 insert nothing.
  bool Insert(const QString& attachment, const QString& parameters, const QString& description, int position = -1);
  bool InsertEntry(const StringTriple& entry, int position = -1);
  // -1 removes every entry; false, and nothing removed, for another position
  // outside the list.
  bool Remove(int position);
  bool SetField(int index, const QString& text, int field);
  void Copy(const AttachmentList& other) { m_entries = other.m_entries; }

  // int32 count, then the three strings of each entry.
  void Write(Archive& ar) const;
  // Appends the stored entries.
  void Read(Archive& ar);
  // Appends the entries of the one-text form of older documents:
  // "attachment&&&parameters&&&description&&&" entries separated by ";",
  // with "NONE" for an empty parameter or description.
  bool LoadFromText(const QString& text);

  friend bool operator==(const AttachmentList&, const AttachmentList&) = default;

 private:
  std::vector<StringTriple> m_entries;
};

}  // namespace vorrel
