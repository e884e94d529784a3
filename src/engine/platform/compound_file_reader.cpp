/*
 * Parses a compound file held wholly in memory and hands out its streams by name. Construction
 * reads the header, then the FAT, then the directory, each step relying on the one before; what
 * remains is the FAT, the mini FAT, the mini stream and a sorted list of stream entries.
 * ReadStream later follows a stream's chain through one of the two tables and copies its bytes.
 * Damage raises CompoundFileError through Fail, at construction for the structure but only at
 * reading for a stream's own chain.
 */
#include "engine/platform/compound_file_reader.h"

#include "engine/platform/compound_file_format.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace vorrel {

using namespace cfb;

namespace {

// Real sector counts are zero or more, so -1 cannot be mistaken for one.
constexpr qint64 kFollowToEnd = -1;

[[noreturn]] void Fail(const char* why) { throw CompoundFileError(std::string("compound file: ") + why); }

// These readers do no bounds check: the caller must already know that the whole field lies inside
// the array.
quint16 SectorU16(const QByteArray& d, qint64 offset) { return qFromLittleEndian<quint16>(d.constData() + offset); }
quint32 SectorU32(const QByteArray& d, qint64 offset) { return qFromLittleEndian<quint32>(d.constData() + offset); }
quint64 U64(const QByteArray& d, qint64 offset) { return qFromLittleEndian<quint64>(d.constData() + offset); }

void AppendIds(std::vector<quint32>& table, const QByteArray& sector) {
  for (qint64 k = 0; k + 4 <= sector.size(); k += 4) table.push_back(SectorU32(sector, k));
}

}  // namespace

CompoundFileReader::CompoundFileReader(QByteArray data) : m_data(std::move(data)) {
  // This sets the sector size, sector count and FAT, without which ReadDirectory could not follow
  // a chain.
  ReadHeaderAndFat();
  ReadDirectory();
}

CompoundFileReader CompoundFileReader::FromFile(const QString& path) {
  QFile file(path);
  // A file that cannot be opened or read raises the same error type as a damaged one, so callers
  // need one handler.
  if (!file.open(QIODevice::ReadOnly)) Fail("cannot open the file");
  QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError) Fail("cannot read the file");
  return CompoundFileReader(std::move(data));
}

bool CompoundFileReader::IsCompoundFile(const QByteArray& head) {
  return head.size() >= static_cast<qsizetype>(sizeof kSignature) &&
         std::memcmp(head.constData(), kSignature, sizeof kSignature) == 0;
}

