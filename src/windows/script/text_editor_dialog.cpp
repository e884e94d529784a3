/*
 * A dialog that edits the text of one diagram object and hands back plain text, rich text and line
 * alignments. EditObjectText shows the order: set the notice, bind the object, run the dialog,
 * then fetch the result only if something changed. The text is loaded at the first show; loading
 * strips a box's tabs and branch label, and Apply puts them back when OK is pressed. m_loaded
 * keeps the formatting bar from following selection changes while code, not the user, is moving
 * the selection.
 */
#include "windows/script/text_editor_dialog.h"

#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/util/string_functions.h"
#include "windows/script/rich_text_formatting.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/message_box_notice.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>

namespace vorrel {

namespace {

constexpr int kOkTextId = 40609;
constexpr int kCancelTextId = 40610;
// Size of the dialog template, in pixels at the usual dialog font.
constexpr QSize kInitialSize{444, 182};

bool IsEndMarker(QChar c) { return QLatin1String(TextEditorDialog::kEndMarkers).contains(c); }

// The leading "(...)" group of a box text, trimmed; empty when there is none.
QString LabelPrefixOf(const QString& boxText) {
  // "  (Yes) Go on" gives "(Yes)". An opening bracket that is never closed counts as no label.
  const QString text = boxText.trimmed();
  if (!text.startsWith(u'(')) return {};
  const qsizetype close = text.indexOf(u')');
  return close < 0 ? QString() : text.left(close + 1);
}

}  // namespace

TextEditorDialog::TextEditorDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(LoadResourceString(kCaptionId));
  setSizeGripEnabled(true);
  m_toolBarFrame = new QFrame(this);
  m_toolBarFrame->setGeometry(kMargin, kMargin, 10, 10);
  m_editor = new TEXT_EDITOR_CTRL(this);
  m_editor->setObjectName(QStringLiteral("objectText"));
  m_ok = new QPushButton(LoadResourceString(kOkTextId), this);
  // Neither button may act as the default, or Enter pressed in another control of the dialog could
  // close it.
  m_ok->setDefault(false);
  m_ok->setAutoDefault(false);
  m_cancel = new QPushButton(LoadResourceString(kCancelTextId), this);
  m_cancel->setAutoDefault(false);
  connect(m_ok, &QPushButton::clicked, this, &TextEditorDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &TextEditorDialog::reject);

  m_toolBar = new FormatToolBar(this);
  connect(m_toolBar, &FormatToolBar::CommandTriggered, this, &TextEditorDialog::OnCommand);
  m_formatting = new RichTextFormatting(m_editor, m_toolBar, this);
  connect(m_toolBar, &FormatToolBar::FormatChanged, m_formatting, &RichTextFormatting::ApplyFormat);
  connect(m_toolBar, &FormatToolBar::ReturnPressed, m_editor, [this] { m_editor->setFocus(); });
  // Both signals are needed: moving a bare caret changes the position but not the selection.
  connect(m_editor, &QTextEdit::selectionChanged, this, &TextEditorDialog::OnSelectionChanged);
  connect(m_editor, &QTextEdit::cursorPositionChanged, this, &TextEditorDialog::OnSelectionChanged);
  resize(kInitialSize);
}

TextEditorDialog::~TextEditorDialog() {
  // The children go after this part of the dialog: none may call back.
  m_editor->disconnect(this);
  m_toolBar->disconnect(this);
}

UserNotice& TextEditorDialog::Notice() {
  // A notice supplied from outside wins; otherwise a message box notice is made at first need and
  // kept for the life of the dialog.
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(this);
  return *m_ownNotice;
}

bool TextEditorDialog::IsBox() const { return m_object && m_object->GetKind() == kBoxKind; }

