/*
 * Runs a modeless property window whose two pages edit one shared format, a snapshot of the
 * current free shape or polygon. A selection change sets the target, and OnTargetChanged then
 * checks it, refills the snapshot and has both pages load it. Edits stay in the snapshot until
 * Apply or OK passes it to ApplyFormatDifference. Before the object is used, LiveObject confirms
 * that it still exists. While nothing editable is current, the pages and all direct child controls
 * except Cancel are disabled.
 */
#include "windows/view/free_box_properties_dialog.h"

#include "engine/model/default_object_formats.h"
#include "engine/model/free_shape.h"
#include "engine/model/line_attributes.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/help_topic.h"
#include "engine/view/format_difference.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"
#include "windows/view/box_border_page.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/property_page.h"

#include <QPushButton>

namespace vorrel {

namespace {
enum FreeBoxTextId {
  kFreeBoxCaption = 6780,         // "Free Box Properties"
  kFreeBoxPolygonCaption = 6781,  // "Polygon Properties"
  kFreeBoxFirstTab = 41532,       // Fill, Effects
  kFreeBoxOkText = 41535,         // then Cancel, Apply, Get Defaults
};
// One help topic for the whole window.
constexpr int kFreeBoxHelp = 298;
}  // namespace

FreeBoxPropertiesDialog::FreeBoxPropertiesDialog(MessageTarget* owner)
    : TabbedPropertyWindow(owner, {kFreeBoxCaption, kFreeBoxFirstTab, kFreeBoxOkText, kFreeBoxHelp, kFreeBoxHelp}),
      m_fillPage(new BOX_FILL_DLG(this)),
      m_borderPage(new BoxBorderPage(this)) {
  // Both pages get a pointer to this same member, so edits on either tab end up in one format.
  m_format.Reset();
  m_fillPage->SetFormat(&m_format);
  m_borderPage->SetFormat(&m_format);
  AddPages({m_fillPage, m_borderPage});
  RememberPlace(kRectKey, true);
  // Starts disabled, because no object has been set yet.
  EnableWindow(false);
}

FreeBoxPropertiesDialog::~FreeBoxPropertiesDialog() { DetachMessages(); }

// Text shapes and lines that are not polygons are refused, as is null.
bool FreeBoxPropertiesDialog::IsEditable(DiagramObject* object) {
  if (!object) return false;
  if (object->GetKind() == kFreeShapeKind) {
    const auto* shape = dynamic_cast<FreeShape*>(object);
    return shape && shape->GetShapeType() != FreeShapeType::Text;
  }
  if (object->GetKind() == kFreeLineKind) {
    const LineAttributes* attributes = object->GetLineFormat();
    return attributes && attributes->GetKind() == LineAttributes::kKindPolygon;
  }
  return false;
}

void FreeBoxPropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void FreeBoxPropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  m_current.Set(IsEditable(object) ? object : nullptr);
  // Disabled first, so that a target the window cannot edit leaves it that way.
  EnableWindow(false);
  if (DiagramObject* current = m_current.Get()) {
    setWindowTitle(LoadResourceString(current->GetKind() == kFreeLineKind ? kFreeBoxPolygonCaption : kFreeBoxCaption));
    EnableWindow(true);
    // Reset before copying, so that nothing from the previous object lingers in the snapshot.
    m_format.Reset();
    m_format.CopyFrom(current);
    // The fill preview shows the object itself.
    for (PropertyPage* page : GetPages()) SendMessage(page, kMsgLoadPage, 0, reinterpret_cast<LPARAM>(current));
  }
  // Posted, not sent, so the modified mark is cleared after the pages have loaded.
  PostMessage(this, kMsgSetModified, 0);
}

void FreeBoxPropertiesDialog::EnableWindow(bool enable) {
  for (PropertyPage* page : GetPages()) page->EnablePage(enable);
  // Cancel is left out so that the window can still be dismissed; the pages were handled by the
  // loop above.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel && !qobject_cast<PropertyPage*>(child)) child->setEnabled(enable);
}

DiagramObject* FreeBoxPropertiesDialog::LiveObject() {
  DiagramObject* current = m_current.Get();
  // The tracked object is gone but the target is still set, so the target is released as well.
  if (!current && GetTarget()) SetTarget(nullptr);
  return current;
}

void FreeBoxPropertiesDialog::ApplyChanges() {
  // The step goes on the list that holds the object, the free-line list
  // for a polygon, so that undo finds the object there.
  if (DiagramObject* current = LiveObject()) ApplyFormatDifference(*current, m_format, kUndoFreeBoxProperty);
}

void FreeBoxPropertiesDialog::OnApply() {
  ApplyChanges();
  PostMessage(this, kMsgSetModified, 0);
}

void FreeBoxPropertiesDialog::OnOK() {
  // A value typed but not yet taken is taken as the focus leaves its box.
  if (QWidget* focus = focusWidget()) focus->clearFocus();
  // With no live object this writes nothing, and the window still closes.
  ApplyChanges();
  close();
}

void FreeBoxPropertiesDialog::OnGetDefaults() {
  DiagramObject* current = LiveObject();
  PropertyPage* page = GetPage(GetCurrentTab());
  if (!current || !page) return;
  const ObjectFormat defaults =
      current->GetKind() == kFreeLineKind ? DefaultFreePolygonFormat() : DefaultFreeShapeFormat();
  // Only the page shown takes them; nothing reaches the object before Apply.
  SendMessage(page, kMsgCopyFormatFrom, 0, reinterpret_cast<LPARAM>(&defaults));
  // Loads the page again without passing an object, unlike OnTargetChanged, so that its controls
  // show the copied defaults.
  SendMessage(page, kMsgLoadPage, 0, 0);
  PostMessage(this, kMsgSetModified, 1);
}

LRESULT FreeBoxPropertiesDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgHelpRequest) {
    ShowHelpTopic(kFreeBoxHelp);
    return 1;
  }
  return TabbedPropertyWindow::OnMessage(id, wParam, lParam);
}

void RegisterFreeBoxPropertiesWindow(WindowList& list) {
  list.RegisterFactory(kFreeBoxPropertiesWindow,
                       [](MessageTarget* owner) { return new FreeBoxPropertiesDialog(owner); });
}

}  // namespace vorrel
