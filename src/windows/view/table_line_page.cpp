/*
 * Connects three line controls to style values in a snapshot owned elsewhere. The style combo and
 * the weight spinner get pointers into it, while a colour is written here by OnColorChanged.
 * SetFormat must come before LoadLine, which does nothing without a snapshot. Each change ends in
 * NotifyModified.
 */
#include "windows/view/table_line_page.h"

#include "engine/model/object_format.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

namespace vorrel {

namespace {
// The style values of the line.
constexpr int kTableLineColour = 2;
constexpr int kTableLinePenStyle = 4;
constexpr int kTableLineWidth = 5;
constexpr int kTableLineMaxWidth = 8;
}  // namespace

TableLinePage::TableLinePage(QWidget* parent)
    : PropertyPage(parent),
      m_lineStyle(new LineStyleCombo(this)),
      m_color(new PageColorButton(this)),
      m_weight(new SPINER(kWeightSpin, nullptr, false, kTableLineMaxWidth, 1, 1, this)) {
  SetControlId(m_lineStyle, kLineStyleCombo);
  SetControlId(m_weight, kWeightSpin);
  m_color->SetPaletteOnly();
  SetControlId(m_color, kColorButton);
}

TableLinePage::~TableLinePage() = default;

void TableLinePage::SetFormat(ObjectFormat* format) {
  m_format = format;
  BindControls();
}

void TableLinePage::BindControls() {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // The last argument is true when the combo already has its items, as on a second binding.
  m_lineStyle->Init(&f.style[kTableLineColour], &f.style[kTableLineWidth], &f.style[kTableLinePenStyle],
                    m_lineStyle->count() > 0);
  m_weight->Bind(&f.style[kTableLineWidth]);
}

void TableLinePage::LoadLine() {
  if (!m_format) return;
  const ObjectFormat& f = *m_format;
  // Later loads keep the first snapshot's colour as the default, so "Automatic" goes back to that
  // colour and not to the latest one.
  if (!m_lineInitialised) {
    m_lineInitialised = true;
    m_color->SetDefaultColor(GetPaletteColor(f.style[kTableLineColour]));
    m_weight->Initialize();
  }
  m_color->SetColor(GetPaletteColor(f.style[kTableLineColour]));
  const int pen = f.style[kTableLinePenStyle];
  // An unknown pen style, such as -1, shows the first entry; the snapshot is not corrected here.
  m_lineStyle->setCurrentIndex(pen >= 0 && pen < LineStyleCombo::kStyleCount ? pen : 0);
  // Setting the same index again repaints nothing, yet the colour or weight in the samples may
  // have changed.
  m_lineStyle->update();
}

void TableLinePage::OnColorChanged(COLORREF colour) {
  if (!m_format) return;
  // The automatic marker is not a real colour, so it is replaced before the palette lookup.
  if (colour == kAutomaticColor) colour = m_color->GetDefaultColor();
  m_format->style[kTableLineColour] = GetPaletteIndex(colour);
  m_color->SetColor(colour);
  m_lineStyle->update();
  NotifyModified(true);
}

LRESULT TableLinePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgColorChosen:
      // The control id comes in lParam and the colour in wParam. The message counts as handled for
      // other buttons too, so a derived page with its own colour button must take it before
      // calling this method.
      if (static_cast<int>(lParam) == kColorButton) OnColorChanged(static_cast<COLORREF>(wParam));
      return 1;
    case kMsgSpinChanged:
      // The combo draws its samples in the weight.
      m_lineStyle->update();
      NotifyModified(true);
      return 1;
    case kMsgLineStyleChosen:
      NotifyModified(true);
      return 1;
    default:
      return PropertyPage::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
