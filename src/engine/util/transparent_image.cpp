/*
 * Cuts a picture to the requested size, gives its pure green pixels zero alpha, and draws the
 * result on a device context at the given position. An empty result from the masking step means
 * nothing is drawn.
 */
#include "engine/util/transparent_image.h"

#include "engine/platform/cdc.h"

#include <QImage>

namespace vorrel {

namespace {
const QRgb kTransparentColor = qRgb(0, 255, 0);
}  // namespace

QImage MaskTransparentGreen(const QImage& image, int width, int height) {
  if (image.isNull() || width <= 0 || height <= 0) return {};
  QImage result = image.copy(0, 0, width, height).convertToFormat(QImage::Format_ARGB32);
  // In the mask, the pixels of the transparent colour are 0 and all others 1.
  const QImage mask = result.createMaskFromColor(kTransparentColor, Qt::MaskOutColor);
  for (int y = 0; y < result.height(); ++y) {
    // The cast to QRgb needs 32-bit pixels, which the conversion to ARGB32 above provides for
    // sources of other depths.
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x)
      if (mask.pixelIndex(x, y) == 0) line[x] = qRgba(0, 0, 0, 0);
  }
  return result;
}

void DrawImageTransparent(CDC& dc, const QImage& image, int width, int height, int x, int y) {
  const QImage masked = MaskTransparentGreen(image, width, height);
  if (masked.isNull()) return;
  dc.DrawImage(Rect(x, y, x + masked.width(), y + masked.height()), masked);
}

}  // namespace vorrel
