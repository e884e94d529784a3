/*
 * Binds colour buttons, a font panel, check boxes and a delay spinner to copies of preference
 * values held in the pages. The buttons, the font panel and the spinner work through pointers to
 * page members, so SetValues assigns into those members and then makes the controls show them
 * again. A chosen colour comes back as a message whose button id finds the field to write. The
 * getters hand out the copies; storing them as preferences is left to the caller.
 */
#include "windows/app/pref_page_appearance.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace vorrel {

namespace {
constexpr int kAppearanceHelpTopicId = 92417;  // "changinggeneralpreferenceseditordatanotesmacrotextanalysis.htm"
constexpr int kFontLabel = 92434;
constexpr int kFontColorLabel = 92435;
constexpr int kBackgroundLabel = 92436;
constexpr int kActivateMacrosText = 92437;
constexpr int kAssignStartStopText = 92438;
constexpr int kCurrentBoxLabel = 92439;
constexpr int kCurrentPathLabel = 92440;
constexpr int kDelayLabel = 92441;
// The delay's range and step, as the spinner reads them.
const QString kDelayRange = QStringLiteral("10,600,20");
}  // namespace

// --- Colours.

ColorPreferencePage::ColorPreferencePage(int helpTopicId, QWidget* parent) : PreferencePage(helpTopicId, parent) {}

PageColorButton* ColorPreferencePage::AddColorButton(int id, qint32* field) {
  auto* button = new PageColorButton(this);
  SetControlId(button, id);
  // The field pointer is kept for the life of the page, so it must point at something that lives
  // as long, such as a page member. A second call with the same id would replace the first entry.
  m_buttons[id] = {button, field};
  return button;
}

PageColorButton* ColorPreferencePage::GetColorButton(int id) const {
  const auto found = m_buttons.find(id);
  return found == m_buttons.end() ? nullptr : found->second.first;
}

void ColorPreferencePage::ShowColors() {
  for (const auto& [id, entry] : m_buttons) {
    // Read through the pointer at each call, so a changed field shows only after ShowColors runs
    // again.
    const COLORREF colour = GetPaletteColor(*entry.second);
    entry.first->SetColor(colour);
    entry.first->SetDefaultColor(colour);
  }
}

LRESULT ColorPreferencePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  // Other messages go to the base page; a colour message from an unknown button id is answered
  // with 0 and changes nothing.
  if (id != kMsgColorChosen) return PreferencePage::OnMessage(id, wParam, lParam);
  const auto found = m_buttons.find(static_cast<int>(lParam));
  if (found == m_buttons.end()) return 0;
  const auto [button, field] = found->second;
  // Automatic stands for the button's own colour.
  const auto colour = static_cast<COLORREF>(wParam);
  *field = GetPaletteIndex(colour == kAutomaticColor ? button->GetDefaultColor() : colour);
  return 1;
}

// --- Text appearance.

TextAppearancePage::TextAppearancePage(QWidget* parent) : ColorPreferencePage(kAppearanceHelpTopicId, parent) {
  auto* form = new QFormLayout(this);
  // Places for the font panel's own controls.
  auto* fontRow = new QHBoxLayout;
  for (const int id :
       {FontPanel::kDefaultControlIds[FontPanel::kNameSlot], FontPanel::kDefaultControlIds[FontPanel::kSizeSlot],
        FontPanel::kDefaultControlIds[FontPanel::kBoldSlot], FontPanel::kDefaultControlIds[FontPanel::kItalicSlot],
        FontPanel::kDefaultControlIds[FontPanel::kUnderlineSlot]}) {
    auto* place = new QWidget(this);
    // Each place carries the id of one font control, so all of them must exist before
    // AttachToDialog is called.
    SetControlId(place, id);
    fontRow->addWidget(place);
  }
  form->addRow(LoadResourceString(kFontLabel), fontRow);
  form->addRow(LoadResourceString(kFontColorLabel), AddColorButton(kFirstColorButton, &m_values.fontColor));
  form->addRow(LoadResourceString(kBackgroundLabel), AddColorButton(kSecondColorButton, &m_values.backgroundColor));
  m_fontPanel = new FontPanel(this);
  // The panel works on the font inside m_values. SetValues assigns to the whole struct, which
  // keeps the font's address valid.
  m_fontPanel->SetLogFont(&m_values.font);
  m_fontPanel->AttachToDialog(this);
}

