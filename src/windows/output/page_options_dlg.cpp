/*
 * Edits page options through members that hold the unpacked fields of PageOptions. LoadOptions
 * unpacks the fields and ShowValues passes them to the controls; SaveOptions reads the controls
 * and packs the fields again, keeping the bits the page does not show. Colour choices and changes
 * of the border weight arrive as messages instead: OnMessage updates the member at once, so that
 * the dependent lists can redraw. The connector font is looked up in the layer's font table, so
 * the layer has to be set before LoadOptions.
 */
#include "windows/output/page_options_dlg.h"

#include "engine/model/diagram_model.h"
#include "engine/model/page_options.h"
#include "engine/platform/string_table.h"
#include "engine/util/font_table.h"
#include "windows/output/connector_shape_combo.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// Several names are bases to which a bit, size or slot is added, so the gaps after them must stay.
// The sizes read 43411 to 43413, and the fill colour text follows at 43414.
enum PageOptionsTextId {
  kOptionsFirstFlagText = 43402,  // the seven flag check boxes
  kOptionsPrintConnectorsText = 43409,
  kOptionsTypeText,
  kOptionsFirstSizeText,  // Small, Medium, Large
  kOptionsFillColourText = 43414,
  kOptionsFontText,
  kOptionsSizeText,
  kOptionsFirstStyleTip,  // Bold, Italic, Underline, Strikeout
  kOptionsTextColourText = 43421,
  kOptionsBorderColourText,
  kOptionsWeightText,
  kOptionsStyleText,
  kOptionsScalingGroup,
  kOptionsPrintingGroup,
  kOptionsConnectorsGroup,
  kOptionsBorderGroup,
};
// Bits of the words the page shows; the other bits are kept.
constexpr qint32 kOptionsFlagBits = 0x7F;
// The 25 bits SaveOptions clears before it writes the print flag, the shape and size of 4 bits
// each and the two colours of 8 bits each.
constexpr qint32 kOptionsConnectorBits = 0x1FFFFFF;
// Colour in bits 0 to 7, weight in bits 8 to 11, style in bits 12 to 15.
constexpr qint32 kOptionsBorderBits = 0xFFFF;

// A frame over cells of the page's grid with a layout of its own on top:
// the controls stay children of the page, so that colour buttons and lists
// tell the page itself.
QGridLayout* OptionsGroup(QGridLayout* grid, QWidget* page, int titleId, int row, int column, int rowSpan = 1) {
  auto* group = new QGroupBox(LoadResourceString(titleId), page);
  grid->addWidget(group, row, column, rowSpan, 1);
  // The frame is a sibling of the controls it surrounds. Some of them are created before it, and
  // without this call it would lie over them and take their clicks.
  group->lower();
  auto* inner = new QGridLayout;
  // The larger top margin leaves room for the frame's title, which this layout knows nothing
  // about.
  inner->setContentsMargins(10, 20, 10, 10);
  // Frame and layout share the same cells, so they get the same area and grow together.
  grid->addLayout(inner, row, column, rowSpan, 1);
  return inner;
}

PageColorButton* OptionsColourButton(QWidget* page, int id) {
  auto* button = new PageColorButton(page);
  SetControlId(button, id);
  button->SetPaletteOnly();
  return button;
}

// An empty widget that keeps a cell of the layout and carries the control id of one part of the
// font panel.
QWidget* OptionsFontPlace(QWidget* page, int id) {
  auto* place = new QWidget(page);
  SetControlId(place, id);
  return place;
}
}  // namespace

PAGE_OPTIONS_DLG::PAGE_OPTIONS_DLG(QWidget* parent) : QWidget(parent) {
  setWindowTitle(LoadResourceString(43400));
  // Build gives the font panel the address of this font, so it has to hold valid values before
  // then. Without a layer it also stays the font shown.
  InitDefaultLogFont(m_connectorFont);
  Build();
}

// Done here because the child controls are deleted later, in QWidget's destructor, when this
// object is no longer a PAGE_OPTIONS_DLG.
PAGE_OPTIONS_DLG::~PAGE_OPTIONS_DLG() { DetachMessages(); }

// Scaling, printing and border stand one below the other in column 0; the connector group fills
// column 1 beside all three.
void PAGE_OPTIONS_DLG::Build() {
  auto* grid = new QGridLayout(this);
  const auto addCheck = [this](int textId, int id) {
    auto* check = new QCheckBox(LoadResourceString(textId), this);
    SetControlId(check, id);
    return check;
  };
  // The index is the bit number in the flags word: bit 3 has the text 43405 and the fourth id of
  // kFlagCheckIds.
  for (int bit = 0; bit < kFlagCheckCount; ++bit)
    m_flagChecks[static_cast<std::size_t>(bit)] =
        addCheck(kOptionsFirstFlagText + bit, kFlagCheckIds[static_cast<std::size_t>(bit)]);
  // toggled also follows setChecked, so loading options updates the dependent box as well as a
  // click does.
  connect(m_flagChecks[0], &QCheckBox::toggled, this, [this] { OnScaleToFit(); });

  QGridLayout* scaling = OptionsGroup(grid, this, kOptionsScalingGroup, 0, 0);
  scaling->addWidget(m_flagChecks[0], 0, 0);
  scaling->addWidget(m_flagChecks[1], 1, 0);
  QGridLayout* printing = OptionsGroup(grid, this, kOptionsPrintingGroup, 1, 0);
  // The first two boxes went to the scaling group, so bit 2 starts at row 0 here.
  for (int bit = 2; bit < kFlagCheckCount; ++bit) printing->addWidget(m_flagChecks[static_cast<std::size_t>(bit)], bit - 2, 0);

  QGridLayout* border = OptionsGroup(grid, this, kOptionsBorderGroup, 2, 0);
  m_borderButton = OptionsColourButton(this, kBorderColourButton);
  m_weightSpin = new SPINER(kBorderWeightSpin, &m_borderWeight, false, kMaximumBorderWeight, 0, 0, this);
  m_weightSpin->SetWindowText(QStringLiteral("0,8,1"));
  m_styleCombo = new LineStyleCombo(this);
  SetControlId(m_styleCombo, kBorderStyleCombo);
  // The list receives the addresses of the members, so after a change to one of them a call of
  // update() is enough to redraw it.
  m_styleCombo->Init(&m_borderColour, &m_borderWeight, &m_borderStyle);
  border->addWidget(new QLabel(LoadResourceString(kOptionsBorderColourText), this), 0, 0);
  border->addWidget(m_borderButton, 0, 1);
  border->addWidget(new QLabel(LoadResourceString(kOptionsWeightText), this), 1, 0);
  border->addWidget(m_weightSpin, 1, 1);
  border->addWidget(new QLabel(LoadResourceString(kOptionsStyleText), this), 2, 0);
  border->addWidget(m_styleCombo, 2, 1);

  QGridLayout* connectors = OptionsGroup(grid, this, kOptionsConnectorsGroup, 0, 1, 3);
  m_printConnectorsCheck = addCheck(kOptionsPrintConnectorsText, kPrintConnectorsCheck);
  connectors->addWidget(m_printConnectorsCheck, 0, 0, 1, 4);
  m_typeCombo = new ConnectorShapeCombo(this);
  SetControlId(m_typeCombo, ConnectorShapeCombo::kControlId);
  connectors->addWidget(new QLabel(LoadResourceString(kOptionsTypeText), this), 1, 0);
  connectors->addWidget(m_typeCombo, 1, 1, 1, 3);
  auto* sizes = new QButtonGroup(this);
  for (int size = 0; size < 3; ++size) {
    auto* radio = new QRadioButton(LoadResourceString(kOptionsFirstSizeText + size), this);
    SetControlId(radio, kFirstConnectorSizeRadio + size);
    // The button id is the connector size value itself, 0 to 2.
    sizes->addButton(radio, size);
    connectors->addWidget(radio, 2, 1 + size);
    m_sizeRadios[static_cast<std::size_t>(size)] = radio;
  }
  m_fillButton = OptionsColourButton(this, kConnectorFillButton);
  connectors->addWidget(new QLabel(LoadResourceString(kOptionsFillColourText), this), 3, 0);
  connectors->addWidget(m_fillButton, 3, 1);

  // The connector text font: the panel takes over these places.
  connectors->addWidget(new QLabel(LoadResourceString(kOptionsFontText), this), 4, 0);
  connectors->addWidget(OptionsFontPlace(this, FontPanel::kDefaultControlIds[FontPanel::kNameSlot]), 4, 1, 1, 3);
  connectors->addWidget(new QLabel(LoadResourceString(kOptionsSizeText), this), 5, 0);
  connectors->addWidget(OptionsFontPlace(this, FontPanel::kDefaultControlIds[FontPanel::kSizeSlot]), 5, 1);
  auto* styles = new QHBoxLayout;
  for (int slot = FontPanel::kBoldSlot; slot <= FontPanel::kStrikeOutSlot; ++slot) {
    QWidget* place = OptionsFontPlace(this, FontPanel::kDefaultControlIds[static_cast<std::size_t>(slot)]);
    place->setToolTip(LoadResourceString(kOptionsFirstStyleTip + slot - FontPanel::kBoldSlot));
    styles->addWidget(place);
  }
  connectors->addLayout(styles, 6, 1, 1, 3);
  m_textButton = OptionsColourButton(this, kConnectorTextButton);
  connectors->addWidget(new QLabel(LoadResourceString(kOptionsTextColourText), this), 7, 0);
  connectors->addWidget(m_textButton, 7, 1);
  // The empty row 8 takes the spare height and keeps the controls together at the top.
  connectors->setRowStretch(8, 1);
  grid->setRowStretch(3, 1);

  // The order matters: the places must exist with their ids, and the panel must have its font,
  // before it is attached.
  m_fontPanel = new FontPanel(this);
  m_fontPanel->SetLogFont(&m_connectorFont);
  m_fontPanel->AttachToDialog(this);
  // The panel's tool tips were on the places it replaced.
  for (int slot = FontPanel::kBoldSlot; slot <= FontPanel::kStrikeOutSlot; ++slot)
    if (FontToggleButton* button = m_fontPanel->GetButton(slot - FontPanel::kBoldSlot + 1))
      button->setToolTip(LoadResourceString(kOptionsFirstStyleTip + slot - FontPanel::kBoldSlot));
}

