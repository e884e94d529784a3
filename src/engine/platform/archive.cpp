/*
 * Reads and writes a document stream through one byte buffer, with m_size bytes in use and m_pos
 * the place of the next access. Stream positions add m_handedOver, the bytes a sink has already
 * taken. Writes at the position funnel into WriteRaw, which grows the buffer or first passes a
 * full one to the sink; reads check their size against the bytes left before touching the buffer.
 * With a sink, HandOverRest has to end the stream, or the bytes still held never reach it.
 */
#include "engine/platform/archive.h"

#include "engine/platform/western_code_page.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <string>

namespace vorrel {

namespace {
template <typename T>
void StoreLittleEndian(T value, unsigned char* out) {
  using U = std::make_unsigned_t<T>;
  // Shifting the unsigned form gives the same bytes whatever the host's byte order, for negative
  // values too: 0x1234 is stored as 34 12.
  U u = static_cast<U>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

template <typename T>
T LoadLittleEndian(const unsigned char* in) {
  using U = std::make_unsigned_t<T>;
  U u = 0;
  // The byte is widened before the shift; as a plain int it could not be shifted by the 32 to 56
  // bits that 64-bit values need.
  for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(in[i]) << (8 * i));
  return static_cast<T>(u);
}
}  // namespace

Archive::Archive() : m_mode(Mode::Store) {}

// m_size reads m_data after the move into it, which works because the class declares m_data first.
Archive::Archive(QByteArray data) : m_mode(Mode::Load), m_data(std::move(data)), m_size(m_data.size()) {}

const QByteArray& Archive::Data() const {
  // Shorter, an unshared array keeps its allocation for the writes after.
  if (m_data.size() != m_size) m_data.resize(m_size);
  return m_data;
}

// Only a pointer to sink is kept, so the sink must outlive the archive's use of it.
Archive Archive::StoringTo(ArchiveSink& sink, qint64 chunk) {
  Archive ar;
  ar.m_sink = &sink;
  ar.m_chunk = chunk;
  // Room for a whole chunk and the write that passes it, so that the
  // memory is taken once.
  ar.m_data.reserve(chunk + chunk / 4);
  return ar;
}

void Archive::Seek(qint64 position) {
  if (position < m_handedOver || (IsLoading() && position > m_size))
    throw ArchiveError("seek to " + std::to_string(position) + " outside the stream");
  position -= m_handedOver;
  if (IsStoring() && position > m_size) {
    // A seek past the end fills the gap with zeros.
    Reserve(position);
    // The room may still hold bytes of a chunk handed over earlier, and resize leaves added bytes
    // unset, so the gap has to be cleared here.
    std::memset(m_data.data() + m_size, 0, static_cast<std::size_t>(position - m_size));
    m_size = position;
  }
  m_pos = position;
}

void Archive::HandOver() {
  m_sink->Append(m_data.constData(), m_size);
  m_handedOver += m_size;
  // The buffer stays, as room for the next chunk.
  m_size = 0;
  m_pos = 0;
}

void Archive::HandOverRest() {
  RequireStoring();
  if (m_sink && m_size > 0) HandOver();
}

void Archive::WriteAt(qint64 position, const QByteArray& bytes) {
  RequireStoring();
  const qint64 size = bytes.size();
  if (position < 0 || position + size > GetLength())
    throw ArchiveError("write at " + std::to_string(position) + " outside the stream");
  // Bytes before m_handedOver are replaced in the sink, the rest in the buffer. With 100 handed
  // over, 4 bytes at 98 split into 2 for the sink and 2 at buffer offset 0.
  const qint64 before = std::min(size, std::max<qint64>(m_handedOver - position, 0));
  if (before > 0) m_sink->Overwrite(position, bytes.constData(), before);
  if (before < size)
    std::memcpy(m_data.data() + (position + before - m_handedOver), bytes.constData() + before,
                static_cast<std::size_t>(size - before));
}

void Archive::RequireLoading() const {
  if (!IsLoading()) throw ArchiveError("read from an archive that stores");
}

void Archive::RequireStoring() const {
  if (!IsStoring()) throw ArchiveError("write to an archive that loads");
}

void Archive::Require(qint64 size) const {
  RequireLoading();
  if (size < 0 || size > Remaining())
    throw ArchiveError("unexpected end of stream: " + std::to_string(size) + " bytes wanted at " +
                       std::to_string(m_pos) + ", " + std::to_string(Remaining()) + " left");
}

void Archive::CheckCount(qint64 count, qint64 elementSize) const {
  if (count < 0) throw ArchiveError("negative count " + std::to_string(count) + " in stream");
  // Dividing avoids the overflow that count * elementSize could have. With 10 bytes left and
  // elements of 4, 10 / 4 = 2, so a count of 3 throws.
  if (elementSize > 0 && count > Remaining() / elementSize)
    throw ArchiveError("count " + std::to_string(count) + " exceeds the " + std::to_string(Remaining()) +
                       " bytes left in the stream");
}

void Archive::WriteRaw(const void* data, qint64 size) {
  RequireStoring();
  if (size <= 0) return;
  qint64 end = m_pos + size;
  if (end > m_size) {
    // Hands over only when appending at the end, since HandOver restarts m_pos at 0, which is then
    // the same stream position. With a chunk of 100 and 100 bytes held, an 8-byte write sends the
    // 100 off and leaves 8 held, at position 108.
    if (m_sink && m_pos >= m_chunk && m_pos == m_size) {
      HandOver();
      end = size;
    }
    Reserve(end);
    m_size = end;
  }
  std::memcpy(m_data.data() + m_pos, data, static_cast<std::size_t>(size));
  m_pos = end;
}

void Archive::Reserve(qint64 size) {
  if (size <= m_data.size()) return;
  // Doubling, and never less than the room already taken: a stream of
  // small writes moves its bytes a few times, not once per write.
  m_data.resize(std::max({size, 2 * static_cast<qint64>(m_data.size()), static_cast<qint64>(m_data.capacity())}));
}

void Archive::WriteInt16(qint16 v) {
  unsigned char b[2];
  StoreLittleEndian(v, b);
  WriteRaw(b, 2);
}

void Archive::WriteInt32(qint32 v) {
  unsigned char b[4];
  StoreLittleEndian(v, b);
  WriteRaw(b, 4);
}

void Archive::WriteFloat(float v) {
  quint32 bits;
  // Copies the bit pattern, not the number: 1.0f is 0x3F800000 and is stored as 00 00 80 3F.
  std::memcpy(&bits, &v, 4);
  WriteUInt32(bits);
}

void Archive::WriteDouble(double v) {
  quint64 bits;
  std::memcpy(&bits, &v, 8);
  unsigned char b[8];
  StoreLittleEndian(bits, b);
  WriteRaw(b, 8);
}

void Archive::WritePoint(Point p) {
  WriteInt32(p.x);
  WriteInt32(p.y);
}

void Archive::WriteSize(Size s) {
  WriteInt32(s.cx);
  WriteInt32(s.cy);
}

void Archive::WriteRect(const Rect& r) {
  WriteInt32(r.left);
  WriteInt32(r.top);
  WriteInt32(r.right);
  WriteInt32(r.bottom);
}

int Archive::WriteCountedString(const QString& text) {
  const int n = static_cast<int>(text.size());
  WriteInt32(n);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
  WriteRaw(text.utf16(), 2 * qint64(n));
#else
  for (QChar c : text) WriteUInt16(c.unicode());
#endif
  return n;
}

int Archive::WriteCountedString8(const QString& text) {
  const QByteArray bytes = EncodeWesternCodePage(text);
  WriteInt32(static_cast<qint32>(bytes.size()));
  WriteBytes(bytes);
  return static_cast<int>(bytes.size());
}

qint8 Archive::ReadInt8() {
  Require(1);
  // Through constData: the data may be shared, and a writable access would
  // copy all of it.
  return static_cast<qint8>(m_data.constData()[m_pos++]);
}

qint16 Archive::ReadInt16() {
  Require(2);
  auto v = LoadLittleEndian<qint16>(reinterpret_cast<const unsigned char*>(m_data.constData() + m_pos));
  m_pos += 2;
  return v;
}

qint32 Archive::ReadInt32() {
  Require(4);
  auto v = LoadLittleEndian<qint32>(reinterpret_cast<const unsigned char*>(m_data.constData() + m_pos));
  m_pos += 4;
  return v;
}

float Archive::ReadFloat() {
  const quint32 bits = ReadUInt32();
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

double Archive::ReadDouble() {
  Require(8);
  auto bits = LoadLittleEndian<quint64>(reinterpret_cast<const unsigned char*>(m_data.constData() + m_pos));
  m_pos += 8;
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

Point Archive::ReadPoint() {
  const int x = ReadInt32();
  return {x, ReadInt32()};
}

Size Archive::ReadSize() {
  const int cx = ReadInt32();
  return {cx, ReadInt32()};
}

Rect Archive::ReadRect() {
  Rect r;
  r.left = ReadInt32();
  r.top = ReadInt32();
  r.right = ReadInt32();
  r.bottom = ReadInt32();
  return r;
}

void Archive::ReadRaw(void* out, qint64 size) {
  Require(size);
  // Returns before memcpy, which may not be given a null pointer even for no bytes.
  if (size == 0) return;
  std::memcpy(out, m_data.constData() + m_pos, static_cast<std::size_t>(size));
  m_pos += size;
}

QByteArray Archive::ReadBytes(qint64 size) {
  Require(size);
  QByteArray bytes = m_data.mid(m_pos, size);
  m_pos += size;
  return bytes;
}

void Archive::Skip(qint64 size) {
  Require(size);
  m_pos += size;
}

QString Archive::ReadUtf16Chars(qint32 n) {
  RequireLoading();
  if (n <= 0) return {};
  // Checked before the string is allocated, so a damaged count throws instead of claiming the
  // memory.
  CheckCount(n, 2);
  QString text(n, Qt::Uninitialized);
  qFromLittleEndian<quint16>(m_data.constData() + m_pos, n, text.data());
  m_pos += 2 * qint64(n);
  return text;
}

void Archive::WriteShortCountedBytes(const QByteArray& bytes) {
  const qint64 length = bytes.size();
  if (length < 0xFF) {
    WriteUInt8(quint8(length));
  } else {
    WriteUInt8(0xFF);
    // 300 bytes are announced as FF 2C 01. A length of 0xFFFE already takes the 32-bit form.
    if (length < 0xFFFE) {
      WriteUInt16(quint16(length));
    } else {
      WriteUInt16(0xFFFF);
      WriteUInt32(quint32(length));
    }
  }
  WriteBytes(bytes);
}

void Archive::WriteElementCount(quint32 count) {
  // 0xFFFF marks the long form, so a count of exactly 65535 needs it too: FF FF FF FF 00 00.
  if (count < 0xFFFF) {
    WriteUInt16(quint16(count));
  } else {
    WriteUInt16(0xFFFF);
    WriteUInt32(count);
  }
}

QByteArray Archive::ReadShortCountedBytes() {
  qint64 length = ReadUInt8();
  if (length == 0xFF) {
    length = ReadUInt16();
    // Held in a qint64, a length above the int32 range stays positive for CheckCount to compare
    // with the bytes left.
    if (length == 0xFFFF) length = ReadUInt32();
  }
  CheckCount(length, 1);
  return ReadBytes(length);
}

// The count comes back unchecked, as the element size is not known here; CheckCount is left to the
// caller.
quint32 Archive::ReadElementCount() {
  const quint16 count = ReadUInt16();
  return count == 0xFFFF ? ReadUInt32() : count;
}

QString Archive::ReadBytesAsString(qint32 n) {
  // Refuses a storing archive even for n of 0 or less, where ReadBytes is not reached.
  RequireLoading();
  if (n <= 0) return {};
  const QByteArray bytes = ReadBytes(n);
  return DecodeWesternCodePage(bytes);
}

}  // namespace vorrel
