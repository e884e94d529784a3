/*
 * Checks the life of a picture from file, clipboard or raw bits through the list, the archive and
 * the drawing. The tests build small images and metafiles in memory, load them, and compare ids,
 * stored bytes and drawn pixels. A load or paste returns the picture's id, with 0 for failure, and
 * a list hands out ids from 1 upwards. Writing depends on the marks set on the pictures, so the
 * tests set them before each section they write. The drawing tests also switch global render
 * settings, which their fixture resets.
 */
#include "engine/model/diagram_model.h"
#include "engine/model/picture_list.h"
#include "engine/model/user_shape_file.h"
#include "engine/platform/archive.h"
#include "engine/platform/colorref.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/recording_dc.h"
#include "engine/util/drawing_globals.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// Little-endian building blocks of hand-made metafiles.
void Put32(QByteArray& out, quint32 v) {
  // The lowest byte goes first: 0x00CC0020 becomes 20 00 CC 00.
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(QByteArray& out, quint16 v) {
  out.append(static_cast<char>(v & 0xFF));
  out.append(static_cast<char>(v >> 8));
}

// An enhanced metafile of bounds 0..9 x 0..9 that stretches one 2 x 2 bitmap
// of the colour over the whole picture.
QByteArray MakeEmf(QRgb colour) {
  // The parts are built separately because the header, written last, needs their sizes. Every size
  // and offset has to match the bytes really appended, and the damage test further down patches
  // fields at fixed offsets in this layout.
  QByteArray info;
  Put32(info, 40);  // header size
  Put32(info, 2);   // width
  Put32(info, 2);   // height
  Put16(info, 1);   // planes
  Put16(info, 32);  // bits per pixel
  for (int i = 0; i < 6; ++i) Put32(info, 0);
  QByteArray bits;
  // Written lowest byte first, a QRgb gives blue, green, red, alpha, the order of 32-bit bitmap
  // pixels. All four pixels are equal, so the order of the rows does not matter.
  for (int i = 0; i < 4; ++i) Put32(bits, colour | 0xFF000000u);

  QByteArray record;
  // The fields before the bitmap take 80 bytes, and offsets count from the start of the record.
  // The bitmap header therefore lies at 80 and the pixels at 80 + 40 = 120, which makes the record
  // 120 + 16 = 136 bytes long.
  const quint32 fixed = 80;
  Put32(record, 81);  // stretch DIB bits
  Put32(record, fixed + info.size() + bits.size());
  for (int v : {0, 0, 9, 9}) Put32(record, v);        // bounds
  for (int v : {0, 0, 0, 0, 2, 2}) Put32(record, v);  // destination x, y; source x, y, cx, cy
  Put32(record, fixed);
  Put32(record, info.size());
  Put32(record, fixed + info.size());
  Put32(record, bits.size());
  Put32(record, 0);           // colours used
  Put32(record, 0x00CC0020);  // source copy
  Put32(record, 10);          // destination width
  Put32(record, 10);          // destination height
  record.append(info);
  record.append(bits);

  QByteArray end;
  Put32(end, 14);
  Put32(end, 20);
  for (int i = 0; i < 3; ++i) Put32(end, 0);

  QByteArray header;
  Put32(header, 1);
  Put32(header, 88);
  for (int v : {0, 0, 9, 9}) Put32(header, v);        // bounds
  for (int v : {0, 0, 264, 264}) Put32(header, v);    // frame
  Put32(header, 0x464D4520);
  Put32(header, 0x10000);
  // The whole file is 88 + 136 + 20 = 244 bytes, and the 3 after it counts the header, bitmap and
  // end records.
  Put32(header, 88 + record.size() + end.size());
  Put32(header, 3);
  Put16(header, 0);
  Put16(header, 0);
  for (int i = 0; i < 7; ++i) Put32(header, 0);  // description, palette, device sizes
  return header + record + end;
}

// A 1 x 1 GIF, which Qt reads but does not write.
QByteArray TinyGif() {
  return QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAP///yH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==");
}

class PictureFiles : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return m_dir.filePath(name); }

  // The format argument decides the bytes written, whatever the extension, so a test can store PNG
  // data under an extension that does not fit.
  QString WriteImage(const QString& name, const char* format, QColor colour = Qt::blue) {
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(Path(name), format)) << name.toStdString();
    return Path(name);
  }

  QString WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are certain to be on disk only once the file object is destroyed on return, before
    // the caller loads the path.
    file.write(bytes);
    return Path(name);
  }

  // The directory and its files are removed with the fixture, so the paths handed out hold for one
  // test only.
  QTemporaryDir m_dir;
};