// Gives null for an id that is none of the three, which OnColourChosen uses to ignore it.
PageColorButton* PAGE_OPTIONS_DLG::GetColourButton(int id) const {
  switch (id) {
    case kConnectorFillButton:
      return m_fillButton;
    case kConnectorTextButton:
      return m_textButton;
    case kBorderColourButton:
      return m_borderButton;
    default:
      return nullptr;
  }
}

void PAGE_OPTIONS_DLG::LoadOptions(const PageOptions& options) {
  // Flags of 0x05 set entries 0 and 2.
  for (int bit = 0; bit < kFlagCheckCount; ++bit) m_flags[static_cast<std::size_t>(bit)] = (options.flags >> bit) & 1;
  m_borderColour = options.GetBorderColour();
  m_borderWeight = options.GetBorderWidthField();
  m_borderStyle = options.GetBorderStyle();
  m_printConnectors = options.PrintsConnectors();
  m_connectorType = options.GetConnectorShape();
  m_connectorSize = options.GetConnectorSize();
  m_connectorFill = options.GetConnectorFill();
  m_connectorText = options.GetConnectorTextColour();
  // Without a layer there is no table to look in, and the font held so far stays.
  if (m_layer) m_connectorFont = m_layer->GetFontTable().GetLogFont(options.connectorFont);
  ShowValues();
}

void PAGE_OPTIONS_DLG::ShowValues() {
  for (int bit = 0; bit < kFlagCheckCount; ++bit)
    m_flagChecks[static_cast<std::size_t>(bit)]->setChecked(m_flags[static_cast<std::size_t>(bit)]);
  m_printConnectorsCheck->setChecked(m_printConnectors);
  // A ticked button in an exclusive group ignores setChecked(false); it is ticking the new size
  // that clears the old one.
  for (int size = 0; size < 3; ++size) m_sizeRadios[static_cast<std::size_t>(size)]->setChecked(size == m_connectorSize);
  m_borderButton->ShowPaletteIndex(m_borderColour);
  m_fillButton->ShowPaletteIndex(m_connectorFill);
  m_textButton->ShowPaletteIndex(m_connectorText);
  // The spin control works on the address of m_borderWeight, so this follows the loading of that
  // member.
  m_weightSpin->Initialize();
  // A style beyond the end of the list shows no selection. ReadControls then skips the list, and
  // the loaded value is saved again.
  m_styleCombo->setCurrentIndex(m_borderStyle < m_styleCombo->count() ? m_borderStyle : -1);
  m_styleCombo->update();
  // The list is filled the first time values are shown; later loads change its fill colour alone.
  if (m_typeCombo->count() == 0)
    m_typeCombo->Fill(m_connectorType, m_connectorFill);
  else
    m_typeCombo->SetFillColor(m_connectorFill);
  m_typeCombo->setCurrentIndex(m_connectorType < m_typeCombo->count() ? m_connectorType : -1);
  m_fontPanel->UpdateControls();
  // A box whose tick does not change sends no toggled signal, so the enabling is set here in any
  // case.
  OnScaleToFit();
}