void TextAppearancePage::SetValues(const TextAppearance& values) {
  // The copy must be filled first, because both refreshes below read from it.
  m_values = values;
  ShowColors();
  m_fontPanel->UpdateControls();
}

// --- Editor.

PREF_PAGE_EDITOR_DLG::PREF_PAGE_EDITOR_DLG(QWidget* parent) : TextAppearancePage(parent) {
  m_activateMacros = new QCheckBox(LoadResourceString(kActivateMacrosText), this);
  m_assignStartStop = new QCheckBox(LoadResourceString(kAssignStartStopText), this);
  SetControlId(m_activateMacros, kActivateMacrosBox);
  SetControlId(m_assignStartStop, kAssignStartStopBox);
  // The base constructor has already run and installed a QFormLayout, so the cast holds; another
  // layout type there would break it.
  auto* form = static_cast<QFormLayout*>(layout());
  form->addRow(m_activateMacros);
  form->addRow(m_assignStartStop);
  // clicked comes from the user and not from setChecked, so SetValues has to set the number
  // itself. A stored value such as 2 shows as checked and is returned as 2 until the box is
  // clicked.
  connect(m_activateMacros, &QCheckBox::clicked, this, [this](bool on) { m_activateMacrosValue = on ? 1 : 0; });
  connect(m_assignStartStop, &QCheckBox::clicked, this, [this](bool on) { m_assignStartStopValue = on ? 1 : 0; });
}

// Hides the base SetValues, which is not virtual: a call through a TextAppearancePage reference
// would leave the check boxes unchanged.
void PREF_PAGE_EDITOR_DLG::SetValues(const EditorAppearance& values) {
  m_activateMacrosValue = values.activateMacros;
  m_assignStartStopValue = values.assignStartStop;
  m_activateMacros->setChecked(values.activateMacros != 0);
  m_assignStartStop->setChecked(values.assignStartStop != 0);
  TextAppearancePage::SetValues({values.backgroundColor, values.fontColor, values.font});
}

EditorAppearance PREF_PAGE_EDITOR_DLG::GetEditorValues() const {
  const TextAppearance& text = GetValues();
  // The record is filled by position, with the start-stop value ahead of the macro value, so a
  // change of field order in EditorAppearance must be followed here.
  return {m_assignStartStopValue, m_activateMacrosValue, text.backgroundColor, text.fontColor, text.font};
}

// --- Analysis.

PREF_PAGE_ANALYSIS_DLG::PREF_PAGE_ANALYSIS_DLG(QWidget* parent)
    : ColorPreferencePage(kAppearanceHelpTopicId, parent),
      m_spin(new SPINER(kDelaySpin, &m_delay, false, 600, 10, 0, this)) {
  // The range text is in place before Initialize is called at the end of this constructor.
  m_spin->SetWindowText(kDelayRange);
  auto* form = new QFormLayout(this);
  form->addRow(LoadResourceString(kCurrentBoxLabel), AddColorButton(kFirstColorButton, &m_boxColor));
  form->addRow(LoadResourceString(kCurrentPathLabel), AddColorButton(kSecondColorButton, &m_pathColor));
  form->addRow(LoadResourceString(kDelayLabel), m_spin);
  m_spin->Initialize();
}

void PREF_PAGE_ANALYSIS_DLG::SetValues(const AnalysisPreferences& values) {
  m_boxColor = values.boxColor;
  m_pathColor = values.pathColor;
  m_delay = values.delay;
  ShowColors();
  // The spinner was given only the address of m_delay, so it has to be told to show the new
  // number.
  SendMessage(m_spin, kMsgSpinRedisplay);
}

void PREF_PAGE_ANALYSIS_DLG::GetValues(AnalysisPreferences& values) const {
  values.boxColor = m_boxColor;
  values.pathColor = m_pathColor;
  values.delay = m_delay;
}

// The returned number is not used; the call is made for what it does in the spinner, which holds
// the address of m_delay.
void PREF_PAGE_ANALYSIS_DLG::SaveControls() { m_spin->GetValue(); }

LRESULT PREF_PAGE_ANALYSIS_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  // Both spinner messages are answered by a redisplay and do not reach the colour handling.
  if (id == kMsgSpinChanged || id == kMsgSpinRedisplay) {
    SendMessage(m_spin, kMsgSpinRedisplay);
    return 1;
  }
  return ColorPreferencePage::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
