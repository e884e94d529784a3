/*
 * Edits the line, arrows and colours of a selected description label. The controls are bound to
 * fields inside one ObjectFormat, m_format, so most of them write their choice straight into it,
 * while colours and arrow size are stored by handlers here. Each edit posts kMsgSetModified, which
 * enables Apply. Apply compares m_format with the label, records an undo step, hands the
 * differences to the selected objects of the list and loads the label again. A target that is no
 * description label disables everything but Cancel.
 */
#include "view/ui/description_properties_dialog.h"

#include "controls/control_messages.h"
#include "controls/line_style_combo.h"
#include "controls/page_color_button.h"
#include "controls/spin_edit.h"
#include "controls/spiner.h"
#include "model/ui/arrow_style_combo.h"
#include "model/free_shape.h"
#include "model/object_list.h"
#include "platform/message_bus.h"
#include "platform/string_table.h"
#include "platform/view_window.h"
#include "util/palette.h"
#include "view/undo_step.h"
#include "view/view_controller.h"
#include "view/window_list.h"
#include "view/ui/line_page_buttons.h"
#include "view/ui/line_style_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kDescriptionCaption = 41905;
// The window's buttons share the texts of the line window's.
constexpr int kDescriptionOkText = 41899;
constexpr int kDescriptionCancelText = 41900;
constexpr int kDescriptionApplyText = 41901;
// The colour popups' "Automatic"; without a "More Colors" entry they offer
// palette colours only.
constexpr int kDescriptionAutomaticText = 40620;
// Style values of the label's leader line.
constexpr int kDescriptionEndArrow = 1;
constexpr int kDescriptionLineColour = 2;
constexpr int kDescriptionArrowFill = 3;
constexpr int kDescriptionPen = 4;
constexpr int kDescriptionWeight = 5;
constexpr int kDescriptionArrowSize = 6;

// Null and objects of other kinds give false; the kind is compared first, so the cast is tried
// only on free shapes.
bool IsDescriptionLabel(DiagramObject* object) {
  const auto* shape = object && object->GetKind() == kFreeShapeKind ? dynamic_cast<FreeShape*>(object) : nullptr;
  return shape && shape->IsDescriptionLabel();
}

}  // namespace

