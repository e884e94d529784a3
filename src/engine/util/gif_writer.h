#pragma once

// GIF files, which Qt's image writers do not make, written with giflib.

#include <QImage>
#include <QString>

namespace vorrel {

// Writes the image reduced to 256 colours; false when the file cannot be
// written or the image is null.
bool WriteGifFile(const QImage& image, const QString& path);

}  // namespace vorrel
