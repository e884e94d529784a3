/*
 * Runs a tabbed dialog whose pages edit their own copies of the settings. The caller fills them
 * with SetData, shows the dialog and, once it is accepted, collects them with GetData; a cancelled
 * dialog needs nothing undone. The first show places the window and installs an application-wide
 * event filter that swallows Enter. Later moves go into the shared dialog rectangle map, from
 * which the next instance takes its position.
 */
#include "windows/app/preferences_dlg.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/platform/string_table.h"
#include "engine/script/default_box_texts.h"
#include "engine/util/help_topic.h"
#include "engine/util/preferences.h"
#include "windows/app/pref_page_appearance.h"
#include "windows/app/pref_page_dirs_dlg.h"
#include "windows/app/pref_page_general_dlg.h"
#include "windows/app/pref_page_macros_dlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
// "General", "Directories", "Editor", "Data", "Notes", "Macro Text",
// "Analysis".
constexpr int kTabTexts[] = {92442, 92443, 92444, 92445, 92446, 92447, 92448};
constexpr int kOkText = 92449;
constexpr int kCancelText = 92450;
constexpr int kSheetHelpTopicId = 92415;  // "generalpreferences.htm"

// Return is the main key and Enter the one on the keypad. ShortcutOverride is included because Qt
// sends it ahead of the key press, to ask whether a widget wants the key before shortcuts do.
bool IsEnterKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
      event->type() != QEvent::ShortcutOverride)
    return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

PREFERENCES_DLG::PREFERENCES_DLG(const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_tabs(new QTabWidget(this)),
      m_general(new PREF_PAGE_GENERAL_DLG),
      m_directories(new PREF_PAGE_DIRS_DLG),
      m_editor(new PREF_PAGE_EDITOR_DLG),
      m_grid(new PREF_PAGE_GRID_DLG),
      m_notes(new PREF_PAGE_NOTES_DLG),
      m_macros(new PREF_PAGE_MACROS_DLG),
      m_analysis(new PREF_PAGE_ANALYSIS_DLG),
      m_ok(new QPushButton(LoadResourceString(kOkText), this)),
      m_cancel(new QPushButton(LoadResourceString(kCancelText), this)) {
  setWindowTitle(caption);
  // The order must match kTabTexts, since page and title are paired by index: entry 5 is m_macros
  // with "Macro Text". The pages are made without a parent, and addTab gives them to the tab
  // widget.
  const PreferencePage* pages[] = {m_general, m_directories, m_editor, m_grid, m_notes, m_macros, m_analysis};
  for (size_t i = 0; i < std::size(pages); ++i)
    m_tabs->addTab(const_cast<PreferencePage*>(pages[i]), LoadResourceString(kTabTexts[i]));
  // OK and Cancel only; neither is pressed by Enter.
  for (QPushButton* button : {m_ok, m_cancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(buttons);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

PREFERENCES_DLG::~PREFERENCES_DLG() { DetachMessages(); }

void PREFERENCES_DLG::SetData(const Preferences& preferences) {
  m_general->SetValues(preferences.general);
  m_directories->SetValues(preferences.directories);
  m_editor->SetValues(preferences.editor);
  m_grid->SetValues(preferences.grid);
  m_notes->SetValues(preferences.notes);
  m_macros->SetTexts(DefaultBoxTexts::Global());
  m_analysis->SetValues(preferences.analysis);
}

void PREFERENCES_DLG::GetData(Preferences& preferences) const {
  preferences.general = m_general->GetValues();
  preferences.directories = m_directories->GetValues();
  preferences.editor = m_editor->GetEditorValues();
  preferences.grid = m_grid->GetValues();
  preferences.notes = m_notes->GetValues();
  // The method is const for the dialog only: this line replaces the program-wide table, so calling
  // GetData after Cancel would apply the rejected texts.
  DefaultBoxTexts::Global() = m_macros->GetTexts();
  m_analysis->GetValues(preferences.analysis);
}

// The Macro Text page stores a typed line only when its edit loses the focus, so a line still
// being typed is collected here, before the dialog closes and GetData runs. If the focus loss has
// already stored it, setText has cleared the modified flag and the second attempt does nothing.
void PREFERENCES_DLG::accept() {
  // The page on show keeps what its controls still hold.
  if (auto* page = qobject_cast<PreferencePage*>(m_tabs->currentWidget())) page->SaveControls();
  QDialog::accept();
}

LRESULT PREFERENCES_DLG::OnMessage(MessageId id, WPARAM, LPARAM) {
  if (id != kMsgHelpRequest) return 0;
  ShowHelpTopic(kSheetHelpTopicId);
  return 1;
}

void PREFERENCES_DLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_placed) return;
  PlaceOnFirstShow();
  // Enter is kept from every control of the pages, those made later too.
  qApp->installEventFilter(this);
}

void PREFERENCES_DLG::PlaceOnFirstShow() {
  Rect stored;
  // Only the stored corner is used, not the size. Otherwise the dialog is centred: over an owner
  // at (100, 100) of 800 x 600, a 400 x 300 dialog goes to (499 - 199, 399 - 149) = (300, 250).
  if (GetDialogRectMap().Lookup(DialogRectMap::kPreferencesDialog, stored)) {
    move(stored.left, stored.top);
  } else {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry() : screen()->availableGeometry();
    move(area.center() - rect().center());
  }
  // Set last, so that a move event arriving during the placement is not recorded as the user's.
  m_placed = true;
}

void PREFERENCES_DLG::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!m_placed) return;
  const QRect frame = frameGeometry();
  // QRect's right and bottom are the last pixels inside, hence the + 1: a frame at left 300, 400
  // wide, has right() 699 and is stored with 700.
  GetDialogRectMap()[DialogRectMap::kPreferencesDialog] =
      Rect(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1);
}

// The filter sees the events of the whole application, so the window test limits it to this
// dialog. An open combo list is a window of its own and still receives Enter.
bool PREFERENCES_DLG::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget && widget->window() == this && IsEnterKey(event)) {
    event->accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace vorrel
