// Box texts of a large diagram: laying out the text of 10,000 boxes (two to
// four lines each, plain and formatted, in several fonts, alignments and
// shapes) and drawing them into an off-screen image with the machine's fonts.
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/shape_library.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/memory_dc.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/rtf_writer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace vorrel;

constexpr int kBoxCount = 10000;
constexpr int kColumns = 20;
constexpr int kRows = 20;

void EnsureGuiApplication() {
  static std::unique_ptr<QGuiApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "box_text_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
}

// Two lines of rich text: a bold word and an italic one in Arial, then a
// line in Times New Roman.
MemoryBlock RichText(int i) {
  QTextDocument document;
  QTextCursor cursor(&document);
  QTextCharFormat bold;
  bold.setFontFamilies(QStringList{QStringLiteral("Arial")});
  bold.setFontPointSize(10);
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral("Review "), bold);
  QTextCharFormat italic = bold;
  italic.setFontWeight(QFont::Normal);
  italic.setFontItalic(true);
  cursor.insertText(QStringLiteral("order %1").arg(i), italic);
  cursor.insertBlock();
  QTextCharFormat serif;
  serif.setFontFamilies(QStringList{QStringLiteral("Times New Roman")});
  serif.setFontPointSize(9);
  cursor.insertText(QStringLiteral("with the customer"), serif);
  return MemoryBlock(RtfWriter::Write(document));
}

QString PlainText(int i) {
  switch (i % 3) {
    case 0: return QStringLiteral("Check stock %1\r\nfor the order").arg(i);
    case 1: return QStringLiteral("Send the invoice %1 to the customer and wait for payment").arg(i);
    default: return QStringLiteral("Step %1|ship|confirm|archive").arg(i);
  }
}

// A layer of boxes laid out in a grid that folds back over the image, so
// every box is drawn.
struct BoxLayer {
  BoxLayer() {
    EnsureGuiApplication();
    GetShapeLibrary().LoadBuiltIn();
    static constexpr int kShapes[] = {1, 3, 4, 2, 5};
    BoxList& list = *model.GetBoxList();
    for (int i = 0; i < kBoxCount; ++i) {
      auto* box = new Box(PlainText(i));
      list.AddBox(box);
      box->SetCenter({60 + (i % kColumns) * 100, 40 + ((i / kColumns) % kRows) * 60});
      box->SetHalfSize({48, 26});
      box->GetFormat().SetShapeCode(kShapes[i % std::size(kShapes)]);
      TextStyle& style = *box->GetTextFormat();
      style.fontIndex = i % 7 == 0 ? 1 : 0;
      style.alignment = static_cast<quint8>(i % 3);
      style.verticalAlignment = static_cast<quint8>(i % 5 == 0 ? kAlignTop : kAlignMiddle);
      if (i % 4 == 0) box->GetRichText()->Assign(RichText(i));
    }
  }

  void LayOut() {
    MemoryDC dc;
    model.GetBoxList()->LayoutPendingTexts(&dc);
  }
  // Every box's text is laid out again by the next LayOut.
  void DropLayouts() { model.GetBoxList()->ResetTextLayouts(); }

  DiagramModel model;
};

BoxLayer& Layer() {
  static BoxLayer layer;
  return layer;
}

void BM_LayOutBoxTexts(benchmark::State& state) {
  BoxLayer& layer = Layer();
  for (auto _ : state) {
    state.PauseTiming();
    layer.DropLayouts();
    state.ResumeTiming();
    layer.LayOut();
  }
  state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_LayOutBoxTexts)->Unit(benchmark::kMillisecond);

void BM_DrawBoxes(benchmark::State& state) {
  BoxLayer& layer = Layer();
  layer.DropLayouts();
  layer.LayOut();
  BoxList& list = *layer.model.GetBoxList();
  QImage image(kColumns * 100 + 20, kRows * 60 + 20, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDC dc(painter);
    list.DrawFrames(&dc);
    list.DrawAll(&dc);
  }
  state.SetItemsProcessed(state.iterations() * kBoxCount);
}
BENCHMARK(BM_DrawBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
