#pragma once

// The preview column of the Artist drop-down: for the artist shown, the
// decision, case, tree, loop and fishbone style pictures that the artist
// gives, one under the other.

#include <QWidget>

namespace vorrel {

class ArtistPreviewWnd : public QWidget {
  Q_OBJECT

 public:
  // Where the five pictures stand, from the top.
  static constexpr int kPictureX = 1;
  static constexpr int kPictureTops[5] = {1, 31, 61, 93, 125};

  explicit ArtistPreviewWnd(QWidget* parent = nullptr);

  int GetArtist() const { return m_artist; }
  void SetArtist(int artist);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_artist = 0;
};

}  // namespace vorrel