// The list cannot be const, because writing changes it: afterwards all its pictures are marked
// again.
QByteArray WriteSection(PictureList& list) {
  Archive ar;
  WritePictures(ar, list);
  return ar.Data();
}

// First and Next share a position kept in the list, so this moves any walk the caller has under
// way.
std::vector<int> Ids(PictureList& list) {
  std::vector<int> ids;
  for (Picture* p = list.First(); p; p = list.Next()) ids.push_back(p->GetId());
  return ids;
}

}  // namespace

TEST_F(PictureFiles, SameFileLoadedTwiceSharesOneId) {
  PictureList list;
  const QString path = WriteImage("a.bmp", "BMP");
  EXPECT_EQ(list.LoadFromFile(path), 1);
  EXPECT_EQ(list.LoadFromFile(path), 1);
  EXPECT_EQ(list.GetCount(), 1);
  // A different picture gets the next id; plain bits are never shared.
  EXPECT_EQ(list.LoadFromFile(WriteImage("b.bmp", "BMP", Qt::red)), 2);
  EXPECT_EQ(list.AddFromBits(list.FindById(1)->GetData(), kImageFilePicture), 3);
  EXPECT_EQ(list.GetNextId(), 4);
}

TEST_F(PictureFiles, LoadsEveryImageFormatAsTheFileBytes) {
  struct Case {
    QString file;
    int kind;
  };
  const Case cases[] = {
      {WriteImage("p.bmp", "BMP"), kImageFilePicture},
      {WriteImage("p.jpg", "JPEG"), kImageFilePicture},
      {WriteImage("p.jpeg", "JPEG"), kImageFilePicture},
      {WriteImage("p.png", "PNG"), kImageFilePicture},
      {WriteImage("p.tif", "TIFF"), kImageFilePicture},
      {WriteImage("p.tiff", "TIFF"), kImageFilePicture},
      {WriteBytes("p.gif", TinyGif()), kImageFilePicture},
      {WriteBytes("p.emf", MakeEmf(qRgb(0, 128, 0))), kEnhancedMetafilePicture},
      {WriteBytes("emf-inside.wmf", MakeEmf(qRgb(0, 128, 0))), kEnhancedMetafilePicture},
  };
  // A fresh list per file makes each id 1. The stored data must equal the file byte for byte, so
  // nothing may be encoded anew, and the metafile named .wmf shows that the content settles the
  // kind.
  for (const Case& c : cases) {
    PictureList list;
    ASSERT_EQ(list.LoadFromFile(c.file), 1) << c.file.toStdString();
    const Picture* p = list.FindById(1);
    QFile file(c.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(p->GetData(), file.readAll()) << c.file.toStdString();
    EXPECT_EQ(p->GetKind(), c.kind) << c.file.toStdString();
  }
}

TEST_F(PictureFiles, FilesThatDoNotLoadGiveNoPicture) {
  QByteArray placeableWmf;
  Put32(placeableWmf, 0x9AC6CDD7);
  placeableWmf.append(40, '\0');
  const QString files[] = {
      WriteBytes("text.jpg", "not a picture"),
      WriteBytes("text.bmp", "BMnot a bitmap"),
      WriteBytes("text.emf", "not a metafile"),
      WriteBytes("old.wmf", placeableWmf),
      WriteImage("p.xyz", "PNG"),
      Path("missing.png"),
      Path("no-extension"),
  };
  // One list takes all the files, so a failed load that left a picture or used up an id would show
  // in the count and the next id. The PNG named p.xyz fails although its bytes are a good image,
  // so the extension matters too.
  PictureList list;
  for (const QString& file : files) EXPECT_EQ(list.LoadFromFile(file), 0) << file.toStdString();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetNextId(), 1);
}

