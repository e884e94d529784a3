/*
 * Streams go through CompoundFileWriter into one container and come back through
 * CompoundFileReader or Python's olefile, or the tests look at the container's raw fields at the
 * offsets that the cfb constants give. Pattern supplies contents that can be rebuilt for
 * comparison, while GetU32, SetU32, SectorAt and EntryAt find and patch fields in a container of
 * 512-byte sectors. A writer gets its streams first and is then asked for bytes, a file or a
 * frame. The reader has to answer damage with CompoundFileError, whether it notices on
 * construction or only when a stream is read, so ReadEverything does both.
 */
#include "engine/platform/compound_file_format.h"
#include "engine/platform/compound_file_reader.h"
#include "engine/platform/compound_file_writer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <map>
#include <random>

using vorrel::CompoundFileError;
using vorrel::CompoundFileReader;
using vorrel::CompoundFileWriter;
namespace cfb = vorrel::cfb;

namespace {

// Size and seed alone decide the bytes, so a test can call this again for the expected data
// instead of keeping it. The unsigned arithmetic wraps at 32 bits by definition, and a size of 0
// gives an empty array.
QByteArray Pattern(qint64 size, quint32 seed) {
  QByteArray out(size, Qt::Uninitialized);
  quint32 x = seed * 2654435761u + 1;
  for (qint64 i = 0; i < size; ++i) {
    x = x * 1664525u + 1013904223u;
    // The top byte is taken because the low byte of such a sequence repeats every 256 steps. All
    // 512-byte sectors of a stream would then look alike, and a chain followed in the wrong order
    // would go unnoticed.
    out[i] = static_cast<char>(x >> 24);
  }
  return out;
}

// Neither helper checks its range: the caller has to keep at + 4 within the array.
quint32 GetU32(const QByteArray& d, qint64 at) { return qFromLittleEndian<quint32>(d.constData() + at); }
// The non-const data() detaches a shared QByteArray, so patching a copy leaves the array it was
// copied from as it was.
void SetU32(QByteArray& d, qint64 at, quint32 v) { qToLittleEndian(v, d.data() + at); }
// The header takes the first 512 bytes and sector 0 follows it, so sector 292 starts at 512 + 292
// * 512 = 150016. Widening the id before the multiplication keeps a large one from wrapping at 32
// bits.
qint64 SectorAt(quint32 id) { return 512 + qint64(id) * 512; }
// Our writer keeps the directory in consecutive sectors.
qint64 EntryAt(const QByteArray& d, quint32 id) { return SectorAt(GetU32(d, cfb::kOffFirstDirSector)) + id * 128; }

// Reads every stream, so damage anywhere in the container surfaces.
void ReadEverything(const QByteArray& bytes) {
  CompoundFileReader reader(bytes);
  for (const QString& name : reader.StreamNames()) reader.ReadStream(name);
}

}  // namespace

TEST(CompoundFile, RoundTripsStreamsOnBothSidesOfTheMiniStreamCutoff) {
  const std::map<QString, QByteArray> streams = {
      {"Empty", {}},           {"One", Pattern(1, 1)},          {"Mini63", Pattern(63, 2)},
      {"Mini64", Pattern(64, 3)}, {"Mini4095", Pattern(4095, 4)}, {"Big4096", Pattern(4096, 5)},
      {"Big4097", Pattern(4097, 6)}, {"Contents", Pattern(300000, 7)},  // five FAT sectors
  };
  CompoundFileWriter writer;
  for (const auto& [name, data] : streams) ASSERT_TRUE(writer.AddStream(name, data));
  const QByteArray bytes = writer.ToBytes();
  // A FAT sector has 128 entries of four bytes. "Contents" alone takes 586 sectors, and the other
  // streams, the directory and the FAT itself bring the total to about 620: more than 4 * 128 =
  // 512, but within 5 * 128 = 640.
  EXPECT_EQ(GetU32(bytes, cfb::kOffFatSectorCount), 5u);

  CompoundFileReader reader(bytes);
  // The names come in the order of the directory tree, which puts shorter names first and compares
  // letters only between equal lengths. Hence "One" stands before "Empty", unlike in the map
  // above.
  EXPECT_EQ(reader.StreamNames(),
            QStringList({"One", "Empty", "Mini63", "Mini64", "Big4096", "Big4097", "Contents", "Mini4095"}));
  for (const auto& [name, data] : streams) EXPECT_EQ(reader.ReadStream(name), data) << name.toStdString();
}

