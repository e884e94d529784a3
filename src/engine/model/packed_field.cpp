/*
 * Stores raw records behind their size, so records of another length still load.
 */
#include "engine/model/packed_field.h"

#include "engine/platform/archive.h"

#include <algorithm>

namespace vorrel {

void WriteSizedRecord(Archive& ar, const quint8* bytes, int size) {
  ar.WriteInt32(size);
  ar.WriteRaw(bytes, size);
}

void ReadSizedRecord(Archive& ar, quint8* bytes, int size) {
  const qint32 n = ar.ReadInt32();
  ar.CheckCount(n, 1);
  const qint32 kept = std::min(n, size);
  ar.ReadRaw(bytes, kept);
  // With n 20 and size 16, 16 bytes are read and 4 skipped.
  ar.Skip(n - kept);
}

}  // namespace vorrel
