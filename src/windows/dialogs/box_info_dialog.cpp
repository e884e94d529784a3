/*
 * Shows one box at a time on several pages and keeps pages, tabs and buttons in step with the
 * selection. OnTargetChanged reads the target and either fills every page from the box or puts up
 * a notice. An edit arrives as kMsgSetModified, which enables the Apply button; Apply writes the
 * pages into the box and posts the same message with 0 to disable it. m_box is null while the
 * notice is up, so ShowPage, Apply and StepBox check it before they use the pages. Page numbers
 * are positions in m_kinds, and KindOf turns them into a Page.
 */
#include "windows/dialogs/box_info_dialog.h"

#include "engine/dialogs/process_type_names.h"
#include "engine/model/box.h"
#include "engine/model/data_view_base.h"
#include "engine/model/selection.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/util/file_functions.h"
#include "engine/util/help_topic.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/dialogs/attachments_page.h"
#include "windows/dialogs/box_process_info_dlg.h"
#include "windows/dialogs/data_fields_page.h"
#include "windows/dialogs/notes_page.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/editable_grid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vorrel {

namespace {
// The ids without a value count on from 40395: Next is 40396, Apply 40397, OK 40398 and Cancel
// 40399.
enum BoxInfoTextId {
  kBoxInfoCaption = 40375,
  kBoxInfoNotesTab = 6100,
  kBoxInfoDataTab = 6101,
  kBoxInfoAttachmentsTab = 6102,
  kBoxInfoProcessTab = 321,
  kBoxInfoPrevText = 40395,
  kBoxInfoNextText,
  kBoxInfoApplyText,
  kBoxInfoOkText,
  kBoxInfoCancelText,
  kBoxNotSelectedText = 40393,
  kMultipleSelectionText = 40394,
};
// Help topics of the Notes, Data and Attachments pages; the process page has none.
constexpr int kBoxInfoFirstHelpTopic = 40390;
constexpr int kBoxInfoHelpPages = 3;

// The pages each program's window has, in the order of their tabs.
std::vector<BoxInfoDialog::Page> PagesOfThisProgram() {
  if (IsViewerBuild()) return {BoxInfoDialog::kNotesPage, BoxInfoDialog::kProcessInformationPage};
  return {BoxInfoDialog::kNotesPage, BoxInfoDialog::kDataPage, BoxInfoDialog::kAttachmentPage,
          BoxInfoDialog::kProcessInformationPage};
}

// Null at the end of the list, and also where the neighbour is not a Box.
Box* NeighbourBox(Box* box, bool forward) {
  ListElement* element = forward ? box->GetNext() : box->GetPrev();
  return dynamic_cast<Box*>(element);
}
}  // namespace

