// The free-shape and free-line lists: anchors, sections with the forms of
// older documents, and the clipboard.

#include "engine/model/box_format_values.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/picture_list.h"
#include "engine/platform/file_version.h"
#include "engine/platform/memory_block.h"
#include "free_objects_fixture.h"
#include "support/file_version_guard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace vorrel {
namespace {

using test::FileVersionGuard;
using test::FreeObjectsTest;

TEST_F(FreeObjectsTest, AnchoredObjectsFollowTheirBoxesKeepingTheirShape) {
  Box* box = AddBox({100, 100});
  FreeShape* shape = AddShape(Rect(130, 90, 150, 110));
  FreeLine* line = AddLine({{110, 100}, {140, 130}, {90, 130}});
  shape->AttachTo(0, 100, 100);
  line->AttachTo(0, 100, 100);
  // A shape's offset is measured from its centre, (140, 100) - (100, 100), a line's from its first
  // point, (110, 100) - (100, 100).
  EXPECT_EQ(shape->GetAnchor().offset, Point(40, 0));
  EXPECT_EQ(line->GetAnchor().offset, Point(10, 0));

  box->SetCenter({300, 200});
  shapes.UpdateAnchors(0);
  lines.UpdateAnchors(0);
  // The shape lands at box centre plus offset, 300 + 40 and 200 + 0. The line's first point goes
  // to 310, 200, and the other points shift by the same (200, 100), so 140, 130 becomes 340, 230.
  EXPECT_EQ(shape->GetCenter(), Point(340, 200));
  EXPECT_EQ(line->GetPoints(), (PointArray{{310, 200}, {340, 230}, {290, 230}}));

  // With the flag the present distances become the offsets.
  box->SetCenter({0, 0});
  shapes.UpdateAnchors(1);
  lines.UpdateAnchors(1);
  // The box now sits at the origin, so the new offsets equal the objects' own coordinates. The
  // objects themselves stay put, unlike with flag 0.
  EXPECT_EQ(shape->GetAnchor().offset, Point(340, 200));
  EXPECT_EQ(line->GetAnchor().offset, Point(310, 200));
  EXPECT_EQ(shape->GetCenter(), Point(340, 200));

  // An index equal to the box count detaches.
  shape->SetAnchor(1, 0, 0, 0);
  line->SetAnchor(1, 0, 0, 0);
  shapes.UpdateAnchors(0);
  lines.UpdateAnchors(0);
  EXPECT_FALSE(shape->IsAnchored());
  EXPECT_FALSE(line->IsAnchored());
}

TEST_F(FreeObjectsTest, MovesCarryTheAnchorOffsetAndOnlyTheFirstPointMovesALinesAnchor) {
  AddBox({100, 100});
  FreeShape* shape = AddShape(Rect(130, 90, 150, 110));
  FreeLine* line = AddLine({{110, 100}, {140, 130}});
  shape->AttachTo(0, 100, 100);
  line->AttachTo(0, 100, 100);
  shape->MoveBy(5, 6, 0);
  line->MoveBy(5, 6, 0);
  // The box has not moved, so the offset has to take up the move, 40 + 5 and 0 + 6; otherwise the
  // next UpdateAnchors(0) would pull the shape back.
  EXPECT_EQ(shape->GetAnchor().offset, Point(45, 6));
  EXPECT_EQ(line->GetAnchor().offset, Point(15, 6));
  // The last argument is the point's index. Point 0 carries the anchor offset, so x goes from 15
  // to 20; moving point 1 only changes the line's form and leaves the offset alone.
  line->MovePoint(5, 0, 0);
  EXPECT_EQ(line->GetAnchor().offset, Point(20, 6));
  line->MovePoint(5, 0, 1);
  EXPECT_EQ(line->GetAnchor().offset, Point(20, 6));
  // The same rule holds when the move comes through the list: 20 + 1.
  lines.MoveFirstLinePoint(0, 1, 0);
  EXPECT_EQ(line->GetAnchor().offset, Point(21, 6));
}

TEST_F(FreeObjectsTest, AnchoredTopLeftLooksOnlyAtAnchoredObjects) {
  AddShape(Rect(-50, -50, 10, 10));
  AddLine({{-80, -80}, {0, 0}});
  // The unanchored objects reach to -50 and -80, yet the result stays at the origin.
  EXPECT_EQ(shapes.GetAnchoredTopLeft(), Point());
  EXPECT_EQ(lines.GetAnchoredTopLeft(), Point());
  AddShape(Rect(-20, 30, 10, 40))->AttachTo(0, 0, 0);
  AddLine({{40, -7}, {50, 0}})->AttachTo(0, 0, 0);
  // Each axis is the smaller of zero and the anchored objects' edge. For the shape, left -20
  // counts but top 30 does not, giving (-20, 0); for the line, 40 does not count but -7 does.
  EXPECT_EQ(shapes.GetAnchoredTopLeft(), Point(-20, 0));
  EXPECT_EQ(lines.GetAnchoredTopLeft(), Point(0, -7));
}

TEST_F(FreeObjectsTest, DeletingBoxesMovesEachAnchorExactlyOnce) {
  Box* boxesByPosition[4];
  for (int i = 0; i < 4; ++i) boxesByPosition[i] = AddBox({100 * i, 0});
  FreeShape* onSecond = AddShape(Rect(0, 0, 10, 10));
  FreeShape* onThird = AddShape(Rect(0, 0, 10, 10));
  FreeLine* onLast = AddLine({{0, 0}, {5, 5}});
  FreeShape* onFirst = AddShape(Rect(0, 0, 10, 10));
  // The anchors are set in a different order from the list order, with shapes and a line mixed, so
  // a shift that depends on the order of the objects would show.
  onSecond->AttachTo(1, 0, 0);
  onThird->AttachTo(2, 0, 0);
  onLast->AttachTo(3, 0, 0);
  onFirst->AttachTo(0, 0, 0);
  // Boxes 0 and 1 go in turn. After the first round the anchors on 1, 2 and 3 are 0, 1 and 2, and
  // the one on 0 is detached; after the second, the former 1 is detached too and the others stand
  // at 0 and 1. A shift applied twice in a round would leave lower numbers or detach too many.
  for (int round = 0; round < 2; ++round) {
    // The first box goes, twice over: every anchor moves up one place each time.
    boxesByPosition[round]->SetMark(1);
    boxes.DeleteMarked();
    boxes.RebuildIndex(1);
  }
  EXPECT_FALSE(onFirst->IsAnchored());
  EXPECT_FALSE(onSecond->IsAnchored());
  EXPECT_EQ(onThird->GetAnchor().boxIndex, 0);
  EXPECT_EQ(onLast->GetAnchor().boxIndex, 1);
}

// --- Sections.

QByteArray WrittenShapes(FreeShapeList& list) {
  Archive ar;
  FreeShapeList::WriteFreeShapes(ar, list);
  return ar.Data();
}

QByteArray WrittenLines(FreeLineList& list) {
  Archive ar;
  FreeLineList::WriteFreeLines(ar, list);
  return ar.Data();
}

TEST_F(FreeObjectsTest, SectionsRoundTripByteForByteAndEmptyListsWriteNothing) {
  // An empty list writes no bytes at all, not even a zero count.
  EXPECT_TRUE(WrittenShapes(shapes).isEmpty());
  EXPECT_TRUE(WrittenLines(lines).isEmpty());
  FreeShape* shape = AddShape(Rect(0, 0, 60, 20), FreeShapeType::Text);
  shape->SetText(QStringLiteral("text"));
  shape->SetAnchor(2, -5, 7, 1);
  shape->SetLayer(3);
  AddShape(Rect(10, 10, 30, 30), FreeShapeType::Picture)->SetPictureIndex(4);
  FreeLine* line = AddLine({{1, 2}, {3, 4}, {5, 6}}, LineAttributes::kKindPolygon);
  line->SetText(QStringLiteral("inside"));
  line->SetAnchor(1, 9, 8, 0);

  const QByteArray shapeBytes = WrittenShapes(shapes);
  const QByteArray lineBytes = WrittenLines(lines);
  DiagramModel other;
  Archive shapesIn(shapeBytes);
  Archive linesIn(lineBytes);
  FreeShapeList::ReadFreeShapes(shapesIn, *GetFreeShapes(&other));
  FreeLineList::ReadFreeLines(linesIn, *GetFreeLines(&other));
  // Reaching the end exactly shows that the reader takes as many bytes as the writer put out, so a
  // following section would start at the right place.
  EXPECT_TRUE(shapesIn.AtEnd());
  EXPECT_TRUE(linesIn.AtEnd());
  EXPECT_EQ(GetFreeShapes(&other)->GetCount(), 2);
  EXPECT_EQ(GetFreeShapes(&other)->FirstShape()->GetAnchor(), shape->GetAnchor());
  EXPECT_EQ(GetFreeLines(&other)->FirstLine()->GetPoints(), line->GetPoints());
  // Writing the objects just read and comparing the bytes covers each stored field, including
  // layer, picture index and text, without checking them one by one.
  EXPECT_EQ(WrittenShapes(*GetFreeShapes(&other)), shapeBytes);
  EXPECT_EQ(WrittenLines(*GetFreeLines(&other)), lineBytes);
}

// One shape record of an older version, laid out by hand.
QByteArray OldShapeRecord(int version, const QString& text, const QByteArray& metafile = {}) {
  Archive ar;
  ar.WriteInt32(1);
  // The older form stores the top left corner and the full size, the later one the centre and half
  // size. Both describe the same shape: 10 + 100 / 2 = 60 and 20 + 50 / 2 = 45, so one set of
  // expected values serves all versions.
  if (version < kFreeShapeCornerFormVersion) {
    ar.WritePoint({10, 20});
    ar.WriteSize({100, 50});
    QByteArray values(17, '\0');
    values[0] = 3;  // shape code 3: type 2 when there is neither text nor picture
    values[2] = 8;  // fill colour
    ar.WriteBytes(values);
    ar.WriteCountedString(text);
    // The layer, which the later form stores before the values instead.
    ar.WriteUInt8(5);
    // The metafile is preceded by its length; without a picture that length is 0 and no bytes
    // follow.
    ar.WriteInt32(static_cast<qint32>(metafile.size()));
    ar.WriteBytes(metafile);
    return ar.Data();
  }
  ar.WritePoint({60, 45});
  ar.WriteSize({50, 25});
  ar.WriteInt32(0);
  // The anchor: box index 2 and offset (-5, 7), with the flag following only in versions that
  // store it.
  ar.WriteInt32(2);
  ar.WriteInt32(-5);
  ar.WriteInt32(7);
  if (version >= kFirstVersionWithAnchorFlag) ar.WriteInt32(1);
  ar.WriteUInt8(5);
  QByteArray values(18, '\0');
  // The fill colour sits at index 2 in both forms, though this block is one byte longer.
  values[2] = 8;
  values[8] = 2;  // the type byte
  ar.WriteBytes(values);
  if (version >= kFreeShapeFillVersion) ar.WriteBytes(QByteArray(14, '\1'));
  if (version >= kFreeShapeTextFormatVersion) {
    TextStyle style;
    style.margin = 6;
    style.Write(ar);
  }
  ar.WriteCountedString(text);
  return ar.Data();
}

TEST_F(FreeObjectsTest, OlderShapeFormsAreRead) {
  struct Case {
    int version;
    QString text;
    QByteArray metafile;
    FreeShapeType type;
    // -1 stands for a version whose record holds no text style, so the margin is not checked.
    int margin;
  };
  // The 6289 rows share shape code 3, and the content decides the type: nothing gives an ellipse,
  // text a text shape, a metafile a picture. From 6290 on the stored type byte decides, so the
  // ellipse stays one although it has text.
  const Case cases[] = {
      {6289, QString(), {}, FreeShapeType::Ellipse, -1},
      {6289, QStringLiteral("t"), {}, FreeShapeType::Text, -1},
      {6289, QString(), QByteArray("EMF bytes"), FreeShapeType::Picture, -1},
      {6290, QStringLiteral("t"), {}, FreeShapeType::Ellipse, -1},
      {6311, QStringLiteral("t"), {}, FreeShapeType::Ellipse, -1},
      {6312, QStringLiteral("t"), {}, FreeShapeType::Ellipse, 6},
      {6313, QStringLiteral("t"), {}, FreeShapeType::Ellipse, 6},
  };
  for (const Case& c : cases) {
    // The reader takes no version argument, so the guard has to be in place before the read and
    // stay alive through it.
    FileVersionGuard version(c.version);
    DiagramModel layer;
    Archive ar(OldShapeRecord(c.version, c.text, c.metafile));
    FreeShapeList::ReadFreeShapes(ar, *GetFreeShapes(&layer));
    // A reader that picks the wrong form may still fill in plausible fields; leftover bytes give
    // it away.
    EXPECT_TRUE(ar.AtEnd()) << c.version;
    const FreeShape* shape = GetFreeShapes(&layer)->FirstShape();
    ASSERT_NE(shape, nullptr) << c.version;
    EXPECT_EQ(shape->GetCenter(), Point(60, 45)) << c.version;
    EXPECT_EQ(shape->GetHalfSize(), Size(50, 25)) << c.version;
    EXPECT_EQ(shape->GetShapeType(), c.type) << c.version;
    EXPECT_EQ(shape->GetText(), c.text) << c.version;
    EXPECT_EQ(shape->GetStyle().fillColor, 8) << c.version;
    EXPECT_EQ(shape->GetLayer(), 5) << c.version;
    if (c.margin >= 0) {
      EXPECT_EQ(shape->GetTextStyle().margin, c.margin) << c.version;
    }
    if (c.type == FreeShapeType::Picture) {
      // The metafile bytes move into the layer's picture list, and the shape keeps only the id
      // under which they are found.
      ASSERT_NE(layer.GetPictureList().FindById(shape->GetPictureIndex()), nullptr);
      EXPECT_EQ(layer.GetPictureList().FindById(shape->GetPictureIndex())->GetData(), c.metafile);
    }
    if (c.version >= kFreeShapeCornerFormVersion) {
      // 12 anchor bytes before 6327: the remapped flag stays as it was.
      EXPECT_EQ(shape->GetAnchor(), (AnchorInfo{2, {-5, 7}, 0}));
    }
  }
}

TEST_F(FreeObjectsTest, OlderLineFormsAreRead) {
  for (const int version : {6310, 6311, 6313, 6326}) {
    FileVersionGuard guard(version);
    Archive ar;
    ar.WriteInt32(1);
    // The later form is produced by the current writers from default objects. The older one is
    // twelve raw bytes, and its layer and fill come further on in the record.
    if (version >= kFreeLinePackedAttributesVersion) {
      FreeLine().WriteCommon(ar);
      LineAttributes().WriteLineAttributes(ar);
    } else {
      // Line colour 8, fill 1, font 2, text colour 3; pen style 2, width 3.
      const char legacy[12] = {8, 1, 2, 3, 0x32, 0, 0, 0, 0, 0, 0, 0};
      // The fifth byte, 0x32, packs two values: the low half is pen style 2, the high half width
      // 3.
      ar.WriteRaw(legacy, 12);
    }
    ar.WriteInt32(2);
    ar.WritePoint({1, 2});
    ar.WritePoint({3, 4});
    // The anchor has box index 0 and offset (10, 0). No flag is written for any of these versions,
    // so the expected flag is 0.
    ar.WriteInt32(0);
    ar.WriteInt32(10);
    ar.WriteInt32(0);
    if (version < kFreeLinePackedAttributesVersion) ar.WriteUInt8(4);
    ar.WriteCountedString(QStringLiteral("x"));
    // The fill block follows the text, and only in versions between the two limits. Below the
    // first limit the line keeps the opacity of a fresh FillInfo; with the block it reads 2.
    if (version >= kFreeLineFillVersion && version < kFreeLinePackedAttributesVersion)
      ar.WriteBytes(QByteArray(14, '\2'));
    DiagramModel layer;
    Archive in(ar.Data());
    FreeLineList::ReadFreeLines(in, *GetFreeLines(&layer));
    EXPECT_TRUE(in.AtEnd()) << version;
    const FreeLine* line = GetFreeLines(&layer)->FirstLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPoints(), (PointArray{{1, 2}, {3, 4}})) << version;
    EXPECT_EQ(line->GetAnchor(), (AnchorInfo{0, {10, 0}, 0})) << version;
    EXPECT_EQ(line->GetText(), QStringLiteral("x")) << version;
    // The style is compared only for the older form, since the later records were written from
    // default objects and hold none of these values.
    if (version < kFreeLinePackedAttributesVersion) {
      EXPECT_EQ(line->GetStyle().lineColor, 8);
      EXPECT_EQ(line->GetStyle().fillColor, 1);
      EXPECT_EQ(line->GetStyle().penStyle, 2);
      EXPECT_EQ(line->GetStyle().lineWidth, 3);
      EXPECT_EQ(line->GetTextStyle().fontIndex, 2);
      EXPECT_EQ(line->GetLayer(), 4);
      EXPECT_EQ(line->GetFill().opacity, version >= kFreeLineFillVersion ? 2 : FillInfo().opacity) << version;
    }
  }
}

