#pragma once

// Bit fields of the packed records that are stored byte for byte (box
// formats, line attributes and their older unpacked forms). A field lies in
// the little-endian 16-bit word that starts at its byte offset, so one
// description serves byte, nibble, single-bit and word fields alike.

#include "engine/model/unchanged_value.h"

#include <QtGlobal>

#include <array>
#include <atomic>
#include <cstddef>

namespace vorrel {

class Archive;

struct PackedField {
  int offset;  // first byte of the field's word
  int shift;   // lowest bit within that word
  int width;   // number of bits, 1 to 16
};

template <std::size_t N>
int GetPackedField(const std::array<quint8, N>& bytes, PackedField f) {
  const auto at = static_cast<std::size_t>(f.offset);
  unsigned word = bytes[at];
  if (at + 1 < N) word |= static_cast<unsigned>(bytes[at + 1]) << 8;
  return static_cast<int>((word >> f.shift) & ((1u << f.width) - 1u));
}

// Stores the value masked to the field's width; the other bits keep theirs.
template <std::size_t N>
void SetPackedField(std::array<quint8, N>& bytes, PackedField f, int value) {
  const auto at = static_cast<std::size_t>(f.offset);
  const unsigned mask = ((1u << f.width) - 1u) << f.shift;
  const unsigned bits = (static_cast<unsigned>(value) << f.shift) & mask;
  bytes[at] = static_cast<quint8>((bytes[at] & ~mask) | bits);
  if (at + 1 < N)
    bytes[at + 1] = static_cast<quint8>((bytes[at + 1] & ~(mask >> 8)) | (bits >> 8));
}

// A format snapshot's part of a packed record: one value per listed field.
template <std::size_t N, std::size_t M>
void UnpackFields(const std::array<quint8, N>& bytes, const PackedField (&fields)[M], std::array<qint32, M>& values) {
  for (std::size_t i = 0; i < M; ++i) values[i] = GetPackedField(bytes, fields[i]);
}

// Writes back every value that is not kUnchangedValue.
template <std::size_t N, std::size_t M>
void ApplyFields(std::array<quint8, N>& bytes, const PackedField (&fields)[M], const std::array<qint32, M>& values) {
  for (std::size_t i = 0; i < M; ++i)
    if (values[i] != kUnchangedValue) SetPackedField(bytes, fields[i], values[i]);
}

// Turns values into what it takes to reach other: equal values become
// kUnchangedValue, the others take the other's value.
template <std::size_t M>
void DiffFieldValues(std::array<qint32, M>& values, const std::array<qint32, M>& other) {
  for (std::size_t i = 0; i < M; ++i) values[i] = values[i] == other[i] ? kUnchangedValue : other[i];
}

// A record of N bytes whose fields are PackedFields.
template <std::size_t N>
class PackedRecord {
 public:
  static constexpr int kSize = static_cast<int>(N);
  using Bytes = std::array<quint8, N>;

  PackedRecord() = default;
  PackedRecord(const PackedRecord&) = default;
  PackedRecord& operator=(const PackedRecord& other) {
    MutableBytes() = other.m_bytes;
    return *this;
  }

  int Get(PackedField f) const { return GetPackedField(m_bytes, f); }
  void Set(PackedField f, int value) { SetPackedField(MutableBytes(), f, value); }
  const Bytes& GetBytes() const { return m_bytes; }
  // Counts every write into any existing record of this layout (each layout
  // has one record class), so that answers worked out from records can tell
  // when they may have gone stale without reading the records again.
  static quint64 GetChangeCount() { return s_changeCount.load(std::memory_order_relaxed); }

  friend bool operator==(const PackedRecord&, const PackedRecord&) = default;

 protected:
  // Every write of a derived record goes through here.
  Bytes& MutableBytes() {
    s_changeCount.fetch_add(1, std::memory_order_relaxed);
    return m_bytes;
  }

 private:
  static inline std::atomic<quint64> s_changeCount{0};
  Bytes m_bytes{};
};

// The stored form of a raw record: int32 size, then the bytes.
void WriteSizedRecord(Archive& ar, const quint8* bytes, int size);
// Reads an int32 size n and n bytes into the record: bytes beyond the record
// are skipped, a shorter record leaves the rest as it was. A size the stream
// cannot hold is an archive error.
void ReadSizedRecord(Archive& ar, quint8* bytes, int size);

template <std::size_t N>
void WriteSizedRecord(Archive& ar, const std::array<quint8, N>& bytes) {
  WriteSizedRecord(ar, bytes.data(), static_cast<int>(N));
}

template <std::size_t N>
void ReadSizedRecord(Archive& ar, std::array<quint8, N>& bytes) {
  ReadSizedRecord(ar, bytes.data(), static_cast<int>(N));
}

}  // namespace vorrel
