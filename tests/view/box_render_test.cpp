// A real box drawn with a real font into an image, as the screen and the
// picture exports draw it.

#include "document/diagram_model.h"
#include "model/box.h"
#include "model/box_list.h"
#include "platform/painter_dc.h"
#include "util/palette.h"
#include "view/shape_library.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorrel
