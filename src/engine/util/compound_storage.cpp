/*
 * Reads a document from either of two shapes: a compound file served by m_reader, or a plain
 * stream held whole in m_plainContents. OpenCompoundFile picks the shape from the file's bytes,
 * and both lookups then branch on whether m_reader is set.
 */
#include "engine/util/compound_storage.h"

#include "engine/platform/compound_file_format.h"

#include <QFile>
#include <QtEndian>

namespace vorrel {

namespace {

// A document stream starts with its 128-entry section directory, whose
// first entry is the file version that wrote it.
constexpr qsizetype kSectionDirectoryBytes = 512;
constexpr qint32 kNewestKnownVersion = 0xFFFF;

bool LooksLikeDocumentStream(const QByteArray& data) {
  // The size is tested first because the version is read straight from the first four bytes.
  if (data.size() < kSectionDirectoryBytes) return false;
  const qint32 version = qFromLittleEndian<qint32>(data.constData());
  return version > 0 && version <= kNewestKnownVersion;
}

}  // namespace

const QString& CompoundStorage::ContentsStreamName() {
  static const QString name = QStringLiteral("Contents");
  return name;
}

bool CompoundStorage::HasStream(const QString& name) const {
  if (m_reader) return m_reader->HasStream(name);
  // A plain stream answers to one name only, in upper or lower case.
  return name.compare(ContentsStreamName(), Qt::CaseInsensitive) == 0;
}

QByteArray CompoundStorage::ReadStream(const QString& name) const {
  if (m_reader) return m_reader->ReadStream(name);
  if (!HasStream(name)) throw CompoundFileError("no such stream");
  return m_plainContents;
}

std::unique_ptr<CompoundStorage> OpenCompoundFile(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return nullptr;
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) return nullptr;
  file.close();
  if (CompoundFileReader::IsCompoundFile(data)) {
    try {
      // Both ways out of this branch return, so the check below never sees the moved-from data.
      return std::make_unique<CompoundStorage>(CompoundFileReader(std::move(data)));
    } catch (const CompoundFileError&) {
      return nullptr;
    }
  }
  if (!LooksLikeDocumentStream(data)) return nullptr;
  return std::make_unique<CompoundStorage>(std::move(data));
}

}  // namespace vorrel
