#include "engine/util/metafile_file.h"
#include "engine/util/metafile_writers.h"

#include "engine/data/recording_notice.h"
#include "engine/model/picture.h"
#include "engine/platform/archive.h"
#include "engine/platform/enhanced_metafile.h"
#include "engine/platform/painter_dc.h"
#include "engine/util/emf_paint_device.h"
#include "engine/util/emf_writer.h"
#include "engine/util/metafile_fixtures.h"
#include "engine/util/metafile_player.h"
#include "engine/util/windows_metafile_converter.h"
#include "support/temp_config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vorrel {
namespace {

class MetafileFiles : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  test::RecordingNotice notice;

 private:
  QTemporaryDir m_dir;
};

// The picture drawn on a white image through the painter device context.
QImage DrawPicture(const Picture& picture, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterDC dc(painter);
  picture.Draw(&dc, Rect(0, 0, size.width(), size.height()));
  painter.end();
  return image;
}

// The bounding box of the pixels near the colour; empty when there are none.
QRect AreaOf(const QImage& image, QColor colour) {
  QRect area;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
          std::abs(c.blue() - colour.blue()) < 40)
        area = area.united(QRect(x, y, 1, 1));
    }
  }
  return area;
}

TEST_F(MetafileFiles, PlaceableMetafileGivesItsSizeAndExtentsByTheHeader) {
  const QByteArray bytes = test::MakePlaceableMetafile(test::MakeWindowsMetafile(), Rect(0, 0, 1440, 720), 1440);
  const auto header = ReadPlaceableHeader(bytes);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->GetSize(), Size(1440, 720));
  EXPECT_EQ(header->GetExtent(), Size(2540, 1270));

  Size size;
  const QByteArray emf = LoadMetafileFile(Write("p.wmf", bytes), &size, &notice);
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  ASSERT_TRUE(EnhancedMetafile::IsEnhancedMetafile(emf));
  EXPECT_EQ(size, Size(1440, 720));
  // The frame of the converted metafile is the header's extent.
  EXPECT_EQ(qFromLittleEndian<qint32>(emf.constData() + 32), 2540 - 1);
  EXPECT_EQ(qFromLittleEndian<qint32>(emf.constData() + 36), 1270 - 1);
}

TEST_F(MetafileFiles, EnhancedAndPlainMetafilesLoadWithTheirSizes) {
  Size size(-1, -1);
  const QByteArray emf = test::MakeProgramEmf();
  EXPECT_EQ(LoadMetafileFile(Write("a.emf", emf), &size, &notice), emf);
  EXPECT_EQ(size, Size(199, 99));

  size = Size(-1, -1);
  const QByteArray converted = LoadMetafileFile(Write("b.wmf", test::MakeWindowsMetafile()), &size, &notice);
  EXPECT_TRUE(EnhancedMetafile::IsEnhancedMetafile(converted));
  EXPECT_EQ(size, Size(-1, -1)) << "a plain metafile does not say its size";
  EXPECT_TRUE(notice.messages.isEmpty());
}

