// Free shapes and free lines in the document file.

#include "engine/document/document_sections.h"
#include "engine/document/document_stream.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/picture_list.h"
#include "engine/model/section_registry.h"
#include "engine/platform/archive.h"
#include "engine/platform/section_directory.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// A layer with a box, a picture shape glued to it and a free line.
std::unique_ptr<LayerList> DocumentWithFreeObjects() {
  auto document = std::make_unique<LayerList>();
  DiagramModel& layer = *document->AddLayer();
  auto* box = new Box(QStringLiteral("box"));
  // The box spans 80 to 120 across and 90 to 110 down, so the shape starts 30 units to the right
  // of its edge, at the same height.
  box->SetCenter({100, 100});
  box->SetHalfSize({20, 10});
  layer.GetBoxList()->AddBox(box);
  layer.GetRootBox()->AddChild(box);
  auto* shape = GetFreeShapes(&layer)->AddShape(new FreeShape(Rect(150, 90, 190, 110)));
  shape->SetShapeType(FreeShapeType::Picture);
  // The picture goes into the layer's list first, and the shape stores the id that comes back.
  shape->SetPictureIndex(layer.GetPictureList().AddFromBits("picture", kImageFilePicture));
  // Index 0 is the only box in the list, and the point is that box's centre.
  shape->AttachTo(0, 100, 100);
  auto* line = GetFreeLines(&layer)->AddLine(new FreeLine);
  line->SetPoints({{0, 0}, {40, 30}});
  line->SetText(QStringLiteral("line"));
  return document;
}

QByteArray WriteDocument(LayerList& document, const SectionRegistry& registry = GetStandardSections()) {
  const DocumentWriteResult written = WriteDocumentStream(document, registry);
  EXPECT_EQ(written.status, DocumentWriteStatus::kWritten);
  return written.contents;
}

// The picture is left out where the program that wrote the document could
// not see which pictures the free shapes use.
void ExpectFreeObjects(const LayerList& document, bool withPicture = true) {
  // The ASSERT checks below leave only this helper; the calling test carries on after a failure.
  DiagramModel& layer = *document.GetAt(0);
  const FreeShape* shape = GetFreeShapes(&layer)->FirstShape();
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->GetRect(), Rect(150, 90, 190, 110));
  EXPECT_EQ(shape->GetAnchor().boxIndex, 0);
  if (withPicture) {
    // The stored number is an id, not a place in the list, so the picture is looked up with
    // FindById.
    ASSERT_NE(layer.GetPictureList().FindById(shape->GetPictureIndex()), nullptr);
    EXPECT_EQ(layer.GetPictureList().FindById(shape->GetPictureIndex())->GetData(), QByteArray("picture"));
  }
  const FreeLine* line = GetFreeLines(&layer)->FirstLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetPoints(), (PointArray{{0, 0}, {40, 30}}));
  EXPECT_EQ(line->GetText(), QStringLiteral("line"));
}

TEST(FreeObjectsDocument, FreeObjectsRoundTripThroughTheDocumentFile) {
  auto document = DocumentWithFreeObjects();
  const QByteArray stream = WriteDocument(*document);
  DocumentReadResult read = ReadDocumentStream(stream);
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  ExpectFreeObjects(*read.document);
  // Equal bytes alone would not show that the objects were read, since sections kept as bytes also
  // come back unchanged. An empty list of kept sections rules that out.
  EXPECT_TRUE(read.document->GetAt(0)->GetKeptSections().empty());
  EXPECT_EQ(WriteDocument(*read.document), stream);
}

TEST(FreeObjectsDocument, ADocumentThatKeptTheSectionsAsBytesOpensWithItsFreeObjects) {
  // The program before free objects were read kept their sections as bytes
  // and wrote them back so.
  SectionRegistry before;
  RegisterStandardSections(before);
  // Taking out both readers makes this registry act as the earlier program: it finds the sections
  // but can only carry them along.
  before.Register(kFreeShapeSection, nullptr);
  before.Register(kFreeLineSection, nullptr);
  auto document = DocumentWithFreeObjects();
  DocumentReadResult kept = ReadDocumentStream(WriteDocument(*document), before);
  ASSERT_EQ(kept.status, DocumentReadStatus::kRead);
  EXPECT_NE(kept.document->GetAt(0)->FindKeptSection(kFreeShapeSection), nullptr);
  EXPECT_NE(kept.document->GetAt(0)->FindKeptSection(kFreeLineSection), nullptr);

  // The second write starts from a document with no free shapes in its model, so nothing marks the
  // picture as used and it is not saved. The shape still comes back from its kept bytes with its
  // picture id, hence the check without the picture.
  DocumentReadResult read = ReadDocumentStream(WriteDocument(*kept.document, before));
  ASSERT_EQ(read.status, DocumentReadStatus::kRead);
  ExpectFreeObjects(*read.document, false);
}

TEST(FreeObjectsDocument, ADamagedFreeObjectSectionFailsTheWholeLoad) {
  auto document = DocumentWithFreeObjects();
  QByteArray stream = WriteDocument(*document);
  Archive ar(stream);
  FileSectionDirectory directory;
  // Reads the directory of the first layer, which stands at the very start of the stream, to learn
  // where the free line section begins.
  directory.Read(ar);
  // A line count far beyond what the section holds.
  const qint32 lineSection = directory.Get(kFreeLineSection);
  // The directory itself lies at position 0, so a section has to start later. Without this check
  // the patch could land on the directory, and the test would pass for the wrong reason.
  ASSERT_GT(lineSection, 0);
  Archive huge;
  huge.WriteInt32(0x7fffffff);
  // The section opens with its line count, so the largest 32-bit value goes there. The rest of the
  // stream stays intact, which shows that one bad section refuses the whole document instead of
  // leaving out its lines.
  stream.replace(lineSection, 4, huge.Data());
  const DocumentReadResult read = ReadDocumentStream(stream);
  EXPECT_EQ(read.status, DocumentReadStatus::kDamaged);
  EXPECT_EQ(read.document, nullptr);
}

}  // namespace
}  // namespace vorrel
