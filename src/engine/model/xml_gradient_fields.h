#pragma once

// The gradient numbers that the exchange records of free shapes and free
// lines share. A number that is -1 is absent.

#include "engine/model/fill_info.h"

#include <QtGlobal>

#include <type_traits>

namespace vorrel {

struct XmlGradientFields {
  qint32 angle = -1;
  qint32 blend = -1;
  qint32 opacity = -1;
  qint32 focusX = -1;
  qint32 focusY = -1;
  qint32 gradientType = -1;
  qint32 brushType = 1;
  qint32 gamma = -1;

  void FillFrom(const FillInfo& fill) {
    angle = fill.angle;
    blend = fill.blend;
    opacity = fill.opacity;
    focusX = fill.focusX;
    focusY = fill.focusY;
    gradientType = fill.gradientType;
    brushType = fill.brushType;
    gamma = fill.gamma;
  }

  // The numbers that are given replace those of the fill.
  void ApplyTo(FillInfo& fill) const {
    const auto take = [](qint32 value, auto& field) {
      if (value != -1) field = static_cast<std::remove_reference_t<decltype(field)>>(value);
    };
    take(angle, fill.angle);
    take(blend, fill.blend);
    take(opacity, fill.opacity);
    take(focusX, fill.focusX);
    take(focusY, fill.focusY);
    take(gradientType, fill.gradientType);
    take(brushType, fill.brushType);
    take(gamma, fill.gamma);
  }
};

}  // namespace vorrel
