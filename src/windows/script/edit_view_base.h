#pragma once

// The Editor view: the script of the current layer beside the diagram, kept
// in step with it both ways. Typing within a line only marks the text
// pending; line-changing edits shift the boxes' script lines and post a
// compile; edits made in the diagram come back as line edits. The view
// reaches the layer only through the diagram view's controller and does
// nothing until it has one.

#include "engine/script/editor_partner.h"
#include "engine/script/script_text_lines.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/screen_rect.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <limits>
#include <memory>
#include <vector>

class QKeyEvent;
class QAction;
class QMenu;
class QMimeData;

namespace vorrel {

class Box;
class CDC;
class ConnectorLine;
struct FindHit;
struct FindReplaceRequest;
class RICH_SIDE_BAR;
class BulletGlyphHighlighter;
class DiagramModel;
class DiagramObject;
class FreeShape;
class MemoryBlock;
class UserNotice;
class ViewController;

// Inside the view, the name Box is the frame's shape; the diagram's boxes are
// written vorrel::Box.
class EditViewBase : public TEXT_EDITOR_CTRL, public EditorPartner {
  Q_OBJECT

 public:
  // Left edge of the text, right of the outline strip.
  static constexpr int kTextLeft = 28;
  // Status text "Editor View" with the caret line.
  static constexpr int kEditorViewStringId = 6090;
  // The text of an empty layer.
  static constexpr int kPlaceholderStringId = 6087;
  // The Color command, named to the frame with the last chosen colour.
  static constexpr int kColorCommandId = 33176;
  static constexpr int kZoom100CommandId = 33199;
  // The apply message's wParam when an edit of the Editor posted it.
  static constexpr WPARAM kPostedByEdit = 2;
  // At most this much of a line is read before a character is typed.
  static constexpr int kMaxReadLine = 1024;

  // Directive menu (420): its fixed items and the id ranges of its lists.
  static constexpr int kDirectiveMenuId = 420;
  static constexpr int kGotoAutoId = 33255;
  static constexpr int kFirstGotoLabelId = 33256;
  static constexpr int kLabelAutoId = 33276;
  static constexpr int kFirstLabelTargetId = 33277;
  static constexpr int kFirstColorId = 33297;
  static constexpr int kLastColorId = 33320;
  static constexpr int kDescriptionLeftId = 33321;
  static constexpr int kDescriptionRightId = 33322;
  static constexpr int kGotoLogicId = 33411;
  // Entries each list of the menu can hold (20 labels, 20 targets, 24
  // colours): further ones are typed by hand.
  static constexpr int kMaxListedLabels = kLabelAutoId - kFirstGotoLabelId;
  static constexpr int kMaxListedTargets = kFirstColorId - kFirstLabelTargetId;
  static constexpr int kMaxListedColors = kLastColorId - kFirstColorId + 1;

  explicit EditViewBase(QWidget* parent = nullptr);
  ~EditViewBase() override;

  // The document connects the Editor to its diagram view's controller.
  void SetController(ViewController* controller) override;
  ViewController* GetController() const { return m_controller; }
  // The controller's current layer; null without a controller.
  DiagramModel* GetModel() const;
  // The controller's frame window, else the program's main window.
  virtual MessageTarget* GetFrame() const;
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice* GetUserNotice() const { return m_notice; }
  // The line arithmetic of the text.
  ScriptTextLines Lines() const { return ScriptTextLines(*document()); }

  // --- Views and text.
  virtual void OnInitialUpdate();
  void ApplyDefaultFormat();
  // The default format at the view's zoom: the format of the text shown.
  QTextCharFormat ShownDefaultFormat() const;
  void SetTabStops();
  void LayoutTextArea(int cx, int cy);
  void LoadScriptOrPlaceholder();
  void SetScriptText(const QString& text) override;
  void ReloadScript() override;
  quint64 GetScriptLoads() const override { return m_scriptLoads; }
  // The text into the layer (plain and rich copies); the layer's text.
  // Nothing is written again while the layer holds the copies this view
  // wrote last and the text has not changed since.
  QString ReadScriptText() override;
  // The Editor's text into the layer (the plain copy only) and compiled.
  void CompileScript();
  // The Editor's script text, as the layer holds it when it is current.
  QString CurrentScriptText() const;
  void ClearScript();
  // Frees block and writes the whole text, or the selection only, as rich
  // text into it.
  void StreamOutRichText(MemoryBlock& block, int selectionOnly);
  // Replaces the whole text, or the selection, by the block's rich text;
  // false when the bytes were no rich text (they arrive as plain text).
  bool StreamInRichText(const MemoryBlock& block, int selectionOnly);

