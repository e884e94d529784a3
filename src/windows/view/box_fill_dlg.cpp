/*
 * Edits the fill of an object's format in place and shows the result in a preview that is given
 * the same format. Values travel in two steps: ShowMembers and ReadControls pass them between
 * buttons and integer members, and Transfer passes them between members and format. The spinners
 * and the pattern combo hold pointers to those members, while colours skip them and are written
 * straight to the format by OnColorChanged. SetFormat must come before OnLoad, which does nothing
 * without a format.
 */
#include "windows/view/box_fill_dlg.h"

#include "engine/model/color_resolution.h"
#include "engine/model/object_format.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/view/gradient_wnd.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/hatch_style_combo.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vorrel {

namespace {
// Style values of the fill.
constexpr int kFillColourValue = 0;
constexpr int kFillPatternValue = 1;
constexpr int kFillKindValue = 13;
// This and the next two are the first of three neighbouring style entries for red, green and blue:
// 14 to 16 for the solid colour, 23 to 25 for the start and 26 to 28 for the end.
constexpr int kFillRgbValue = 14;
constexpr int kStartRgbValue = 23;
constexpr int kEndRgbValue = 26;
constexpr int kFillHelpTopicId = 278;
constexpr QSize kFillPreviewSize(220, 150);

enum FillTextId {
  kFillSolidText = 41500,
  kFillGradientText,
  kFillColorText,
  kFillPatternText,
  kFillStartColorText,
  kFillEndColorText,
  kFillAngleText,
  kFillBlendText,
  kFillOpacityText,
  kFillFocusXText,
  kFillFocusYText,
  kFillGradientTypeText,
  kFillNormalText,
  kFillTriangleText,
  kFillBellText,
  kFillBrushTypeText,
  kFillLinearText,
  kFillPathText,
  kFillGammaText,
  kFillSampleText,
  kFillShapeFillText,
};

struct FillSpinRange {
  int id;
  int minimum;
  int maximum;
  int textId;
};
constexpr FillSpinRange kFillSpins[5] = {
    {BOX_FILL_DLG::kAngleSpin, 0, 360, kFillAngleText},    {BOX_FILL_DLG::kBlendSpin, 0, 10, kFillBlendText},
    {BOX_FILL_DLG::kOpacitySpin, 1, 100, kFillOpacityText}, {BOX_FILL_DLG::kFocusXSpin, 0, 10, kFillFocusXText},
    {BOX_FILL_DLG::kFocusYSpin, 0, 10, kFillFocusYText},
};

// With first = 26 and the colour (10, 20, 30), entries 26, 27 and 28 become 10, 20 and 30. The
// colour must be a real one, so OnColorChanged replaces the Automatic marker beforehand.
void FillPageStoreRgb(ObjectFormat& format, int first, COLORREF colour) {
  format.style[static_cast<std::size_t>(first)] = GetRValue(colour);
  format.style[static_cast<std::size_t>(first + 1)] = GetGValue(colour);
  format.style[static_cast<std::size_t>(first + 2)] = GetBValue(colour);
}

QRadioButton* FillRadio(QWidget* page, int textId, int id) {
  auto* radio = new QRadioButton(LoadResourceString(textId), page);
  SetControlId(radio, id);
  return radio;
}

// An id of 0 leaves the label without a control id, as for the labels beside the spinners.
QLabel* FillLabel(QWidget* page, int textId, int id = 0) {
  auto* label = new QLabel(LoadResourceString(textId), page);
  if (id != 0) SetControlId(label, id);
  return label;
}
}  // namespace

BOX_FILL_DLG::BOX_FILL_DLG(QWidget* parent) : PropertyPage(parent) { BuildControls(); }

BOX_FILL_DLG::~BOX_FILL_DLG() = default;

void BOX_FILL_DLG::BuildControls() {
  auto* grid = new QGridLayout(this);
  m_shapeFillGroup = new QGroupBox(LoadResourceString(kFillShapeFillText), this);
  SetControlId(m_shapeFillGroup, kShapeFillGroup);
  m_sampleGroup = new QGroupBox(LoadResourceString(kFillSampleText), this);
  SetControlId(m_sampleGroup, kSampleGroup);

  QGridLayout* fill = AddFramedGroup(grid, m_shapeFillGroup, 0, 0);
  m_solidRadio = FillRadio(this, kFillSolidText, kSolidRadio);
  m_gradientRadio = FillRadio(this, kFillGradientText, kGradientRadio);
  // Radio buttons with a common parent exclude one another unless grouped. The fill kind, gradient
  // type and brush type therefore have a group each; otherwise picking a brush type could clear
  // the fill kind.
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(m_solidRadio, kSolidFill);
  kinds->addButton(m_gradientRadio, kGradientFill);
  fill->addWidget(m_solidRadio, 0, 0);
  fill->addWidget(m_gradientRadio, 0, 1);

  m_colorLabel = FillLabel(this, kFillColorText, kColorLabel);
  m_solidColor = new PageColorButton(this);
  SetControlId(m_solidColor, kSolidColorButton);
  m_patternLabel = FillLabel(this, kFillPatternText, kPatternLabel);
  m_patternCombo = new HatchStyleCombo(this);
  SetControlId(m_patternCombo, kPatternCombo);
  m_startLabel = FillLabel(this, kFillStartColorText, kStartColorLabel);
  m_startColor = new PageColorButton(this);
  SetControlId(m_startColor, kStartColorButton);
  m_endLabel = FillLabel(this, kFillEndColorText, kEndColorLabel);
  m_endColor = new PageColorButton(this);
  SetControlId(m_endColor, kEndColorButton);
  fill->addWidget(m_colorLabel, 1, 0);
  fill->addWidget(m_solidColor, 1, 1);
  // The start and end controls occupy the same grid cells as the solid colour and pattern
  // controls. UpdateControls keeps one of the two sets hidden.
  fill->addWidget(m_startLabel, 1, 0);
  fill->addWidget(m_startColor, 1, 1);
  fill->addWidget(m_patternLabel, 2, 0);
  fill->addWidget(m_patternCombo, 2, 1);
  fill->addWidget(m_endLabel, 2, 0);
  fill->addWidget(m_endColor, 2, 1);

  // Paired with kFillSpins by position: entry 2 is the opacity range and must meet &m_opacity
  // here. Reordering one without the other would tie a spinner to the wrong member.
  int* const members[5] = {&m_angle, &m_blend, &m_opacity, &m_focusX, &m_focusY};
  for (int i = 0; i < 5; ++i) {
    const FillSpinRange& range = kFillSpins[i];
    // SPINER takes the maximum before the minimum, the reverse of the table's order.
    m_spins[i] = new SPINER(range.id, members[i], false, range.maximum, range.minimum, 1, this);
    SetControlId(m_spins[i], range.id);
    m_spins[i]->Initialize();
    fill->addWidget(FillLabel(this, range.textId), 3 + i, 0);
    fill->addWidget(m_spins[i], 3 + i, 1);
  }

  auto* typeGroup = new QGroupBox(LoadResourceString(kFillGradientTypeText), this);
  QGridLayout* types = AddFramedGroup(fill, typeGroup, 8, 0, 1, 2);
  auto* typeButtons = new QButtonGroup(this);
  const int typeTexts[3] = {kFillNormalText, kFillTriangleText, kFillBellText};
  for (int i = 0; i < 3; ++i) {
    m_typeRadios[i] = FillRadio(this, typeTexts[i], kNormalRadio + i);
    typeButtons->addButton(m_typeRadios[i], i);
    types->addWidget(m_typeRadios[i], 0, i);
  }
  auto* brushGroup = new QGroupBox(LoadResourceString(kFillBrushTypeText), this);
  QGridLayout* brushes = AddFramedGroup(fill, brushGroup, 9, 0, 1, 2);
  m_linearRadio = FillRadio(this, kFillLinearText, kLinearRadio);
  m_pathRadio = FillRadio(this, kFillPathText, kPathRadio);
  auto* brushButtons = new QButtonGroup(this);
  brushButtons->addButton(m_linearRadio, 0);
  brushButtons->addButton(m_pathRadio, 1);
  brushes->addWidget(m_linearRadio, 0, 0);
  brushes->addWidget(m_pathRadio, 0, 1);
  m_gammaCheck = new QCheckBox(LoadResourceString(kFillGammaText), this);
  SetControlId(m_gammaCheck, kGammaCheck);
  fill->addWidget(m_gammaCheck, 10, 0, 1, 2);

  QGridLayout* sample = AddFramedGroup(grid, m_sampleGroup, 0, 1);
  m_preview = new GRADIENT_WND(this);
  m_preview->setFixedSize(kFillPreviewSize);
  sample->addWidget(m_preview, 0, 0, Qt::AlignTop);
  m_preview->Create(QRect(QPoint(0, 0), kFillPreviewSize));

  // Only a change of fill kind alters which controls apply, so the other groups pass false and
  // skip UpdateControls. These signals come from clicks, not from setChecked, so ShowMembers does
  // not write back to the format while loading.
  connect(kinds, &QButtonGroup::idClicked, this, [this](int) { OnButtonChanged(true); });
  for (QButtonGroup* group : {typeButtons, brushButtons})
    connect(group, &QButtonGroup::idClicked, this, [this](int) { OnButtonChanged(false); });
  connect(m_gammaCheck, &QCheckBox::clicked, this, [this] { OnButtonChanged(false); });
}

