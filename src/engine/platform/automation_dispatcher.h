#pragma once

// Calls the members of an automation object one at a time, the way another
// program drives it: by the member's name or by its dispatch id, with the
// arguments as a list of values. The members are the object's
// Q_INVOKABLE methods; the dispatch table gives each its id, and both ways
// reach the same method. Arguments are converted to the declared types
// (int is the 32-bit long, short the 16-bit short, double the double,
// QString the string, bool the boolean; QList<int> and QList<double> take
// an array, passed as a list of values); a wrong count, or a value that does not convert or
// does not fit, is refused with no call. A short& or int& parameter is a
// by-reference argument: its value comes back after the result; the caller
// passes it in with the others, or leaves every such argument out, which
// then starts at 0. A member that hands out another automation object
// returns QObject* (null for none). Names are matched without regard to
// case, as other programs spell them as they like. Nothing leaves the
// dispatcher as an exception.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <span>

class QObject;

namespace vorrel {

struct DispatchEntry {
  int id;
  const char* name;
};

// Why a call was refused, told apart for callers that answer each kind
// differently (the embeddable control's containers).
enum class DispatchStatus { kCalled, kMemberNotFound, kBadParameterCount, kTypeMismatch };

struct DispatchAnswer {
  // False when the call was refused; error and status then say why.
  bool called = false;
  DispatchStatus status = DispatchStatus::kCalled;
  // Invalid for a member without a result.
  QVariant result;
  // The out-arguments in parameter order.
  QVariantList outValues;
  QString error;
};

class AutomationDispatcher {
 public:
  // The table must outlive the dispatcher; the object too.
  AutomationDispatcher(QObject* target, std::span<const DispatchEntry> table);

  DispatchAnswer Invoke(const QString& name, const QVariantList& arguments) const;
  DispatchAnswer Invoke(int dispatchId, const QVariantList& arguments) const;

  // The first id of the member; -1 for a name the table lacks.
  int GetDispatchId(const QString& name) const;
  // Empty for an id the table lacks.
  QString GetMemberName(int dispatchId) const;
  std::span<const DispatchEntry> GetTable() const { return m_table; }

 private:
  DispatchAnswer Call(int methodIndex, const QVariantList& arguments) const;
  // The index of the object's invokable method of that name; -1 when none.
  int FindMethod(const QString& name) const;

  QObject* m_target;
  std::span<const DispatchEntry> m_table;
};

}  // namespace vorrel
