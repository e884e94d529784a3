#pragma once

// The diagram's title: the first run of box lines of the script, shown as a
// box that draws only its text, centred near the top of the page. Each
// layer keeps at most one in its TitleBoxCollection.

#include "model/box.h"
#include "model/placed_run.h"

#include <memory>
#include <vector>

namespace vorrel {

class CDC;
class TextMetrics;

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

  void UpdateTextLayout() override;
  // The same with the metrics given (tests use fixed ones).
  void UpdateTextLayout(const TextMetrics& metrics);
  void Draw(CDC* dc) override;
  // The move values become zero and the title is centred at half the page
  // width, its top kTopGap below the page's top.
  void Recentre();
  void PlaceDefault();

  bool HasPlacedRuns() const { return !m_runs.empty(); }
  const std::vector<std::unique_ptr<PlacedRun>>& GetPlacedRuns() const { return m_runs; }

 private:
  void SetTitleStyle();
  // Half the page width of the layer; the default page without a layer.
  int GetPageCentreX() const;

  std::vector<std::unique_ptr<PlacedRun>> m_runs;
};

}  // namespace vorrel
