#pragma once

// Rewrites the field letters of a formula when fields move, so that every
// formula keeps naming the same fields.

#include <QString>

namespace vorrel {

class UserNotice;

class FormulaChecker {
 public:
  enum ShiftMode {
    kSwapWithNext = 0,  // the fields at n and n + 1 swap places
    kRemove = 1,        // the field at n is removed
    kInsertAfter = 2,   // a field is inserted at n + 1
  };

  // What a formula that names a removed field becomes.
  static inline const QString kInvalid = QStringLiteral("INVALID");

  // The notice, when given, beeps when a formula names a removed field.
  explicit FormulaChecker(UserNotice* notice = nullptr) : m_notice(notice) {}

  // The formula with its letters moved for position n and the mode, or
  // kInvalid when it names the removed field. Letters keep their case.
  QString ShiftReferences(const QString& formula, int n, int mode) const;

 private:
  UserNotice* m_notice;
};

}  // namespace vorrel
