/*
 * Lists four preference folders, one per row, and lets the user replace the one selected.
 * SetValues copies the record and rebuilds the rows; OnModify writes a new folder to both the list
 * and the copy. The row number alone ties a label, its list item and its field together, so
 * kRowLabels and FolderOfRow must keep the same order.
 */
#include "windows/app/pref_page_dirs_dlg.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kHelpTopicId = 92416;  // "changinggeneralpreferences.directories.htm"
constexpr int kFileTypeColumnText = 92426;
constexpr int kLocationColumnText = 92427;
constexpr int kModifyText = 92428;
constexpr int kModifyLocationTitle = 92429;
// "Temporary Files", "Vorrel Templates", "ClipArt Files",
// "NetscapeBookmarkLocation", in row order.
constexpr int kRowLabels[] = {92430, 92431, 92432, 92433};
constexpr int kRowCount = 4;
// Folders are kept to the length a path may have.
constexpr int kMaxFolderLength = 260;

PREF_PAGE_DIRS_DLG::FolderChooser& Chooser() {
  // One chooser is shared by all pages and is created on first use.
  static PREF_PAGE_DIRS_DLG::FolderChooser chooser;
  return chooser;
}

QString ChooseFolder(QWidget* parent, const QString& title, const QString& folder) {
  // While no chooser is set, Qt's own folder dialog is used.
  if (Chooser()) return Chooser()(parent, title, folder);
  return QFileDialog::getExistingDirectory(parent, title, folder, QFileDialog::ShowDirsOnly);
}
}  // namespace

void PREF_PAGE_DIRS_DLG::SetFolderChooser(FolderChooser chooser) { Chooser() = std::move(chooser); }

PREF_PAGE_DIRS_DLG::PREF_PAGE_DIRS_DLG(QWidget* parent)
    : PreferencePage(kHelpTopicId, parent),
      m_list(new QTreeWidget(this)),
      m_modify(new QPushButton(LoadResourceString(kModifyText), this)) {
  SetControlId(m_list, kFolderList);
  SetControlId(m_modify, kModifyButton);
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({LoadResourceString(kFileTypeColumnText), LoadResourceString(kLocationColumnText)});
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Otherwise Qt could make this the dialog's default button, and Enter would press it.
  m_modify->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(m_modify, 0, Qt::AlignLeft);
  connect(m_modify, &QPushButton::clicked, this, &PREF_PAGE_DIRS_DLG::OnModify);
}

void PREF_PAGE_DIRS_DLG::SetValues(const DirectoryPreferences& values) {
  m_values = values;
  m_list->clear();
  // Each appended row becomes the selected one, so the last stays selected.
  for (int row = 0; row < kRowCount; ++row) {
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QTreeWidgetItem(m_list, {LoadResourceString(kRowLabels[row]), FolderOfRow(row)});
    m_list->setCurrentItem(item);
  }
}

void PREF_PAGE_DIRS_DLG::showEvent(QShowEvent* event) {
  PreferencePage::showEvent(event);
  // The width is read on showing, when the layout has sized the list. A viewport of 400 gives
  // columns of 200 and 800, so long paths can be scrolled sideways.
  const int width = m_list->viewport()->width();
  m_list->header()->resizeSection(0, width / 2);
  m_list->header()->resizeSection(1, width * 2);
  m_list->setFocus();
}

// Returns a reference into m_values so that OnModify can assign through it. Any row other than 0
// to 2 yields the last folder, so callers must check the range first.
QString& PREF_PAGE_DIRS_DLG::FolderOfRow(int row) {
  switch (row) {
    case 0:
      return m_values.temporaryFiles;
    case 1:
      return m_values.templates;
    case 2:
      return m_values.clipArt;
    default:
      return m_values.bookmarkLocation;
  }
}

void PREF_PAGE_DIRS_DLG::OnModify() {
  const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) return;
  QTreeWidgetItem* item = selected.first();
  const int row = m_list->indexOfTopLevelItem(item);
  if (row < 0 || row >= kRowCount) return;
  QString folder = item->text(1).left(kMaxFolderLength);
  // The folders are absolute paths here: no drive to complete.
  const QString chosen = ChooseFolder(this, LoadResourceString(kModifyLocationTitle), folder);
  // An empty answer means the dialog was cancelled, and the old folder stays.
  if (!chosen.isEmpty()) folder = chosen;
  item->setText(1, folder);
  // The copy is updated with the visible text, so the two stay equal.
  FolderOfRow(row) = folder;
  m_list->setFocus();
}

}  // namespace vorrel
