#pragma once

// A palette bar that hides as soon as the focus leaves it, as a drop-down
// does.

#include <QToolBar>

namespace vorrel {

class PopupToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit PopupToolBar(QWidget* parent = nullptr);
  ~PopupToolBar() override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace vorrel
