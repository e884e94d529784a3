#pragma once

// The stored forms of a query file over the program's archive: one call
// writes the item while storing and reads it back into the same variable
// while loading, so each record is described once for both directions.
// Strings are the counted 8-bit form (UTF-8 text), counts the element
// count of 16 or 48 bits; every count read is checked against the bytes
// left before anything is allocated for it.

#include "engine/platform/archive.h"

#include <QByteArray>
#include <QString>

namespace vorrel {

class QueryArchive {
 public:
  explicit QueryArchive(Archive& archive) : m_archive(archive) {}

  bool IsStoring() const { return m_archive.IsStoring(); }
  bool IsLoading() const { return m_archive.IsLoading(); }
  Archive& Raw() { return m_archive; }

  void Byte(quint8& value);
  // A version byte the reader does not look at: 0 written, one byte skipped.
  void IgnoredByte();
  void Word(quint16& value);
  void SWord(qint16& value);
  void DWord(qint32& value);
  void DWord(quint32& value);
  // A 32-bit flag: true is written as 1, anything but 0 reads as true.
  void Flag(bool& value);
  void Flag(int& value);
  void String(QString& value);
  // The string form with any byte values (scrambled passwords).
  void Bytes(QByteArray& value);
  void Count(quint32& value);
  // A count that is followed by count items of at least itemSize bytes.
  quint32 CheckedCount(quint32 count, qint64 itemSize);

 private:
  Archive& m_archive;
};

}  // namespace vorrel
