// The fill preview as the user sees it, one picture per fill kind and mode,
// compared with reference pictures that a person has looked at. Run with
// VORREL_WRITE_PREVIEW_REFERENCES=1 to write them again after a wanted
// change, and look at every picture before keeping it.

#include "engine/model/free_line.h"
#include "engine/model/line_attributes.h"
#include "engine/model/object_format.h"
#include "engine/model/shape_library.h"
#include "support/temp_config.h"
#include "windows/view/gradient_wnd.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vorrel {
namespace {

// Pixels may differ a little where shapes are smoothed; the pictures match
// when nearly every pixel is within this of its reference.
constexpr int kPreviewChannelTolerance = 40;
constexpr double kPreviewMatchingShare = 0.99;

struct PreviewCase {
  const char* name;
  int mode;
  bool gradient;
  int pattern;
  int brushType;
  bool shadow;
};

QImage RenderPreview(const PreviewCase& c, DiagramObject* polygon) {
  ObjectFormat format;
  format.SetDefaults();
  format.box[kBoxPartShapeCode] = 3;
  format.style[13] = c.gradient ? 1 : 0;
  format.style[1] = c.pattern;
  format.style[7] = c.shadow ? 1 : 0;
  format.style[6] = 3;
  format.fill.brushType = static_cast<quint8>(c.brushType);
  format.fill.angle = 30;
  QWidget parent;
  auto* preview = new GRADIENT_WND(&parent);
  preview->SetFormat(&format);
  if (c.mode == GRADIENT_WND::kPolygonMode) preview->SetObject(polygon);
  else preview->SetMode(c.mode);
  preview->Create(QRect(0, 0, 220, 150));
  QImage image(220, 150, QImage::Format_ARGB32);
  image.fill(Qt::white);
  preview->render(&image);
  return image;
}

double MatchingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 0.0;
  qint64 matching = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) <= kPreviewChannelTolerance &&
          std::abs(qGreen(p) - qGreen(q)) <= kPreviewChannelTolerance &&
          std::abs(qBlue(p) - qBlue(q)) <= kPreviewChannelTolerance)
        ++matching;
    }
  }
  return static_cast<double>(matching) / (a.width() * a.height());
}

TEST(GradientPreviewImages, EachFillKindAndModeLooksAsItsReference) {
  if (!GetShapeLibrary().HasShapes()) GetShapeLibrary().LoadBuiltIn();
  FreeLine polygon;
  polygon.SetPoints({{0, 0}, {100, 20}, {80, 100}, {10, 70}});
  polygon.GetAttributes().Set(LineAttributes::Field::Kind, LineAttributes::kKindPolygon);
  const PreviewCase cases[] = {
      {"solid_object", GRADIENT_WND::kObjectMode, false, 0, 0, true},
      {"hatch_object", GRADIENT_WND::kObjectMode, false, 5, 0, false},
      {"linear_object", GRADIENT_WND::kObjectMode, true, 0, 0, false},
      {"path_object", GRADIENT_WND::kObjectMode, true, 0, 1, true},
      {"pages_each", GRADIENT_WND::kPagesEachMode, true, 0, 1, false},
      {"pages_across", GRADIENT_WND::kPagesAcrossMode, true, 0, 1, false},
      {"solid_pages", GRADIENT_WND::kPagesAcrossMode, false, 0, 0, false},
      {"path_polygon", GRADIENT_WND::kPolygonMode, true, 0, 1, true},
  };
  const bool write = qEnvironmentVariableIsSet("VORREL_WRITE_PREVIEW_REFERENCES");
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = RenderPreview(c, &polygon);
    const QString path = test::FixturePath(QStringLiteral("gradient_preview/%1.png").arg(QLatin1String(c.name)));
    if (write) {
      ASSERT_TRUE(image.save(path));
      continue;
    }
    const QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << path.toStdString();
    EXPECT_GE(MatchingShare(image.convertToFormat(QImage::Format_ARGB32), reference.convertToFormat(QImage::Format_ARGB32)),
              kPreviewMatchingShare);
  }
}

}  // namespace
}  // namespace vorrel
