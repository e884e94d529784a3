/*
 * Edits the border, effect, direction, vertical alignment and margin of an ObjectFormat that the
 * page points to but does not own. SetFormat supplies the format and OnLoad brings its values into
 * the controls. The line style combo and the spinners hold pointers into the format, while buttons
 * and colours are stored by the handlers here. User edits end in Changed, which repaints the
 * preview and reports the page as modified.
 */
#include "windows/view/box_border_page.h"

#include "engine/model/object_format.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/view/gradient_wnd.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QToolButton>

namespace vorrel {

namespace {
// Style values the page edits.
constexpr int kBorderLineColour = 2;
constexpr int kBorderShadowColour = 3;
constexpr int kBorderPenStyle = 4;
constexpr int kBorderLineWidth = 5;
constexpr int kBorderDepth = 6;
constexpr int kBorderShadow = 7;
constexpr int kBorderCascade = 8;
// Four style values in a row, 9 to 12, one for each arrow; the arrow's index is added to this one,
// so the order of the buttons must stay the same.
constexpr int kBorderFirstDirection = 9;  // left, up, right, down
constexpr QSize kBorderPreviewSize(220, 150);

// The ids count up from 41560 in this order, ending at 41579. A name put in between would shift
// the text of all those after it.
enum BorderTextId {
  kBorderBoxBorderText = 41560,
  kBorderStyleText,
  kBorderWeightText,
  kBorderColorText,
  kBorderEffectsText,
  kBorderNoneText,
  kBorderShadowText,
  kBorderCascadeText,
  kBorderDirectionText,
  kBorderLeftText,
  kBorderUpText,
  kBorderRightText,
  kBorderDownText,
  kBorderShadowColorText,
  kBorderDepthText,
  kBorderAlignmentText,
  kBorderTopText,
  kBorderCentreText,
  kBorderBottomText,
  kBorderMarginText,
};

// The pictures of the effect, direction and alignment buttons: a small box
// with the effect, an arrow, or text lines at the top, middle or bottom.
QIcon BorderPicture(int id) {
  constexpr int kSide = 24;
  QPixmap picture(kSide, kSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect box(4, 5, 14, 11);
  const QColor fill(255, 255, 160);
  const auto drawBox = [&](const QRect& r) {
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    painter.drawRect(r);
  };
  const auto drawArrow = [&](QPoint from, QPoint to) {
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(from, to);
    // The head takes a third of the arrow's length, and side is the same step turned by a quarter.
    // For the left arrow from (20, 12) to (4, 12), d is (-5, 0), so the head has its tip at x 4
    // and its base at x 9.
    const QPoint d = (to - from) / 3;
    const QPoint side(-d.y(), d.x());
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon{to, to - d + side / 2, to - d - side / 2});
  };
  switch (id) {
    case BoxBorderPage::kShadowRadio:
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(128, 128, 128));
      // The shadow goes first, so that the box covers all of it but the strip at the right and
      // below.
      painter.drawRect(box.translated(3, 3));
      drawBox(box);
      break;
    case BoxBorderPage::kCascadeRadio:
      // Drawn from back to front, each box two pixels further up and left, so the frontmost one is
      // whole.
      drawBox(box.translated(4, 4));
      drawBox(box.translated(2, 2));
      drawBox(box);
      break;
    case BoxBorderPage::kNoEffectRadio:
      drawBox(box);
      break;
    case BoxBorderPage::kLeftCheck:
      drawArrow({20, 12}, {4, 12});
      break;
    case BoxBorderPage::kUpCheck:
      drawArrow({12, 20}, {12, 4});
      break;
    case BoxBorderPage::kRightCheck:
      drawArrow({4, 12}, {20, 12});
      break;
    case BoxBorderPage::kDownCheck:
      drawArrow({12, 4}, {12, 20});
      break;
    default: {
      // Top, VCenter, Bottom: two text lines in a frame.
      painter.setPen(Qt::black);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(3, 3, 18, 18);
      // The upper line lies at 6, 10 or 14 and the lower one four pixels below it, so the lowest
      // pair, at 14 and 18, still fits in the frame that ends at 21. The three ids must follow
      // each other, and an id not handled above gets the bottom picture.
      const int first = id == BoxBorderPage::kVerticalTopRadio ? 6 : (id == BoxBorderPage::kVerticalTopRadio + 1 ? 10 : 14);
      painter.setPen(QPen(Qt::black, 2));
      painter.drawLine(6, first, 18, first);
      painter.drawLine(6, first + 4, 15, first + 4);
      break;
    }
  }
  return QIcon(picture);
}

QToolButton* BorderPictureButton(QWidget* page, int textId, int id) {
  auto* button = new QToolButton(page);
  button->setText(LoadResourceString(textId));
  // Only the icon is drawn on the button, so the tool tip is where the user can read its name.
  button->setToolTip(button->text());
  button->setIcon(BorderPicture(id));
  button->setIconSize(QSize(24, 24));
  button->setCheckable(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // GetButton finds the button by this id.
  SetControlId(button, id);
  return button;
}
}  // namespace

BoxBorderPage::BoxBorderPage(QWidget* parent) : PropertyPage(parent) {
  auto* grid = new QGridLayout(this);
  QGridLayout* border = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kBorderBoxBorderText), this), 0, 0);
  m_lineStyle = new LineStyleCombo(this);
  SetControlId(m_lineStyle, kLineStyleCombo);
  m_borderColor = new PageColorButton(this);
  SetControlId(m_borderColor, kBorderColorButton);
  m_spins[0] = new SPINER(kWeightSpin, nullptr, false, 8, 1, 1, this);
  border->addWidget(new QLabel(LoadResourceString(kBorderStyleText), this), 0, 0);
  border->addWidget(m_lineStyle, 0, 1);
  border->addWidget(new QLabel(LoadResourceString(kBorderWeightText), this), 1, 0);
  border->addWidget(m_spins[0], 1, 1);
  border->addWidget(new QLabel(LoadResourceString(kBorderColorText), this), 2, 0);
  border->addWidget(m_borderColor, 2, 1);

  QGridLayout* effects = AddFramedGroup(grid, new QGroupBox(LoadResourceString(kBorderEffectsText), this), 1, 0);
  auto* effectGroup = new QButtonGroup(this);
  const int effectTexts[3] = {kBorderNoneText, kBorderShadowText, kBorderCascadeText};
  const int effectIds[3] = {kNoEffectRadio, kShadowRadio, kCascadeRadio};
  for (int i = 0; i < 3; ++i) {
    m_effects[i] = BorderPictureButton(this, effectTexts[i], effectIds[i]);
    // The group id is the index in m_effects. It arrives in the click handler as the effect and
    // OnLoad uses the effect as an index, so the order here must agree with the effect constants.
    effectGroup->addButton(m_effects[i], i);
    effects->addWidget(m_effects[i], 0, i);
  }
  m_shadowColor = new PageColorButton(this);
  SetControlId(m_shadowColor, kShadowColorButton);
  m_spins[1] = new SPINER(kDepthSpin, nullptr, false, 8, 1, 1, this);
  effects->addWidget(new QLabel(LoadResourceString(kBorderShadowColorText), this), 1, 0);
  effects->addWidget(m_shadowColor, 1, 1, 1, 2);
  effects->addWidget(new QLabel(LoadResourceString(kBorderDepthText), this), 2, 0);
  effects->addWidget(m_spins[1], 2, 1, 1, 2);

  QGridLayout* directions =
      AddFramedGroup(grid, new QGroupBox(LoadResourceString(kBorderDirectionText), this), 2, 0);
  const int directionTexts[4] = {kBorderLeftText, kBorderUpText, kBorderRightText, kBorderDownText};
  const int directionIds[4] = {kLeftCheck, kUpCheck, kRightCheck, kDownCheck};
  for (int i = 0; i < 4; ++i) {
    m_directions[i] = BorderPictureButton(this, directionTexts[i], directionIds[i]);
    directions->addWidget(m_directions[i], 0, i);
    // The arrows are in no button group, so several can be on together. The clicked signal comes
    // from a click and not from setChecked, so OnLoad can set the buttons without storing or
    // reporting a change. The third arrow, i = 2, writes style value 11, right.
    connect(m_directions[i], &QAbstractButton::clicked, this, [this, i](bool on) {
      if (m_format) m_format->style[static_cast<std::size_t>(kBorderFirstDirection + i)] = on ? 1 : 0;
      Changed();
    });
  }

  QGridLayout* alignment =
      AddFramedGroup(grid, new QGroupBox(LoadResourceString(kBorderAlignmentText), this), 0, 1);
  auto* alignmentGroup = new QButtonGroup(this);
  const int alignmentTexts[3] = {kBorderTopText, kBorderCentreText, kBorderBottomText};
  for (int i = 0; i < 3; ++i) {
    m_alignments[i] = BorderPictureButton(this, alignmentTexts[i], kVerticalTopRadio + i);
    // The group id, 0 for top to 2 for bottom, is the very value stored as the vertical alignment.
    alignmentGroup->addButton(m_alignments[i], i);
    alignment->addWidget(m_alignments[i], 0, i);
  }
  m_spins[2] = new SPINER(kMarginSpin, nullptr, false, 99, 1, 1, this);
  alignment->addWidget(new QLabel(LoadResourceString(kBorderMarginText), this), 1, 0, 1, 2);
  alignment->addWidget(m_spins[2], 1, 2);
  for (SPINER* spin : m_spins) SetControlId(spin, spin->GetControlId());

  auto* sample = new QGroupBox(this);
  QGridLayout* preview = AddFramedGroup(grid, sample, 1, 1, 2, 1);
  m_preview = new GRADIENT_WND(this);
  m_preview->setFixedSize(kBorderPreviewSize);
  preview->addWidget(m_preview, 0, 0, Qt::AlignTop);
  m_preview->Create(QRect(QPoint(0, 0), kBorderPreviewSize));

  connect(effectGroup, &QButtonGroup::idClicked, this, [this](int effect) {
    m_effect = effect;
    if (m_format) {
      // Both flags are written on each click, so choosing one effect clears the other and choosing
      // none clears both.
      m_format->style[kBorderShadow] = effect == kShadowEffect ? 1 : 0;
      m_format->style[kBorderCascade] = effect == kCascadeEffect ? 1 : 0;
    }
    Changed();
  });
  connect(alignmentGroup, &QButtonGroup::idClicked, this, [this](int value) {
    if (m_format) m_format->text.verticalAlignment = value;
    Changed();
  });
}

