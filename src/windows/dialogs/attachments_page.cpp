/*
 * Edits a copy of a box's attachments in a grid: Fill turns the box's list into rows, the buttons
 * and in-place editing change them, and Apply builds a new list from the rows and gives it to the
 * box. SelectedRow tells Change, Delete and Launch which row they act on, and UpdateButtons
 * follows the row count, swapping the grid for a notice when there are no rows. Adding, changing
 * or deleting a row calls NotifyModified, which lets the window enable its own Apply button.
 */
#include "windows/dialogs/attachments_page.h"

#include "engine/document/zorb_doc.h"
#include "engine/model/attachment_list.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/util/file_dialog_runner.h"
#include "engine/view/view_controller.h"
#include "windows/dialogs/data_fields_page.h"
#include "windows/dialogs/select_bookmark_dialog.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/editable_grid.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/resource_bitmap.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace vorrel {

namespace {
// Several ids start a run that the code walks by index, so the string table has to keep the order:
// the menu items are 40411 to 40414, the button texts 40416 to 40419 and the tips 40420 to 40423.
enum AttachmentsTextId {
  kApplicationFilterText = 6066,  // "All Applications (*.exe)|*.exe|"
  kDocumentFilterText = 6004,     // "Vorrel Files (*.vrd)|*.vrd|"
  kAnyDocumentFilterText = 6016,  // "All Document Files (*.*)|*.*||"
  kDeleteQuestionText = 6108,
  kFirstInsertItemText = 40411,  // "&Application", "&Document", "&MSIE Favorites", "&URL"
  kNoAttachmentsText = 40415,
  kFirstAttachmentButtonText = 40416,  // "Insert...", "Change...", "Delete...", "Launch..."
  kFirstAttachmentTipText = 40420,
  kInsertPicture = 327,
  kChangePicture = 329,  // the picture while the list is empty is the next id
  kDeletePicture = 331,
  kLaunchPicture = 333,     // "Insert attachment", ... "Launch attachment"
};
constexpr char kUrlStart[] = "HTTP://";

// One picker shared by all pages of the program. While it is empty, Insert opens
// SelectBookmarkDialog itself.
AttachmentsPage::BookmarkPicker& CurrentBookmarkPicker() {
  static AttachmentsPage::BookmarkPicker picker;
  return picker;
}
}  // namespace

void AttachmentsPage::SetBookmarkPicker(BookmarkPicker picker) { CurrentBookmarkPicker() = std::move(picker); }

AttachmentsPage::AttachmentsPage(QWidget* parent)
    : BoxInfoPage(parent), m_list(new EditableGrid(this)), m_emptyNotice(new QLabel(this)) {
  SetControlId(m_list, kListId);
  SetControlId(m_emptyNotice, kNoticeId);
  m_list->SetupAttachmentColumns();
  // Every cell is edited in place, the target too ("HTTP://" is completed there).
  m_list->SetEditLabels(true);
  m_emptyNotice->setText(QStringLiteral("\n\n\n") + LoadResourceString(kNoAttachmentsText));
  m_emptyNotice->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_emptyNotice->setWordWrap(true);
  // The arrays, the button texts and the tips run in step: i = 2 makes m_delete with id 2220, text
  // 40418 and tip 40422.
  QPushButton** buttons[] = {&m_insert, &m_change, &m_delete, &m_launch};
  const int ids[] = {kInsertButton, kChangeButton, kDeleteButton, kLaunchButton};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(LoadResourceString(kFirstAttachmentButtonText + i), this);
    SetControlId(button, ids[i]);
    button->setToolTip(LoadResourceString(kFirstAttachmentTipText + i));
    button->setAutoDefault(false);
    *buttons[i] = button;
  }
  auto* layout = new QGridLayout(this);
  layout->addWidget(m_list, 0, 0, 5, 1);
  // The notice takes the same cells as the grid; UpdateButtons shows one and hides the other.
  layout->addWidget(m_emptyNotice, 0, 0, 5, 1);
  // Top to bottom as the buttons stand: Launch, Insert, Delete, Change.
  layout->addWidget(m_launch, 0, 1);
  layout->addWidget(m_insert, 1, 1);
  layout->addWidget(m_delete, 2, 1);
  layout->addWidget(m_change, 3, 1);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(0, 1);

  connect(m_insert, &QPushButton::clicked, this, [this] {
    const std::unique_ptr<QMenu> menu = BuildInsertMenu();
    menu->exec(m_insert->mapToGlobal(m_insert->rect().bottomLeft()));
  });
  connect(m_change, &QPushButton::clicked, this, &AttachmentsPage::OnChange);
  connect(m_delete, &QPushButton::clicked, this, &AttachmentsPage::OnDelete);
  connect(m_launch, &QPushButton::clicked, this, &AttachmentsPage::OnLaunch);
  UpdateButtons();
}

AttachmentsPage::~AttachmentsPage() = default;

// A notice given by SetNotice wins; otherwise a message box notice is made on first use and kept
// as long as the page.
UserNotice& AttachmentsPage::Notice() {
  if (m_notice) return *m_notice;
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(this);
  return *m_ownNotice;
}

QPushButton* AttachmentsPage::GetButton(int id) const {
  for (QPushButton* button : {m_insert, m_change, m_delete, m_launch})
    if (ControlIdOf(button) == id) return button;
  return nullptr;
}

// Offers four of the six kinds; kInsertBookmark and kInsertAnyDocument come from callers that pass
// the kind to Insert themselves.
std::unique_ptr<QMenu> AttachmentsPage::BuildInsertMenu() {
  auto menu = std::make_unique<QMenu>(this);
  const int kinds[] = {kInsertApplication, kInsertDocument, kInsertFavorite, kInsertUrl};
  const int commands[] = {kAttachApplicationCommand, kAttachDocumentCommand, kAttachFavoriteCommand,
                          kAttachUrlCommand};
  for (int i = 0; i < 4; ++i) {
    // The kind is captured by value, because the array is gone by the time an item is chosen.
    QAction* action =
        menu->addAction(LoadResourceString(kFirstInsertItemText + i), this, [this, kind = kinds[i]] { Insert(kind); });
    action->setData(commands[i]);
  }
  return menu;
}

// Old rows go first, so a null box leaves the grid empty and the notice up. UpdateButtons has to
// run after the rows are in, since it reads the row count.
void AttachmentsPage::Fill(Box* box) {
  m_box = box;
  m_list->setRowCount(0);
  if (box) {
    const AttachmentList& attachments = box->GetAttachments();
    for (int i = 0; i < attachments.GetCount(); ++i)
      m_list->AddAttachmentRow(attachments.GetField(i, AttachmentList::kAttachmentField),
                               attachments.GetField(i, AttachmentList::kParametersField),
                               attachments.GetField(i, AttachmentList::kDescriptionField));
  }
  UpdateButtons();
  ApplyGridAppearance(m_list);
}

