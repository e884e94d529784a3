#pragma once

// Reads the streams of a compound file (structured storage) held in memory.
// Every sector id, chain and size read from the container is checked against
// the data before it is used, so a damaged or hostile file is refused with
// CompoundFileError rather than read out of bounds, looped over or allowed to
// demand memory beyond its own size.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class CompoundFileReader {
 public:
  // Parses the header, the allocation tables and the directory of data.
  // Throws CompoundFileError when data is not a sound compound file.
  explicit CompoundFileReader(QByteArray data);
  // The same for the contents of a file; an unreadable file throws too.
  static CompoundFileReader FromFile(const QString& path);

  // True when head starts with the compound file signature.
  static bool IsCompoundFile(const QByteArray& head);

  // Names of the streams in the root storage, in the format's name order.
  QStringList StreamNames() const;
  // Names match without regard to case, as the format orders them.
  bool HasStream(const QString& name) const;
  // The bytes of a stream of the root storage. Throws CompoundFileError when
  // there is no such stream or its sectors are damaged.
  QByteArray ReadStream(const QString& name) const;

 private:
  struct StreamEntry {
    QString name;
    quint32 start;
    qint64 size;
  };

  void ReadHeaderAndFat();
  void ReadDirectory();
  std::vector<quint32> Chain(quint32 start, const std::vector<quint32>& table, qint64 idLimit,
                             qint64 wanted) const;
  QByteArray ReadRegular(quint32 start, qint64 size) const;
  QByteArray ReadMini(quint32 start, qint64 size) const;
  QByteArray ReadFullSector(quint32 id) const;
  const StreamEntry* Find(const QString& name) const;

  QByteArray m_data;
  int m_majorVersion = 0;
  qint64 m_sectorSize = 0;
  qint64 m_sectorCount = 0;  // sectors that start inside the data
  quint32 m_firstDirSector = 0;
  quint32 m_firstMiniFatSector = 0;
  std::vector<quint32> m_fat;
  std::vector<quint32> m_miniFat;
  QByteArray m_miniStream;
  std::vector<StreamEntry> m_streams;
};

}  // namespace vorrel