TEST_F(MetafileFiles, BadFilesAreRefusedWithTheirMessage) {
  const QByteArray wmf = test::MakeWindowsMetafile();
  QByteArray truncatedEmf = test::MakeProgramEmf();
  truncatedEmf.truncate(60);
  QByteArray zeroSizePlain = wmf;
  zeroSizePlain.replace(6, 4, QByteArray(4, '\0'));
  struct Case {
    const char* name;
    QByteArray bytes;
    QString message;  // %1 is the path
  };
  const Case cases[] = {
      {"other.wmf", QByteArray("GIF89a and more"), "File %1 is not in metafile format."},
      {"empty.wmf", QByteArray(), "File %1 is not in metafile format."},
      {"emf-cut.emf", truncatedEmf, "File %1 is not in metafile format."},
      {"zero-units.wmf", test::MakePlaceableMetafile(wmf, Rect(0, 0, 100, 100), 0),
       "File %1 is not in metafile format."},
      {"no-box.wmf", test::MakePlaceableMetafile(wmf, Rect(50, 50, 50, 10), 1440),
       "File %1 is not in metafile format."},
      {"header-only.wmf", test::MakePlaceableMetafile({}, Rect(0, 0, 100, 100), 1440),
       "File %1 is not in metafile format."},
      {"bad-body.wmf", test::MakePlaceableMetafile(QByteArray(40, 'x'), Rect(0, 0, 100, 100), 1440),
       "Failed to create metaFile from bits."},
      {"zero-size.wmf", zeroSizePlain, "Failed to get metafile bits size."},
  };
  for (const Case& c : cases) {
    notice.messages.clear();
    const QString path = Write(QString::fromLatin1(c.name), c.bytes);
    Size size(7, 7);
    EXPECT_TRUE(LoadMetafileFile(path, &size, &notice).isEmpty()) << c.name;
    EXPECT_EQ(notice.messages, QStringList{c.message.arg(path)}) << c.name;
  }
  notice.messages.clear();
  const QString missing = QStringLiteral("/nonexistent/x.wmf");
  EXPECT_TRUE(LoadMetafileFile(missing, nullptr, &notice).isEmpty());
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Error opening file /nonexistent/x.wmf")});
}

TEST_F(MetafileFiles, WindowsMetafilePictureIsDrawnAsItsShapes) {
  Picture picture;
  ASSERT_EQ(picture.LoadWmfFile(Write("shapes.wmf", test::MakeWindowsMetafile()), &notice), 1);
  EXPECT_EQ(picture.GetKind(), kEnhancedMetafilePicture);
  EXPECT_TRUE(picture.GetMetafilePreview().isNull()) << "it carries no bitmap at all";

  const QImage image = DrawPicture(picture, QSize(400, 200));
  const QRect red = AreaOf(image, Qt::red);
  ASSERT_FALSE(red.isEmpty());
  // The rectangle covers half the window's width and 60% of its height,
  // left of the text.
  EXPECT_GT(red.width(), 100);
  EXPECT_GT(red.height(), 60);
  EXPECT_LT(red.center().x(), 250);
  // The text stands to the right of the rectangle.
  const QImage right = image.copy(red.right() + 8, 0, image.width() - red.right() - 8, image.height());
  EXPECT_FALSE(AreaOf(right, Qt::black).isEmpty());
}

TEST_F(MetafileFiles, ProgramsOwnEnhancedMetafileIsDrawnWhereItPutsItsShapes) {
  Picture picture;
  ASSERT_EQ(picture.LoadEmfFile(Write("own.emf", test::MakeProgramEmf()), &notice), 1);
  const QImage image = DrawPicture(picture, QSize(200, 100));
  const QRect blue = AreaOf(image, Qt::blue);
  ASSERT_FALSE(blue.isEmpty());
  EXPECT_NEAR(blue.left(), 10, 3);
  EXPECT_NEAR(blue.top(), 10, 3);
  EXPECT_NEAR(blue.right(), 100, 3);
  EXPECT_NEAR(blue.bottom(), 90, 3);
  const QRect text = AreaOf(image.copy(110, 0, 90, 100), Qt::black);
  EXPECT_FALSE(text.isEmpty()) << "the text is drawn too";
}