TEST_F(PictureFiles, PictureSectionRoundTripsByteIdentically) {
  PictureList list;
  list.LoadFromFile(WriteImage("a.png", "PNG"));
  list.LoadFromFile(WriteBytes("m.emf", MakeEmf(qRgb(1, 2, 3))));
  list.LoadFromFile(WriteImage("b.jpg", "JPEG"));
  // Ids 1, 7, 3 are out of order on purpose: the section has to keep both the stored ids and the
  // order of the list. The next id is raised to 8 to stay above 7.
  list.FindById(2)->SetId(7);
  list.SetNextId(8);
  list.SetMarkAll(1);
  const QByteArray first = WriteSection(list);

  PictureList read;
  Archive in(first);
  ReadPictures(in, read);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(Ids(read), (std::vector<int>{1, 7, 3}));
  EXPECT_EQ(read.FindById(7)->GetKind(), kEnhancedMetafilePicture);
  EXPECT_EQ(read.GetNextId(), 8);
  // Only marked pictures are written, so the marks are set here just as before the first writing;
  // otherwise the bytes could differ for that reason alone.
  read.SetMarkAll(1);
  EXPECT_EQ(WriteSection(read), first);
}

TEST(PictureList, WritesOnlyTheMarkedPicturesAndMarksAllAgain) {
  PictureList list;
  list.AddFromBits("one", kImageFilePicture);
  list.AddFromBits("two", kImageFilePicture);
  list.SetMarkAll(0);
  list.FindById(2)->SetMark(1);
  Archive ar;
  WritePictures(ar, list);
  Archive in(ar.Data());
  // The section holds the number of pictures written and the next id, then for each picture its
  // byte count, bytes, id and kind. Here one of two pictures is marked, while the next id is still
  // 3.
  EXPECT_EQ(in.ReadInt32(), 1);
  EXPECT_EQ(in.ReadInt32(), 3);
  EXPECT_EQ(in.ReadUInt32(), 3u);
  EXPECT_EQ(in.ReadBytes(3), QByteArray("two"));
  EXPECT_EQ(in.ReadInt32(), 2);
  EXPECT_EQ(in.ReadInt32(), kImageFilePicture);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_TRUE(list.FindById(1)->IsMarked());
}

TEST(PictureList, UnusedPicturesWriteCountZeroAndTheNextId) {
  PictureList list;
  list.AddFromBits("one", kImageFilePicture);
  list.SetMarkAll(0);
  const QByteArray section = WriteSection(list);
  Archive expected;
  expected.WriteInt32(0);
  expected.WriteInt32(2);
  EXPECT_EQ(section, expected.Data());

  PictureList read;
  // The section carries next id 2, which must not lower the 5 already reached.
  read.SetNextId(5);
  Archive in(section);
  ReadPictures(in, read);
  EXPECT_EQ(read.GetCount(), 0);
  EXPECT_EQ(read.GetNextId(), 5);
}

TEST(PictureList, DamagedSectionsRaiseArchiveErrors) {
  Archive huge;
  huge.WriteInt32(1);
  huge.WriteInt32(2);
  huge.WriteUInt32(0xFFFFFFF0u);  // far more bytes than follow
  huge.WriteInt32(1);
  Archive count;
  count.WriteInt32(1000000);
  count.WriteInt32(2);
  // One section claims 0xFFFFFFF0 bytes for a picture, the other a million pictures with none
  // following. Both must end in an ArchiveError instead of a partly read list being accepted.
  for (const QByteArray& bytes : {huge.Data(), count.Data()}) {
    PictureList list;
    Archive in(bytes);
    EXPECT_THROW(ReadPictures(in, list), ArchiveError);
  }
}

TEST(PictureList, ReadIdsNeverComeAgain) {
  Archive ar;
  ar.WriteInt32(1);
  ar.WriteInt32(2);  // damaged: below the id that follows
  ar.WriteUInt32(1);
  ar.WriteBytes("x");
  ar.WriteInt32(9);
  ar.WriteInt32(kImageFilePicture);
  PictureList list;
  Archive in(ar.Data());
  ReadPictures(in, list);
  // The stored next id 2 loses against the picture's id 9, so the next one is 9 + 1 = 10.
  EXPECT_EQ(list.AddFromBits("y", kImageFilePicture), 10);
}

