/*
 * Connects the script text with the diagram model, the frame window and the view controller.
 * Commands arrive through OnMessage and go to RunEditorCommand, which leaves ids it does not know
 * to EditViewBase. A format change on selected text records an undo step, takes the selection into
 * the engine, changes it there, shows it and copies the formatting to the boxes, in that order.
 * Link changes and spelling corrections reach the diagram by applying the script. The picked
 * warning and the last bullet style are shared by all views rather than held by each.
 */
#include "windows/script/edit_view.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_entry.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/link_change_record.h"
#include "engine/script/script_language.h"
#include "engine/util/palette.h"
#include "engine/util/pending_box_reference.h"
#include "engine/util/preferences.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/view/undo_manager.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/script/editor_command_ids.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/message_box_notice.h"

#include <QFocusEvent>
#include <QTextCharFormat>

namespace vorrel {

namespace {

// Only another name for the engine's pending reference: both names read and write the same string.
QString& PickedWarning() { return PendingBoxReference(); }

// "Spell checking completed."
constexpr int kSpellCheckCompletedId = 6391;

// Counted from kCmdFirstBulletStyle; 0, the first style, until another is picked.
int& LastBulletStyle() {
  static int style = 0;
  return style;
}

}  // namespace

EditView::EditView(QWidget* parent) : EditViewBase(parent) {}

EditView::~EditView() = default;

void EditView::SetPickedWarning(const QString& text) { PickedWarning() = text; }

const QString& EditView::GetPickedWarning() { return PickedWarning(); }

void EditView::OnInitialUpdate() {
  // The layer's script replaces what the view shows: the default format
  // need not be laid over the old text first.
  if (GetModel()) clear();
  EditViewBase::OnInitialUpdate();
  LoadScriptOrPlaceholder();
  // Loading the text counts as a change to the document, so the flag is cleared last and a newly
  // shown script starts unmodified.
  document()->setModified(false);
}

void EditView::OnActivateView(bool activate) {
  if (!activate) return;
  // Caret lines count from 0, the status text from 1.
  SendMessage(GetFrame(), kMsgStatusText, kEditorViewStringId, GetCaretLine() + 1);
  SendMessage(GetFrame(), kMsgColorChosen, GetLastChosenColor(kTextColorKind), kColorCommandId);
}

void EditView::focusInEvent(QFocusEvent* event) {
  EditViewBase::focusInEvent(event);
  // The main window's clipboard items follow the pane the user works in.
  if (ViewController* controller = GetController()) controller->SetActiveWindow(this);
  // Gaining the focus counts as activation, so the frame's line number and colour are brought up
  // to date here too.
  OnActivateView(true);
}

void EditView::RefreshCaretLine() {
  ShowSelectedBoxLine();
  SendMessage(GetFrame(), kMsgStatusText, kEditorViewStringId, GetCaretLine() + 1);
}

void EditView::GoToWarningLine() {
  QString& picked = PickedWarning();
  if (picked.isEmpty()) return;
  // picked refers to the shared string, so the text is copied before it is cleared. Clearing it at
  // once makes a warning good for one jump, even if its number turns out to be unreadable.
  const QString warning = picked;
  picked.clear();
  // "line=%4d :": the number stands between the "=" and the blank before ":".
  const qsizetype equals = warning.indexOf(u'=');
  const qsizetype colon = warning.indexOf(u':');
  // A colon straight after the equals sign would make the length below -1, which mid takes as
  // everything up to the end.
  if (equals < 0 || colon <= equals + 1) return;
  // In "line=  12 :" the equals sign is at 4 and the colon at 10, so the 4 characters from 5 on
  // are trimmed to 12 and SelectLine gets 11. Zero, negative and unreadable numbers select
  // nothing.
  const QString number = warning.mid(equals + 1, colon - 1 - (equals + 1)).trimmed();
  bool ok = false;
  const int line = number.toInt(&ok);
  if (ok && line > 0) SelectLine(line - 1);
}

int EditView::FindLinkLine(const vorrel::Box* box, int kind) const {
  DiagramModel* model = GetModel();
  if (!model || !box) return -1;
  const ScriptTextLines lines = Lines();
  const QString keyword = GetKeywordText(kind == LinkChangeRecord::kLinkLabels ? kKeywordLink : kKeywordLinkTo);
  std::vector<vorrel::Box*> boxes = model->GetBoxList()->GetBoxes();
  if (kind == LinkChangeRecord::kLinkLabels) {
    // Upwards from the box's first line, down to the last line of the box above.
    int limit = 1;
    for (const vorrel::Box* other : boxes)
      if (other != box && other->GetLastScriptLine() < box->GetFirstScriptLine())
        limit = std::max(limit, other->GetLastScriptLine());
    for (int line = box->GetFirstScriptLine(); line >= limit; --line) {
      const QString text = lines.GetLineText(line);
      // The line nearest the box wins. One that also holds the link-to keyword belongs to the
      // other kind and is passed over.
      if (text.contains(keyword) && !text.contains(GetKeywordText(kKeywordLinkTo))) return line;
    }
    return -1;
  }
  // A box with none below it is searched to the end of the script.
  int limit = lines.GetLineCount();
  for (const vorrel::Box* other : boxes)
    if (other != box && other->GetFirstScriptLine() > box->GetLastScriptLine())
      limit = std::min(limit, other->GetFirstScriptLine());
  for (int line = box->GetLastScriptLine(); line < limit; ++line)
    if (lines.GetLineText(line).contains(keyword)) return line;
  return -1;
}

// Rewrites the argument of one link line as label and reference, so the label Yes and the
// reference 7 give Yes:7, then applies the script to carry the change into the model. The answer
// is 1 on every path, so it does not tell whether a line was found.
LRESULT EditView::OnLinkChanged(const LinkChangeRecord* record) {
  DiagramModel* model = GetModel();
  if (!model || !record) return 1;
  BoxList* boxes = model->GetBoxList();
  LinkArray& entries =
      record->listKind == LinkChangeRecord::kLinkLabels ? boxes->GetLinkLabels() : boxes->GetLinkToEntries();
  // The position counts within the list chosen by listKind, so it is checked against that list's
  // length before the entry is read.
  if (record->position < 0 || record->position >= entries.GetCount()) return 1;
  const LinkEntry& entry = entries.GetAt(record->position);
  const QString argument = entry.m_label + u':' + record->newReference;
  const int line = FindLinkLine(boxes->GetAt(record->boxNumber), record->listKind);
  if (line >= 0) RewriteArgument(line, argument);
  OnApplyScript(0, 0);
  return 1;
}

LRESULT EditView::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  // lParam carries only a pointer, so the sender's record must stay alive until the handler
  // returns.
  if (id == kMsgRewriteLink) return OnLinkChanged(reinterpret_cast<const LinkChangeRecord*>(lParam));
  if (id == kMsgCommand) return RunEditorCommand(static_cast<int>(wParam)) ? 1 : 0;
  return EditViewBase::OnMessage(id, wParam, lParam);
}

