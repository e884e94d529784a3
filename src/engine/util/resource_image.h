#pragma once

// Pictures that are built into the program as resources of type "GIFS"
// (the splash picture and the other painted images).

#include <QByteArray>
#include <QImage>

namespace vorrel {

// Loads the picture resource id of type "GIFS" into image and hands its
// bytes to the caller in buffer. 1 on success; 0 when the resource is missing
// or is no readable picture, with image and buffer left empty.
int LoadGifResource(QImage& image, QByteArray& buffer, int id);

}  // namespace vorrel
