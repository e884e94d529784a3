/*
 * Keeps a line's attributes as eight bytes: two position values, then three 16-bit words, low byte
 * first, cut into bit fields. Unpack spreads them over an integer array and Pack folds such an
 * array back; both walk one field table, so its order fixes the array's order. The archive methods
 * move the raw bytes behind a length instead.
 */
#pragma once

// Stand-in for the packed 8-byte line attribute record until the line
// attributes are merged: only the members the attribute snapshot uses.

#include "platform/archive.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace vorrel {

class LineAttributes {
 public:
  static constexpr int kSize = 8;
  static constexpr int kSnapshotValueCount = 19;

  LineAttributes() { SetDefaults(); }

  void SetDefaults() { m_bytes = {50, 50, 0x30, 0x00, 0xCC, 0x00, 0x00, 0x02}; }

  // The two position bytes, then the bit fields of the three words in
  // record order.
  void Unpack(qint32* values) const {
    values[0] = m_bytes[0];
    values[1] = m_bytes[1];
    for (int i = 0; i < kFieldCount; ++i) {
      const Field& f = kFields[i];
      values[2 + i] = (Word(f.word) >> f.shift) & ((1 << f.width) - 1);
    }
  }
  // Expects 19 values, as Unpack writes them. An entry of 32000 leaves its field alone, and a
  // value too wide for its field loses its high bits: 5 in a two-bit field is stored as 1.
  void Pack(const qint32* values) {
    constexpr qint32 kUnchanged = 32000;
    if (values[0] != kUnchanged) m_bytes[0] = static_cast<quint8>(values[0]);
    if (values[1] != kUnchanged) m_bytes[1] = static_cast<quint8>(values[1]);
    for (int i = 0; i < kFieldCount; ++i) {
      if (values[2 + i] == kUnchanged) continue;
      const Field& f = kFields[i];
      const int mask = ((1 << f.width) - 1) << f.shift;
      SetWord(f.word, (Word(f.word) & ~mask) | ((values[2 + i] << f.shift) & mask));
    }
  }

  void WriteLineAttributes(Archive& ar) const {
    ar.WriteInt32(kSize);
    ar.WriteRaw(m_bytes.data(), kSize);
  }
  // A record shorter than eight bytes leaves the remaining bytes as they were; the surplus of a
  // longer one is skipped, so that the next read starts behind it.
  void ReadLineAttributes(Archive& ar) {
    const qint32 n = ar.ReadInt32();
    ar.CheckCount(n, 1);
    const int taken = std::min<qint32>(n, kSize);
    ar.ReadRaw(m_bytes.data(), taken);
    if (n > kSize) ar.Skip(n - kSize);
  }

  friend bool operator==(const LineAttributes&, const LineAttributes&) = default;

 private:
  struct Field {
    int word;  // 0 display, 1 connection, 2 arrow
    int shift;
    int width;
  };
  static constexpr int kFieldCount = 17;
  static constexpr Field kFields[kFieldCount] = {
      {0, 0, 4},  {0, 4, 1},  {0, 5, 1},  {0, 6, 1},  {0, 7, 2}, {0, 9, 3}, {0, 12, 2}, {0, 14, 2}, {1, 0, 4},
      {1, 4, 4},  {1, 8, 2},  {1, 10, 2}, {1, 12, 1}, {1, 13, 1}, {2, 0, 4}, {2, 4, 5}, {2, 9, 5}};

  int Word(int w) const { return m_bytes[2 + 2 * w] | (m_bytes[3 + 2 * w] << 8); }
  void SetWord(int w, int value) {
    m_bytes[2 + 2 * w] = static_cast<quint8>(value & 0xFF);
    m_bytes[3 + 2 * w] = static_cast<quint8>((value >> 8) & 0xFF);
  }

  std::array<quint8, kSize> m_bytes{};
};

}  // namespace vorrel
