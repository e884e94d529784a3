// The Editor's clipboard, its context menu, its zoom and the dispatch of
// its commands.

#include "windows/script/edit_view_base.h"

#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/script/editor_command_ids.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace vorrel {

namespace {

// Ties a menu command to the font scale that SetZoom gets by dividing numerator by denominator.
struct ZoomStep {
  int command;
  int numerator;
  int denominator;
};
// The order here is the order of the zoom submenu. A command number also serves as the string id
// of its menu text, so a new entry needs a resource string under the same number. It must also lie
// between kCmdFirstEditorZoom and kCmdLastEditorZoom, or RunEditorCommand does not pass it to
// OnZoom.
constexpr ZoomStep kZoomSteps[] = {
    {33196, 1, 2}, {33197, 3, 4}, {33198, 6, 7}, {33199, 1, 1},
    {33200, 5, 4}, {33201, 3, 2}, {33202, 7, 4}, {33203, 2, 1},
};

// Menu texts: the rich-text control's own items and the zoom submenu.
constexpr int kUndoTextId = 33082;
constexpr int kCutTextId = 33083;
constexpr int kCopyTextId = 33084;
constexpr int kPasteTextId = 33085;
constexpr int kSelectAllTextId = 33081;
constexpr int kZoomTextId = 6392;

}  // namespace

// --- Clipboard.

bool EditViewBase::QueryAcceptData(const QMimeData* data) {
  // The clipboard can have nothing to offer, which arrives here as null.
  if (!data) return false;
  // Files, links and pictures are refused even when they bring a text along.
  if (data->hasUrls() || data->hasImage()) return false;
  // One known rich-text type is enough. Plain text is the last resort and is asked for after the
  // loop.
  for (const QString& type : RichTextMimeTypes())
    if (data->hasFormat(type)) return true;
  return data->hasText();
}

// Qt asks this before it takes a drop or a paste, so both follow the same rule as QueryAcceptData.
bool EditViewBase::canInsertFromMimeData(const QMimeData* source) const { return QueryAcceptData(source); }

void EditViewBase::OnEditCut() {
  if (!IsSelectionEditable()) {
    MessageBeep(kDefaultBeep);
    return;
  }
  // The undo step is recorded and the caret state saved while the text is still whole; after cut()
  // it would be too late for either.
  RecordTextUndo(kUndoEditorCutText);
  SaveCaretInfo();
  const int line = Lines().LineFromPosition(GetSelectionStart());
  cut();
  UpdateCaretInfo();
  // The two counts come from SaveCaretInfo and UpdateCaretInfo. A cut inside one line leaves them
  // equal, and no boxes have to move.
  if (m_linesAfter != m_linesBefore) AfterLineCountChange(line, 1);
  if (m_controller) m_controller->SetRefreshPending(1);
}

void EditViewBase::OnEditPaste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // The paste hook records the undo step and moves the boxes.
  if (data) insertFromMimeData(data);
}

void EditViewBase::OnEditCopy() { copy(); }

// Cut and Copy share this answer, so Copy too needs a selection that is editable.
bool EditViewBase::OnUpdateCutCopy() { return IsSelectionEditable() && HasEditableSelection(); }

// Asks the clipboard anew at each call. A picture without any text leaves Paste disabled.
bool EditViewBase::OnUpdatePaste() {
  if (!IsSelectionEditable()) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasText();
}

void EditViewBase::OnSelectAll() {
  selectAll();
  UpdateCaretInfo();
}

// --- Context menu.

QAction* EditViewBase::AddEditorMenuAction(QMenu& menu, int id, const QString& text) {
  // The menu item runs through RunEditorCommand like any other command. The id is captured by
  // value, as the parameter is gone when the item is chosen, and passing the view as context ends
  // the connection with the view.
  QAction* action = menu.addAction(text, this, [this, id] { RunEditorCommand(id); });
  action->setData(id);
  // Zoom items carry a check mark and stay enabled; the other items are enabled or disabled here.
  // The state is taken once, when the item is made, which is enough because OnContextMenu builds
  // the menu anew each time.
  if (id >= static_cast<int>(kCmdFirstEditorZoom) && id <= static_cast<int>(kCmdLastEditorZoom)) {
    action->setCheckable(true);
    action->setChecked(OnUpdateZoom(id));
  } else {
    action->setEnabled(IsEditorCommandEnabled(id));
  }
  return action;
}

// The returned pointer owns the menu although the view is its Qt parent. Deleting it first is
// fine, since a QObject takes itself off its parent's list.
std::unique_ptr<QMenu> EditViewBase::BuildEditorMenu() {
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("menu%1").arg(m_readOnlyMenu ? kReadOnlyEditorMenuId : kEditorMenuId));
  const auto add = [&](int id, int textId) { AddEditorMenuAction(*menu, id, LoadResourceString(textId)); };
  // The read-only menu leaves out Undo, Cut and Paste, and keeps Copy, Select All and the zoom
  // submenu.
  if (!m_readOnlyMenu) {
    add(kCmdEditorUndo, kUndoTextId);
    menu->addSeparator();
    add(kCmdEditorCut, kCutTextId);
  }
  add(kCmdEditorCopy, kCopyTextId);
  if (!m_readOnlyMenu) add(kCmdEditorPaste, kPasteTextId);
  menu->addSeparator();
  add(kCmdEditorSelectAllStandard, kSelectAllTextId);
  QMenu* zoom = menu->addMenu(LoadResourceString(kZoomTextId));
  for (const ZoomStep& step : kZoomSteps) AddEditorMenuAction(*zoom, step.command, LoadResourceString(step.command));
  return menu;
}

