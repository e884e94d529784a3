/*
 * Edits a font, a colour index and an alignment, held in m_font, m_colourIndex and m_alignment.
 * The font panel and the colour button are given the addresses of the first two, while the radio
 * buttons set the third through a signal. SetFrom copies a format into the members and ShowMembers
 * brings the controls into line with them. GetResult copies the members out whether or not OK was
 * pressed, so the caller has to look at the dialog's result first.
 */
#include "windows/document/title_properties_dialog.h"

#include "engine/model/object_format.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/color_swatch_button.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_pictures.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/format_tool_bar.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitleCaption = 40353;  // "Title Properties"
enum TitleTextId {
  kTitleFontGroup = 43780,            // "Font"
  kTitleNameLabel,                    // "Name:"
  kTitleSizeLabel,                    // "Size:"
  kTitleBold,                         // "Bold", "Italic", "Underline", "Strikethrough"
  // The ids are consecutive, and the gap of 4 leaves room for the other style texts: bold is
  // 43783, strikethrough 43786 and this one 43787. The loops in the constructor add their index to
  // these ids, so the order matters.
  kTitleColorLabel = kTitleBold + 4,  // "Color:"
  kTitleAlignmentGroup,               // "Alignment"
  kTitleLeft,                         // "Left", "Center", "Right"
};
constexpr int kTitleAlignments = 3;
// Wide enough for the swatch beside the arrow.
constexpr int kTitleColorButtonWidth = 64;
}  // namespace

// A single static rectangle serves all instances, so a dialog created later finds the place an
// earlier one left. It is returned by reference because the constructor passes its address on.
Rect& TitlePropertiesDialog::TitleDialogRect() {
  static Rect rect;
  return rect;
}

TitlePropertiesDialog::TitlePropertiesDialog(QWidget* parent)
    : PlacedDialog(parent),
      m_colorButton(new COLOR_BUTTON(&m_colourIndex, this)),
      m_alignments(new QButtonGroup(this)),
      m_fontPanel(new FontPanel(this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  setWindowTitle(LoadResourceString(kTitleCaption));
  RememberPlaceIn(&TitleDialogRect(), true);

  auto* fontGroup = new QGroupBox(LoadResourceString(kTitleFontGroup), this);
  auto* fontGrid = new QGridLayout(fontGroup);
  auto* name = new FontNameCombo(fontGroup);
  // AttachToDialog, called at the end of the constructor, receives the dialog but not the
  // controls, so each font control must carry the panel's default id before then.
  SetControlId(name, FontPanel::kDefaultControlIds[FontPanel::kNameSlot]);
  auto* size = new FontSizeCombo(fontGroup);
  SetControlId(size, FontPanel::kDefaultControlIds[FontPanel::kSizeSlot]);
  fontGrid->addWidget(new QLabel(LoadResourceString(kTitleNameLabel), fontGroup), 0, 0);
  fontGrid->addWidget(name, 0, 1, 1, 4);
  fontGrid->addWidget(new QLabel(LoadResourceString(kTitleSizeLabel), fontGroup), 1, 0);
  fontGrid->addWidget(size, 1, 1);
  auto* styles = new QHBoxLayout;
  // The style texts and the panel's slots run in the same order: i = 2 takes text 43785,
  // underline, and slot kBoldSlot + 2.
  for (int i = 0; i < 4; ++i) {
    auto* toggle = new FontToggleButton(fontGroup);
    toggle->setToolTip(LoadResourceString(kTitleBold + i));
    toggle->setAccessibleName(toggle->toolTip());
    // Push buttons in a dialog are auto-default, so without this Enter would press a focused
    // toggle instead of OK.
    toggle->setAutoDefault(false);
    SetControlId(toggle, FontPanel::kDefaultControlIds[static_cast<std::size_t>(FontPanel::kBoldSlot + i)]);
    styles->addWidget(toggle);
  }
  styles->addStretch();
  fontGrid->addLayout(styles, 2, 1, 1, 4);

  SetControlId(m_colorButton, kColorButton);
  m_colorButton->LoadBitmaps();
  m_colorButton->setAutoDefault(false);
  m_colorButton->setMinimumWidth(kTitleColorButtonWidth);
  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(new QLabel(LoadResourceString(kTitleColorLabel), this));
  colourRow->addWidget(m_colorButton);
  colourRow->addStretch();

  auto* alignmentGroup = new QGroupBox(LoadResourceString(kTitleAlignmentGroup), this);
  auto* alignmentRow = new QHBoxLayout(alignmentGroup);
  // One index ties together the text, the picture, the control id and the alignment value. For i =
  // 1 these are text 43790, picture kAlignLeftId + 1, control 2138 and alignment 1.
  for (int i = 0; i < kTitleAlignments; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(kTitleLeft + i), alignmentGroup);
    radio->setIcon(QPixmap::fromImage(ToolBarButtonPicture(FormatToolBar::kAlignLeftId + i)));
    SetControlId(radio, kLeftRadio + i);
    m_alignments->addButton(radio, i);
    alignmentRow->addWidget(radio);
  }
  // idClicked reports clicks but not setChecked, so ShowMembers can set the radios without
  // changing m_alignment.
  connect(m_alignments, &QButtonGroup::idClicked, this, [this](int alignment) { m_alignment = alignment; });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fontGroup);
  layout->addLayout(colourRow);
  layout->addWidget(alignmentGroup);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The panel gets its font before it is attached, and both steps wait until the controls exist.
  // ShowMembers then displays the initial values.
  m_fontPanel->SetLogFont(&m_font);
  m_fontPanel->AttachToDialog(this);
  ShowMembers();
}

TitlePropertiesDialog::~TitlePropertiesDialog() = default;

// Returns null for an alignment that has no radio, that is, outside 0 to 2.
QAbstractButton* TitlePropertiesDialog::GetAlignmentRadio(int alignment) const {
  return m_alignments->button(alignment);
}

void TitlePropertiesDialog::SetFrom(const ObjectFormat& format) {
  m_font = format.logFont;
  m_colourIndex = format.text.colourIndex;
  m_alignment = format.text.alignment;
  ShowMembers();
}

// Writes just these three values; the other fields of the format keep what the caller had in them.
void TitlePropertiesDialog::GetResult(ObjectFormat& format) const {
  format.text.colourIndex = m_colourIndex;
  format.logFont = m_font;
  format.text.alignment = m_alignment;
}

void TitlePropertiesDialog::ShowMembers() {
  m_fontPanel->UpdateControls();
  m_colorButton->update();
  // An alignment out of range checks no radio and stays as it is.
  m_alignments->setExclusive(false);
  // An exclusive group ignores an attempt to uncheck its checked button. With an alignment of 7
  // the earlier radio would therefore stay on, so exclusivity is lifted for this loop and restored
  // after it.
  for (QAbstractButton* radio : m_alignments->buttons()) radio->setChecked(m_alignments->id(radio) == m_alignment);
  m_alignments->setExclusive(true);
}

}  // namespace vorrel
