/*
 * Edits a working copy of a layer's box numbering, m_format and m_font, and writes it out on OK.
 * LoadMembers moves the copy into the controls and ReadControls moves it back; colour,
 * work-breakdown form and full-path flag go straight into m_format from their own handlers. Most
 * handlers end by refreshing the read-only sample from that copy. The variant for the defaults
 * shares the code but has no layer, so the pointers for its absent parts stay null and are tested
 * before use. The choice to apply to all layers lives in a file-wide variable and outlasts each
 * dialog.
 */
#include "windows/document/box_numbering_dlg.h"

#include "engine/model/default_model_properties.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/platform/font.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/document/wbs_options_dlg.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/page_color_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kNumberingCaption = 40362;
constexpr int kDefaultNumberingCaption = 42400;
constexpr int kNumberingPositionGroup = 42401;
constexpr int kNumberingStyleGroup = 42402;
// The ids from here on are used as base + index, so the texts of one series must stay consecutive:
// style 2 takes 42403 + 2 = 42405.
constexpr int kNumberingFirstStyle = 42403;  // three styles
constexpr int kNumberingPrefixGroup = 42406;
constexpr int kNumberingFirstPrefix = 42407;  // four kinds
constexpr int kNumberingPrefixLabel = 42411;
constexpr int kNumberingSampleLabel = 42412;
constexpr int kNumberingFontGroup = 42413;
constexpr int kNumberingNameLabel = 42414;
constexpr int kNumberingSizeLabel = 42415;
constexpr int kNumberingColourLabel = 42416;
constexpr int kNumberingOptionsText = 42417;
constexpr int kNumberingGetDefaultsText = 42418;
constexpr int kNumberingAllLayersText = 42419;
// The tool tips of the font group count up from here: bold is + 3, underline + 5.
constexpr int kNumberingFirstToolTip = 42420;  // name, size, colour, bold, italic, underline
constexpr int kNumberingColourBitmap = 384;

// The work-breakdown samples of the three forms: boxes only, layer id,
// layer name.
const char* const kWbsSamples[] = {"1.1.1.1", "1-1", "Layer1-1.Layer2-2"};

bool g_applyToAllLayers = false;

// Where each position radio stands in the picture: row and column of a
// 6 x 7 grid whose middle (rows 1 to 4, columns 1 to 5) is the box.
constexpr std::array<std::pair<int, int>, BoxNumberingFormat::kPositionCount> kNumberingRadioCells = {{
    {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},  // above, left to right
    {2, 6}, {3, 6},                          // right side, upper and lower
    {5, 5}, {5, 4}, {5, 3}, {5, 2}, {5, 1},  // below, right to left
    {3, 0}, {2, 0},                          // left side, lower and upper
    {1, 1}, {1, 3}, {1, 5},                  // inside, top
    {4, 5}, {4, 3}, {4, 1},                  // inside, bottom
}};

// An auto-default button would take Enter while it has the focus; with that off, the key can reach
// the dialog's keyPressEvent.
QPushButton* NumberingButton(QWidget* parent, int text, int id) {
  auto* button = new QPushButton(LoadResourceString(text), parent);
  button->setAutoDefault(false);
  SetControlId(button, id);
  return button;
}
}  // namespace

bool BOX_NUMBERING_DLG::ApplyToAllLayers() { return g_applyToAllLayers; }
void BOX_NUMBERING_DLG::SetApplyToAllLayers(bool on) { g_applyToAllLayers = on; }

// Joins prefix, dot and a running character three times, each followed by "; ", the last one too.
// Small letters with the work-breakdown prefix and number form 1 give "1-1.a; 1-1.b; 1-1.c; ". An
// empty prefix gets no dot, so plain digits give "1; 2; 3; ".
QString BOX_NUMBERING_DLG::SampleText(const BoxNumberingFormat& format) {
  QString prefix;
  switch (format.prefixKind) {
    case BoxNumberingFormat::kLayerNamePrefix:
      prefix = QStringLiteral("Layer1");
      break;
    case BoxNumberingFormat::kWbsPrefix:
      // A form outside 0 to 2 shows the first sample instead of reading past the array.
      prefix = QString::fromLatin1(kWbsSamples[format.numberForm >= 0 && format.numberForm < 3 ? format.numberForm : 0]);
      break;
    case BoxNumberingFormat::kUserPrefix:
      prefix = format.userPrefix;
      break;
    default:
      break;
  }
  if (!prefix.isEmpty()) prefix += u'.';
  // A style that is neither of the two letter kinds counts in digits.
  const QChar first = format.style == BoxNumberingFormat::kCapitalLetters ? u'A'
                      : format.style == BoxNumberingFormat::kSmallLetters ? u'a'
                                                                           : u'1';
  QString sample;
  for (int i = 0; i < 3; ++i) sample += prefix + QChar(first.unicode() + i) + QStringLiteral("; ");
  return sample;
}

// The layer and the list are kept as pointers and used again on OK, so both must outlive the
// dialog. Format and font are fetched before Build, because Build hands the address of m_font to
// the font panel.
BOX_NUMBERING_DLG::BOX_NUMBERING_DLG(DiagramModel& layer, LayerList& layers, ViewController* controller,
                                     QWidget* parent)
    : PlacedDialog(parent), m_layer(&layer), m_layers(&layers), m_controller(controller) {
  m_format = layer.GetProperties().boxNumbering;
  m_font = layer.GetFontTable().GetLogFont(m_format.fontIndex);
  setWindowTitle(LoadResourceString(kNumberingCaption));
  Build(true);
  LoadMembers();
  // Must follow LoadMembers: it reads the controls back first, and from unfilled controls it would
  // replace the user prefix with an empty text.
  OnPrefixKind();
}

// Loads no settings itself; the derived constructor does so once the controls exist. The layer
// pointers stay null.
BOX_NUMBERING_DLG::BOX_NUMBERING_DLG(QWidget* parent) : PlacedDialog(parent) {
  setWindowTitle(LoadResourceString(kDefaultNumberingCaption));
  Build(false);
}

