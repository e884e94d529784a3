/*
 * Builds and runs the dialog that edits the texts, font, colour and page choice of a header or
 * footer. The constructor copies the caller's record and Build fills the controls from that copy.
 * While the dialog is open, clicks in the fields and colour choices arrive through OnMessage,
 * which keeps the active field and the colour; the code buttons and the Add button both insert
 * through InsertIntoActiveField. Only accept writes the controls back into the copy, so after
 * Cancel it still holds what was passed in.
 */
#include "windows/output/custom_hdr_dlg.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/page_color_button.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// Several entries are the first of a run that Build reaches by adding an index: the sections take
// 43440 to 43442, the locations 43444 to 43446 and the style tips 43417 to 43420. Entries without
// a number follow the one above, so a new entry in between shifts them.
enum CustomHeaderTextId {
  kCustomFirstSectionLabel = 43440,  // Left, Center, Right section
  kCustomLocationGroup = 43443,
  kCustomFirstLocationText,  // All, First, Last Page
  kCustomPropertiesLabel = 43447,
  kCustomAddText,
  kCustomFontText = 43415,
  kCustomSizeText,
  kCustomFirstStyleTip,  // Bold, Italic, Underline, Strikeout
  kCustomColourText = 43421,
};
}  // namespace

// The position in this table is also the position in m_codeButtons and the order on screen, so the
// two arrays must stay equally long. The ids are not consecutive, which is why GetCodeButton
// searches for them.
const std::array<CUSTOM_HDR_DLG::CodeButton, 10> CUSTOM_HDR_DLG::kCodeButtons = {{
    {2583, 43449, u"&[Page]"},
    {2584, 43450, u"&[Pages]"},
    {2585, 43451, u"&[Date]"},
    {2586, 43452, u"&[Time]"},
    {2587, 43453, u"&[UserName]"},
    {2588, 43454, u"&[CompanyName]"},
    {2589, 43455, u"&[DocName]"},
    {2590, 43456, u"&[Map]"},
    {2410, 43457, u"&[LayerName]"},
    {2591, 43458, u"&[LayerDesc]"},
}};

// Only a mouse press reports the field; moving the focus by keyboard leaves the active field as it
// was. The message carries the control id, from which OnMessage works out the field number.
void FIELD_WND::mousePressEvent(QMouseEvent* event) {
  SendMessage(OwnerTargetOf(this), kMsgFieldActivated, static_cast<WPARAM>(ControlIdOf(this)), 0);
  QLineEdit::mousePressEvent(event);
}

CUSTOM_HDR_DLG::CUSTOM_HDR_DLG(const QString& caption, const HeaderFooter& record,
                               const QStringList& customPropertyNames, QWidget* parent)
    : QDialog(parent) {
  // The record, colour and font must be in place before Build, which reads all three.
  m_record.CopyFrom(record);
  m_textColour = record.textColour;
  m_font = record.font;
  setWindowTitle(caption);
  Build(customPropertyNames);
  // Matches the initial m_activeField of 0, so a code inserted before any click goes where the
  // caret is.
  m_fields[0]->setFocus();
}

// Runs while the child controls still exist; the QWidget base deletes them after this body.
CUSTOM_HDR_DLG::~CUSTOM_HDR_DLG() { DetachMessages(); }

