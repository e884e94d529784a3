// The controller's part of the document stream: the zoom it stores before
// the layers, and the steps that bring a document of an older version up to
// date after reading.

#include "engine/document/rich_document.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/util/palette.h"
#include "engine/view/controller_test_support.h"
#include "support/file_version_guard.h"
#include "support/layer_stream_builder.h"

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

using Log = std::vector<std::string>;

TEST(ViewControllerStream, ASavedDocumentEndsTheLayersWithZeroAndReadsBackWithItsZoom) {
  ProgramRecordsScope records;
  CZorbDoc saved;
  saved.OnNewDocument();
  // A layer with boxes keeps the document's zoom when read.
  saved.GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\n"));
  saved.GetViewController().CreateLayer();
  saved.GetViewController().SwitchToLayer(0);
  saved.GetZoom().SetPercent(75);
  Archive out;
  ASSERT_TRUE(saved.Serialize(out));
  EXPECT_EQ(saved.GetLayers().GetZoomPercent(), 75);

  // Two layers, the second's end the int32 0, then the OLE items (none).
  const QByteArray stream = out.Data();
  const qint64 secondLayer = DirectoryAt(stream, 0).GetLayerEnd();
  const qint64 layersEnd = DirectoryAt(stream, secondLayer).GetLayerEnd();
  Archive tail(stream);
  tail.Seek(layersEnd);
  EXPECT_EQ(tail.ReadInt32(), 0);
  EXPECT_EQ(tail.ReadInt32(), 0);
  EXPECT_TRUE(tail.AtEnd());

  CZorbDoc read;
  Archive in(stream);
  ASSERT_TRUE(read.Serialize(in)) << read.GetLastMessage().toStdString();
  EXPECT_EQ(read.GetZoom().GetPercent(), 75);
  EXPECT_EQ(&read.GetZoom(), &read.GetViewController().GetZoom());
  EXPECT_EQ(read.GetLayers().GetLayerCount(), 2);
  EXPECT_EQ(read.GetCurrentModel(), read.GetLayers().GetAt(0));
}

// A layer that was not current when read has no compiled script until it is
// shown; refreshing it after a plain switch keeps its boxes.
TEST(ViewControllerStream, ALayerShownAfterReadingKeepsItsBoxesOnRefresh) {
  ProgramRecordsScope records;
  CZorbDoc saved;
  saved.OnNewDocument();
  saved.GetViewController().SetScriptAndApply(QStringLiteral("Title\r\n\r\nOne.\r\n"));
  saved.GetViewController().CreateLayer();
  saved.GetViewController().SetScriptAndApply(QStringLiteral("Second\r\n\r\nUpper.\r\nLower.\r\n"));
  saved.GetViewController().SwitchToLayer(0);
  Archive out;
  ASSERT_TRUE(saved.Serialize(out));

  CZorbDoc read;
  Archive in(out.Data());
  ASSERT_TRUE(read.Serialize(in)) << read.GetLastMessage().toStdString();
  ViewController& controller = read.GetViewController();
  controller.SwitchToLayer(1);
  controller.RefreshModel();
  const std::vector<Box*> boxes = read.GetCurrentModel()->GetBoxList()->GetBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes.front()->GetText(), QStringLiteral("Upper."));
}

// A document as the reader gives it, each step of the reading leaving a
// trace: a stored zoom of 120, a layer-number text that renumbering clears,
// no split (the fix-up then tells the frame), and a box whose stored colour
// copy is stale.
std::unique_ptr<LayerList> OldDocument() {
  auto layers = std::make_unique<LayerList>();
  DiagramModel* layer = layers->AddLayer();
  layers->SetZoomPercent(120);
  layer->GetProperties().boxNumbering.immediateWbsPrefix = QStringLiteral("stale");
  auto* box = new Box(QStringLiteral("box"));
  layer->GetBoxList()->AddBox(box);
  box->GetStyle().lineColor = kPaletteRed;
  return layers;
}

TEST_F(ControllerTest, ReadingRunsTheCompatibilityStepsOfTheFileVersion) {
  struct Case {
    int version;
    int percent;
    bool fixUp;  // split and zoom to the frame
    bool colours;
  };
  // Each step runs from the version the Part names: the zoom from 6294,
  // the stored split from 6329 (older files take the preferences' split and
  // say nothing to the frame), the colours below 6329.
  const Case cases[] = {
      {6335, 120, true, false}, {6329, 120, true, false}, {6328, 120, false, true}, {6300, 120, false, true},
      {6294, 120, false, true}, {6293, 50, false, true},  {6290, 50, false, true},
  };
  Wire();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FileVersionGuard version(c.version);
    controller.GetZoom().SetPercent(50);
    controller.ReadDocument(OldDocument(), c.version);
    DiagramModel* layer = controller.GetModel();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(controller.GetZoom().GetPercent(), c.percent);
    EXPECT_TRUE(layer->GetProperties().boxNumbering.immediateWbsPrefix.isEmpty()) << "layer numbers rebuilt";
    const Box* box = layer->GetBoxList()->GetBoxes()[0];
    EXPECT_EQ(box->GetStyle().GetRgb(StyleAttributes::kLineRgb) == GetPaletteColor(kPaletteRed), c.colours);
    // What the frame hears of the split and zoom (the selection speaks too
    // while the colours are applied).
    Log heard;
    for (const std::string& entry : log.Take())
      if (entry.starts_with("frame sent 886") || entry.starts_with("frame posted 837")) heard.push_back(entry);
    if (c.fixUp)
      EXPECT_EQ(heard, (Log{"frame sent 886 50000 1"}));
    else
      EXPECT_TRUE(heard.empty());
    EXPECT_EQ(controller.GetZoom().GetPageGrid(), &layer->GetPageGrid());
  }
}

TEST(ViewControllerStream, StoredZoomPercentsOutOfRangeComeBackSane) {
  for (const auto& [stored, percent] : {std::pair{0, 50}, {-30, 50}, {1000000, 200}, {150, 150}}) {
    ViewController controller;
    auto layers = std::make_unique<LayerList>();
    // With boxes, the layer's own zoom does not replace the stored one.
    layers->AddLayer()->GetBoxList()->AddBox(new Box(QStringLiteral("box")));
    layers->SetZoomPercent(stored);
    FileVersionGuard version(kCurrentFileVersion);
    controller.ReadDocument(std::move(layers), kCurrentFileVersion);
    EXPECT_EQ(controller.GetZoom().GetPercent(), percent) << stored;
  }
}

}  // namespace
}  // namespace vorrel::test
