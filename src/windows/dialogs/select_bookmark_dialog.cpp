/*
 * Offers the links of a bookmark file as a tree and returns the address picked or typed. The
 * constructor does the loading: depending on the mode it writes a file from the Favorites folder
 * or looks for an existing bookmark file, then reads that file into the tree. A failure on the way
 * sets m_error, which Pick checks before it runs the dialog. The window position is kept in the
 * dialog rectangle map between uses.
 */
#include "windows/dialogs/select_bookmark_dialog.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/dialogs/bookmark_file.h"
#include "engine/dialogs/favorites_file_writer.h"
#include "engine/platform/registry_key.h"
#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"
#include "engine/util/preferences.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/message_box_notice.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
enum SelectBookmarkTextId {
  kSelectBookmarkCaption = 40409,     // "Select Bookmark"
  kLocationLabel = 40410,             // "Location (URL):"
  kFavoritesFailedText = 40407,       // "Can't process MSIE Favorites"
  kBookmarkFileMissingText = 40408,   // "Netscape Bookmark file not found."
  kFavoritesTitle = 6303,             // "Select MSIE Favorites Link"
  kBookmarkFileTitle = 6553,          // "Select Link from Netscape Bookmark"
};
constexpr char kBookmarkFileName[] = "Bookmarks.html";
// Tree items carry their address under this role; folders have none, so selecting one empties the
// address field.
constexpr int kAddressRole = Qt::UserRole;
}  // namespace

SelectBookmarkDialog::SelectBookmarkDialog(int mode, QWidget* parent, UserNotice* notice)
    : QDialog(parent), m_tree(new QTreeWidget(this)), m_edit(new QLineEdit(this)), m_notice(notice), m_mode(mode) {
  setWindowTitle(LoadResourceString(kSelectBookmarkCaption));
  SetControlId(m_tree, kTreeId);
  SetControlId(m_edit, kAddressId);
  m_tree->setHeaderHidden(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tree, 1);
  layout->addWidget(new QLabel(LoadResourceString(kLocationLabel), this));
  layout->addWidget(m_edit);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &SelectBookmarkDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SelectBookmarkDialog::reject);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    m_edit->setText(item ? item->data(0, kAddressRole).toString() : QString());
  });
  resize(420, 360);

  if (mode == kFavoritesMode)
    BuildFavoritesFile();
  else
    FindBookmarkFile();
  // m_path is only usable when the step above set no error.
  if (!m_error) LoadBookmarkFile();
}

SelectBookmarkDialog::~SelectBookmarkDialog() = default;

UserNotice& SelectBookmarkDialog::Notice() {
  if (m_notice) return *m_notice;
  // The message box hangs on the parent, because notices can come from the constructor, before
  // this dialog is shown.
  if (!m_ownNotice) m_ownNotice = std::make_unique<MessageBoxNotice>(parentWidget());
  return *m_ownNotice;
}

void SelectBookmarkDialog::BuildFavoritesFile() {
  // A file the program writes for itself goes to the user's cache, never
  // beside the program.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  QDir().mkpath(folder);
  m_path = QDir(folder).filePath(QString::fromLatin1(FavoritesFileWriter::kFileName));
  FavoritesFileWriter writer(m_path);
  if (writer.HasError()) {
    Notice().ShowMessage(LoadResourceString(kFavoritesFailedText));
    m_error = true;
    return;
  }
  QString favorites;
  RegistryKey key;
  // ReadString runs only once the key is open. A failure here shows the message but does not set
  // m_error, so the dialog still opens.
  if (!key.Open(QString::fromLatin1(kShellFoldersKey)) ||
      !key.ReadString(QString::fromLatin1(kFavoritesValue), favorites) || favorites.isEmpty()) {
    Notice().ShowMessage(LoadResourceString(kFavoritesFailedText));
    favorites.clear();
  }
  // Without a folder the file holds the header alone and the tree its root.
  writer.Write(favorites);
}

void SelectBookmarkDialog::FindBookmarkFile() {
  const QString folder = GetPreferences().directories.bookmarkLocation;
  // An empty path means that no file of that name was found in any spelling of upper and lower
  // case.
  m_path = FindFileIgnoringCase(folder, QString::fromLatin1(kBookmarkFileName));
  if (m_path.isEmpty()) {
    m_error = true;
    Notice().ShowMessage(LoadResourceString(kBookmarkFileMissingText));
  }
}

void SelectBookmarkDialog::LoadBookmarkFile() {
  m_tree->clear();
  const std::optional<BookmarkItem> root = ReadBookmarkFile(m_path);
  if (!root) {
    // No message is shown here; Pick simply returns an empty address.
    m_error = true;
    return;
  }
  auto* item = new QTreeWidgetItem(m_tree, {root->caption});
  AddItems(item, *root);
  m_tree->expandAll();
  // Selecting the root triggers the handler from the constructor, and the address field starts
  // empty because the root carries no address.
  m_tree->setCurrentItem(item);
}

void SelectBookmarkDialog::AddItems(QTreeWidgetItem* parent, const BookmarkItem& item) {
  // Folders nest as deep as the file; the tree is filled level by level.
  std::vector<std::pair<QTreeWidgetItem*, const BookmarkItem*>> pending{{parent, &item}};
  while (!pending.empty()) {
    // The pair is copied, not referenced, because pop_back and emplace_back would invalidate a
    // reference. Siblings keep their file order: for a folder A holding A1, followed by B, the
    // loop adds A and B first and A1 under A afterwards.
    const auto [node, source] = pending.back();
    pending.pop_back();
    for (const BookmarkItem& child : source->children) {
      auto* added = new QTreeWidgetItem(node, {child.caption});
      if (!child.folder) added->setData(0, kAddressRole, child.address);
      if (!child.children.empty()) pending.emplace_back(added, &child);
    }
  }
}

void SelectBookmarkDialog::accept() {
  // The field is read rather than the tree, so an address typed by hand counts too.
  m_address = m_edit->text();
  QDialog::accept();
}

void SelectBookmarkDialog::showEvent(QShowEvent* event) {
  if (m_initialising) {
    Rect stored;
    // Only the position is restored, not the size. While m_initialising is set, moveEvent stores
    // nothing, so this move is not written back.
    if (GetDialogRectMap().Lookup(kRectKey, stored)) move(stored.left, stored.top);
  }
  QDialog::showEvent(event);
  m_initialising = false;
}

void SelectBookmarkDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!m_initialising) {
    const QRect frame = frameGeometry();
    // QRect's right and bottom are the last pixels inside, hence the 1. A frame at left 100 and
    // 420 wide has right() 519 and is stored with 520.
    GetDialogRectMap()[kRectKey] = Rect(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1);
  }
}

// An empty result can mean an error, Cancel or an accepted empty field; the caller cannot tell
// them apart.
QString SelectBookmarkDialog::Pick(int mode, QWidget* parent, UserNotice* notice) {
  SelectBookmarkDialog dialog(mode, parent, notice);
  if (dialog.HasError()) return {};
  dialog.setWindowTitle(LoadResourceString(mode == kFavoritesMode ? kFavoritesTitle : kBookmarkFileTitle));
  return dialog.exec() == QDialog::Accepted ? dialog.GetAddress() : QString();
}

}  // namespace vorrel
