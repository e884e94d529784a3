/*
 * Lets the user pick a template from a tree of folders. The first show reads the template folder
 * and fills the tree, so the folder has to be set before it. Each change of the current item
 * clears the chosen path and tries to load the preview; only a successful load sets the path and
 * enables OK. OK and a double click on a template both end in accept, after which the chosen path
 * is the result.
 */
#include "windows/app/select_template_dlg.h"

#include "engine/app/template_folder_tree.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/app/template_preview_wnd.h"
#include "windows/widgets/resource_bitmap.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kCaptionId = 259;
constexpr int kSelectToPreviewId = 2086;
constexpr int kPreviewGroupId = 2089;
constexpr int kTreeImagesId = 251;
constexpr int kImageSize = 16;
}  // namespace

SELECT_TEMPLATE_DLG::SELECT_TEMPLATE_DLG(QWidget* parent)
    : QDialog(parent),
      m_tree(new QTreeWidget(this)),
      m_preview(nullptr),
      m_placeholder(new QLabel(LoadResourceString(kSelectToPreviewId), this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(LoadResourceString(kCaptionId));
  m_tree->setHeaderHidden(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
  m_tree->setIconSize(QSize(kImageSize, kImageSize));
  m_tree->setMinimumWidth(220);
  // Mouse events in an item view go to its viewport, so a filter on the tree itself would miss the
  // double clicks.
  m_tree->viewport()->installEventFilter(this);

  auto* group = new QGroupBox(LoadResourceString(kPreviewGroupId), this);
  auto* stack = new QStackedLayout(group);
  m_placeholder->setAlignment(Qt::AlignCenter);
  m_preview = new TEMPLATE_PREVIEW_WND(group);
  m_preview->setMinimumSize(260, 300);
  // A stacked layout shows the widget added first, so the placeholder is seen until a template is
  // selected.
  stack->addWidget(m_placeholder);
  stack->addWidget(m_preview);

  auto* panes = new QHBoxLayout;
  panes->addWidget(m_tree, 1);
  panes->addWidget(group, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(panes);
  layout->addWidget(m_buttons);
  connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
  connect(m_tree, &QTreeWidget::itemExpanded, this,
          [](QTreeWidgetItem* item) { item->setIcon(0, TreeIcon(kOpenFolderImage)); });
  connect(m_tree, &QTreeWidget::itemCollapsed, this,
          [](QTreeWidgetItem* item) { item->setIcon(0, TreeIcon(kClosedFolderImage)); });
  SetOkEnabled(false);
}

SELECT_TEMPLATE_DLG::~SELECT_TEMPLATE_DLG() = default;

// The images lie side by side in one strip, and the enum value is the position: kOpenFolderImage
// (2) is cut from x = 32. Reordering the enum would swap the icons. Without the strip the items
// simply have no icon.
QIcon SELECT_TEMPLATE_DLG::TreeIcon(TreeImage image) {
  const QPixmap strip = ResourceBitmap(kTreeImagesId);
  if (strip.isNull()) return {};
  return QIcon(strip.copy(static_cast<int>(image) * kImageSize, 0, kImageSize, kImageSize));
}

bool SELECT_TEMPLATE_DLG::IsOkEnabled() const { return m_buttons->button(QDialogButtonBox::Ok)->isEnabled(); }

void SELECT_TEMPLATE_DLG::SetOkEnabled(bool enabled) { m_buttons->button(QDialogButtonBox::Ok)->setEnabled(enabled); }

void SELECT_TEMPLATE_DLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The tree is read once; showing the dialog again keeps its items and selection.
  if (m_filled) return;
  m_filled = true;
  FillTree();
}

void SELECT_TEMPLATE_DLG::FillTree() {
  m_tree->clear();
  if (auto root = ReadTemplateFolder(m_templateFolder)) {
    auto* item = new QTreeWidgetItem(m_tree);
    AddItems(item, *root);
  }
  m_tree->expandAll();
  if (QTreeWidgetItem* root = m_tree->topLevelItem(0)) m_tree->setCurrentItem(root);
  // Called directly as well, because a folder that cannot be read leaves the tree empty and no
  // change of item is signalled.
  OnSelectionChanged();
  m_tree->setFocus();
}

// Builds the branch recursively. Only templates get a path under kPathRole; its absence is how the
// selection and double-click code recognise a folder.
void SELECT_TEMPLATE_DLG::AddItems(QTreeWidgetItem* item, const TemplateTreeItem& source) {
  item->setText(0, source.label);
  if (source.IsFolder()) {
    item->setIcon(0, TreeIcon(kClosedFolderImage));
    for (const auto& child : source.children) AddItems(new QTreeWidgetItem(item), *child);
  } else {
    item->setIcon(0, TreeIcon(kTemplateImage));
    item->setData(0, kPathRole, source.path);
  }
}

void SELECT_TEMPLATE_DLG::OnSelectionChanged() {
  // Cleared first, so that each early return below leaves no path from the previous selection.
  m_chosenPath.clear();
  QTreeWidgetItem* item = m_tree->currentItem();
  const QString path = item ? item->data(0, kPathRole).toString() : QString();
  // For a folder or no item the stack is not switched: a preview shown earlier stays visible while
  // OK is off.
  if (path.isEmpty()) {
    SetOkEnabled(false);
    return;
  }
  // The cast relies on the constructor having put the preview in the group box whose layout is the
  // QStackedLayout; moving the preview to another parent would break it.
  auto* stack = static_cast<QStackedLayout*>(m_preview->parentWidget()->layout());
  stack->setCurrentWidget(m_preview);
  QString message;
  if (!m_preview->LoadTemplate(path, &message)) {
    // A template the reader refuses is named; it cannot be chosen.
    const QString text = path + QStringLiteral("\n") + message;
    if (m_notice)
      m_notice->ShowMessage(text);
    else
      QMessageBox::warning(this, windowTitle(), text);
    SetOkEnabled(false);
    return;
  }
  m_chosenPath = path;
  SetOkEnabled(true);
}

// Only a double click on a template is consumed. On a folder or on empty space it goes on to the
// tree, which handles it as usual, for example by opening or closing the folder.
bool SELECT_TEMPLATE_DLG::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    QTreeWidgetItem* item = m_tree->itemAt(mouse->position().toPoint());
    if (item && !item->data(0, kPathRole).toString().isEmpty()) {
      OnItemDoubleClicked(item);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The item itself is not used: the first press of the double click has already made it current, so
// m_chosenPath tells whether its preview loaded. If not, the dialog beeps and stays open.
void SELECT_TEMPLATE_DLG::OnItemDoubleClicked(QTreeWidgetItem*) {
  if (m_chosenPath.isEmpty()) {
    MessageBeep(0);
    return;
  }
  accept();
}

}  // namespace vorrel
