/*
 * Calls invokable methods of a QObject with loosely typed values. A name or id is looked up in the
 * dispatch table first, and the table's spelling of the name then finds the method in the target's
 * meta-object. Call gives the result and each parameter a ValueSlot with storage of the declared
 * type, converts the arguments into the slots and passes Qt their addresses. The checks and
 * conversions come before the metacall, so a refused call leaves the target untouched.
 */
#include "engine/platform/automation_dispatcher.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

#include <cmath>
#include <limits>
#include <vector>

namespace vorrel {

namespace {

// The declared types a member may take and give.
enum class ValueType { kNone, kLong, kShort, kDouble, kString, kBool, kObject, kOutLong, kOutShort, kLongList,
                       kDoubleList, kUnsupported };

// Matches the type names as Qt's meta-object records them. Qt normalizes const references away, so
// a const QString& parameter arrives here as QString. An alias such as qint32 keeps its own
// spelling and ends as kUnsupported; members have to be declared with the plain names below.
ValueType TypeOf(const QByteArray& name) {
  if (name.isEmpty() || name == "void") return ValueType::kNone;
  if (name == "int") return ValueType::kLong;
  if (name == "short") return ValueType::kShort;
  if (name == "double") return ValueType::kDouble;
  if (name == "QList<int>") return ValueType::kLongList;
  if (name == "QList<double>") return ValueType::kDoubleList;
  if (name == "QString") return ValueType::kString;
  if (name == "bool") return ValueType::kBool;
  if (name == "QObject*") return ValueType::kObject;
  if (name == "int&") return ValueType::kOutLong;
  if (name == "short&") return ValueType::kOutShort;
  return ValueType::kUnsupported;
}

bool IsOut(ValueType type) { return type == ValueType::kOutLong || type == ValueType::kOutShort; }

// A whole number of the value, when it holds one.
bool ToWholeNumber(const QVariant& value, qint64& out) {
  bool ok = false;
  switch (value.typeId()) {
    case QMetaType::Bool:
      out = value.toBool() ? 1 : 0;
      return true;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
      out = value.toLongLong(&ok);
      return ok;
    case QMetaType::ULongLong: {
      const qulonglong u = value.toULongLong(&ok);
      // From 2^63 on the value has no qint64 counterpart and the cast would change it.
      if (!ok || u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) return false;
      out = static_cast<qint64>(u);
      return true;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = value.toDouble();
      // 3.0 gives 3, while 3.5, NaN and infinity are refused. The bound stays just under 2^53, up
      // to which a double holds whole numbers exactly, and keeps the cast in range.
      if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 9.0e15) return false;
      out = static_cast<qint64>(d);
      return true;
    }
    case QMetaType::QString:
      // Text must be a whole decimal number once the blanks around it are gone: " 42 " gives 42,
      // while "4.5" and empty text fail.
      out = value.toString().trimmed().toLongLong(&ok);
      return ok;
    default:
      return false;
  }
}

bool ToText(const QVariant& value, QString& out) {
  switch (value.typeId()) {
    case QMetaType::QString:
      out = value.toString();
      return true;
    case QMetaType::QByteArray:
      out = QString::fromUtf8(value.toByteArray());
      return true;
    default: {
      qint64 number = 0;
      // The Bool test comes first because ToWholeNumber would turn true into 1; a boolean is
      // refused as text. A double of 3.0 passes as a whole number and gives "3", while 2.5 fails
      // there and is formatted as a real.
      if (value.typeId() == QMetaType::Bool || !ToWholeNumber(value, number)) {
        if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) return false;
        out = QString::number(value.toDouble());
        return true;
      }
      out = QString::number(number);
      return true;
    }
  }
}

bool ToReal(const QVariant& value, double& out) {
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
    out = value.toDouble();
    return std::isfinite(out);
  }
  qint64 number = 0;
  // Text is parsed as a real here, before the whole-number path below, which would refuse "2.5".
  if (value.typeId() == QMetaType::QString) {
    bool ok = false;
    out = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
  }
  if (value.typeId() == QMetaType::Bool || !ToWholeNumber(value, number)) return false;
  out = static_cast<double>(number);
  return true;
}

// An array argument: a list of values each of which converts.
template <typename Item, typename Convert>
bool ToList(const QVariant& value, QList<Item>& out, Convert convert) {
  // Text and byte arrays are shut out by type, so neither is taken apart into items even where Qt
  // offers a conversion.
  if (value.canConvert<QVariantList>() && value.typeId() != QMetaType::QString &&
      value.typeId() != QMetaType::QByteArray) {
    const QVariantList items = value.toList();
    out.clear();
    out.reserve(items.size());
    for (const QVariant& item : items) {
      Item converted{};
      // One bad item refuses the whole list. The items converted before it stay in out, so the
      // caller must not use out after false.
      if (!convert(item, converted)) return false;
      out.append(converted);
    }
    return true;
  }
  return false;
}