void EditViewBase::OnContextMenu(const QPoint& globalPosition) {
  // The controller turns the menu on when it is made.
  if (!m_controller) return;
  // popup() returns at once, so the member has to keep the menu alive while it is open. The
  // assignment also lets go of the menu shown before.
  m_editorMenu = BuildEditorMenu();
  m_editorMenu->popup(globalPosition);
}

void EditViewBase::contextMenuEvent(QContextMenuEvent* event) {
  OnContextMenu(event->globalPos());
  // Accepted so that the event does not travel on to the parent widget. The base class is not
  // called, which keeps the text control's standard menu away.
  event->accept();
}

// --- Zoom.

void EditViewBase::OnZoom(int command) {
  // A command without an entry in the table leaves the zoom as it was.
  for (const ZoomStep& step : kZoomSteps) {
    if (step.command != command) continue;
    m_zoomCommand = command;
    SetZoom(step.numerator, step.denominator);
    return;
  }
}

void EditViewBase::SetZoom(int numerator, int denominator) {
  // Guards the division below; a zero or negative part leaves the scale unchanged.
  if (numerator <= 0 || denominator <= 0) return;
  // Zooming moves neither the selection nor the text's place in the layer.
  const QTextCursor selection = textCursor();
  // Changing the scale reformats text, so the modified flag is put back afterwards and a zoom does
  // not count as an edit.
  const bool modified = document()->isModified();
  // Divided as double: 6/7 gives about 0.857, where integer division would give 0.
  Engine().SetFontScale(static_cast<double>(numerator) / denominator);
  document()->setModified(modified);
  setTextCursor(selection);
  // The format for newly typed text is scaled separately. m_defaultFormat holds the unscaled size,
  // so 12 points at 3/2 become 18.
  QTextCharFormat typing = currentCharFormat();
  typing.setFontPointSize(m_defaultFormat.fontPointSize() * Engine().GetFontScale());
  setCurrentCharFormat(typing);
  LayoutTextArea(viewport()->width(), viewport()->height());
  viewport()->update();
}

// --- Commands.

bool EditViewBase::RunEditorCommand(int id) {
  // Zoom ids are a range, tested before the switch. Every branch returns true for a known id, even
  // when the command could do nothing, so that the caller looks no further.
  if (id >= static_cast<int>(kCmdFirstEditorZoom) && id <= static_cast<int>(kCmdLastEditorZoom)) {
    OnZoom(id);
    return true;
  }
  switch (id) {
    case kCmdEditorBold:
      OnBold();
      return true;
    case kCmdEditorItalic:
      OnItalic();
      return true;
    case kCmdEditorUnderline:
      OnUnderline();
      return true;
    // Cut, Copy and Paste check their state again here, because the state shown in a menu was
    // taken when the menu was built.
    case kCmdEditorCut:
      if (OnUpdateCutCopy()) OnEditCut();
      return true;
    case kCmdEditorCopy:
      if (OnUpdateCutCopy()) OnEditCopy();
      return true;
    case kCmdEditorPaste:
      if (OnUpdatePaste()) OnEditPaste();
      return true;
    case kCmdEditorSelectAll:
    case kCmdEditorSelectAllStandard:
      OnSelectAll();
      return true;
    case kCmdEditorUndo:
      OnEditUndo();
      return true;
    case kCmdEditorRedo:
      OnEditRedo();
      return true;
    case kCmdToggleShowOutline:
      SendMessage(this, kMsgToggleShowOutline);
      return true;
    case kCmdEditorInsertObject:
      // Objects never go into the script.
      return true;
    default:
      // Tells the caller that the id is not one of the Editor's commands.
      return false;
  }
}

// Goes with the switch in RunEditorCommand: a command added there needs a case here too, or the
// default reports it as disabled. That is how kCmdEditorInsertObject stays off.
bool EditViewBase::IsEditorCommandEnabled(int id) {
  if (id >= static_cast<int>(kCmdFirstEditorZoom) && id <= static_cast<int>(kCmdLastEditorZoom)) return true;
  switch (id) {
    case kCmdEditorBold:
    case kCmdEditorItalic:
    case kCmdEditorUnderline:
      return IsSelectionEditable() != 0;
    case kCmdEditorCut:
    case kCmdEditorCopy:
      return OnUpdateCutCopy();
    case kCmdEditorPaste:
      return OnUpdatePaste();
    case kCmdEditorSelectAll:
    case kCmdEditorSelectAllStandard:
      return true;
    case kCmdEditorUndo:
      return OnUpdateUndo();
    case kCmdEditorRedo:
      return OnUpdateRedo();
    case kCmdToggleShowOutline: {
      // Only while no box is collapsed and no edit waits for its compile.
      DiagramModel* model = GetModel();
      if (!model || !m_controller || m_controller->IsRefreshPending()) return false;
      return HiddenLines() == 0;
    }
    default:
      return false;
  }
}

// Zoom steps and the outline switch are the commands that can show a check mark; the rest answer
// false.
bool EditViewBase::IsEditorCommandChecked(int id) const {
  if (id >= static_cast<int>(kCmdFirstEditorZoom) && id <= static_cast<int>(kCmdLastEditorZoom))
    return OnUpdateZoom(id);
  if (id == kCmdToggleShowOutline) return m_showOutline != 0;
  return false;
}

}  // namespace vorrel
