/*
 * Keeps a box's format as ten raw bytes and converts them to and from a four-value snapshot and a
 * length-prefixed archive record. The snapshot covers bytes 0, 1 and 4 and two bits of byte 7;
 * applying one leaves the rest of the record as it was.
 */
#pragma once

// Stand-in for the packed 10-byte box format record until the box format
// records are merged: only the members the attribute snapshot uses.

#include "platform/archive.h"

#include <QtGlobal>

#include <algorithm>
#include <array>

namespace vorrel {

struct BoxFormat {
 public:
  static constexpr int kSize = 10;
  static constexpr int kSnapshotValueCount = 4;

  BoxFormat() { Reset(); }

  void Reset() { m_bytes = {1, 0, 1, 0, 0, 0, 0x80, 0, 0, 0}; }

  // Low byte first: code 300 is stored as 44, 1 and read back as 44 + 256. Bits above the
  // sixteenth are dropped on setting.
  int GetShapeCode() const { return m_bytes[0] | (m_bytes[1] << 8); }
  void SetShapeCode(int code) {
    m_bytes[0] = static_cast<quint8>(code & 0xFF);
    m_bytes[1] = static_cast<quint8>((code >> 8) & 0xFF);
  }

  // Shape code, format byte, optimize-space bit, grow-to-text bit.
  void UnpackTo(qint32* values) const {
    values[0] = GetShapeCode();
    values[1] = m_bytes[4];
    values[2] = (m_bytes[7] >> 3) & 1;
    values[3] = (m_bytes[7] >> 4) & 1;
  }
  // A value of 32000 leaves its field alone, so that number cannot be set as a shape code here.
  void ApplyFrom(const qint32* values) {
    constexpr qint32 kUnchanged = 32000;
    if (values[0] != kUnchanged) SetShapeCode(values[0]);
    if (values[1] != kUnchanged) m_bytes[4] = static_cast<quint8>(values[1]);
    if (values[2] != kUnchanged) m_bytes[7] = static_cast<quint8>((m_bytes[7] & ~0x08) | ((values[2] & 1) << 3));
    if (values[3] != kUnchanged) m_bytes[7] = static_cast<quint8>((m_bytes[7] & ~0x10) | ((values[3] & 1) << 4));
  }

  void Write(Archive& ar) const {
    ar.WriteInt32(kSize);
    ar.WriteRaw(m_bytes.data(), kSize);
  }
  void Read(Archive& ar) {
    const qint32 n = ar.ReadInt32();
    ar.CheckCount(n, 1);
    // A shorter record replaces only the leading bytes. Of a 14-byte record 10 are taken and 4
    // skipped, so the archive ends up behind it.
    const int taken = std::min<qint32>(n, kSize);
    ar.ReadRaw(m_bytes.data(), taken);
    if (n > kSize) ar.Skip(n - kSize);
  }

  friend bool operator==(const BoxFormat&, const BoxFormat&) = default;

 private:
  std::array<quint8, kSize> m_bytes{};
};

}  // namespace vorrel
