#pragma once

#include <QString>

namespace vorrel {

// A number with its text; the element of the arrays that feed the data
// values of boxes.
struct ValueText {
  ValueText() = default;
  ValueText(double number, QString text) : m_number(number), m_text(std::move(text)) {}

  void CopyFrom(const ValueText& other) { *this = other; }

  double m_number = 0;
  QString m_text;
};

}  // namespace vorrel