  // --- Synchronisation.
  LRESULT OnApplyScript(WPARAM wParam, LPARAM lParam);
  LRESULT OnRebuildScript(WPARAM wParam, LPARAM lParam);
  void ShowSelectedBoxLine();
  void SelectLine(int line);
  void SaveCaretInfo();
  void UpdateCaretInfo();
  int IsSelectionEditable();
  // While the main window asks the state of every command, whether the
  // layer has hidden lines is looked up once (nothing collapses meanwhile):
  // a branch walk of every box for each formatting command was most of it.
  void HoldHiddenLines();
  void ReleaseHiddenLines();
  // scriptTextOnly: the edit only adds to the script in a way that keeps
  // every box, and the step may keep the script text alone.
  void RecordTextUndo(int actionCode, bool scriptTextOnly = false);
  // Whether typing these characters (Enter as "\r") at the caret, without
  // a selection, keeps every box of the layer: Enter, or characters that
  // leave the line's level, its start (unless plain) and its end marker as
  // they are, on a line outside the title that is no directive or comment.
  // Such a key's undo step keeps the script text alone.
  bool TypingKeepsEveryBox(const QString& typed) const;
  // The rewritten box takes the text its compiled lines give it.
  static void TakeCompiledText(DiagramModel& model, vorrel::Box& box);
  void StoreAllBoxFormatting();
  // The lines a branch box's label is copied onto, grouped once for a pass
  // over every box; without them each box searches the line lists.
  struct LabelLines;
  void StoreBoxFormatting(vorrel::Box* box, const LabelLines* labelLines = nullptr);
  void StoreLabelFormatting(vorrel::Box* box, const LabelLines* labelLines);
  // The formatting of the arguments of the statements (LINETEXT,
  // DESCRIPTION, GOTO) whose first line lies in firstLine..lastLine; true
  // when a statement's formatting changed.
  bool StoreStatementFormatting(int firstLine = 0, int lastLine = std::numeric_limits<int>::max());
  // Whether every statement holds its formatting as the text shows it now,
  // stored after the layer's last compile and no edit since.
  bool IsStatementFormattingCurrent() const;
  // A box's lines first..first+oldCount-1 became newCount lines: they go
  // into the layer's script in place of the old ones when the layer held
  // the Editor's text before (layerCurrent), and the script is compiled;
  // only the statements on them store their formatting again when the
  // others hold theirs (formattingCurrent). Else as CompileScript.
  void CompileRewrittenLines(int first, int oldCount, int newCount, bool layerCurrent, bool formattingCurrent);
  // Whether the layer holds the very text the Editor shows.
  bool LayerHoldsEditorText(const DiagramModel& model) const;
  // The box whose script lines hold the line; a box that is not visible
  // counts as none.
  vorrel::Box* FindVisibleBoxAtLine(int line) const;
  // A click at a text position: what a left button press does after the
  // caret moved there.
  void OnTextClicked();
  // The box at the caret's line becomes the diagram's selection (none when
  // no visible box holds the line), the status bar follows and the diagram
  // scrolls to it.
  void SelectBoxAtCaretLine();

  // --- Typing. OnKeyDown and OnChar return false when the key was dropped.
  bool OnKeyDown(QKeyEvent* event, bool typesCharacter);
  void OnChar(QChar character, Qt::KeyboardModifiers modifiers);
  void OnKeyUp(int key);
  void OnRButtonDown();
  void OnLButtonUp();
  // A click on a box's expand/collapse marker in the outline strip: text
  // still pending is applied first, then the box is toggled.
  void OnMarkerClicked(int boxIndex);
  bool IsMacroTrigger() const;
  void InsertBranchTemplate(int kind, int indent, int addLineBreak);
  bool IsInsideOpenBracket() const;
  int IndentBlock(QChar character, bool shift);
  void RemoveTabUnderline();
  void ApplyDescriptionSide(int side);

  // --- Directives.
  // Builds menu 420 with the layer's labels, targets and colours; the owner
  // shows it (ShowDirectiveMenu) or a test reads it.
  std::unique_ptr<QMenu> BuildDirectiveMenu();
  void ShowDirectiveMenu();
  // The menu last shown; null before.
  QMenu* GetDirectiveMenu() const { return m_directiveMenu.get(); }
  QMenu* GetEditorMenu() const { return m_editorMenu.get(); }
  void OnDirectiveCommand(int id);
  void InsertDirective(int code, const QString& argument);
  static QString BuildDirectiveText(int code, const QString& argument);
  void InsertLoopTemplate();

