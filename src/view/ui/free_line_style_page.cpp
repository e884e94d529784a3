/*
 * Edits the line and arrow values of a free line directly in a snapshot owned elsewhere. SetFormat
 * must supply the snapshot before OnLoad, which binds the combos and the weight spinner to
 * addresses inside it and sets the colour buttons and size radios from it. User changes then reach
 * the snapshot through those bindings or through the handlers here, and each handler ends in
 * Changed to tell the window. OnCopyFrom and EditedValuesDiffer work from the same two lists of
 * values, so they agree on what the page covers.
 */
#include "view/ui/free_line_style_page.h"

#include "controls/control_messages.h"
#include "controls/line_style_combo.h"
#include "controls/page_color_button.h"
#include "controls/spin_edit.h"
#include "controls/spiner.h"
#include "model/ui/arrow_style_combo.h"
#include "model/object_format.h"
#include "platform/message_bus.h"
#include "platform/string_table.h"
#include "util/palette.h"
#include "view/ui/line_style_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vorrel {

namespace {
// Style values of a free line's snapshot.
constexpr int kFreeLineArrowFill = 0;
constexpr int kFreeLineColour = 2;
constexpr int kFreeLinePen = 4;
constexpr int kFreeLineWeight = 5;
constexpr int kFreeLineGroupText = 41849;  // "Line"
// The values the page edits.
constexpr int kFreeLineStyleValues[] = {kFreeLineWeight, kFreeLinePen, kFreeLineColour, kFreeLineArrowFill};
// Together with the style list above, this defines what the page covers. A new control needs its
// value in one of the two, or defaults would not be copied for it and a change to it would not
// count as a difference.
constexpr int kFreeLineLineValues[] = {kLineStartArrow, kLineEndArrow, kLineArrowSize};

// An index outside the palette shows, and is stored as, the first entry.
void ClampPaletteIndex(qint32& index) {
  if (index < 0 || index >= kPaletteSize) index = 0;
}
}  // namespace

FreeLineStylePage::FreeLineStylePage(QWidget* parent)
    : PropertyPage(parent),
      m_style(new LineStyleCombo(this)),
      m_weight(new SPINER(kWeightSpin, nullptr, false, kMaximumWeight, kMinimumWeight, 1, this)),
      m_lineColor(new PageColorButton(this)),
      m_arrowColor(new PageColorButton(this)),
      m_startArrow(new ArrowStyleCombo(this)),
      m_endArrow(new ArrowStyleCombo(this)),
      m_sizes(new QButtonGroup(this)) {
  SetControlId(m_style, kStyleCombo);
  SetControlId(m_weight, kWeightSpin);
  SetControlId(m_weight->GetEdit(), kWeightEdit);
  m_weight->SetWindowText(QStringLiteral("1,8,1"));
  SetControlId(m_lineColor, kLineColorButton);
  SetControlId(m_arrowColor, kArrowColorButton);
  SetControlId(m_startArrow, kStartArrowCombo);
  SetControlId(m_endArrow, kEndArrowCombo);
  // The snapshot stores a palette index, so a colour outside the palette could not be kept.
  for (PageColorButton* button : {m_lineColor, m_arrowColor}) button->SetPaletteOnly();
  m_lineColor->setToolTip(LoadResourceString(LineStylePage::kLineColorButtonText));
  m_arrowColor->setToolTip(LoadResourceString(LineStylePage::kArrowColorButtonText));

  auto* grid = new QGridLayout(this);
  QGridLayout* line = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kFreeLineGroupText), this), 0, 0);
  line->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineStyleText), this), 0, 0);
  line->addWidget(m_style, 0, 1);
  line->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineWeightText), this), 1, 0);
  line->addWidget(m_weight, 1, 1);
  line->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineColorText), this), 2, 0);
  line->addWidget(m_lineColor, 2, 1);

  QGridLayout* arrows =
      AddFramedGroup(grid, new QGroupBox(LoadResourceString(LineStylePage::kLineArrowsText), this), 0, 1);
  arrows->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineStartText), this), 0, 0);
  arrows->addWidget(m_startArrow, 0, 1, 1, 3);
  arrows->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineEndText), this), 1, 0);
  arrows->addWidget(m_endArrow, 1, 1, 1, 3);
  arrows->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineSizeText), this), 2, 0);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(LineStylePage::kLineSmallText + i), this);
    // The radio has two numbers: its control id, 2129 to 2131, and its group id, 0 to 2. The group
    // id is what goes into the snapshot as the arrow size, so Medium is control 2130 and value 1.
    SetControlId(radio, kSmallRadio + i);
    m_sizes->addButton(radio, i);
    arrows->addWidget(radio, 2, 1 + i);
  }
  arrows->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineArrowFillText), this), 3, 0, 1, 2);
  arrows->addWidget(m_arrowColor, 3, 2, 1, 2);

  // idClicked comes from user clicks and not from setChecked, so the radios OnLoad sets do not
  // report a change. The same holds for the combos' activated signal below.
  connect(m_sizes, &QButtonGroup::idClicked, this, [this](int index) {
    if (m_format) m_format->line[kLineArrowSize] = index;
    Changed();
  });
  // The combos keep their bound values themselves.
  for (ArrowStyleCombo* combo : {m_startArrow, m_endArrow})
    connect(combo, &QComboBox::activated, this, [this] { Changed(); });
}

FreeLineStylePage::~FreeLineStylePage() = default;

