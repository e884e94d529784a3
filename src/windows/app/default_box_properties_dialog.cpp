/*
 * Copies the default box snapshots into m_formats when it opens and edits those copies until OK.
 * The three pages point at one element of the array, the one m_boxType names. Choosing another
 * kind takes the value still being typed into the old copy, then rebinds and reloads the pages,
 * and that order has to hold. The base's accept() calls StoreDefaults, which writes the whole
 * array back.
 */
#include "windows/app/default_box_properties_dialog.h"

#include "engine/platform/string_table.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/box_shape_page.h"
#include "windows/widgets/control_messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kDefaultBoxCaption = 43605;    // "Default Box Properties"
constexpr int kDefaultBoxTypeGroup = 43606;  // "Box Type"
constexpr int kDefaultBoxFirstTab = 41531;   // Shape, Fill, Effects
// Help topics of the three tabs, then of the window.
constexpr int kDefaultBoxFirstTabHelp = 277;
constexpr int kDefaultBoxHelp = 281;
// The names of the kinds of box, in snapshot order.
constexpr int kBoxTypeTexts[kDefaultFormatCount] = {6351, 6352, 6353, 6360, 6354, 6355, 6361, 6362, 6538, 6539};
}  // namespace

DefaultBoxPropertiesDialog::DefaultBoxPropertiesDialog(QWidget* parent)
    : DefaultFormatSheet(kDefaultBoxCaption, kRectKey, kDefaultBoxHelp, parent),
      m_boxTypes(new QComboBox(this)),
      m_shapePage(new BoxShapePage),
      m_fillPage(new BOX_FILL_DLG),
      m_borderPage(new BoxBorderPage) {
  setObjectName(QStringLiteral("dialog%1").arg(kResourceId));
  for (int i = 0; i < kDefaultFormatCount; ++i)
    m_formats[static_cast<std::size_t>(i)] = GetDefaultFormats().GetFormat(i);
  auto* typeBox = new QGroupBox(LoadResourceString(kDefaultBoxTypeGroup), this);
  auto* typeRow = new QHBoxLayout(typeBox);
  SetControlId(m_boxTypes, kBoxTypeCombo);
  FillBoxTypes(*m_boxTypes);
  m_boxTypes->setCurrentIndex(0);
  typeRow->addWidget(m_boxTypes);
  GetColumn().insertWidget(0, typeBox);
  // The activated signal comes from the user's choice and not from setCurrentIndex, so OnBoxType
  // can move the list without calling itself.
  connect(m_boxTypes, &QComboBox::activated, this, [this](int n) { OnBoxType(n); });

  // LoadPages asks each page to show its bound record, so the binding has to come first.
  BindPages();
  AddPage(m_shapePage, kDefaultBoxFirstTab, kDefaultBoxFirstTabHelp);
  AddPage(m_fillPage, kDefaultBoxFirstTab + 1, kDefaultBoxFirstTabHelp + 1);
  AddPage(m_borderPage, kDefaultBoxFirstTab + 2, kDefaultBoxFirstTabHelp + 2);
  LoadPages();
}

DefaultBoxPropertiesDialog::~DefaultBoxPropertiesDialog() = default;

void DefaultBoxPropertiesDialog::FillBoxTypes(QComboBox& combo) {
  combo.clear();
  for (const int text : kBoxTypeTexts) combo.addItem(LoadResourceString(text));
}

ObjectFormat& DefaultBoxPropertiesDialog::GetFormat(int boxType) {
  // An index outside the array falls back to the first snapshot: -1 and 10 both give m_formats[0].
  return m_formats[static_cast<std::size_t>(boxType >= 0 && boxType < kDefaultFormatCount ? boxType : 0)];
}

void DefaultBoxPropertiesDialog::BindPages() {
  // The pages keep a pointer into m_formats, which is a fixed array of the dialog and so does not
  // move while they live.
  ObjectFormat* format = &GetFormat(m_boxType);
  m_shapePage->SetFormat(format);
  m_fillPage->SetFormat(format);
  m_borderPage->SetFormat(format);
}

void DefaultBoxPropertiesDialog::OnBoxType(int n) {
  if (n < 0 || n >= kDefaultFormatCount) return;
  // Must run while the pages are still bound to the old copy, or the typed value would land in the
  // new kind's snapshot.
  TakeTypedValues();
  m_boxType = n;
  if (m_boxTypes->currentIndex() != n) m_boxTypes->setCurrentIndex(n);
  BindPages();
  LoadPages();
}

void DefaultBoxPropertiesDialog::StoreDefaults() {
  for (int i = 0; i < kDefaultFormatCount; ++i)
    GetDefaultFormats().GetFormat(i) = m_formats[static_cast<std::size_t>(i)];
}

}  // namespace vorrel
