#pragma once

// The viewer's Data view: the shared Data view, whose grid fills every value
// cell read-only in the viewer.

#include "windows/data/data_view.h"

namespace vorrel::viewer {

class VDataView : public DataView {
  Q_OBJECT

 public:
  explicit VDataView(QWidget* parent = nullptr) : DataView(parent) {}
};

}  // namespace vorrel::viewer
