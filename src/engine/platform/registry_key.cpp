/*
 * Keeps a registry-like tree of typed values in INI files through QSettings. Opening a path enters
 * one nested group per part and leaves the settings object there, so later calls use bare names.
 * Writers encode a value as tagged text and hand it to Store; readers go through QueryValue, which
 * turns the text back into a kind and raw bytes. Changes are on their way to disk by Flush or
 * CloseKey at the latest.
 */
#include "engine/platform/registry_key.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vorrel {

namespace {

// Each stored value is text led by its kind, so the INI file keeps the kind
// that QSettings alone would lose for numbers.
const QString kDwordTag = QStringLiteral("dword:");
// Written before every string, so a text that itself looks tagged survives: "hex:00" is stored as
// "sz:hex:00" and reads back as a string.
const QString kStringTag = QStringLiteral("sz:");
const QString kBinaryTag = QStringLiteral("hex:");

struct Value {
  RegistryValueType type;
  QByteArray raw;  // the bytes as QueryValue hands them out
};

// The array starts zeroed and one unit longer than the text, which leaves the terminator in place:
// "ab" gives 61 00 62 00 00 00.
QByteArray StringBytes(const QString& text) {
  QByteArray raw((text.size() + 1) * 2, '\0');
  for (qsizetype i = 0; i < text.size(); ++i) qToLittleEndian<quint16>(text.at(i).unicode(), raw.data() + 2 * i);
  return raw;
}

// Accepts bytes without a terminator and ignores an odd last byte. ReadString uses it on other
// kinds too: the DWORD 0x41 has the bytes 41 00 00 00 and reads as "A".
QString TextOfBytes(const QByteArray& raw) {
  QString text;
  for (qsizetype i = 0; i + 2 <= raw.size(); i += 2) {
    const auto unit = qFromLittleEndian<quint16>(raw.constData() + i);
    if (unit == 0) break;
    text.append(QChar(unit));
  }
  return text;
}

QByteArray DwordBytes(quint32 value) {
  QByteArray raw(4, '\0');
  qToLittleEndian(value, raw.data());
  return raw;
}

// Values edited by hand without a kind read as strings (or binary, for the
// byte arrays QSettings marks itself).
Value Decode(const QVariant& stored) {
  if (stored.typeId() == QMetaType::QByteArray) return {RegistryValueType::Binary, stored.toByteArray()};
  // QSettings splits an unquoted INI value at its commas into a list; joining puts the commas
  // back.
  const QString text =
      stored.typeId() == QMetaType::QStringList ? stored.toStringList().join(u',') : stored.toString();
  // Exactly eight characters must follow the tag. "dword:10" fails this and ends up below as a
  // string with its tag still in it.
  if (text.startsWith(kDwordTag) && text.size() == kDwordTag.size() + 8) {
    bool ok = false;
    const quint32 value = text.mid(kDwordTag.size()).toUInt(&ok, 16);
    if (ok) return {RegistryValueType::Dword, DwordBytes(value)};
  }
  if (text.startsWith(kBinaryTag)) {
    const QByteArray hex = text.mid(kBinaryTag.size()).toLatin1();
    const auto decoded = QByteArray::fromHex(hex);
    // fromHex skips characters that are no hex digits, so only the way back shows damage: "hex:0g"
    // decodes to 00, which differs from "0g", and stays a string.
    if (decoded.toHex() == hex.toLower()) return {RegistryValueType::Binary, decoded};
  }
  if (text.startsWith(kStringTag)) return {RegistryValueType::String, StringBytes(text.mid(kStringTag.size()))};
  return {RegistryValueType::String, StringBytes(text)};
}

// QSettings reads '/' as a group separator and '\\' as one too on some
// systems, so names holding either cannot be stored faithfully.
bool IsValidName(const QString& name) {
  return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\');
}

// An empty result means no match, which is unambiguous because callers have already refused empty
// names.
QString Match(const QStringList& existing, const QString& name) {
  const auto it = std::find_if(existing.begin(), existing.end(),
                               [&](const QString& e) { return e.compare(name, Qt::CaseInsensitive) == 0; });
  return it != existing.end() ? *it : QString();
}

}  // namespace

RegistryKey::RegistryKey() = default;
RegistryKey::~RegistryKey() { CloseKey(); }

bool RegistryKey::Open(const QString& path) { return OpenIn(Tree::User, path, false); }
bool RegistryKey::OpenLocalMachine(const QString& path) { return OpenIn(Tree::Machine, path, false); }
bool RegistryKey::Create(const QString& path) { return OpenIn(Tree::User, path, true); }
bool RegistryKey::CreateLocalMachine(const QString& path) { return OpenIn(Tree::Machine, path, true); }

bool RegistryKey::OpenIn(Tree tree, const QString& path, bool create) {
  // The old key is closed first, so a failed open leaves the object with no key open rather than
  // the previous one.
  CloseKey();
  // This system has no machine-wide store that a user may write, so the
  // machine tree is a second file beside the user's.
  const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       (tree == Tree::User ? QStringLiteral("/vorrel/user-registry.ini")
                                           : QStringLiteral("/vorrel/machine-registry.ini"));
  auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
  if (create && !settings->isWritable()) return false;
  // Empty parts are skipped: leading, doubled and trailing backslashes do not matter, and an empty
  // path opens the root.
  for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
    if (!IsValidName(part)) return false;
    const QString existing = Match(settings->childGroups(), part);
    if (existing.isEmpty() && !create) return false;
    // Taking the stored spelling keeps "software" from starting a second group beside "Software".
    // A missing group is merely entered here; it appears in the file once a value is written.
    settings->beginGroup(existing.isEmpty() ? part : existing);
  }
  m_settings = std::move(settings);
  return true;
}