// What a painter draws on the metafile device comes back where it was drawn:
// filled shapes, a scaled shape, an image and a text.
TEST_F(MetafileFiles, PaintersDrawingOnTheMetafileDeviceIsPlayedBackInPlace) {
  EmfWriter writer(Rect(0, 0, 199, 99), Rect(0, 0, 5291, 2645));
  {
    EmfPaintDevice device(writer, QSize(200, 100));
    QPainter painter(&device);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::blue);
    painter.drawRect(QRect(10, 10, 60, 80));
    painter.save();
    painter.translate(80, 10);
    painter.scale(2, 2);
    painter.setBrush(Qt::red);
    painter.drawEllipse(QRectF(0, 0, 20, 20));
    painter.restore();
    QImage green(4, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    painter.drawImage(QRect(150, 10, 40, 40), green);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    painter.drawText(QPoint(130, 85), QStringLiteral("Text"));
  }
  const QByteArray emf = writer.Finish();
  ASSERT_TRUE(EnhancedMetafile::IsEnhancedMetafile(emf));
  EXPECT_TRUE(emf.contains(QByteArray("T\0e\0x\0t\0", 8))) << "the text as text";

  Picture picture;
  ASSERT_EQ(picture.LoadEmfFile(Write("painted.emf", emf), &notice), 1);
  const QImage image = DrawPicture(picture, QSize(200, 100));
  const auto expectNear = [](const QRect& found, const QRect& expected, const char* what) {
    ASSERT_FALSE(found.isEmpty()) << what;
    EXPECT_NEAR(found.left(), expected.left(), 3) << what;
    EXPECT_NEAR(found.top(), expected.top(), 3) << what;
    EXPECT_NEAR(found.right(), expected.right(), 3) << what;
    EXPECT_NEAR(found.bottom(), expected.bottom(), 3) << what;
  };
  expectNear(AreaOf(image, Qt::blue), QRect(10, 10, 60, 80), "rectangle");
  expectNear(AreaOf(image, Qt::red), QRect(80, 10, 40, 40), "scaled ellipse");
  expectNear(AreaOf(image, Qt::green), QRect(150, 10, 40, 40), "image");
  EXPECT_FALSE(AreaOf(image.copy(125, 60, 75, 40), Qt::black).isEmpty()) << "the text";
}

TEST_F(MetafileFiles, WindowsMetafilePictureIsStoredAsEnhancedAndSurvivesSaveAndOpen) {
  Picture picture;
  ASSERT_EQ(picture.LoadWmfFile(
                Write("p.wmf", test::MakePlaceableMetafile(test::MakeWindowsMetafile(), Rect(0, 0, 1000, 500), 1000))),
            1);
  picture.SetId(4);
  Archive out;
  WritePicture(out, picture);
  Archive in(out.Data());
  Picture read;
  ReadPicture(in, read);
  EXPECT_EQ(read.GetKind(), kEnhancedMetafilePicture);
  EXPECT_EQ(read.GetData(), picture.GetData());
  EXPECT_TRUE(EnhancedMetafile::IsEnhancedMetafile(read.GetData()));
  Archive again;
  WritePicture(again, read);
  EXPECT_EQ(again.Data(), out.Data());
}

TEST(PlaceableMetafileWriter, HoldsTheBoxTheUnitsAndTheChecksumOfItsWords) {
  struct Case {
    Rect bounds;
    int unitFlag;
    quint16 units;
    quint16 checksum;
  };
  // The checksum is the XOR of the ten words before it: the magic number's
  // halves 0xCDD7 and 0x9AC6, the box and the units.
  const Case cases[] = {
      {Rect(0, 0, 400, 300), 0, 96, 0x57CD},
      {Rect(0, 0, 400, 300), 1, 1440, 0x57CD ^ 96 ^ 1440},
      {Rect(-10, 5, 20, 40), 0, 96, 0xCDD7 ^ 0x9AC6 ^ quint16(-10) ^ 5 ^ 20 ^ 40 ^ 96},
  };
  for (const Case& c : cases) {
    const QByteArray header = MakePlaceableMetafileHeader(c.bounds, c.unitFlag);
    ASSERT_EQ(header.size(), kPlaceableHeaderSize);
    const auto word = [&](int at) { return qFromLittleEndian<quint16>(header.constData() + at); };
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData()), 0x9AC6CDD7u);
    EXPECT_EQ(word(4), 0);
    EXPECT_EQ(qint16(word(6)), c.bounds.left);
    EXPECT_EQ(qint16(word(12)), c.bounds.bottom);
    EXPECT_EQ(word(14), c.units);
    EXPECT_EQ(qFromLittleEndian<quint32>(header.constData() + 16), 0u);
    EXPECT_EQ(word(20), c.checksum) << c.bounds.left << " " << c.unitFlag;
  }
}

