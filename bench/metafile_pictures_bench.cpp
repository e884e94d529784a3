// Drawing a layer of 1,000 boxes that show metafile pictures: two enhanced
// metafiles and two converted Windows metafiles, shared among the boxes.
// The first draw plays each picture once; redraws reuse what was played.

#include "../tests/engine/util/metafile_fixtures.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/painter_dc.h"
#include "engine/util/windows_metafile_converter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace vorrel {
namespace {

constexpr int kBoxCount = 1000;
constexpr int kColumns = 40;

// The static pointer makes the application on the first call and later calls do nothing. The
// argument count and array are static too, because QGuiApplication refers to them for its whole
// life. The platform is set first, since it is read during construction.
void EnsureGuiApplication() {
  static std::unique_ptr<QGuiApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "metafile_pictures_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

// A grid of 40 columns and 25 rows in cells of 60 x 40. Box 41 stands in column 1 of row 1, with
// its centre at (90, 60); at 56 x 36 the boxes leave a gap of 4 between them.
struct PictureLayer {
  PictureLayer() {
    EnsureGuiApplication();
    GetShapeLibrary().LoadBuiltIn();
    PictureList& pictures = model.GetPictureList();
    EmfWriter other(Rect(0, 0, 299, 149), Rect(0, 0, 7937, 3968));
    other.SelectBrush(RGB(0, 160, 0));
    other.Ellipse(Rect(10, 10, 290, 140));
    const QByteArray wmf = test::MakeWindowsMetafile();
    // The one Windows metafile is converted at two sizes, which makes it two of the four pictures.
    const QByteArray metafiles[] = {test::MakeProgramEmf(), other.Finish(),
                                    ConvertWindowsMetafile(wmf, Size(1000, 1000)),
                                    ConvertWindowsMetafile(wmf, Size(2540, 1270))};
    std::vector<int> ids;
    for (const QByteArray& bytes : metafiles)
      ids.push_back(pictures.AddUnique(std::make_unique<Picture>(bytes, kEnhancedMetafilePicture)));
    BoxList& list = *model.GetBoxList();
    for (int i = 0; i < kBoxCount; ++i) {
      auto* box = new Box(QStringLiteral("Box %1").arg(i));
      list.AddBox(box);
      box->SetCenter({30 + (i % kColumns) * 60, 20 + (i / kColumns) * 40});
      box->SetHalfSize({28, 18});
      // The pictures are dealt out in turn: box 5 takes the second one, and each of the four
      // serves 250 boxes.
      box->SetPictureIndex(ids[static_cast<size_t>(i) % ids.size()]);
    }
  }
  DiagramModel model;
};

void BM_RedrawMetafilePictures(benchmark::State& state) {
  PictureLayer layer;
  BoxList& list = *layer.model.GetBoxList();
  // 2400 x 1000 pixels, the whole grid. The row count is exact only while the box count is a
  // multiple of the columns.
  QImage image(kColumns * 60, (kBoxCount / kColumns) * 40, QImage::Format_ARGB32_Premultiplied);
  // The painter ends with each call, so none is active on the image when the next call fills it.
  const auto draw = [&] {
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDC dc(painter);
    list.DrawAll(&dc);
  };
  draw();  // plays every picture once
  for (auto _ : state) draw();
  state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_RedrawMetafilePictures)->Unit(benchmark::kMillisecond);

void BM_FirstDrawOfMetafilePictures(benchmark::State& state) {
  for (auto _ : state) {
    // Every iteration needs a new layer, since a picture that has been drawn keeps what it played.
    // Building it is left out of the time, while its destruction at the end of the body is
    // included.
    state.PauseTiming();
    auto layer = std::make_unique<PictureLayer>();
    QImage image(kColumns * 60, (kBoxCount / kColumns) * 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    state.ResumeTiming();
    QPainter painter(&image);
    PainterDC dc(painter);
    layer->model.GetBoxList()->DrawAll(&dc);
  }
}
BENCHMARK(BM_FirstDrawOfMetafilePictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorrel
