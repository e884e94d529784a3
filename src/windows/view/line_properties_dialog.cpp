/*
 * Carries one line's properties between the diagram and three pages that all edit the same
 * m_format through a pointer. A new selection becomes the target, OnTargetChanged keeps it in
 * m_current if it is a connector line, and LoadPages copies its values to the snapshot before the
 * pages read them. ApplyChanges runs the other way: it compares the snapshot with the line,
 * records undo, writes the differences and then reloads from the line.
 */
#include "windows/view/line_properties_dialog.h"

#include "engine/model/connector_line.h"
#include "engine/model/default_object_formats.h"
#include "engine/model/object_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/view/connection_points_page.h"
#include "windows/view/line_style_page.h"
#include "windows/view/line_text_page.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/property_page.h"

#include <QPushButton>

namespace vorrel {

namespace {
enum LinePropertiesTextId {
  kLinePropertiesCaption = 41895,
  kLinePropertiesFirstTab = 41896,  // Line Style, Line Text, Connection Points
  kLinePropertiesOkText = 41899,    // then Cancel, Apply, Get Defaults
};
// Help topics of the three tabs, then of the window.
constexpr int kLinePropertiesFirstTabHelp = 284;
constexpr int kLinePropertiesHelp = 287;

// The connection values: a change of any of them needs a new layout.
constexpr int kLayoutValues[] = {kLineIncomingSide,   kLineOutgoingSide,    kLineRouteDirection,
                                 kLineRouteScheme,    kLineIncomingPosition, kLineOutgoingPosition};

}  // namespace

LinePropertiesDialog::LinePropertiesDialog(MessageTarget* owner)
    : TabbedPropertyWindow(owner, {kLinePropertiesCaption, kLinePropertiesFirstTab, kLinePropertiesOkText,
                                   kLinePropertiesFirstTabHelp, kLinePropertiesHelp}),
      m_stylePage(new LineStylePage(this)),
      m_textPage(new LineTextPage(this)),
      m_connectionPage(new ConnectionPointsPage(this)) {
  // The snapshot is reset before the pages get its address, because the style page binds its
  // controls to fields of m_format as soon as SetFormat runs.
  m_format.Reset();
  m_stylePage->SetFormat(&m_format);
  m_textPage->SetFormat(&m_format);
  m_connectionPage->SetFormat(&m_format);
  AddPages({m_stylePage, m_textPage, m_connectionPage});
  RememberPlace(kRectKey, true);
  EnableWindow(false);
}

LinePropertiesDialog::~LinePropertiesDialog() { DetachMessages(); }

void LinePropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void LinePropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  auto* line = object && object->GetKind() == kConnectorLineKind ? dynamic_cast<ConnectorLine*>(object) : nullptr;
  m_current = line;
  EnableWindow(false);
  if (line) {
    EnableWindow(true);
    // A GOTO line is tested first, so one that also closes a loop still gets the GOTO routing.
    m_connectionPage->EnableRoutingControls(line->IsGotoLine()    ? ConnectionPointsPage::kGotoRouting
                                            : line->ClosesLoop() ? ConnectionPointsPage::kLoopRouting
                                                                 : ConnectionPointsPage::kNoRouting);
    LoadPages();
  }
  PostMessage(this, kMsgSetModified, 0);
}

void LinePropertiesDialog::EnableWindow(bool enable) {
  for (PropertyPage* page : GetPages()) page->EnablePage(enable);
  // Only direct children are switched here: the pages were handled by EnablePage above, and Cancel
  // is left as it is even when no line is shown.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel && !qobject_cast<PropertyPage*>(child)) child->setEnabled(enable);
}

void LinePropertiesDialog::LoadPages() {
  m_format.Reset();
  m_format.CopyFrom(m_current);
  for (PropertyPage* page : GetPages()) page->OnLoad(m_current);
}

void LinePropertiesDialog::ApplyChanges() {
  if (!m_current) return;
  ObjectFormat changes;
  changes.Reset();
  changes.CopyFrom(m_current);
  // A value equal on both sides ends up as kUnchanged and is not written, so the other selected
  // lines keep their own. If only the weight was edited, no layout value differs and relayout
  // stays false.
  changes.Diff(m_format);
  bool relayout = false;
  for (const int value : kLayoutValues)
    if (changes.line[static_cast<std::size_t>(value)] != ObjectFormat::kUnchanged) relayout = true;
  // List and controller are fetched before the relayout, which can drop m_current. The undo step
  // below comes before the write, while the lines still have their old values.
  ObjectList* list = m_current->GetOwnerList();
  ViewController* controller = m_current->GetViewController();
  if (controller)
    controller->RecordUndo(relayout ? kUndoLinePropertyAll : kUndoLineProperty, -1, list, 0, 0, -1, QString());
  if (list) list->ApplyFormatToSelected(changes);
  if (controller && relayout) {
    controller->RelayoutAndRedraw(nullptr);
    // The layout keeps the lines its boxes still imply; one it dropped is
    // shown no more.
    if (list && !list->Find(m_current)) {
      // Returning here skips LoadPages, which would read the dropped line.
      SetTarget(nullptr);
      return;
    }
  }
  if (ViewWindow* view = controller ? controller->GetViewWnd() : nullptr) view->InvalidateRect(kWholeViewRect, true);
  LoadPages();
}

void LinePropertiesDialog::OnApply() {
  ApplyChanges();
  PostMessage(this, kMsgSetModified, 0);
}

void LinePropertiesDialog::OnGetDefaults() {
  auto* line = dynamic_cast<ConnectorLine*>(m_current);
  if (!line) return;
  const ObjectFormat defaults = line->IsGotoLine() ? DefaultGotoLineFormat() : DefaultLineFormat();
  PropertyPage* page = GetPage(GetCurrentTab());
  if (!page) return;
  // Only the snapshot changes, and only for the page of the current tab; the line keeps its values
  // until Apply. OnLoad follows because the style and text pages leave their controls alone in
  // OnCopyFrom.
  page->OnCopyFrom(&defaults);
  page->OnLoad(nullptr);
  PostMessage(this, kMsgSetModified, 1);
}

void RegisterLinePropertiesWindow(WindowList& list) {
  list.RegisterFactory(kLinePropertiesWindow, [](MessageTarget* owner) { return new LinePropertiesDialog(owner); });
}

}  // namespace vorrel