DescriptionPropertiesDialog::DescriptionPropertiesDialog(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_style(new LineStyleCombo(this)),
      m_weight(new SPINER(kWeightSpin, nullptr, true, 8, 1, 1, this)),
      m_lineColor(new PageColorButton(this)),
      m_arrowColor(new PageColorButton(this)),
      m_startArrow(new ArrowStyleCombo(this)),
      m_endArrow(new ArrowStyleCombo(this)),
      m_sizes(new QButtonGroup(this)),
      m_ok(AddButton(kDescriptionOkText, kOkButton)),
      m_cancel(AddButton(kDescriptionCancelText, kCancelButton)),
      m_apply(AddButton(kDescriptionApplyText, kApplyButton)) {
  setWindowTitle(LoadResourceString(kDescriptionCaption));
  SetControlId(m_style, kStyleCombo);
  SetControlId(m_weight, kWeightSpin);
  SetControlId(m_weight->GetEdit(), kWeightEdit);
  SetControlId(m_lineColor, kLineColorButton);
  SetControlId(m_arrowColor, kArrowColorButton);
  SetControlId(m_startArrow, kStartArrowCombo);
  SetControlId(m_endArrow, kEndArrowCombo);
  for (PageColorButton* button : {m_lineColor, m_arrowColor})
    button->SetTexts(LoadResourceString(kDescriptionAutomaticText), QString());
  m_lineColor->setToolTip(LoadResourceString(LineStylePage::kLineColorButtonText));
  m_arrowColor->setToolTip(LoadResourceString(LineStylePage::kArrowColorButtonText));

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  // The control spans columns 1 to 3, which the three size buttons share out among themselves in
  // row 6.
  const auto addRow = [this, grid](int row, int textId, QWidget* control) {
    grid->addWidget(new QLabel(LoadResourceString(textId), this), row, 0);
    grid->addWidget(control, row, 1, 1, 3);
  };
  addRow(0, LineStylePage::kLineStyleText, m_style);
  addRow(1, LineStylePage::kLineWeightText, m_weight);
  addRow(2, LineStylePage::kLineColorText, m_lineColor);
  grid->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineArrowsText), this), 3, 0, 1, 4);
  addRow(4, LineStylePage::kLineStartText, m_startArrow);
  addRow(5, LineStylePage::kLineEndText, m_endArrow);
  grid->addWidget(new QLabel(LoadResourceString(LineStylePage::kLineSizeText), this), 6, 0);
  // One index serves as text offset, control id offset, group id and stored arrow size: the third
  // button has i = 2, sits in column 3 and stores 2.
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(LoadResourceString(LineStylePage::kLineSmallText + i), this);
    SetControlId(radio, kSmallRadio + i);
    m_sizes->addButton(radio, i);
    grid->addWidget(radio, 6, 1 + i);
  }
  addRow(7, LineStylePage::kLineArrowFillText, m_arrowColor);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_ok, m_cancel, m_apply}) buttons->addWidget(button);
  layout->addLayout(buttons);

  m_format.Reset();
  ObjectFormat& f = m_format;
  // From here on the controls hold addresses inside m_format. It must stay the same object and be
  // refilled in place, as Reload does.
  m_weight->Bind(&f.style[kDescriptionWeight]);
  m_style->Init(&f.style[kDescriptionLineColour], &f.style[kDescriptionWeight], &f.style[kDescriptionPen]);
  // The start arrow's style is kept in the box part of the format, unlike the end arrow's, which
  // is a style value. Both combos share the fill and line colours, so one colour change affects
  // the two.
  m_startArrow->Init(&f.box[kBoxPartFormatByte], &f.style[kDescriptionArrowFill], &f.style[kDescriptionLineColour],
                     false);
  m_endArrow->Init(&f.style[kDescriptionEndArrow], &f.style[kDescriptionArrowFill], &f.style[kDescriptionLineColour],
                   false);

  // idClicked comes only from the user's clicks, as does activated below. Reload can therefore
  // check a button or set up a combo without marking the format as changed.
  connect(m_sizes, &QButtonGroup::idClicked, this, [this](int index) {
    m_size = index;
    m_format.style[kDescriptionArrowSize] = index;
    Changed();
  });
  for (ArrowStyleCombo* combo : {m_startArrow, m_endArrow})
    connect(combo, &QComboBox::activated, this, [this] { Changed(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
  connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });

  RememberPlace(kRectKey, true);
  m_weight->Initialize();
  // No label is chosen yet, so the window starts with Cancel alone enabled.
  EnableControls(false);
  m_apply->setEnabled(false);
}

DescriptionPropertiesDialog::~DescriptionPropertiesDialog() { DetachMessages(); }

QPushButton* DescriptionPropertiesDialog::GetButton(int id) const {
  for (QPushButton* button : {m_ok, m_cancel, m_apply})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

// Null for other ids, which OnColorChanged relies on to ignore messages from unknown buttons.
PageColorButton* DescriptionPropertiesDialog::GetColorButton(int id) const {
  if (id == kLineColorButton) return m_lineColor;
  if (id == kArrowColorButton) return m_arrowColor;
  return nullptr;
}

ArrowStyleCombo* DescriptionPropertiesDialog::GetArrowCombo(int id) const {
  if (id == kStartArrowCombo) return m_startArrow;
  if (id == kEndArrowCombo) return m_endArrow;
  return nullptr;
}

QAbstractButton* DescriptionPropertiesDialog::GetSizeButton(int index) const { return m_sizes->button(index); }

void DescriptionPropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

// EnableControls also enables Apply along with the other children. The message posted at the end
// takes that back, as a freshly loaded label has no edits.
void DescriptionPropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  m_current = IsDescriptionLabel(object) ? object : nullptr;
  EnableControls(m_current != nullptr);
  if (m_current) Reload();
  PostMessage(this, kMsgSetModified, 0);
}

// Only direct children are switched; Qt disables the widgets inside them along with their parents.
// Cancel is left out, so the window can be closed at any time.
void DescriptionPropertiesDialog::EnableControls(bool enable) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel) child->setEnabled(enable);
}