BoxBorderPage::~BoxBorderPage() = default;

QIcon BoxBorderPage::Picture(int id) { return BorderPicture(id); }

void BoxBorderPage::SetFormat(ObjectFormat* format) {
  m_format = format;
  BindControls();
}

// Hands out addresses inside the format, so the format must outlive their use and a new one has to
// be bound again. With no format only the preview is told.
void BoxBorderPage::BindControls() {
  m_preview->SetFormat(m_format);
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // The last argument is true once the combo has entries, as this runs from SetFormat and again
  // from OnLoad.
  m_lineStyle->Init(&f.style[kBorderLineColour], &f.style[kBorderLineWidth], &f.style[kBorderPenStyle],
                    m_lineStyle->count() > 0);
  m_spins[0]->Bind(&f.style[kBorderLineWidth]);
  m_spins[1]->Bind(&f.style[kBorderDepth]);
  m_spins[2]->Bind(&f.text.margin);
}

// Null for an id that is not one of the page's spinners.
SPINER* BoxBorderPage::GetSpin(int id) const {
  for (SPINER* spin : m_spins)
    if (spin->GetControlId() == id) return spin;
  return nullptr;
}

// Null for other ids, which OnColorChanged relies on to turn them down.
PageColorButton* BoxBorderPage::GetColorButton(int id) const {
  if (id == kBorderColorButton) return m_borderColor;
  if (id == kShadowColorButton) return m_shadowColor;
  return nullptr;
}

