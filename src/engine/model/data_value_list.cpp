/*
 * Keeps one box's data values as a chain of heap elements that the list owns, with the order in
 * the chain as the link to the layer's fields. Editing methods relink, delete or rebuild elements
 * and then mostly renumber them, because the positions stored in the elements go stale when the
 * chain changes. Writing and reading share one record layout, whose flag and text depend on the
 * file version.
 */
#include "engine/model/data_value_list.h"

#include "engine/model/value_text.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace vorrel {

DataValue::DataValue(const DataValue& other)
    : ListElement(), m_number(other.m_number), m_text(other.m_text), m_flag(other.m_flag),
      m_fieldName(other.m_fieldName) {}

// Only the two strings are moved out; the source keeps its links, number and flag, so it stays a
// valid element of its list.
DataValue::DataValue(DataValue&& other) noexcept
    : ListElement(), m_number(other.m_number), m_text(std::move(other.m_text)), m_flag(other.m_flag),
      m_fieldName(std::move(other.m_fieldName)) {}

DataValue& DataValue::operator=(const DataValue& other) {
  m_number = other.m_number;
  m_text = other.m_text;
  m_flag = other.m_flag;
  m_fieldName = other.m_fieldName;
  return *this;
}

DataValueList::DataValueList(DataValueList&& other) noexcept { TakeOverFrom(other); }

DataValueList& DataValueList::operator=(DataValueList&& other) noexcept {
  if (this != &other) {
    RemoveAll();
    TakeOverFrom(other);
  }
  return *this;
}

// The first call swaps a null chain into other and hands back its elements. The second call's
// result is dropped, so this list must be empty beforehand, which is why the move assignment runs
// RemoveAll first.
void DataValueList::TakeOverFrom(DataValueList& other) {
  ListElement* chain = other.AdoptChain(nullptr);
  if (chain) AdoptChain(chain);
}

DataValue* DataValueList::At(int i) const {
  // A negative index starts from null and so ends in the same exception as one past the end.
  ListElement* e = i < 0 ? nullptr : GetFirst();
  for (; e && i > 0; --i) e = e->GetNext();
  if (!e) throw std::out_of_range("no data value at this position");
  return static_cast<DataValue*>(e);
}

DataValue& DataValueList::GetAt(int i) { return *At(i); }

const DataValue& DataValueList::GetAt(int i) const { return *At(i); }

void DataValueList::Add(DataValue value) { ObjectListBase::Add(new DataValue(std::move(value))); }

// Flags and field names are not carried over; the new values have flag 0 and no field name.
void DataValueList::CopyFrom(const DataValueList& other) {
  other.ForEachValue([this](const DataValue& value) { Add(DataValue(value.GetNumber(), value.GetText())); });
}

int DataValueList::GetNumbers(QList<double>& numbers) const {
  // The list keeps its room from the last call; counting the values first
  // would walk them twice.
  numbers.clear();
  ForEachValue([&numbers](const DataValue& value) { numbers.append(value.GetNumber()); });
  return static_cast<int>(numbers.size());
}

void DataValueList::InsertNumber(int position, double number) {
  InsertAt(position, new DataValue(number));
  RenumberObjects();
}

void DataValueList::RemoveAt(int position) {
  // The range check keeps At from throwing; position 1 deletes the value at index 0.
  if (position >= 1 && position <= GetCount()) delete At(position - 1);
  RenumberObjects();
}

void DataValueList::KeepOnly(const QList<int>& positions) {
  RenumberObjects();
  std::vector<ListElement*> kept;
  for (int p : positions) {
    // A position listed twice finds its value already taken out.
    ListElement* e = GetFirst();
    while (e && e->GetPosition() != p) e = e->GetNext();
    // Unlinking saves the value from the RemoveAll below, and the order of positions becomes the
    // new order: 2 before 1 puts value 2 ahead of value 1.
    if (e) kept.push_back(Unlink(e));
  }
  RemoveAll();
  for (ListElement* e : kept) ObjectListBase::Add(e);
}

void DataValueList::AddNumbers(const QList<ValueText>& values) {
  for (const ValueText& v : values) Add(DataValue(v.m_number, v.m_text));
}

void DataValueList::ReplaceAll(const QList<ValueText>& values, const QList<int>& mapping) {
  // The old values are held here until the end, since one may be read for several mapping entries.
  // With old values a, b and mapping {1, -1, 0}, the new list holds b, the second initial value,
  // a. Flags are not carried over.
  std::vector<std::unique_ptr<DataValue>> old;
  while (ListElement* e = GetFirst()) old.emplace_back(static_cast<DataValue*>(Unlink(e)));
  Clear();
  AddNumbers(values);
  int i = 0;
  for (ListElement* e = GetFirst(); e && i < mapping.size(); e = e->GetNext(), ++i) {
    const int m = mapping[i];
    // A mapping entry that names no old value leaves the new value alone.
    if (m < 0 || m >= static_cast<int>(old.size())) continue;
    auto* value = static_cast<DataValue*>(e);
    value->SetNumber(old[static_cast<std::size_t>(m)]->GetNumber());
    value->SetText(old[static_cast<std::size_t>(m)]->GetText());
  }
}

void DataValueList::Renumber(const QList<int>& numbers) {
  // Values past the end of the array keep their place as their number; the
  // sort by stored positions stays sound when the numbers are no permutation.
  RenumberObjects();
  int i = 0;
  // With values a, b, c and numbers {2, 0, 1}, the sort gives b, c, a.
  for (ListElement* e = GetFirst(); e && i < numbers.size(); e = e->GetNext(), ++i) e->SetPosition(numbers[i]);
  SortByIndex();
  RenumberObjects();
}

void DataValueList::Reformat(const std::vector<DataFieldValue>& fields, const ValueFormatter& formatter) {
  std::size_t i = 0;
  for (ListElement* e = GetFirst(); e && i < fields.size(); e = e->GetNext(), ++i) {
    auto* value = static_cast<DataValue*>(e);
    const DataFieldValue& field = fields[i];
    // Position and name must both agree, so a value whose field name was not set for this field is
    // left alone.
    if (value->GetFieldName() != field.m_name) continue;
    const double number = formatter.ParseValue(field.m_kind, field.m_valueText);
    value->SetNumber(number);
    // The text is made from the parsed number, not copied from the field, so number and text
    // agree.
    value->SetText(formatter.FormatValue(number, field.m_kind));
  }
}

// Flag and text are written regardless of version, so Read stays in step only when the file
// version is at least kTextVersion.
void DataValueList::Write(Archive& ar) const {
  ar.WriteInt32(GetCount());
  ForEachValue([&ar](const DataValue& value) {
    ar.WriteDouble(value.GetNumber());
    ar.WriteUInt8(value.GetFlag());
    ar.WriteCountedString(value.GetText());
  });
}

void DataValueList::Read(Archive& ar) {
  const qint32 n = ar.ReadInt32();
  // The oldest records are a bare double, so that is the least size a count can be checked against
  // before the loop.
  ar.CheckCount(n, sizeof(double));
  const int version = GetFileVersion();
  for (qint32 i = 0; i < n; ++i) {
    // The unique_ptr frees a half-read value if a read throws; values appended before it stay in
    // the list.
    auto value = std::make_unique<DataValue>(ar.ReadDouble());
    // Version 6297, for example, reads a flag but no text, which stays empty.
    if (version >= kFlagVersion) value->SetFlag(ar.ReadUInt8());
    if (version >= kTextVersion) value->SetText(ar.ReadCountedString());
    ObjectListBase::Add(value.release());
  }
  RenumberObjects();
}

}  // namespace vorrel