// A large document goes to its file as it is written; the container put
// around it afterwards must give the file the whole container would have.
TEST(CompoundFile, AStreamWrittenInPlaceGivesTheSameContainer) {
  // The sizes are the smallest one accepted, one that ends inside a sector, and one of 14336
  // sectors. The last needs at least 14336 / 128 = 112 FAT sectors, more than the 109 the header
  // can list, so the frame must hold DIFAT sectors too.
  for (const qint64 size : {qint64(cfb::kMiniStreamCutoff), qint64(300000), qint64(7 << 20)}) {
    SCOPED_TRACE(size);
    const QByteArray contents = Pattern(size, 8);
    CompoundFileWriter whole;
    ASSERT_TRUE(whole.AddStream("Contents", contents));
    ASSERT_TRUE(whole.AddStream("Small", Pattern(100, 9)));
    CompoundFileWriter inPlace;
    // Only the size is given here, since the contents reach the file by another way. The stream
    // has to be added before any other because its bytes come directly after the header.
    ASSERT_TRUE(inPlace.AddStreamWrittenInPlace("Contents", size));
    ASSERT_TRUE(inPlace.AddStream("Small", Pattern(100, 9)));

    const CompoundFileWriter::Frame frame = inPlace.FrameAroundStreamInPlace();
    ASSERT_EQ(frame.header.size(), cfb::kHeaderSize);
    // The contents are appended without padding, so the pieces after them have to begin by filling
    // the last sector: 300000 bytes leave 32 bytes of the 586th sector open.
    QByteArray file = frame.header + contents;
    for (const QByteArray& piece : frame.after) file += piece;
    EXPECT_EQ(file, whole.ToBytes());
  }
}

// A stream below the cutoff belongs in the mini stream, and one that is not the first cannot start
// right after the header. Both calls return false and leave the stream count unchanged.
TEST(CompoundFile, OnlyALargeFirstStreamIsWrittenInPlace) {
  CompoundFileWriter small;
  EXPECT_FALSE(small.AddStreamWrittenInPlace("Contents", cfb::kMiniStreamCutoff - 1));
  EXPECT_EQ(small.StreamCount(), 0);
  CompoundFileWriter second;
  ASSERT_TRUE(second.AddStream("First", Pattern(10, 1)));
  EXPECT_FALSE(second.AddStreamWrittenInPlace("Contents", 10000));
  EXPECT_EQ(second.StreamCount(), 1);
}

TEST(CompoundFile, RoundTripsAStreamThatNeedsDifatSectors) {
  // Past 109 FAT sectors (about 7 MB) the FAT sector list continues in
  // DIFAT sectors outside the header.
  const QByteArray big = Pattern(16 * 1024 * 1024, 9);
  CompoundFileWriter writer;
  writer.AddStream("Contents", big);
  writer.AddStream("Small", Pattern(100, 10));
  const QByteArray bytes = writer.ToBytes();
  EXPECT_GT(GetU32(bytes, cfb::kOffFatSectorCount), 109u);
  // Each DIFAT sector lists 127 FAT sectors and keeps its last slot for the link to the next. The
  // 32768 sectors of the big stream need 256 FAT sectors, more than the 109 + 127 = 236 that one
  // DIFAT sector would allow, so the reader has to follow a link between two of them.
  EXPECT_GE(GetU32(bytes, cfb::kOffDifatSectorCount), 2u);

  CompoundFileReader reader(bytes);
  EXPECT_EQ(reader.ReadStream("Contents"), big);
  EXPECT_EQ(reader.ReadStream("Small"), Pattern(100, 10));
}