void RegistryKey::CloseKey() {
  if (m_settings) m_settings->sync();
  m_settings.reset();
}

bool RegistryKey::Flush() {
  if (!m_settings) return false;
  m_settings->sync();
  // QSettings reports the first error it met, so an earlier failure on this key also makes the
  // result false.
  return m_settings->status() == QSettings::NoError;
}

// Needs an open key; callers check that first. Writing "WIDTH" where "width" exists replaces that
// value instead of adding another.
QString RegistryKey::StoredName(const QString& name) const {
  const QString existing = Match(m_settings->childKeys(), name);
  return existing.isEmpty() ? name : existing;
}

bool RegistryKey::QueryValue(const QString& name, RegistryValueType& type, QByteArray& data) const {
  if (!m_settings || !IsValidName(name)) return false;
  const QVariant stored = m_settings->value(StoredName(name));
  if (!stored.isValid()) return false;
  // The outputs are set only after decoding, so a failed query leaves the caller's variables
  // alone.
  Value v = Decode(stored);
  type = v.type;
  data = std::move(v.raw);
  return true;
}

bool RegistryKey::QueryValueInfo(const QString& name, RegistryValueType& type, qint64& size) const {
  QByteArray raw;
  if (!QueryValue(name, type, raw)) return false;
  size = raw.size();
  return true;
}

bool RegistryKey::ReadString(const QString& name, QString& text) const {
  text.clear();
  RegistryValueType type;
  QByteArray raw;
  if (!QueryValue(name, type, raw)) return false;
  text = TextOfBytes(raw).trimmed();
  return true;
}

bool RegistryKey::ReadDword(const QString& name, quint32& value) const {
  RegistryValueType type;
  QByteArray raw;
  if (!QueryValue(name, type, raw) || type != RegistryValueType::Dword) return false;
  // Decode makes Dword values from DwordBytes alone, so four bytes are there to read.
  value = qFromLittleEndian<quint32>(raw.constData());
  return true;
}

bool RegistryKey::ReadBinary(const QString& name, void* data, qint64 size) const {
  QByteArray raw;
  if (!ReadBinary(name, raw) || raw.size() > size) return false;
  if (!raw.isEmpty()) std::memcpy(data, raw.constData(), raw.size());
  return true;
}

bool RegistryKey::ReadBinary(const QString& name, QByteArray& data) const {
  RegistryValueType type;
  QByteArray raw;
  if (!QueryValue(name, type, raw) || type != RegistryValueType::Binary) return false;
  data = std::move(raw);
  return true;
}

bool RegistryKey::Store(const QString& name, const QString& encoded) {
  if (!m_settings || !IsValidName(name) || !m_settings->isWritable()) return false;
  m_settings->setValue(StoredName(name), encoded);
  return true;
}

bool RegistryKey::WriteString(const QString& name, const QString& text) { return Store(name, kStringTag + text); }

bool RegistryKey::WriteDword(const QString& name, quint32 value) {
  // Padded to the eight digits Decode asks for: 255 becomes "dword:000000ff".
  return Store(name, kDwordTag + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')));
}

bool RegistryKey::WriteBinary(const QString& name, const void* data, qint64 size) {
  if (size < 0 || (size > 0 && !data)) return false;
  // Wraps the caller's memory without copying; toHex is done with it before this method returns.
  const QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), size);
  return Store(name, kBinaryTag + QString::fromLatin1(bytes.toHex()));
}

bool RegistryKey::SetValue(const QString& name, RegistryValueType type, const QByteArray& data) {
  switch (type) {
    case RegistryValueType::Dword:
      return data.size() == 4 && WriteDword(name, qFromLittleEndian<quint32>(data.constData()));
    case RegistryValueType::String: {
      QString text(data.size() / 2, Qt::Uninitialized);
      for (qsizetype i = 0; i < text.size(); ++i) text[i] = QChar(qFromLittleEndian<quint16>(data.constData() + 2 * i));
      // Drops one terminator, since StringBytes adds one on reading: 61 00 00 00 is stored as "a"
      // and comes back as the same four bytes.
      if (text.endsWith(QChar(0))) text.chop(1);
      return WriteString(name, text);
    }
    case RegistryValueType::Binary:
      return WriteBinary(name, data);
    case RegistryValueType::None:
      break;
  }
  return false;
}

bool RegistryKey::Remove(const QString& name, bool subKey) {
  // The name check matters here beyond the separators: QSettings::remove with an empty name would
  // delete everything in the current group.
  if (!m_settings || !IsValidName(name) || !m_settings->isWritable()) return false;
  const QString existing = Match(subKey ? m_settings->childGroups() : m_settings->childKeys(), name);
  if (existing.isEmpty()) return false;
  m_settings->remove(existing);
  return true;
}

bool RegistryKey::DeleteValue(const QString& name) { return Remove(name, false); }
bool RegistryKey::DeleteSubKey(const QString& name) { return Remove(name, true); }

// A closed key lists nothing, just like an open key without children.
QStringList RegistryKey::EnumSubKeys() const { return m_settings ? m_settings->childGroups() : QStringList(); }
QStringList RegistryKey::EnumValues() const { return m_settings ? m_settings->childKeys() : QStringList(); }

}  // namespace vorrel
