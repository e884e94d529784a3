#pragma once
// Hand-laid document streams for the tests of the layer reader: a layer is
// a directory followed by the sections given, in the order given.

#include "engine/model/section_registry.h"
#include "engine/platform/archive.h"
#include "engine/platform/section_directory.h"

#include <QByteArray>

#include <functional>
#include <utility>
#include <vector>

namespace vorrel::test {

using SectionBodies = std::vector<std::pair<int, QByteArray>>;

// The bytes an archive function writes.
inline QByteArray Bytes(const std::function<void(Archive&)>& write) {
  Archive ar;
  write(ar);
  return ar.Data();
}

// Appends one layer at the archive's end.
inline void AppendLayer(Archive& ar, int version, const SectionBodies& sections, bool more,
                        qint32 writerKind = kMainProgramWriter) {
  FileSectionDirectory directory;
  directory.Set(kVersionEntry, version);
  directory.Set(kWriterKindEntry, writerKind);
  directory.Set(kNextLayerEntry, more ? kAnotherLayerFollows : kLastLayer);
  const qint64 start = ar.GetLength();
  qint64 position = start + kDirectorySize;
  for (const auto& [entry, body] : sections) {
    directory.Set(entry, static_cast<qint32>(position));
    position += body.size();
  }
  directory.Set(kLayerEndEntry, static_cast<qint32>(position));
  ar.Seek(start);
  directory.Write(ar);
  for (const auto& section : sections) ar.WriteBytes(section.second);
}

// The directory of the layer at a stream position.
inline FileSectionDirectory DirectoryAt(const QByteArray& stream, qint64 position) {
  Archive ar(stream);
  ar.Seek(position);
  FileSectionDirectory directory;
  directory.Read(ar);
  return directory;
}

// A section whose bytes are fixed when writing and captured when reading,
// standing for the readers of sections this program does not read yet.
class RawSection : public SectionCodec {
 public:
  explicit RawSection(QByteArray bytes = {}) : m_bytes(std::move(bytes)) {}
  bool HasContent(const LayerContext&) const override { return !m_bytes.isEmpty(); }
  void Write(Archive& ar, LayerContext&) const override { ar.WriteBytes(m_bytes); }
  void Read(Archive& ar, LayerContext&) const override {
    ++reads;
    ar.Skip(ar.Remaining());
  }

  mutable int reads = 0;

 private:
  QByteArray m_bytes;
};

}  // namespace vorrel::test