TEST_F(MetafileFiles, SavedPlaceableMetafileLoadsBackWithItsBox) {
  const QString path = Write("saved.wmf", "old contents");
  const FileWriteResult result =
      SavePlaceableMetafile(test::MakeWindowsMetafile(), path, Rect(0, 0, 1440, 720), 1);
  ASSERT_TRUE(result.Written()) << result.reason.toStdString();
  Size size;
  const QByteArray emf = LoadMetafileFile(path, &size, &notice);
  EXPECT_TRUE(notice.messages.isEmpty()) << notice.messages.join(u'|').toStdString();
  EXPECT_TRUE(EnhancedMetafile::IsEnhancedMetafile(emf));
  EXPECT_EQ(size, Size(1440, 720));
}

TEST_F(MetafileFiles, WritersReportWhatTheyCouldNotWrite) {
  const QByteArray emf = test::MakeProgramEmf();
  const QString path = Write("drawing.emf", "old contents");
  ASSERT_TRUE(SaveEnhancedMetafile(emf, path).Written());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), emf);
  saved.close();

  // An empty drawing fails, and the file that stood there is gone.
  for (const FileWriteResult& empty :
       {SaveEnhancedMetafile(QByteArray(), path), SavePlaceableMetafile(QByteArray(), path, Rect(0, 0, 9, 9), 0)}) {
    EXPECT_FALSE(empty.Written());
    EXPECT_FALSE(empty.reason.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
  }

  const QString unwritable = QDir(path).filePath(QStringLiteral("no/such/folder.emf"));
  EXPECT_FALSE(SaveEnhancedMetafile(emf, unwritable).Written());
  EXPECT_FALSE(SavePlaceableMetafile(test::MakeWindowsMetafile(), unwritable, Rect(0, 0, 9, 9), 0).Written());
}

TEST(MetafilePlayer, DamagedBytesGiveNoDrawingAndNeverCrash) {
  const QByteArray emf = test::MakeProgramEmf();
  for (qsizetype cut : {qsizetype(0), qsizetype(8), qsizetype(100), emf.size() / 2, emf.size() - 4}) {
    QByteArray damaged = emf.left(cut);
    ConvertEnhancedMetafileToSvg(damaged);
    ConvertWindowsMetafile(test::MakeWindowsMetafile().left(cut), Size(100, 100));
    Picture picture(damaged, kEnhancedMetafilePicture);
    DrawPicture(picture, QSize(20, 10));
  }
  EXPECT_TRUE(ConvertWindowsMetafile(QByteArray(64, '\xff'), Size(100, 100)).isEmpty());
}