// The page keeps the pointer and does not own the format, which must outlive its use here. Members
// and buttons still hold the former values until OnLoad reads the new format.
void BOX_FILL_DLG::SetFormat(ObjectFormat* format) {
  m_format = format;
  m_preview->SetFormat(format);
  m_patternCombo->BindFill(format, &m_pattern, m_patternCombo->count() > 0);
}

// Searches at every depth and returns the first match, or null if there is none.
QWidget* BOX_FILL_DLG::GetControl(int id) const {
  for (QWidget* child : findChildren<QWidget*>())
    if (ControlIdOf(child) == id) return child;
  return nullptr;
}

SPINER* BOX_FILL_DLG::GetSpin(int id) const {
  for (SPINER* spin : m_spins)
    if (spin->GetControlId() == id) return spin;
  return nullptr;
}

// Null for an id that is not a colour button. OnColorChanged relies on this: its default case can
// then mean the solid colour alone.
PageColorButton* BOX_FILL_DLG::GetColorButton(int id) const {
  switch (id) {
    case kStartColorButton:
      return m_startColor;
    case kEndColorButton:
      return m_endColor;
    case kSolidColorButton:
      return m_solidColor;
    default:
      return nullptr;
  }
}

int BOX_FILL_DLG::GetHelpTopic() const { return kFillHelpTopicId; }

// True writes the members to the format, false reads them back. The colours are absent because
// OnLoad and OnColorChanged handle them. The casts lose nothing for values within the spinner
// ranges; the angle needs 16 bits since 360 does not fit in 8.
void BOX_FILL_DLG::Transfer(bool toFormat) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  FillInfo& fill = f.fill;
  if (toFormat) {
    fill.brushType = static_cast<quint8>(m_brushType);
    f.style[kFillKindValue] = m_fillKind;
    fill.gamma = static_cast<quint8>(m_gamma);
    fill.gradientType = static_cast<quint8>(m_gradientType);
    f.style[kFillPatternValue] = m_pattern;
    fill.angle = static_cast<quint16>(m_angle);
    fill.blend = static_cast<quint8>(m_blend);
    fill.opacity = static_cast<quint8>(m_opacity);
    fill.focusX = static_cast<quint8>(m_focusX);
    fill.focusY = static_cast<quint8>(m_focusY);
  } else {
    m_brushType = fill.brushType;
    m_fillKind = f.style[kFillKindValue];
    m_gamma = fill.gamma;
    m_gradientType = fill.gradientType;
    m_pattern = f.style[kFillPatternValue];
    m_angle = fill.angle;
    m_blend = fill.blend;
    m_opacity = fill.opacity;
    m_focusX = fill.focusX;
    m_focusY = fill.focusY;
  }
}

