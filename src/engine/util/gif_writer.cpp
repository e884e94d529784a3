/*
 * Reduces a picture to one palette of at most 256 colours and writes it through giflib as a
 * single-image GIF. Screen descriptor, image descriptor, rows from top to bottom and close must
 * follow in this order; the first failure clears ok, which skips the remaining rows and has the
 * file removed at the end.
 */
#include "engine/util/gif_writer.h"

#include <QFile>

#include <gif_lib.h>

#include <vector>

namespace vorrel {

namespace {

constexpr int kPaletteSize = 256;
constexpr int kColourResolution = 8;

}  // namespace

bool WriteGifFile(const QImage& image, const QString& path) {
  if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) return false;
  const QImage indexed = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
  if (indexed.isNull()) return false;

  // The colour table can be shorter than 256 entries; the remaining ones stay black so that giflib
  // always gets a full palette.
  std::vector<GifColorType> colours(kPaletteSize, GifColorType{0, 0, 0});
  const QList<QRgb> table = indexed.colorTable();
  for (int i = 0; i < kPaletteSize && i < table.size(); ++i)
    colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(table[i])),
                                       static_cast<GifByteType>(qGreen(table[i])),
                                       static_cast<GifByteType>(qBlue(table[i]))};
  ColorMapObject* palette = GifMakeMapObject(kPaletteSize, colours.data());
  if (!palette) return false;

  int error = 0;
  const QByteArray fileName = QFile::encodeName(path);
  GifFileType* gif = EGifOpenFileName(fileName.constData(), false, &error);
  bool ok = gif && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), kColourResolution, 0, palette) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<size_t>(indexed.width()));
  for (int y = 0; ok && y < indexed.height(); ++y) {
    const uchar* row = indexed.constScanLine(y);
    // EGifPutLine takes a writable buffer, so each read-only row is copied, without the padding a
    // scan line may have at its end.
    std::copy(row, row + indexed.width(), line.begin());
    ok = EGifPutLine(gif, line.data(), indexed.width()) == GIF_OK;
  }
  // Closing still writes to the file, so its failure counts as a failed save.
  if (gif && EGifCloseFile(gif, &error) != GIF_OK) ok = false;
  GifFreeMapObject(palette);
  if (!ok) QFile::remove(path);
  return ok;
}

}  // namespace vorrel
