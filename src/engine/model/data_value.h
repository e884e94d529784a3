#pragma once

#include "engine/util/list_element.h"

#include <QString>
#include <QtGlobal>

namespace vorrel {

// The value of one data field of a box, an element of the box's value list.
// The field name is working state for the value's users and is not stored.
class DataValue : public ListElement {
 public:
  DataValue() = default;
  explicit DataValue(double number) : m_number(number) {}
  DataValue(double number, QString text) : m_number(number), m_text(std::move(text)) {}
  // Copies carry the value only: a copy stands in no list, and assigning
  // to an element leaves its place in its list alone.
  DataValue(const DataValue& other);
  DataValue(DataValue&& other) noexcept;
  DataValue& operator=(const DataValue& other);
  ~DataValue() override = default;

  double GetNumber() const { return m_number; }
  void SetNumber(double number) { m_number = number; }
  const QString& GetText() const { return m_text; }
  void SetText(const QString& text) { m_text = text; }
  quint8 GetFlag() const { return m_flag; }
  void SetFlag(quint8 flag) { m_flag = flag; }
  QString GetFieldName() const { return m_fieldName; }
  void SetFieldName(const QString& name) { m_fieldName = name; }

 private:
  double m_number = 0;
  QString m_text;
  quint8 m_flag = 0;
  QString m_fieldName;
};

}  // namespace vorrel
