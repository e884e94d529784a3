/*
 * Converts automation requests and replies to bytes and back. A writer appends tagged values to a
 * buffer, and a reader takes them off in the same order while moving a position forward. Encode
 * and Decode of each message must therefore list the same fields in the same sequence. A read that
 * fails returns false up through the reader, and the decoder then gives an empty optional instead
 * of a half-filled message.
 */
#include "engine/app/automation_message.h"

#include <QStringDecoder>
#include <QtEndian>

namespace vorrel {

namespace {

// These numbers travel in the messages, so both programs must agree on them; a new type needs a
// new number and a case in the writer and the reader.
enum ValueTag : quint8 { kEmpty = 0, kBoolean = 1, kLong = 2, kShort = 3, kText = 4, kHandle = 5 };

// Collects one message; the typed methods build on Byte and Number, so byte order is settled in
// one place.
class Writer {
 public:
  void Byte(quint8 value) { m_bytes.append(static_cast<char>(value)); }
  template <typename T>
  void Number(T value) {
    char buffer[sizeof(T)];
    qToBigEndian<T>(value, buffer);
    m_bytes.append(buffer, sizeof(T));
  }
  void Text(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" is written as 00 00 00 02 C3 A9.
    Number<quint32>(static_cast<quint32>(utf8.size()));
    m_bytes.append(utf8);
  }
  // The tag follows the exact type held by the variant, not what it could be converted to. A type
  // outside the list, such as a double, goes out as empty.
  void Value(const QVariant& value) {
    switch (value.typeId()) {
      case QMetaType::Bool:
        Byte(kBoolean);
        Byte(value.toBool() ? 1 : 0);
        return;
      case QMetaType::Short:
        Byte(kShort);
        Number<qint16>(value.value<qint16>());
        return;
      case QMetaType::Int:
        Byte(kLong);
        Number<qint32>(value.toInt());
        return;
      case QMetaType::QString:
        Byte(kText);
        Text(value.toString());
        return;
      default:
        if (value.metaType() == QMetaType::fromType<AutomationHandle>()) {
          Byte(kHandle);
          Number<quint32>(value.value<AutomationHandle>().value);
          return;
        }
        Byte(kEmpty);
        return;
    }
  }
  void Values(const QVariantList& values) {
    // The count has one byte, so callers cut the list to kMaxArguments first.
    Byte(static_cast<quint8>(values.size()));
    for (const QVariant& value : values) Value(value);
  }
  const QByteArray& Bytes() const { return m_bytes; }

 private:
  QByteArray m_bytes;
};

// Reads what a writer wrote; any shortfall or malformed part fails the
// whole message.
class Reader {
 public:
  // Only a reference is kept, so the byte array must outlive the reader.
  explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

  bool Byte(quint8& value) {
    if (Remaining() < 1) return false;
    value = static_cast<quint8>(m_bytes.at(m_position++));
    return true;
  }
  template <typename T>
  bool Number(T& value) {
    // A number that does not fit in the remaining bytes leaves the position where it was.
    if (Remaining() < static_cast<qsizetype>(sizeof(T))) return false;
    value = qFromBigEndian<T>(m_bytes.constData() + m_position);
    m_position += sizeof(T);
    return true;
  }
  bool Text(QString& text) {
    quint32 size = 0;
    // The length comes from the sender, so it is compared with what remains before a byte of the
    // text is touched.
    if (!Number(size) || size > static_cast<quint64>(Remaining())) return false;
    // A byte-order mark is kept as a character, so that text reads back as
    // it was written.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    text = decoder.decode(QByteArrayView(m_bytes.constData() + m_position, size));
    m_position += size;
    // Malformed UTF-8 fails the message instead of passing on replacement characters.
    return !decoder.hasError();
  }
  bool Value(QVariant& value) {
    quint8 tag = 0;
    if (!Byte(tag)) return false;
    switch (tag) {
      case kEmpty:
        value = QVariant();
        return true;
      case kBoolean: {
        quint8 flag = 0;
        // Just 0 and 1 are accepted, matching what the writer produces.
        if (!Byte(flag) || flag > 1) return false;
        value = QVariant(flag == 1);
        return true;
      }
      case kLong: {
        qint32 number = 0;
        if (!Number(number)) return false;
        value = QVariant(static_cast<int>(number));
        return true;
      }
      case kShort: {
        qint16 number = 0;
        if (!Number(number)) return false;
        // Keeps the 16-bit type; stored as an int, the value would be encoded again as a long.
        value = QVariant::fromValue(number);
        return true;
      }
      case kText: {
        QString text;
        if (!Text(text)) return false;
        value = QVariant(text);
        return true;
      }
      case kHandle: {
        AutomationHandle handle;
        if (!Number(handle.value)) return false;
        value = QVariant::fromValue(handle);
        return true;
      }
      default:
        return false;
    }
  }
  bool Values(QVariantList& values) {
    quint8 count = 0;
    // A count above the limit is refused before any value is read.
    if (!Byte(count) || count > AutomationRequest::kMaxArguments) return false;
    values.clear();
    for (int i = 0; i < count; ++i) {
      QVariant value;
      if (!Value(value)) return false;
      values.append(value);
    }
    return true;
  }
  bool AtEnd() const { return Remaining() == 0; }

