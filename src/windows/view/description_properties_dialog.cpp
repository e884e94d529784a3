/*
 * Runs the tool window that edits the leader line of a selected description label. OnTargetChanged
 * keeps the target in m_current if it is such a label, and Reload copies its format into the
 * snapshot m_format, to which the line and arrow controls are bound. Edits change the snapshot and
 * post kMsgSetModified, which switches the Apply button. OnApply works out the changes against the
 * label, records an undo step, applies them to the selection and reloads. Without a label the
 * controls except Cancel are disabled.
 */
#include "windows/view/description_properties_dialog.h"

#include "engine/model/free_shape.h"
#include "engine/model/object_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/util/palette.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/view/line_page_buttons.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

// A null object gives false. The kind is checked before the cast, so objects of other kinds are
// turned down without one.
bool IsDescriptionLabel(DiagramObject* object) {
  const auto* shape = object && object->GetKind() == kFreeShapeKind ? dynamic_cast<FreeShape*>(object) : nullptr;
  return shape && shape->IsDescriptionLabel();
}

}  // namespace

DescriptionPropertiesDialog::DescriptionPropertiesDialog(MessageTarget* owner)
    : ToolWindowDialog(owner), LineArrowControls(this, true) {
  CreateArrowCombos();
  m_ok = AddButton(kDescriptionOkText, kOkButton);
  m_cancel = AddButton(kDescriptionCancelText, kCancelButton);
  m_apply = AddButton(kDescriptionApplyText, kApplyButton);
  setWindowTitle(LoadResourceString(kDescriptionCaption));
  for (PageColorButton* button : {m_lineColor, m_arrowColor})
    button->SetTexts(LoadResourceString(kDescriptionAutomaticText), QString());

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  AddLineRows(grid, 0, 3);
  grid->addWidget(new QLabel(LoadResourceString(kLineArrowsText), this), 3, 0, 1, 4);
  AddArrowRows(grid, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_ok, m_cancel, m_apply}) buttons->addWidget(button);
  layout->addLayout(buttons);

  m_format.Reset();
  // Binds the controls to the freshly reset snapshot, so they have valid addresses to work on
  // before a label is selected.
  BindToFormat(false);

  // The button's id is the arrow size value itself, the same number that Reload uses to press the
  // right button.
  connect(m_sizes, &QButtonGroup::idClicked, this, [this](int index) {
    m_size = index;
    m_format.style[kDescriptionArrowSize] = index;
    Changed();
  });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
  connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });

  RememberPlace(kRectKey, true);
  m_weight->Initialize();
  EnableControls(false);
  m_apply->setEnabled(false);
}

DescriptionPropertiesDialog::~DescriptionPropertiesDialog() { DetachMessages(); }

QPushButton* DescriptionPropertiesDialog::GetButton(int id) const {
  for (QPushButton* button : {m_ok, m_cancel, m_apply})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

void DescriptionPropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void DescriptionPropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  m_current = IsDescriptionLabel(object) ? object : nullptr;
  EnableControls(m_current != nullptr);
  if (m_current) Reload();
  // EnableControls has just enabled Apply together with the other children; this message switches
  // it off again, as nothing has been edited yet.
  PostMessage(this, kMsgSetModified, 0);
}

// Cancel is left out so that the window can be closed while no label is selected.
void DescriptionPropertiesDialog::EnableControls(bool enable) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel) child->setEnabled(enable);
}