  // --- Line edits from the diagram.
  int InsertLines(const QString& text, int afterLine) override;
  // The same without compiling, for callers that apply the text next.
  int InsertLinesUncompiled(const QString& text, int afterLine);
  void InsertLinkStatement(const QString& target) override;
  void InsertLinkToStatement(const QString& target) override;
  void InsertGotoAndLabel(ConnectorLine* line);
  // The object whose text changed; null for the diagram's current object.
  LRESULT OnObjectChanged(DiagramObject* object = nullptr);
  // Writes a box's text over its script lines: every path that changes a
  // box's text comes here, so box and script never part.
  void RewriteBoxLines(vorrel::Box* box);
  // Between the two, box rewrites leave the compile to the end: one
  // compile of the whole script in place of one per box.
  void BeginBoxRewrites();
  void EndBoxRewrites();
  // The box's script lines, indented by its depth, without line ends.
  static QStringList BuildBoxLines(const vorrel::Box* box);
  void RewriteDescription(FreeShape* label);
  // The lines from first on, joined by the script's line ends.
  QString ReadLines(int first, int count) const;
  // Writes formatted lines over from..to, which begin at line first and
  // should make count lines; where they end, -1 when nothing was written.
  int StreamInLines(int from, int to, const QByteArray& rich, int first, int count);
  // The undo step of the box's lines learns the lines the rewrite left.
  void ShowRewrittenLines(const vorrel::Box& box);
  // A branch's text given without its "(label)" (automation gives the text
  // as it is) keeps the label of the line it replaces: without it the
  // script would make the box a step under the one before, not a branch.
  static void KeepBranchLabel(const QString& oldLine, QString& newLine);
  // True when the lines from first on read as wanted, blanks aside; a
  // missing end marker on the last line is put in.
  bool HoldsBoxLines(int first, const QStringList& wanted);
  void UpdateLineTextInScript(ConnectorLine* line, const QString& text);
  void RewriteArgument(int line, const QString& text);
  LRESULT DeleteMarkedBoxLines();
  void DeleteMarkedStatements();
  LRESULT RemoveMarkedGotoLines();
  LRESULT InsertPastedScript();
  int LastNonBlankLine() const override;
  LRESULT OnToggleCollapse(int boxIndex);
  void SyncStatementArguments(int kind) override;
  bool ToggleIncomingLineMarker(vorrel::Box* box) override;
  void WriteShapeCatalogue(int category);

  // --- Formatting (edit_view_formatting.cpp): each command records its
  // undo step and copies the new formatting into the diagram.
  void OnBold();
  void OnItalic();
  void OnUnderline();
  // Editor to diagram: the boxes with a line in the selection's lines take
  // their lines' rich text, then the statements and line texts follow.
  void CopyFormattingToBoxes();
  // Diagram to editor: each box's lines get the box's font and colour, a
  // "(label)" and a GOTO argument the format of their connector line.
  void ApplyModelFormatting() override;
  LRESULT OnInsertBullet(int style);
  // Selection effect bits toggled as the rich-edit standard handler does:
  // set on all of the selection when any of it lacks them, else cleared.
  void ToggleSelectionEffect(quint32 bit);

  // --- Clipboard, context menu and zoom (edit_view_clipboard.cpp).
  void OnEditCut();
  void OnEditPaste();
  void OnEditCopy();
  bool OnUpdateCutCopy();
  bool OnUpdatePaste();
  // Only plain text and rich text are pasted or dropped into the script.
  static bool QueryAcceptData(const QMimeData* data);
  void OnSelectAll();
  // Undo and Redo of the document; EditView forwards them.
  virtual void OnEditUndo() {}
  virtual void OnEditRedo() {}
  virtual bool OnUpdateUndo() const { return false; }
  virtual bool OnUpdateRedo() const { return false; }
  // Menu 166 (or 475 when read-only) with its enabling rules and checks.
  virtual std::unique_ptr<QMenu> BuildEditorMenu();
  // An entry of the Editor's context menu: it runs the command, enabled
  // and checked as the command stands now.
  QAction* AddEditorMenuAction(QMenu& menu, int id, const QString& text);
  void OnContextMenu(const QPoint& globalPosition);
  // Whether the menu is shown at all: the controller turns it on.
  void SetReadOnlyMenu(int readOnly) { m_readOnlyMenu = readOnly; }
  void OnZoom(int command);
  void SetZoom(int numerator, int denominator);
  int GetZoomCommand() const { return m_zoomCommand; }
  bool OnUpdateZoom(int command) const { return command == m_zoomCommand; }
  void OnReapplyZoom() { OnZoom(m_zoomCommand); }
  // Runs an Editor command by id; false for an id it does not answer.
  virtual bool RunEditorCommand(int id);
  // Whether an Editor command can run now, and whether it shows a check.
  virtual bool IsEditorCommandEnabled(int id);
  virtual bool IsEditorCommandChecked(int id) const;