// Leaves the controls holding pointers into the snapshot, so it must stay alive and in place while
// they are in use. After SetFormat with another snapshot, a new load is needed to move the
// bindings over.
void FreeLineStylePage::OnLoad(DiagramObject*) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // Both indexes are corrected in the snapshot itself before they are bound or looked up in the
  // palette; -1, for instance, becomes 0.
  ClampPaletteIndex(f.style[kFreeLineColour]);
  ClampPaletteIndex(f.style[kFreeLineArrowFill]);
  // Taken before the flag is set further down, so the combos get false on the first load and true
  // on later ones.
  const bool filled = m_initialised;
  m_style->Init(&f.style[kFreeLineColour], &f.style[kFreeLineWeight], &f.style[kFreeLinePen], filled);
  m_weight->Bind(&f.style[kFreeLineWeight]);
  m_startArrow->Init(&f.line[kLineStartArrow], &f.style[kFreeLineArrowFill], &f.style[kFreeLineColour], filled);
  m_endArrow->Init(&f.line[kLineEndArrow], &f.style[kFreeLineArrowFill], &f.style[kFreeLineColour], filled);
  m_lineColor->SetColor(GetPaletteColor(f.style[kFreeLineColour]));
  m_arrowColor->SetColor(GetPaletteColor(f.style[kFreeLineArrowFill]));
  // "Automatic" stands for the colour the line had when it was loaded.
  m_lineColor->SetDefaultColor(m_lineColor->GetColor());
  m_arrowColor->SetDefaultColor(m_arrowColor->GetColor());
  if (!m_initialised) {
    m_initialised = true;
    m_weight->Initialize();
  }
  const int size = f.line[kLineArrowSize];
  // An exclusive group refuses to uncheck its checked button. With the rule lifted, a size outside
  // 0 to 2 can leave all three radios unchecked instead of showing the previous line's size.
  m_sizes->setExclusive(false);
  for (QAbstractButton* radio : m_sizes->buttons()) radio->setChecked(m_sizes->id(radio) == size);
  m_sizes->setExclusive(true);
  RedrawCombos();
  RefreshSpinners();
}

void FreeLineStylePage::RefreshSpinners() {
  if (!m_format) return;
  // The spinner shows a weight out of range within it but stores nothing:
  // the weight stays unless the user changes it.
  const qint32 weight = m_format->style[kFreeLineWeight];
  // The spinner is bound to the weight, so the redisplay may write to it. The value saved above is
  // put back afterwards; the two steps must keep this order.
  SendMessage(m_weight, kMsgSpinRedisplay);
  m_format->style[kFreeLineWeight] = weight;
}

// GetValue is called for its effect on the bound weight, and its result is dropped. The modified
// check limits this to text the user has typed, so an untouched box leaves an out-of-range weight
// as it was.
void FreeLineStylePage::TakeTypedWeight() {
  if (m_weight->GetEdit()->isModified()) m_weight->GetValue();
}

// Copies value by value into the existing snapshot, which keeps the controls' bindings valid and
// leaves all other values alone. The controls are not refreshed here; the caller has to load the
// page again.
bool FreeLineStylePage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  for (const int value : kFreeLineStyleValues)
    m_format->style[static_cast<std::size_t>(value)] = defaults->style[static_cast<std::size_t>(value)];
  for (const int value : kFreeLineLineValues)
    m_format->line[static_cast<std::size_t>(value)] = defaults->line[static_cast<std::size_t>(value)];
  return true;
}

// Compares stored values as they stand, so a colour index that OnLoad has clamped differs from the
// unclamped one it came from.
bool FreeLineStylePage::EditedValuesDiffer(const ObjectFormat& a, const ObjectFormat& b) {
  for (const int value : kFreeLineStyleValues)
    if (a.style[static_cast<std::size_t>(value)] != b.style[static_cast<std::size_t>(value)]) return true;
  for (const int value : kFreeLineLineValues)
    if (a.line[static_cast<std::size_t>(value)] != b.line[static_cast<std::size_t>(value)]) return true;
  return false;
}

void FreeLineStylePage::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button || !m_format) return;
  // "Automatic" is a marker and not a colour, so it has to be replaced by the button's default
  // before the palette lookup.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  m_format->style[buttonId == kLineColorButton ? kFreeLineColour : kFreeLineArrowFill] = GetPaletteIndex(colour);
  button->SetColor(colour);
  RedrawCombos();
  Changed();
}

// The combos hold pointers to the colours and the weight, so a repaint is enough to show new
// values.
void FreeLineStylePage::RedrawCombos() {
  for (QWidget* combo :
       {static_cast<QWidget*>(m_style), static_cast<QWidget*>(m_startArrow), static_cast<QWidget*>(m_endArrow)})
    combo->update();
}

PageColorButton* FreeLineStylePage::GetColorButton(int id) const {
  if (id == kLineColorButton) return m_lineColor;
  if (id == kArrowColorButton) return m_arrowColor;
  return nullptr;
}

ArrowStyleCombo* FreeLineStylePage::GetArrowCombo(int id) const {
  if (id == kStartArrowCombo) return m_startArrow;
  if (id == kEndArrowCombo) return m_endArrow;
  return nullptr;
}

LRESULT FreeLineStylePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgColorChosen:
      OnColorChanged(static_cast<COLORREF>(wParam), static_cast<int>(lParam));
      return 1;
    case kMsgSpinChanged:
      // The style combo is bound to the same weight as the spinner and is repainted to show it.
      m_style->update();
      Changed();
      return 1;
    case kMsgLineStyleChosen:
      Changed();
      return 1;
    default:
      return PropertyPage::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
