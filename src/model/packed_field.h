#pragma once

// Bit fields of the packed records that are stored byte for byte (box
// formats, line attributes and their older unpacked forms). A field lies in
// the little-endian 16-bit word that starts at its byte offset, so one
// description serves byte, nibble, single-bit and word fields alike.

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace vorrel {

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

}  // namespace vorrel
