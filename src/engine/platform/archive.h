#pragma once

// Binary archive of the document stream: little-endian integers, floats,
// geometry and counted strings over an in-memory buffer with a seekable
// position. Loading is bounds-checked: every read that would pass the end of
// the data, and every count that could not fit in what remains, raises
// ArchiveError, which load and import boundaries catch and report.

#include "engine/platform/geometry.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace vorrel {

class ArchiveError : public std::runtime_error {
 public:
  explicit ArchiveError(const std::string& what) : std::runtime_error(what) {}
};

// Where an archive that stores hands its bytes once it holds enough of
// them, so that a large stream is never whole in memory.
class ArchiveSink {
 public:
  virtual ~ArchiveSink() = default;
  // The bytes that follow those handed over before.
  virtual void Append(const char* data, qint64 size) = 0;
  // Bytes handed over before, replaced; offset counts from the first byte.
  virtual void Overwrite(qint64 offset, const char* data, qint64 size) = 0;
};

class Archive {
 public:
  enum class Mode { Store, Load };

  // An empty archive for storing.
  Archive();
  // An archive that loads from data.
  explicit Archive(QByteArray data);
  // An empty archive for storing that hands its bytes to sink whenever more
  // than chunk of them are held, keeping the rest; HandOverRest ends the
  // stream. Positions count from the first byte handed over; Data holds
  // only the bytes not yet handed over, and seeking back before them is an
  // error (WriteAt replaces bytes there).
  static Archive StoringTo(ArchiveSink& sink, qint64 chunk);

  bool IsStoring() const { return m_mode == Mode::Store; }
  bool IsLoading() const { return m_mode == Mode::Load; }

  const QByteArray& Data() const;
  qint64 GetPosition() const { return m_handedOver + m_pos; }
  qint64 GetLength() const { return m_handedOver + m_size; }
  qint64 Remaining() const { return m_size - m_pos; }
  bool AtEnd() const { return m_pos >= m_size; }
  // Moves to an absolute position; loading refuses positions outside the data.
  void Seek(qint64 position);
  // Kept for the writers' rhythm of "flush, note the position"; the buffer
  // needs no flushing.
  void Flush() {}

  // Storing. Writing before the end overwrites, writing at the end appends.
  void WriteInt8(qint8 v) { WriteRaw(&v, 1); }
  void WriteUInt8(quint8 v) { WriteRaw(&v, 1); }
  void WriteInt16(qint16 v);
  void WriteUInt16(quint16 v) { WriteInt16(static_cast<qint16>(v)); }
  void WriteInt32(qint32 v);
  void WriteUInt32(quint32 v) { WriteInt32(static_cast<qint32>(v)); }
  void WriteFloat(float v);
  void WriteDouble(double v);
  void WritePoint(Point p);
  void WriteSize(Size s);
  void WriteRect(const Rect& r);
  void WriteBytes(const QByteArray& bytes) { WriteRaw(bytes.constData(), bytes.size()); }
  void WriteRaw(const void* data, qint64 size);
  // Replaces bytes already written at position, leaving the position as it
  // is; the bytes must not pass the end.
  void WriteAt(qint64 position, const QByteArray& bytes);
  // Hands every byte still held to the sink; nothing without one.
  void HandOverRest();
  // Bytes handed to the sink so far.
  qint64 GetHandedOver() const { return m_handedOver; }
  // int32 count of UTF-16 units, then the units; returns the count.
  int WriteCountedString(const QString& text);
  // The 8-bit form of older files: int32 count, then one byte a character.
  int WriteCountedString8(const QString& text);

  // The counted 8-bit string of the query files: the length in one byte
  // below 255, else 0xFF and a 16-bit length below 0xFFFE, else 0xFF, 0xFFFF
  // and a 32-bit length; then the bytes.
  void WriteShortCountedBytes(const QByteArray& bytes);
  // An element count: 16 bits below 0xFFFF, else 0xFFFF and 32 bits.
  void WriteElementCount(quint32 count);

  // Loading.
  QByteArray ReadShortCountedBytes();
  quint32 ReadElementCount();
  qint8 ReadInt8();
  quint8 ReadUInt8() { return static_cast<quint8>(ReadInt8()); }
  qint16 ReadInt16();
  quint16 ReadUInt16() { return static_cast<quint16>(ReadInt16()); }
  qint32 ReadInt32();
  quint32 ReadUInt32() { return static_cast<quint32>(ReadInt32()); }
  float ReadFloat();
  double ReadDouble();
  Point ReadPoint();
  Size ReadSize();
  Rect ReadRect();
  QByteArray ReadBytes(qint64 size);
  void ReadRaw(void* out, qint64 size);
  void Skip(qint64 size);
  // n UTF-16 units; n <= 0 reads nothing.
  QString ReadUtf16Chars(qint32 n);
  // n 8-bit characters in the Windows-1252 code page of the stored files.
  QString ReadBytesAsString(qint32 n);
  QString ReadCountedString() { return ReadUtf16Chars(ReadInt32()); }
  QString ReadCountedString8() { return ReadBytesAsString(ReadInt32()); }

  // Throws unless count elements of elementSize bytes fit in what remains.
  // Call it before allocating for a count read from the stream.
  void CheckCount(qint64 count, qint64 elementSize) const;

 private:
  void Require(qint64 size) const;
  void RequireLoading() const;
  void RequireStoring() const;
  void HandOver();
  // Room for size bytes in the buffer.
  void Reserve(qint64 size);

  Mode m_mode;
  // Storing, the bytes past m_size are room for the writes to come: the
  // buffer grows by doubling, not by a resize per write. Data trims it.
  mutable QByteArray m_data;
  // The end of the bytes held.
  qint64 m_size = 0;
  qint64 m_pos = 0;
  ArchiveSink* m_sink = nullptr;
  qint64 m_chunk = 0;
  qint64 m_handedOver = 0;
};

}  // namespace vorrel
