/*
 * Connects a rich-text editor and its formatting bar to the notes of one box. Fill loads the box
 * into the editor, and Apply writes the editor's content back to the box it is given. Edits in
 * between come from typing, the bar or a command, and are passed on through NotifyModified. Two
 * flags steer the editor's signals: m_loading silences changes made by Fill itself, and m_ready
 * lets the bar follow the selection.
 */
#include "windows/dialogs/notes_page.h"

#include "engine/model/box.h"
#include "engine/platform/build_variant.h"
#include "engine/script/rich_text_editor.h"
#include "engine/util/palette.h"
#include "engine/util/preferences.h"
#include "windows/script/rich_text_formatting.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/message_box_notice.h"

#include <QKeyEvent>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kNotesMargin = 7;
}  // namespace

NotesPage::NotesPage(QWidget* parent)
    : BoxInfoPage(parent), m_editor(new TEXT_EDITOR_CTRL(this)), m_toolBar(new FormatToolBar(this)) {
  m_editor->setObjectName(QStringLiteral("notesEditor"));
  auto* placeholder = new QWidget(this);
  m_toolBar->CreateInWindow(this, placeholder);
  m_formatting = new RichTextFormatting(m_editor, m_toolBar, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kNotesMargin);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_editor, 1);

  connect(m_toolBar, &FormatToolBar::CommandTriggered, this, &NotesPage::OnCommand);
  connect(m_toolBar, &FormatToolBar::FormatChanged, this, [this](const MaskedCharFormat& format) {
    m_formatting->ApplyFormat(format);
    NotifyModified(true);
  });
  connect(m_toolBar, &FormatToolBar::ReturnPressed, this, &NotesPage::FocusEditor);
  connect(m_editor, &QTextEdit::selectionChanged, this, [this] {
    if (m_ready) m_formatting->OnSelectionMoved();
  });
  connect(m_editor, &QTextEdit::textChanged, this, [this] {
    if (!m_loading) NotifyModified(true);
  });
  // The viewer's notes are read and scrolled, never typed into or formatted.
  if (IsViewerBuild()) {
    m_toolBar->hide();
    // Dropped text would get past the key filter, so drops are refused separately.
    m_editor->setAcceptDrops(false);
    m_editor->installEventFilter(this);
  }
}

// Returning true swallows the key. Only the four arrows reach the editor, so Page Down or Ctrl+C
// pressed there does nothing.
bool NotesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_editor && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key != Qt::Key_Left && key != Qt::Key_Up && key != Qt::Key_Right && key != Qt::Key_Down;
  }
  return BoxInfoPage::eventFilter(watched, event);
}

NotesPage::~NotesPage() {
  // The children go after this part of the page: none may call back.
  m_editor->disconnect(this);
  m_toolBar->disconnect(this);
}

// A notice set from outside wins; otherwise the message box is created on first use and kept for
// the page's lifetime.
UserNotice& NotesPage::Notice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(this);
  return *m_ownNotice;
}

void NotesPage::Fill(Box* box) {
  m_ready = false;
  m_box = box;
  // Must be set before the first ClearAll, whose text change would otherwise be reported as an
  // edit by the user.
  m_loading = true;
  RichTextEditor& engine = m_editor->Engine();
  engine.ClearAll();
  if (box) {
    m_ready = true;
    const NotesAppearance& prefs = GetPreferences().notes;
    const QTextCharFormat plain = RichTextEditor::CharFormatFromLogFont(prefs.font, GetPaletteColor(prefs.fontColor));
    engine.GetDocument().setDefaultFont(plain.font());
    m_editor->SetBackgroundColor(GetPaletteColor(prefs.backgroundColor));
    TakeLastChosenColor();
    const MemoryBlock& rich = box->GetFormattedNotes();
    // A rich block that cannot be read is treated like a missing one. The second ClearAll drops
    // whatever a failed read left behind before the plain text goes in.
    if (rich.IsEmpty() || !engine.StreamInFromBuffer(rich, 0)) {
      engine.ClearAll();
      engine.InsertText(box->GetNotes());
      engine.ApplyCharFormat(0, engine.GetTextLength(), plain);
      engine.SetLineAlignment(ParaFormatFromAlignment(1), -1);
    }
  }
  engine.SetCaret(0);
  m_editor->ShowSelection();
  // Undo is reset after the text is in place, so that the user cannot undo the loading itself.
  m_editor->ResetUndo();
  m_editor->SetModified(false);
  m_loading = false;
  m_formatting->RefreshToolBar();
  m_formatting->RefreshAlignmentButtons();
}

// Both forms are written before OnTextChanged, so the box reacts with its plain and rich notes in
// step.
void NotesPage::Apply(Box* box) {
  if (!box) return;
  const RichTextEditor& engine = m_editor->Engine();
  box->SetNotes(engine.GetText());
  engine.StreamOutToBuffer(box->GetFormattedNotes(), 0);
  box->OnTextChanged();
  m_editor->SetModified(false);
}

void NotesPage::OnPageShown() {
  m_formatting->RefreshToolBar();
  m_formatting->RefreshAlignmentButtons();
}

void NotesPage::EnablePage(bool enable) {
  BoxInfoPage::EnablePage(enable);
  // Enabling the page does not set m_ready again; only Fill with a box does.
  if (!enable) m_ready = false;
}

void NotesPage::OnCommand(int id) {
  if (!m_box || IsReadOnly()) return;
  // Spelling, copying and selecting all do not count as edits in themselves. Other commands mark
  // the page modified, but only if Run reports success.
  const bool changed = id != FormatToolBar::kSpellId && id != TEXT_EDITOR_CTRL::kCopyId &&
                       id != TEXT_EDITOR_CTRL::kSelectAllId;
  if (!m_formatting->Run(id, Notice())) return;
  if (changed) {
    m_editor->SetModified(true);
    NotifyModified(true);
  }
}

void NotesPage::FocusEditor() { m_editor->setFocus(); }

void NotesPage::TakeLastChosenColor() {
  if (CColorButton* button = m_toolBar->GetColorButton(FormatToolBar::kTextColorId))
    button->SetColor(GetLastChosenColor(kTextColorKind));
  update();
}

void NotesPage::ApplyReadOnly() {
  m_editor->setReadOnly(IsReadOnly());
  m_toolBar->setEnabled(!IsReadOnly());
}

}  // namespace vorrel
