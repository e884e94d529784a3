#pragma once

// The label that the item-tip controls lay exactly over an entry whose text
// is cut off, showing the whole text; it follows the pointer's entry and
// goes when the pointer leaves the control.

#include <QColor>
#include <QLabel>
#include <QTimer>

namespace vorrel {

class ItemTipLabel : public QLabel {
  Q_OBJECT

 public:
  // How often the owner checks whether the pointer is still over it.
  static constexpr int kCheckMs = 80;

  explicit ItemTipLabel(QWidget* owner);

  // Shows text with its top-left corner at a global point.
  void Track(const QString& text, QPoint globalTopLeft, const QFont& font, QColor background, QColor foreground);
  void Untrack();
  bool IsTracking() const { return isVisible(); }
  QTimer& GetCheckTimer() { return m_check; }

 private:
  QTimer m_check;
};

}  // namespace vorrel
