/*
 * Edits the selected box through four tabbed pages. Shape, fill and border pages share one
 * ObjectFormat, while the content page works on the box and its display list. A change of target
 * copies the box's format into the shared one and reloads the pages. Apply compares that copy with
 * the box, records an undo step and passes only the differences to the selected objects of the
 * list. Whether Apply is enabled follows the kMsgSetModified messages, which the dialog also posts
 * to itself.
 */
#include "view/ui/box_properties_dialog.h"

#include "controls/control_messages.h"
#include "controls/property_page.h"
#include "model/box.h"
#include "model/box_list.h"
#include "model/default_formats.h"
#include "platform/message_bus.h"
#include "platform/string_table.h"
#include "platform/view_window.h"
#include "util/help_topic.h"
#include "view/undo_step.h"
#include "view/view_controller.h"
#include "view/window_list.h"
#include "view/ui/box_border_page.h"
#include "view/ui/box_content_page.h"
#include "view/ui/box_fill_dlg.h"
#include "view/ui/box_shape_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorrel {

namespace {
enum BoxPropertiesTextId {
  kBoxPropertiesCaption = 41530,
  kBoxPropertiesFirstTab = 41531,  // Shape, Fill, Effects, Content
  kBoxPropertiesOkText = 41535,
  kBoxPropertiesCancelText,
  kBoxPropertiesApplyText,
  kBoxPropertiesGetDefaultsText,
};
// Help topics of the four tabs, then of the window.
constexpr int kBoxPropertiesFirstTabHelp = 277;
constexpr int kBoxPropertiesHelp = 281;

}  // namespace

BoxPropertiesDialog::BoxPropertiesDialog(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_shapePage(new BoxShapePage(this)),
      m_fillPage(new BOX_FILL_DLG(this)),
      m_borderPage(new BoxBorderPage(this)),
      m_contentPage(new BoxContentPage(this)),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedLayout),
      m_ok(AddButton(kBoxPropertiesOkText, kOkButton)),
      m_cancel(AddButton(kBoxPropertiesCancelText, kCancelButton)),
      m_apply(AddButton(kBoxPropertiesApplyText, kApplyButton)),
      m_getDefaults(AddButton(kBoxPropertiesGetDefaultsText, kGetDefaultsButton)) {
  setWindowTitle(LoadResourceString(kBoxPropertiesCaption));
  m_format.Reset();
  // The pages keep a pointer to the one m_format, so it has to be refilled in place; LoadPages
  // does so and then has the pages load again.
  m_shapePage->SetFormat(&m_format);
  m_fillPage->SetFormat(&m_format);
  m_borderPage->SetFormat(&m_format);
  // The order must match the tab numbers: the tab index picks the page here, its layer in the
  // stack, its caption and its help topic.
  m_pages = {m_shapePage, m_fillPage, m_borderPage, m_contentPage};

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  for (int i = 0; i < kTabCount; ++i) {
    // The four captions use the ids 41531 to 41534, directly below the OK text at 41535, so a
    // fifth tab would need the ids rearranged.
    m_tabs->addTab(LoadResourceString(kBoxPropertiesFirstTab + i));
    m_stack->addWidget(m_pages[static_cast<std::size_t>(i)]);
  }
  layout->addLayout(m_stack);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_getDefaults}) buttons->addWidget(button);
  layout->addLayout(buttons);

  // Connected after the tabs are in place: QTabBar emits currentChanged when its first tab is
  // added, which would run SetCurrentTab while the stack is still empty.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { SetCurrentTab(tab); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
  connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
  connect(m_getDefaults, &QPushButton::clicked, this, [this] { OnGetDefaults(); });

  RememberPlace(kRectKey);
  ShowCurrentPage();
  m_apply->setEnabled(false);
}

BoxPropertiesDialog::~BoxPropertiesDialog() { DetachMessages(); }

DiagramObject* BoxPropertiesDialog::GetCurrentObject() const { return m_current; }

QPushButton* BoxPropertiesDialog::GetButton(int id) const {
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_getDefaults})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

void BoxPropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

// Objects other than boxes count as no target: the pages stay disabled and keep their old values.
// Enabling the pages also enables Apply, since it is a child like the others, so the message
// posted at the end switches it off again.
void BoxPropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  m_current = object && object->GetKind() == kBoxKind ? object : nullptr;
  EnablePages(false);
  if (m_current) {
    EnablePages(true);
    LoadPages();
    RefreshFillAndEffects();
  }
  PostMessage(this, kMsgSetModified, 0);
}

// Cancel is skipped, so the window can be closed without a box. Get Defaults also depends on the
// tab, because the content page has no default format to fetch.
void BoxPropertiesDialog::EnablePages(bool enable) {
  for (PropertyPage* page : m_pages) page->EnablePage(enable);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == m_cancel) continue;
    if (child == m_getDefaults) {
      child->setEnabled(enable && m_currentTab != kContentTab);
      continue;
    }
    child->setEnabled(enable);
  }
}