// Brings the controls in line with the current label. The format is filled first, because the
// combos, the size buttons and the colours below all read from it.
void DescriptionPropertiesDialog::Reload() {
  m_format.Reset();
  if (m_current) m_format.CopyFrom(m_current);
  ObjectFormat& f = m_format;
  m_style->Init(&f.style[kDescriptionLineColour], &f.style[kDescriptionWeight], &f.style[kDescriptionPen], true);
  m_startArrow->Init(&f.box[kBoxPartFormatByte], &f.style[kDescriptionArrowFill], &f.style[kDescriptionLineColour],
                     true);
  m_endArrow->Init(&f.style[kDescriptionEndArrow], &f.style[kDescriptionArrowFill], &f.style[kDescriptionLineColour],
                   true);
  m_size = f.style[kDescriptionArrowSize];
  CheckGroupButton(m_sizes, m_size);
  const COLORREF line = GetPaletteColor(f.style[kDescriptionLineColour]);
  const COLORREF arrow = GetPaletteColor(f.style[kDescriptionArrowFill]);
  m_lineColor->SetColor(line);
  // The loaded colour also becomes the button's default, so choosing "Automatic" later returns to
  // the colour the label had when it was loaded.
  m_lineColor->SetDefaultColor(line);
  m_arrowColor->SetColor(arrow);
  m_arrowColor->SetDefaultColor(arrow);
  // The spinner shows the weight within range but stores nothing.
  const qint32 weight = f.style[kDescriptionWeight];
  SendMessage(m_weight, kMsgSpinRedisplay);
  f.style[kDescriptionWeight] = weight;
  for (QWidget* combo : {static_cast<QWidget*>(m_style), static_cast<QWidget*>(m_startArrow),
                         static_cast<QWidget*>(m_endArrow)})
    combo->update();
}

void DescriptionPropertiesDialog::Changed() { PostMessage(this, kMsgSetModified, 1); }

// The format stores palette indexes, not colours. The chosen colour is turned into an index and
// the button shows the colour of that index, so it displays what will be applied. The combos are
// repainted because their fields include these colours.
void DescriptionPropertiesDialog::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button || !m_current) return;
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  const int index = GetPaletteIndex(colour);
  // Any id other than the line colour's must be the arrow's here, as GetColorButton has already
  // turned the rest away.
  m_format.style[buttonId == kLineColorButton ? kDescriptionLineColour : kDescriptionArrowFill] = index;
  button->SetColor(GetPaletteColor(index));
  for (QWidget* combo : {static_cast<QWidget*>(m_style), static_cast<QWidget*>(m_startArrow),
                         static_cast<QWidget*>(m_endArrow)})
    combo->update();
  Changed();
}

void DescriptionPropertiesDialog::OnApply() {
  if (m_current) {
    ObjectFormat changes;
    changes.Reset();
    changes.CopyFrom(m_current);
    // Starts from the label's own format and ends as what m_format changes in it. If only the
    // weight went from 1 to 3, the weight is the one value passed to the other selected objects.
    changes.Diff(m_format);
    ObjectList* list = m_current->GetOwnerList();
    ViewController* controller = m_current->GetViewController();
    // A step of its own, so that Undo takes the change back and the
    // document counts as changed.
    if (controller) controller->RecordUndo(kUndoFreeBoxProperty, -1, list, 0, 0, -1, QString());
    if (list) list->ApplyFormatToSelected(changes);
    if (ViewWindow* view = controller ? controller->GetViewWnd() : nullptr)
      view->InvalidateRect(kWholeViewRect, true);
    // Reads the label back, so that the controls show what it really took and the colour defaults
    // move on to the applied colours.
    Reload();
  }
  PostMessage(this, kMsgSetModified, 0);
}

// Edits are applied only while Apply is enabled, so an OK without changes adds no undo step.
void DescriptionPropertiesDialog::OnOK() {
  if (m_apply->isEnabled()) OnApply();
  close();
}

LRESULT DescriptionPropertiesDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // Without a label Apply stays off, even if a late message reports an edit after the
      // selection has moved on.
      m_apply->setEnabled(wParam != 0 && m_current);
      return 1;
    case kMsgColorChosen:
      // The message carries the colour in wParam and the id of the button that sent it in lParam.
      OnColorChanged(static_cast<COLORREF>(wParam), static_cast<int>(lParam));
      return 1;
    case kMsgSpinChanged:
      // The spinner has stored the new weight in the shared format already; the style combo reads
      // the same field and needs repainting to show it.
      m_style->update();
      Changed();
      return 1;
    case kMsgLineStyleChosen:
      Changed();
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

// Registers only a way to build the window; the dialog is created when the list calls the factory
// with an owner.
void RegisterDescriptionPropertiesWindow(WindowList& list) {
  list.RegisterFactory(kDescriptionPropertiesWindow,
                       [](MessageTarget* owner) { return new DescriptionPropertiesDialog(owner); });
}

}  // namespace vorrel
