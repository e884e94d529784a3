#include "engine/platform/compound_file_writer.h"

#include "engine/platform/compound_file_format.h"
#include "engine/platform/whole_file_write.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

namespace vorrel {

using namespace cfb;

namespace {

constexpr int kIdsPerSector = kSectorSize / 4;
constexpr int kFatIdsPerDifatSector = kIdsPerSector - 1;

qint64 SectorsFor(qint64 bytes, qint64 unit) { return (bytes + unit - 1) / unit; }

void PutU16(QByteArray& out, qint64 offset, quint16 v) { qToLittleEndian(v, out.data() + offset); }
void PutU32(QByteArray& out, qint64 offset, quint32 v) { qToLittleEndian(v, out.data() + offset); }
void PutU64(QByteArray& out, qint64 offset, quint64 v) { qToLittleEndian(v, out.data() + offset); }

// Appends a chain of count consecutive ids starting at first to table.
quint32 AppendChain(std::vector<quint32>& table, qint64 count) {
  if (count == 0) return kEndOfChain;
  const auto first = static_cast<quint32>(table.size());
  for (qint64 k = 1; k < count; ++k) table.push_back(first + static_cast<quint32>(k));
  table.push_back(kEndOfChain);
  return first;
}

struct DirEntry {
  QString name;
  EntryType type = EntryType::Unused;
  EntryColor color = EntryColor::Black;
  quint32 left = kNoEntry;
  quint32 right = kNoEntry;
  quint32 child = kNoEntry;
  quint32 start = kEndOfChain;
  quint64 size = 0;
};

// Links the entries sorted[lo, hi) into a balanced search tree and returns its
// root. Halving keeps every empty link on one of two adjacent depths, so
// colouring the deepest level red and the rest black makes a valid red-black
// tree.
quint32 LinkBalanced(std::vector<DirEntry>& entries, const std::vector<quint32>& sorted, qsizetype lo, qsizetype hi,
                     int depth, std::vector<int>& depths) {
  if (lo >= hi) return kNoEntry;
  const qsizetype mid = lo + (hi - lo) / 2;
  const quint32 id = sorted[mid];
  depths[id] = depth;
  entries[id].left = LinkBalanced(entries, sorted, lo, mid, depth + 1, depths);
  entries[id].right = LinkBalanced(entries, sorted, mid + 1, hi, depth + 1, depths);
  return id;
}

void WriteEntry(QByteArray& out, qint64 offset, const DirEntry& e) {
  if (e.type == EntryType::Unused) {
    PutU32(out, offset + kOffEntryLeft, kNoEntry);
    PutU32(out, offset + kOffEntryRight, kNoEntry);
    PutU32(out, offset + kOffEntryChild, kNoEntry);
    return;
  }
  for (qsizetype i = 0; i < e.name.size(); ++i) PutU16(out, offset + kOffEntryName + 2 * i, e.name.at(i).unicode());
  PutU16(out, offset + kOffEntryNameBytes, static_cast<quint16>((e.name.size() + 1) * 2));
  out[offset + kOffEntryType] = static_cast<char>(e.type);
  out[offset + kOffEntryColor] = static_cast<char>(e.color);
  PutU32(out, offset + kOffEntryLeft, e.left);
  PutU32(out, offset + kOffEntryRight, e.right);
  PutU32(out, offset + kOffEntryChild, e.child);
  PutU32(out, offset + kOffEntryStart, e.start);
  PutU64(out, offset + kOffEntrySize, e.size);
}

}  // namespace

bool CompoundFileWriter::AddStream(const QString& name, const QByteArray& data) {
  if (!IsValidEntryName(name)) return false;
  for (Stream& s : m_streams) {
    if (CompareEntryNames(s.name, name) == 0) {
      s = {name, data};
      return true;
    }
  }
  m_streams.push_back({name, data});
  return true;
}

bool CompoundFileWriter::AddStreamWrittenInPlace(const QString& name, qint64 size) {
  if (!m_streams.empty() || size < static_cast<qint64>(kMiniStreamCutoff) || !IsValidEntryName(name)) return false;
  m_streams.push_back({name, {}, size});
  return true;
}

std::vector<QByteArray> CompoundFileWriter::ToPieces() const {
  // Entry 0 is the root; stream i is entry i + 1.
  std::vector<DirEntry> entries(1 + m_streams.size());
  entries[0].name = QStringLiteral("Root Entry");
  entries[0].type = EntryType::Root;

  // Streams under the cutoff live in the mini stream, in 64-byte mini sectors.
  QByteArray miniStream;
  std::vector<quint32> miniFat;
  for (size_t i = 0; i < m_streams.size(); ++i) {
    const QByteArray& data = m_streams[i].data;
    DirEntry& e = entries[i + 1];
    e.name = m_streams[i].name;
    e.type = EntryType::Stream;
    e.size = static_cast<quint64>(m_streams[i].Size());
    if (e.size == 0 || e.size >= kMiniStreamCutoff) continue;
    e.start = AppendChain(miniFat, SectorsFor(data.size(), kMiniSectorSize));
    miniStream.append(data);
    miniStream.append(QByteArray(SectorsFor(data.size(), kMiniSectorSize) * kMiniSectorSize - data.size(), '\0'));
  }

  // Regular sectors in file order: large streams, the mini stream, the mini
  // FAT, the directory, then the FAT and DIFAT sectors that describe them all.
  std::vector<quint32> fat;
  for (size_t i = 0; i < m_streams.size(); ++i) {
    if (entries[i + 1].size >= kMiniStreamCutoff) {
      entries[i + 1].start = AppendChain(fat, SectorsFor(m_streams[i].Size(), kSectorSize));
    }
  }
  entries[0].start = AppendChain(fat, SectorsFor(miniStream.size(), kSectorSize));
  entries[0].size = static_cast<quint64>(miniStream.size());
  const qint64 miniFatSectors = SectorsFor(static_cast<qint64>(miniFat.size()) * 4, kSectorSize);
  const quint32 miniFatStart = AppendChain(fat, miniFatSectors);
  const qint64 dirSectors = SectorsFor(static_cast<qint64>(entries.size()) * kDirEntrySize, kSectorSize);
  const quint32 dirStart = AppendChain(fat, dirSectors);

  const auto dataSectors = static_cast<qint64>(fat.size());
  qint64 fatSectors = 0;
  qint64 difatSectors = 0;
  for (;;) {
    const qint64 needFat = SectorsFor(dataSectors + fatSectors + difatSectors, kIdsPerSector);
    const qint64 needDifat =
        needFat > kHeaderFatSlots ? SectorsFor(needFat - kHeaderFatSlots, kFatIdsPerDifatSector) : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = needFat;
    difatSectors = needDifat;
  }
  const qint64 totalSectors = dataSectors + fatSectors + difatSectors;
  if (totalSectors > kMaxRegularSector) throw CompoundFileError("compound file: streams too large");
  fat.insert(fat.end(), fatSectors, kFatSector);
  fat.insert(fat.end(), difatSectors, kDifatSector);
  fat.resize(fatSectors * kIdsPerSector, kFreeSector);

  // The root's children form one sibling tree ordered by name.
  std::vector<quint32> sorted(m_streams.size());
  std::iota(sorted.begin(), sorted.end(), 1u);
  std::sort(sorted.begin(), sorted.end(),
            [&](quint32 a, quint32 b) { return CompareEntryNames(entries[a].name, entries[b].name) < 0; });
  std::vector<int> depths(entries.size(), 0);
  entries[0].child = LinkBalanced(entries, sorted, 0, static_cast<qsizetype>(sorted.size()), 0, depths);
  const int deepest = sorted.empty() ? 0 : *std::max_element(depths.begin() + 1, depths.end());
  for (size_t id = 1; id < entries.size(); ++id) {
    entries[id].color = deepest > 0 && depths[id] == deepest ? EntryColor::Red : EntryColor::Black;
  }

  // The large streams take the first sectors, in stream order. Their bytes
  // are not copied: out holds the header and the sectors after them, and the
  // pieces put the streams between the two.
  qint64 largeSectors = 0;
  for (size_t i = 0; i < m_streams.size(); ++i) {
    if (entries[i + 1].size >= kMiniStreamCutoff) largeSectors += SectorsFor(m_streams[i].Size(), kSectorSize);
  }
  QByteArray out(kHeaderSize + (totalSectors - largeSectors) * kSectorSize, '\0');
  const auto sectorOffset = [largeSectors](qint64 id) { return kHeaderSize + (id - largeSectors) * kSectorSize; };

  std::memcpy(out.data(), kSignature, sizeof kSignature);
  PutU16(out, kOffMinorVersion, kMinorVersion);
  PutU16(out, kOffMajorVersion, kMajorVersion3);
  PutU16(out, kOffByteOrder, kByteOrderMark);
  PutU16(out, kOffSectorShift, kSectorShift3);
  PutU16(out, kOffMiniSectorShift, kMiniSectorShift);
  PutU32(out, kOffFatSectorCount, static_cast<quint32>(fatSectors));
  PutU32(out, kOffFirstDirSector, dirStart);
  PutU32(out, kOffMiniStreamCutoff, kMiniStreamCutoff);
  PutU32(out, kOffFirstMiniFatSector, miniFatStart);
  PutU32(out, kOffMiniFatSectorCount, static_cast<quint32>(miniFatSectors));
  PutU32(out, kOffFirstDifatSector, difatSectors > 0 ? static_cast<quint32>(dataSectors + fatSectors) : kEndOfChain);
  PutU32(out, kOffDifatSectorCount, static_cast<quint32>(difatSectors));

  if (!miniStream.isEmpty()) {
    std::memcpy(out.data() + sectorOffset(entries[0].start), miniStream.constData(), miniStream.size());
  }
  for (qint64 k = 0; k < miniFatSectors * kIdsPerSector; ++k) {
    const auto id = static_cast<size_t>(k);
    PutU32(out, sectorOffset(miniFatStart) + 4 * k, id < miniFat.size() ? miniFat[id] : kFreeSector);
  }
  for (qint64 k = 0; k < dirSectors * (kSectorSize / kDirEntrySize); ++k) {
    const auto id = static_cast<size_t>(k);
    WriteEntry(out, sectorOffset(dirStart) + k * kDirEntrySize, id < entries.size() ? entries[id] : DirEntry{});
  }
  for (size_t k = 0; k < fat.size(); ++k) PutU32(out, sectorOffset(dataSectors) + 4 * static_cast<qint64>(k), fat[k]);

  // The first 109 FAT sector ids sit in the header, the rest in DIFAT sectors
  // chained by their last slot.
  for (qint64 k = 0; k < kHeaderFatSlots; ++k) {
    PutU32(out, kOffHeaderFat + 4 * k, k < fatSectors ? static_cast<quint32>(dataSectors + k) : kFreeSector);
  }
  for (qint64 d = 0; d < difatSectors; ++d) {
    const qint64 base = sectorOffset(dataSectors + fatSectors + d);
    for (qint64 k = 0; k < kFatIdsPerDifatSector; ++k) {
      const qint64 fatIndex = kHeaderFatSlots + d * kFatIdsPerDifatSector + k;
      PutU32(out, base + 4 * k, fatIndex < fatSectors ? static_cast<quint32>(dataSectors + fatIndex) : kFreeSector);
    }
    const bool last = d + 1 == difatSectors;
    PutU32(out, base + 4 * kFatIdsPerDifatSector,
           last ? kEndOfChain : static_cast<quint32>(dataSectors + fatSectors + d + 1));
  }
  std::vector<QByteArray> pieces{out.left(kHeaderSize)};
  for (const Stream& s : m_streams) {
    if (static_cast<quint64>(s.Size()) < kMiniStreamCutoff) continue;
    if (s.sizeInPlace < 0) pieces.push_back(s.data);
    const qint64 padding = SectorsFor(s.Size(), kSectorSize) * kSectorSize - s.Size();
    if (padding > 0) pieces.push_back(QByteArray(padding, '\0'));
  }
  pieces.push_back(out.mid(kHeaderSize));
  return pieces;
}

CompoundFileWriter::Frame CompoundFileWriter::FrameAroundStreamInPlace() const {
  std::vector<QByteArray> pieces = ToPieces();
  Frame frame{std::move(pieces.front()), {}};
  frame.after.assign(std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
  return frame;
}

QByteArray CompoundFileWriter::ToBytes() const {
  const std::vector<QByteArray> pieces = ToPieces();
  qint64 size = 0;
  for (const QByteArray& piece : pieces) size += piece.size();
  QByteArray bytes;
  bytes.reserve(size);
  for (const QByteArray& piece : pieces) bytes.append(piece);
  return bytes;
}

bool CompoundFileWriter::WriteToFile(const QString& path, QString* error) const {
  std::vector<QByteArray> pieces;
  try {
    pieces = ToPieces();
  } catch (const CompoundFileError& e) {
    if (error) *error = QString::fromStdString(e.what());
    return false;
  }
  const FileWriteResult written = WriteWholeFile(path, pieces);
  if (!written.Written() && error) *error = written.reason;
  return written.Written();
}

}  // namespace vorrel
