/*
 * Carries out a container's calls on the script editor. Each member gets the live editor from
 * Begin(), which clears the last error, and stops when there is none. Clipboard and font calls go
 * to the editor's own handlers, while line selection and text replacement work on a QTextCursor
 * that must be set back on the editor to show. Replacing text can also move the script lines that
 * the diagram's boxes point at, so SetText() corrects those before it asks for the script to be
 * applied.
 */
#include "control/ui/a_script_view.h"

#include "control/ui/zorbocx_automation.h"
#include "control/ui/zorbocx_ctrl.h"
#include "control/zorbocx_view_dispatch_tables.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/colorref.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/view/view_controller.h"
#include "windows/script/edit_view.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>

namespace vorrel {

namespace {

// Twips in a point, and the longest face name a character format holds.
constexpr int kAScriptTwipsPerPoint = 20;
constexpr int kAScriptLongestFace = 31;

// Compared with 0 instead of cast, because a high effect bit would be lost in a short.
short AScriptFlag(const CharFormat& format, quint32 effect) { return (format.effects & effect) != 0 ? 1 : 0; }

// The character position where the line starts; the end of the text past
// the last line.
int AScriptLineStart(const QTextDocument& document, int line) {
  const QTextBlock block = document.findBlockByNumber(line);
  return block.isValid() ? block.position() : document.characterCount() - 1;
}

}  // namespace

AScriptView::AScriptView(CZorbocxCtrl* control, EditView* view, QObject* parent)
    : ViewAutomationObject(control, view, kAScriptViewDispatchTable, parent) {}

EditView* AScriptView::Begin() {
  ClearError();
  return Live() ? static_cast<EditView*>(GetView()) : nullptr;
}

void AScriptView::SelectAll() {
  if (EditView* editor = Begin()) editor->OnSelectAll();
}

void AScriptView::CutSelection() {
  if (EditView* editor = Begin()) editor->OnEditCut();
}

void AScriptView::CopySelection() {
  if (EditView* editor = Begin()) editor->copy();
}

void AScriptView::PasteText() {
  if (EditView* editor = Begin()) editor->OnEditPaste();
}

// Selects whole lines, both ends included, by running to the start of the line after the last one.
// With lines "ab", "cd" and "ef", 0 to 1 selects positions 0 to 6, line break included. A negative
// start means the beginning of the text and a negative end its end.
int AScriptView::SelectLines(int start, int end) {
  EditView* editor = Begin();
  if (!editor) return -1;
  const QTextDocument& document = *editor->document();
  const int last = document.characterCount() - 1;
  const int from = start < 0 ? 0 : AScriptLineStart(document, start);
  const int to = end < 0 ? last : AScriptLineStart(document, end + 1);
  QTextCursor cursor(editor->document());
  // The first call drops the anchor and the second moves only the caret, which is left at the end
  // of the range.
  cursor.setPosition(std::clamp(from, 0, last));
  cursor.setPosition(std::clamp(to, 0, last), QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
  return 0;
}

int AScriptView::SetText(const QString& text) {
  EditView* editor = Begin();
  if (!editor) return -1;
  if (text.isEmpty()) {
    Fail(kZorbocxErrorInvalidText);
    return -1;
  }
  QTextCursor cursor = editor->textCursor();
  // The line and the block count must be read before the insertion, which replaces the selection
  // and changes both.
  const int line = editor->document()->findBlock(cursor.selectionStart()).blockNumber();
  const int before = editor->document()->blockCount();
  cursor.insertText(text);
  editor->setTextCursor(cursor);
  // Three lines put in place of a selection within one line give 2, and one line in place of three
  // gives -2. At 0 no later line has moved, so the boxes need no shift.
  const int delta = editor->document()->blockCount() - before;
  if (delta == 0) return 0;
  // The boxes below the insertion keep pointing at their own lines until
  // the script is applied again.
  ViewController* controller = editor->GetController();
  DiagramModel* model = controller ? controller->GetModel() : nullptr;
  if (controller) controller->MarkModelChanged();
  // The boxes are shifted before the message is posted, so their lines already match the text when
  // the script is applied.
  if (BoxList* boxes = model ? model->GetBoxList() : nullptr) boxes->ShiftScriptLines(delta, line, 0);
  PostMessage(editor, kMsgApplyScript);
  return 0;
}

QString AScriptView::GetSelectedText() {
  EditView* editor = Begin();
  // Paragraph marks as the editor's text keeps its line ends.
  return editor ? editor->textCursor().selectedText().replace(QChar(0x2029), QStringLiteral("\r\n")) : QString();
}

QString AScriptView::GetFont(int& size, short& charset, short& bold, short& italic, short& strikeout,
                             short& underline) {
  EditView* editor = Begin();
  if (!editor) return {};
  MaskedCharFormat masked;
  editor->OnFontsBarGetFormat(&masked, nullptr);
  const CharFormat& format = masked.format;
  // Whole points only: a height of 240 gives 12, and so does 250. Without an editor the out-values
  // are left untouched.
  size = format.height / kAScriptTwipsPerPoint;
  charset = format.charSet;
  bold = AScriptFlag(format, CharFormat::kEffectBold);
  italic = AScriptFlag(format, CharFormat::kEffectItalic);
  strikeout = AScriptFlag(format, CharFormat::kEffectStrikeOut);
  underline = AScriptFlag(format, CharFormat::kEffectUnderline);
  return format.faceName;
}

int AScriptView::SetFont(const QString& facename, int size, short charset, short bold, short italic, short strikeout,
                         short underline) {
  EditView* editor = Begin();
  if (!editor) return -1;
  MaskedCharFormat masked;
  // The mask names what the format sets. Effects are always in it, so a flag of 0 switches that
  // effect off; colour is not, so this call carries none.
  masked.mask = MaskedCharFormat::kMaskEffects | MaskedCharFormat::kMaskSize | MaskedCharFormat::kMaskCharSet |
                MaskedCharFormat::kMaskFace;
  CharFormat& format = masked.format;
  format.faceName = facename.left(kAScriptLongestFace);
  // Multiplied in 64 bits and then clamped: 12 points give 240, a negative size gives 0, and
  // 200000000 stops at INT_MAX instead of overflowing.
  format.height = static_cast<int>(std::clamp<qint64>(static_cast<qint64>(size) * kAScriptTwipsPerPoint, 0, INT_MAX));
  format.charSet = static_cast<quint8>(charset);
  if (bold) format.effects |= CharFormat::kEffectBold;
  if (italic) format.effects |= CharFormat::kEffectItalic;
  if (strikeout) format.effects |= CharFormat::kEffectStrikeOut;
  if (underline) format.effects |= CharFormat::kEffectUnderline;
  editor->OnFontsBarSetFormat(masked);
  return 0;
}

int AScriptView::SetFontColor(int c) {
  EditView* editor = Begin();
  if (!editor) return -1;
  MaskedCharFormat masked;
  masked.mask = MaskedCharFormat::kMaskColor;
  // An index outside the palette falls back to entry 0 without an error.
  masked.format.textColor = ToQColor(GetPaletteColor(c >= 0 && c < kPaletteSize ? c : 0));
  editor->OnFontsBarSetFormat(masked);
  return 0;
}

int AScriptView::SetBackColor(int c) {
  EditView* editor = Begin();
  if (!editor) return -1;
  const int colour = c >= 0 && c < kPaletteSize ? c : 0;
  // The preference keeps the palette index while the editor is given the colour itself, so both
  // have to be set.
  GetPreferences().editor.backgroundColor = colour;
  editor->SetBackgroundColor(GetPaletteColor(colour));
  return 0;
}

}  // namespace vorrel