TEST(PictureList, SharedSectionMapsStoredIdsToPositions) {
  PictureList shared;
  shared.AddFromBits("a", kImageFilePicture);
  shared.AddFromBits("b", kImageFilePicture);
  shared.AddFromBits("c", kImageFilePicture);
  shared.SetMarkAll(0);
  shared.SetPosition(0)->SetMark(1);
  shared.SetPosition(2)->SetMark(1);
  // PrepareWrite has to come before Write, as it lists the marked pictures in the id map. The
  // first number of each pair is the stored id, and the second stays 0 until a reader fills in a
  // position.
  shared.PrepareWrite();
  EXPECT_EQ(shared.GetIdMap(), (std::vector<Point>{{0, 0}, {2, 0}}));
  Archive out;
  shared.Write(out);

  // Another program holds "c" and "z": "c" is found, "a" is appended.
  PictureList other;
  other.AddFromBits("z", kImageFilePicture);
  other.AddFromBits("c", kImageFilePicture);
  Archive in(out.Data());
  other.Read(in);
  EXPECT_TRUE(in.AtEnd());
  // Stored id 0, "a", was appended at position 2, and stored id 2, "c", was found at position 1.
  // Reading also renumbers the list, so that ids equal positions from 0.
  EXPECT_EQ(other.GetIdMap(), (std::vector<Point>{{0, 2}, {2, 1}}));
  EXPECT_EQ(Ids(other), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(other.SetPosition(2)->GetData(), QByteArray("a"));

  // Reading a second document starts a new map.
  Archive again(out.Data());
  // Now both pictures are found, so the count stays 3 and the map has two pairs, not four.
  other.Read(again);
  EXPECT_EQ(other.GetIdMap(), (std::vector<Point>{{0, 2}, {2, 1}}));
  EXPECT_EQ(other.GetCount(), 3);
}

TEST(PictureList, PastesEnhancedMetafilesAndImages) {
  PictureList list;
  QMimeData metafile;
  metafile.setData(QString::fromLatin1(kEnhancedMetafileMimeType), MakeEmf(qRgb(9, 9, 9)));
  EXPECT_EQ(list.PasteFromClipboard(&metafile), 1);
  // The bounds 0..9 include both ends, which gives 10 x 10.
  EXPECT_EQ(list.FindById(1)->GetBoundsSize(), Size(10, 10));
  EXPECT_EQ(list.PasteFromClipboard(&metafile), 1);

  // Images come as PNG file bytes, stored once like every picture.
  QMimeData bitmap;
  QImage image(4, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  bitmap.setImageData(image);
  EXPECT_EQ(list.PasteFromClipboard(&bitmap), 2);
  EXPECT_EQ(list.FindById(2)->GetImageSize(), Size(4, 2));
  EXPECT_EQ(list.PasteFromClipboard(&bitmap), 2);

  QMimeData text;
  text.setText(QStringLiteral("no picture"));
  EXPECT_EQ(list.PasteFromClipboard(&text), 0);
  EXPECT_EQ(list.PasteFromClipboard(nullptr), 0);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(DiagramModel, OwnsThePictureListOfTheLayer) {
  DiagramModel model;
  EXPECT_EQ(model.GetPictureList().GetModel(), &model);
  EXPECT_EQ(model.GetPictureList().AddFromBits("a", kImageFilePicture), 1);
}

// --- Drawing -------------------------------------------------------------

namespace {

// The render mode and the rasterise switch are global. Resetting them in the destructor keeps a
// test from changing the next one, even when an assertion ends it early.
class PictureDrawing : public ::testing::Test {
 protected:
  ~PictureDrawing() override {
    SetRenderMode(kRenderScreen);
    SetRasterizePictures(false);
  }

  // The left pixel is solid blue and the right one fully transparent, so whatever lies behind the
  // picture shows in its right half.
  static QByteArray HalfTransparentPng() {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 255, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

  // The picture drawn over (0, 0, 20, 10) of a red 20 x 10 image.
  static QImage Render(const Picture& picture) {
    QImage target(20, 10, QImage::Format_RGB32);
    target.fill(Qt::red);
    QPainter painter(&target);
    {
      // The inner block destroys the device context while its painter is still active, before
      // painter.end().
      PainterDC dc(painter);
      picture.Draw(&dc, Rect(0, 0, 20, 10));
    }
    painter.end();
    return target;
  }
};

}  // namespace

TEST_F(PictureDrawing, ImagesAreStretchedOverTheRectangle) {
  const Picture picture(HalfTransparentPng(), kImageFilePicture);
  RecordingDC dc;
  picture.Draw(&dc, Rect(5, 6, 45, 26));
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Image);
  EXPECT_EQ(dc.Records()[0].rect, Rect(5, 6, 45, 26));
  EXPECT_EQ(dc.Records()[0].imageSize, Size(2, 1));
}

TEST_F(PictureDrawing, NothingIsDrawnWithoutDataOffScreenOrForBadData) {
  // Only 0..100 is visible, so the picture at 200 falls outside. The same call in print mode below
  // does leave a record, which shows that the area was the reason.
  RecordingDC clipped({96, 96}, Rect(0, 0, 100, 100));
  Picture(HalfTransparentPng(), kImageFilePicture).Draw(&clipped, Rect(200, 200, 220, 220));
  Picture().Draw(&clipped, Rect(0, 0, 10, 10));
  Picture("garbage", kImageFilePicture).Draw(&clipped, Rect(0, 0, 10, 10));
  Picture("garbage", kEnhancedMetafilePicture).Draw(&clipped, Rect(0, 0, 10, 10));
  EXPECT_TRUE(clipped.Records().empty());

  // Printing draws whatever the visible area.
  SetRenderMode(kRenderPrint);
  Picture(HalfTransparentPng(), kImageFilePicture).Draw(&clipped, Rect(200, 200, 220, 220));
  EXPECT_EQ(clipped.Records().size(), 1u);
}

TEST_F(PictureDrawing, RasterisedPicturesLieOnWhite) {
  const Picture picture(HalfTransparentPng(), kImageFilePicture);
  QImage direct = Render(picture);
  // Each source pixel covers ten columns, so x = 2 and x = 17 lie well inside the blue and the
  // transparent half, away from any blending at the middle.
  EXPECT_EQ(direct.pixel(2, 5), qRgb(0, 0, 255));
  EXPECT_EQ(direct.pixel(17, 5), qRgb(255, 0, 0));

  SetRasterizePictures(true);
  QImage rasterised = Render(picture);
  EXPECT_EQ(rasterised.pixel(2, 5), qRgb(0, 0, 255));
  EXPECT_EQ(rasterised.pixel(17, 5), qRgb(255, 255, 255));
}

TEST_F(PictureDrawing, MetafilesShowTheBitmapsTheyCarry) {
  const QByteArray emf = MakeEmf(qRgb(0, 200, 0));
  const Picture picture(emf, kEnhancedMetafilePicture);
  EXPECT_EQ(picture.GetMetafilePreview().size(), QSize(10, 10));
  EXPECT_EQ(Render(picture).pixel(10, 5), qRgb(0, 200, 0));
  EXPECT_EQ(picture.GetData(), emf);
}

TEST_F(PictureDrawing, DamagedMetafilesShowNothingAndNeverCrash) {
  const QByteArray good = MakeEmf(qRgb(0, 200, 0));
  // Each case overwrites one 32-bit field of a good file. The bitmap record starts at 88, so 92 is
  // its size field, 88 + 48 and 88 + 56 are its two offsets, and 88 + 80 + 4 is the bitmap width.
  auto patched = [&](int offset, quint32 value) {
    QByteArray bytes = good;
    QByteArray v;
    Put32(v, value);
    bytes.replace(offset, 4, v);
    return bytes;
  };
  const QByteArray damaged[] = {
      good.left(100),                 // cut inside the bitmap record
      patched(92, 0),                 // a record of size 0
      patched(92, 0xFFFFFFF0u),       // a record larger than the file
      patched(88 + 48, 0xFFFFFF00u),  // bitmap header before the record
      patched(88 + 56, 0x7FFFFFF0u),  // bits far beyond the record
      patched(88 + 80 + 4, 0x7FFFFFFF),  // a bitmap of absurd width
      patched(16, 0x7FFFFFFF),        // bounds beyond any screen
  };
  for (const QByteArray& bytes : damaged) {
    const Picture picture(bytes, kEnhancedMetafilePicture);
    const QImage preview = picture.GetMetafilePreview();
    // The preview may be empty, but neither side may exceed 4096, however large the bounds claim
    // to be. Render then only has to return.
    EXPECT_LE(std::max(preview.width(), preview.height()), 4096);
    Render(picture);
  }
}