void TextEditorDialog::BindObject(DiagramObject* object) {
  // Only the pointer is kept, so the object must outlive the dialog's use of it.
  m_object = object;
  if (!object) return;
  QString text;
  if (auto* box = dynamic_cast<Box*>(object); box && IsBox()) {
    if (box->GetExpandState() == 0 && box->IsExpandable()) {
      Notice().ShowMessage(LoadResourceString(kBranchCollapsedId));
      return;
    }
    // A box shows its text without the branch label; Apply takes the label from the object again.
    text = box->GetTextWithoutPrefix();
  } else {
    text = object->GetText();
  }
  if (!text.isEmpty()) {
    // Trimming comes first, so tabs at either end vanish and only inner ones turn into spaces.
    text = text.trimmed();
    text.replace(u'\t', u' ');
  }
  m_text = text;
  if (object->GetKind() == kConnectorLineKind) m_editor->SetSingleLine(true);
}

void TextEditorDialog::GetResult(TextContent& record) const {
  record.text = m_text.trimmed();
  record.richText = m_richText;
  record.format = m_alignments;
}

void TextEditorDialog::showEvent(QShowEvent* event) {
  // Loading waits for the first show, so that what callers set after construction, such as the
  // notice and the tab width, is in place. Showing the dialog again does not reload the text and
  // lose edits.
  if (!m_initialised) {
    m_initialised = true;
    InitDialog();
  }
  QDialog::showEvent(event);
}

void TextEditorDialog::InitDialog() {
  m_toolBar->SetNotice(&Notice());
  m_toolBar->CreateInWindow(this, m_toolBarFrame);
  RichTextEditor& engine = m_editor->Engine();
  engine.ClearAll();
  // LoadObjectText relies on the plain text being in the engine already: for an object without
  // rich text it only formats what stands there.
  engine.InsertText(m_text);
  if (m_object) LoadObjectText();
  LayOut();
  m_formatting->RefreshToolBar();
  m_formatting->RefreshAlignmentButtons();
  m_editor->setFocus();
  // Covers the case of no object too, where LoadObjectText does not run to clear the flag.
  m_editor->SetModified(false);
}

void TextEditorDialog::LoadObjectText() {
  m_loaded = false;
  RichTextEditor& engine = m_editor->Engine();
  const EditorAppearance& prefs = GetPreferences().editor;
  engine.GetDocument().setDefaultFont(RichTextEditor::CharFormatFromLogFont(prefs.font, 0).font());
  const TextStyle& style = m_object->GetTextStyle();
  // A copy, so that alignments edited here do not touch the object's own style.
  m_alignments = style;
  const MemoryBlock* rich = m_object->GetRichText();
  const bool hasRichText = rich && !rich->IsEmpty();
  if (hasRichText) {
    // A stream that is not rich text arrives as its plain text.
    engine.StreamInFromBuffer(*rich, 0);
  } else if (!m_object->GetText().isEmpty()) {
    engine.ApplyCharFormat(
        0, engine.GetTextLength(),
        RichTextEditor::CharFormatFromLogFont(m_object->GetLogFont(-1), GetPaletteColor(style.colourIndex)));
  }
  m_defaultAlignment = style.alignment;
  engine.RemoveLeadingTabs();
  // Only the rich text still holds the label: the plain text came without it.
  if (IsBox() && hasRichText) engine.CutLabelPrefix(m_object->GetText());
  // A box with rich text whose lines are named draws each line as the
  // paragraphs of its rich text align it: they show here as it draws them.
  if (!(IsBox() && hasRichText && !m_alignments.lines.empty())) {
    // The default goes first so that the alignments of single lines, set after it, prevail.
    engine.SetLineAlignment(ParaFormatFromAlignment(m_defaultAlignment), -1);
    for (int line = 0; line < static_cast<int>(m_alignments.lines.size()); ++line)
      engine.SetLineAlignment(ParaFormatFromAlignment(m_alignments.lines[line]), line);
  }
  // Read back from the engine because the steps above may have changed the text.
  m_text = engine.GetText();
  m_endMarker.clear();
  if (IsBox()) {
    // Remembers the marker that ends a box's text, looking past trailing white space, so that
    // Apply can restore it if the user deletes it.
    const QString trimmed = TrimmedRight(m_text);
    if (!trimmed.isEmpty() && IsEndMarker(trimmed.back())) m_endMarker = trimmed.back();
  }
  // The tab stops are set while the whole text is selected. SetCaret then drops that selection,
  // and ShowSelection passes the caret on to the window.
  engine.SelectAll();
  m_editor->SetBackgroundColor(GetPaletteColor(prefs.backgroundColor));
  engine.SetTabStops();
  engine.SetCaret(0);
  m_editor->ShowSelection();
  // Without this, the user's first Undo could take back steps of the loading itself.
  m_editor->ResetUndo();
  m_editor->SetModified(false);
  m_loaded = true;
}

