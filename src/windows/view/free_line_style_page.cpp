/*
 * Connects the shared line and arrow controls to a format snapshot owned by the window. SetFormat
 * must supply the snapshot before OnLoad, which binds the controls to its fields and shows their
 * values. User changes then go into the snapshot and are reported through Changed. Copying
 * defaults and comparing snapshots both run over the same two lists of value indexes, so the two
 * operations agree on what the page edits.
 */
#include "windows/view/free_line_style_page.h"

#include "engine/model/object_format.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>

namespace vorrel {

namespace {
// Style values of a free line's snapshot.
constexpr int kFreeLineArrowFill = 0;
constexpr int kFreeLineColour = 2;
constexpr int kFreeLinePen = 4;
constexpr int kFreeLineWeight = 5;
constexpr int kFreeLineGroupText = 41849;  // "Line"
// The values the page edits.
constexpr int kFreeLineStyleValues[] = {kFreeLineWeight, kFreeLinePen, kFreeLineColour, kFreeLineArrowFill};
// Indexes into the line array, whereas the list above indexes the style array; a value put in the
// wrong list would read an unrelated field.
constexpr int kFreeLineLineValues[] = {kLineStartArrow, kLineEndArrow, kLineArrowSize};

// An index outside the palette shows, and is stored as, the first entry.
void ClampPaletteIndex(qint32& index) {
  if (index < 0 || index >= kPaletteSize) index = 0;
}
}  // namespace

FreeLineStylePage::FreeLineStylePage(QWidget* parent) : PropertyPage(parent), LineArrowControls(this, false) {
  // The arrow combos are null until this call, and AddArrowRows below places them in the grid.
  CreateArrowCombos();
  m_weight->SetWindowText(QStringLiteral("1,8,1"));
  for (PageColorButton* button : {m_lineColor, m_arrowColor}) button->SetPaletteOnly();

  auto* grid = new QGridLayout(this);
  AddLineRows(AddFramedGroup(grid, new QGroupBox(LoadResourceString(kFreeLineGroupText), this), 0, 0), 0, 1);
  AddArrowRows(AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineArrowsText), this), 0, 1), 0, 2);

  // idClicked comes from a user's click, not from setChecked, so loading a snapshot does not mark
  // it as modified. The button ids 0 to 2 are stored directly as the arrow size.
  connect(m_sizes, &QButtonGroup::idClicked, this, [this](int index) {
    if (m_format) m_format->line[kLineArrowSize] = index;
    Changed();
  });
}

FreeLineStylePage::~FreeLineStylePage() = default;

void FreeLineStylePage::OnLoad(DiagramObject*) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // Both indexes are brought into range before the palette lookups below use them.
  ClampPaletteIndex(f.style[kFreeLineColour]);
  ClampPaletteIndex(f.style[kFreeLineArrowFill]);
  // m_initialised is false on the first load and true afterwards, so later loads keep the items
  // the combos already hold.
  BindLineControls(&f.style[kFreeLineColour], &f.style[kFreeLineWeight], &f.style[kFreeLinePen],
                   &f.line[kLineStartArrow], &f.line[kLineEndArrow], &f.style[kFreeLineArrowFill], m_initialised);
  m_lineColor->SetColor(GetPaletteColor(f.style[kFreeLineColour]));
  m_arrowColor->SetColor(GetPaletteColor(f.style[kFreeLineArrowFill]));
  // "Automatic" stands for the colour the line had when it was loaded.
  m_lineColor->SetDefaultColor(m_lineColor->GetColor());
  m_arrowColor->SetDefaultColor(m_arrowColor->GetColor());
  // Runs once, after BindLineControls has given the spinner its weight.
  if (!m_initialised) {
    m_initialised = true;
    m_weight->Initialize();
  }
  const int size = f.line[kLineArrowSize];
  // An exclusive group refuses to uncheck its checked button. With exclusivity off, a size outside
  // 0 to 2 leaves no radio checked instead of keeping the previous line's choice.
  m_sizes->setExclusive(false);
  for (QAbstractButton* radio : m_sizes->buttons()) radio->setChecked(m_sizes->id(radio) == size);
  m_sizes->setExclusive(true);
  RedrawLineCombos();
  RefreshSpinners();
}

void FreeLineStylePage::RefreshSpinners() {
  if (!m_format) return;
  RedisplayWeight(m_format->style[kFreeLineWeight]);
}

void FreeLineStylePage::TakeTypedWeight() {
  // The returned value is dropped; the call is made for its effect on the bound weight.
  if (m_weight->GetEdit()->isModified()) m_weight->GetValue();
}

// Copies the seven listed values and leaves the rest of the snapshot, such as the line's kind,
// untouched. Without a source or a snapshot it changes nothing and returns false.
bool FreeLineStylePage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  for (const int value : kFreeLineStyleValues)
    m_format->style[static_cast<std::size_t>(value)] = defaults->style[static_cast<std::size_t>(value)];
  for (const int value : kFreeLineLineValues)
    m_format->line[static_cast<std::size_t>(value)] = defaults->line[static_cast<std::size_t>(value)];
  return true;
}

bool FreeLineStylePage::EditedValuesDiffer(const ObjectFormat& a, const ObjectFormat& b) {
  for (const int value : kFreeLineStyleValues)
    if (a.style[static_cast<std::size_t>(value)] != b.style[static_cast<std::size_t>(value)]) return true;
  for (const int value : kFreeLineLineValues)
    if (a.line[static_cast<std::size_t>(value)] != b.line[static_cast<std::size_t>(value)]) return true;
  return false;
}

void FreeLineStylePage::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button || !m_format) return;
  // Automatic is a marker, not a real colour, so it is replaced by the button's default before the
  // palette index is looked up.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  // GetColorButton has already turned away other ids, so an id that is not the line colour's
  // belongs to the arrow fill.
  m_format->style[buttonId == kLineColorButton ? kFreeLineColour : kFreeLineArrowFill] = GetPaletteIndex(colour);
  button->SetColor(colour);
  RedrawLineCombos();
  Changed();
}

LRESULT FreeLineStylePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  // Control notifications are tried first; whatever they do not claim goes on to the base page.
  if (RouteControlMessage(id, wParam, lParam)) return 1;
  return PropertyPage::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
