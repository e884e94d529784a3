/*
 * Lets the user choose a data template from a folder tree and previews its fields before OK. The
 * constructor fills the tree through the recursive FillFolder, which attaches a full path to
 * template items only; an empty path therefore means a folder wherever items are examined. Each
 * change of the current item runs OnSelectionChanged, which switches between the preview and the
 * "no template" text, sets the OK button and reads the template into m_dataFields. The caller
 * picks up those fields and the replace choice after the dialog is accepted.
 */
#include "windows/view/data_template_dialog.h"

#include "engine/model/data_field.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/string_table.h"
#include "engine/view/data_template_reader.h"
#include "windows/widgets/format_grid.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kDialogTitle = 91012;
constexpr int kRootName = 91013;
constexpr int kReplaceExistingText = 91014;
constexpr int kGeneralFormat = 91016;
constexpr int kNoTemplateText = 6512;
// Line feeds that put "No Template Specified." lower in the panel.
constexpr int kNoTemplateLeadingLines = 10;
constexpr int kImageSize = 16;
// Set on template items alone; GetItemPath reads it to tell them from folders.
constexpr int kPathRole = Qt::UserRole;

// The tree's small pictures: a page with a folded corner for a template,
// a closed and an open folder.
QIcon DrawImage(int image) {
  QPixmap pixmap(kImageSize, kImageSize);
  // A new pixmap has undefined content, so it is cleared before anything is drawn.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(64, 64, 64));
  if (image == DataTemplateDialog::kTemplateImage) {
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 14), QPoint(3, 14)}));
    painter.drawLine(5, 6, 11, 6);
    painter.drawLine(5, 9, 11, 9);
    painter.drawLine(5, 12, 9, 12);
  } else {
    painter.setBrush(QColor(240, 200, 80));
    painter.drawRect(1, 4, 13, 10);
    painter.drawRect(1, 2, 5, 2);
    // The open folder is the closed one with a lighter flap drawn over it.
    if (image == DataTemplateDialog::kOpenFolderImage) {
      painter.setBrush(QColor(250, 225, 130));
      painter.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
    }
  }
  return QIcon(pixmap);
}

// The icons are drawn once, on the first call, when the application object that pixmaps need
// already exists. The index must be 0, 1 or 2, and the array follows the order of the Image enum.
const QIcon& TreeImage(int image) {
  static const QIcon images[] = {DrawImage(0), DrawImage(1), DrawImage(2)};
  return images[image];
}

// A template's item shows its file name cut before the first "VRD".
QString TemplateName(const QString& fileName) { return fileName.left(fileName.toUpper().indexOf(u"VRD")); }

// Templates stand sorted among the items of their folder.
void InsertSorted(QTreeWidgetItem* parent, QTreeWidgetItem* item) {
  int position = 0;
  // Passes every item that sorts before or equal to the new one, ignoring case, so equal names
  // keep their order of arrival. With "Alpha." and "Delta." present, "Beta." stops at position 1.
  while (position < parent->childCount() &&
         parent->child(position)->text(0).compare(item->text(0), Qt::CaseInsensitive) <= 0)
    ++position;
  parent->insertChild(position, item);
}

}  // namespace

DataTemplateDialog::DataTemplateDialog(const QString& folder, QWidget* parent) : QDialog(parent), m_folder(folder) {
  setWindowTitle(LoadResourceString(kDialogTitle));
  auto* layout = new QVBoxLayout(this);
  auto* panes = new QHBoxLayout();
  m_tree = new QTreeWidget(this);
  m_tree->setHeaderHidden(true);
  m_tree->setIconSize(QSize(kImageSize, kImageSize));
  panes->addWidget(m_tree);
  // The "no template" text stands over the preview while a folder is
  // selected.
  auto* previewArea = new QWidget(this);
  auto* stack = new QGridLayout(previewArea);
  stack->setContentsMargins(0, 0, 0, 0);
  m_preview = new FormatGrid(previewArea);
  m_noTemplate = new QLabel(previewArea);
  m_noTemplate->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The label covers the grid, so without this it would take the mouse events meant for the
  // preview.
  m_noTemplate->setAttribute(Qt::WA_TransparentForMouseEvents);
  stack->addWidget(m_preview, 0, 0);
  // Shares cell 0, 0 with the preview, so the two overlap; the label was created later and lies on
  // top.
  stack->addWidget(m_noTemplate, 0, 0);
  panes->addWidget(previewArea);
  layout->addLayout(panes);
  m_replaceBox = new QCheckBox(LoadResourceString(kReplaceExistingText), this);
  connect(m_replaceBox, &QCheckBox::toggled, this, [this](bool on) { m_replaceExisting = on ? 1 : 0; });
  layout->addWidget(m_replaceBox);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  // Stays off until OnSelectionChanged meets an item with a path.
  m_ok->setEnabled(false);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  // The tree is filled and expanded before the icon handlers are connected, so the loop below
  // gives the expanded folders their open picture by hand.
  FillFolder(LoadResourceString(kRootName), m_folder, m_tree->invisibleRootItem());
  m_tree->expandAll();
  connect(m_tree, &QTreeWidget::itemExpanded, this,
          [](QTreeWidgetItem* item) { item->setIcon(0, TreeImage(kOpenFolderImage)); });
  connect(m_tree, &QTreeWidget::itemCollapsed, this,
          [](QTreeWidgetItem* item) { item->setIcon(0, TreeImage(kClosedFolderImage)); });
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
    if (GetItemPath(*it).isEmpty() && (*it)->isExpanded()) (*it)->setIcon(0, TreeImage(kOpenFolderImage));
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
  connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnDoubleClicked(item); });
  m_preview->SetupNameFormatColumns();
  // Connected above, currentItemChanged now runs OnSelectionChanged for the root and brings up the
  // "no template" text. If the folder could not be read there is no root, the tree is empty and OK
  // stays off.
  if (QTreeWidgetItem* root = m_tree->topLevelItem(0)) m_tree->setCurrentItem(root);
  m_tree->setFocus();
}