// Without layerControls the colour button, font panel, check box and Get Defaults button are not
// created and their members stay null, which the other methods test for.
void BOX_NUMBERING_DLG::Build(bool layerControls) {
  SetHelpTopic(kHelpTopic);
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  outer->addLayout(top);

  // The places around and inside a drawn box.
  auto* positionGroup = new QGroupBox(LoadResourceString(kNumberingPositionGroup), this);
  auto* grid = new QGridLayout(positionGroup);
  auto* boxPicture = new QFrame(positionGroup);
  boxPicture->setFrameShape(QFrame::Box);
  boxPicture->setLineWidth(2);
  // Added before the radios, so the inside radios that share its cells are stacked above the frame
  // as later siblings.
  grid->addWidget(boxPicture, 1, 1, 4, 5);
  auto* positions = new QButtonGroup(this);
  for (int i = 0; i < BoxNumberingFormat::kPositionCount; ++i) {
    auto* radio = new QRadioButton(positionGroup);
    SetControlId(radio, kFirstPositionRadio + i);
    positions->addButton(radio, i);
    // The loop index is the position number kept in the format, so the order of the cell table
    // gives stored numbers their meaning: position 5 lands in row 2, column 6, the upper place on
    // the right.
    const auto [row, column] = kNumberingRadioCells[static_cast<std::size_t>(i)];
    grid->addWidget(radio, row, column, Qt::AlignCenter);
    m_positions[static_cast<std::size_t>(i)] = radio;
  }
  top->addWidget(positionGroup);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  auto* styleGroup = new QGroupBox(LoadResourceString(kNumberingStyleGroup), this);
  auto* styleBox = new QVBoxLayout(styleGroup);
  for (int i = 0; i < 3; ++i) {
    m_styles[static_cast<std::size_t>(i)] = new QRadioButton(LoadResourceString(kNumberingFirstStyle + i), styleGroup);
    SetControlId(m_styles[static_cast<std::size_t>(i)], kFirstStyleRadio + i);
    styleBox->addWidget(m_styles[static_cast<std::size_t>(i)]);
    // The style matters to the sample as well, hence the same handler as for the prefix kinds. It
    // hangs on clicked, which setChecked does not emit, so LoadMembers can set the radios one by
    // one without a half-loaded state being read back.
    connect(m_styles[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this] { OnPrefixKind(); });
  }
  right->addWidget(styleGroup);
  auto* prefixGroup = new QGroupBox(LoadResourceString(kNumberingPrefixGroup), this);
  auto* prefixBox = new QGridLayout(prefixGroup);
  for (int i = 0; i < 4; ++i) {
    m_prefixes[static_cast<std::size_t>(i)] =
        new QRadioButton(LoadResourceString(kNumberingFirstPrefix + i), prefixGroup);
    SetControlId(m_prefixes[static_cast<std::size_t>(i)], kFirstPrefixRadio + i);
    prefixBox->addWidget(m_prefixes[static_cast<std::size_t>(i)], i, 0);
    connect(m_prefixes[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this] { OnPrefixKind(); });
  }
  m_options = NumberingButton(prefixGroup, kNumberingOptionsText, kOptionsButton);
  prefixBox->addWidget(m_options, 2, 1);
  connect(m_options, &QPushButton::clicked, this, [this] { OnOptions(); });
  prefixBox->addWidget(new QLabel(LoadResourceString(kNumberingPrefixLabel), prefixGroup), 4, 0);
  m_userPrefix = new QLineEdit(prefixGroup);
  SetControlId(m_userPrefix, kUserPrefixEdit);
  prefixBox->addWidget(m_userPrefix, 4, 1);
  right->addWidget(prefixGroup);

  if (layerControls) {
    auto* fontGroup = new QGroupBox(LoadResourceString(kNumberingFontGroup), this);
    auto* fontGrid = new QGridLayout(fontGroup);
    auto* name = new FontNameCombo(fontGroup);
    SetControlId(name, FontPanel::kDefaultControlIds[FontPanel::kNameSlot]);
    auto* size = new FontSizeCombo(fontGroup);
    SetControlId(size, FontPanel::kDefaultControlIds[FontPanel::kSizeSlot]);
    m_colour = new PageColorButton(fontGroup);
    SetControlId(m_colour, kColourButton);
    m_colour->LoadBitmaps(kNumberingColourBitmap);
    fontGrid->addWidget(new QLabel(LoadResourceString(kNumberingNameLabel), fontGroup), 0, 0);
    fontGrid->addWidget(name, 0, 1, 1, 4);
    fontGrid->addWidget(new QLabel(LoadResourceString(kNumberingSizeLabel), fontGroup), 1, 0);
    fontGrid->addWidget(size, 1, 1);
    fontGrid->addWidget(new QLabel(LoadResourceString(kNumberingColourLabel), fontGroup), 1, 2);
    fontGrid->addWidget(m_colour, 1, 3);
    name->setToolTip(LoadResourceString(kNumberingFirstToolTip));
    size->setToolTip(LoadResourceString(kNumberingFirstToolTip + 1));
    m_colour->setToolTip(LoadResourceString(kNumberingFirstToolTip + 2));
    auto* styles = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
      auto* toggle = new FontToggleButton(fontGroup);
      toggle->setToolTip(LoadResourceString(kNumberingFirstToolTip + 3 + i));
      SetControlId(toggle, FontPanel::kDefaultControlIds[static_cast<std::size_t>(FontPanel::kBoldSlot + i)]);
      styles->addWidget(toggle);
      connect(toggle, &QPushButton::clicked, this, [this] { UpdateSampleFont(); });
    }
    fontGrid->addLayout(styles, 2, 1, 1, 3);
    outer->addWidget(fontGroup);
    m_fontPanel = new FontPanel(this);
    // The panel gets the address of the member, not a copy. The dialog does not copy the font
    // controls into m_font itself; UpdateSampleFont and accept just read what m_font holds.
    m_fontPanel->SetLogFont(&m_font);
    m_fontPanel->AttachToDialog(this);
    // Connected after the panel is attached: m_sample is created further down, and
    // UpdateSampleFont would use it while still null if attaching changed a combo's text.
    connect(name, &QComboBox::currentTextChanged, this, [this] { UpdateSampleFont(); });
    connect(size, &QComboBox::currentTextChanged, this, [this] { UpdateSampleFont(); });
  }

  auto* sampleRow = new QHBoxLayout;
  sampleRow->addWidget(new QLabel(LoadResourceString(kNumberingSampleLabel), this));
  m_sample = new QLineEdit(this);
  m_sample->setReadOnly(true);
  SetControlId(m_sample, kSampleEdit);
  sampleRow->addWidget(m_sample, 1);
  outer->addLayout(sampleRow);

  auto* bottom = new QHBoxLayout;
  if (layerControls) {
    m_applyToAll = new QCheckBox(LoadResourceString(kNumberingAllLayersText), this);
    SetControlId(m_applyToAll, kApplyToAllCheck);
    m_applyToAll->setChecked(g_applyToAllLayers);
    bottom->addWidget(m_applyToAll);
    m_getDefaults = NumberingButton(this, kNumberingGetDefaultsText, kGetDefaultsButton);
    bottom->addWidget(m_getDefaults);
    connect(m_getDefaults, &QPushButton::clicked, this, [this] { OnGetDefaults(); });
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  // With auto-default off, Cancel or Help does not become the default button merely by getting the
  // focus.
  for (QAbstractButton* button : buttons->buttons())
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setAutoDefault(false);
  // accept is virtual, so this runs the override of the dialog actually open, the layer's or the
  // default's.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { SendToWindow(this, kMsgHelpRequest); });
  bottom->addWidget(buttons);
  outer->addLayout(bottom);
}

