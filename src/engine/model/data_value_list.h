#pragma once

// The data values of one box; position i holds the value of the layer's i-th
// data field, so every operation here keeps the values in field order.

#include "engine/model/data_value.h"
#include "engine/util/object_list_base.h"

#include <QList>
#include <QString>

#include <vector>

namespace vorrel {

class Archive;
struct ValueText;

// A data field as the values are reformatted for it: its name, its
// value-format kind and its value text.
struct DataFieldValue {
  QString m_name;
  int m_kind = 0;
  QString m_valueText;
};

// Reads and writes value texts by value-format kind; the data fields'
// number formats provide it.
class ValueFormatter {
 public:
  virtual ~ValueFormatter() = default;
  virtual double ParseValue(int kind, const QString& text) const = 0;
  virtual QString FormatValue(double number, int kind) const = 0;
};

// The list owns its values. Operations that change it number the values by
// their positions again.
class DataValueList : public ObjectListBase {
 public:
  // The first versions whose values store their flag and their text.
  static constexpr int kFlagVersion = 6295;
  static constexpr int kTextVersion = 6299;

  DataValueList() = default;
  // Takes the other's values over; the other is left empty.
  DataValueList(DataValueList&& other) noexcept;
  DataValueList& operator=(DataValueList&& other) noexcept;
  ~DataValueList() override = default;

  int GetCount() const { return CountObjects(); }
  bool IsEmpty() const { return GetFirst() == nullptr; }
  // The value at position i; std::out_of_range when there is none.
  DataValue& GetAt(int i);
  const DataValue& GetAt(int i) const;
  // Appends a new element holding the value.
  void Add(DataValue value);

  // Appends the number and text of each of the other's values.
  void CopyFrom(const DataValueList& other);
  // Returns the number of values.
  int GetNumbers(QList<double>& numbers) const;
  // 0 (or less) at the head, the count or more at the end.
  void InsertNumber(int position, double number);
  // position counts from 1; a position that names no value removes nothing.
  void RemoveAt(int position);
  // Keeps the values at the listed positions, in the order of the list.
  void KeepOnly(const QList<int>& positions);
  void AddNumbers(const QList<ValueText>& values);
  // New values from values; value i takes number and text of old value
  // mapping[i] when that entry is not -1.
  void ReplaceAll(const QList<ValueText>& values, const QList<int>& mapping);
  // Moves value i to position numbers[i], as far as both reach.
  void Renumber(const QList<int>& numbers);
  void Reformat(const std::vector<DataFieldValue>& fields, const ValueFormatter& formatter);

  // int32 count, then per value its number, flag and text.
  void Write(Archive& ar) const;
  // Appends the stored values; the current file version decides whether
  // flags and texts are stored.
  void Read(Archive& ar);

 private:
  DataValue* At(int i) const;
  template <typename Fn>
  void ForEachValue(Fn fn) const {
    for (ListElement* e = GetFirst(); e; e = e->GetNext()) fn(*static_cast<DataValue*>(e));
  }
  void TakeOverFrom(DataValueList& other);
};

}  // namespace vorrel
