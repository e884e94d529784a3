#pragma once

// Enhanced metafiles as documents keep them: the bytes are stored and written
// back unchanged. Their records are played elsewhere (util/metafile_player.h);
// here are the header checks and a preview made of the bitmaps a metafile
// carries, shown when its drawing cannot be played.

#include "engine/platform/geometry.h"

#include <QByteArray>
#include <QImage>

namespace vorrel {

class EnhancedMetafile {
 public:
  // Records of the format that the preview reads.
  static constexpr quint32 kHeaderRecord = 1;
  static constexpr quint32 kEndOfFileRecord = 14;
  static constexpr quint32 kBitBltRecord = 76;
  static constexpr quint32 kStretchBltRecord = 77;
  static constexpr quint32 kSetDiBitsToDeviceRecord = 80;
  static constexpr quint32 kStretchDiBitsRecord = 81;
  // " EMF" at byte 40 of the header record.
  static constexpr quint32 kSignature = 0x464D4520;
  static constexpr int kMinHeaderSize = 88;
  // The preview is never made larger than this on either side.
  static constexpr int kMaxPreviewSide = 4096;

  // True when the bytes start with a well-formed header record.
  static bool IsEnhancedMetafile(const QByteArray& bytes);
  // True for a Windows metafile, with or without the placeable header.
  static bool IsWindowsMetafile(const QByteArray& bytes);
  // The metafile's own length from its header, at most the bytes there are;
  // 0 when the bytes are no metafile.
  static qint64 GetStoredLength(const QByteArray& bytes);
  // True when the header record, its description and its pixel format lie
  // within the bytes, a description of no stated length ending (with its
  // null character) inside the header: readers that take the header's
  // offsets on trust stay within them.
  static bool HeaderPartsLieWithin(const QByteArray& bytes);
  // The records a player may be given, walked one by one from the header:
  // each whole record of at least its own header's size, a multiple of 4
  // bytes, lying within the stored length, up to the first end-of-file
  // record. The records after a damaged one, or after the bytes end inside
  // one, are dropped; the end-of-file record is written afresh (a damaged or
  // missing one would leave a reader going on past the bytes), and the
  // header's length and record count are made to agree. Empty when the
  // bytes do not start with a header whose parts lie within it.
  static QByteArray WholeRecords(const QByteArray& bytes);
  // Width and height of the header's bounds in device units; empty when the
  // bytes are no metafile.
  static Size GetBoundsSize(const QByteArray& bytes);
  // The bitmaps of the metafile drawn where its records place them on a
  // transparent picture of the bounds' size; a null image when it carries no
  // bitmap that decodes.
  static QImage RenderPreview(const QByteArray& bytes);
};

}  // namespace vorrel
