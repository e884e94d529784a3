/*
 * Builds the line and arrow controls on a holder's window, lays them out in grids the holder
 * passes in and ties them to the holder's values. The constructor makes the style, weight and
 * colour controls; CreateArrowCombos must follow before the arrow rows are added or the controls
 * are bound. Afterwards combo signals and routed messages lead to the holder's Changed or
 * OnColorChanged.
 */
#include "windows/view/line_arrow_controls.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "windows/model/arrow_style_combo.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace vorrel {

// The window must already be constructed, because child controls are created on it here.
// FreeLineStylePage satisfies this by having PropertyPage as its first base.
LineArrowControls::LineArrowControls(QWidget* window, bool readOnlyWeight)
    : m_window(window),
      m_style(new LineStyleCombo(window)),
      m_weight(new SPINER(kWeightSpin, nullptr, readOnlyWeight, 8, 1, 1, window)),
      m_lineColor(new PageColorButton(window)),
      m_arrowColor(new PageColorButton(window)),
      m_sizes(new QButtonGroup(window)) {
  SetControlId(m_style, kStyleCombo);
  SetControlId(m_weight, kWeightSpin);
  SetControlId(m_weight->GetEdit(), kWeightEdit);
  SetControlId(m_lineColor, kLineColorButton);
  SetControlId(m_arrowColor, kArrowColorButton);
  m_lineColor->setToolTip(LoadResourceString(kLineColorButtonText));
  m_arrowColor->setToolTip(LoadResourceString(kArrowColorButtonText));
}

LineArrowControls::~LineArrowControls() = default;

// The activated signal connected here follows a user's choice, not a change of index made by code,
// so filling the combos does not report a modification.
void LineArrowControls::CreateArrowCombos() {
  m_startArrow = new ArrowStyleCombo(m_window);
  m_endArrow = new ArrowStyleCombo(m_window);
  SetControlId(m_startArrow, kStartArrowCombo);
  SetControlId(m_endArrow, kEndArrowCombo);
  // The combos keep their bound values themselves.
  for (ArrowStyleCombo* combo : {m_startArrow, m_endArrow})
    QObject::connect(combo, &QComboBox::activated, m_window, [this] { Changed(); });
}

void LineArrowControls::AddLineRows(QGridLayout* grid, int firstRow, int controlSpan) {
  // The two arrays run in parallel: entry i of each makes up row i.
  const int texts[3] = {kLineStyleText, kLineWeightText, kLineColorText};
  QWidget* controls[3] = {m_style, m_weight, m_lineColor};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(LoadResourceString(texts[i]), m_window), firstRow + i, 0);
    grid->addWidget(controls[i], firstRow + i, 1, 1, controlSpan);
  }
}

void LineArrowControls::AddArrowRows(QGridLayout* grid, int firstRow, int fillLabelSpan) {
  grid->addWidget(new QLabel(LoadResourceString(kLineStartText), m_window), firstRow, 0);
  grid->addWidget(m_startArrow, firstRow, 1, 1, 3);
  grid->addWidget(new QLabel(LoadResourceString(kLineEndText), m_window), firstRow + 1, 0);
  grid->addWidget(m_endArrow, firstRow + 1, 1, 1, 3);
  grid->addWidget(new QLabel(LoadResourceString(kLineSizeText), m_window), firstRow + 2, 0);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(kLineSmallText + i), m_window);
    // The three texts, control ids and group ids all run in the order small, medium, large, so
    // index 2 is the large button with control id 2131. The group id is also the index
    // GetSizeButton takes.
    SetControlId(radio, kSmallRadio + i);
    m_sizes->addButton(radio, i);
    grid->addWidget(radio, firstRow + 2, 1 + i);
  }
  // The label and the button share four columns, so fillLabelSpan must be 1 to 3. With 2, the
  // label takes columns 0 and 1 and the button columns 2 and 3.
  grid->addWidget(new QLabel(LoadResourceString(kLineArrowFillText), m_window), firstRow + 3, 0, 1, fillLabelSpan);
  grid->addWidget(m_arrowColor, firstRow + 3, fillLabelSpan, 1, 4 - fillLabelSpan);
}

// The arguments are addresses, not copies, so the values must stay in place while the controls are
// bound. Both arrow combos share one fill colour and, with the style combo, one line colour.
void LineArrowControls::BindLineControls(qint32* lineColour, qint32* weight, qint32* pen, qint32* startArrow,
                                         qint32* endArrow, qint32* arrowFill, bool itemsPresent) {
  m_style->Init(lineColour, weight, pen, itemsPresent);
  m_weight->Bind(weight);
  m_startArrow->Init(startArrow, arrowFill, lineColour, itemsPresent);
  m_endArrow->Init(endArrow, arrowFill, lineColour, itemsPresent);
}

void LineArrowControls::RedrawLineCombos() {
  for (QWidget* combo : {static_cast<QWidget*>(m_style), static_cast<QWidget*>(m_startArrow),
                         static_cast<QWidget*>(m_endArrow)})
    combo->update();
}

void LineArrowControls::RedisplayWeight(qint32& weight) {
  // The redisplay may alter the bound weight, so the value is saved and put back: a stored 12 is
  // still 12 afterwards, although the spinner's range ends at 8.
  const qint32 stored = weight;
  SendMessage(m_weight, kMsgSpinRedisplay);
  weight = stored;
}

PageColorButton* LineArrowControls::GetColorButton(int id) const {
  if (id == kLineColorButton) return m_lineColor;
  if (id == kArrowColorButton) return m_arrowColor;
  // Null tells the caller that the id belongs to neither colour button;
  // FreeLineStylePage::OnColorChanged depends on this to ignore other ids.
  return nullptr;
}

ArrowStyleCombo* LineArrowControls::GetArrowCombo(int id) const {
  if (id == kStartArrowCombo) return m_startArrow;
  if (id == kEndArrowCombo) return m_endArrow;
  return nullptr;
}

// Gives null for an index with no button, that is, outside 0 to 2.
QAbstractButton* LineArrowControls::GetSizeButton(int index) const { return m_sizes->button(index); }

bool LineArrowControls::RouteControlMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgColorChosen:
      // Changed is not called here: the holder first decides what to store and then reports the
      // change itself.
      OnColorChanged(static_cast<COLORREF>(wParam), static_cast<int>(lParam));
      return true;
    case kMsgSpinChanged:
      // The style combo draws its samples in the line's weight, so a new weight makes them out of
      // date.
      m_style->update();
      Changed();
      return true;
    case kMsgLineStyleChosen:
      Changed();
      return true;
    default:
      return false;
  }
}

}  // namespace vorrel
