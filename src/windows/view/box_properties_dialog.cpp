/*
 * Edits the current box through four pages, three of which are bound to one shared snapshot. A new
 * target refills the snapshot from the box and reloads the pages; the pages then write into it,
 * and an apply compares it with a fresh copy of the box and passes the differences to the owner
 * list. The content page works apart from this: it is given the box and its display list, and
 * hands its result back through m_displayList. Binding has to come before loading, and loading
 * needs a current box.
 */
#include "windows/view/box_properties_dialog.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/default_formats.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_content_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/box_shape_page.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/property_page.h"

#include <QPushButton>

namespace vorrel {

namespace {
enum BoxPropertiesTextId {
  kBoxPropertiesCaption = 41530,
  kBoxPropertiesFirstTab = 41531,  // Shape, Fill, Effects, Content
  kBoxPropertiesOkText = 41535,  // then Cancel, Apply, Get Defaults
};
// Help topics of the four tabs, then of the window.
constexpr int kBoxPropertiesFirstTabHelp = 277;
constexpr int kBoxPropertiesHelp = 281;

}  // namespace

BoxPropertiesDialog::BoxPropertiesDialog(MessageTarget* owner)
    : TabbedPropertyWindow(owner, {kBoxPropertiesCaption, kBoxPropertiesFirstTab, kBoxPropertiesOkText,
                                   kBoxPropertiesFirstTabHelp, kBoxPropertiesHelp}),
      m_shapePage(new BoxShapePage(this)),
      m_fillPage(new BOX_FILL_DLG(this)),
      m_borderPage(new BoxBorderPage(this)),
      m_contentPage(new BoxContentPage(this)) {
  // The snapshot is reset before its address goes to the pages, which keep working on this one
  // object. The closing OnTabChanged leaves Get Defaults disabled while m_current is still null.
  m_format.Reset();
  m_shapePage->SetFormat(&m_format);
  m_fillPage->SetFormat(&m_format);
  m_borderPage->SetFormat(&m_format);
  AddPages({m_shapePage, m_fillPage, m_borderPage, m_contentPage});
  RememberPlace(kRectKey);
  OnTabChanged();
}

// Detaching in the body comes before the members go, since m_format and m_displayList are
// destroyed after it.
BoxPropertiesDialog::~BoxPropertiesDialog() { DetachMessages(); }

DiagramObject* BoxPropertiesDialog::GetCurrentObject() const { return m_current; }

void BoxPropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

// A target that is not a box leaves the pages disabled and not reloaded, so they keep their last
// values. The 0 is posted last because loading can itself report a change.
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

void BoxPropertiesDialog::EnablePages(bool enable) {
  for (PropertyPage* page : GetPages()) page->EnablePage(enable);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Cancel keeps its state, so it stays usable when no box is current.
    if (child == m_cancel) continue;
    if (child == m_getDefaults) {
      child->setEnabled(enable && GetCurrentTab() != kContentTab);
      continue;
    }
    child->setEnabled(enable);
  }
}

void BoxPropertiesDialog::LoadPages() {
  m_format.Reset();
  // The snapshot must be filled before the OnLoad calls below, which read it.
  m_format.CopyFrom(m_current);
  auto* box = dynamic_cast<Box*>(m_current);
  m_contentPage->SetBox(box);
  m_contentPage->SetDisplayList(box ? box->GetDisplayList() : BoxDisplayList());
  for (PropertyPage* page : GetPages()) page->OnLoad(nullptr);
}

void BoxPropertiesDialog::RefreshFillAndEffects() {
  if (m_fillPage->GetFillKind() == BOX_FILL_DLG::kSolidFill) {
    m_fillPage->GetControl(BOX_FILL_DLG::kSolidColorButton)->setEnabled(true);
    m_fillPage->GetControl(BOX_FILL_DLG::kPatternCombo)->setEnabled(true);
  }
  m_borderPage->EnablePage(true);
}

void BoxPropertiesDialog::OnTabChanged() {
  m_getDefaults->setEnabled(m_current && GetCurrentTab() != kContentTab);
}

void BoxPropertiesDialog::ApplyChanges() {
  m_contentPage->WriteDisplayList(m_displayList);
  if (!m_current) return;
  ObjectFormat changes;
  changes.Reset();
  changes.CopyFrom(m_current);
  // Read before Diff, which turns the copied values into differences.
  const bool growWasOff = changes.box[kBoxPartGrowToText] == 0;
  changes.Diff(m_format);
  ObjectList* list = m_current->GetOwnerList();
  ViewController* controller = m_current->GetViewController();
  // Recorded before the list is changed, so that the step can still see the old values.
  if (controller) controller->RecordUndo(kUndoBoxProperty, -1, list, 0, 0, -1, QString());
  if (list) list->ApplyFormatToSelected(changes);
  // The content goes to the boxes only when the Content page was changed:
  // an Apply of another page leaves every box's content as it is.
  if (auto* boxes = dynamic_cast<BoxList*>(list); boxes && m_contentPage->IsChanged())
    boxes->ApplyDisplayList(m_displayList, BoxContentPage::ApplyToAllBoxes() ? 1 : 0);
  // Growing counts only when switched on: 0 to 1 asks for a new layout, 1 to 0 does not.
  const bool resized = changes.halfSize.cx != ObjectFormat::kUnchanged ||
                       changes.box[kBoxPartShapeCode] != ObjectFormat::kUnchanged ||
                       (growWasOff && changes.box[kBoxPartGrowToText] == 1);
  if (resized && controller) {
    controller->RelayoutAndRedraw(nullptr);
    // The layout may have altered the box, so the snapshot and pages are read from it again.
    LoadPages();
  }
  if (ViewWindow* view = controller ? controller->GetViewWnd() : nullptr) view->InvalidateRect(kWholeViewRect, true);
}

void BoxPropertiesDialog::OnApply() {
  ApplyChanges();
  if (m_current) RefreshFillAndEffects();
  PostMessage(this, kMsgSetModified, 0);
}

void BoxPropertiesDialog::OnGetDefaults() {
  if (!m_current || GetCurrentTab() == kContentTab) return;
  const BoxFormat* format = m_current->GetBoxFormat();
  const int index = DefaultFormats::GetFormatIndex(format ? format->GetBoxType() : 0);
  const ObjectFormat defaults = GetDefaultFormats().GetFormat(index);
  PropertyPage* page = GetPage(GetCurrentTab());
  // Defaults reach the snapshot and the visible page, not the boxes, until an apply. OnLoad then
  // shows them, and 1 is posted last because the shape page's load ends by reporting no change.
  page->OnCopyFrom(&defaults);
  page->OnLoad(nullptr);
  PostMessage(this, kMsgSetModified, 1);
}

void RegisterBoxPropertiesWindow(WindowList& list) {
  list.RegisterFactory(kBoxPropertiesWindow, [](MessageTarget* owner) { return new BoxPropertiesDialog(owner); });
}

}  // namespace vorrel
