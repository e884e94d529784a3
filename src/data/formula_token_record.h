#pragma once

// One token of a formula and, once parsed, one node of its tree.

#include <QString>
#include <QtGlobal>

namespace vorrel {

struct FormulaTokenRecord {
  enum Kind { kUnclassified = 0, kNumber = 1, kField = 2, kFunction = 3, kOperator = 4, kOpen = 5, kClose = 6 };

  FormulaTokenRecord() { Reset(); }
  explicit FormulaTokenRecord(const QString& text) {
    Reset();
    m_text = text;
  }

  void Reset();

  FormulaTokenRecord* m_parent;
  FormulaTokenRecord* m_left;
  FormulaTokenRecord* m_right;
  // An opening parenthesis and its closing one point at each other.
  FormulaTokenRecord* m_partner;
  qint32 m_kind;
  qint32 m_functionCode;
  qint32 m_operatorCode;
  double m_value;
  QString m_text;
  quint8 m_precedence;
  quint8 m_mark;
};

}  // namespace vorrel
