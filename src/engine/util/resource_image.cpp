/*
 * Loads a built-in picture by its number and fills the image and byte outputs only after the data
 * has been decoded successfully.
 */
#include "engine/util/resource_image.h"

#include <QFile>

namespace vorrel {

int LoadGifResource(QImage& image, QByteArray& buffer, int id) {
  image = QImage();
  buffer.clear();
  QFile resource(QStringLiteral(":/vorrel/GIFS/%1").arg(id));
  if (!resource.open(QIODevice::ReadOnly)) return 0;
  QByteArray bytes = resource.readAll();
  QImage loaded;
  if (!loaded.loadFromData(bytes)) return 0;
  image = std::move(loaded);
  buffer = std::move(bytes);
  return 1;
}

}  // namespace vorrel