// Stricter than a single long argument: a boolean item is refused here, though ValueSlot::Take
// accepts true as 1. The range is checked on 64 bits before the value is narrowed.
bool ToListLong(const QVariant& item, int& out) {
  qint64 number = 0;
  if (item.typeId() == QMetaType::Bool || !ToWholeNumber(item, number) ||
      number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
    return false;
  out = static_cast<int>(number);
  return true;
}

bool ToBoolean(const QVariant& value, bool& out) {
  if (value.typeId() == QMetaType::Bool) {
    out = value.toBool();
    return true;
  }
  qint64 number = 0;
  // Text is refused even when it holds a number. Other values must be whole: 2 gives true and 0
  // gives false, but 0.5 is refused.
  if (value.typeId() == QMetaType::QString || !ToWholeNumber(value, number)) return false;
  out = number != 0;
  return true;
}

// One argument or the result, in the form the member declares.
struct ValueSlot {
  // Selects which one of the fields below is in use. It must be set before Take, Address or Value
  // is called, as all three switch on it.
  ValueType type = ValueType::kNone;
  qint32 longValue = 0;
  qint16 shortValue = 0;
  double real = 0;
  QString text;
  QList<int> longs;
  QList<double> reals;
  bool boolean = false;
  // Filled by a member's result only, since Call refuses parameters of this type.
  QObject* object = nullptr;

  // The place Qt reads an argument from or writes a result to. The pointer leads into the slot
  // itself, so the slot must not move while it is in use. A member without a result gets null,
  // which Qt accepts for void.
  void* Address() {
    switch (type) {
      case ValueType::kLong:
      case ValueType::kOutLong:
        return &longValue;
      case ValueType::kShort:
      case ValueType::kOutShort:
        return &shortValue;
      case ValueType::kDouble:
        return &real;
      case ValueType::kLongList:
        return &longs;
      case ValueType::kDoubleList:
        return &reals;
      case ValueType::kString:
        return &text;
      case ValueType::kBool:
        return &boolean;
      case ValueType::kObject:
        return &object;
      default:
        return nullptr;
    }
  }

  QVariant Value() const {
    switch (type) {
      case ValueType::kLong:
      case ValueType::kOutLong:
        return QVariant(static_cast<int>(longValue));
      case ValueType::kShort:
      case ValueType::kOutShort:
        return QVariant::fromValue(shortValue);
      case ValueType::kDouble:
        return QVariant(real);
      case ValueType::kString:
        return QVariant(text);
      case ValueType::kBool:
        return QVariant(boolean);
      case ValueType::kObject:
        // A null object still gives a valid variant holding a null QObject*, unlike the invalid
        // variant of a member without a result.
        return QVariant::fromValue(object);
      default:
        return {};
    }
  }

  // Converts a caller's value into the field the type selects and returns false when it does not
  // fit. For example, 40000 is accepted for an int but refused for a short, whose largest value is
  // 32767. By-reference types convert like their plain forms.
  bool Take(const QVariant& value) {
    qint64 number = 0;
    switch (type) {
      case ValueType::kLong:
      case ValueType::kOutLong:
        if (!ToWholeNumber(value, number) || number < std::numeric_limits<qint32>::min() ||
            number > std::numeric_limits<qint32>::max())
          return false;
        longValue = static_cast<qint32>(number);
        return true;
      case ValueType::kShort:
      case ValueType::kOutShort:
        if (!ToWholeNumber(value, number) || number < std::numeric_limits<qint16>::min() ||
            number > std::numeric_limits<qint16>::max())
          return false;
        shortValue = static_cast<qint16>(number);
        return true;
      case ValueType::kDouble:
        return ToReal(value, real);
      case ValueType::kLongList:
        return ToList(value, longs, ToListLong);
      case ValueType::kDoubleList:
        return ToList(value, reals, ToReal);
      case ValueType::kString:
        return ToText(value, text);
      case ValueType::kBool:
        return ToBoolean(value, boolean);
      default:
        return false;
    }
  }
};

DispatchAnswer Refused(DispatchStatus status, const QString& error) {
  DispatchAnswer answer;
  answer.status = status;
  answer.error = error;
  return answer;
}

}  // namespace

AutomationDispatcher::AutomationDispatcher(QObject* target, std::span<const DispatchEntry> table)
    : m_target(target), m_table(table) {}

int AutomationDispatcher::FindMethod(const QString& name) const {
  // The -1 for a null target also protects Call, which refuses a negative index before it touches
  // m_target.
  if (!m_target || name.isEmpty()) return -1;
  const QMetaObject* meta = m_target->metaObject();
  const QByteArray wanted = name.toUtf8().toLower();
  // The object's own members and those of its bases up to QObject's.
  for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
    const QMetaMethod method = meta->method(i);
    // Signals, slots and non-public methods are passed over. Overloads are not told apart: the
    // lowest index wins, and Qt numbers a base's methods before those of the derived class.
    if (method.methodType() == QMetaMethod::Method && method.access() == QMetaMethod::Public && method.name().toLower() == wanted)
      return i;
  }
  return -1;
}

