// The Editor's text and its synchronisation with the layer: loading,
// reading back, compiling, the caret's box, the read-only lines of
// collapsed boxes, undo steps and the formatting kept in the boxes.

#include "windows/script/edit_view_base.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/memory_block.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/view_window.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_line_list.h"
#include "engine/script/script_statement_list.h"
#include "engine/util/help_topic.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/script/bullet_glyph_highlighter.h"
#include "windows/script/editor_command_ids.h"
#include "windows/script/editor_text_layout.h"
#include "windows/script/rich_side_bar.h"

#include <QMenu>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <optional>

namespace vorrel {

namespace {

// Shown when a layer's stored formatted copy of its script cannot be read.
constexpr int kDamagedRichTextStringId = 6095;

constexpr double kTwipsPerPoint = 20.0;

// The script's line ends as the text document's paragraph breaks.
QString ToDocumentLineEnds(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

bool IsBoxKind(const DiagramObject* object) {
  return object && (object->GetKind() == kBoxKind || object->GetKind() == kTitleBoxKind);
}

}  // namespace

EditViewBase::EditViewBase(QWidget* parent) : TEXT_EDITOR_CTRL(parent) {
  // Undo steps go to the controller's undo manager, which keeps the text of
  // each step; the control keeps none of its own.
  document()->setUndoRedoEnabled(false);
  setLineWrapMode(QTextEdit::NoWrap);
  // Our own layout of the script lines: an edit lays out only the lines it
  // changed. It measures with the device the control's layout had.
  auto* layout = new EditorTextLayout(document());
  layout->setPaintDevice(document()->documentLayout()->paintDevice());
  document()->setDocumentLayout(layout);
  connect(document(), &QTextDocument::contentsChange, this, [this] { ++m_textRevision; });
  m_highlighter = new BulletGlyphHighlighter(document());
}

EditViewBase::~EditViewBase() { DetachMessages(); }

void EditViewBase::SetController(ViewController* controller) {
  m_controller = controller;
  if (controller) controller->SetEditView(this);
}

DiagramModel* EditViewBase::GetModel() const { return m_controller ? m_controller->GetModel() : nullptr; }

MessageTarget* EditViewBase::GetFrame() const {
  return m_controller ? m_controller->GetFrame() : ViewController::GetMainWindow();
}

// --- Views and text.

void EditViewBase::OnInitialUpdate() {
  CreateSideBar();
  ApplyDefaultFormat();
  SetTabStops();
  LayoutTextArea(viewport()->width(), viewport()->height());
}

void EditViewBase::ApplyDefaultFormat() {
  const EditorAppearance& appearance = GetPreferences().editor;
  SetBackgroundColor(GetPaletteColor(appearance.backgroundColor));
  m_defaultFormat = RichTextEditor::CharFormatFromLogFont(appearance.font, GetPaletteColor(appearance.fontColor));
  // One edit: selecting the whole text outside an edit block lays out the
  // whole script once more just to place the cursor at its end.
  // The text shows at the view's zoom.
  const QTextCharFormat shown = ShownDefaultFormat();
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.mergeCharFormat(shown);
  cursor.endEditBlock();
  document()->setDefaultFont(shown.font());
  setCurrentCharFormat(shown);
  ApplyTextLeftMargin();
}

QTextCharFormat EditViewBase::ShownDefaultFormat() const {
  QTextCharFormat shown = m_defaultFormat;
  shown.setFontPointSize(m_defaultFormat.fontPointSize() * Engine().GetFontScale());
  return shown;
}

void EditViewBase::SetTabStops() {
  const int height = static_cast<int>(m_defaultFormat.fontPointSize() * kTwipsPerPoint);
  m_tabWidth = height > 0 ? 240 * height / 195 : 240;
  Engine().SetTabWidth(m_tabWidth);
  Engine().SetTabStops();
}

void EditViewBase::LayoutTextArea(int cx, int cy) {
  Q_UNUSED(cx);
  Q_UNUSED(cy);
  // The outline takes the left margin of the text; the side bar stands over
  // its left part.
  m_textLeft = kTextLeft;
  setViewportMargins(0, m_textTop, 0, 0);
  ApplyTextLeftMargin();
  if (m_sideBar) {
    const QRect area = viewport()->geometry();
    m_sideBar->setGeometry(area.left(), area.top(), RICH_SIDE_BAR::kWidth, area.height());
    m_sideBar->raise();
  }
}

void EditViewBase::resizeEvent(QResizeEvent* event) {
  TEXT_EDITOR_CTRL::resizeEvent(event);
  LayoutTextArea(viewport()->width(), viewport()->height());
}

void EditViewBase::LoadScriptOrPlaceholder() {
  DiagramModel* model = GetModel();
  if (!model) return;
  if (model->GetScriptText().isEmpty()) {
    SetScriptText(LoadResourceString(kPlaceholderStringId));
    OnRebuildScript(0, 0);
  } else {
    // The layer keeps its text: the Editor's copy of it is read back before
    // every edit and compile anyway, and nothing may be lost meanwhile.
    ReloadScript();
    OnRebuildScript(0, 0);
    if (model->GetBoxList()->GetCount() == 0) OnApplyScript(1, 0);
  }
  IsSelectionEditable();
  SetSelection(0, 0);
}

void EditViewBase::SetScriptText(const QString& text) {
  setPlainText(ToDocumentLineEnds(text));
  ApplyDefaultFormat();
  ReadScriptText();
}

void EditViewBase::ReloadScript() {
  DiagramModel* model = GetModel();
  if (!model) return;
  MemoryBlock& rich = model->GetScriptRichText();
  bool loaded = false;
  if (!rich.IsEmpty()) {
    clear();
    // The margin goes on the empty document: set after the text, it would
    // go through every line once more.
    ApplyTextLeftMargin();
    loaded = StreamInRichText(rich, 0);
    // A damaged copy: the plain text is the layer's own, and nothing of it is lost.
    if (!loaded) NotifyUser(LoadResourceString(kDamagedRichTextStringId));
  }
  if (!loaded) {
    setPlainText(ToDocumentLineEnds(model->GetScriptText()));
    ApplyDefaultFormat();
    model->CompileScriptText();
  }
  CompileScript();
  ++m_scriptLoads;
}

bool EditViewBase::IsCurrent(const WrittenCopy& copy, const DiagramModel& model) const {
  return copy.model == &model && copy.revision == m_textRevision && copy.fontScale == Engine().GetFontScale();
}

void EditViewBase::WritePlainScriptText(DiagramModel& model) {
  // The layer's copy is the very one written (shared, not equal): any other
  // writer (a rebuild from the boxes, an undo, a load) replaces it.
  if (IsCurrent(m_writtenText, model) && !m_writtenPlain.isEmpty() &&
      model.GetScriptText().isSharedWith(m_writtenPlain))
    return;
  model.SetScriptText(Lines().GetScriptText());
  m_writtenText = {&model, m_textRevision, Engine().GetFontScale()};
  m_writtenPlain = model.GetScriptText();
}

bool EditViewBase::LayerHoldsEditorText(const DiagramModel& model) const {
  return IsCurrent(m_writtenText, model) && model.GetScriptText().isSharedWith(m_writtenPlain);
}

QString EditViewBase::CurrentScriptText() const {
  DiagramModel* model = GetModel();
  if (model && LayerHoldsEditorText(*model)) return model->GetScriptText();
  return Lines().GetScriptText();
}

QString EditViewBase::ReadScriptText() {
  DiagramModel* model = GetModel();
  if (!model) return {};
  document()->setModified(false);
  WritePlainScriptText(*model);
  const bool richCurrent = IsCurrent(m_writtenRich, *model) && !m_writtenRichBytes.isEmpty() &&
                           model->GetScriptRichText().Bytes().isSharedWith(m_writtenRichBytes);
  if (!richCurrent) {
    StreamOutRichText(model->GetScriptRichText(), 0);
    m_writtenRich = {model, m_textRevision, Engine().GetFontScale()};
    m_writtenRichBytes = model->GetScriptRichText().Bytes();
  }
  return model->GetScriptText();
}

void EditViewBase::CompileScript() {
  DiagramModel* model = GetModel();
  if (!model) return;
  document()->setModified(false);
  WritePlainScriptText(*model);
  model->CompileScriptText();
  StoreStatementFormatting();
}

void EditViewBase::ClearScript() {
  if (DiagramModel* model = GetModel()) {
    model->SetScriptText(QString());
    model->GetScriptRichText().Free();
  }
  clear();
}

void EditViewBase::StreamOutRichText(MemoryBlock& block, int selectionOnly) {
  TakeSelection();
  Engine().StreamOutToBuffer(block, selectionOnly);
}

bool EditViewBase::StreamInRichText(const MemoryBlock& block, int selectionOnly) {
  TakeSelection();
  const int from = GetSelectionStart();
  const int keptAfter = Lines().GetTextLength() - GetSelectionEnd();
  const bool read = Engine().StreamInFromBuffer(block, selectionOnly);
  // Every script line is a line of the control: those the text came into.
  if (selectionOnly)
    ScriptTextLines::SplitLineSeparators(*document(), from, Lines().GetTextLength() - keptAfter);
  else
    ScriptTextLines::SplitLineSeparators(*document());
  ApplyTextLeftMargin();
  ShowSelection();
  viewport()->update();
  return read;
}

// --- Synchronisation.

LRESULT EditViewBase::OnApplyScript(WPARAM wParam, LPARAM) {
  DiagramModel* model = GetModel();
  if (!model) return 1;
  const ScriptCompiler& compiler = model->GetCompiler();
  const auto unchangedSince = [&](int compile, int revision) {
    return revision == m_textRevision && compile == compiler.GetCompileCount() && LayerHoldsEditorText(*model);
  };
  if (wParam == kPostedByEdit && unchangedSince(m_appliedCompile, m_appliedRevision)) return 1;
  model->SetScriptState(2);
  const bool compiledByRewrite = unchangedSince(m_rewriteCompile, m_rewriteRevision);
  m_rewriteCompile = -1;
  if (!compiledByRewrite) CompileScript();
  m_controller->RefreshModel();
  m_appliedCompile = compiler.GetCompileCount();
  m_appliedRevision = m_textRevision;
  MarkDocumentModified();
  viewport()->update();
  return 1;
}

bool EditViewBase::ShowCompiledScript(const QString& text) {
  DiagramModel* model = GetModel();
  if (!model) return false;
  // The default format and the margin go on the empty document and the
  // text comes in with them: set after it, each would go through every line
  // once more. The highlighter, which looks over every line a change of the
  // whole text touches, looks once, when the text is in and formatted.
  clear();
  m_highlighter->setDocument(nullptr);
  ApplyDefaultFormat();
  {
    // Inside an edit block the cursor does not lay out the line it ends on
    // to find its x: the formatting that follows changes the lines' sizes,
    // and the whole text would be measured twice.
    QTextCursor insert(document());
    insert.beginEditBlock();
    insert.insertText(ToDocumentLineEnds(text), ShownDefaultFormat());
    insert.endEditBlock();
  }
  ApplyModelFormatting();
  m_highlighter->setDocument(document());
  // The layer's statements are those of this very text: read back once, the
  // text is not compiled again.
  ReadScriptText();
  const bool formatted = StoreStatementFormatting();
  MarkDocumentModified();
  viewport()->update();
  return formatted;
}

LRESULT EditViewBase::OnRebuildScript(WPARAM wParam, LPARAM lParam) {
  DiagramModel* model = GetModel();
  if (!model) return 1;
  if (wParam != 0 && lParam == 0) {
    // Before a layer switch: the text, with its formatting, goes into the
    // layer that is left.
    ReadScriptText();
    CompileScript();
    ShowSelectedBoxLine();
    return 1;
  }
  model->GetBoxList()->BuildHiddenRanges();
  ShowSelectedBoxLine();
  viewport()->update();
  return 1;
}

void EditViewBase::ShowSelectedBoxLine() {
  DiagramObject* current = m_controller ? m_controller->GetSelection().GetCurrentObject() : nullptr;
  if (IsBoxKind(current)) {
    SelectLine(static_cast<vorrel::Box*>(current)->GetFirstScriptLine());
  } else {
    const int start = GetSelectionStart();
    SetSelection(start, start);
  }
  UpdateCaretInfo();
}

void EditViewBase::SelectLine(int line) {
  const ScriptTextLines lines = Lines();
  const int start = lines.GetLineStart(line);
  if (start < 0) return;
  const int next = lines.IsLastLine(line) ? lines.GetTextLength() : lines.GetLineStart(line + 1);
  SetSelection(start, next);
  ensureCursorVisible();
  UpdateCaretInfo();
}

void EditViewBase::SaveCaretInfo() {
  m_linesBefore = Lines().GetLineCount();
  m_selectionBefore[0] = GetSelectionStart();
  m_selectionBefore[1] = GetSelectionEnd();
}

void EditViewBase::UpdateCaretInfo() {
  const ScriptTextLines lines = Lines();
  m_linesAfter = lines.GetLineCount();
  m_selectionAfter[0] = GetSelectionStart();
  m_selectionAfter[1] = GetSelectionEnd();
  m_caretLine = lines.LineFromPosition(m_selectionAfter[0]);
}

int EditViewBase::HiddenLines() {
  if (m_hiddenDuringReplaceAll >= 0) return m_hiddenDuringReplaceAll;
  DiagramModel* model = GetModel();
  return model ? model->GetBoxList()->BuildHiddenRanges() : 0;
}

void EditViewBase::HoldHiddenLines() {
  if (m_hiddenDuringReplaceAll >= 0) return;
  m_hiddenDuringReplaceAll = HiddenLines();
  m_holdingHiddenLines = true;
}

void EditViewBase::ReleaseHiddenLines() {
  if (!m_holdingHiddenLines) return;
  m_holdingHiddenLines = false;
  m_hiddenDuringReplaceAll = -1;
}

int EditViewBase::IsSelectionEditable() {
  m_editable = 0;
  m_hasEditableSelection = 0;
  DiagramModel* model = GetModel();
  // The ranges are built again each time: a branch may have been collapsed
  // in the diagram since the last look.
  const int hidden = HiddenLines();
  if (model && hidden) {
    BoxList* boxes = model->GetBoxList();
    const ScriptTextLines lines = Lines();
    const int start = GetSelectionStart();
    const int end = GetSelectionEnd();
    const int a = lines.LineFromPosition(start);
    const int b = end > start ? lines.LineFromPosition(end - 1) : a;
    int first = 0;
    int last = 0;
    for (int found = boxes->GetFirstHiddenRangeLines(first, last); found;
         found = boxes->GetNextHiddenRangeLines(first, last)) {
      if (a >= first && a <= last) return 0;
      if (b > a && ((b >= first && b <= last) || (first >= a && first <= b) || (last >= a && last <= b))) return 0;
    }
  }
  m_hasEditableSelection = GetSelectionEnd() > GetSelectionStart() ? 1 : 0;
  m_editable = 1;
  return 1;
}

void EditViewBase::RecordTextUndo(int actionCode, bool scriptTextOnly) {
  if (!m_controller) return;
  m_controller->SetRefreshPending(1);
  SaveCaretInfo();
  m_textStep = nullptr;
  UndoRequest request{actionCode, m_selectionBefore[1], nullptr, 0, 0, 0, QString()};
  if (scriptTextOnly) {
    // The text alone, without a stream-out of its formatting: undo takes
    // the typed characters back out of the Editor's text.
    request.text = CurrentScriptText();
    // A comment may open above the caret and close below it: text typed
    // inside it could take the comment's end away and a box with it.
    scriptTextOnly = !HoldsCommentMark(request.text);
  }
  if (!scriptTextOnly) {
    ReadScriptText();
    request.text.clear();
  }
  request.scriptTextOnly = scriptTextOnly;
  UndoStep* step = m_controller->RecordUndo(request);
  m_typingStep = step;
  if (scriptTextOnly) m_textStep = step;
}

bool EditViewBase::TakeBackTyping(int position, const QString& textBefore, QByteArray& typed) {
  const ScriptTextLines lines = Lines();
  if (position < 0 || position > lines.GetTextLength()) return false;
  const QString now = lines.GetScriptText();
  // Each line end is one character of the document and two of the script.
  const qsizetype at = position + lines.LineFromPosition(position);
  const qsizetype added = now.size() - textBefore.size();
  if (added <= 0 || at > textBefore.size()) return false;
  const QStringView nowView(now);
  const QStringView beforeView(textBefore);
  if (nowView.first(at) != beforeView.first(at) || nowView.sliced(at + added) != beforeView.sliced(at)) return false;
  const int lineEnds = static_cast<int>(nowView.sliced(at, added).count(u'\n'));
  const int length = static_cast<int>(added) - lineEnds;
  MemoryBlock block;
  StreamOutRange(block, position, position + length);
  typed = block.Bytes();
  ReplaceRange(position, position + length, QString());
  // The boxes below the typing move back up with their lines, so that the
  // compile finds each at its own line again.
  ShiftBoxLines(-lineEnds, lines.LineFromPosition(position) + lineEnds - 1, 0);
  ReadScriptText();
  return true;
}

bool EditViewBase::RetypeTyping(int position, const QString& textBefore, const QByteArray& typed) {
  const ScriptTextLines lines = Lines();
  if (lines.GetScriptText() != textBefore || position < 0 || position > lines.GetTextLength()) return false;
  const int line = lines.LineFromPosition(position);
  // As the typing did: a line end typed at the start of a line with text
  // takes the line's box down with it.
  const int inclusive = position == lines.GetLineStart(line) && lines.GetLineLength(line) > 0 ? 1 : 0;
  const int linesBefore = lines.GetLineCount();
  MemoryBlock block;
  block.SetBytes(typed);
  SetSelection(position, position);
  StreamInRichText(block, 1);
  ShiftBoxLines(Lines().GetLineCount() - linesBefore, line, inclusive);
  ReadScriptText();
  return true;
}

void EditViewBase::ShiftBoxLines(int delta, int line, int inclusive) {
  DiagramModel* model = GetModel();
  if (!model || delta == 0) return;
  if (m_controller) m_controller->SetNeedsRebuild();
  model->GetBoxList()->ShiftScriptLines(delta, line, inclusive);
}

Box* EditViewBase::FindVisibleBoxAtLine(int line) const {
  DiagramModel* model = GetModel();
  if (!model) return nullptr;
  BoxList* boxes = model->GetBoxList();
  boxes->RebuildIndex(0);
  vorrel::Box* box = boxes->FindBoxContainingLine(line);
  return box && box->IsVisible() ? box : nullptr;
}

void EditViewBase::OnTextClicked() {
  UpdateCaretInfo();
  SelectBoxAtCaretLine();
  SendMessage(GetFrame(), kMsgEditorClicked);
}

void EditViewBase::SelectBoxAtCaretLine() {
  if (m_controller) {
    Selection& selection = m_controller->GetSelection();
    if (vorrel::Box* box = FindVisibleBoxAtLine(m_caretLine))
      selection.SelectObject(box, 0);
    else
      selection.Clear();
  }
  SendStatus();
  if (m_controller) {
    SendMessage(dynamic_cast<MessageTarget*>(m_controller->GetViewWnd()), kMsgScrollToObject, 0,
                reinterpret_cast<LPARAM>(m_controller->GetSelection().GetCurrentObject()));
  }
}

// The connector lines ending at each box, and the GOTO lines leaving it.
struct EditViewBase::LabelLines {
  explicit LabelLines(const DiagramModel& model) {
    if (const LineList* connectors = model.GetConnectorLines()) ending = connectors->GroupByEndBox();
    if (const LineList* gotos = model.GetGotoLines()) leaving = gotos->GroupByStartBox();
  }
  LineList::LinesByBox ending;
  LineList::LinesByBox leaving;
};

void EditViewBase::StoreAllBoxFormatting() {
  DiagramModel* model = GetModel();
  if (!model) return;
  BoxList* boxes = model->GetBoxList();
  boxes->RebuildIndex(0);
  const LabelLines labelLines(*model);
  // Inside an edit block a cursor placed for the stream-out does not lay out
  // its block to find its x: nothing is edited, and a whole script's layout
  // is not paid for once per box.
  QTextCursor quiet(document());
  quiet.beginEditBlock();
  if (TitleBoxCollection* titles = model->GetTitleBoxes())
    if (TitleBox* title = titles->GetTitleBox()) StoreBoxFormatting(title);
  for (ListElement* e = boxes->GetFirst(); e; e = e->GetNext())
    StoreBoxFormatting(static_cast<vorrel::Box*>(e), &labelLines);
  quiet.endEditBlock();
}

void EditViewBase::StreamOutRange(MemoryBlock& block, int from, int to) {
  // The user's selection in the window stays where it is.
  Engine().SetSelection(from, to);
  Engine().StreamOutToBuffer(block, 1);
}

void EditViewBase::StoreBoxFormatting(vorrel::Box* box, const LabelLines* labelLines) {
  if (!box || !box->GetSubObjects().IsEmpty()) return;
  const ScriptTextLines lines = Lines();
  const int from = lines.GetLineStart(box->GetFirstScriptLine());
  if (from < 0) return;
  const int last = box->GetLastScriptLine();
  const int to = last + 1 < lines.GetLineCount() ? lines.GetLineStart(last + 1) : lines.GetTextLength();
  if (to <= from) return;
  StreamOutRange(*box->GetRichText(), from, to);
  if (box->IsBranch()) StoreLabelFormatting(box, labelLines);
}

void EditViewBase::StoreLabelFormatting(vorrel::Box* box, const LabelLines* labelLines) {
  DiagramModel* model = GetModel();
  if (!model || !box) return;
  const ScriptTextLines lines = Lines();
  const int from = lines.GetLineStart(box->GetFirstScriptLine());
  if (from < 0) return;
  const int lastLine = std::max(box->GetFirstScriptLine(), box->GetLastScriptLine());
  const QString text = lines.GetText(from, lines.GetLineEnd(lastLine));
  const qsizetype open = text.indexOf(u'(');
  const qsizetype close = open < 0 ? -1 : text.indexOf(u')', open + 1);
  if (close < 0) return;
  MemoryBlock rich;
  StreamOutRange(rich, from + static_cast<int>(open) + 1, from + static_cast<int>(close));
  const QString label = text.mid(open + 1, close - open - 1);
  const std::optional<LabelLines> own = labelLines ? std::nullopt : std::make_optional<LabelLines>(*model);
  if (!labelLines) labelLines = &*own;
  const auto apply = [&](const LineList::LinesByBox& groups) {
    const auto found = groups.find(box);
    if (found == groups.end()) return;
    for (ConnectorLine* line : found->second) {
      line->SetText(label);
      line->GetRichText()->SetBytes(rich.Bytes());
    }
  };
  apply(labelLines->ending);
  if (box->IsHidden()) apply(labelLines->leaving);
}

bool EditViewBase::IsStatementFormattingCurrent() const {
  DiagramModel* model = GetModel();
  return model && m_formattingRevision == m_textRevision &&
         m_formattingCompile == model->GetCompiler().GetCompileCount();
}

bool EditViewBase::StoreStatementFormatting(int firstLine, int lastLine) {
  DiagramModel* model = GetModel();
  if (!model) return false;
  bool changed = false;
  ScriptStatementList& statements = model->GetStatements();
  const ScriptTextLines lines = Lines();
  for (int i = 0; i < statements.GetCount(); ++i) {
    ScriptStatement* statement = statements.GetAt(i);
    const int kind = statement->m_kind;
    if (kind != kKeywordLineText && kind != kKeywordDescription && kind != kKeywordGoto) continue;
    if (statement->m_firstLine < firstLine || statement->m_firstLine > lastLine) continue;
    const int from = lines.GetLineStart(statement->m_firstLine);
    if (from < 0) continue;
    const int statementEnd =
        kind == kKeywordGoto ? statement->m_firstLine : std::max(statement->m_firstLine, statement->m_lastLine);
    const QString text = lines.GetText(from, lines.GetLineEnd(statementEnd));
    const qsizetype open = text.indexOf(kind == kKeywordGoto ? u',' : u'=');
    const qsizetype close = open < 0 ? -1 : text.indexOf(u']', open + 1);
    if (close < 0) continue;
    const QByteArray before = statement->m_data.Bytes();
    StreamOutRange(statement->m_data, from + static_cast<int>(open) + 1, from + static_cast<int>(close));
    changed |= statement->m_data.Bytes() != before;
  }
  m_formattingCompile = model->GetCompiler().GetCompileCount();
  m_formattingRevision = m_textRevision;
  return changed;
}

// --- Helpers.

void EditViewBase::SetSelection(int from, int to) {
  const int length = Lines().GetTextLength();
  QTextCursor cursor(document());
  cursor.setPosition(std::clamp(from, 0, length));
  cursor.setPosition(std::clamp(to, 0, length), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

int EditViewBase::GetSelectionStart() const { return textCursor().selectionStart(); }

int EditViewBase::GetSelectionEnd() const { return textCursor().selectionEnd(); }

void EditViewBase::ReplaceRange(int from, int to, const QString& text) {
  setTextCursor(ReplaceRangeKeepingSelection(from, to, text));
}

QTextCursor EditViewBase::ReplaceRangeKeepingSelection(int from, int to, const QString& text) {
  QTextCursor cursor(document());
  // One edit block around the moves and the insertion: outside one, each
  // of the three lays out the cursor's line to find its column, which an
  // import that rewrites the lines of thousands of boxes paid for each box.
  // The column is found when a move up or down first needs it.
  cursor.beginEditBlock();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.insertText(ToDocumentLineEnds(text));
  cursor.endEditBlock();
  return cursor;
}

void EditViewBase::SendStatus() { SendMessage(GetFrame(), kMsgStatusText, kEditorViewStringId, m_caretLine + 1); }

void EditViewBase::PostApply() { PostMessage(this, kMsgApplyScript, kPostedByEdit); }

void EditViewBase::NotifyUser(const QString& text) {
  if (m_notice) m_notice->ShowMessage(text);
}

void EditViewBase::AfterLineCountChange(int line, int inclusive) {
  DiagramModel* model = GetModel();
  if (!model) return;
  m_controller->SetNeedsRebuild();
  model->GetBoxList()->ShiftScriptLines(m_linesAfter - m_linesBefore, line, inclusive);
  PostApply();
}

// --- Messages.

LRESULT EditViewBase::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgApplyScript:
      return OnApplyScript(wParam, lParam);
    case kMsgRefresh:
      return OnRebuildScript(wParam, lParam);
    case kMsgToggleCollapse:
      return OnToggleCollapse(static_cast<int>(lParam));
    case kMsgBoxUnderCursor: {
      vorrel::Box* box = nullptr;
      if (GetModel()) {
        const QTextCursor at = cursorForPosition(viewport()->mapFromGlobal(QCursor::pos()));
        box = FindVisibleBoxAtLine(at.blockNumber());
      }
      if (lParam && box) *reinterpret_cast<vorrel::Box**>(lParam) = box;
      return box ? box->GetFormat().GetBoxType() : 8;
    }
    case kMsgDeleteMarkedBoxLines:
      return DeleteMarkedBoxLines();
    case kMsgDirectiveMenu:
      ShowDirectiveMenu();
      return 1;
    case kMsgRemoveGotoLines:
      return RemoveMarkedGotoLines();
    case kMsgAfterRebuild:
      if (DiagramModel* model = GetModel()) {
        StoreAllBoxFormatting();
        StoreStatementFormatting();
        model->UpdateLineTexts();
      }
      return 1;
    case kMsgExpandAll:
      if (m_controller) {
        if (m_controller->IsRefreshPending()) {
          CompileScript();
          m_controller->RefreshModel();
        }
        m_controller->ExpandAllBoxes();
        if (DiagramModel* model = GetModel()) model->GetBoxList()->BuildHiddenRanges();
        viewport()->update();
      }
      return 1;
    case kMsgToggleShowOutline:
      m_showOutline = !m_showOutline;
      viewport()->update();
      return 1;
    case kMsgPanelSelectionChanged:
      ShowSelectedBoxLine();
      return 1;
    case kMsgCompilePending:
      CompileScript();
      return 1;
    case kMsgSnapshotScript:
      ReadScriptText();
      return 1;
    case kMsgReloadScript:
      ReloadScript();
      return 1;
    case kMsgInsertPastedScript:
      return InsertPastedScript();
    case kMsgStoreFormatting:
      StoreAllBoxFormatting();
      return 1;
    case kMsgObjectTextChanged:
      return OnObjectChanged(reinterpret_cast<DiagramObject*>(lParam));
    case kMsgBatchBoxRewrites:
      if (wParam)
        BeginBoxRewrites();
      else
        EndBoxRewrites();
      return 1;
    case kMsgGotoLinkCreated:
      InsertGotoAndLabel(reinterpret_cast<ConnectorLine*>(lParam));
      return 1;
    case kMsgClearScript:
      ClearScript();
      return 0;
    case kMsgInsertBullet:
      return OnInsertBullet(static_cast<int>(wParam));
    case kMsgReapplyZoom:
      OnReapplyZoom();
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kEditorHelpTopic);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