BoxInfoDialog::BoxInfoDialog(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_notesPage(new NotesPage(this)),
      m_processPage(new BOX_PROCESS_INFO_DLG(this)),
      m_kinds(PagesOfThisProgram()),
      m_tabs(new QTabBar(this)),
      m_stack(new QStackedLayout),
      m_notice(new QLabel(this)),
      m_prev(AddButton(kBoxInfoPrevText, kPrevBoxButton)),
      m_next(AddButton(kBoxInfoNextText, kNextBoxButton)),
      m_apply(AddButton(kBoxInfoApplyText, kApplyButton)),
      m_ok(AddButton(kBoxInfoOkText, kOkButton)),
      m_cancel(AddButton(kBoxInfoCancelText, kCancelButton)) {
  // The type names have to be there before Initialise, further down, copies them into the process
  // page's type list.
  AddProcessTypeNames(GetProgramDirectory());
  setWindowTitle(LoadResourceString(kBoxInfoCaption));
  setSizeGripEnabled(true);
  for (const Page kind : m_kinds) {
    if (kind == kDataPage) m_dataPage = new DataFieldsPage(this);
    if (kind == kAttachmentPage) m_attachmentsPage = new AttachmentsPage(this);
  }
  // Indexed by Page. In the viewer the data and attachments entries are null, but m_kinds does not
  // name them, so no null gets into m_pages.
  const std::array<BoxInfoPage*, kPageCount> byKind = {m_notesPage, m_dataPage, m_attachmentsPage, m_processPage};
  for (const Page kind : m_kinds) m_pages.push_back(byKind[kind]);
  m_processPage->Initialise();
  // The viewer's documents are read, never changed: its process page shows
  // the type, name and description without taking input.
  if (IsViewerBuild()) m_processPage->SetReadOnly(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  const std::array<int, kPageCount> tabTexts = {kBoxInfoNotesTab, kBoxInfoDataTab, kBoxInfoAttachmentsTab,
                                                kBoxInfoProcessTab};
  for (const Page kind : m_kinds) m_tabs->addTab(LoadResourceString(tabTexts[kind]));
  for (BoxInfoPage* page : m_pages) m_stack->addWidget(page);
  m_notice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Added after the pages, the notice gets the index GetPageCount(): 4 in the main program, 2 in
  // the viewer.
  m_stack->addWidget(m_notice);
  layout->addLayout(m_stack, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {m_prev, m_next, m_apply, m_ok, m_cancel}) buttons->addWidget(button);
  layout->addLayout(buttons);
  resize(520, 380);

  // Without a box a click leaves m_currentPage as it was, and the next ShowPage puts the tab bar
  // back to it.
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
    // Unapplied edits of every page stay: the pages are not filled again.
    if (m_box && tab != m_currentPage) ShowPage(tab);
  });
  connect(m_prev, &QPushButton::clicked, this, [this] { StepBox(false); });
  connect(m_next, &QPushButton::clicked, this, [this] { StepBox(true); });
  connect(m_apply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
  connect(m_cancel, &QPushButton::clicked, this, [this] { close(); });

  RememberPlace(kRectKey);
  m_apply->setEnabled(false);
  OnTargetChanged();
}

BoxInfoDialog::~BoxInfoDialog() { DetachMessages(); }

QPushButton* BoxInfoDialog::GetButton(int id) const {
  for (QPushButton* button : {m_prev, m_next, m_apply, m_ok, m_cancel})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

// Works out the page list afresh, so callers can ask without an open window. In the viewer
// kProcessInformationPage gives 1 and kDataPage gives -1.
int BoxInfoDialog::PageIndex(Page page) {
  const std::vector<Page> kinds = PagesOfThisProgram();
  const auto found = std::find(kinds.begin(), kinds.end(), page);
  return found == kinds.end() ? -1 : static_cast<int>(found - kinds.begin());
}

// The notice stands after the pages.
bool BoxInfoDialog::IsNoticeShown() const { return m_stack->currentIndex() == GetPageCount(); }

void BoxInfoDialog::OnSelectionChanged(int count, DiagramObject* current) {
  m_broadcastCount = count;
  SetTarget(current);
}

// Decides between the pages and the notice. The view controller's own selection count outranks the
// count of the last broadcast, which serves only where the target has no controller. A single box
// shows the pages; no target, another kind of object or a count of two or more shows the notice.
void BoxInfoDialog::OnTargetChanged() {
  DiagramObject* object = GetTarget();
  int count = object ? m_broadcastCount : 0;
  if (ViewController* controller = object ? object->GetViewController() : nullptr)
    count = controller->GetSelection().GetCount();
  m_box = object && object->GetKind() == kBoxKind && count < 2 ? dynamic_cast<Box*>(object) : nullptr;
  if (!m_box) {
    for (BoxInfoPage* page : m_pages) page->EnablePage(false);
    EnableBoxButtons(false);
    ShowNotice(count >= 2 ? kMultipleSelectionText : kBoxNotSelectedText);
    PostMessage(this, kMsgSetModified, 0);
    return;
  }
  for (BoxInfoPage* page : m_pages) page->EnablePage(true);
  EnableBoxButtons(true);
  ShowPage(m_currentPage);
  for (BoxInfoPage* page : m_pages) page->Fill(m_box);
  update();
  // EnableBoxButtons has just enabled Apply along with the others. This message, handled later,
  // turns it off again, since a freshly filled box has no edits.
  PostMessage(this, kMsgSetModified, 0);
}

void BoxInfoDialog::EnableBoxButtons(bool enable) {
  for (QPushButton* button : {m_apply, m_next, m_prev, m_ok}) button->setEnabled(enable);
}

void BoxInfoDialog::ShowNotice(int textId) {
  m_notice->setText(QStringLiteral("\n\n\n\n") + LoadResourceString(textId));
  m_stack->setCurrentIndex(GetPageCount());
}

void BoxInfoDialog::ShowPage(int page) {
  if (page < 0 || page >= GetPageCount()) return;
  // Kept even without a box, so that this page comes up when a box is next selected.
  m_currentPage = page;
  if (m_tabs->currentIndex() != page) {
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(page);
  }
  if (!m_box) return;
  m_stack->setCurrentIndex(page);
  m_pages[static_cast<std::size_t>(page)]->OnPageShown();
}

// All pages write, edited or not. A box without a controller or a frame is still written; only the
// messages to the view, the data view and the frame are left out.
void BoxInfoDialog::Apply() {
  if (!m_box) return;
  for (BoxInfoPage* page : m_pages) page->Apply(m_box);
  PostMessage(this, kMsgSetModified, 0);
  ViewController* controller = m_box->GetViewController();
  MessageTarget* frame = controller ? controller->GetFrame() : nullptr;
  if (!frame) return;
  SendMessage(dynamic_cast<MessageTarget*>(controller->GetViewWnd()), kMsgBeforeChange);
  SendMessage(controller->GetDataView(), kMsgRestoreEntryBar);
  PostMessage(frame, kMsgSelectionChanged);
}

void BoxInfoDialog::OnOK() {
  // An enabled Apply button is the mark of edits not yet written; without it OK just closes.
  if (m_apply->isEnabled()) Apply();
  close();
}

// The edits are written even if there turns out to be no neighbour to go to. The button of the
// chosen direction is set after the selection change, because OnTargetChanged enables both
// directions.
void BoxInfoDialog::StepBox(bool forward) {
  if (!m_box) return;
  Apply();
  // Lets the messages posted by Apply take effect before the neighbour is looked up. Handling them
  // can change the selection and clear m_box, hence the second check.
  PumpMessages();
  if (!m_box) return;
  Box* neighbour = NeighbourBox(m_box, forward);
  if (!neighbour) return;
  if (ViewController* controller = m_box->GetViewController()) controller->GetSelection().SelectObject(neighbour, 0);
  // Without a frame to pass the selection on, the window follows by itself.
  if (GetTarget() != neighbour) OnSelectionChanged(1, neighbour);
  (forward ? m_next : m_prev)->setEnabled(NeighbourBox(neighbour, forward) != nullptr);
  ShowPage(m_currentPage);
}

// The three flags stand for notes, data and attachments, in that order. The process page has none
// of its own: notes or attachments lock it, data alone does not, and zeros leave it as it is,
// which keeps the constructor's lock in the viewer.
void BoxInfoDialog::SetReadOnlyFlags(const int* flags) {
  const bool notes = flags[0] != 0;
  const bool data = flags[1] != 0;
  const bool attachments = flags[2] != 0;
  if (m_attachmentsPage) m_attachmentsPage->SetReadOnly(attachments);
  m_notesPage->SetReadOnly(notes);
  if (m_dataPage) m_dataPage->SetReadOnly(data);
  if (notes || attachments) m_processPage->SetReadOnly(true);
}

LRESULT BoxInfoDialog::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetModified:
      // The box is checked too, so that a late report of an edit cannot enable Apply while the
      // notice is up.
      m_apply->setEnabled(wParam != 0 && m_box);
      return 1;
    case kMsgShowInfoPage: {
      const int page = static_cast<int>(wParam);
      if (page < 0 || page >= GetPageCount()) return 0;
      ShowPage(page);
      const Page kind = KindOf(page);
      if (kind == kNotesPage) m_notesPage->FocusEditor();
      if (kind == kAttachmentPage && lParam != 0) m_attachmentsPage->Insert(static_cast<int>(lParam));
      if (kind == kProcessInformationPage) {
        // Has to follow ShowPage, because showing the process page applies its read-only state,
        // which disables the type list when locked.
        m_processPage->EnableIdentity();
        // The first time, the window grows by the field list so that the
        // process fields show without scrolling.
        if (!m_grownForProcessPage) {
          m_grownForProcessPage = true;
          resize(width(), height() + m_processPage->GetFieldList()->height() + 20);
        }
      }
      return 1;
    }
    case kMsgReadOnlyFlags:
      if (lParam) SetReadOnlyFlags(reinterpret_cast<const int*>(lParam));
      return 1;
    case kMsgHelpRequest:
      // Goes by kind, not by position: the attachments page, kind 2, opens topic 40392, while the
      // viewer's page 1 is kind 3 and opens none.
      if (KindOf(m_currentPage) < kBoxInfoHelpPages) ShowHelpTopic(kBoxInfoFirstHelpTopic + KindOf(m_currentPage));
      return 1;
    case kMsgQueryAlive:
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

void BoxInfoDialog::changeEvent(QEvent* event) {
  ToolWindowDialog::changeEvent(event);
  // The event also comes when the window stops being active, so its present state is asked for.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    m_notesPage->TakeLastChosenColor();
    for (BoxInfoPage* page : m_pages) page->update();
  }
}

void RegisterBoxInformationWindow(WindowList& list) {
  list.RegisterFactory(kBoxInformationWindow, [](MessageTarget* owner) { return new BoxInfoDialog(owner); });
}

}  // namespace vorrel
