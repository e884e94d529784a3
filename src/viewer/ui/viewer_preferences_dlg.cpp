/*
 * Moves four values into the dialog's controls and back. The caller sets the public fields,
 * Initialize copies them to the controls when the dialog first shows, and accept reads the
 * controls back and closes. Colours are palette indexes in the fields and colour values in the
 * buttons; OnColorChosen turns a button's colour back into an index.
 */
#include "viewer/ui/viewer_preferences_dlg.h"

#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/spiner.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace vorrel::viewer {

namespace {
constexpr int kPreferencesCaptionId = 94709;
constexpr int kShowPathTextId = 94710;
constexpr int kBoxColourTextId = 94711;
constexpr int kPathColourTextId = 94712;
constexpr int kDelayTextId = 94713;
// The delay's range and step, in units of 10 ms.
const char kDelayRange[] = "10,600,20";
}  // namespace

VIEWER_PREFERENCES_DLG::VIEWER_PREFERENCES_DLG(QWidget* parent)
    : QDialog(parent),
      m_boxButton(new CColorButton(this)),
      m_pathButton(new CColorButton(this)),
      m_showPathBox(new QCheckBox(LoadResourceString(kShowPathTextId), this)),
      m_spinner(new SPINER(kDelaySpinner, &m_delay, false, 100, 0, 1, this)) {
  setWindowTitle(LoadResourceString(kPreferencesCaptionId));
  m_boxButton->setObjectName(QStringLiteral("BoxColor"));
  m_pathButton->setObjectName(QStringLiteral("PathColor"));
  // The spinner takes its limits as text: 10 is 100 ms, 600 is 6 seconds, and the step of 20 is
  // 200 ms.
  m_spinner->SetWindowText(QString::fromLatin1(kDelayRange));
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kBoxColourTextId), m_boxButton);
  form->addRow(LoadResourceString(kPathColourTextId), m_pathButton);
  form->addRow(LoadResourceString(kDelayTextId), m_spinner);
  form->addRow(m_showPathBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

VIEWER_PREFERENCES_DLG::~VIEWER_PREFERENCES_DLG() = default;

void VIEWER_PREFERENCES_DLG::Initialize() {
  m_initialized = true;
  // Each button's automatic colour is the colour it starts with.
  for (const auto& [button, index] : {std::pair{m_boxButton, m_boxColor}, std::pair{m_pathButton, m_pathColor}}) {
    button->SetColor(GetPaletteColor(index));
    button->SetDefaultColor(GetPaletteColor(index));
  }
  m_showPathBox->setChecked(m_showPath != 0);
  m_spinner->Bind(&m_delay);
  m_spinner->Initialize();
}

void VIEWER_PREFERENCES_DLG::showEvent(QShowEvent* event) {
  // Only the first showing fills the controls; fields changed after that need another call of
  // Initialize.
  if (!m_initialized) Initialize();
  QDialog::showEvent(event);
}

void VIEWER_PREFERENCES_DLG::OnColorChosen(unsigned colour, int buttonId) {
  // An id other than kPathColorButton counts as the box button.
  CColorButton* button = buttonId == kPathColorButton ? m_pathButton : m_boxButton;
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  (buttonId == kPathColorButton ? m_pathColor : m_boxColor) = GetPaletteIndex(colour);
}

void VIEWER_PREFERENCES_DLG::accept() {
  // OK may come without the dialog having been shown; controls not yet filled would then overwrite
  // the caller's values.
  if (!m_initialized) Initialize();
  OnColorChosen(m_boxButton->GetColor(), kBoxColorButton);
  OnColorChosen(m_pathButton->GetColor(), kPathColorButton);
  // A non-zero value ticks the box, but it comes back as 1: a 5 put in is read out as 1.
  m_showPath = m_showPathBox->isChecked() ? 1 : 0;
  m_delay = m_spinner->GetValue();
  QDialog::accept();
}

}  // namespace vorrel::viewer