// The metafile library reads the header's description wherever the header
// says it is: a count or an offset past the header record gives no drawing.
TEST(MetafilePlayer, AHeaderPointingPastItsRecordGivesNoDrawing) {
  const QByteArray emf = test::MakeProgramEmf();
  ASSERT_FALSE(ConvertEnhancedMetafileToSvg(emf).isEmpty());
  constexpr int kDescriptionChars = 60;
  constexpr int kDescriptionOffset = 64;
  // With no stated length the description runs to its first null
  // character, which must come inside the header too.
  const quint32 pastHeader = static_cast<quint32>(emf.size() - 2);
  for (const auto& [chars, offset] : {std::pair{0x100000u, 88u}, std::pair{8u, 0x7ffffff0u}, std::pair{0u, pastHeader}}) {
    SCOPED_TRACE(offset);
    QByteArray damaged = emf;
    qToLittleEndian<quint32>(chars, damaged.data() + kDescriptionChars);
    qToLittleEndian<quint32>(offset, damaged.data() + kDescriptionOffset);
    EXPECT_TRUE(ConvertEnhancedMetafileToSvg(damaged).isEmpty());
  }
  // A metafile a fuzzer made: a header of 108 bytes whose pixel format lies
  // past the bytes.
  EXPECT_TRUE(ConvertEnhancedMetafileToSvg(QByteArray::fromBase64(
                  "AQAAAGwAAAAAAAAAAAAAAMcAAABjAAAAAABLAAAAAACrFAAAVZ4AACBFTUYAABUAAAAAAA0AAAAEAAAAAAAAAMsAAAAAAAAAAABAAAA"
                  "AAACABwAANwQAAPwBAAAeAQAAAAAAAAAAAAAAAAAAYMAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAcAMF"
                  "0EACYAAAAcAAAAAQAAAAAAAAACAAAAAAAAAAAAAAAlAABERkhTTWluY2hvLVczx8fHx8fHAAQAAA=="))
                  .isEmpty());
}