DispatchAnswer AutomationDispatcher::Invoke(const QString& name, const QVariantList& arguments) const {
  const int id = GetDispatchId(name);
  // Ids in the table must not be negative, or their members cannot be reached by name.
  if (id < 0) return Refused(DispatchStatus::kMemberNotFound, QStringLiteral("Unknown member: %1").arg(name.left(80)));
  // Going through the id keeps an invokable method that the table lacks out of reach. When two
  // names share an id, both end at the method of the first entry.
  return Call(FindMethod(GetMemberName(id)), arguments);
}

DispatchAnswer AutomationDispatcher::Invoke(int dispatchId, const QVariantList& arguments) const {
  const QString name = GetMemberName(dispatchId);
  if (name.isEmpty()) return Refused(DispatchStatus::kMemberNotFound, QStringLiteral("Unknown dispatch id: %1").arg(dispatchId));
  return Call(FindMethod(name), arguments);
}

int AutomationDispatcher::GetDispatchId(const QString& name) const {
  for (const DispatchEntry& entry : m_table)
    if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) return entry.id;
  return -1;
}

QString AutomationDispatcher::GetMemberName(int dispatchId) const {
  for (const DispatchEntry& entry : m_table)
    if (entry.id == dispatchId) return QString::fromLatin1(entry.name);
  return {};
}

DispatchAnswer AutomationDispatcher::Call(int methodIndex, const QVariantList& arguments) const {
  if (methodIndex < 0) return Refused(DispatchStatus::kMemberNotFound, QStringLiteral("The member is not available"));
  const QMetaMethod method = m_target->metaObject()->method(methodIndex);
  const QList<QByteArray> parameterTypes = method.parameterTypes();

  // Slot 0 is the result and slot i + 1 is parameter i, the order in which Qt expects its argument
  // array.
  std::vector<ValueSlot> values(static_cast<std::size_t>(parameterTypes.size()) + 1);
  values[0].type = TypeOf(method.typeName());
  if (values[0].type == ValueType::kUnsupported || IsOut(values[0].type))
    return Refused(DispatchStatus::kTypeMismatch, QStringLiteral("The member's result cannot be handed out"));
  qsizetype inputs = 0;
  for (qsizetype i = 0; i < parameterTypes.size(); ++i) {
    ValueSlot& slot = values[static_cast<std::size_t>(i) + 1];
    slot.type = TypeOf(parameterTypes[i]);
    // An object may be handed out as a result but not passed in.
    if (slot.type == ValueType::kUnsupported || slot.type == ValueType::kNone || slot.type == ValueType::kObject)
      return Refused(DispatchStatus::kTypeMismatch, QStringLiteral("The member takes an argument that cannot be passed"));
    if (!IsOut(slot.type)) ++inputs;
  }
  // By-reference arguments are passed in and handed back when the caller
  // gives them, and start at zero when it leaves them out.
  const bool inOut = arguments.size() == parameterTypes.size() && inputs != parameterTypes.size();
  // For a member taking (int, short&), inputs is 1. One argument leaves the short at 0, two pass
  // both in, none is too few and three are too many. Giving only some of several by-reference
  // arguments is refused as well.
  if (arguments.size() < inputs) return Refused(DispatchStatus::kBadParameterCount, QStringLiteral("Too few arguments"));
  if (arguments.size() != inputs && !inOut) return Refused(DispatchStatus::kBadParameterCount, QStringLiteral("Too many arguments"));
  qsizetype given = 0;
  for (qsizetype i = 0; i < parameterTypes.size(); ++i) {
    ValueSlot& slot = values[static_cast<std::size_t>(i) + 1];
    // A skipped argument does not advance given, which therefore runs apart from i. With (short&,
    // int) and a single argument, the int at i = 1 takes arguments[0].
    if (IsOut(slot.type) && !inOut) continue;
    if (!slot.Take(arguments[given]))
      return Refused(DispatchStatus::kTypeMismatch, QStringLiteral("Argument %1 does not convert to %2")
                         .arg(given + 1)
                         .arg(QString::fromLatin1(parameterTypes[i])));
    ++given;
  }

  std::vector<void*> argv;
  argv.reserve(values.size());
  // The vector got its full size at the start and must not grow from here on, or these addresses
  // would dangle.
  for (ValueSlot& slot : values) argv.push_back(slot.Address());
  // Qt does not check types on this path: it casts each pointer to the declared type, which is why
  // unsupported types had to be refused above. The index counts from the root of the class
  // hierarchy, as FindMethod returns it.
  QMetaObject::metacall(m_target, QMetaObject::InvokeMetaMethod, methodIndex, argv.data());

  DispatchAnswer answer;
  answer.called = true;
  answer.result = values[0].Value();
  // Read only after the call, as the member has written its by-reference results into the slots
  // themselves. They are handed back whether or not the caller passed them in.
  for (std::size_t i = 1; i < values.size(); ++i)
    if (IsOut(values[i].type)) answer.outValues.push_back(values[i].Value());
  return answer;
}

}  // namespace vorrel