UserNotice& EditView::GetNotice() {
  if (UserNotice* notice = GetUserNotice()) return *notice;
  // Made on first need and kept by the view for later calls; a notice from GetUserNotice still
  // goes before it.
  if (!m_boxNotice) m_boxNotice = std::make_unique<MessageBoxNotice>(this);
  return *m_boxNotice;
}

// --- Formatting.

void EditView::OnColor() {
  // The undo step is recorded before anything changes, so that undoing can return to the earlier
  // formatting.
  RecordTextUndo(kUndoEditorFontColor);
  const COLORREF colour = GetLastChosenColor(kTextColorKind);
  TakeSelection();
  // The question goes to the engine, not the widget, so TakeSelection has to come first.
  if (Engine().HasSelection()) {
    Engine().SetSelectionColor(colour);
    ShowSelection();
  } else {
    // With nothing selected the colour goes to the text typed next. Merging a format that holds
    // only the foreground leaves the font and other attributes as they are.
    QTextCharFormat format;
    format.setForeground(ToQColor(colour));
    mergeCurrentCharFormat(format);
  }
  CopyFormattingToBoxes();
}

void EditView::OnFontsBarGetFormat(MaskedCharFormat* format, bool* answered) {
  if (!format) return;
  TakeSelection();
  *format = Engine().GetSelectionFormat();
  // Set only once the format is filled in; without a format the flag stays as the caller had it.
  if (answered) *answered = true;
}

void EditView::OnFontsBarSetFormat(const MaskedCharFormat& format) {
  RecordTextUndo(kUndoEditorFont);
  TakeSelection();
  Engine().ApplyToSelection(format);
  // The change was made in the engine's selection, so the widget needs this step to show it.
  ShowSelection();
  CopyFormattingToBoxes();
}

// The returning focus runs focusInEvent, which makes this view the controller's active window
// again.
void EditView::OnFontsBarReturn() { setFocus(); }

int EditView::GetLastBulletStyle() { return LastBulletStyle(); }

void EditView::SetLastBulletStyle(int style) { LastBulletStyle() = style; }

void EditView::OnBullets() { SendMessage(this, kMsgInsertBullet, static_cast<WPARAM>(LastBulletStyle())); }

void EditView::OnBulletStyle(int id) {
  if (id < static_cast<int>(kCmdFirstBulletStyle) || id > static_cast<int>(kCmdLastBulletStyle)) return;
  // The ids are consecutive, so the third one gives style 2. The style is kept so that the plain
  // bullets command repeats it.
  LastBulletStyle() = id - static_cast<int>(kCmdFirstBulletStyle);
  SendMessage(this, kMsgInsertBullet, static_cast<WPARAM>(LastBulletStyle()));
}

void EditView::OnPreferencesChanged() {
  SetBackgroundColor(GetPaletteColor(GetPreferences().editor.backgroundColor));
  // The selection is collapsed to the start first, so no range of the old text is selected while
  // the script is rebuilt.
  SetSelection(0, 0);
  OnRebuildScript(0, 0);
}

// --- Spelling.

void EditView::OnSpellCheckLayer() {
  RunSpellCheckDialog(this, this, GetNotice());
  // The corrections reach the diagram.
  PostMessage(this, kMsgApplyScript);
  GetNotice().ShowMessage(LoadResourceString(kSpellCheckCompletedId));
}

void EditView::OnSpellCheckAllLayers() {
  ViewController* controller = GetController();
  if (!controller) return;
  LayerList& layers = controller->GetLayerList();
  // Remembered because the loop makes other layers current; a negative index means there is none
  // to go back to.
  const int current = layers.GetCurrentLayerIndex();
  for (int index = 0; index < layers.GetLayerCount(); ++index) {
    // The Editor reloads the layer's script as the layer becomes current.
    controller->SwitchToLayer(index);
    const int result = RunSpellCheckDialog(this, this, GetNotice());
    // Sent, not posted, because the corrections must reach this layer before the next switch loads
    // another script. It also comes before the test for cancelling, so corrections made up to then
    // are applied.
    SendMessage(this, kMsgApplyScript);
    if (result == kSpellCheckCancelled) break;
  }
  PostMessage(this, kMsgApplyScript);
  if (current >= 0) controller->SwitchToLayer(current);
  GetNotice().ShowMessage(LoadResourceString(kSpellCheckCompletedId));
}

// --- Undo, redo and the commands.

void EditView::OnEditUndo() { SendMessage(ViewController::GetMainWindow(), kMsgCommand, kCmdEditorUndo); }

void EditView::OnEditRedo() { SendMessage(ViewController::GetMainWindow(), kMsgCommand, kCmdEditorRedo); }

// The answer comes from the controller's undo manager, not from the text widget's own history;
// without a controller there is nothing to undo.
bool EditView::OnUpdateUndo() const { return GetController() && GetController()->GetUndoManager().CanUndo(); }

bool EditView::OnUpdateRedo() const { return GetController() && GetController()->GetUndoManager().CanRedo(); }

bool EditView::RunEditorCommand(int id) {
  // The bullet styles are a range of ids with one handler, so they are tested before the switch.
  // The result true means the id was handled, and OnMessage passes that on as 1.
  if (id >= static_cast<int>(kCmdFirstBulletStyle) && id <= static_cast<int>(kCmdLastBulletStyle)) {
    OnBulletStyle(id);
    return true;
  }
  switch (id) {
    case kCmdEditorColor:
      OnColor();
      return true;
    case kCmdEditorBullets:
      OnBullets();
      return true;
    case kCmdSpellCheckLayer:
      OnSpellCheckLayer();
      return true;
    case kCmdSpellCheckAllLayers:
      OnSpellCheckAllLayers();
      return true;
    case kCmdPrintCurrentEditor:
      PrintCurrentEditor();
      return true;
    case kCmdPrintAllEditors:
      PrintAllEditors();
      return true;
    case kCmdPrintSelectedEditors:
      PrintSelectedEditors();
      return true;
    case kCmdFilePrint:
      // PrintJob is not given any layers, so they have to be collected before it is called; its
      // flag is all that differs between the two print commands.
      CollectLayersToPrint(0);
      PrintJob(false);
      return true;
    case kCmdFilePrintDirect:
      CollectLayersToPrint(0);
      PrintJob(true);
      return true;
    case kCmdEditorFilePrintPreview:
      OnFilePrintPreview();
      return true;
    default:
      return EditViewBase::RunEditorCommand(id);
  }
}

// An id added to RunEditorCommand needs a case here as well, otherwise the base class decides
// whether it is enabled.
bool EditView::IsEditorCommandEnabled(int id) {
  if (id >= static_cast<int>(kCmdFirstBulletStyle) && id <= static_cast<int>(kCmdLastBulletStyle)) return true;
  switch (id) {
    case kCmdEditorColor:
      return IsSelectionEditable() != 0;
    case kCmdEditorBullets:
      return true;
    case kCmdSpellCheckLayer:
    case kCmdSpellCheckAllLayers:
    case kCmdPrintCurrentEditor:
    case kCmdPrintAllEditors:
    case kCmdPrintSelectedEditors:
    case kCmdFilePrint:
    case kCmdFilePrintDirect:
    case kCmdEditorFilePrintPreview:
      // Spelling and printing work on a layer's script, so they are enabled only while the view
      // has a model.
      return GetModel() != nullptr;
    default:
      return EditViewBase::IsEditorCommandEnabled(id);
  }
}

}  // namespace vorrel
