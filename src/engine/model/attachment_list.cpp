/*
 * Keeps an ordered list of attachments, each a triple of attachment, parameters and description,
 * addressed by position and field number. Entries come from single edits, from the archive or from
 * a text. Both Read and LoadFromText append to what is there, so a caller wanting just the new
 * entries starts with an empty list.
 */
#include "engine/model/attachment_list.h"

#include "engine/platform/archive.h"
#include "engine/util/word_attachments.h"

namespace vorrel {

namespace {
const QString kNoAttachmentMarker = QStringLiteral("NONE");
// Three empty strings: the least an entry takes in the stream.
constexpr int kMinEntrySize = 12;

// Turns the marker for an absent value into an empty string; the comparison is case-sensitive.
QString EmptyForNone(const QString& text) { return text == kNoAttachmentMarker ? QString() : text; }
}  // namespace

// A bad index and an unknown field both give an empty string, just like an empty field; GetAt
// tells a bad index apart by its result.
QString AttachmentList::GetField(int index, int field) const {
  if (index < 0 || index >= GetCount()) return {};
  const StringTriple& entry = m_entries[static_cast<std::size_t>(index)];
  switch (field) {
    case kAttachmentField:
      return entry.GetFirst();
    case kParametersField:
      return entry.GetSecond();
    case kDescriptionField:
      return entry.GetThird();
    default:
      return {};
  }
}

bool AttachmentList::GetAt(int index, StringTriple& out) const {
  if (index < 0 || index >= GetCount()) return false;
  out = m_entries[static_cast<std::size_t>(index)];
  return true;
}

bool AttachmentList::Insert(const QString& attachment, const QString& parameters, const QString& description,
                            int position) {
  return InsertEntry(StringTriple(attachment, parameters, description), position);
}

// Position -1 appends, and positions below that add nothing; the result is true in each case.
bool AttachmentList::InsertEntry(const StringTriple& entry, int position) {
  if (position == -1) {
    m_entries.push_back(entry);
  } else if (position >= 0) {
    // Fills the gap with default entries: with 2 entries and position 5 the list grows to 5, and
    // the new entry becomes the sixth. A position equal to the count needs no filling.
    if (position > GetCount()) m_entries.resize(static_cast<std::size_t>(position));
    m_entries.insert(m_entries.begin() + position, entry);
  }
  return true;
}

// Here -1 empties the whole list, while for InsertEntry it means the end.
bool AttachmentList::Remove(int position) {
  if (position == -1) {
    m_entries.clear();
    return true;
  }
  if (position < 0 || position >= GetCount()) return false;
  m_entries.erase(m_entries.begin() + position);
  return true;
}

bool AttachmentList::SetField(int index, const QString& text, int field) {
  if (index < 0 || index >= GetCount()) return false;
  StringTriple& entry = m_entries[static_cast<std::size_t>(index)];
  switch (field) {
    case kAttachmentField:
      entry.SetFirst(text);
      break;
    case kParametersField:
      entry.SetSecond(text);
      break;
    case kDescriptionField:
      entry.SetThird(text);
      break;
    // An unknown field changes nothing, yet the result is true because the index was valid.
    default:
      break;
  }
  return true;
}

void AttachmentList::Write(Archive& ar) const {
  ar.WriteInt32(GetCount());
  for (const StringTriple& entry : m_entries) {
    ar.WriteCountedString(entry.GetFirst());
    ar.WriteCountedString(entry.GetSecond());
    ar.WriteCountedString(entry.GetThird());
  }
}

void AttachmentList::Read(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  if (n <= 0) return;
  // The count comes from the stream, so it is checked against the least entry size before the loop
  // relies on it.
  ar.CheckCount(n, kMinEntrySize);
  for (qint32 i = 0; i < n; ++i) {
    // Separate locals fix the order of the three reads, which must follow Write; as arguments of
    // one call they could run in another order.
    QString attachment = ar.ReadCountedString();
    QString parameters = ar.ReadCountedString();
    QString description = ar.ReadCountedString();
    m_entries.emplace_back(std::move(attachment), std::move(parameters), std::move(description));
  }
}

bool AttachmentList::LoadFromText(const QString& text) {
  QStringList names;
  QStringList parameters;
  QStringList descriptions;
  ParseAttachmentList(text, &names, &parameters, &descriptions);
  // Relies on the parser giving the three lists equal length, as the index is bounded by the names
  // alone. The names are taken as they are, without the marker test.
  for (qsizetype i = 0; i < names.size(); ++i)
    m_entries.emplace_back(names[i], EmptyForNone(parameters[i]), EmptyForNone(descriptions[i]));
  return true;
}

}  // namespace vorrel