// Adding a name that differs only in case replaces the data of the stream already there and still
// returns true. A lookup compares whole names, so the prefix "Content" finds nothing, and reading
// an absent stream throws instead of giving empty data.
TEST(CompoundFile, MatchesStreamNamesWithoutRegardToCase) {
  CompoundFileWriter writer;
  ASSERT_TRUE(writer.AddStream("Contents", "old"));
  ASSERT_TRUE(writer.AddStream("CONTENTS", "new"));
  EXPECT_EQ(writer.StreamCount(), 1);

  CompoundFileReader reader(writer.ToBytes());
  EXPECT_TRUE(reader.HasStream("contents"));
  EXPECT_EQ(reader.ReadStream("Contents"), QByteArray("new"));
  EXPECT_FALSE(reader.HasStream("Content"));
  EXPECT_THROW(reader.ReadStream("Other"), CompoundFileError);
}

TEST(CompoundFile, WriterRefusesNamesTheFormatCannotHold) {
  CompoundFileWriter writer;
  for (const QString& name : {QString(), QString(32, 'x'), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                              QStringLiteral("a:b"), QStringLiteral("a!b"), QStringLiteral("a") + QChar(0)}) {
    EXPECT_FALSE(writer.AddStream(name, "x")) << name.toStdString();
  }
  // The name field holds 32 UTF-16 units and one of them is the terminating zero, so 31 characters
  // is the longest name. The count of 1 below shows that the refused names left no entry behind.
  EXPECT_TRUE(writer.AddStream(QString(31, 'x'), "x"));
  EXPECT_EQ(writer.StreamCount(), 1);
}

TEST(CompoundFile, WritesSiblingsAsAValidRedBlackSearchTree) {
  // The counts cover full trees (1, 3, 7) as well as ones with a partly filled bottom level, where
  // the colours have to even out the black heights. The factor 7 modulo 23 gives each i below 23
  // its own number, so no stream replaces another and n entries are expected.
  for (int n : {1, 2, 3, 4, 7, 8, 13, 20}) {
    SCOPED_TRACE(n);
    CompoundFileWriter writer;
    // Mixed lengths and cases, added out of order.
    for (int i = n - 1; i >= 0; --i) writer.AddStream(QString(i % 3 ? "s%1" : "LongName%1").arg(i * 7 % 23), "x");
    const QByteArray d = writer.ToBytes();

    std::vector<QString> inOrder;
    int blackHeight = -1;
    bool sound = true;
    // Walks the tree in order and checks the colours on the way: blacks counts the black entries
    // above id, and parentRed tells whether the entry above is red. It is a std::function because
    // a lambda cannot call itself by its own auto name.
    std::function<void(quint32, int, bool)> walk = [&](quint32 id, int blacks, bool parentRed) {
      if (id == cfb::kNoEntry) {
        // The first missing link reached sets the black height, and every later one has to match
        // it.
        if (blackHeight < 0) blackHeight = blacks;
        sound = sound && blacks == blackHeight;
        return;
      }
      const qint64 at = EntryAt(d, id);
      const bool red = d.at(at + cfb::kOffEntryColor) == char(cfb::EntryColor::Red);
      // A red entry may not have a red parent. Keeping the old value of sound in the expression
      // stops a later good entry from hiding an earlier bad one.
      sound = sound && !(red && parentRed);
      walk(GetU32(d, at + cfb::kOffEntryLeft), blacks + (red ? 0 : 1), red);
      // The stored length is in bytes and includes the terminating zero: a two-letter name has 6,
      // and 6 / 2 - 1 = 2 units.
      const int units = qFromLittleEndian<quint16>(d.constData() + at + cfb::kOffEntryNameBytes) / 2 - 1;
      inOrder.push_back(QString::fromUtf16(reinterpret_cast<const char16_t*>(d.constData() + at), units));
      walk(GetU32(d, at + cfb::kOffEntryRight), blacks + (red ? 0 : 1), red);
    };
    // Entry 0 is the root entry. The streams are not its direct children one by one: its child
    // link names the top of their sibling tree.
    const quint32 top = GetU32(d, EntryAt(d, 0) + cfb::kOffEntryChild);
    EXPECT_EQ(d.at(EntryAt(d, top) + cfb::kOffEntryColor), char(cfb::EntryColor::Black));
    walk(top, 0, false);
    EXPECT_TRUE(sound);
    // The count comes first because a lost entry would leave the remaining names in order. The
    // strict comparison after it also rules out duplicates.
    ASSERT_EQ(int(inOrder.size()), n);
    for (size_t i = 1; i < inOrder.size(); ++i) EXPECT_LT(cfb::CompareEntryNames(inOrder[i - 1], inOrder[i]), 0);
  }
}