DataTemplateDialog::~DataTemplateDialog() = default;

// Accepts null, which currentItem() returns when nothing is selected. A folder has no data under
// the role, and that converts to an empty string.
QString DataTemplateDialog::GetItemPath(const QTreeWidgetItem* item) {
  return item ? item->data(0, kPathRole).toString() : QString();
}

void DataTemplateDialog::FillFolder(const QString& name, const QString& path, QTreeWidgetItem* parent) {
  // Absolute paths throughout: the process's current directory is never
  // changed.
  const QDir folder(path);
  // The empty path is refused first because QDir would take it as the current directory. An
  // unreadable folder returns before its item is made, so it does not appear in the tree.
  if (path.isEmpty() || !folder.exists() || !folder.isReadable()) return;
  auto* item = new QTreeWidgetItem({name});
  item->setIcon(0, TreeImage(kClosedFolderImage));
  parent->addChild(item);
  const QFileInfoList entries =
      folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
  for (const QFileInfo& entry : entries) {
    const QString entryName = entry.fileName();
    if (entry.isDir()) {
      // Hidden entries are listed too, but folders whose names start with a dot are left out with
      // everything below them.
      if (!entryName.startsWith(u'.')) FillFolder(entryName, entry.absoluteFilePath(), item);
    } else if (entryName.toUpper().contains(u".VRD")) {
      // The extension is matched in any letter case. "Sales.vrd" is shown as "Sales.", the dot
      // included, because the cut falls right before "VRD".
      auto* file = new QTreeWidgetItem({TemplateName(entryName)});
      file->setIcon(0, TreeImage(kTemplateImage));
      file->setData(0, kPathRole, entry.absoluteFilePath());
      InsertSorted(item, file);
    }
  }
}

// On a folder m_dataFields is not touched and may still hold the previous template's fields; the
// disabled OK button keeps them from being confirmed.
void DataTemplateDialog::OnSelectionChanged() {
  m_preview->clear();
  const QString path = GetItemPath(m_tree->currentItem());
  if (path.isEmpty()) {
    m_noTemplate->setText(QString(kNoTemplateLeadingLines, u'\n') + LoadResourceString(kNoTemplateText));
    m_noTemplate->show();
    m_ok->setEnabled(false);
    return;
  }
  m_noTemplate->hide();
  m_ok->setEnabled(true);
  // A template that cannot be read leaves no fields, so OK delivers nothing
  // stale from the template selected before.
  if (!ReadTemplateDataFields(path, m_dataFields)) return;
  const NumberFormatList formats;
  const QString general = LoadResourceString(kGeneralFormat);
  for (const DataField* field = m_dataFields.GetFirstField(); field; field = DataFieldList::GetNextField(field)) {
    // A format kind without a format string is shown with the general text instead of an empty
    // cell.
    const QString format = formats.GetFormat(field->GetFormatKind());
    m_preview->InsertRow(field->GetName(), format.isEmpty() ? general : format, QString(), -1);
  }
}

void DataTemplateDialog::OnDoubleClicked(QTreeWidgetItem* item) {
  // Accepts without going through the OK button, so the path is checked here; on a folder the
  // double click only expands or collapses it.
  if (!GetItemPath(item).isEmpty()) accept();
}

}  // namespace vorrel