TEST_F(FreeObjectsTest, DamagedSectionsRaiseAndAddNothing) {
  AddShape(Rect(0, 0, 10, 10))->SetText(QStringLiteral("some text"));
  AddLine({{0, 0}, {1, 1}});
  const QByteArray shapeBytes = WrittenShapes(shapes);
  const QByteArray lineBytes = WrittenLines(lines);
  // The count is the first four bytes of a section. Writing the replacement through an Archive
  // gives it the same byte layout as a real one.
  auto withCount = [](QByteArray bytes, qint32 count) {
    Archive ar;
    ar.WriteInt32(count);
    return bytes.replace(0, 4, ar.Data());
  };
  DiagramModel other;
  // Four kinds of damage: a record cut short, a negative count, a count far beyond the data, and a
  // count of 2 with a single record, where the second read runs out of bytes.
  for (const QByteArray& bytes : {shapeBytes.left(shapeBytes.size() - 3), withCount(shapeBytes, -1),
                                  withCount(shapeBytes, 0x7fffffff), withCount(shapeBytes, 2)}) {
    Archive ar(bytes);
    EXPECT_THROW(FreeShapeList::ReadFreeShapes(ar, *GetFreeShapes(&other)), ArchiveError);
  }
  for (const QByteArray& bytes : {lineBytes.left(lineBytes.size() - 3), withCount(lineBytes, -1),
                                  withCount(lineBytes, 0x7fffffff), withCount(lineBytes, 2)}) {
    Archive ar(bytes);
    EXPECT_THROW(FreeLineList::ReadFreeLines(ar, *GetFreeLines(&other)), ArchiveError);
  }
  // One model takes all the damaged sections, so anything left behind would show here. In the
  // count of 2 the first record is complete, and even that one must not stay in the list.
  EXPECT_EQ(GetFreeShapes(&other)->GetFirst(), nullptr);
  EXPECT_EQ(GetFreeLines(&other)->GetFirst(), nullptr);
}