// Resetting first clears what the previous box left in the shared format. The content page gets
// its box and list before the loop, because Load shows what was set.
void BoxPropertiesDialog::LoadPages() {
  m_format.Reset();
  m_format.CopyFrom(m_current);
  auto* box = dynamic_cast<Box*>(m_current);
  m_contentPage->SetBox(box);
  m_contentPage->SetDisplayList(box ? box->GetDisplayList() : BoxDisplayList());
  for (PropertyPage* page : m_pages) page->Load(nullptr);
}

// Runs after the general enabling or an Apply, as the colour button and pattern list of a solid
// fill and the border page need enabling once more.
void BoxPropertiesDialog::RefreshFillAndEffects() {
  if (m_fillPage->GetFillKind() == BOX_FILL_DLG::kSolidFill) {
    m_fillPage->GetControl(BOX_FILL_DLG::kSolidColorButton)->setEnabled(true);
    m_fillPage->GetControl(BOX_FILL_DLG::kPatternCombo)->setEnabled(true);
  }
  m_borderPage->EnablePage(true);
}

// Moving the tab bar emits currentChanged and so calls this method again. The nested call finds
// the bar already on the tab and stops there, as m_currentTab was set beforehand.
void BoxPropertiesDialog::SetCurrentTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  m_currentTab = tab;
  if (m_tabs->currentIndex() != tab) m_tabs->setCurrentIndex(tab);
  ShowCurrentPage();
}

void BoxPropertiesDialog::ShowCurrentPage() {
  m_stack->setCurrentIndex(m_currentTab);
  m_getDefaults->setEnabled(m_current && m_currentTab != kContentTab);
}

// The order matters: the difference is taken while the box still has its old format, the undo step
// is recorded before any box changes, and layout follows once format and content are both applied.
void BoxPropertiesDialog::ApplyChanges() {
  m_contentPage->WriteDisplayList(m_displayList);
  if (!m_current) return;
  ObjectFormat changes;
  changes.Reset();
  changes.CopyFrom(m_current);
  // Read before Diff, while the value is still the box's own; afterwards a field that was not
  // edited holds kUnchanged and the old setting is lost.
  const bool growWasOff = changes.box[kBoxPartGrowToText] == 0;
  changes.Diff(m_format);
  ObjectList* list = m_current->GetOwnerList();
  ViewController* controller = m_current->GetViewController();
  if (controller) controller->RecordUndo(kUndoBoxProperty, -1, list, 0, 0, -1, QString());
  if (list) list->ApplyFormatToSelected(changes);
  // The content goes to the boxes only when the Content page was changed:
  // an Apply of another page leaves every box's content as it is.
  if (auto* boxes = dynamic_cast<BoxList*>(list); boxes && m_contentPage->IsChanged())
    boxes->ApplyDisplayList(m_displayList, BoxContentPage::ApplyToAllBoxes() ? 1 : 0);
  // Only edits that can alter a box's size need a new layout. Turning growing to text on, from 0
  // to 1, counts; turning it off does not, nor does a new fill colour.
  const bool resized = changes.halfSize.cx != ObjectFormat::kUnchanged ||
                       changes.box[kBoxPartShapeCode] != ObjectFormat::kUnchanged ||
                       (growWasOff && changes.box[kBoxPartGrowToText] == 1);
  if (resized && controller) {
    controller->RelayoutAndRedraw(nullptr);
    // The layout may have given the box another size, so the pages are loaded again from the box.
    LoadPages();
  }
  if (ViewWindow* view = controller ? controller->GetViewWnd() : nullptr) view->InvalidateRect(kWholeViewRect, true);
}

void BoxPropertiesDialog::OnApply() {
  ApplyChanges();
  if (m_current) RefreshFillAndEffects();
  PostMessage(this, kMsgSetModified, 0);
}

// An enabled Apply button stands for pending edits; without them OK closes without recording an
// undo step.
void BoxPropertiesDialog::OnOK() {
  if (m_apply->isEnabled()) OnApply();
  close();
}

// Fills only the current page with the defaults for the box's type, taking type 0 when there is no
// box format. The box itself stays as it is until Apply, which the posted message enables.
void BoxPropertiesDialog::OnGetDefaults() {
  if (!m_current || m_currentTab == kContentTab) return;
  const BoxFormat* format = m_current->GetBoxFormat();
  const int index = DefaultFormats::GetFormatIndex(format ? format->GetBoxType() : 0);
  const ObjectFormat defaults = GetDefaultFormats().GetFormat(index);
  PropertyPage* page = m_pages[static_cast<std::size_t>(m_currentTab)];
  page->CopyFrom(&defaults);
  page->Load(nullptr);
  PostMessage(this, kMsgSetModified, 1);
}

LRESULT BoxPropertiesDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      m_apply->setEnabled(wParam != 0 && m_current);
      return 1;
    case kMsgHelpRequest:
      // Tabs 0 to 3 lead to the topics 277 to 280, so tab 2 opens 279; the window's own topic,
      // 281, serves when no tab is valid.
      ShowHelpTopic(m_currentTab >= 0 && m_currentTab < kTabCount ? kBoxPropertiesFirstTabHelp + m_currentTab
                                                                   : kBoxPropertiesHelp);
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

void RegisterBoxPropertiesWindow(WindowList& list) {
  list.RegisterFactory(kBoxPropertiesWindow, [](MessageTarget* owner) { return new BoxPropertiesDialog(owner); });
}

}  // namespace vorrel
