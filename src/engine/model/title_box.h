#pragma once

// The diagram's title: the first run of box lines of the script, shown as a
// box that draws only its text, centred near the top of the page. Each
// layer keeps at most one in its TitleBoxCollection.

#include "engine/model/box.h"

namespace vorrel {

class CDC;

class TitleBox : public Box {
 public:
  // The title's place before the first layout: 300 x 50 around (half the
  // page width, 30).
  static constexpr Size kDefaultSize{300, 50};
  static constexpr int kDefaultCentreY = 30;
  // Gap above a re-centred title.
  static constexpr int kTopGap = 5;
  // The title font of the layer's font table, black, centred.
  static constexpr qint32 kTitleFontIndex = 1;
  static constexpr quint8 kTitleColourIndex = 40;

  TitleBox();
  explicit TitleBox(const QString& text);
  ~TitleBox() override;

  // The lines as written, each aligned by itself; the rectangle keeps its
  // top-left corner, takes the text's size and is centred where it was.
  void UpdateTextLayout() override;
  // Only the text: no frame and no fill.
  void Draw(CDC* dc) override;
  // The move values become zero and the title is centred at half the page
  // width, its top kTopGap below the page's top.
  void Recentre();
  void PlaceDefault();

  bool HasPlacedRuns() const { return !GetSubObjects().IsEmpty(); }

 private:
  void SetTitleStyle();
  // Half the page width of the layer; the default page without a layer.
  int GetPageCentreX() const;
  // What drawing leaves free on the left and on the right.
  int GetTextInset() const;
};

}  // namespace vorrel
