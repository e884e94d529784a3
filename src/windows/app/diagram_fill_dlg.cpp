/*
 * Edits a diagram's background through the box fill page, with a private format in place of a
 * box's own. Bind copies the bound properties into m_working and m_applyTo, OnLoad shows them, the
 * colour and radio handlers change those working values, and Apply writes back what differs.
 * GetDefaults works the other way round: it overwrites the bound properties at once and then
 * refreshes the working values, so OnLoad has to follow before the controls agree.
 */
#include "windows/app/diagram_fill_dlg.h"

#include "engine/model/default_model_properties.h"
#include "engine/model/model_properties.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/view/gradient_wnd.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/hatch_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

namespace vorrel {

namespace {
// Style values of the working format that stand for the background.
constexpr int kBackgroundColourValue = 0;
// An index into the style array, like the one above. The slot holds kSolidFill or kGradientFill,
// not the 0 or 1 of fillOn.
constexpr int kBackgroundFillOnValue = 13;
constexpr int kBackgroundApplyToText = 42625;  // "Apply Gradient To"
constexpr int kBackgroundEachPageText = 42626;
constexpr int kBackgroundWholeText = 42627;
constexpr int kBackgroundSpins[] = {BOX_FILL_DLG::kAngleSpin, BOX_FILL_DLG::kBlendSpin, BOX_FILL_DLG::kOpacitySpin,
                                    BOX_FILL_DLG::kFocusXSpin, BOX_FILL_DLG::kFocusYSpin};

// A damaged file's index outside the palette is shown, and kept on OK, as
// the entry that drawing uses for it.
int BackgroundPaletteIndex(int index) { return index >= 0 && index < kPaletteSize ? index : 0; }
}  // namespace

// m_working is constructed after the base class, so its address is handed over in this body, once
// the member exists.
DIAGRAM_FILL_DLG::DIAGRAM_FILL_DLG(QWidget* parent) : BOX_FILL_DLG(parent) {
  auto* group = new QGroupBox(LoadResourceString(kBackgroundApplyToText), this);
  // The cast is unchecked: the layout the base class installs has to be a QGridLayout.
  auto* grid = static_cast<QGridLayout*>(layout());
  QGridLayout* inner = AddFramedGroup(grid, group, 1, 1);
  m_eachPage = new QRadioButton(LoadResourceString(kBackgroundEachPageText), this);
  SetControlId(m_eachPage, kEachPageRadio);
  m_wholeDiagram = new QRadioButton(LoadResourceString(kBackgroundWholeText), this);
  SetControlId(m_wholeDiagram, kWholeDiagramRadio);
  auto* choices = new QButtonGroup(this);
  choices->addButton(m_eachPage, kEachPage);
  choices->addButton(m_wholeDiagram, kWholeDiagram);
  inner->addWidget(m_eachPage, 0, 0);
  inner->addWidget(m_wholeDiagram, 1, 0);
  // The button ids are the ApplyTo values, so the id arrives as the choice. idClicked comes from
  // user clicks and not from setChecked, so OnLoad can set the radios without running the handler.
  connect(choices, &QButtonGroup::idClicked, this, &DIAGRAM_FILL_DLG::OnApplyToChosen);
  // The background has no pattern.
  GetControl(kPatternLabel)->hide();
  GetPatternCombo()->hide();
  SetFormat(&m_working);
}

// The pointer is kept but not owned. With null the working values stay as they were, and Apply and
// GetDefaults do nothing.
void DIAGRAM_FILL_DLG::Bind(ModelProperties* properties) {
  m_properties = properties;
  TakeFromProperties();
}

void DIAGRAM_FILL_DLG::TakeFromProperties() {
  if (!m_properties) return;
  m_working.fill = m_properties->backgroundFill;
  m_working.fill.colour1 = static_cast<quint8>(BackgroundPaletteIndex(m_working.fill.colour1));
  m_working.fill.colour2 = static_cast<quint8>(BackgroundPaletteIndex(m_working.fill.colour2));
  // Any non-zero flag reads as on: a stored fillOn of 5 shows as a gradient, and Apply then writes
  // 1 and counts it as a change.
  m_working.style[kBackgroundFillOnValue] = m_properties->fillOn != 0 ? kGradientFill : kSolidFill;
  m_working.style[kBackgroundColourValue] = BackgroundPaletteIndex(m_properties->backgroundColour);
  m_applyTo = m_properties->fillWholeDiagram != 0 ? kWholeDiagram : kEachPage;
}

void DIAGRAM_FILL_DLG::OnLoad(DiagramObject*) {
  BOX_FILL_DLG::OnLoad(nullptr);
  const struct {
    int button;
    int index;
  } colours[3] = {{kStartColorButton, m_working.fill.colour1},
                  {kEndColorButton, m_working.fill.colour2},
                  {kSolidColorButton, m_working.style[kBackgroundColourValue]}};
  for (const auto& colour : colours) {
    PageColorButton* button = GetColorButton(colour.button);
    button->SetColor(GetPaletteColor(colour.index));
    // The default is the colour just loaded, so choosing the automatic colour in OnColorChanged
    // goes back to it.
    button->SetDefaultColor(GetPaletteColor(colour.index));
    button->update();
  }
  m_eachPage->setChecked(m_applyTo == kEachPage);
  m_wholeDiagram->setChecked(m_applyTo == kWholeDiagram);
  GetPreview()->SetMode(m_applyTo + 1);
  GetPreview()->update();
  UpdateControls();
}

void DIAGRAM_FILL_DLG::GetDefaults() {
  if (!m_properties) return;
  const ModelProperties& defaults = DefaultModelProperties();
  m_properties->backgroundFill = defaults.backgroundFill;
  m_properties->fillOn = defaults.fillOn;
  m_properties->backgroundColour = defaults.backgroundColour;
  m_properties->fillWholeDiagram = defaults.fillWholeDiagram;
  TakeFromProperties();
}

// The format passed in is ignored; the defaults come from the default diagram properties.
bool DIAGRAM_FILL_DLG::OnCopyFrom(const ObjectFormat*) {
  GetDefaults();
  return true;
}

// The pattern controls are hidden after the base class's update, so whatever it does to them does
// not last.
void DIAGRAM_FILL_DLG::UpdateControls() {
  BOX_FILL_DLG::UpdateControls();
  GetControl(kPatternLabel)->hide();
  GetPatternCombo()->hide();
}

void DIAGRAM_FILL_DLG::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button) return;
  // The automatic value is a marker and no real colour, so it is resolved before it can reach the
  // palette.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  // Only the index is kept: a colour outside the palette takes a palette
  // entry rather than turning black.
  const int index = StorePaletteColor(colour);
  switch (buttonId) {
    case kStartColorButton:
      m_working.fill.colour1 = static_cast<quint8>(index);
      break;
    case kEndColorButton:
      m_working.fill.colour2 = static_cast<quint8>(index);
      break;
    default:
      m_working.style[kBackgroundColourValue] = index;
      break;
  }
  button->update();
  GetPreview()->update();
}

