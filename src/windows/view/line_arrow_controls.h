#pragma once

// The controls every line window offers for a line and the arrow heads at
// its two ends: the pen style combo, the weight spinner, the line colour,
// the start and end arrow combos, the Small, Medium and Large arrow sizes
// and the arrow fill colour, with the control ids and texts they share.
// The connector line page, the free-line page and the description label
// window hold them as a second base: each binds them to its own snapshot
// values, lays them out in its own groups and decides what a colour change
// stores, while the controls' notifications reach it the same way.

#include "engine/platform/colorref.h"
#include "engine/platform/message_target.h"

#include <QtGlobal>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QWidget;

namespace vorrel {

class ArrowStyleCombo;
class LineStyleCombo;
class PageColorButton;
class SPINER;

class LineArrowControls {
 public:
  enum ControlId {
    kStyleCombo = 2111,
    kWeightEdit = 2113,
    kLineColorButton = 2123,
    kStartArrowCombo = 2127,
    kEndArrowCombo = 2128,
    kSmallRadio = 2129,  // Small, Medium, Large
    kArrowColorButton = 2132,
    kWeightSpin = 2308,
  };
  enum TextId {
    kLineStyleText = 41850,
    kLineWeightText,
    kLineColorText,
    kLineArrowsText,
    kLineStartText,
    kLineEndText,
    kLineSizeText,
    kLineSmallText,
    kLineMediumText,
    kLineLargeText,
    kLineArrowFillText,
    kLineColorButtonText,
    kArrowColorButtonText,
  };

  LineStyleCombo* GetStyleCombo() const { return m_style; }
  SPINER* GetSpin() const { return m_weight; }
  PageColorButton* GetColorButton(int id) const;
  ArrowStyleCombo* GetArrowCombo(int id) const;
  QAbstractButton* GetSizeButton(int index) const;
  QButtonGroup* GetSizeButtons() const { return m_sizes; }

  // The holder's reaction to a colour picked on one of the two buttons.
  virtual void OnColorChanged(COLORREF colour, int buttonId) = 0;

 protected:
  // Creates the style combo, the weight spinner (readOnly as SPINER takes
  // it, weights 1 to 8) and the two colour buttons on window. The holder
  // creates controls of its own that come next in the tab order, then the
  // arrow combos with CreateArrowCombos.
  LineArrowControls(QWidget* window, bool readOnlyWeight);
  virtual ~LineArrowControls();
  void CreateArrowCombos();

  // Style, weight and colour, a label and a control a row from firstRow,
  // the control over controlSpan columns.
  void AddLineRows(QGridLayout* grid, int firstRow, int controlSpan);
  // Start and end arrow, the three sizes and the fill colour, four rows
  // from firstRow over four columns; the fill colour's label takes
  // fillLabelSpan of them.
  void AddArrowRows(QGridLayout* grid, int firstRow, int fillLabelSpan);
  // Binds the combos and the spinner to the holder's values; itemsPresent
  // keeps the items the combos already hold.
  void BindLineControls(qint32* lineColour, qint32* weight, qint32* pen, qint32* startArrow, qint32* endArrow,
                        qint32* arrowFill, bool itemsPresent);
  // The combos draw their samples in the line's colour and weight.
  void RedrawLineCombos();
  // The weight the spinner shows again, the stored weight left as it was:
  // a weight out of range stays unless the user changes it.
  void RedisplayWeight(qint32& weight);
  // A colour picked, a weight or a line style changed; false for a message
  // that is not one of these.
  bool RouteControlMessage(MessageId id, WPARAM wParam, LPARAM lParam);
  // The user changed a control.
  virtual void Changed() = 0;

  QWidget* m_window;
  LineStyleCombo* m_style;
  SPINER* m_weight;
  PageColorButton* m_lineColor;
  PageColorButton* m_arrowColor;
  ArrowStyleCombo* m_startArrow = nullptr;
  ArrowStyleCombo* m_endArrow = nullptr;
  QButtonGroup* m_sizes;
};

}  // namespace vorrel