 private:
  qsizetype Remaining() const { return m_bytes.size() - m_position; }

  const QByteArray& m_bytes;
  qsizetype m_position = 0;
};

}  // namespace

// A call by id with handle 5, dispatch id 2 and the argument true takes 12 bytes: 03, 00000005,
// 00000002, count 01, then 01 01.
QByteArray AutomationRequest::Encode() const {
  Writer writer;
  writer.Byte(operation);
  switch (operation) {
    case kCreate:
      writer.Text(progId);
      break;
    case kCallByName:
      writer.Number<quint32>(handle);
      writer.Text(name);
      // Arguments past the limit are dropped, since the decoder would refuse the whole request: of
      // 40, the first 32 are sent.
      writer.Values(arguments.mid(0, kMaxArguments));
      break;
    case kCallById:
      writer.Number<quint32>(handle);
      writer.Number<qint32>(dispatchId);
      writer.Values(arguments.mid(0, kMaxArguments));
      break;
    case kRelease:
      writer.Number<quint32>(handle);
      break;
  }
  return writer.Bytes();
}

std::optional<AutomationRequest> AutomationRequest::Decode(const QByteArray& bytes) {
  Reader reader(bytes);
  AutomationRequest request;
  quint8 operation = 0;
  if (!reader.Byte(operation)) return std::nullopt;
  bool ok = false;
  switch (operation) {
    case kCreate:
      ok = reader.Text(request.progId);
      break;
    case kCallByName:
      // The && chain reads the fields in wire order and stops at the first failure; reordering it
      // would misread the message.
      ok = reader.Number(request.handle) && reader.Text(request.name) && reader.Values(request.arguments);
      break;
    case kCallById:
      ok = reader.Number(request.handle) && reader.Number(request.dispatchId) && reader.Values(request.arguments);
      break;
    case kRelease:
      ok = reader.Number(request.handle);
      break;
    default:
      return std::nullopt;
  }
  // Bytes left over after the last field fail the message too.
  if (!ok || !reader.AtEnd()) return std::nullopt;
  // The cast is sound here because the switch has already turned away unknown operations.
  request.operation = static_cast<Operation>(operation);
  return request;
}

// The ok flag stays at its default of false, which is what makes Encode write the error form.
AutomationReply AutomationReply::Error(const QString& message) {
  AutomationReply reply;
  reply.error = message;
  return reply;
}

QByteArray AutomationReply::Encode() const {
  Writer writer;
  // A failed reply carries its message alone; result and outValues are not sent.
  if (!ok) {
    writer.Byte(kError);
    writer.Text(error);
    return writer.Bytes();
  }
  writer.Byte(kOk);
  writer.Value(result);
  writer.Values(outValues.mid(0, AutomationRequest::kMaxArguments));
  return writer.Bytes();
}

std::optional<AutomationReply> AutomationReply::Decode(const QByteArray& bytes) {
  Reader reader(bytes);
  AutomationReply reply;
  quint8 status = 0;
  if (!reader.Byte(status)) return std::nullopt;
  // Stays false for a status that is neither kOk nor kError, so such a reply is refused below.
  bool ok = false;
  if (status == kError) {
    ok = reader.Text(reply.error);
  } else if (status == kOk) {
    // Set before the values are read, but the caller sees it only if they all decode.
    reply.ok = true;
    ok = reader.Value(reply.result) && reader.Values(reply.outValues);
  }
  if (!ok || !reader.AtEnd()) return std::nullopt;
  return reply;
}

}  // namespace vorrel
