// A real box drawn with a real font into an image, as the screen and the
// picture exports draw it.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/placed_run.h"
#include "engine/model/shape_library.h"
#include "engine/platform/font.h"
#include "engine/platform/log_font.h"
#include "engine/platform/memory_dc.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/qt_text_metrics.h"
#include "engine/util/palette.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vorrel {
namespace {

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
  }
  return n;
}

TEST(BoxRender, DrawsShapeAndTextWithTheMachinesFonts) {
  GetShapeLibrary().LoadBuiltIn();
  DiagramModel model;
  // Without the number label a new layer puts above its boxes.
  model.GetProperties().breakCharacters.flags[LayerDisplayOptions::kBoxNumbersFlag] = 0;
  model.ApplyExtrasToDisplay();
  BoxList& list = *model.GetBoxList();
  auto* box = new Box(QStringLiteral("Hello world"));
  list.AddBox(box);
  box->SetCenter({100, 60});
  box->SetHalfSize({80, 40});
  box->GetFormat().SetShapeCode(1);
  box->SetPositionLock(kLockAbsolute);

  QImage image(200, 120, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PainterDC dc(painter);
    list.LayoutPendingTexts(&dc);
    list.DrawFrames(&dc);
    list.DrawAll(&dc);
  }
  ASSERT_FALSE(box->GetSubObjects().IsEmpty());
  EXPECT_FALSE(box->HasState(Box::kTextOverflow));

  const QRgb fill = ToQColor(GetPaletteColor(box->GetStyle().fillColor)).rgb();
  const QRect inside(30, 30, 140, 60);
  EXPECT_GT(CountPixels(image, inside, [&](QRgb p) { return p == fill; }), inside.width() * inside.height() / 2);
  // The outline in black along the top edge, the shadow beside the right one.
  EXPECT_EQ(image.pixel(100, 20), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(181, 60), ToQColor(GetPaletteColor(box->GetStyle().shadowColor)).rgb());
  // The text: dark pixels around the centre line, none above the box.
  const auto dark = [](QRgb p) { return qGray(p) < 100; };
  EXPECT_GT(CountPixels(image, QRect(30, 45, 140, 30), dark), 20);
  EXPECT_EQ(CountPixels(image, QRect(0, 0, 200, 18), dark), 0);
}

// Laid-out words of a box, in drawing units: where each word's own text
// (without the blank a layout appends) begins and ends, and the top of its
// line.
struct PlacedWord {
  QString text;
  int left;
  int right;
  int top;
};

std::vector<PlacedWord> PlacedWords(const Box& box) {
  const Font font = Font::FromLogFont(box.GetLogFont(-1));
  const Rect rect = box.GetRect();
  std::vector<PlacedWord> words;
  const SubObjectList& runs = box.GetSubObjects();
  for (const PlacedRun& r : runs.GetRuns()) {
    const QString word = runs.GetRunText(r).trimmed().toString();
    const int width = QtTextMetrics::Instance().GetTextExtent(font, word).cx;
    words.push_back({word, rect.left + r.left, rect.left + r.left + width, rect.top + r.top});
  }
  return words;
}

class BoxRenderAtZoom : public ::testing::Test {
 protected:
  BoxRenderAtZoom() {
    GetShapeLibrary().LoadBuiltIn();
    list.AddBox(box);
    box->SetPositionLock(kLockAbsolute);
  }

  // A font large enough that a blank at a quarter of its size still spans
  // whole pixels.
  void SetFontHeight(int pixels) {
    LogFont font = box->GetLogFont(-1);
    font.height = -pixels;
    box->GetTextFormat()->fontIndex = static_cast<qint16>(box->GetFontIndex(font));
    box->OnTextChanged();
  }