// --- Clipboard.

TEST_F(FreeObjectsTest, CopiedShapesAndLinesPasteMarkedWithTheirPicturesStoredOnce) {
  const int id = model.GetPictureList().AddFromBits("picture bytes", kImageFilePicture);
  FreeShape* withPicture = AddShape(Rect(0, 0, 10, 10), FreeShapeType::Picture);
  withPicture->SetPictureIndex(id);
  FreeShape* lostPicture = AddShape(Rect(0, 0, 10, 10), FreeShapeType::Picture);
  // No picture has the id 42, so this shape has nothing to carry along and has to lose its
  // reference when pasted.
  lostPicture->SetPictureIndex(42);
  AddShape(Rect(0, 0, 10, 10));  // not selected
  withPicture->SetSelected(1);
  lostPicture->SetSelected(1);
  FreeLine* line = AddLine({{0, 0}, {9, 9}});
  line->SetSelected(1);
  const std::unique_ptr<MemoryBlock> shapeBlock = shapes.CopySelectedToClipboard();
  const std::unique_ptr<MemoryBlock> lineBlock = lines.CopySelectedToClipboard();
  ASSERT_TRUE(shapeBlock && lineBlock);

  DiagramModel target;
  // This picture takes the first id in the target, so the pasted one gets a new id and the shape's
  // reference has to be translated.
  target.GetPictureList().AddFromBits("other", kImageFilePicture);
  // The mark on a shape already present must be cleared by the paste, so that afterwards the marks
  // single out the pasted objects.
  GetFreeShapes(&target)->AddShape(new FreeShape(Rect(0, 0, 4, 4)))->SetMark(1);
  EXPECT_EQ(PasteFromClipboard(target, shapeBlock->Bytes()), kFreeShapeKind);
  EXPECT_EQ(PasteFromClipboard(target, lineBlock->Bytes()), kFreeLineKind);
  std::vector<int> marks;
  std::vector<int> pictures;
  for (const FreeShape* s = GetFreeShapes(&target)->FirstShape(); s; s = FreeShapeList::NextShape(s)) {
    marks.push_back(s->GetMark());
    pictures.push_back(s->GetPictureIndex());
  }
  // List order is the shape already present, the one with a picture, the one with the lost
  // picture. Their picture indexes are 0, 2 for the newly stored picture and 0 for the unknown id.
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(pictures, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(target.GetPictureList().FindById(2)->GetData(), QByteArray("picture bytes"));
  EXPECT_EQ(GetFreeLines(&target)->FirstLine()->GetMark(), 1);
  EXPECT_EQ(GetFreeLines(&target)->FirstLine()->GetPoints(), line->GetPoints());

  // Pasting again shares the picture.
  PasteFromClipboard(target, shapeBlock->Bytes());
  // The count stays at 2 because equal picture bytes are found again. The pasted pair ends the
  // list, so the shape with the picture is the one before the last.
  EXPECT_EQ(target.GetPictureList().GetCount(), 2);
  EXPECT_EQ(static_cast<FreeShape*>(GetFreeShapes(&target)->GetLast()->GetPrev())->GetPictureIndex(), 2);
}

TEST_F(FreeObjectsTest, DamagedClipboardBlocksPasteNothing) {
  FreeShape* shape = AddShape(Rect(0, 0, 10, 10));
  shape->SetSelected(1);
  const QByteArray block = shapes.CopySelectedToClipboard()->Bytes();
  DiagramModel target;
  // The first four bytes hold the kind, so cutting starts there: each length from the bare kind to
  // one byte short of the whole block must raise.
  for (qsizetype length = 4; length < block.size(); ++length) {
    EXPECT_THROW(PasteFromClipboard(target, block.left(length)), ArchiveError) << length;
  }
  EXPECT_EQ(GetFreeShapes(&target)->GetFirst(), nullptr);
  // A kind that is neither shape nor line is handed back to the caller instead of raising.
  EXPECT_EQ(PasteFromClipboard(target, QByteArray("\x09\0\0\0", 4)), 9);
}

TEST_F(FreeObjectsTest, AClipboardImageBecomesAPictureShapeFittedToThePage) {
  model.GetPageGrid().SetPageSize(95, 400);
  QClipboard* clipboard = QGuiApplication::clipboard();
  // With only text on the clipboard the paste returns 0 and adds no shape.
  clipboard->setText(QStringLiteral("nothing to draw"));
  EXPECT_EQ(shapes.PasteClipboardPicture(), 0);
  EXPECT_EQ(shapes.GetFirst(), nullptr);

  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::green);
  clipboard->setImage(image);
  EXPECT_EQ(shapes.PasteClipboardPicture(), 1);
  const FreeShape* shape = shapes.FirstShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetShapeType(), FreeShapeType::Picture);
  EXPECT_NE(model.GetPictureList().FindById(shape->GetPictureIndex()), nullptr);
  // Its far corner within the page's width, the height scaled alike.
  EXPECT_EQ(shape->GetRect(), Rect(10, 10, 94, 94));
  // The clipboard belongs to the whole process, so the image is not left for later tests.
  clipboard->clear();
}

TEST_F(FreeObjectsTest, PicturesOfShapesAreMarkedForWriting) {
  const int used = model.GetPictureList().AddFromBits("used", kImageFilePicture);
  const int unused = model.GetPictureList().AddFromBits("unused", kImageFilePicture);
  AddShape(Rect(0, 0, 10, 10), FreeShapeType::Picture)->SetPictureIndex(used);
  // Index 99 matches no picture; PrepareWrite has to pass over it.
  AddShape(Rect(0, 0, 10, 10), FreeShapeType::Picture)->SetPictureIndex(99);
  model.PrepareWrite();
  EXPECT_TRUE(model.GetPictureList().FindById(used)->IsMarked());
  EXPECT_FALSE(model.GetPictureList().FindById(unused)->IsMarked());
  EXPECT_TRUE(shapes.IsPictureUsed(used));
  EXPECT_FALSE(shapes.IsPictureUsed(unused));
}

}  // namespace
}  // namespace vorrel
