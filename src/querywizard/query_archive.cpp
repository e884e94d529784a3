/*
 * Each method moves one item through the wrapped archive, and the archive's direction picks the
 * branch: storing writes the caller's variable, loading overwrites it. Flags and strings go
 * through a local and then through DWord or Bytes, so they add no stored form of their own.
 */
#include "querywizard/query_archive.h"

namespace vorrel {

void QueryArchive::Byte(quint8& value) {
  if (IsStoring()) m_archive.WriteUInt8(value);
  else value = m_archive.ReadUInt8();
}

void QueryArchive::IgnoredByte() {
  quint8 version = 0;
  Byte(version);
}

void QueryArchive::Word(quint16& value) {
  if (IsStoring()) m_archive.WriteUInt16(value);
  else value = m_archive.ReadUInt16();
}

void QueryArchive::SWord(qint16& value) {
  if (IsStoring()) m_archive.WriteInt16(value);
  else value = m_archive.ReadInt16();
}

void QueryArchive::DWord(qint32& value) {
  if (IsStoring()) m_archive.WriteInt32(value);
  else value = m_archive.ReadInt32();
}

void QueryArchive::DWord(quint32& value) {
  if (IsStoring()) m_archive.WriteUInt32(value);
  else value = m_archive.ReadUInt32();
}

void QueryArchive::Flag(bool& value) {
  qint32 stored = value ? 1 : 0;
  DWord(stored);
  value = stored != 0;
}

// Unlike the bool form, the number is kept as it is: 2 is written as 2 and read back as 2.
void QueryArchive::Flag(int& value) {
  qint32 stored = value;
  DWord(stored);
  value = stored;
}

void QueryArchive::String(QString& value) {
  QByteArray bytes = IsStoring() ? value.toUtf8() : QByteArray();
  Bytes(bytes);
  if (IsLoading()) value = QString::fromUtf8(bytes);
}

void QueryArchive::Bytes(QByteArray& value) {
  if (IsStoring()) m_archive.WriteShortCountedBytes(value);
  else value = m_archive.ReadShortCountedBytes();
}

void QueryArchive::Count(quint32& value) {
  if (IsStoring()) m_archive.WriteElementCount(value);
  else value = m_archive.ReadElementCount();
}

// Does its check only while loading, where count came from the file; callers run it before they
// loop or allocate by count.
quint32 QueryArchive::CheckedCount(quint32 count, qint64 itemSize) {
  if (IsLoading()) m_archive.CheckCount(count, itemSize);
  return count;
}

}  // namespace vorrel