void DIAGRAM_FILL_DLG::OnApplyToChosen(int choice) {
  m_applyTo = choice == kEachPage ? kEachPage : kWholeDiagram;
  GetPreview()->SetMode(m_applyTo + 1);
  GetPreview()->PlaceHandle();
  GetPreview()->update();
}

// GetValue is called for its effect, not its result. It has to come before Transfer, because Apply
// reads m_working straight afterwards.
void DIAGRAM_FILL_DLG::ReadSpinners() {
  for (const int id : kBackgroundSpins)
    if (SPINER* spin = GetSpin(id)) spin->GetValue();
  Transfer(true);
}

int DIAGRAM_FILL_DLG::Apply() {
  if (!m_properties) return 0;
  ReadSpinners();
  ModelProperties& p = *m_properties;
  if (p.backgroundFill != m_working.fill) {
    p.backgroundFill = m_working.fill;
    m_changed = true;
  }
  const int fillOn = m_working.style[kBackgroundFillOnValue] == kGradientFill ? 1 : 0;
  const int values[3] = {fillOn, m_working.style[kBackgroundColourValue], m_applyTo};
  // Runs parallel to values: both arrays must keep the same order.
  qint32* fields[3] = {&p.fillOn, &p.backgroundColour, &p.fillWholeDiagram};
  for (int i = 0; i < 3; ++i) {
    if (*fields[i] == values[i]) continue;
    *fields[i] = values[i];
    m_changed = true;
  }
  return 0;
}

// An accepted key event does not travel on to the parent, so the dialog's default button never
// sees Enter pressed here.
void DIAGRAM_FILL_DLG::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  BOX_FILL_DLG::keyPressEvent(event);
}

LRESULT DIAGRAM_FILL_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgColorChosen) {
    OnColorChanged(static_cast<COLORREF>(wParam), static_cast<int>(lParam));
    return 1;
  }
  return BOX_FILL_DLG::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
