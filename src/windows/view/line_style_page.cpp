/*
 * Edits a line's type, pen, weight, colours, corners, hops and arrows directly in the snapshot
 * given to SetFormat. Some controls are bound to addresses inside that snapshot, while the three
 * button groups go through click handlers that store a value and then call Changed. OnLoad brings
 * the controls in step with the snapshot, and OnCopyFrom changes the snapshot alone, so OnLoad has
 * to follow it. SetFormat must come first: without a snapshot, loading and copying do nothing.
 */
#include "windows/view/line_style_page.h"

#include "engine/model/color_resolution.h"
#include "engine/model/object_format.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/model/crossing_style_combo.h"
#include "windows/view/line_page_buttons.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace vorrel {

namespace {

// Style values of the page.
constexpr int kStyleArrowFill = 0;
constexpr int kStyleLineColour = 2;
constexpr int kStylePen = 4;
constexpr int kStyleWeight = 5;
constexpr int kStyleLineRed = 17;
constexpr int kStyleArrowRed = 29;

enum LineStylePageTextId {
  kLineStyleTypeText = 41840,
  kLineStyleRightAngledText,
  kLineStyleSlantedText,
  kLineStyleCurvedText,
  kLineStyleCornersText,
  kLineStyleStraightCornerText,
  kLineStyleArchedCornerText,
  kLineStyleSlantedCornerText,
  kLineStyleCrossingText,
  kLineStyleLineText,
};

// Spreads a colour over three consecutive values, red first: RGB(10, 20, 30) with firstValue 17
// stores 10 in value 17, 20 in 18 and 30 in 19.
void StoreRgb(ObjectFormat& format, int firstValue, COLORREF colour) {
  format.style[static_cast<std::size_t>(firstValue)] = GetRValue(colour);
  format.style[static_cast<std::size_t>(firstValue + 1)] = GetGValue(colour);
  format.style[static_cast<std::size_t>(firstValue + 2)] = GetBValue(colour);
}

}  // namespace

LineStylePage::LineStylePage(QWidget* parent)
    : PropertyPage(parent),
      LineArrowControls(this, true),
      m_crossing(new CrossingStyleCombo(this)),
      m_types(new QButtonGroup(this)),
      m_corners(new QButtonGroup(this)) {
  CreateArrowCombos();
  SetControlId(m_crossing, kCrossingCombo);

  auto* grid = new QGridLayout(this);
  QGridLayout* type = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineStyleTypeText), this), 0, 0);
  const int typeTexts[kTypeCount] = {kLineStyleRightAngledText, kLineStyleSlantedText, kLineStyleCurvedText, 0};
  const int typePictures[kTypeCount] = {kPictureRightAngled, kPictureSlanted, kPictureCurved, kPictureReversedCurve};
  for (int i = 0; i < kTypeCount; ++i)
    type->addWidget(AddLinePictureButton(this, m_types, i, typeTexts[i], kFirstTypeButton + i, typePictures[i]), 0, i);

  AddLineRows(AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineStyleLineText), this), 1, 0), 0, 1);

  QGridLayout* corners = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineStyleCornersText), this), 0, 1);
  const int cornerTexts[3] = {kLineStyleStraightCornerText, kLineStyleArchedCornerText, kLineStyleSlantedCornerText};
  const int cornerPictures[3] = {kPictureSquareCorner, kPictureArchedCorner, kPictureSlantedCorner};
  for (int i = 0; i < 3; ++i)
    corners->addWidget(AddLinePictureButton(this, m_corners, i, cornerTexts[i], kFirstCornerButton + i, cornerPictures[i]),
                       0, i);
  corners->addWidget(new QLabel(LoadResourceString(kLineStyleCrossingText), this), 1, 0, 1, 2);
  corners->addWidget(m_crossing, 1, 2);

  AddArrowRows(AddFramedGroup(grid, new QGroupBox(LoadResourceString(kLineArrowsText), this), 1, 1), 0, 2);

  connect(m_types, &QButtonGroup::idClicked, this, [this](int index) {
    m_type = index;
    // The button index is not the stored type: index 2 stores 3. Corners and sizes store the index
    // itself.
    if (m_format) m_format->line[kLineKind] = kTypeValues[index];
    Changed();
  });
  connect(m_corners, &QButtonGroup::idClicked, this, [this](int index) {
    m_corner = index;
    if (m_format) m_format->line[kLineCorners] = index;
    Changed();
  });
  connect(m_sizes, &QButtonGroup::idClicked, this, [this](int index) {
    m_size = index;
    if (m_format) m_format->line[kLineArrowSize] = index;
    Changed();
  });
  // The combo keeps its bound value itself.
  connect(m_crossing, &QComboBox::activated, this, [this] { Changed(); });
}

LineStylePage::~LineStylePage() = default;

void LineStylePage::SetFormat(ObjectFormat* format) {
  m_format = format;
  Bind(true);
}

