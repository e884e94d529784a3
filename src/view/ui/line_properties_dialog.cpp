/*
 * Edits the connector line that is current in the selection through three tabbed pages that share
 * one snapshot, m_format. A selection change sets the target, and OnTargetChanged then enables the
 * window and loads the snapshot and pages from the line. Edits stay in the snapshot until
 * ApplyChanges works out what differs from the line and writes that to the selected objects of its
 * list. The Apply button's enabled state doubles as the record of pending edits and is driven by
 * kMsgSetModified.
 */
#include "view/ui/line_properties_dialog.h"

#include "controls/control_messages.h"
#include "controls/property_page.h"
#include "lines/connector_line.h"
#include "model/default_object_formats.h"
#include "model/object_list.h"
#include "platform/message_bus.h"
#include "platform/string_table.h"
#include "platform/view_window.h"
#include "util/help_topic.h"
#include "view/undo_step.h"
#include "view/view_controller.h"
#include "view/window_list.h"
#include "view/ui/connection_points_page.h"
#include "view/ui/line_style_page.h"
#include "view/ui/line_text_page.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// The gap after the first tab's id is taken by the other two tabs, 41897 and 41898, which the
// constructor reaches by adding the tab index.
enum LinePropertiesTextId {
  kLinePropertiesCaption = 41895,
  kLinePropertiesFirstTab = 41896,  // Line Style, Line Text, Connection Points
  kLinePropertiesOkText = 41899,
  kLinePropertiesCancelText,
  kLinePropertiesApplyText,
  kLinePropertiesGetDefaultsText,
};
// Help topics of the three tabs, then of the window.
constexpr int kLinePropertiesFirstTabHelp = 284;
constexpr int kLinePropertiesHelp = 287;

// The connection values: a change of any of them needs a new layout.
constexpr int kLayoutValues[] = {kLineIncomingSide,   kLineOutgoingSide,    kLineRouteDirection,
                                 kLineRouteScheme,    kLineIncomingPosition, kLineOutgoingPosition};

}  // namespace

LinePropertiesDialog::LinePropertiesDialog(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_stylePage(new LineStylePage(this)),
      m_textPage(new LineTextPage(this)),
      m_connectionPage(new ConnectionPointsPage(this)),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedLayout),
      m_ok(AddButton(kLinePropertiesOkText, kOkButton)),
      m_cancel(AddButton(kLinePropertiesCancelText, kCancelButton)),
      m_apply(AddButton(kLinePropertiesApplyText, kApplyButton)),
      m_getDefaults(AddButton(kLinePropertiesGetDefaultsText, kGetDefaultsButton)) {
  setWindowTitle(LoadResourceString(kLinePropertiesCaption));
  m_format.Reset();
  // With one snapshot behind all pages, Apply also writes edits made on tabs that are now hidden.
  m_stylePage->SetFormat(&m_format);
  m_textPage->SetFormat(&m_format);
  m_connectionPage->SetFormat(&m_format);
  // The order must match the tab captions and help topics, since one index serves the tab bar, the
  // stack, this array and the topic number.
  m_pages = {m_stylePage, m_textPage, m_connectionPage};

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  for (int i = 0; i < kTabCount; ++i) {
    m_tabs->addTab(LoadResourceString(kLinePropertiesFirstTab + i));
    m_stack->addWidget(m_pages[static_cast<std::size_t>(i)]);
  }
  layout->addLayout(m_stack);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_getDefaults}) buttons->addWidget(button);
  layout->addLayout(buttons);

  // Connected after the tabs are added, because adding the first tab makes it current and emits
  // currentChanged while the stack is still empty.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { SetCurrentTab(tab); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });
  connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
  connect(m_getDefaults, &QPushButton::clicked, this, [this] { OnGetDefaults(); });

  RememberPlace(kRectKey, true);
  m_stack->setCurrentIndex(m_currentTab);
  EnableWindow(false);
  m_apply->setEnabled(false);
}

LinePropertiesDialog::~LinePropertiesDialog() { DetachMessages(); }

QPushButton* LinePropertiesDialog::GetButton(int id) const {
  for (QPushButton* button : {m_ok, m_cancel, m_apply, m_getDefaults})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

void LinePropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void LinePropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  // Any other kind of object gives null, which leaves the window disabled and Apply without
  // effect.
  auto* line = object && object->GetKind() == kConnectorLineKind ? dynamic_cast<ConnectorLine*>(object) : nullptr;
  m_current = line;
  EnableWindow(false);
  if (line) {
    EnableWindow(true);
    // Follows the general enable so that the routing controls get the last word. A goto line is
    // tested first, so it gets goto routing even if it also closes a loop.
    m_connectionPage->EnableRoutingControls(line->IsGotoLine()    ? ConnectionPointsPage::kGotoRouting
                                            : line->ClosesLoop() ? ConnectionPointsPage::kLoopRouting
                                                                 : ConnectionPointsPage::kNoRouting);
    LoadPages();
  }
  // EnableWindow(true) has enabled Apply along with the other buttons; this message turns it off
  // again, as nothing has been edited yet.
  PostMessage(this, kMsgSetModified, 0);
}