TEST(CompoundFile, IndependentReaderSeesTheStreamsWeWrote) {
  // A missing interpreter fails the test rather than skipping it, so this check cannot drop out
  // unnoticed.
  if (!QFile::exists("/usr/bin/python3")) GTEST_FAIL() << "Debian's python3 with python3-olefile is required";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::map<QString, QByteArray> cases = {
      {"small.vrd", Pattern(3000, 21)},
      {"large.vrd", Pattern(8 * 1024 * 1024, 22)},  // beyond the header's FAT slots
  };
  for (const auto& [file, contents] : cases) {
    SCOPED_TRACE(file.toStdString());
    CompoundFileWriter writer;
    writer.AddStream("Contents", contents);
    writer.AddStream("Extra", Pattern(10, 23));
    const QString path = dir.filePath(file);
    QString error;
    ASSERT_TRUE(writer.WriteToFile(path, &error)) << error.toStdString();

    // Strict defect checking: olefile raises on anything it finds incorrect.
    const char* script =
        "import hashlib, sys, olefile\n"
        "ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)\n"
        "for entry in sorted(ole.listdir()):\n"
        "    data = ole.openstream(entry).read()\n"
        "    print('/'.join(entry), len(data), hashlib.sha256(data).hexdigest())\n";
    // The script and the path are passed as separate arguments without a shell, so neither needs
    // quoting.
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    // False covers an interpreter that did not start as well as one still running after 60
    // seconds.
    ASSERT_TRUE(python.waitForFinished(60000));
    // A defect that olefile raises ends the script with a non-zero exit code, and its traceback on
    // standard error becomes the failure message.
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();

    // Builds the line the script prints for a stream: name, length and SHA-256 in lower-case hex.
    // The script sorts its entries, so "Contents" is expected before "Extra".
    const auto line = [](const char* name, const QByteArray& data) {
      return QString("%1 %2 %3\n").arg(name).arg(data.size()).arg(
          QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex()));
    };
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()),
              line("Contents", contents) + line("Extra", Pattern(10, 23)));
    EXPECT_EQ(CompoundFileReader::FromFile(path).ReadStream("Contents"), contents);
  }
}

