#pragma once

// The small drop-down of the swatch colour button: twenty fixed colours, an
// extra swatch showing the button's colour when it is none of them, and an
// "Other" button that opens the colour dialog. It writes the chosen colour
// into the button's colour and tells the button with 0x804.

#include "engine/platform/colorref.h"

#include <QWidget>

#include <array>

class QPushButton;

namespace vorrel {

class ColourGridPopup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = 5;
  static constexpr int kColumns = 4;
  static constexpr int kCellSize = 18;
  static constexpr int kOtherId = 7777;
  static constexpr int kOtherTextId = 6000;
  static constexpr int kExtraSwatch = -1;
  static constexpr int kBorder = 1;
  static constexpr std::array<COLORREF, kRows* kColumns> kGridColours = {
      RGB(255, 255, 255), RGB(0, 0, 0),     RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),
      RGB(128, 0, 0),     RGB(255, 255, 0), RGB(128, 128, 0),   RGB(0, 255, 0),     RGB(0, 128, 0),
      RGB(0, 255, 255),   RGB(0, 128, 128), RGB(0, 0, 255),     RGB(0, 0, 128),     RGB(255, 0, 255),
      RGB(128, 0, 128),   RGB(52, 0, 52),   RGB(52, 128, 128),  RGB(255, 0, 128),   RGB(0, 52, 52)};

  // colour: the button's colour, which the popup overwrites on a choice.
  ColourGridPopup(COLORREF* colour, QWidget* button);

  // Shows the popup under the rectangle (screen coordinates), inside the
  // screen, with the current colour hot.
  void ShowUnder(const QRect& buttonRect);

  bool HasExtraSwatch() const { return m_extraSwatch; }
  int GetHotCell() const { return m_hot; }
  QRect CellRect(int cell) const;
  QRect ExtraSwatchRect() const { return m_extraRect; }
  QPushButton* GetOtherButton() const { return m_other; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int CellAt(QPoint point) const;
  void PlaceOther();
  void OnOther();
  void Choose();
  void PaintSwatch(QPainter& painter, const QRect& rect, COLORREF colour, bool hot) const;

  COLORREF* m_colour;
  QWidget* m_button;
  int m_hot = kExtraSwatch;
  bool m_erase = true;
  bool m_extraSwatch = false;
  QRect m_extraRect;
  QPushButton* m_other;
};

}  // namespace vorrel