  // --- Search (edit_view_search.cpp), for the Find and Replace window.
  int FindNext(FindReplaceRequest& request) override;
  void ReplaceSelection(FindReplaceRequest& request) override;
  void ReplaceAll(FindReplaceRequest& request) override;
  int FindNextForList(FindReplaceRequest& request, FindHit& hit) override;
  void SelectText(int start, int end) override { SetSelection(start, end); }

  // --- Side bar and outline (edit_view_outline.cpp).
  void CreateSideBar();
  RICH_SIDE_BAR* GetSideBar() const { return m_sideBar; }
  void RefreshSideBar();
  // Markers and tree lines over the indentation; nothing below 100 %.
  void DrawOutline(CDC& dc);
  void DrawMarker(CDC& dc, int x, int y, bool expanded, bool visible);
  static Rect MarkerRect(int x, int y);
  // The box index of the marker under a point of the text area, -1 none.
  int HitMarkerAt(const QPoint& viewportPoint);
  // The text's left edge within the viewport, right of the outline.
  void ApplyTextLeftMargin();

  // --- State the tests and the status bar read.
  int GetCaretLine() const { return m_caretLine; }
  int GetLinesBefore() const { return m_linesBefore; }
  int GetLinesAfter() const { return m_linesAfter; }
  int GetTextLeft() const { return m_textLeft; }
  int IsShowOutline() const { return m_showOutline; }
  int GetDescriptionSide() const { return m_descriptionSide; }
  int IsEditable() const { return m_editable; }
  int HasEditableSelection() const { return m_hasEditableSelection; }
  int IsTypingUndoStarted() const { return m_typingUndoStarted; }
  const QTextCharFormat& GetDefaultCharFormat() const { return m_defaultFormat; }

  // --- EditorPartner.
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;
  bool IsWindowVisible() const override { return isVisible(); }
  int GetTabWidth() const override { return m_tabWidth; }
  bool HasFocus() const override { return hasFocus(); }
  void SetFocus() override { setFocus(); }
  Rect GetScreenRect() const override { return ScreenRectOf(*this); }
  void InvalidateView() override { viewport()->update(); }
  void ApplyScript() override { OnApplyScript(0, 0); }
  bool TakeBackTyping(int position, const QString& textBefore, QByteArray& typed) override;
  bool RetypeTyping(int position, const QString& textBefore, const QByteArray& typed) override;
  bool RecordBoxLinesUndo(DiagramObject* object, const QString& newText, int action) override;
  void ObjectTextChanged(DiagramObject* object) override;
  bool ExchangeLines(ScriptLineRun& shown, ScriptLineRun& kept) override;
  // Moves the script lines of the boxes below line (and of its own box when
  // inclusive) by delta, for a rebuild of the layer.
  void ShiftBoxLines(int delta, int line, int inclusive);
  bool ShowCompiledScript(const QString& text) override;
  void PlaceCaret(int position) override { SetSelection(position, position); }

 protected:
  // The document's modified flag: EditView sets it.
  virtual void MarkDocumentModified() {}
  // Selects from..to in the control (the caret at to).
  void SetSelection(int from, int to);
  int GetSelectionStart() const;
  int GetSelectionEnd() const;
  // Replaces from..to by plain text in the format of the text before it.
  void ReplaceRange(int from, int to, const QString& text);
  void SendStatus();
  void PostApply();
  void NotifyUser(const QString& text);
  // The line count fell or grew by the edit that began at line: the box lines
  // move, the controller hears of it and the compile is posted.
  void AfterLineCountChange(int line, int inclusive);

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  // Finds every occurrence of the request's text from the start.
  std::vector<int> FindAllOccurrences(const FindReplaceRequest& request) const;
  // The shared part of FindNext and FindNextForList: the match selected
  // and counted; false (the counter reset) when none is left.
  bool SelectNextOccurrence(FindReplaceRequest& request);