void DescriptionPropertiesDialog::Reload() {
  // Reset first, so that nothing of the label shown before remains in the snapshot.
  m_format.Reset();
  if (m_current) m_format.CopyFrom(m_current);
  BindToFormat(true);
  ObjectFormat& f = m_format;
  m_size = f.style[kDescriptionArrowSize];
  CheckGroupButton(m_sizes, m_size);
  const COLORREF line = GetPaletteColor(f.style[kDescriptionLineColour]);
  const COLORREF arrow = GetPaletteColor(f.style[kDescriptionArrowFill]);
  m_lineColor->SetColor(line);
  // The default colour is what "Automatic" falls back to in OnColorChanged, so that choice returns
  // to the colour the label had at the last reload. After Apply, the newly applied colour takes
  // that role.
  m_lineColor->SetDefaultColor(line);
  m_arrowColor->SetColor(arrow);
  m_arrowColor->SetDefaultColor(arrow);
  RedisplayWeight(f.style[kDescriptionWeight]);
  RedrawLineCombos();
}

// The addresses point into m_format, a member that stays in place, so Reload can refill it without
// leaving the controls with stale pointers.
void DescriptionPropertiesDialog::BindToFormat(bool itemsPresent) {
  ObjectFormat& f = m_format;
  BindLineControls(&f.style[kDescriptionLineColour], &f.style[kDescriptionWeight], &f.style[kDescriptionPen],
                   &f.box[kBoxPartFormatByte], &f.style[kDescriptionEndArrow], &f.style[kDescriptionArrowFill],
                   itemsPresent);
}

void DescriptionPropertiesDialog::Changed() { PostMessage(this, kMsgSetModified, 1); }

void DescriptionPropertiesDialog::OnColorChanged(COLORREF colour, int buttonId) {
  PageColorButton* button = GetColorButton(buttonId);
  if (!button || !m_current) return;
  // The automatic colour is a marker and not a real colour, so it is replaced before the palette
  // lookup.
  if (colour == kAutomaticColor) colour = button->GetDefaultColor();
  const int index = GetPaletteIndex(colour);
  m_format.style[buttonId == kLineColorButton ? kDescriptionLineColour : kDescriptionArrowFill] = index;
  // The colour is read back from the palette, so the button shows what the stored index stands for
  // and not the colour as it was picked.
  button->SetColor(GetPaletteColor(index));
  RedrawLineCombos();
  Changed();
}

void DescriptionPropertiesDialog::OnApply() {
  if (m_current) {
    ObjectFormat changes;
    // Starts from the label's present format, read anew and not taken from the last reload, and is
    // then compared with the edited snapshot.
    changes.Reset();
    changes.CopyFrom(m_current);
    changes.Diff(m_format);
    ObjectList* list = m_current->GetOwnerList();
    ViewController* controller = m_current->GetViewController();
    // A step of its own, so that Undo takes the change back and the
    // document counts as changed.
    if (controller) controller->RecordUndo(kUndoFreeBoxProperty, -1, list, 0, 0, -1, QString());
    // Goes to the selected objects of the label's list and not just to m_current. It has to follow
    // the undo record, which needs the state before the change.
    if (list) list->ApplyFormatToSelected(changes);
    if (ViewWindow* view = controller ? controller->GetViewWnd() : nullptr)
      view->InvalidateRect(kWholeViewRect, true);
    // Reads the label again, so the snapshot and the default colours match what was really
    // applied.
    Reload();
  }
  PostMessage(this, kMsgSetModified, 0);
}

void DescriptionPropertiesDialog::OnOK() {
  // The state of the Apply button serves as the record of pending edits: if it is off, OK just
  // closes the window and adds no undo step.
  if (m_apply->isEnabled()) OnApply();
  close();
}

LRESULT DescriptionPropertiesDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // m_current is checked too, because the message is posted and the label may have been
      // deselected before it arrives.
      m_apply->setEnabled(wParam != 0 && m_current);
      return 1;
    default:
      if (RouteControlMessage(id, wParam, lParam)) return 1;
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

// Registers how the window is made and makes none yet; the factory builds a dialog for the owner
// it is given.
void RegisterDescriptionPropertiesWindow(WindowList& list) {
  list.RegisterFactory(kDescriptionPropertiesWindow,
                       [](MessageTarget* owner) { return new DescriptionPropertiesDialog(owner); });
}

}  // namespace vorrel
