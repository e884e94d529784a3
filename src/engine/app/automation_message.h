#pragma once

// The messages of the automation bridge, by which another program of the
// same user drives the objects of the running zorb: a request creates an
// object by its ProgID, calls a member of a held object by name or by
// dispatch id, or releases the object; the reply carries the result and
// the by-reference values, the handle of a created or handed-out object,
// or an error. Both are plain bytes with every length checked: a decoder
// takes any bytes and gives nothing for a message that is not exactly one
// well-formed message.
//
// Integers are big-endian. A request: 1 byte operation, then
//   create:        text ProgID
//   call by name:  u32 handle, text name, arguments
//   call by id:    u32 handle, i32 dispatch id, arguments
//   release:       u32 handle
// arguments: 1 byte count (at most kMaxArguments), then each value.
// A reply: 1 byte status; ok: value result, 1 byte count, the by-reference
// values; error: text message.
// A value: 1 byte tag, then nothing (empty), 1 byte (boolean), i32 (long),
// i16 (short), text (string) or u32 (object handle, 0 for none).
// A text: u32 byte count, then that many bytes of UTF-8.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace vorrel {

// A held object as a value: its handle in the client's table; 0 is none.
struct AutomationHandle {
  quint32 value = 0;
  friend bool operator==(AutomationHandle, AutomationHandle) = default;
};

struct AutomationRequest {
  enum Operation : quint8 { kCreate = 1, kCallByName = 2, kCallById = 3, kRelease = 4 };
  static constexpr int kMaxArguments = 32;

  Operation operation = kCreate;
  QString progId;
  quint32 handle = 0;
  QString name;
  qint32 dispatchId = 0;
  // bool, int (long), qint16 (short), QString, AutomationHandle or empty.
  QVariantList arguments;

  QByteArray Encode() const;
  static std::optional<AutomationRequest> Decode(const QByteArray& bytes);
};

struct AutomationReply {
  enum Status : quint8 { kOk = 0, kError = 1 };

  bool ok = false;
  QString error;
  QVariant result;
  QVariantList outValues;

  static AutomationReply Error(const QString& message);
  QByteArray Encode() const;
  static std::optional<AutomationReply> Decode(const QByteArray& bytes);
};

}  // namespace vorrel

Q_DECLARE_METATYPE(vorrel::AutomationHandle)