void LinePropertiesDialog::EnableWindow(bool enable) {
  for (PropertyPage* page : m_pages) page->EnablePage(enable);
  // Cancel stays enabled so that the window can be closed without a line. The pages are skipped
  // because EnablePage has already dealt with them.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel && !qobject_cast<PropertyPage*>(child)) child->setEnabled(enable);
}

// Replaces the whole snapshot, so edits not yet applied are lost. Both callers make sure that
// m_current is set.
void LinePropertiesDialog::LoadPages() {
  m_format.Reset();
  m_format.CopyFrom(m_current);
  for (PropertyPage* page : m_pages) page->Load(m_current);
}

void LinePropertiesDialog::SetCurrentTab(int tab) {
  if (tab < 0 || tab >= kTabCount) return;
  // Stored before the tab bar is moved, because setCurrentIndex emits currentChanged and enters
  // this method again. The inner call finds the bar already on the tab and goes no deeper.
  m_currentTab = tab;
  if (m_tabs->currentIndex() != tab) m_tabs->setCurrentIndex(tab);
  m_stack->setCurrentIndex(tab);
}

void LinePropertiesDialog::ApplyChanges() {
  if (!m_current) return;
  ObjectFormat changes;
  changes.Reset();
  changes.CopyFrom(m_current);
  // Values equal to the line's own become kUnchanged, so the other selected lines keep theirs. If
  // the weight alone was edited, only the weight is passed on, no layout value is set and a
  // repaint is enough.
  changes.Diff(m_format);
  bool relayout = false;
  for (const int value : kLayoutValues)
    if (changes.line[static_cast<std::size_t>(value)] != ObjectFormat::kUnchanged) relayout = true;
  ObjectList* list = m_current->GetOwnerList();
  ViewController* controller = m_current->GetViewController();
  // Recorded before the list is touched, so that the undo step can hold the old state. A change
  // that needs a new layout gets the wider kind of step.
  if (controller)
    controller->RecordUndo(relayout ? kUndoLinePropertyAll : kUndoLineProperty, -1, list, 0, 0, -1, QString());
  if (list) list->ApplyFormatToSelected(changes);
  if (controller && relayout) {
    controller->RelayoutAndRedraw(nullptr);
    // The layout keeps the lines its boxes still imply; one it dropped is
    // shown no more.
    if (list && !list->Find(m_current)) {
      // Returning here keeps LoadPages from reading a line that the list no longer holds.
      SetTarget(nullptr);
      return;
    }
  }
  if (ViewWindow* view = controller ? controller->GetViewWnd() : nullptr) view->InvalidateRect(kWholeViewRect, true);
  // Reads back what the line now holds, so the next Apply compares against the applied state.
  LoadPages();
}

void LinePropertiesDialog::OnApply() {
  ApplyChanges();
  PostMessage(this, kMsgSetModified, 0);
}

void LinePropertiesDialog::OnOK() {
  // Without pending edits OK just closes and adds no undo step.
  if (m_apply->isEnabled()) ApplyChanges();
  close();
}

// Fills the snapshot for the visible tab alone and reloads that page to show it. The line itself
// changes only with a later Apply or OK, which the posted message makes possible.
void LinePropertiesDialog::OnGetDefaults() {
  auto* line = dynamic_cast<ConnectorLine*>(m_current);
  if (!line) return;
  const ObjectFormat defaults = line->IsGotoLine() ? DefaultGotoLineFormat() : DefaultLineFormat();
  PropertyPage* page = m_pages[static_cast<std::size_t>(m_currentTab)];
  page->CopyFrom(&defaults);
  page->Load(nullptr);
  PostMessage(this, kMsgSetModified, 1);
}

LRESULT LinePropertiesDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // The line is checked as well, since a posted message may arrive after the selection has
      // moved to something else.
      m_apply->setEnabled(wParam != 0 && m_current);
      return 1;
    case kMsgHelpRequest:
      // The tabs give topics 284, 285 and 286; an index outside them falls back to 287.
      ShowHelpTopic(m_currentTab >= 0 && m_currentTab < kTabCount ? kLinePropertiesFirstTabHelp + m_currentTab
                                                                  : kLinePropertiesHelp);
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

void RegisterLinePropertiesWindow(WindowList& list) {
  list.RegisterFactory(kLinePropertiesWindow, [](MessageTarget* owner) { return new LinePropertiesDialog(owner); });
}

}  // namespace vorrel
