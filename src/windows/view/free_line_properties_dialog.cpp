/*
 * Edits a snapshot of the current free line's format and writes it back on request. A selection
 * change sets the target; the new target refills m_format, and the page then edits that same
 * record in place. Nothing reaches the diagram until OnApply or OnOK calls ApplyChanges. Posted
 * kMsgSetModified messages carry the modified state, 0 after a load or an apply and 1 after taking
 * the defaults.
 */
#include "windows/view/free_line_properties_dialog.h"

#include "engine/model/default_object_formats.h"
#include "engine/platform/message_bus.h"
#include "engine/view/format_difference.h"
#include "engine/view/undo_step.h"
#include "engine/view/window_list.h"
#include "windows/view/free_line_style_page.h"
#include "windows/widgets/control_messages.h"

#include <QPushButton>
#include <QTabBar>

namespace vorrel {

namespace {
enum FreeLineTextId {
  kFreeLineCaption = 43614,  // "Free  Line Properties"
  kFreeLineTab = 41849,      // "Line"
  kFreeLineOkText = 41535,   // then Cancel, Apply, Get Defaults
};
constexpr int kFreeLineHelp = 297;
}  // namespace

FreeLinePropertiesDialog::FreeLinePropertiesDialog(MessageTarget* owner)
    : TabbedPropertyWindow(owner, {kFreeLineCaption, kFreeLineTab, kFreeLineOkText, kFreeLineHelp, kFreeLineHelp}),
      m_page(new FreeLineStylePage(this)) {
  m_format.Reset();
  // The page keeps this pointer, so its edits land directly in m_format and need no copying back.
  m_page->SetFormat(&m_format);
  AddPages({m_page});
  // One page: the window shows no tabs.
  GetTabs().hide();
  RememberPlace(kRectKey, true);
  EnableWindow(false);
}

FreeLinePropertiesDialog::~FreeLinePropertiesDialog() { DetachMessages(); }

void FreeLinePropertiesDialog::OnSelectionChanged(int, DiagramObject* current) { SetTarget(current); }

void FreeLinePropertiesDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  // A target of another kind counts as no line: m_current becomes null and the window stays
  // disabled.
  m_current.Set(object && object->GetKind() == kFreeLineKind ? object : nullptr);
  EnableWindow(false);
  if (DiagramObject* current = m_current.Get()) {
    EnableWindow(true);
    m_format.Reset();
    m_format.CopyFrom(current);
    m_page->OnLoad(current);
  }
  PostMessage(this, kMsgSetModified, 0);
}

// Cancel is passed over so that the window can still be dismissed with no line current; the page
// has its own EnablePage.
void FreeLinePropertiesDialog::EnableWindow(bool enable) {
  m_page->EnablePage(enable);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_cancel && child != m_page) child->setEnabled(enable);
}

// Clears a target that no longer gives a current line. The result can be null, so callers test it
// before use.
DiagramObject* FreeLinePropertiesDialog::LiveObject() {
  DiagramObject* current = m_current.Get();
  if (!current && GetTarget()) SetTarget(nullptr);
  return current;
}

void FreeLinePropertiesDialog::ApplyChanges() {
  if (DiagramObject* current = LiveObject()) ApplyFormatDifference(*current, m_format, kUndoFreeLineProperty);
}

void FreeLinePropertiesDialog::OnApply() {
  ApplyChanges();
  PostMessage(this, kMsgSetModified, 0);
}

void FreeLinePropertiesDialog::OnOK() {
  // A weight typed but not yet taken has not reached Apply yet, so the
  // snapshot itself tells whether anything changed.
  m_page->TakeTypedWeight();
  bool changed = m_apply->isEnabled();
  if (DiagramObject* current = m_current.Get(); current && !changed) {
    // Compares with a fresh copy of the line: a weight of 3 typed over 1 is found here even while
    // Apply is still disabled.
    ObjectFormat present;
    present.Reset();
    present.CopyFrom(current);
    changed = FreeLineStylePage::EditedValuesDiffer(present, m_format);
  }
  if (changed) ApplyChanges();
  close();
}

void FreeLinePropertiesDialog::OnGetDefaults() {
  DiagramObject* current = LiveObject();
  if (!current) return;
  // Saved first because the assignment below replaces the whole record.
  const qint32 kind = m_format.line[kLineKind];
  m_format = DefaultFreeLineFormat();
  // The default record is an open line's: a polygon stays a polygon.
  m_format.line[kLineKind] = kind;
  // OnLoad ignores its argument, so null is fine; the call shows the new values in the controls.
  m_page->OnLoad(nullptr);
  PostMessage(this, kMsgSetModified, 1);
}

void RegisterFreeLinePropertiesWindow(WindowList& list) {
  list.RegisterFactory(kFreeLinePropertiesWindow,
                       [](MessageTarget* owner) { return new FreeLinePropertiesDialog(owner); });
}

}  // namespace vorrel