void PAGE_OPTIONS_DLG::OnScaleToFit() {
  // The tick of "Maintain Proportions" is kept while it is disabled.
  m_flagChecks[1]->setEnabled(m_flagChecks[0]->isChecked());
}

// Brings the members up to date before saving. The colours are missing here because OnColourChosen
// has already stored them when they were picked.
void PAGE_OPTIONS_DLG::ReadControls() {
  for (int bit = 0; bit < kFlagCheckCount; ++bit)
    m_flags[static_cast<std::size_t>(bit)] = m_flagChecks[static_cast<std::size_t>(bit)]->isChecked();
  m_printConnectors = m_printConnectorsCheck->isChecked();
  // If no size is ticked, as after a first load with a size above 2, the member keeps its loaded
  // value.
  for (int size = 0; size < 3; ++size)
    if (m_sizeRadios[static_cast<std::size_t>(size)]->isChecked()) m_connectorSize = size;
  if (m_typeCombo->currentIndex() >= 0) m_connectorType = m_typeCombo->currentIndex();
  m_borderWeight = m_weightSpin->GetValue();
  if (m_styleCombo->currentIndex() >= 0) m_borderStyle = m_styleCombo->currentIndex();
}

void PAGE_OPTIONS_DLG::SaveOptions(PageOptions& options) {
  ReadControls();
  // Flags of 0x85 with all boxes cleared become 0x80: the seven shown bits go and the others stay.
  qint32 flags = options.flags & ~kOptionsFlagBits;
  for (int bit = 0; bit < kFlagCheckCount; ++bit)
    if (m_flags[static_cast<std::size_t>(bit)]) flags |= 1 << bit;
  options.flags = flags;
  // Masking each value to its field width keeps a number that is too large from spilling into the
  // next field.
  options.connectorStyle = (options.connectorStyle & ~kOptionsConnectorBits) |
                           (m_printConnectors ? PageOptions::kPrintConnectors : 0) |
                           ((m_connectorType & 0xF) << PageOptions::kConnectorShapeShift) |
                           ((m_connectorSize & 0xF) << PageOptions::kConnectorSizeShift) |
                           ((m_connectorFill & 0xFF) << PageOptions::kConnectorFillShift) |
                           ((m_connectorText & 0xFF) << PageOptions::kConnectorTextShift);
  // Colour 5, weight 2 and style 1 give 0x1205 in the low 16 bits.
  options.border = (options.border & ~kOptionsBorderBits) | (m_borderColour & 0xFF) | ((m_borderWeight & 0xF) << 8) |
                   ((m_borderStyle & 0xF) << 12);
  // This can add the font to the layer's table, so saving may change the layer as well as the
  // options. Without a layer the stored font number is kept.
  if (m_layer) options.connectorFont = static_cast<quint16>(m_layer->GetFontTable().FindOrAdd(m_connectorFont));
}

// Turns the chosen colour into a palette index through the button and stores it in the member that
// belongs to the button.
void PAGE_OPTIONS_DLG::OnColourChosen(int buttonId, COLORREF colour) {
  PageColorButton* button = GetColourButton(buttonId);
  if (!button) return;
  const int index = button->TakePaletteChoice(colour);
  switch (buttonId) {
    case kConnectorFillButton:
      m_connectorFill = index;
      // This list keeps its own fill colour and has to be told, whereas the style list reads the
      // border colour through its address.
      m_typeCombo->SetFillColor(index);
      break;
    case kConnectorTextButton:
      m_connectorText = index;
      break;
    // Just the border button is left here, since other ids have returned above.
    default:
      m_borderColour = index;
      m_styleCombo->update();
      break;
  }
}

// Returns 1 for the two messages it handles and 0 for the rest. A colour message carries the
// colour in wParam and the button id in lParam.
LRESULT PAGE_OPTIONS_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgColorChosen:
      OnColourChosen(static_cast<int>(lParam), static_cast<COLORREF>(wParam));
      return 1;
    case kMsgSpinChanged:
      // Spin messages from other controls are answered with 1 as well, but change nothing.
      if (static_cast<int>(wParam) == kBorderWeightSpin) {
        // The weight is stored before the repaint, because the style list draws with this member.
        m_borderWeight = m_weightSpin->GetValue();
        m_styleCombo->update();
      }
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
