#pragma once

// An owned block of bytes; everywhere it holds an object's text as a
// rich-text stream. Archive form: int32 size, then the bytes.

#include <QByteArray>

namespace vorrel {

class Archive;

class MemoryBlock {
 public:
  MemoryBlock() = default;
  explicit MemoryBlock(QByteArray bytes) : m_bytes(std::move(bytes)) {}

  const QByteArray& Bytes() const { return m_bytes; }
  const char* Data() const { return m_bytes.constData(); }
  int Size() const { return static_cast<int>(m_bytes.size()); }
  bool IsEmpty() const { return m_bytes.isEmpty(); }

  void Free() { m_bytes.clear(); }
  void SetBytes(QByteArray bytes) { m_bytes = std::move(bytes); }
  // Copies the other block's bytes; a non-zero result and an empty block
  // when the other block is empty.
  int Assign(const MemoryBlock& other);

  friend bool operator==(const MemoryBlock&, const MemoryBlock&) = default;

  void Write(Archive& ar) const;
  // Frees the old bytes first; a size larger than the stream holds is an
  // archive error.
  void Read(Archive& ar);

 private:
  QByteArray m_bytes;
};

}  // namespace vorrel