// Values without a button of their own are shown as the nearest case: any fill kind other than
// gradient appears as solid, and any brush type other than 1 as linear. A stored brush type of 2
// thus shows as linear and becomes 0 once ReadControls and Transfer(true) run. A gradient type
// outside 0 to 2 checks no button and is kept.
void BOX_FILL_DLG::ShowMembers() {
  m_solidRadio->setChecked(m_fillKind != kGradientFill);
  m_gradientRadio->setChecked(m_fillKind == kGradientFill);
  if (m_gradientType >= 0 && m_gradientType < 3) m_typeRadios[m_gradientType]->setChecked(true);
  m_linearRadio->setChecked(m_brushType != 1);
  m_pathRadio->setChecked(m_brushType == 1);
  m_gammaCheck->setChecked(m_gamma != 0);
  RefreshSpinners();
}

// Covers just the buttons. Spinner values and the pattern need no reading, as those widgets were
// given the addresses of their members.
void BOX_FILL_DLG::ReadControls() {
  m_fillKind = m_gradientRadio->isChecked() ? kGradientFill : kSolidFill;
  for (int i = 0; i < 3; ++i)
    if (m_typeRadios[i]->isChecked()) m_gradientType = i;
  m_brushType = m_pathRadio->isChecked() ? 1 : 0;
  m_gamma = m_gammaCheck->isChecked() ? 1 : 0;
}

void BOX_FILL_DLG::RefreshSpinners() {
  // The members may have changed without the spinners taking part, so they are told to show them
  // again.
  for (SPINER* spin : m_spins) SendMessage(spin, kMsgSpinRedisplay);
  m_preview->update();
}

void BOX_FILL_DLG::Redraw() {
  m_preview->update();
  m_patternCombo->update();
}

void BOX_FILL_DLG::OnLoad(DiagramObject* preview) {
  if (!m_format) return;
  if (!m_initialised) {
    // The Automatic colour of each button is the colour the first format
    // loaded had.
    m_initialised = true;
    m_startColor->SetDefaultColor(GetPaletteColor(m_format->fill.colour1));
    m_endColor->SetDefaultColor(GetPaletteColor(m_format->fill.colour2));
    m_solidColor->SetDefaultColor(GetPaletteColor(m_format->style[kFillColourValue]));
  }
  // A null preview object keeps the one set earlier.
  if (preview) m_preview->SetObject(preview);
  m_preview->SetFormat(m_format);
  m_patternCombo->BindFill(m_format, &m_pattern, true);
  // The members must be filled before ShowMembers, which sets the buttons and spinners from them,
  // and before UpdateControls at the end, which decides by m_fillKind.
  Transfer(false);
  ShowMembers();
  // The centre handle shows the centre of the format loaded.
  m_preview->PlaceHandle();
  const FillInfo& fill = m_format->fill;
  // An index of kPaletteBlack goes through the colour resolution instead of the palette table,
  // with 1 for the start and 2 for the end colour. This affects what the button shows; the index
  // in the format is left alone.
  m_startColor->SetColor(fill.colour1 == kPaletteBlack ? ResolveGradientColor(*m_format, 1, fill)
                                                       : GetPaletteColor(fill.colour1));
  m_endColor->SetColor(fill.colour2 == kPaletteBlack ? ResolveGradientColor(*m_format, 2, fill)
                                                     : GetPaletteColor(fill.colour2));
  const int solid = m_format->style[kFillColourValue];
  m_solidColor->SetColor(solid == kPaletteBlack ? ResolveFillColor(*m_format) : GetPaletteColor(solid));
  m_patternCombo->Refresh();
  Redraw();
  UpdateControls();
}

void BOX_FILL_DLG::EnablePage(bool enable) {
  PropertyPage::EnablePage(enable);
  m_preview->setVisible(enable);
}

