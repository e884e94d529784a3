/*
 * Holds coordinates to +-kMaxStoredCoordinate on their way from and to an archive. The ReadStored
 * functions go through CheckStoredCoordinate and throw at the first value outside the range, while
 * the ReadBounded functions and the writers go through BoundStoredCoordinate and clamp.
 */
#include "engine/platform/stored_geometry.h"

#include "engine/platform/archive.h"

#include <algorithm>
#include <string>

namespace vorrel {

qint32 CheckStoredCoordinate(qint64 value) {
  if (value < -kMaxStoredCoordinate || value > kMaxStoredCoordinate)
    throw ArchiveError("coordinate " + std::to_string(value) + " out of range");
  // Lossless, since the range just tested fits in 32 bits.
  return static_cast<qint32>(value);
}

qint32 ReadStoredCoordinate(Archive& ar) { return CheckStoredCoordinate(ar.ReadInt32()); }

Point ReadStoredPoint(Archive& ar) {
  // Each read moves the archive on, so x must be taken before y, the order WriteStoredPoint uses.
  const qint32 x = ReadStoredCoordinate(ar);
  return {x, ReadStoredCoordinate(ar)};
}

Size ReadStoredSize(Archive& ar) {
  const qint32 cx = ReadStoredCoordinate(ar);
  return {cx, ReadStoredCoordinate(ar)};
}

Rect ReadStoredRect(Archive& ar) {
  Rect r;
  // The same order of sides as in WriteStoredRect.
  r.left = ReadStoredCoordinate(ar);
  r.top = ReadStoredCoordinate(ar);
  r.right = ReadStoredCoordinate(ar);
  r.bottom = ReadStoredCoordinate(ar);
  return r;
}

qint32 BoundStoredCoordinate(qint64 value) {
  // The limit is 268435456, so 300000000 becomes 268435456 and -300000000 becomes -268435456;
  // clamping in 64 bits comes before the narrowing, which would otherwise wrap large values.
  return static_cast<qint32>(std::clamp<qint64>(value, -kMaxStoredCoordinate, kMaxStoredCoordinate));
}

Point ReadBoundedPoint(Archive& ar) {
  const Point p = ar.ReadPoint();
  return {BoundStoredCoordinate(p.x), BoundStoredCoordinate(p.y)};
}

Size ReadBoundedSize(Archive& ar) {
  const Size s = ar.ReadSize();
  return {BoundStoredCoordinate(s.cx), BoundStoredCoordinate(s.cy)};
}

Rect ReadBoundedRect(Archive& ar) {
  const Rect r = ar.ReadRect();
  return {BoundStoredCoordinate(r.left), BoundStoredCoordinate(r.top), BoundStoredCoordinate(r.right),
          BoundStoredCoordinate(r.bottom)};
}

void WriteStoredCoordinate(Archive& ar, qint64 value) {
  ar.WriteInt32(BoundStoredCoordinate(value));
}

void WriteStoredPoint(Archive& ar, const Point& p) {
  WriteStoredCoordinate(ar, p.x);
  WriteStoredCoordinate(ar, p.y);
}

void WriteStoredRect(Archive& ar, const Rect& r) {
  WriteStoredCoordinate(ar, r.left);
  WriteStoredCoordinate(ar, r.top);
  WriteStoredCoordinate(ar, r.right);
  WriteStoredCoordinate(ar, r.bottom);
}

}  // namespace vorrel