// Replaces the box's whole list instead of patching it, so a deleted row disappears simply by not
// being in the grid. The box takes the new list before the model collects its boxes with
// attachments, so that the collection sees the new state.
void AttachmentsPage::Apply(Box* box) {
  if (!box) return;
  AttachmentList attachments;
  for (int row = 0; row < m_list->rowCount(); ++row)
    attachments.Insert(m_list->GetCellText(row, 0), m_list->GetCellText(row, 1), m_list->GetCellText(row, 2));
  box->SetAttachments(attachments);
  if (DiagramModel* model = box->GetModel()) model->GetBoxList()->CollectBoxesWithAttachments();
  if (ViewWindow* view = box->GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
}

void AttachmentsPage::OnPageShown() { m_list->viewport()->update(); }

void AttachmentsPage::UpdateButtons() {
  const bool rows = m_list->rowCount() > 0;
  const bool editable = !IsReadOnly();
  m_insert->setIcon(ResourceBitmapIcon(kInsertPicture));
  const std::pair<QPushButton*, int> pictures[] = {
      {m_change, kChangePicture}, {m_delete, kDeletePicture}, {m_launch, kLaunchPicture}};
  // An empty list shows the next picture: 330 instead of 329 for Change, 332 instead of 331 for
  // Delete, 334 instead of 333 for Launch.
  for (const auto& [button, picture] : pictures) button->setIcon(ResourceBitmapIcon(rows ? picture : picture + 1));
  m_insert->setEnabled(editable);
  for (QPushButton* button : {m_change, m_delete, m_launch}) button->setEnabled(rows && editable);
  // Launching changes nothing: the viewer may launch too.
  m_launch->setEnabled(rows);
  m_list->setVisible(rows);
  m_emptyNotice->setVisible(!rows);
}

// Gives the topmost selected row, or -1 for none. The selection model promises no row order, so
// the smallest is searched for: rows 4 and 2 give 2.
int AttachmentsPage::SelectedRow() const {
  const QModelIndexList rows = m_list->selectionModel() ? m_list->selectionModel()->selectedRows() : QModelIndexList();
  int first = -1;
  for (const QModelIndex& index : rows)
    if (first < 0 || index.row() < first) first = index.row();
  return first;
}

// Gets a target in the way the kind asks for and adds it as a row with empty parameters and
// description. A cancelled file dialog or an unknown kind returns early; an empty target from the
// bookmark picker adds no row and reports no change.
void AttachmentsPage::Insert(int kind) {
  QString target;
  switch (kind) {
    case kInsertApplication:
    case kInsertDocument:
    case kInsertAnyDocument: {
      FileDialogRunner* runner = FileDialogRunner::Current();
      if (!runner) return;
      FileDialogRequest request;
      // The catch-all filter has to come last, because its text ends in the double bar that closes
      // the list, while the other two end in a single bar that lets another filter follow.
      request.filter = kind == kInsertApplication
                           ? LoadResourceString(kApplicationFilterText) + LoadResourceString(kAnyDocumentFilterText)
                           : LoadResourceString(kDocumentFilterText) + LoadResourceString(kAnyDocumentFilterText);
      const FileDialogResult result = runner->Run(request);
      if (!result.accepted || result.paths.isEmpty()) return;
      target = result.paths.first();
      break;
    }
    case kInsertUrl:
      target = QString::fromLatin1(kUrlStart);
      break;
    case kInsertFavorite:
    case kInsertBookmark: {
      const int mode = kind == kInsertFavorite ? SelectBookmarkDialog::kFavoritesMode
                                               : SelectBookmarkDialog::kBookmarkFileMode;
      const BookmarkPicker& picker = CurrentBookmarkPicker();
      target = picker ? picker(mode) : SelectBookmarkDialog::Pick(mode, this, &Notice());
      break;
    }
    default:
      return;
  }
  if (!target.isEmpty()) {
    m_list->AddAttachmentRow(target, QString(), QString());
    NotifyModified(true);
  }
  UpdateButtons();
}

void AttachmentsPage::OnChange() {
  const int row = SelectedRow();
  FileDialogRunner* runner = FileDialogRunner::Current();
  if (row < 0 || !runner || IsReadOnly()) return;
  FileDialogRequest request;
  request.filter = LoadResourceString(kAnyDocumentFilterText);
  request.fileName = m_list->GetCellText(row, 0);
  const FileDialogResult result = runner->Run(request);
  if (!result.accepted || result.paths.isEmpty()) return;
  // Only the target is replaced; the row keeps its parameters and description.
  m_list->SetCellText(row, 0, result.paths.first());
  NotifyModified(true);
}

void AttachmentsPage::OnDelete() {
  const int row = SelectedRow();
  if (row < 0 || IsReadOnly()) return;
  if (!Notice().AskYesNo(LoadResourceString(kDeleteQuestionText).replace(QLatin1String("%s"), m_list->GetCellText(row, 0)))) return;
  m_list->removeRow(row);
  m_list->clearSelection();
  // The selection moves to the row that took the deleted one's place: of rows 0 to 2, deleting 1
  // selects the new row 1, while deleting 2 leaves nothing selected.
  if (row < m_list->rowCount()) {
    m_list->setCurrentCell(row, 0);
    m_list->selectRow(row);
  }
  m_list->setFocus();
  UpdateButtons();
  NotifyModified(true);
}

void AttachmentsPage::OnLaunch() {
  const int row = SelectedRow();
  if (row < 0) return;
  CZorbDoc* document = nullptr;
  // SendMessage returns after the handler has run, so the handler can write the document into this
  // local pointer. If it stays null, the launch gets an empty path and counts as not embedded.
  SendMessage(ViewController::GetMainWindow(), kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  // The texts come from the grid, so a target can be launched before it is applied to the box.
  CZorbDoc::LaunchAttachment(m_list->GetCellText(row, 0), m_list->GetCellText(row, 1),
                             document ? document->GetDocumentPath() : QString(), document && document->IsEmbedded(),
                             &Notice());
}

void AttachmentsPage::ApplyReadOnly() {
  m_list->setEnabled(!IsReadOnly());
  UpdateButtons();
}

void AttachmentsPage::resizeEvent(QResizeEvent* event) {
  BoxInfoPage::resizeEvent(event);
  m_list->ResizeAttachmentColumns();
}

}  // namespace vorrel