TEST(CompoundFile, ReadsContainersWith4096ByteSectors) {
  // Hand-made: header sector, then sector 0 the FAT, 1 the directory, 2 and 3
  // a 5000-byte stream.
  constexpr int kSector = 4096;
  // The header fills a whole 4096-byte sector here, so sector n starts at (n + 1) * 4096: the FAT
  // at 4096, the directory at 8192 and the stream at 12288. SectorAt and EntryAt assume 512 bytes
  // and do not fit this container.
  QByteArray d(5 * kSector, '\0');
  memcpy(d.data(), cfb::kSignature, 8);
  qToLittleEndian<quint16>(cfb::kMinorVersion, d.data() + cfb::kOffMinorVersion);
  qToLittleEndian<quint16>(cfb::kMajorVersion4, d.data() + cfb::kOffMajorVersion);
  qToLittleEndian<quint16>(cfb::kByteOrderMark, d.data() + cfb::kOffByteOrder);
  qToLittleEndian<quint16>(cfb::kSectorShift4, d.data() + cfb::kOffSectorShift);
  qToLittleEndian<quint16>(cfb::kMiniSectorShift, d.data() + cfb::kOffMiniSectorShift);
  SetU32(d, cfb::kOffDirSectorCount, 1);
  SetU32(d, cfb::kOffFatSectorCount, 1);
  SetU32(d, cfb::kOffFirstDirSector, 1);
  SetU32(d, cfb::kOffMiniStreamCutoff, cfb::kMiniStreamCutoff);
  SetU32(d, cfb::kOffFirstMiniFatSector, cfb::kEndOfChain);
  SetU32(d, cfb::kOffFirstDifatSector, cfb::kEndOfChain);
  // The first of the 109 header slots names sector 0 as the only FAT sector. The others must be
  // marked free, because a slot left at zero would name sector 0 again.
  for (int k = 0; k < 109; ++k) SetU32(d, cfb::kOffHeaderFat + 4 * k, k == 0 ? 0 : cfb::kFreeSector);
  const qint64 fat = kSector;
  for (int k = 0; k < kSector / 4; ++k) SetU32(d, fat + 4 * k, cfb::kFreeSector);
  // Entry n of the FAT describes sector n: the FAT marks itself, the directory is a chain of one
  // sector, and the stream runs from 2 to 3 and ends there.
  SetU32(d, fat + 0, cfb::kFatSector);
  SetU32(d, fat + 4, cfb::kEndOfChain);
  SetU32(d, fat + 8, 3);
  SetU32(d, fat + 12, cfb::kEndOfChain);
  // Fills one 128-byte directory entry. The array was zeroed, so the terminator of the name is
  // already in place, and the length counts it: "Contents" gives (8 + 1) * 2 = 18 bytes.
  const auto entry = [&](int id, const QString& name, cfb::EntryType type, quint32 child, quint32 start,
                         quint64 size) {
    const qint64 at = 2 * kSector + id * 128;
    for (int i = 0; i < name.size(); ++i) qToLittleEndian<quint16>(name.at(i).unicode(), d.data() + at + 2 * i);
    qToLittleEndian<quint16>((name.size() + 1) * 2, d.data() + at + cfb::kOffEntryNameBytes);
    d[at + cfb::kOffEntryType] = char(type);
    d[at + cfb::kOffEntryColor] = char(cfb::EntryColor::Black);
    SetU32(d, at + cfb::kOffEntryLeft, cfb::kNoEntry);
    SetU32(d, at + cfb::kOffEntryRight, cfb::kNoEntry);
    SetU32(d, at + cfb::kOffEntryChild, child);
    SetU32(d, at + cfb::kOffEntryStart, start);
    qToLittleEndian<quint64>(size, d.data() + at + cfb::kOffEntrySize);
  };
  entry(0, "Root Entry", cfb::EntryType::Root, 1, cfb::kEndOfChain, 0);
  entry(1, "Contents", cfb::EntryType::Stream, cfb::kNoEntry, 2, 5000);
  const QByteArray contents = Pattern(5000, 30);
  d.replace(3 * kSector, contents.size(), contents);
  // Of the 5000 bytes 904 lie in the last sector, so the array ends at 17288 instead of 20480. The
  // reader has to accept this, since no byte of the stream is missing.
  d.truncate(3 * kSector + contents.size());  // a last sector cut short after the stream

  EXPECT_EQ(CompoundFileReader(d).ReadStream("Contents"), contents);
}