void TextEditorDialog::accept() {
  if (m_editor->IsModified()) {
    // When Apply refuses the text the dialog stays open. An unmodified text closes it as accepted
    // but leaves m_changed false, so EditObjectText reports no change.
    if (!Apply()) return;
    m_changed = true;
  }
  QDialog::accept();
}

void TextEditorDialog::reject() {
  m_editor->Engine().ClearAll();
  m_alignments = TextStyle();
  m_richText.Free();
  m_endMarker.clear();
  m_text.clear();
  m_object = nullptr;
  // With the flag down, a later selection signal from the editor no longer reaches the formatting
  // code.
  m_loaded = false;
  m_changed = false;
  m_editor->SetModified(false);
  QDialog::reject();
}

bool TextEditorDialog::Apply() {
  RichTextEditor& engine = m_editor->Engine();
  // Stops the bar from following the caret while the text is rewritten below. It is raised again
  // only when the text is refused, since success closes the dialog.
  m_loaded = false;
  m_text = engine.GetText();
  m_alignments.lines = engine.GetLineAlignments();
  if (IsBox() && m_text.trimmed().isEmpty()) {
    Notice().ShowMessage(LoadResourceString(kEmptyBoxTextId));
    m_loaded = true;
    return false;
  }
  int selectionOnly = 0;
  const int kind = m_object ? int(m_object->GetKind()) : int(kNoKind);
  BoxFormat* shapeFormat = m_object ? m_object->GetBoxFormat() : nullptr;
  auto selectToTrimmedEnd = [&] {
    // Leaves trailing white space out of the stream: "Go to A" followed by two blanks has 9
    // characters, and 0 to 7 is selected.
    engine.SetSelection(0, static_cast<int>(TrimmedRight(engine.GetText()).size()));
    selectionOnly = 1;
  };
  if (kind == kFreeShapeKind && shapeFormat && shapeFormat->GetBoxType() == kDescriptionLabelType) {
    engine.RemoveEmptyLines(0);
    selectToTrimmedEnd();
  } else if (kind == kBoxKind) {
    engine.RemoveEmptyLines(0);
    // Counted after the empty lines are gone, so it is the index of the last line that remains.
    // The loop starts one above it, and a single-line text skips the loop.
    const int last = engine.GetLineCount() - 1;
    for (int line = last - 1; line >= 0; --line) {
      const QString trimmed = TrimmedRight(engine.GetLineText(line));
      if (trimmed.isEmpty() || !IsEndMarker(trimmed.back())) continue;
      // The semicolon goes straight after the marker, before any trailing blanks: for a line that
      // starts at 10 and has 5 characters when trimmed, the caret goes to 15. The insertion starts
      // no new line, so the indexes still to come stay valid.
      engine.SetCaret(engine.GetLineStart(line) + static_cast<int>(trimmed.size()));
      engine.InsertText(QStringLiteral(";"));
    }
    // m_text was read before the loop, so the plain text has none of the semicolons added there.
    QString plainText = m_text;
    if (!m_endMarker.isEmpty()) {
      const QString lastLine = TrimmedRight(engine.GetLineText(last));
      if (!lastLine.endsWith(m_endMarker)) {
        engine.SetCaret(engine.GetLineStart(last) + static_cast<int>(lastLine.size()));
        engine.InsertText(m_endMarker);
      }
      // Checked apart from the rich text, because this copy did not receive the marker inserted
      // into the engine.
      if (!TrimmedRight(plainText).endsWith(m_endMarker)) plainText = TrimmedRight(plainText) + m_endMarker;
    }
    // The plain text keeps the label and end marker that the rich text gets
    // back, so that the box keeps its branch label.
    const QString label = LabelPrefixOf(m_object->GetText());
    plainText = plainText.trimmed();
    // Label "(Yes)" and text "Go" give "(Yes) Go". The space is added only when both parts have
    // something in them.
    m_text = label.isEmpty() || plainText.isEmpty() ? label + plainText : label + u' ' + plainText;
    engine.RestoreLabelPrefix();
    // The box's layout reads each line's alignment from the paragraphs of
    // its rich text: they keep the alignments the lines had here.
    for (int line = 0; line < static_cast<int>(m_alignments.lines.size()); ++line)
      engine.SetLineAlignment(ParaFormatFromAlignment(m_alignments.lines[static_cast<std::size_t>(line)]), line);
    // Puts back the indentation that RemoveLeadingTabs took off at loading, now for the box's
    // present depth.
    if (auto* box = dynamic_cast<Box*>(m_object)) engine.IndentLines(box->GetDepth());
  } else if (kind == kTitleBoxKind) {
    engine.RemoveEmptyLines(1);
    // The 0 is a paragraph format value, as ParaFormatFromAlignment returns, not an alignment
    // index.
    engine.SetLineAlignment(0, -1);
  } else if (kind == kConnectorLineKind) {
    selectToTrimmedEnd();
  }
  // Comes last so that the buffer receives every change made above, and only the selection where a
  // branch has asked for that.
  engine.StreamOutToBuffer(m_richText, selectionOnly);
  return true;
}

