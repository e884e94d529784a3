#pragma once

// The second colour control of the property pages: a button bound to a
// palette index of its page, showing that entry as a swatch beside an
// arrow, that opens a grid of twenty colours. A choice stores the colour's
// palette index in the page's variable and tells the page with 0x804.

#include "engine/platform/colorref.h"
#include "engine/platform/message_target.h"

#include <QImage>
#include <QPushButton>

namespace vorrel {

class ColourGridPopup;

class COLOR_BUTTON : public QPushButton, public MessageTarget {
  Q_OBJECT

 public:
  explicit COLOR_BUTTON(int* boundIndex, QWidget* parent = nullptr);
  ~COLOR_BUTTON() override;

  void LoadBitmaps();
  COLORREF GetColor() const { return m_colour; }
  ColourGridPopup* GetPopup() const { return m_popup; }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Puts an index outside the palette back to 0 and takes its colour.
  void ClampIndex();
  void OnClicked();

  QImage m_arrows;
  COLORREF m_colour = 0;
  ColourGridPopup* m_popup = nullptr;
  int* m_index;
};

}  // namespace vorrel