 private:
  // Deletes the lines first..last with their line ends; the number deleted.
  int DeleteLines(int first, int last);
  // Inserts lines of text (each ending in a line break) before the line.
  int InsertLinesBefore(const QString& text, int line);
  // The rich text of from..to into block.
  void StreamOutRange(MemoryBlock& block, int from, int to);
  // A replacement that leaves the user's selection where it was; the
  // cursor after the new text.
  QTextCursor ReplaceRangeKeepingSelection(int from, int to, const QString& text);

  std::unique_ptr<QMenu> m_directiveMenu;
  std::unique_ptr<QMenu> m_editorMenu;
  RICH_SIDE_BAR* m_sideBar = nullptr;
  BulletGlyphHighlighter* m_highlighter = nullptr;  // owned by the document
  // Occurrences found by the last search while the text is unchanged: Replace
  // All moves them on by the length difference instead of searching again.
  std::vector<int> m_occurrences;
  QString m_occurrencesText;
  int m_occurrencesCase = -1;
  int m_occurrencesRevision = -1;
  // Counts the changes of the text.
  int m_textRevision = 0;
  // The copies last written into a layer, each with the text's revision
  // then: a stream-out of a long script's rich text costs more than its
  // compile. A compile writes the plain text only; the rich text follows
  // when a reader of both copies (a save, an undo record, a layer switch)
  // asks for it.
  struct WrittenCopy {
    const DiagramModel* model = nullptr;
    int revision = -1;
    double fontScale = 1.0;
  };
  WrittenCopy m_writtenText;
  WrittenCopy m_writtenRich;
  QString m_writtenPlain;
  QByteArray m_writtenRichBytes;
  bool IsCurrent(const WrittenCopy& copy, const DiagramModel& model) const;
  // The Editor's plain text into the layer, unless it holds it already.
  void WritePlainScriptText(DiagramModel& model);
  // The layer's compile and the text's revision when the statements'
  // formatting was last stored.
  int m_formattingCompile = -1;
  int m_formattingRevision = -1;
  // The compile and the text's revision the last apply left: an apply an
  // edit posted finds nothing to do when another apply came first (as
  // automation's change of a box text applies at once) and nothing changed
  // since.
  int m_appliedCompile = -1;
  int m_appliedRevision = -1;
  // The compile and the text's revision a box rewrite left: the apply it
  // posted for a change of the line count rebuilds the layer without
  // compiling the same text again.
  int m_rewriteCompile = -1;
  int m_rewriteRevision = -1;
  // Counts the loads of a layer's script (ReloadScript).
  quint64 m_scriptLoads = 0;

  ViewController* m_controller = nullptr;
  UserNotice* m_notice = nullptr;
  int m_textLeft = kTextLeft;
  int m_textTop = 0;
  int m_showOutline = 1;
  int m_descriptionSide = 0;
  int m_linesBefore = 0;
  int m_linesAfter = 0;
  int m_selectionBefore[2] = {0, 0};
  int m_selectionAfter[2] = {0, 0};
  int m_caretLine = 0;
  int m_typingUndoStarted = 0;
  // The newest typing step when it keeps the script text alone, and where
  // its typing stands: a key of the run elsewhere, or one that may remove a
  // box, starts a step of its own.
  const void* m_textStep = nullptr;
  int m_textStepCaret = -1;
  // The newest typing step of either kind: a run kept as a record of the
  // layer goes on only while it is the newest step and the caret stands
  // where its last character went, as a run of text does.
  const void* m_typingStep = nullptr;
  // The undo step of a box's lines recorded before the box's text changed,
  // until the box's lines are written.
  void* m_linesStep = nullptr;
  int m_zoomCommand = kZoom100CommandId;
  int m_editable = 1;
  // Box rewrites are being batched, and whether one left its compile.
  bool m_batchingBoxRewrites = false;
  bool m_compileHeldBack = false;
  // While Replace All runs or the commands' states are asked, whether the
  // layer has hidden lines, looked up once for the whole run (nothing
  // collapses meanwhile); -1 otherwise.
  int m_hiddenDuringReplaceAll = -1;
  bool m_holdingHiddenLines = false;
  // Whether the layer has hidden lines, as held or looked up now.
  int HiddenLines();
  int m_hasEditableSelection = 0;
  int m_readOnlyMenu = 0;
  QString m_lastTypedCharacter;
  int m_tabWidth = 0;
  QTextCharFormat m_defaultFormat;
};

}  // namespace vorrel
