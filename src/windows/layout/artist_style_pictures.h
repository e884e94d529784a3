#pragma once

// The pictures of the cluster styles, 35 x 35 pixels each, in five strips:
// decisions (12), cases (14), trees (9), loops (6) and fishbones (6). The
// artists give the first twelve cases and the first five fishbones; the
// Artist drop-down, the Cluster Layout dialog and the structure tool window
// show them.

#include <QImage>

namespace vorrel {

class ArtistStylePictures {
 public:
  enum Family { kDecision, kCase, kTree, kLoop, kFishbone, kFamilyCount };
  static constexpr int kPictureSize = 35;

  static int GetPictureCount(Family family);
  // The picture of a style of the family; an index past the strip wraps
  // round it. A null image when the strip is missing.
  static QImage GetPicture(Family family, int index);
  // The picture the artist gives the family: its index, wrapped.
  static int PictureIndexForArtist(Family family, int artist);
};

}  // namespace vorrel