// Position, style and prefix kind outside their ranges select the first radio. The next
// ReadControls then writes that 0 into m_format, so a style of 7 becomes 0.
void BOX_NUMBERING_DLG::LoadMembers() {
  const int position =
      m_format.position >= 0 && m_format.position < BoxNumberingFormat::kPositionCount ? m_format.position : 0;
  m_positions[static_cast<std::size_t>(position)]->setChecked(true);
  m_styles[static_cast<std::size_t>(m_format.style >= 0 && m_format.style < 3 ? m_format.style : 0)]->setChecked(true);
  m_prefixes[static_cast<std::size_t>(m_format.prefixKind >= 0 && m_format.prefixKind < 4 ? m_format.prefixKind : 0)]
      ->setChecked(true);
  m_userPrefix->setText(m_format.userPrefix);
  if (m_colour) {
    const COLORREF colour = GetPaletteColor(m_format.colourIndex);
    m_colour->SetColor(colour);
    // The loaded colour also becomes the button's default, which is what ChooseColour falls back
    // to for the automatic colour. After Get Defaults that is the colour of the defaults.
    m_colour->SetDefaultColor(colour);
  }
  if (m_fontPanel) m_fontPanel->UpdateControls();
  UpdateSampleFont();
}

// Leaves a field as it was when no radio of its group is checked. Colour, number form, full-path
// flag and font are not read here, since their handlers or the panel look after them.
void BOX_NUMBERING_DLG::ReadControls() {
  for (int i = 0; i < BoxNumberingFormat::kPositionCount; ++i)
    if (m_positions[static_cast<std::size_t>(i)]->isChecked()) m_format.position = i;
  for (int i = 0; i < 3; ++i)
    if (m_styles[static_cast<std::size_t>(i)]->isChecked()) m_format.style = i;
  for (int i = 0; i < 4; ++i)
    if (m_prefixes[static_cast<std::size_t>(i)]->isChecked()) m_format.prefixKind = i;
  m_format.userPrefix = m_userPrefix->text();
  // Stored at every read, not just on OK, so the choice can survive a Cancel.
  if (m_applyToAll) g_applyToAllLayers = m_applyToAll->isChecked();
}