  // The box drawn at a zoom, its text laid out as the layer lays it out.
  QImage Render(int zoom) {
    {
      MemoryDC measuring;
      list.LayoutPendingTexts(&measuring);
    }
    const Rect bounds = box->GetRect();
    QImage image(bounds.right * zoom / 100 + 2, bounds.bottom * zoom / 100 + 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterDC dc(painter);
    dc.SetMapMode(MapMode::Isotropic);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(zoom, zoom);
    list.DrawAll(&dc);
    return image;
  }

  static bool Dark(QRgb p) { return qGray(p) < 100; }

  // Whether a column of the band between x0 and x1 (device pixels, both
  // left out) holds no dark pixel.
  static bool HasInkFreeColumn(const QImage& image, int x0, int x1, int top, int bottom) {
    for (int x = x0 + 1; x < x1; ++x) {
      bool ink = false;
      for (int y = top; y <= bottom && !ink; ++y) ink = Dark(image.pixel(x, y));
      if (!ink) return true;
    }
    return false;
  }

  static bool HasInk(const QImage& image, int x0, int x1, int top, int bottom) {
    for (int x = x0; x <= x1; ++x)
      for (int y = top; y <= bottom; ++y)
        if (Dark(image.pixel(x, y))) return true;
    return false;
  }

  DiagramModel model;
  BoxList& list = *model.GetBoxList();
  Box* box = new Box(QStringLiteral("Supplier update 1. Check notify 12."));
};

TEST_F(BoxRenderAtZoom, EveryGapBetweenWordsIsDrawnAtEveryZoom) {
  box->SetCenter({420, 70});
  box->SetHalfSize({400, 60});
  box->GetFormat().SetShapeCode(1);
  SetFontHeight(40);
  for (const int zoom : {25, 50, 75, 100, 200}) {
    SCOPED_TRACE(zoom);
    const QImage image = Render(zoom);
    const std::vector<PlacedWord> words = PlacedWords(*box);
    ASSERT_EQ(words.size(), 6u);
    const double s = zoom / 100.0;
    const int lineHeight = box->GetLogFont(-1).height < 0 ? -box->GetLogFont(-1).height : 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      SCOPED_TRACE(words[i].text.toStdString());
      const int top = static_cast<int>(std::ceil(words[i].top * s));
      const int bottom = static_cast<int>((words[i].top + lineHeight) * s);
      EXPECT_TRUE(HasInk(image, static_cast<int>(words[i].left * s), static_cast<int>(words[i].right * s), top, bottom));
      if (i + 1 < words.size() && words[i + 1].top == words[i].top) {
        EXPECT_TRUE(HasInkFreeColumn(image, static_cast<int>(words[i].right * s),
                                     static_cast<int>(std::ceil(words[i + 1].left * s)), top, bottom));
      }
    }
  }
}

TEST_F(BoxRenderAtZoom, ADecisionDrawsItsWholeQuestionWhereItFits) {
  box->SetText(QStringLiteral("Record check order 5?"));
  box->SetCenter({120, 50});
  box->SetHalfSize({110, 45});
  box->GetFormat().SetShapeCode(2);  // the diamond
  box->OnTextChanged();
  for (const int zoom : {100}) {
    SCOPED_TRACE(zoom);
    const QImage image = Render(zoom);
    EXPECT_FALSE(box->HasState(Box::kTextOverflow));
    const std::vector<PlacedWord> words = PlacedWords(*box);
    ASSERT_EQ(words.size(), 4u);
    const double s = zoom / 100.0;
    const int lineHeight = QtTextMetrics::Instance().GetTextMetrics(Font::FromLogFont(box->GetLogFont(-1))).height;
    for (const PlacedWord& word : words) {
      SCOPED_TRACE(word.text.toStdString());
      EXPECT_TRUE(HasInk(image, static_cast<int>(word.left * s), static_cast<int>(word.right * s),
                         static_cast<int>(word.top * s), static_cast<int>((word.top + lineHeight) * s)));
    }
  }
}

}  // namespace
}  // namespace vorrel