void CompoundFileReader::ReadHeaderAndFat() {
  if (m_data.size() < kHeaderSize) Fail("shorter than its header");
  if (!IsCompoundFile(m_data)) Fail("bad signature");
  if (SectorU16(m_data, kOffByteOrder) != kByteOrderMark) Fail("bad byte order mark");
  m_majorVersion = SectorU16(m_data, kOffMajorVersion);
  const quint16 shift = SectorU16(m_data, kOffSectorShift);
  if (!(m_majorVersion == kMajorVersion3 && shift == kSectorShift3) &&
      !(m_majorVersion == kMajorVersion4 && shift == kSectorShift4)) {
    Fail("unknown version or sector size");
  }
  if (SectorU16(m_data, kOffMiniSectorShift) != kMiniSectorShift) Fail("bad mini sector size");
  if (SectorU32(m_data, kOffMiniStreamCutoff) != kMiniStreamCutoff) Fail("bad mini stream cutoff");

  // The header occupies the whole first sector; sector 0 follows it.
  m_sectorSize = qint64(1) << shift;
  // With 4096-byte sectors the earlier 512-byte check is not enough, since the header fills a
  // whole sector.
  if (m_data.size() < m_sectorSize) Fail("shorter than its header");
  // Rounds up so that a last sector cut short still counts: 1300 bytes with 512-byte sectors give
  // (788 + 511) / 512 = 2, sectors 0 and 1, the second incomplete.
  m_sectorCount = (m_data.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
  m_firstDirSector = SectorU32(m_data, kOffFirstDirSector);
  m_firstMiniFatSector = SectorU32(m_data, kOffFirstMiniFatSector);

  // Every FAT and DIFAT sector is a sector of the file, which bounds both
  // counts before anything is allocated for them.
  const quint32 fatCount = SectorU32(m_data, kOffFatSectorCount);
  const quint32 difatCount = SectorU32(m_data, kOffDifatSectorCount);
  if (fatCount > m_sectorCount || difatCount > m_sectorCount) Fail("sector counts beyond the file");

  std::vector<quint32> fatSectors;
  fatSectors.reserve(fatCount);
  // The header lists the first 109 FAT sectors; further ones come from the DIFAT chain below.
  for (int k = 0; k < kHeaderFatSlots && fatSectors.size() < fatCount; ++k) {
    fatSectors.push_back(SectorU32(m_data, kOffHeaderFat + 4 * k));
  }
  std::vector<bool> seen(static_cast<size_t>(m_sectorCount), false);
  quint32 difat = SectorU32(m_data, kOffFirstDifatSector);
  for (quint32 n = 0; n < difatCount && fatSectors.size() < fatCount; ++n) {
    if (difat >= m_sectorCount) Fail("DIFAT sector outside the file");
    if (seen[difat]) Fail("DIFAT chain loops");
    seen[difat] = true;
    const QByteArray sector = ReadFullSector(difat);
    // The last slot of a DIFAT sector links to the next one, so a 512-byte sector lists 128 - 1 =
    // 127 FAT sectors and has its link at byte 508.
    const qint64 fatSlots = m_sectorSize / 4 - 1;
    for (qint64 k = 0; k < fatSlots && fatSectors.size() < fatCount; ++k) fatSectors.push_back(SectorU32(sector, 4 * k));
    difat = SectorU32(sector, 4 * fatSlots);
  }
  if (fatSectors.size() < fatCount) Fail("fewer FAT sectors listed than counted");

  m_fat.reserve(static_cast<size_t>(fatCount * (m_sectorSize / 4)));
  // Order matters: a sector's id is its index in m_fat, and the value there is the next sector of
  // its chain.
  for (quint32 id : fatSectors) {
    if (id >= m_sectorCount) Fail("FAT sector outside the file");
    AppendIds(m_fat, ReadFullSector(id));
  }
}

void CompoundFileReader::ReadDirectory() {
  const std::vector<quint32> dirSectors = Chain(m_firstDirSector, m_fat, m_sectorCount, kFollowToEnd);
  // Past this check dir holds at least one full sector, so reading entry 0 stays in range.
  if (dirSectors.empty()) Fail("no directory");
  QByteArray dir;
  dir.reserve(static_cast<qsizetype>(dirSectors.size() * m_sectorSize));
  for (quint32 id : dirSectors) dir.append(ReadFullSector(id));
  const qint64 entryCount = dir.size() / kDirEntrySize;

  const auto entryAt = [&](quint32 id) { return static_cast<qint64>(id) * kDirEntrySize; };
  const auto typeOf = [&](quint32 id) { return static_cast<EntryType>(dir.at(entryAt(id) + kOffEntryType)); };
  const auto sizeOf = [&](quint32 id) {
    // Version 3 writers may leave junk in the high half of the size.
    const quint64 size = U64(dir, entryAt(id) + kOffEntrySize);
    return m_majorVersion == kMajorVersion3 ? size & 0xFFFFFFFFu : size;
  };

  if (typeOf(0) != EntryType::Root) Fail("first directory entry is not the root");
  const quint64 miniSize = sizeOf(0);
  if (miniSize > static_cast<quint64>(m_data.size())) Fail("mini stream larger than the file");
  // The root entry's start and size describe the mini stream, which lies in regular sectors. It
  // has to be loaded before the walk below, which checks small streams against its size.
  m_miniStream = ReadRegular(SectorU32(dir, entryAt(0) + kOffEntryStart), static_cast<qint64>(miniSize));
  if (m_firstMiniFatSector != kEndOfChain) {
    for (quint32 id : Chain(m_firstMiniFatSector, m_fat, m_sectorCount, kFollowToEnd)) {
      AppendIds(m_miniFat, ReadFullSector(id));
    }
  }

  // Walk the root's sibling tree without recursion; an entry reached twice
  // means the links loop.
  std::vector<bool> seen(static_cast<size_t>(entryCount), false);
  // Entry 0 counts as visited, so a link back to the root is reported as a loop.
  seen[0] = true;
  std::vector<quint32> pending{SectorU32(dir, entryAt(0) + kOffEntryChild)};
  while (!pending.empty()) {
    const quint32 id = pending.back();
    pending.pop_back();
    if (id == kNoEntry) continue;
    if (id >= entryCount) Fail("directory link outside the directory");
    if (seen[id]) Fail("directory links loop");
    seen[id] = true;
    const qint64 at = entryAt(id);
    pending.push_back(SectorU32(dir, at + kOffEntryLeft));
    pending.push_back(SectorU32(dir, at + kOffEntryRight));
    const EntryType type = typeOf(id);
    if (type != EntryType::Stream && type != EntryType::Storage) Fail("bad directory entry type");
    // A storage's siblings are already queued, but its child link is not followed, so streams
    // inside a storage are not listed.
    if (type != EntryType::Stream) continue;

    const quint16 nameBytes = SectorU16(dir, at + kOffEntryNameBytes);
    // The length is in bytes and includes the terminating zero: a one-letter name has 4, the
    // longest 2 * (31 + 1) = 64.
    if (nameBytes < 4 || nameBytes > 2 * (kMaxNameUnits + 1) || nameBytes % 2 != 0) Fail("bad entry name length");
    QString name(nameBytes / 2 - 1, Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i) name[i] = QChar(SectorU16(dir, at + kOffEntryName + 2 * i));
    const quint64 size = sizeOf(id);
    // Checking the size here bounds the memory that ReadMini and ReadRegular later reserve for it.
    const quint64 room = size < kMiniStreamCutoff ? static_cast<quint64>(m_miniStream.size())
                                                  : static_cast<quint64>(m_data.size());
    if (size > room) Fail("stream larger than the space that holds it");
    m_streams.push_back({name, SectorU32(dir, at + kOffEntryStart), static_cast<qint64>(size)});
  }
  // Sorting makes the order of StreamNames independent of the shape of the tree.
  std::sort(m_streams.begin(), m_streams.end(),
            [](const StreamEntry& a, const StreamEntry& b) { return CompareEntryNames(a.name, b.name) < 0; });
}

// Collects the ids of a chain from start on. With a count it stops after that many and ignores
// what follows; with kFollowToEnd it runs to the end marker. The seen flags stop a looping table
// from running forever.
std::vector<quint32> CompoundFileReader::Chain(quint32 start, const std::vector<quint32>& table, qint64 idLimit,
                                               qint64 wanted) const {
  std::vector<quint32> chain;
  std::vector<bool> seen(static_cast<size_t>(idLimit), false);
  quint32 id = start;
  while (wanted == kFollowToEnd || static_cast<qint64>(chain.size()) < wanted) {
    if (id == kEndOfChain && wanted == kFollowToEnd) break;
    if (id == kEndOfChain) Fail("chain shorter than its stream");
    // Both limits are needed, as the table may have more or fewer slots than there are sectors.
    if (id >= idLimit || id >= table.size()) Fail("chain leaves the file");
    if (seen[id]) Fail("chain loops");
    seen[id] = true;
    chain.push_back(id);
    id = table[id];
  }
  return chain;
}

// For tables and the directory, which need whole sectors; one cut short by the end of the file
// fails here, while ReadRegular accepts it if the stream ends in time.
QByteArray CompoundFileReader::ReadFullSector(quint32 id) const {
  const qint64 offset = (static_cast<qint64>(id) + 1) * m_sectorSize;
  if (id >= m_sectorCount || offset + m_sectorSize > m_data.size()) Fail("sector outside the file");
  return m_data.mid(offset, m_sectorSize);
}

QByteArray CompoundFileReader::ReadRegular(quint32 start, qint64 size) const {
  QByteArray out;
  // An empty stream returns before its start id is looked at, so that id may hold anything.
  if (size == 0) return out;
  const qint64 count = (size + m_sectorSize - 1) / m_sectorSize;
  const std::vector<quint32> sectors = Chain(start, m_fat, m_sectorCount, count);
  out.reserve(size);
  for (quint32 id : sectors) {
    const qint64 offset = (static_cast<qint64>(id) + 1) * m_sectorSize;
    // Each sector gives its full size except the last: 1300 bytes in 512-byte sectors take 512,
    // 512 and 276.
    const qint64 take = std::min(m_sectorSize, size - out.size());
    // The last sector of a file may be cut short after the stream's end.
    if (offset + take > m_data.size()) Fail("sector outside the file");
    out.append(m_data.constData() + offset, take);
  }
  return out;
}

QByteArray CompoundFileReader::ReadMini(quint32 start, qint64 size) const {
  QByteArray out;
  if (size == 0) return out;
  const qint64 count = (size + kMiniSectorSize - 1) / kMiniSectorSize;
  const qint64 miniSectors = (m_miniStream.size() + kMiniSectorSize - 1) / kMiniSectorSize;
  const std::vector<quint32> sectors = Chain(start, m_miniFat, miniSectors, count);
  out.reserve(size);
  for (quint32 id : sectors) {
    // Unlike regular sectors, mini sectors have no header before them, so id 0 starts at offset 0.
    const qint64 offset = static_cast<qint64>(id) * kMiniSectorSize;
    const qint64 take = std::min<qint64>(kMiniSectorSize, size - out.size());
    if (offset + take > m_miniStream.size()) Fail("mini sector outside the mini stream");
    out.append(m_miniStream.constData() + offset, take);
  }
  return out;
}

// The pointer refers into m_streams and is valid only as long as that list is.
const CompoundFileReader::StreamEntry* CompoundFileReader::Find(const QString& name) const {
  for (const StreamEntry& e : m_streams) {
    if (CompareEntryNames(e.name, name) == 0) return &e;
  }
  return nullptr;
}

QStringList CompoundFileReader::StreamNames() const {
  QStringList names;
  for (const StreamEntry& e : m_streams) names.append(e.name);
  return names;
}

bool CompoundFileReader::HasStream(const QString& name) const { return Find(name) != nullptr; }

QByteArray CompoundFileReader::ReadStream(const QString& name) const {
  const StreamEntry* e = Find(name);
  if (!e) Fail("no such stream");
  // The size decides which table the start id belongs to: 4095 bytes are read through the mini
  // FAT, 4096 through the FAT. The room check in ReadDirectory splits at the same cutoff, and the
  // two must stay in step.
  return e->size < kMiniStreamCutoff ? ReadMini(e->start, e->size) : ReadRegular(e->start, e->size);
}

}  // namespace vorrel