// The controls are read first, so that the enabling and the sample follow the radio just clicked.
void BOX_NUMBERING_DLG::OnPrefixKind() {
  ReadControls();
  m_userPrefix->setEnabled(m_format.prefixKind == BoxNumberingFormat::kUserPrefix);
  m_options->setEnabled(m_format.prefixKind == BoxNumberingFormat::kWbsPrefix);
  UpdateSample();
}

// Typing in the prefix edit does not lead here; a new prefix shows after Enter or a click on a
// style or prefix radio.
void BOX_NUMBERING_DLG::UpdateSample() { m_sample->setText(SampleText(m_format)); }

QString BOX_NUMBERING_DLG::GetSample() const { return m_sample->text(); }

// Without a font panel m_font was never filled from a layer, so the sample keeps the dialog's font
// and takes just the colour.
void BOX_NUMBERING_DLG::UpdateSampleFont() {
  if (m_fontPanel) m_sample->setFont(Font::FromLogFont(m_font).toQFont());
  QPalette palette = m_sample->palette();
  palette.setColor(QPalette::Text, GetSampleColour());
  m_sample->setPalette(palette);
}

QFont BOX_NUMBERING_DLG::GetSampleFont() const { return m_sample->font(); }

// A COLORREF keeps red in its lowest byte, the reverse of the usual RGB notation, so the parts are
// taken out one by one: 0x000000FF becomes QColor(255, 0, 0).
QColor BOX_NUMBERING_DLG::GetSampleColour() const {
  const COLORREF colour = GetPaletteColor(m_format.colourIndex);
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

void BOX_NUMBERING_DLG::ChooseColour(COLORREF colour) {
  if (!m_colour) return;
  // The automatic colour is a marker, not a real colour, and must be replaced before the palette
  // lookup.
  if (colour == kAutomaticColor) colour = m_colour->GetDefaultColor();
  // The format stores a palette index, so the sample shows the palette's colour for that index and
  // not the picked value itself.
  m_format.colourIndex = GetPaletteIndex(colour);
  UpdateSampleFont();
}

LRESULT BOX_NUMBERING_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgColorChosen) {
    ChooseColour(static_cast<COLORREF>(wParam));
    // Tells the sender that the message was handled, also where there is no colour button and
    // ChooseColour did nothing.
    return 1;
  }
  return PlacedDialog::OnMessage(id, wParam, lParam);
}

void BOX_NUMBERING_DLG::keyPressEvent(QKeyEvent* event) {
  // Enter shows the sample of what is typed; it neither applies nor closes.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ReadControls();
    UpdateSample();
    event->accept();
    // Returns before the base class, because QDialog answers Enter by clicking its default button.
    return;
  }
  PlacedDialog::keyPressEvent(event);
}

void BOX_NUMBERING_DLG::OnOptions() {
  ReadControls();
  WBS_OPTIONS_DLG options(this);
  options.Set(m_format.numberForm, m_format.fullPath);
  // On Cancel the number form and the full-path flag stay as they were.
  if (options.exec() != QDialog::Accepted) return;
  int form = 0;
  int flag = 0;
  options.Get(form, flag);
  m_format.numberForm = form;
  m_format.fullPath = flag;
  UpdateSample();
}