TEST(CompoundFile, RefusesDamagedContainers) {
  CompoundFileWriter writer;
  writer.AddStream("Contents", Pattern(150000, 40));  // sectors 0 to 292
  writer.AddStream("Small", Pattern(100, 41));        // mini sectors 0 and 1
  const QByteArray good = writer.ToBytes();
  // The undamaged container must read without an error, or the throws expected below would prove
  // nothing about the damage.
  ASSERT_NO_THROW(ReadEverything(good));
  // The writer numbers entries in the order the streams were added, after the root at 0. Four
  // entries fill a directory sector, so entry 3 is the unused one that a case below links into the
  // tree.
  const quint32 contentsId = 1;
  const quint32 smallId = 2;
  // The cases reach the FAT entry of a sector as fat + 4 * id, which relies on the FAT sectors
  // lying one after another. The directory comes after sector 292, so its entry is already in the
  // third of them or later.
  const qint64 fat = SectorAt(GetU32(good, cfb::kOffHeaderFat));
  const qint64 miniFat = SectorAt(GetU32(good, cfb::kOffFirstMiniFatSector));

  struct Case {
    const char* what;
    std::function<void(QByteArray&)> damage;
  };
  const Case cases[] = {
      {"empty", [](QByteArray& d) { d.clear(); }},
      {"shorter than the header", [](QByteArray& d) { d.truncate(300); }},
      {"truncated to half", [](QByteArray& d) { d.truncate(d.size() / 2); }},
      {"truncated inside the last stream sector", [&](QByteArray& d) { d.truncate(SectorAt(292) + 10); }},
      {"wrong signature", [](QByteArray& d) { d[0] = 'M'; }},
      {"wrong byte order mark", [](QByteArray& d) { d[cfb::kOffByteOrder] = 0; }},
      {"sector size not of its version", [](QByteArray& d) { d[cfb::kOffSectorShift] = 12; }},
      {"huge FAT sector count", [](QByteArray& d) { SetU32(d, cfb::kOffFatSectorCount, 0xFFFFFFFF); }},
      {"huge DIFAT sector count", [](QByteArray& d) { SetU32(d, cfb::kOffDifatSectorCount, 0xFFFFFFF0); }},
      {"FAT sector outside the file", [](QByteArray& d) { SetU32(d, cfb::kOffHeaderFat, 100000); }},
      {"FAT sectors missing from the list",
       [](QByteArray& d) { SetU32(d, cfb::kOffFatSectorCount, GetU32(d, cfb::kOffFatSectorCount) + 1); }},
      {"DIFAT chain looping",
       [](QByteArray& d) {
         // A count of 246 exceeds the 109 + 127 FAT sectors that the header and one DIFAT sector
         // can list, so a second DIFAT sector is needed. The link in the last slot of sector 0, at
         // byte 508, leads back to sector 0.
         SetU32(d, cfb::kOffFatSectorCount, 109 + 127 + 10);
         SetU32(d, cfb::kOffDifatSectorCount, 3);
         SetU32(d, cfb::kOffFirstDifatSector, 0);
         SetU32(d, SectorAt(0) + 127 * 4, 0);
       }},
      {"directory sector outside the file", [](QByteArray& d) { SetU32(d, cfb::kOffFirstDirSector, 100000); }},
      {"directory chain looping",
       [&](QByteArray& d) { SetU32(d, fat + 4 * GetU32(d, cfb::kOffFirstDirSector), GetU32(d, cfb::kOffFirstDirSector)); }},
      {"FAT chain looping", [&](QByteArray& d) { SetU32(d, fat + 4 * 5, 2); }},
      {"FAT chain leaving the file", [&](QByteArray& d) { SetU32(d, fat + 4 * 5, 100000); }},
      {"FAT chain ending early", [&](QByteArray& d) { SetU32(d, fat + 4 * 5, cfb::kEndOfChain); }},
      {"FAT chain through a free sector", [&](QByteArray& d) { SetU32(d, fat + 4 * 5, cfb::kFreeSector); }},
      {"mini chain looping", [&](QByteArray& d) { SetU32(d, miniFat, 0); }},
      {"mini chain leaving the mini stream", [&](QByteArray& d) { SetU32(d, miniFat, 5000); }},
      {"stream size beyond the file",
       [&](QByteArray& d) { SetU32(d, EntryAt(d, contentsId) + cfb::kOffEntrySize, 0x7FFFFFFF); }},
      {"mini stream size beyond the file",
       [&](QByteArray& d) { SetU32(d, EntryAt(d, 0) + cfb::kOffEntrySize, 0xFFFFFFFF); }},
      {"small stream beyond the mini stream",
       [&](QByteArray& d) { SetU32(d, EntryAt(d, smallId) + cfb::kOffEntrySize, 4000); }},
      {"root entry of another type", [&](QByteArray& d) { d[EntryAt(d, 0) + cfb::kOffEntryType] = 1; }},
      {"unused entry in the tree",
       [&](QByteArray& d) { SetU32(d, EntryAt(d, 0) + cfb::kOffEntryChild, 3); }},
      {"sibling link outside the directory",
       [&](QByteArray& d) { SetU32(d, EntryAt(d, 0) + cfb::kOffEntryChild, 100000); }},
      {"sibling links looping",
       [&](QByteArray& d) {
         const quint32 top = GetU32(d, EntryAt(d, 0) + cfb::kOffEntryChild);
         SetU32(d, EntryAt(d, top) + cfb::kOffEntryLeft, top);
       }},
      {"name length beyond its field",
       [&](QByteArray& d) { d[EntryAt(d, contentsId) + cfb::kOffEntryNameBytes] = char(200); }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy, so damage does not add up. An exception of another type
    // fails the expectation just as no exception does.
    QByteArray d = good;
    c.damage(d);
    EXPECT_THROW(ReadEverything(d), CompoundFileError) << c.what;
  }
}

TEST(CompoundFile, SurvivesRandomDamage) {
  CompoundFileWriter writer;
  writer.AddStream("Contents", Pattern(5000, 50));
  writer.AddStream("A", Pattern(700, 51));
  writer.AddStream("B", Pattern(10, 52));
  const QByteArray good = writer.ToBytes();
  // The fixed seed makes each run repeat the same damage, so a failing round can be reproduced.
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    QByteArray d = good;
    const int edits = 1 + int(random() % 4);
    for (int e = 0; e < edits; ++e) {
      const qint64 at = random() % d.size();
      // Mostly sector ids and sizes: all-ones, small numbers, or noise.
      const quint32 values[] = {0xFFFFFFFF, 0xFFFFFFFE, quint32(random() % 64), quint32(random())};
      // An edit that would run past the end is skipped, because SetU32 does not check. The offset
      // need not be a multiple of four, so a value may straddle two fields.
      if (at + 4 <= d.size()) SetU32(d, at, values[random() % 4]);
    }
    if (random() % 8 == 0) d.truncate(random() % d.size());
    // Some damage hits unused bytes or stream data and leaves a readable container, so a throw is
    // allowed but not demanded. Only CompoundFileError is caught: anything else that escapes fails
    // the test.
    try {
      ReadEverything(d);
    } catch (const CompoundFileError&) {
    }
  }
}

TEST(CompoundFile, RecognisesItsSignatureAndReportsUnreadableFiles) {
  CompoundFileWriter writer;
  EXPECT_TRUE(CompoundFileReader::IsCompoundFile(writer.ToBytes().left(8)));
  EXPECT_FALSE(CompoundFileReader::IsCompoundFile("plain text file"));
  EXPECT_FALSE(CompoundFileReader::IsCompoundFile(QByteArray()));
  // A writer without streams still gives a container that the reader accepts.
  EXPECT_TRUE(CompoundFileReader(writer.ToBytes()).StreamNames().isEmpty());
  EXPECT_THROW(CompoundFileReader::FromFile(QDir::tempPath() + "/no-such-file.vrd"), CompoundFileError);
}