void CUSTOM_HDR_DLG::Build(const QStringList& customPropertyNames) {
  auto* outer = new QVBoxLayout(this);

  auto* sections = new QGridLayout;
  for (int section = 0; section < 3; ++section) {
    sections->addWidget(new QLabel(LoadResourceString(kCustomFirstSectionLabel + section), this), 0, section);
    for (int line = 0; line < 3; ++line) {
      const int field = 3 * section + line;
      auto* edit = new FIELD_WND(this);
      SetControlId(edit, kFirstField + field);
      edit->setText(m_record.GetText(SlotOfField(field)));
      sections->addWidget(edit, 1 + line, section);
      m_fields[static_cast<std::size_t>(field)] = edit;
    }
  }
  outer->addLayout(sections);

  auto* codes = new QHBoxLayout;
  for (std::size_t i = 0; i < kCodeButtons.size(); ++i) {
    auto* button = new QPushButton(LoadResourceString(kCodeButtons[i].textId), this);
    // Push buttons in a dialog are auto-default, so one with the focus would take the Enter key
    // from the default button.
    button->setAutoDefault(false);
    SetControlId(button, kCodeButtons[i].id);
    const QString code = QString::fromUtf16(kCodeButtons[i].code);
    // The code is captured by value because the click comes long after this loop has ended.
    connect(button, &QPushButton::clicked, this, [this, code] { InsertIntoActiveField(code); });
    codes->addWidget(button);
    m_codeButtons[i] = button;
  }
  outer->addLayout(codes);

  auto* lower = new QHBoxLayout;
  outer->addLayout(lower);
  // The font and colour; the font panel takes over the places.
  // The panel puts its controls in place of these only once they stand in
  // the dialog's layout.
  auto* font = new QGridLayout;
  lower->addLayout(font);
  // Makes an empty widget that carries the control id of one font panel slot and so marks where
  // that control belongs.
  const auto place = [this](int slot) {
    auto* widget = new QWidget(this);
    SetControlId(widget, FontPanel::kDefaultControlIds[static_cast<std::size_t>(slot)]);
    return widget;
  };
  font->addWidget(new QLabel(LoadResourceString(kCustomFontText), this), 0, 0);
  font->addWidget(place(FontPanel::kNameSlot), 0, 1, 1, 2);
  font->addWidget(new QLabel(LoadResourceString(kCustomSizeText), this), 1, 0);
  font->addWidget(place(FontPanel::kSizeSlot), 1, 1);
  auto* styles = new QHBoxLayout;
  for (int slot = FontPanel::kBoldSlot; slot <= FontPanel::kStrikeOutSlot; ++slot) styles->addWidget(place(slot));
  font->addLayout(styles, 2, 1, 1, 2);
  m_colour = new PageColorButton(this);
  SetControlId(m_colour, kColourButton);
  m_colour->SetPaletteOnly();
  m_colour->ShowPaletteIndex(m_textColour);
  font->addWidget(new QLabel(LoadResourceString(kCustomColourText), this), 3, 0);
  font->addWidget(m_colour, 3, 1);
  m_fontPanel = new FontPanel(this);
  // The panel receives the address of m_font, the same member that accept copies into the record.
  m_fontPanel->SetLogFont(&m_font);
  m_fontPanel->AttachToDialog(this);
  // The tip ids run in the order of the kinds: kBold takes 43417, the next kind 43418. A kind for
  // which the panel has no button is skipped.
  for (int kind = FontToggleButton::kBold; kind <= FontToggleButton::kStrikeOut; ++kind)
    if (FontToggleButton* button = m_fontPanel->GetButton(kind))
      button->setToolTip(LoadResourceString(kCustomFirstStyleTip + kind - FontToggleButton::kBold));

  auto* location = new QGroupBox(LoadResourceString(kCustomLocationGroup), this);
  auto* locationBox = new QVBoxLayout(location);
  auto* locations = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(kCustomFirstLocationText + i), location);
    SetControlId(radio, kFirstLocationRadio + i);
    locations->addButton(radio, i);
    locationBox->addWidget(radio);
    m_locations[static_cast<std::size_t>(i)] = radio;
  }
  const int stored = m_record.location;
  // A stored location outside 0 to 2 selects the first button, and accept then writes 0 unless the
  // user picks another.
  m_locations[static_cast<std::size_t>(stored >= 0 && stored < 3 ? stored : 0)]->setChecked(true);
  lower->addWidget(location);

  auto* propertyBox = new QVBoxLayout;
  propertyBox->addWidget(new QLabel(LoadResourceString(kCustomPropertiesLabel), this));
  m_properties = new QListWidget(this);
  SetControlId(m_properties, kPropertyList);
  m_properties->addItems(customPropertyNames);
  propertyBox->addWidget(m_properties);
  m_add = new QPushButton(LoadResourceString(kCustomAddText), this);
  m_add->setAutoDefault(false);
  SetControlId(m_add, kAddButton);
  // With no property names there is nothing to add; otherwise the first row is made current so
  // that Add works at once.
  m_add->setEnabled(!customPropertyNames.isEmpty());
  if (!customPropertyNames.isEmpty()) m_properties->setCurrentRow(0);
  connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
  propertyBox->addWidget(m_add);
  lower->addLayout(propertyBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
}

// Finds the button by its control id, not by its position; null for an id that is not in the
// table.
QPushButton* CUSTOM_HDR_DLG::GetCodeButton(int id) const {
  for (std::size_t i = 0; i < kCodeButtons.size(); ++i)
    if (kCodeButtons[i].id == id) return m_codeButtons[i];
  return nullptr;
}

void CUSTOM_HDR_DLG::InsertIntoActiveField(const QString& text) {
  FIELD_WND* field = m_fields[static_cast<std::size_t>(m_activeField)];
  // Selected text is not replaced: it stays, behind the inserted text.
  const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
  QString contents = field->text();
  contents.insert(start, text);
  field->setText(contents);
  // setText moves the caret to the end, so it is set again. Inserting the 7 characters of &[Page]
  // at position 5 leaves it at 12.
  field->setCursorPosition(start + static_cast<int>(text.size()));
  // The click on the button may have taken the focus; giving it back lets the user type on.
  field->setFocus();
}

void CUSTOM_HDR_DLG::OnAdd() {
  const QListWidgetItem* item = m_properties->currentItem();
  if (!item) return;
  // A property named Client becomes &[Client], the same form as the built-in codes.
  InsertIntoActiveField(QStringLiteral("&[") + item->text() + u']');
}

// Gathers the controls into m_record before the base class closes the dialog, so the caller finds
// the finished record when exec returns.
void CUSTOM_HDR_DLG::accept() {
  m_record.textColour = m_textColour;
  m_record.font = m_font;
  for (int field = 0; field < kFieldCount; ++field)
    m_record.SetText(SlotOfField(field), m_fields[static_cast<std::size_t>(field)]->text());
  for (int i = 0; i < 3; ++i)
    if (m_locations[static_cast<std::size_t>(i)]->isChecked()) m_record.location = i;
  QDialog::accept();
}

// Returns 1 for a message it handles and 0 for others.
LRESULT CUSTOM_HDR_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  switch (id) {
    case kMsgFieldActivated: {
      // Ids 2574 to 2582 give fields 0 to 8; other ids leave the active field alone, which keeps
      // it a valid index into m_fields.
      const int field = static_cast<int>(wParam) - kFirstField;
      if (field >= 0 && field < kFieldCount) m_activeField = field;
      return 1;
    }
    case kMsgColorChosen:
      // The message brings a colour, but m_textColour holds a palette index; the button turns one
      // into the other.
      m_textColour = m_colour->TakePaletteChoice(static_cast<COLORREF>(wParam));
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