// Hands out addresses of fields in the snapshot, which must therefore outlive the controls' use of
// them. The flag goes to BindLineControls negated but to the crossing combo as it is. SetFormat
// binds with refill set, OnLoad without it.
void LineStylePage::Bind(bool refill) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  BindLineControls(&f.style[kStyleLineColour], &f.style[kStyleWeight], &f.style[kStylePen], &f.line[kLineStartArrow],
                   &f.line[kLineEndArrow], &f.style[kStyleArrowFill], !refill);
  m_crossing->Init(&f.line[kLineJumpStyle], &f.style[kStyleLineColour], refill);
}

// The palette index kPaletteBlack means that the custom colour counts instead of the palette.
// kStyleLineColor, passed to GetCustomColor, is a different name from this page's
// kStyleLineColour, the position of the index among the style values.
COLORREF LineStylePage::LineColorOf(const ObjectFormat& format) {
  return format.style[kStyleLineColour] == kPaletteBlack ? GetCustomColor(format, kStyleLineColor)
                                                          : GetPaletteColor(format.style[kStyleLineColour]);
}

COLORREF LineStylePage::ArrowColorOf(const ObjectFormat& format) {
  // The arrow fill's own index tells whether its custom colour is in use.
  return format.style[kStyleArrowFill] == kPaletteBlack ? GetCustomColor(format, kSecondFillColorKind)
                                                         : GetPaletteColor(format.style[kStyleArrowFill]);
}

void LineStylePage::SetColorButtons() {
  m_lineColor->SetColor(LineColorOf(*m_format));
  m_arrowColor->SetColor(ArrowColorOf(*m_format));
}

void LineStylePage::RedrawCombos() {
  RedrawLineCombos();
  m_crossing->update();
}

void LineStylePage::OnLoad(DiagramObject*) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // The spinner shows the weight within range but stores nothing: a weight
  // out of range stays unless the user changes it.
  const qint32 weight = f.style[kStyleWeight];
  Bind(false);
  SetColorButtons();
  // Runs on the first load only, and after SetColorButtons, because the defaults are read back
  // from the colours the buttons have just been given.
  if (!m_initialised) {
    // "Automatic" stands for the colour the line had when the page opened.
    m_initialised = true;
    m_lineColor->SetDefaultColor(m_lineColor->GetColor());
    m_arrowColor->SetDefaultColor(m_arrowColor->GetColor());
    m_weight->Initialize();
  }
  m_size = f.line[kLineArrowSize];
  m_corner = f.line[kLineCorners];
  const auto type = std::find(std::begin(kTypeValues), std::end(kTypeValues), f.line[kLineKind]);
  // A stored 3 gives index 2. A value no button offers, such as 2, gives -1: no button is checked,
  // and the snapshot keeps the value until the user picks a type.
  m_type = type == std::end(kTypeValues) ? -1 : static_cast<int>(type - std::begin(kTypeValues));
  CheckGroupButton(m_sizes, m_size);
  CheckGroupButton(m_corners, m_corner);
  CheckGroupButton(m_types, m_type);
  RedrawCombos();
  RefreshSpinners();
  // Has to stay after the binding and RefreshSpinners, so that whatever they may store in the
  // weight is overwritten with the value saved above.
  f.style[kStyleWeight] = weight;
}

void LineStylePage::RefreshSpinners() {
  if (!m_format) return;
  RedisplayWeight(m_format->style[kStyleWeight]);
}

bool LineStylePage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  for (const int value : {kStyleWeight, kStylePen, kStyleLineColour, kStyleArrowFill})
    m_format->style[static_cast<std::size_t>(value)] = defaults->style[static_cast<std::size_t>(value)];
  for (const int value : {kLineStartArrow, kLineEndArrow, kLineJumpStyle, kLineArrowSize, kLineKind, kLineCorners})
    m_format->line[static_cast<std::size_t>(value)] = defaults->line[static_cast<std::size_t>(value)];
  return true;
}

void LineStylePage::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button || !m_format) return;
  // Automatic is replaced before anything is stored, so the index and the red, green and blue come
  // from a real colour.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  const bool line = buttonId == kLineColorButton;
  m_format->style[line ? kStyleLineColour : kStyleArrowFill] = GetPaletteIndex(colour);
  // Index and components are stored together, because LineColorOf and ArrowColorOf turn to the
  // custom colour when the index is kPaletteBlack. The crossing combo is bound to the line's
  // index, hence the redraw below.
  StoreRgb(*m_format, line ? kStyleLineRed : kStyleArrowRed, colour);
  button->SetColor(colour);
  RedrawCombos();
  Changed();
}

QAbstractButton* LineStylePage::GetTypeButton(int index) const { return m_types->button(index); }
QAbstractButton* LineStylePage::GetCornerButton(int index) const { return m_corners->button(index); }

LRESULT LineStylePage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (RouteControlMessage(id, wParam, lParam)) return 1;
  return PropertyPage::OnMessage(id, wParam, lParam);
}

}  // namespace vorrel