// Writes to the format alone, and other style entries keep their values. The members are stale
// until OnLoad runs again, and a Transfer(true) before that would put the old values back over the
// copy. Returns false when there is nothing to copy from or to.
bool BOX_FILL_DLG::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  ObjectFormat& f = *m_format;
  for (const int value : {kFillKindValue, kFillColourValue, kFillPatternValue})
    f.style[static_cast<std::size_t>(value)] = defaults->style[static_cast<std::size_t>(value)];
  const FillInfo& from = defaults->fill;
  FillInfo& to = f.fill;
  to.brushType = from.brushType;
  to.gamma = from.gamma;
  to.gradientType = from.gradientType;
  to.colour1 = from.colour1;
  to.colour2 = from.colour2;
  to.angle = from.angle;
  to.blend = from.blend;
  to.opacity = from.opacity;
  to.focusX = from.focusX;
  to.focusY = from.focusY;
  return true;
}

void BOX_FILL_DLG::UpdateControls() {
  const bool gradient = m_fillKind == kGradientFill;
  // The order of the passes matters. For a solid fill this one disables all direct children, the
  // two kind buttons included; the next pass enables them again, without which the user could not
  // switch back to a gradient. The third then gives the solid controls the opposite state.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setEnabled(gradient);
  for (QWidget* always : std::initializer_list<QWidget*>{m_sampleGroup, m_shapeFillGroup, m_solidRadio, m_gradientRadio})
    always->setEnabled(true);
  for (QWidget* solid : std::initializer_list<QWidget*>{m_colorLabel, m_patternLabel, m_solidColor, m_patternCombo}) {
    solid->setEnabled(!gradient);
    solid->setVisible(!gradient);
  }
  // Visibility is enough here, since the first pass has already set the enabled state to match the
  // gradient.
  for (QWidget* ends : std::initializer_list<QWidget*>{m_startLabel, m_endLabel, m_startColor, m_endColor})
    ends->setVisible(gradient);
}

// Stores a colour twice, as a palette index and as its separate red, green and blue values, so
// both must be written together. Without a format, or with an unknown button id, nothing changes
// and no notice is sent.
void BOX_FILL_DLG::OnColorChanged(COLORREF colour, int buttonId) {
  if (!m_format) return;
  PageColorButton* button = GetColorButton(buttonId);
  if (!button) return;
  // The button's default was fixed at the first load, so Automatic means that colour even after
  // another format has been loaded.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  switch (buttonId) {
    case kStartColorButton:
      m_format->fill.colour1 = static_cast<quint8>(GetPaletteIndex(colour));
      FillPageStoreRgb(*m_format, kStartRgbValue, colour);
      break;
    case kEndColorButton:
      m_format->fill.colour2 = static_cast<quint8>(GetPaletteIndex(colour));
      FillPageStoreRgb(*m_format, kEndRgbValue, colour);
      break;
    default:
      FillPageStoreRgb(*m_format, kFillRgbValue, colour);
      m_format->style[kFillColourValue] = GetPaletteIndex(colour);
      break;
  }
  button->update();
  Redraw();
  NotifyModified(true);
}

// The buttons are read first, since Transfer writes the members and UpdateControls looks at
// m_fillKind. The redraw follows the transfer so that the preview, which is bound to the format,
// has the new values to paint.
void BOX_FILL_DLG::OnButtonChanged(bool kindChanged) {
  ReadControls();
  Transfer(true);
  Redraw();
  if (kindChanged) UpdateControls();
  NotifyModified(true);
}

LRESULT BOX_FILL_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgColorChosen:
      OnColorChanged(static_cast<COLORREF>(wParam), static_cast<int>(lParam));
      return 1;
    // wParam is the spinner's id. The new value is expected in the member the spinner points to,
    // so Transfer(true) can follow without a read; an unknown id merely skips the redisplay.
    case kMsgSpinChanged:
      if (SPINER* spin = GetSpin(static_cast<int>(wParam))) SendMessage(spin, kMsgSpinRedisplay);
      Transfer(true);
      m_preview->update();
      NotifyModified(true);
      return 1;
    // The combo was bound to m_pattern through BindFill, so the choice reaches the format by
    // Transfer(true) without the combo being asked for it.
    case kMsgPatternChosen:
      Transfer(true);
      ReadControls();
      Redraw();
      NotifyModified(true);
      return 1;
    default:
      return PropertyPage::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
