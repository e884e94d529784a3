/*
 * Edits two default line records side by side, automatic lines in m_formats[0] and GOTO lines in
 * m_formats[1]. The three pages point at the copy m_lineType selects. A radio click goes to
 * SetLineType, which takes the typed value into the old copy, rebinds the pages, shows or hides
 * the routing controls and reloads. On OK the base's accept() calls StoreDefaults for both copies.
 */
#include "windows/app/default_line_properties_dialog.h"

#include "engine/model/default_object_formats.h"
#include "engine/platform/string_table.h"
#include "windows/view/connection_points_page.h"
#include "windows/view/line_style_page.h"
#include "windows/view/line_text_page.h"
#include "windows/widgets/control_messages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace vorrel {

namespace {
// The ids count up from the caption, so Automatic is 43603 and GoTo 43604. The constructor adds
// the line type to the former, so these two must stay adjacent and in this order.
enum DefaultLineTextId {
  kDefaultLineCaption = 43601,  // "Default Line Properties"
  kDefaultLineTypeGroup,        // "Line Type"
  kDefaultLineAutomatic,        // "Automatic"
  kDefaultLineGoto,             // "GoTo"
};
constexpr int kDefaultLineFirstTab = 41896;  // Line Style, Line Text, Connection Points
// Help topics of the three tabs, then of the window.
constexpr int kDefaultLineFirstTabHelp = 284;
constexpr int kDefaultLineHelp = 287;
}  // namespace

DefaultLinePropertiesDialog::DefaultLinePropertiesDialog(QWidget* parent)
    : DefaultFormatSheet(kDefaultLineCaption, kRectKey, kDefaultLineHelp, parent),
      m_formats{DefaultLineFormat(), DefaultGotoLineFormat()},
      m_stylePage(new LineStylePage),
      m_textPage(new LineTextPage),
      m_connectionPage(new ConnectionPointsPage) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  auto* typeBox = new QGroupBox(LoadResourceString(kDefaultLineTypeGroup), this);
  auto* typeRow = new QHBoxLayout(typeBox);
  auto* types = new QButtonGroup(this);
  // Indexed by line type, not in order of control number: type 0 gets 2535 and type 1 gets 2532.
  const int radioIds[2] = {kAutomaticRadio, kGotoRadio};
  for (int type = kAutomaticLine; type <= kGotoLine; ++type) {
    auto* radio = new QRadioButton(LoadResourceString(kDefaultLineAutomatic + type), typeBox);
    SetControlId(radio, radioIds[type]);
    // The type doubles as the button's id in the group, which is what idClicked hands to
    // SetLineType.
    types->addButton(radio, type);
    typeRow->addWidget(radio);
    m_typeRadios[static_cast<std::size_t>(type)] = radio;
  }
  m_typeRadios[0]->setChecked(true);
  GetColumn().insertWidget(0, typeBox);
  connect(types, &QButtonGroup::idClicked, this, [this](int type) { SetLineType(type); });

  BindPages();
  int tab = 0;
  for (PropertyPage* page : std::initializer_list<PropertyPage*>{m_stylePage, m_textPage, m_connectionPage}) {
    // Text and topic step together: the third tab gets 41898 and 286.
    AddPage(page, kDefaultLineFirstTab + tab, kDefaultLineFirstTabHelp + tab);
    ++tab;
  }
  // Every routing control is the user's to set while it is shown.
  m_connectionPage->EnableRoutingControls(ConnectionPointsPage::kGotoRouting);
  // Ends in LoadPages, so the constructor needs no load of its own, and hides the routing controls
  // for the starting type.
  SetLineType(kAutomaticLine);
}

DefaultLinePropertiesDialog::~DefaultLinePropertiesDialog() = default;

void DefaultLinePropertiesDialog::BindPages() {
  ObjectFormat* format = &m_formats[static_cast<std::size_t>(m_lineType)];
  m_stylePage->SetFormat(format);
  m_textPage->SetFormat(format);
  m_connectionPage->SetFormat(format);
}

void DefaultLinePropertiesDialog::SetLineType(int type) {
  // Comes before m_lineType changes, while the pages still point at the copy the typed value
  // belongs to.
  TakeTypedValues();
  // Whatever is not kGotoLine becomes automatic, which keeps m_lineType at 0 or 1 as an index into
  // both arrays.
  m_lineType = type == kGotoLine ? kGotoLine : kAutomaticLine;
  // setChecked does not emit idClicked, so this cannot call the method again, and the exclusive
  // group clears the other radio.
  if (!m_typeRadios[static_cast<std::size_t>(m_lineType)]->isChecked())
    m_typeRadios[static_cast<std::size_t>(m_lineType)]->setChecked(true);
  BindPages();
  m_connectionPage->ShowRoutingControls(m_lineType == kGotoLine);
  LoadPages();
}

void DefaultLinePropertiesDialog::StoreDefaults() {
  DefaultLineFormat() = m_formats[0];
  DefaultGotoLineFormat() = m_formats[1];
}

}  // namespace vorrel
