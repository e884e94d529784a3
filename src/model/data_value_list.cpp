/*
 * Maintains the ordered data values of one box: number, text and flag, with edits by position,
 * reordering, reformatting and archive transfer. The position of a value is what ties it to the
 * positions, mappings and fields that callers pass in, so every edit must keep the intended order.
 * Positions count from 0, except in RemoveAt, where they count from 1. Writing uses the current
 * layout, while reading follows the file version.
 */
#include "model/data_value_list.h"

#include "document/file_version.h"
#include "model/value_text.h"
#include "platform/archive.h"

#include <algorithm>
#include <numeric>

namespace vorrel {

// Values already here stay, and only number and text are carried over, not the flag or field name.
void DataValueList::CopyFrom(const DataValueList& other) {
  for (const DataValue& value : other.m_values) Add(DataValue(value.GetNumber(), value.GetText()));
}

int DataValueList::GetNumbers(QList<double>& numbers) const {
  numbers.clear();
  numbers.reserve(GetCount());
  for (const DataValue& value : m_values) numbers.append(value.GetNumber());
  return GetCount();
}

// An out-of-range position is clamped: 9 in a list of three values inserts at the end, -1 at the
// front.
void DataValueList::InsertNumber(int position, double number) {
  const int at = std::clamp(position, 0, GetCount());
  m_values.insert(m_values.begin() + at, DataValue(number));
}

// Position 1 removes the first value; 0 or one past the count does nothing.
void DataValueList::RemoveAt(int position) {
  if (position >= 1 && position <= GetCount()) m_values.erase(m_values.begin() + (position - 1));
}

// The result follows the order of positions, not of the list: 2, 0, 2, 7 on A, B, C leaves C, A.
// The taken marks matter because a value is moved out when kept, and a repeated position would
// fetch an emptied one.
void DataValueList::KeepOnly(const QList<int>& positions) {
  std::vector<bool> taken(m_values.size(), false);
  std::vector<DataValue> kept;
  for (int p : positions) {
    if (p < 0 || p >= GetCount() || taken[static_cast<std::size_t>(p)]) continue;
    taken[static_cast<std::size_t>(p)] = true;
    kept.push_back(std::move(m_values[static_cast<std::size_t>(p)]));
  }
  m_values = std::move(kept);
}

void DataValueList::AddNumbers(const QList<ValueText>& values) {
  for (const ValueText& v : values) Add(DataValue(v.m_number, v.m_text));
}

// Entry i of mapping names the old position whose number and text new value i takes over. With
// mapping 1, -1 the first new value gets the second old one's content and the second keeps its
// own. The old values are set aside first, so every entry refers to the list as it was.
void DataValueList::ReplaceAll(const QList<ValueText>& values, const QList<int>& mapping) {
  std::vector<DataValue> old = std::move(m_values);
  m_values.clear();
  AddNumbers(values);
  const int n = std::min(GetCount(), static_cast<int>(mapping.size()));
  for (int i = 0; i < n; ++i) {
    const int m = mapping[i];
    // A mapping entry that names no old value leaves the new value alone.
    if (m < 0 || m >= static_cast<int>(old.size())) continue;
    m_values[static_cast<std::size_t>(i)].SetNumber(old[static_cast<std::size_t>(m)].GetNumber());
    m_values[static_cast<std::size_t>(i)].SetText(old[static_cast<std::size_t>(m)].GetText());
  }
}

// numbers[i] is the sort key of value i, not the position to fetch from: 2, 0, 1 on A, B, C gives
// B, C, A.
void DataValueList::Renumber(const QList<int>& numbers) {
  // Values past the end of the array keep their place as their number. A
  // stable sort gives the permutation's order and stays sound when the
  // numbers are not one.
  std::vector<int> key(m_values.size());
  std::iota(key.begin(), key.end(), 0);
  const std::size_t n = std::min(key.size(), static_cast<std::size_t>(numbers.size()));
  for (std::size_t i = 0; i < n; ++i) key[i] = numbers[static_cast<qsizetype>(i)];
  std::vector<std::size_t> order(m_values.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
  std::vector<DataValue> sorted;
  sorted.reserve(m_values.size());
  for (std::size_t i : order) sorted.push_back(std::move(m_values[i]));
  m_values = std::move(sorted);
}

void DataValueList::Reformat(const std::vector<DataFieldValue>& fields, const ValueFormatter& formatter) {
  const std::size_t n = std::min(m_values.size(), fields.size());
  for (std::size_t i = 0; i < n; ++i) {
    DataValue& value = m_values[i];
    const DataFieldValue& field = fields[i];
    // Values and fields are paired by position, and the name must agree too, so a value is not
    // overwritten from another field.
    if (value.GetFieldName() != field.m_name) continue;
    const double number = formatter.ParseValue(field.m_kind, field.m_valueText);
    value.SetNumber(number);
    value.SetText(formatter.FormatValue(number, field.m_kind));
  }
}

void DataValueList::Write(Archive& ar) const {
  ar.WriteInt32(GetCount());
  for (const DataValue& value : m_values) {
    ar.WriteDouble(value.GetNumber());
    ar.WriteUInt8(value.GetFlag());
    ar.WriteCountedString(value.GetText());
  }
}

// Read values join those already in the list. The flag and the text are read only from versions
// that store them, in the order Write puts them.
void DataValueList::Read(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  // The count is checked before it sizes the reservation; each value takes at least the eight
  // bytes of its number.
  ar.CheckCount(n, sizeof(double));
  const int version = GetFileVersion();
  m_values.reserve(m_values.size() + static_cast<std::size_t>(n));
  for (qint32 i = 0; i < n; ++i) {
    DataValue value(ar.ReadDouble());
    if (version >= kFlagVersion) value.SetFlag(ar.ReadUInt8());
    if (version >= kTextVersion) value.SetText(ar.ReadCountedString());
    Add(std::move(value));
  }
}

}  // namespace vorrel
