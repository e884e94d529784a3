/*
 * Supplies single style pictures cut from five horizontal strips, which are rendered from SVG
 * resources on first use and then kept for the life of the program. Callers turn an artist into a
 * picture index with PictureIndexForArtist and pass that to GetPicture.
 */
#include "windows/layout/artist_style_pictures.h"

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <array>

namespace vorrel {

namespace {
struct Strip {
  const char* resource;
  int count;
  // The first pictures, those the artists choose among; the rest are
  // further styles of the pickers.
  int artistCount;
};

// Indexed by Family, so the rows must stay in the order of that enum.
constexpr std::array<Strip, ArtistStylePictures::kFamilyCount> kStrips = {{
    {":/vorrel/icons/artist_styles_decision.svg", 12, 12},
    {":/vorrel/icons/artist_styles_case.svg", 14, 12},
    {":/vorrel/icons/artist_styles_tree.svg", 9, 9},
    {":/vorrel/icons/artist_styles_loop.svg", 6, 6},
    {":/vorrel/icons/artist_styles_fishbone.svg", 6, 5},
}};

// Each strip is drawn once, at the size of its pictures.
const QImage& StripImage(ArtistStylePictures::Family family) {
  static std::array<QImage, ArtistStylePictures::kFamilyCount> images;
  QImage& image = images[family];
  if (image.isNull()) {
    const Strip& strip = kStrips[family];
    QSvgRenderer renderer(QString::fromLatin1(strip.resource));
    // The cached image stays null after a failed load, so the next request tries the resource
    // again.
    if (!renderer.isValid()) return image;
    // Twelve pictures make a strip of 12 * 35 = 420 by 35 pixels.
    image = QImage(strip.count * ArtistStylePictures::kPictureSize, ArtistStylePictures::kPictureSize,
                   QImage::Format_RGB32);
    image.fill(Qt::white);
    // The painter ends with this block, before the image is returned.
    QPainter painter(&image);
    renderer.render(&painter);
  }
  return image;
}
}  // namespace

int ArtistStylePictures::GetPictureCount(Family family) { return kStrips[family].count; }

int ArtistStylePictures::PictureIndexForArtist(Family family, int artist) {
  const int count = kStrips[family].artistCount;
  // With nine tree pictures, artist 8 keeps index 8 and artist 10 gets 10 % 9 = 1.
  return artist > count - 1 ? artist % count : artist;
}

QImage ArtistStylePictures::GetPicture(Family family, int index) {
  const QImage& strip = StripImage(family);
  if (strip.isNull()) return {};
  // The second modulo brings negative indexes into range: -1 of 12 gives (-1 + 12) % 12 = 11.
  const int at = ((index % GetPictureCount(family)) + GetPictureCount(family)) % GetPictureCount(family);
  return strip.copy(at * kPictureSize, 0, kPictureSize, kPictureSize);
}

}  // namespace vorrel
