#pragma once

// The control's property page: the control keeps no properties of its own,
// so the page holds nothing to exchange; it only carries its caption.

#include <QWidget>

namespace vorrel {

class CZorbocxPropPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kCaptionId = 42202;  // "General1"

  explicit CZorbocxPropPage(QWidget* parent = nullptr);
};

}  // namespace vorrel