QAbstractButton* BoxBorderPage::GetButton(int id) const {
  // Looks at direct children only: a button nested in another child widget is not found, and null
  // is returned.
  for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

// OnLoad puts values back right after this call, which works only if the spinners have handled the
// message by the time it returns.
void BoxBorderPage::RefreshSpinners() {
  for (SPINER* spin : m_spins) SendMessage(spin, kMsgSpinRedisplay);
}

void BoxBorderPage::OnLoad(DiagramObject* preview) {
  if (!m_format) return;
  ObjectFormat& f = *m_format;
  // Done at the first load only: the colours the format has then stay the buttons' defaults, which
  // the automatic choice later goes back to, even after other values are loaded.
  if (!m_initialised) {
    m_initialised = true;
    m_borderColor->SetDefaultColor(GetPaletteColor(f.style[kBorderLineColour]));
    m_shadowColor->SetDefaultColor(GetPaletteColor(f.style[kBorderShadowColour]));
    for (SPINER* spin : m_spins) spin->Initialize();
  }
  if (preview) m_preview->SetObject(preview);
  BindControls();
  // One button can be checked at a time, so cascade wins when both flags are set. The flags
  // themselves are left as they are until the user clicks an effect.
  m_effect = f.style[kBorderCascade] != 0 ? kCascadeEffect : (f.style[kBorderShadow] != 0 ? kShadowEffect : kNoEffect);
  m_effects[m_effect]->setChecked(true);
  for (int i = 0; i < 4; ++i)
    m_directions[i]->setChecked(f.style[static_cast<std::size_t>(kBorderFirstDirection + i)] != 0);
  const int vertical = f.text.verticalAlignment;
  // The value is an index into three buttons, so one outside 0 to 2 is skipped here and stays in
  // the format.
  if (vertical >= 0 && vertical < 3) m_alignments[vertical]->setChecked(true);
  m_borderColor->SetColor(GetPaletteColor(f.style[kBorderLineColour]));
  m_shadowColor->SetColor(GetPaletteColor(f.style[kBorderShadowColour]));
  // The pen style is stored as the combo's index, so the order of its entries is part of the
  // stored value.
  m_lineStyle->setCurrentIndex(f.style[kBorderPenStyle]);
  m_lineStyle->update();
  // The spinners show their values within range but store nothing: a value
  // out of range that the box has stays unless the user changes it.
  const ObjectFormat loaded = f;
  RefreshSpinners();
  // These three are the values the spinners are bound to, and so the ones a redisplay could
  // overwrite.
  f.style[kBorderLineWidth] = loaded.style[kBorderLineWidth];
  f.style[kBorderDepth] = loaded.style[kBorderDepth];
  f.text.margin = loaded.text.margin;
  m_preview->update();
}

void BoxBorderPage::EnablePage(bool enable) {
  PropertyPage::EnablePage(enable);
  m_preview->setVisible(enable);
}

bool BoxBorderPage::OnCopyFrom(const ObjectFormat* defaults) {
  if (!defaults || !m_format) return false;
  // Copies just what this page edits and leaves the rest of the format alone; 7 and 8 are shadow
  // and cascade, 9 to 12 the four directions. The buttons are not set here but take the new values
  // when OnLoad runs.
  for (const int value : {kBorderLineWidth, kBorderLineColour, 7, 8, 9, 10, 11, 12, kBorderShadowColour, kBorderDepth,
                          kBorderPenStyle})
    m_format->style[static_cast<std::size_t>(value)] = defaults->style[static_cast<std::size_t>(value)];
  m_format->text.verticalAlignment = defaults->text.verticalAlignment;
  m_format->text.margin = defaults->text.margin;
  return true;
}

// Called after the new value is in the format, since the preview is bound to that same format.
void BoxBorderPage::Changed() {
  m_preview->update();
  NotifyModified(true);
}

void BoxBorderPage::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button || !m_format) return;
  // Must come before the palette lookup: the automatic colour is a marker, while the style value
  // holds the palette index of a real colour.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  // Other button ids were turned down above, so whatever is not the border colour is the shadow
  // colour.
  const int value = buttonId == kBorderColorButton ? kBorderLineColour : kBorderShadowColour;
  m_format->style[static_cast<std::size_t>(value)] = GetPaletteIndex(colour);
  // The combo holds a pointer to the line colour, so a repaint is enough to bring it up to date.
  m_lineStyle->update();
  Changed();
}

LRESULT BoxBorderPage::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgColorChosen:
      // The message carries the colour in wParam and the id of the button in lParam.
      OnColorChanged(static_cast<COLORREF>(wParam), static_cast<int>(lParam));
      return 1;
    case kMsgSpinChanged:
      // The combo is bound to the line width too, so a new weight has to repaint it; depth and
      // margin do not concern it.
      if (static_cast<int>(wParam) == kWeightSpin) m_lineStyle->update();
      Changed();
      return 1;
    case kMsgLineStyleChosen:
      Changed();
      return 1;
    default:
      return PropertyPage::OnMessage(id, wParam, lParam);
  }
}

}  // namespace vorrel
