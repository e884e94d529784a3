#pragma once

// The drop-down of the colour buttons: the 48 basic palette colours in eight
// columns, an Automatic box above and a box below that opens the colour
// dialog. It takes the mouse for its whole life, previews the colour under
// the pointer or the keyboard, tells its receiver how it ended and deletes
// itself.

#include "engine/platform/colorref.h"

#include <QRect>
#include <QWidget>

#include <vector>

namespace vorrel {

class ColourPalettePopup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kAutomaticBox = -3;
  static constexpr int kCustomBox = -2;
  static constexpr int kNoCell = -1;
  static constexpr int kColumns = 8;
  static constexpr int kBoxSize = 18;
  static constexpr int kMargin = 2;

  // Opens at the screen position; an empty text leaves its box out. The
  // receiver gets the preview and the end messages.
  static ColourPalettePopup* Open(QPoint screenPos, COLORREF initial, QWidget* receiver, const QString& automaticText,
                                  const QString& customText);

  // Where a popup of that size goes so that it stays on the screen: left of
  // the right edge, right of the left one, and above the receiver rather
  // than past the bottom.
  static QPoint KeepOnScreen(const QRect& window, const QRect& screen, int receiverHeight);

  int GetHotCell() const { return m_hot; }
  int GetChosenCell() const { return m_chosen; }
  int GetCellCount() const { return static_cast<int>(m_colours.size()); }
  COLORREF GetCurrentColor() const { return m_current; }
  QRect CellRect(int cell) const;
  QRect AutomaticBoxRect() const { return m_automaticRect; }
  QRect CustomBoxRect() const { return m_customRect; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ColourPalettePopup(COLORREF initial, QWidget* receiver, const QString& automaticText, const QString& customText);

  void Layout(QPoint screenPos);
  int CellAt(QPoint point) const;
  void ChangeHot(int cell);
  int Next(int key, int from) const;
  void End(bool ok);
  COLORREF ColourOf(int cell) const;
  void PaintCell(QPainter& painter, const QRect& rect, int cell) const;

  std::vector<COLORREF> m_colours;
  int m_rows = 0;
  int m_hot = kNoCell;
  int m_chosen = kNoCell;
  QWidget* m_receiver;
  COLORREF m_initial;
  COLORREF m_current;
  QString m_automaticText;
  QString m_customText;
  QRect m_automaticRect;
  QRect m_customRect;
  bool m_ended = false;
  bool m_dialogOpen = false;
};

}  // namespace vorrel
