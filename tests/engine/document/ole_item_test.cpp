/*
 * Follows embedded objects from their geometry in memory through writing and reading a document
 * stream. Streams come either from WriteDocumentStream or, for older, foreign or control-written
 * layouts, from an Archive filled field by field. The item part comes after all layers, so the
 * reader has to assign each item to a layer, and the tests check where items land when that
 * position is stored, absent or out of range. Item bytes that cannot be parsed must come through a
 * save unchanged.
 */
#include "engine/document/cs_oleclt_item.h"

#include "engine/document/document_stream.h"
#include "engine/model/diagram_model.h"
#include "engine/model/ole_object_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/recording_dc.h"
#include "support/file_version_guard.h"
#include "support/layer_stream_builder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using test::AppendLayer;
using test::FileVersionGuard;

std::unique_ptr<LayerList> TwoLayers() {
  auto document = std::make_unique<LayerList>();
  document->AddLayer();
  document->AddLayer();
  return document;
}

// Encodes a real image, so the preview can be decoded again when drawn. The fill matters because a
// new QImage has uninitialised pixels.
QByteArray PngOf(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The cast is unchecked and relies on the list holding only this item type. An empty list gives
// null, which callers test for.
CS_OLECLT_ITEM* FirstItem(const DiagramModel& layer) {
  return static_cast<CS_OLECLT_ITEM*>(layer.GetOleObjects()->GetFirst());
}

TEST(OleItem, ANewObjectCoversItsStartingRectangle) {
  CS_OLECLT_ITEM item;
  EXPECT_EQ(item.GetRect(), Rect(10, 10, 200, 200));
  EXPECT_EQ(item.GetKind(), kOleObjectKind);
  EXPECT_FALSE(item.IsAnchored());
}

TEST(OleItem, AnAnchoredObjectCarriesItsOffsetAlong) {
  CS_OLECLT_ITEM item;
  item.AttachTo(4, 100, 80);
  EXPECT_TRUE(item.IsAnchoredTo(4));
  // The offset is the centre of the rectangle less the point passed to AttachTo: the centre of
  // (10, 10, 200, 200) is (105, 105), and less (100, 80) that leaves (5, 25).
  EXPECT_EQ(item.GetAnchor().offset, Point(5, 25));
  item.MoveBy(7, -3, 0);
  EXPECT_EQ(item.GetAnchor().offset, Point(12, 22));
  EXPECT_EQ(item.GetRect(), Rect(17, 7, 207, 197));
  item.Detach();
  EXPECT_EQ(item.GetAnchor().boxIndex, AnchorInfo::kDetached);
  item.MoveBy(1, 1, 0);
  // A detached object still moves, but its offset must no longer follow, or it would not be a
  // default point here.
  EXPECT_EQ(item.GetAnchor().offset, Point());
}

TEST(OleItem, ItemsSurviveOpenAndSaveUnchanged) {
  auto document = TwoLayers();
  auto item = std::make_unique<CS_OLECLT_ITEM>();
  // The length is given because the data holds a zero byte, at which a plain C string would end:
  // 12 characters and 3 bytes make 15.
  item->SetItemData(QByteArray("native data \x00\x01\x02", 15));
  item->SetPreview(PngOf(4, 3));
  item->SetRect({11, 13, 120, 77});
  item->SetAnchor(2, 5, -3, 0);
  // This value is separate from the document layer that owns the item: it is 3 although the
  // document has two layers and the item sits in the second.
  item->SetLayer(3);
  document->GetAt(1)->GetOleObjects()->Add(item.release());
  const QByteArray stream = WriteDocumentStream(*document).contents;

  DocumentReadResult read = ReadDocumentStream(stream);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(read.document->GetAt(0)->GetOleObjects()->GetFirst(), nullptr);
  CS_OLECLT_ITEM* back = FirstItem(*read.document->GetAt(1));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetItemData(), QByteArray("native data \x00\x01\x02", 15));
  EXPECT_EQ(back->GetAnchor().boxIndex, 2);
  EXPECT_EQ(back->GetLayer(), 3);
  // Comparing the bytes of a second save also covers what is not checked singly above, such as the
  // rectangle and the preview.
  EXPECT_EQ(WriteDocumentStream(*read.document).contents, stream);

  // Its picture is drawn over its rectangle.
  RecordingDC dc;
  back->DrawPreview(dc);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Image);
  // The size is that of the picture itself, not of the 109 by 64 rectangle it is drawn over.
  EXPECT_EQ(dc.Records()[0].imageSize, Size(4, 3));
}

