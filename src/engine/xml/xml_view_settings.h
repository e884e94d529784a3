#pragma once

// The view settings an XML document may carry; -1 marks what it lacks.

namespace vorrel {

struct XmlViewSettings {
  static constexpr int kAbsent = -1;
  static constexpr float kAbsentRatio = -1.0f;

  int zoomPercent = kAbsent;
  // The first pane's share of the frame as a fraction (0.5 is half).
  float splitRatio = kAbsentRatio;
  int splitOrientation = kAbsent;
};

}  // namespace vorrel