void TextEditorDialog::OnCommand(int id) {
  m_formatting->Run(id, Notice());
  // Run comes first, because GetAlignment returns the new index only once the command has been
  // carried out.
  if (id >= FormatToolBar::kAlignLeftId && id <= FormatToolBar::kAlignRightId)
    m_defaultAlignment = m_formatting->GetAlignment();
}

void TextEditorDialog::OnSelectionChanged() {
  if (m_loaded) m_formatting->OnSelectionMoved();
}

void TextEditorDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void TextEditorDialog::LayOut() {
  const QSize button = m_ok->sizeHint();
  // Everything is placed from the bottom right corner. With a width of 444, a margin of 7 and
  // buttons 75 wide, Cancel starts at 362 and OK at 280.
  const QRect cancel(width() - kMargin - button.width(), height() - kMargin - button.height(), button.width(),
                     button.height());
  m_cancel->setGeometry(cancel);
  m_ok->setGeometry(cancel.translated(-(button.width() + kMargin), 0));
  const int top = m_toolBar->geometry().bottom() + 1 + kMargin;
  // A QRect made from two points includes both, so the extra 1 leaves exactly kMargin free rows
  // above the buttons.
  m_editor->setGeometry(QRect(QPoint(kMargin, top), QPoint(cancel.right(), cancel.top() - kMargin - 1)));
  const int captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  setMinimumSize(m_toolBar->sizeHint().width() / 2, top + 2 * captionHeight);
  update();
}

int EditObjectText(QWidget* parent, DiagramObject* object, TextContent& record, int tabWidth, UserNotice* notice) {
  if (!object) return 0;
  TextEditorDialog dialog(parent);
  // Must precede BindObject, which may already have a message to show.
  if (notice) dialog.SetNotice(notice);
  dialog.BindObject(object);
  dialog.GetEditor()->Engine().SetTabWidth(tabWidth);
  // The record is written only when OK was pressed on a modified text; in every other case it
  // stays untouched and 0 is returned.
  if (dialog.exec() != QDialog::Accepted || !dialog.IsChanged()) return 0;
  dialog.GetResult(record);
  return 1;
}

}  // namespace vorrel