void BOX_NUMBERING_DLG::OnGetDefaults() {
  // The fields are copied singly to leave out fontIndex: m_font carries the font while the dialog
  // is open, and accept works out the index from it.
  const BoxNumberingFormat& defaults = DefaultModelProperties().boxNumbering;
  m_format.position = defaults.position;
  m_format.style = defaults.style;
  m_format.prefixKind = defaults.prefixKind;
  m_format.userPrefix = defaults.userPrefix;
  m_format.colourIndex = defaults.colourIndex;
  m_format.numberForm = defaults.numberForm;
  m_format.fullPath = defaults.fullPath;
  // Assigned in place, so the address the font panel holds stays valid; LoadMembers then refreshes
  // the panel's controls.
  if (m_layer) m_font = m_layer->GetFontTable().GetLogFont(defaults.fontIndex);
  LoadMembers();
  OnPrefixKind();
}

void BOX_NUMBERING_DLG::accept() {
  ReadControls();
  if (!m_layer || !m_layers) {
    PlacedDialog::accept();
    return;
  }
  // A reference into the layer, not a copy, so the comparison has to be finished before copyInto
  // overwrites the settings.
  const BoxNumberingFormat& before = m_layer->GetProperties().boxNumbering;
  const LogFont beforeFont = m_layer->GetFontTable().GetLogFont(before.fontIndex);
  // Fonts are compared by content and not by index, since m_format.fontIndex does not follow the
  // user's choice until copyInto sets it.
  const bool changed = m_format.position != before.position || m_format.style != before.style ||
                       m_format.prefixKind != before.prefixKind || m_format.userPrefix != before.userPrefix ||
                       m_format.colourIndex != before.colourIndex || m_format.numberForm != before.numberForm ||
                       m_format.fullPath != before.fullPath || !(m_font == beforeFont);
  // Comes before the copying, while the layer still holds its old settings.
  if (changed && m_controller) m_controller->RecordUndo(kUndoDiagramData, -1, nullptr, 0, 0, -1, QString());
  // Every layer has its own font table: each finds (or adds) the font in
  // its own, so that all layers show the same font.
  const auto copyInto = [this](DiagramModel& layer) {
    BoxNumberingFormat& target = layer.GetProperties().boxNumbering;
    // Set anew for each layer before CopyFrom, as an index is valid in its own table only: the
    // same font may be 2 in one layer and 5 in the next.
    m_format.fontIndex = layer.GetFontTable().FindOrAdd(m_font);
    target.CopyFrom(m_format);
  };
  if (g_applyToAllLayers) {
    for (int i = 0; i < m_layers->GetLayerCount(); ++i)
      if (DiagramModel* layer = m_layers->GetAt(i)) copyInto(*layer);
  } else {
    copyInto(*m_layer);
  }
  // Needs the new settings in place, so it follows the copying.
  m_layers->RebuildLayerNumbers();
  PlacedDialog::accept();
}

// The base constructor has already built the controls, so Load can fill them here.
DEFAULT_BOX_NUMBERING_DLG::DEFAULT_BOX_NUMBERING_DLG(QWidget* parent) : BOX_NUMBERING_DLG(parent) {
  Load(DefaultModelProperties().boxNumbering);
}

void DEFAULT_BOX_NUMBERING_DLG::Load(const BoxNumberingFormat& format) {
  m_format = format;
  LoadMembers();
  OnPrefixKind();
}

// Copies neither font nor colour index, so the target keeps its own. It reads m_format and not the
// controls, so a prefix still being typed is included once accept has run.
void DEFAULT_BOX_NUMBERING_DLG::Store(BoxNumberingFormat& format) const {
  format.position = m_format.position;
  format.style = m_format.style;
  format.prefixKind = m_format.prefixKind;
  format.userPrefix = m_format.userPrefix;
  format.numberForm = m_format.numberForm;
  format.fullPath = m_format.fullPath;
}

// Brings the controls into m_format and closes; writing the result to the program's defaults is
// left to the caller through Store.
void DEFAULT_BOX_NUMBERING_DLG::accept() {
  ReadControls();
  QDialog::accept();
}

}  // namespace vorrel
