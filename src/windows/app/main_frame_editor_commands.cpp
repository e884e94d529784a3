// The Editor's commands in the main window: the Fonts bar, the print and
// spelling items, Show Outline, and the clipboard items that go to the
// Editor while it is the active pane of the active document.

#include "windows/app/main_frame.h"

#include "engine/platform/string_table.h"
#include "engine/view/view_controller.h"
#include "windows/app/child_frame.h"
#include "windows/document/document_command_table.h"
#include "windows/script/edit_view.h"
#include "windows/script/editor_command_ids.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/view_switch_splitter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>

namespace vorrel {

namespace {


// Commands only the Editor answers, with their keys.
struct EditorEntry {
  CommandId id;
  int key;  // a key combination, 0 for none
};
// An entry here gets an action and a key from CreateEditorCommands, and IsEditorOnly then routes
// the command to the Editor. The three shared print commands are listed too, so that they get
// their actions in the same loop.
constexpr std::array<EditorEntry, 15> kEditorOnlyCommands = {{
    {kCmdEditorBold, (Qt::CTRL | Qt::Key_B).toCombined()},
    {kCmdEditorItalic, (Qt::CTRL | Qt::Key_I).toCombined()},
    {kCmdEditorUnderline, (Qt::CTRL | Qt::Key_U).toCombined()},
    {kCmdEditorColor, 0},
    {kCmdEditorBullets, 0},
    {kCmdToggleShowOutline, 0},
    {kCmdSpellCheckLayer, Qt::Key_F7},
    {kCmdSpellCheckAllLayers, 0},
    {kCmdPrintCurrentEditor, 0},
    {kCmdPrintAllEditors, 0},
    {kCmdPrintSelectedEditors, 0},
    {kCmdFilePrint, (Qt::CTRL | Qt::Key_P).toCombined()},
    {kCmdFilePrintDirect, 0},
    {kCmdEditorFilePrintPreview, 0},
    {kCmdEditorInsertObject, 0},
}};

// Commands of the diagram view that the Editor answers while it has the
// focus.
constexpr std::array<CommandId, 4> kSharedCommands = {kCmdEditorCut, kCmdEditorCopy, kCmdEditorPaste,
                                                      kCmdEditorSelectAll};

// The bullet styles are a run of consecutive ids tested by range, both ends included; they have no
// entries in the table.
bool IsEditorOnly(CommandId id) {
  if (id >= kCmdFirstBulletStyle && id <= kCmdLastBulletStyle) return true;
  return std::any_of(kEditorOnlyCommands.begin(), kEditorOnlyCommands.end(),
                     [id](const EditorEntry& entry) { return entry.id == id; });
}

bool IsShared(CommandId id) {
  return std::find(kSharedCommands.begin(), kSharedCommands.end(), id) != kSharedCommands.end();
}

// Print, Print Direct and Print Preview go to the Editor while it has the
// focus, else to the diagram view.
bool IsSharedPrintCommand(CommandId id) {
  // These three ids also pass IsEditorOnly, so callers must test them here first. Otherwise the
  // diagram view would never receive them.
  return id == kCmdFilePrint || id == kCmdFilePrintDirect || id == kCmdEditorFilePrintPreview;
}


}  // namespace

// Gives the Editor when it is the right-hand view of the active child and visible; focus does not
// matter here. Null when no child is active, another view is on the right or the pane holds no
// EditView.
EditView* CMainFrame::GetActiveEditor() const {
  CChildFrame* child = GetActiveChild();
  if (!child || child->GetRightViewId() != child->GetEditorViewId()) return nullptr;
  auto* editor = dynamic_cast<EditView*>(child->GetSplitter().GetPaneView(child->GetEditorViewId()));
  return editor && editor->isVisible() ? editor : nullptr;
}

EditView* CMainFrame::GetFocusedEditor() const {
  EditView* editor = GetActiveEditor();
  if (!editor || !editor->GetController()) return nullptr;
  const FocusWindow* active = editor->GetController()->GetActiveWindow();
  // Either sign of focus is enough: the controller names the Editor as its active window, or Qt
  // gives it the keyboard focus.
  return active == static_cast<const FocusWindow*>(editor) || editor->hasFocus() ? editor : nullptr;
}

void CMainFrame::CreateEditorCommands() {
  for (const EditorEntry& entry : kEditorOnlyCommands) {
    auto* action = new QAction(LoadResourceString(static_cast<int>(entry.id)).section(u'\n', 0, 0), this);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    if (entry.key != 0) action->setShortcut(QKeySequence(entry.key));
    action->setCheckable(entry.id == kCmdToggleShowOutline);
    const CommandId id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[entry.id] = action;
    // Reached by their keys while the menus do not list them.
    addAction(action);
  }
  // The bullet styles are not added to the window itself; menus find them through m_actions.
  for (CommandId id = kCmdFirstBulletStyle; id <= kCmdLastBulletStyle; ++id) {
    auto* action = new QAction(LoadResourceString(static_cast<int>(id)), this);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[id] = action;
  }
  // The Fonts bar works on the active Editor.
  auto* fonts = new FormatToolBar(this);
  fonts->setObjectName(QStringLiteral("toolBar%1").arg(FormatToolBar::kFrameToolBarId));
  addToolBar(fonts);
  fonts->DockNextTo(this);
  // CreateShellBars looks the bar up under this id to register it under a second one, so this
  // entry must exist by then.
  m_toolBars[FormatToolBar::kFrameToolBarId] = fonts;
  // The Editor is looked up at each signal, so the bar follows a change of document without
  // reconnecting. With no active Editor the signal is dropped.
  connect(fonts, &FormatToolBar::FormatChanged, this, [this](const MaskedCharFormat& format) {
    if (EditView* editor = GetActiveEditor()) editor->OnFontsBarSetFormat(format);
  });
  // Without an active Editor, format and answered stay as the bar passed them.
  connect(fonts, &FormatToolBar::FormatRequested, this, [this](MaskedCharFormat* format, bool* answered) {
    if (EditView* editor = GetActiveEditor()) editor->OnFontsBarGetFormat(format, answered);
  });
  connect(fonts, &FormatToolBar::ReturnPressed, this, [this] {
    if (EditView* editor = GetActiveEditor()) editor->OnFontsBarReturn();
  });
  connect(fonts, &FormatToolBar::CommandTriggered, this, [this](int id) { RunCommand(static_cast<CommandId>(id)); });
}

// The return value says whether the command is answered here; enabled is written only when it is
// true. A command can therefore be answered and disabled at once, as Bold is with no active
// Editor.
bool CMainFrame::IsEditorCommandEnabled(CommandId id, bool& enabled) const {
  if (IsSharedPrintCommand(id) && !GetFocusedEditor()) {
    const DviewBase* view = GetActiveView();
    enabled = view && !view->IsPrintingOrPreviewing();
    return true;
  }
  if (IsEditorOnly(id)) {
    EditView* editor = GetActiveEditor();
    enabled = editor && editor->IsEditorCommandEnabled(static_cast<int>(id));
    return true;
  }
  // Without a focused Editor this falls through to false and leaves enabled untouched, so Cut or
  // Copy remains with the diagram view.
  if (IsShared(id)) {
    if (EditView* editor = GetFocusedEditor()) {
      enabled = editor->IsEditorCommandEnabled(static_cast<int>(id));
      return true;
    }
  }
  return false;
}

// Keeps the same order of tests as IsEditorCommandEnabled, so that a command runs in the view
// whose state decided its enabling. Change the two together.
bool CMainFrame::RunEditorCommand(CommandId id) {
  if (IsSharedPrintCommand(id) && !GetFocusedEditor()) {
    if (DviewBase* view = GetActiveView()) view->RunPrintCommand(id);
    // The print command counts as answered even when there is no view to run it.
    return true;
  }
  // Editor-only commands need just the active Editor, so Bold still works while the focus is in
  // the Fonts bar. Shared commands need the focus as well.
  EditView* editor = IsEditorOnly(id) ? GetActiveEditor() : IsShared(id) ? GetFocusedEditor() : nullptr;
  if (!editor) return false;
  if (id == kCmdFilePrint || id == kCmdEditorFilePrintPreview || id == kCmdPrintCurrentEditor ||
      id == kCmdPrintAllEditors || id == kCmdPrintSelectedEditors || id == kCmdFilePrintDirect) {
    // The printing commands get the document's current title before they run; the others skip this
    // step.
    if (CChildFrame* child = GetActiveChild()) editor->SetDocumentTitle(child->GetTitle());
  }
  editor->RunEditorCommand(static_cast<int>(id));
  return true;
}

// Shared commands return false and leave checked untouched. An Editor-only command without an
// active Editor is answered as unchecked.
bool CMainFrame::GetEditorCommandCheck(CommandId id, bool& checked) const {
  if (!IsEditorOnly(id)) return false;
  EditView* editor = GetActiveEditor();
  checked = editor && editor->IsEditorCommandChecked(static_cast<int>(id));
  return true;
}

}  // namespace vorrel
