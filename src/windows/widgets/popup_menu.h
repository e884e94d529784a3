#pragma once

// The drop-down of the Bullets button: eight bullet symbols, each its own
// command, the bullet in use drawn in red.

#include "engine/platform/bullet_symbols.h"

#include <QMenu>

namespace vorrel {

class PopupMenu : public QMenu {
  Q_OBJECT

 public:
  static constexpr int kFirstBulletId = 33204;
  static constexpr int kBulletCount = kBulletStyleCount;

  explicit PopupMenu(QWidget* parent = nullptr);

  // The character the bullet of style n shows, as the program draws it.
  static QChar BulletCharacter(int n);
  // The font the bullets are drawn in: the default font record at 12 pixels.
  static QFont BulletFont();

  QSize MeasureItem(int n) const;
  void PaintItem(QPainter& painter, int n, const QRect& rect, bool highlighted, bool focused) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The bullet the Bullets commands set (0 to 7) and the menu shows in red.
int GetBulletInUse();
void SetBulletInUse(int n);

}  // namespace vorrel
