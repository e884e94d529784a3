#pragma once

// The termination condition of a simulation run: comparisons over the data
// fields' running sums, joined by AND and OR (or "&" and "|"), in any case.
// The fields are the letters B, C, ... in list order. Each evaluated box
// adds its values to the sums; the run ends once the condition holds, or
// at the first box when the text cannot be computed.

#include <QList>
#include <QString>

namespace vorrel {

class Box;

class ConditionEvaluator {
 public:
  ConditionEvaluator() = default;

  void SetFieldCount(int count) { m_fieldCount = count; }
  // Disabled when the text is empty or the field count was never set.
  void SetCondition(const QString& text);
  const QString& GetCondition() const { return m_condition; }
  bool IsDisabled() const { return m_disabled != 0; }
  // The sums back to 0, at the start of each run.
  void Reset();
  // Adds the box's values to the sums; 1 to let the run go on, 0 to end it.
  int Evaluate(const Box* box);
  // The condition over the given sums: 1 when it holds, 0 when not, -1 when
  // it cannot be computed. With the error text for the last.
  static int Holds(const QString& text, const QList<double>& sums, QString* error = nullptr);
  // Whether the text reads as a condition over that many fields, without
  // computing it; the error text when not.
  static bool CheckSyntax(const QString& text, int fieldCount, QString* error = nullptr);
  const QList<double>& GetSums() const { return m_sums; }

 private:
  QString m_condition;
  int m_disabled = 0;
  int m_fieldCount = -1;
  QList<double> m_sums;
};

}  // namespace vorrel
