#pragma once

// Helpers for the tests of packed records: their bytes as hex, and the bits
// one field occupies, to compare with the record's tables.

#include "engine/model/packed_field.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace vorrel::test {

template <std::size_t N>
QByteArray ToHex(const std::array<quint8, N>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(N)).toHex();
}

// The bits a field occupies in Record: its bytes after setting it to 0,
// xor'ed with its bytes after setting it to all ones.
template <typename Record>
QByteArray FieldMask(PackedField f) {
  Record r;
  r.Set(f, 0);
  auto zero = r.GetBytes();
  r.Set(f, -1);
  auto ones = r.GetBytes();
  for (std::size_t i = 0; i < zero.size(); ++i) ones[i] ^= zero[i];
  return ToHex(ones);
}

// The same bits as a table writes them: a 16-bit mask over the
// little-endian word at a byte offset.
template <typename Record>
QByteArray MaskAt(int offset, unsigned mask) {
  typename Record::Bytes b{};
  const auto at = static_cast<std::size_t>(offset);
  b[at] = static_cast<quint8>(mask & 0xff);
  if (at + 1 < b.size()) b[at + 1] = static_cast<quint8>(mask >> 8);
  return ToHex(b);
}

// Where a record's table puts a field, checked against the field's
// description.
struct FieldPlace {
  const char* name;
  PackedField field;
  int offset;
  unsigned mask;
};

template <typename Record, std::size_t K>
void ExpectFieldPlaces(const FieldPlace (&places)[K]) {
  for (const FieldPlace& p : places) {
    EXPECT_EQ(FieldMask<Record>(p.field), MaskAt<Record>(p.offset, p.mask)) << p.name;
    Record r;
    r.Set(p.field, -1);
    EXPECT_EQ(r.Get(p.field), (1 << p.field.width) - 1) << p.name;
  }
}

}  // namespace vorrel::test