TEST(OleItem, OlderDocumentsPutTheirItemsIntoTheFirstLayer) {
  // Two layers of version 6291: items carry anchors but no layer position.
  FileVersionGuard version(6291);
  Archive stream;
  AppendLayer(stream, 6291, {}, true);
  AppendLayer(stream, 6291, {}, false);
  // An int32 zero separates the layers from the item part, which starts with the item count. Each
  // item then has two empty blocks, its rectangle and its anchor.
  stream.WriteInt32(0);
  stream.WriteInt32(2);
  for (int i = 0; i < 2; ++i) {
    stream.WriteInt32(0);
    stream.WriteInt32(0);
    stream.WriteRect({0, 0, 20, 20});
    stream.WriteInt32(-1);
    stream.WritePoint({0, 0});
    stream.WriteUInt8(1);
  }
  DocumentReadResult read = ReadDocumentStream(stream.Data());
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(read.document->GetAt(0)->GetOleObjects()->GetCount(), 2);
  EXPECT_EQ(read.document->GetAt(1)->GetOleObjects()->GetCount(), 0);
  // Without a picture the object shows as a frame.
  RecordingDC dc;
  FirstItem(*read.document->GetAt(0))->DrawPreview(dc);
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].op, DrawOp::Rectangle);
}

TEST(OleItem, AnItemOfALayerThatIsNotThereGoesToTheFirstLayer) {
  auto document = TwoLayers();
  document->GetAt(1)->GetOleObjects()->Add(new CS_OLECLT_ITEM);
  QByteArray stream = WriteDocumentStream(*document).contents;
  // The item's layer position sits behind its two empty blocks and rectangle.
  const qint64 layersEnd = test::DirectoryAt(stream, test::DirectoryAt(stream, 0).GetLayerEnd()).GetLayerEnd();
  Archive patch;
  patch.WriteInt32(9);
  // Skips the zero after the layers (4), the item count (4), two empty block lengths (8) and the
  // rectangle (16), 32 bytes in all. Replacing four bytes with four leaves the rest in place, and
  // position 9 matches neither of the two layers.
  stream.replace(layersEnd + 4 + 4 + 8 + 16, 4, patch.Data());
  DocumentReadResult read = ReadDocumentStream(stream);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_NE(FirstItem(*read.document->GetAt(0)), nullptr);
}

TEST(OleItem, DocumentsOfTheControlCarryNoItems) {
  Archive stream;
  AppendLayer(stream, kCurrentFileVersion, {}, false, kControlWriter);
  stream.WriteInt32(0);
  stream.WriteBytes(QByteArray("anything that follows"));
  DocumentReadResult read = ReadDocumentStream(stream.Data());
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(read.document->GetAt(0)->GetOleObjects()->GetFirst(), nullptr);
  // The trailing bytes are neither parsed nor kept, unlike those of an unreadable item part in the
  // test below.
  EXPECT_TRUE(read.document->GetKeptOleItems().isEmpty());
}

TEST(OleItem, AnItemPartThatCannotBeReadIsKeptWhole) {
  Archive stream;
  AppendLayer(stream, kCurrentFileVersion, {}, false);
  stream.WriteInt32(0);
  // The first four bytes look like a count of one item, so reading fails only inside the item. The
  // explicit length of 28 keeps the zero bytes.
  const QByteArray foreign("\x01\x00\x00\x00 an item of another form", 28);
  stream.WriteBytes(foreign);
  DocumentReadResult read = ReadDocumentStream(stream.Data());
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  EXPECT_EQ(read.document->GetAt(0)->GetOleObjects()->GetFirst(), nullptr);
  EXPECT_EQ(read.document->GetKeptOleItems(), foreign);
  const QByteArray written = WriteDocumentStream(*read.document).contents;
  // The kept bytes include their own count and must end the stream, directly behind four zero
  // bytes.
  EXPECT_TRUE(written.endsWith(QByteArray(4, '\0') + foreign));
}

}  // namespace
}  // namespace vorrel
