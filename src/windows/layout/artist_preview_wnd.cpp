/*
 * Paints a column of five style pictures, one for each family, for the artist last set.
 * ArtistStylePictures picks and cuts the pictures; this widget only places them and repaints when
 * the artist changes.
 */
#include "windows/layout/artist_preview_wnd.h"

#include "windows/layout/artist_style_pictures.h"

#include <QPainter>

namespace vorrel {

ArtistPreviewWnd::ArtistPreviewWnd(QWidget* parent) : QWidget(parent) {}

void ArtistPreviewWnd::SetArtist(int artist) {
  if (m_artist == artist) return;
  m_artist = artist;
  update();
}

QSize ArtistPreviewWnd::sizeHint() const {
  // One pixel is left after the last picture: 1 + 35 + 1 = 37 wide and 125 + 35 + 1 = 161 high.
  return {kPictureX + ArtistStylePictures::kPictureSize + 1,
          kPictureTops[ArtistStylePictures::kFamilyCount - 1] + ArtistStylePictures::kPictureSize + 1};
}

void ArtistPreviewWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  for (int family = 0; family < ArtistStylePictures::kFamilyCount; ++family) {
    const auto which = static_cast<ArtistStylePictures::Family>(family);
    const QImage picture =
        ArtistStylePictures::GetPicture(which, ArtistStylePictures::PictureIndexForArtist(which, m_artist));
    // A plain copy: the pictures are opaque.
    if (!picture.isNull()) painter.drawImage(kPictureX, kPictureTops[family], picture);
  }
}

}  // namespace vorrel