// Bytes that end where a page that cannot be read begins: a read past
// them stops the test at once, however far it goes.
class GuardedBytes {
 public:
  explicit GuardedBytes(const QByteArray& bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t pages = (static_cast<std::size_t>(bytes.size()) + page - 1) / page + 1;
    m_length = pages * page;
    m_base = static_cast<char*>(mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    char* guard = m_base + m_length - page;
    mprotect(guard, page, PROT_NONE);
    char* start = guard - bytes.size();
    std::copy(bytes.cbegin(), bytes.cend(), start);
    m_bytes = QByteArray::fromRawData(start, bytes.size());
  }
  ~GuardedBytes() { munmap(m_base, m_length); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  const QByteArray& Bytes() const { return m_bytes; }

 private:
  char* m_base = nullptr;
  std::size_t m_length = 0;
  QByteArray m_bytes;
};

// Where each record of a metafile ends, from the header's on.
std::vector<qsizetype> RecordEnds(const QByteArray& emf) {
  std::vector<qsizetype> ends;
  for (qsizetype at = 0; at + 8 <= emf.size();) {
    at += qFromLittleEndian<quint32>(emf.constData() + at + 4);
    ends.push_back(at);
  }
  return ends;
}

// A metafile cut anywhere, or whose end-of-file record is missing or
// damaged, is played only as far as its whole records go: the player walks
// the records itself and gives the library an end-of-file record after
// them, so that the library never reads past the bytes it was given.
TEST(MetafilePlayer, MetafilesCutAnywhereArePlayedAsFarAsTheirWholeRecords) {
  const QByteArray emf = test::MakeProgramEmf();
  const std::vector<qsizetype> ends = RecordEnds(emf);
  ASSERT_GE(ends.size(), 4u);
  ASSERT_EQ(ends.back(), emf.size());
  ASSERT_EQ(qFromLittleEndian<quint32>(emf.constData() + ends[ends.size() - 2]), EnhancedMetafile::kEndOfFileRecord);
  std::vector<qsizetype> cuts(ends.begin(), ends.end());
  for (qsizetype cut = 0; cut < emf.size(); cut += 4) cuts.push_back(cut);
  for (const qsizetype end : ends) cuts.push_back(end - 2);
  for (const qsizetype cut : cuts) {
    SCOPED_TRACE(cut);
    // The header's own length too, as a file cut after it was written.
    for (const bool lengthFollows : {false, true}) {
      QByteArray cutBytes = emf.left(cut);
      if (lengthFollows && cut >= 56) qToLittleEndian<quint32>(static_cast<quint32>(cut), cutBytes.data() + 48);
      const GuardedBytes guarded(cutBytes);
      const QByteArray whole = EnhancedMetafile::WholeRecords(guarded.Bytes());
      const QByteArray svg = ConvertEnhancedMetafileToSvg(guarded.Bytes());
      EnhancedMetafile::RenderPreview(guarded.Bytes());
      DrawPicture(Picture(guarded.Bytes(), kEnhancedMetafilePicture), QSize(20, 10));
      if (cut < ends.front()) {
        EXPECT_TRUE(whole.isEmpty());
        EXPECT_TRUE(svg.isEmpty());
        continue;
      }
      // The whole records before the cut, then a fresh end-of-file record.
      const qsizetype kept = *std::prev(std::upper_bound(ends.begin(), ends.end() - 1, cut));
      ASSERT_EQ(whole.size(), kept + 20);
      EXPECT_EQ(whole.mid(56, kept - 56), emf.mid(56, kept - 56));
      EXPECT_EQ(qFromLittleEndian<quint32>(whole.constData() + 48), static_cast<quint32>(whole.size()));
      EXPECT_EQ(qFromLittleEndian<quint32>(whole.constData() + kept), EnhancedMetafile::kEndOfFileRecord);
      EXPECT_FALSE(svg.isEmpty()) << "a metafile of whole records is drawn";
    }
  }
  // The whole metafile is given to the library as it stands.
  EXPECT_EQ(EnhancedMetafile::WholeRecords(emf), emf);

  // A record that claims to reach past the bytes ends the walk, and so do a
  // record too short for its own header and one of an odd length.
  for (const quint32 size : {0x7ffffff0u, 4u, 0u, 30u}) {
    SCOPED_TRACE(size);
    QByteArray damaged = emf;
    qToLittleEndian<quint32>(size, damaged.data() + ends[1] + 4);
    const GuardedBytes guarded(damaged);
    EXPECT_EQ(EnhancedMetafile::WholeRecords(guarded.Bytes()).size(), ends[1] + 20);
    EXPECT_FALSE(ConvertEnhancedMetafileToSvg(guarded.Bytes()).isEmpty());
  }
}

// The metafile library shuts fontconfig down after matching a text record's
// font; every library's call must reach the program's own FcFini, which
// leaves fontconfig up for the font database.
TEST(MetafilePlayer, LibrariesReachTheProgramsOwnFontconfigShutDown) {
  void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
  ASSERT_NE(fontconfig, nullptr) << "the metafile library links fontconfig";
  EXPECT_NE(dlsym(RTLD_DEFAULT, "FcFini"), dlsym(fontconfig, "FcFini"));
  dlclose(fontconfig);
}

TEST(MetafileSeeds, FuzzCorpusHoldsTheTestsMetafiles) {
  const QString folder = vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/metafile/"));
  const std::pair<const char*, QByteArray> seeds[] = {
      {"enhanced.emf", test::MakeProgramEmf()},
      {"plain.wmf", test::MakeWindowsMetafile()},
      {"placeable.wmf", test::MakePlaceableMetafile(test::MakeWindowsMetafile(), Rect(0, 0, 1000, 500), 1000)},
  };
  for (const auto& [name, bytes] : seeds) {
    QFile file(folder + QString::fromLatin1(name));
    if (qEnvironmentVariableIsSet("VORREL_WRITE_SEEDS")) {
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(bytes);
      continue;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    EXPECT_EQ(file.readAll(), bytes) << name;
  }
}

TEST(MetafileSeeds, EverySeedOfTheCorpusLoadsAndDraws) {
  const QDir corpus(vorrel::test::FixturePath(QStringLiteral("../../fuzz/corpus/metafile")));
  const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
  ASSERT_GE(files.size(), 3) << corpus.absolutePath().toStdString();
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    test::RecordingNotice notice;
    Picture picture;
    picture.LoadEmfFile(corpus.filePath(name), &notice);
    const bool isSeed = !name.startsWith(u"crash") && !name.startsWith(u"bad");
    EXPECT_EQ(picture.HasData(), isSeed);
    DrawPicture(picture, QSize(64, 48));
  }
}

}  // namespace
}  // namespace vorrel
