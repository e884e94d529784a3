#pragma once

// Builds a compound file (structured storage, 512-byte sectors) whose root
// storage holds the streams added to it; a document file is one such
// container with its archive in the stream "Contents".

#include <QByteArray>
#include <QString>

#include <vector>

namespace vorrel {

class CompoundFileWriter {
 public:
  // Adds a stream to the root storage, replacing the stream of the same name
  // (names match without regard to case). False, and nothing added, for a
  // name the container cannot hold (see cfb::IsValidEntryName).
  bool AddStream(const QString& name, const QByteArray& data);
  // The same for a stream of size bytes that the caller writes to the file
  // itself, straight after the header's room (cfb::kHeaderSize bytes), so
  // that a large stream is never whole in memory. Only as the first stream,
  // and only a large one (cfb::kMiniStreamCutoff bytes or more); false, and
  // nothing added, otherwise.
  bool AddStreamWrittenInPlace(const QString& name, qint64 size);
  qsizetype StreamCount() const { return static_cast<qsizetype>(m_streams.size()); }

  // What goes around a stream written in place: the header, to be put in
  // its room, and the bytes after the stream, to be appended. Throws
  // CompoundFileError when the streams are too large for the format.
  struct Frame {
    QByteArray header;
    std::vector<QByteArray> after;
  };
  Frame FrameAroundStreamInPlace() const;

  // The whole container. Throws CompoundFileError when the streams are too
  // large for the format.
  QByteArray ToBytes() const;
  // Replaces path with the container in one step (WriteWholeFile), so a
  // failed save leaves the old file whole. False on failure, with the reason
  // for the user in error when given.
  bool WriteToFile(const QString& path, QString* error = nullptr) const;

 private:
  struct Stream {
    QString name;
    QByteArray data;
    // The stream's size when the caller writes its bytes in place.
    qint64 sizeInPlace = -1;

    qint64 Size() const { return sizeInPlace >= 0 ? sizeInPlace : data.size(); }
  };
  // The container in file order: the header, each large stream's own bytes
  // (shared, not copied; none for a stream written in place) with its
  // padding to a whole sector, then the rest.
  // Saving a large document writes these pieces one after another, so the
  // file never exists twice in memory.
  std::vector<QByteArray> ToPieces() const;

  std::vector<Stream> m_streams;
};

}  // namespace vorrel
