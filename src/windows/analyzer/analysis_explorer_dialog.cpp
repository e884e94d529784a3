/*
 * Shows the analysis paths as a tree of lists, groups and paths, next to a grid of path totals and
 * a grid of the current path's steps. The selection proper lives in AnalysisData: a change in the
 * tree is written there first, and the grids are then filled from it. RebuildTree() goes the other
 * way and restores the tree's selection from that data. While the code itself changes the tree,
 * m_filling is set so that the tree's signals are not taken for user input. The last click in a
 * grid is remembered and decides what the grid menu, sorting, copying and the instant chart work
 * on.
 */
#include "windows/analyzer/analysis_explorer_dialog.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/analyzer/chart_data_array.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/model_properties.h"
#include "engine/model/number_format_list.h"
#include "engine/model/object_list.h"
#include "engine/model/selection.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/util/search_state.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/tree_ctrl_ex.h"

#include "windows/script/text_editor_spell_dialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace vorrel {

namespace {
// The list number is added to this ID, so the texts must stay consecutive and in the order of the
// path kinds.
constexpr int kFirstListTextId = 93743;  // "Analysis", "Simulation", "Manual"
constexpr int kPathIdTitleId = 93840;
constexpr int kPathNameTitleId = 93841;
constexpr int kStepIdTitleId = 93842;
constexpr int kCounterTitleId = 93843;
constexpr int kBoxTextTitleId = 93844;
constexpr int kPathTotalsLabelId = 93845;
constexpr int kPathStepsLabelId = 93846;
constexpr int kAverageRowId = 93847;
constexpr int kPerCycleRowId = 93848;
constexpr int kDeviationRowId = 93849;
constexpr int kStepIdTextId = 93850;  // "L%1:B%2"
constexpr int kGroupDescriptionCaptionId = 93856;
constexpr int kPathDescriptionCaptionId = 93857;
constexpr int kChartTotalsTitleId = 93858;  // "Path Totals for :"
// The sort kind is added to this ID; a new sort kind needs its text at the matching place.
constexpr int kFirstSortLabelId = 93900;    // by sort kind: "Critical Path" ... "Sorted By Path ID"
constexpr int kSortByIdMenuTextId = 93906;
constexpr int kSortedTotalsLabelId = 93907;  // "Path Totals:"
constexpr int kCaptionTextId = 93908;
constexpr int kCopyMenuTextId = 93866;
// The title size the Explorer's charts ask for.
constexpr int kExplorerChartTitleSize = 6;
// The popup menu's items: their texts and the commands they send.
struct PathTreeMenuItem {
  int textId;
  unsigned command;
};
constexpr PathTreeMenuItem kPathTreeMenu[] = {
    {93851, 33143},  // Rename
    {93852, 33088},  // Delete
    {93853, 33086},  // Play
    {93854, 33142},  // Description
    {93855, 33163},  // Merge Paths
};
// The identifications in the order the totals grid's menu lists them, with
// the order each asks for; the first two order by a field.
struct IdentifyMenuItem {
  int textId;
  unsigned command;
  int sortKind;
};
constexpr IdentifyMenuItem kIdentifyMenu[] = {
    {kFirstSortLabelId + PathGroup::kOptimalSort, AnalysisExplorerDialog::kOptimalPathCommand, PathGroup::kOptimalSort},
    {kFirstSortLabelId + PathGroup::kCriticalSort, AnalysisExplorerDialog::kCriticalPathCommand,
     PathGroup::kCriticalSort},
    {kFirstSortLabelId + PathGroup::kNormalizedSort, AnalysisExplorerDialog::kNormalizedPathCommand,
     PathGroup::kNormalizedSort},
    {kFirstSortLabelId + PathGroup::kShortestSort, AnalysisExplorerDialog::kShortestPathCommand,
     PathGroup::kShortestSort},
    {kFirstSortLabelId + PathGroup::kLongestSort, AnalysisExplorerDialog::kLongestPathCommand,
     PathGroup::kLongestSort},
    {kSortByIdMenuTextId, AnalysisExplorerDialog::kSortByIdCommand, PathGroup::kIdSort},
};
// These orders need a data field, so the menu offers them on a field's column only and the totals
// label names the field.
bool OrdersByField(int sortKind) {
  return sortKind == PathGroup::kCriticalSort || sortKind == PathGroup::kOptimalSort;
}
constexpr unsigned kRenameCommand = 33143;
constexpr unsigned kDescriptionCommand = 33142;
constexpr unsigned kMergePathsCommand = 33163;
// Images of the tree's strip: closed and open lists and groups, then the
// paths by how they ended.
constexpr int kClosedImage = 0;
constexpr int kOpenImage = 1;
// Path images come in pairs: the even number is the normal image, and the next odd one is for a
// path without steps. PathImage() adds the 1.
constexpr int kStoppedImage = 2;
constexpr int kLoopImage = 4;
constexpr int kConditionsImage = 6;
constexpr int kOtherPathImage = 8;
// Value kinds whose deviation means nothing (dates and times).
constexpr int kFirstDateKind = 19;
constexpr int kLastDateKind = 23;

// The value rounded to four decimals, as the statistics rows show it.
double RoundedStatistic(double value) { return QString::number(value, 'f', 4).toDouble(); }
// The statistics rows stand apart from the paths: bold on light grey.
const QColor kStatisticBackground(0xEE, 0xEE, 0xEE);
QFont StatisticFont(const QFont& base) {
  QFont font = base;
  font.setWeight(QFont::Bold);
  return font;
}
}  // namespace

AnalysisExplorerDialog::AnalysisExplorerDialog(QWidget* parent)
    : QWidget(parent),
      m_splitter(new QSplitter(Qt::Horizontal, this)),
      m_tree(new CTreeCtrlEx),
      m_caption(new QLabel(LoadResourceString(kCaptionTextId))),
      m_totalsLabel(new QLabel(LoadResourceString(kPathTotalsLabelId))),
      m_totals(new GridCtrl),
      m_stepsLabel(new QLabel(LoadResourceString(kPathStepsLabelId))),
      m_steps(new GridCtrl) {
  m_tree->setHeaderHidden(true);
  // The caption and the labels give way to the grids instead of holding the
  // splitter back; the caption hides when it no longer fits.
  for (QLabel* label : {m_caption, m_totalsLabel, m_stepsLabel})
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_tree->SetEditLabels(true);
  m_gridSide = new QWidget;
  auto* column = new QVBoxLayout(m_gridSide);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_caption);
  column->addWidget(m_totalsLabel);
  column->addWidget(m_totals, 1);
  column->addWidget(m_stepsLabel);
  column->addWidget(m_steps, 1);
  m_splitter->addWidget(m_tree);
  m_splitter->addWidget(m_gridSide);
  // The caption depends on the width of this side alone, which the splitter can change without
  // resizing the whole widget.
  m_gridSide->installEventFilter(this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_splitter);
  // These top-level items stay for the life of the tree, and a rebuild replaces only their
  // children. Item n must be list n, because GetListItem() looks lists up by position.
  for (int list = 0; list < AnalysisPath::kKindCount; ++list) {
    auto* item = new QTreeWidgetItem(m_tree, {LoadResourceString(kFirstListTextId + list)});
    item->setData(0, kKindRole, kListItem);
    // The meaning of this number depends on the kind role: a list number here, an ID for a group
    // and an index for a path.
    item->setData(0, kDataRole, list);
    item->setData(0, kImageRole, kClosedImage);
  }
  SetTitles(*m_totals, {LoadResourceString(kPathIdTitleId), LoadResourceString(kPathNameTitleId)});
  SetTitles(*m_steps, {LoadResourceString(kStepIdTitleId), LoadResourceString(kCounterTitleId),
                       LoadResourceString(kBoxTextTitleId)});
  connect(m_tree, &CTreeCtrlEx::SelectionChanged, this, [this] { OnSelectionChanged(); });
  for (GridCtrl* grid : {m_totals, m_steps}) {
    const auto clicked = [this, grid](int row, int column) { OnGridClicked(grid, row, column); };
    connect(grid, &GridCtrl::CellClicked, this, clicked);
    connect(grid, &GridCtrl::HeaderClicked, this, clicked);
  }
  // The viewer offers no path menu: its paths are played, not changed.
  if (!IsViewerBuild()) {
    // Only the names of the totals grid's paths can be typed over.
    m_totals->SetEditable(true);
    connect(m_totals, &GridCtrl::EditEnded, this, &AnalysisExplorerDialog::OnTotalsEdited);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
      if (std::unique_ptr<QMenu> menu = CreatePathTreeMenu()) menu->exec(m_tree->viewport()->mapToGlobal(point));
    });
  }
  // Qt sends this signal for any changed item data, the image role included, and not only for an
  // edited text.
  connect(m_tree, &QTreeWidget::itemChanged, this, &AnalysisExplorerDialog::OnItemChanged);
  // Lists and groups show whether they are open; paths keep their image.
  const auto showOpen = [](QTreeWidgetItem* item, bool open) {
    if (item->data(0, kKindRole).toInt() != kPathItem) item->setData(0, kImageRole, open ? kOpenImage : kClosedImage);
  };
  connect(m_tree, &QTreeWidget::itemExpanded, this, [showOpen](QTreeWidgetItem* item) { showOpen(item, true); });
  connect(m_tree, &QTreeWidget::itemCollapsed, this, [showOpen](QTreeWidgetItem* item) { showOpen(item, false); });
}

// Null as long as there is no controller; the handlers test for this before they touch the data.
AnalysisData* AnalysisExplorerDialog::Paths() const { return m_controller ? &m_controller->GetPathList() : nullptr; }

QTreeWidgetItem* AnalysisExplorerDialog::GetListItem(int list) const { return m_tree->topLevelItem(list); }

// Picks the image by how the path ended, then moves to its odd partner if the path has no steps
// and is not being recorded. An analysis path that ended on a loop gets 4, or 5 once its steps are
// gone. Manual paths, and simulation paths that ended on a loop, start from 8.
int AnalysisExplorerDialog::PathImage(const AnalysisPath& path) {
  int image = kOtherPathImage;
  if (path.GetKind() != AnalysisPath::kManualKind) {
    switch (path.GetTermination()) {
      case AnalysisPath::kTerminatedOnStop:
        image = kStoppedImage;
        break;
      case AnalysisPath::kTerminatedOnLoop:
        image = path.GetKind() == AnalysisPath::kSimulationKind ? kOtherPathImage : kLoopImage;
        break;
      case AnalysisPath::kTerminatedOnConditions:
        image = kConditionsImage;
        break;
      default:
        break;
    }
  }
  // A path whose boxes are gone shows it.
  if (path.GetStepCount() == 0 && !path.IsRecording()) ++image;
  return image;
}

// Both numbers have to match, since a group ID and a path index may be equal. The walk covers the
// whole tree, and the result is null when there is no such item.
QTreeWidgetItem* AnalysisExplorerDialog::FindItem(int kind, int data) const {
  for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
    if ((*it)->data(0, kKindRole).toInt() == kind && (*it)->data(0, kDataRole).toInt() == data) return *it;
  }
  return nullptr;
}

// With 1 the current path, the path marks and the object selection are cleared and the tree is
// only marked dirty. The rebuild itself happens in a later call with another value.
void AnalysisExplorerDialog::Refresh(int w) {
  AnalysisData* paths = Paths();
  if (!paths) return;
  if (w == 1) {
    paths->SetCurrentPath(-1);
    m_controller->ClearPathMarks();
    m_controller->GetSelection().SelectObject(nullptr, 0);
    paths->SetTreeDirty(1);
    return;
  }
  // During a walk the tree is left as it is and stays dirty, so that a call after the walk can
  // rebuild it.
  if (!paths->IsWalkActive() && paths->IsTreeDirty()) RebuildTree();
}

// Needs a controller, as the path data is used unchecked. The old selection is looked up by group
// ID and path index while the new items are made, and then both grids are filled for it.
void AnalysisExplorerDialog::RebuildTree() {
  AnalysisData& paths = *Paths();
  // Held until the grids are filled: selecting and expanding items below sends signals that would
  // otherwise be handled as clicks and renames.
  m_filling = true;
  // This comes before the items are made, because each path item stores its path's index.
  paths.Renumber();
  QTreeWidgetItem* selected = nullptr;
  for (int list = 0; list < AnalysisPath::kKindCount; ++list) {
    QTreeWidgetItem* root = GetListItem(list);
    // takeChildren() only detaches the items and hands over their ownership, so they have to be
    // deleted here.
    qDeleteAll(root->takeChildren());
    // A group's items are made apart from the tree and join it at once:
    // an item added to the tree is announced to the view, item by item.
    for (const auto& group : paths.GetGroupList(list)) {
      auto* groupItem = new QTreeWidgetItem(QStringList{group->GetName()});
      groupItem->setData(0, kKindRole, kGroupItem);
      groupItem->setData(0, kDataRole, group->GetId());
      groupItem->setData(0, kImageRole, kClosedImage);
      groupItem->setFlags(groupItem->flags() | Qt::ItemIsEditable);
      // A selected path takes precedence: the group's item is chosen only when no path is
      // selected.
      if (group->GetId() == paths.GetSelectedGroupId() && paths.GetSelectedPath() < 0) selected = groupItem;
      QList<QTreeWidgetItem*> pathItems;
      pathItems.reserve(group->GetPathCount());
      for (AnalysisPath* path : group->GetPaths()) {
        auto* pathItem = new QTreeWidgetItem(QStringList{path->GetName()});
        pathItem->setData(0, kKindRole, kPathItem);
        pathItem->setData(0, kDataRole, path->GetIndex());
        pathItem->setData(0, kImageRole, PathImage(*path));
        pathItem->setFlags(pathItem->flags() | Qt::ItemIsEditable);
        if (path->GetIndex() == paths.GetSelectedPath()) selected = pathItem;
        pathItems.push_back(pathItem);
      }
      groupItem->addChildren(pathItems);
      root->addChild(groupItem);
    }
  }
  // A selected path filed in no group stays current without an item.
  const bool ungrouped = !selected && paths.GetPath(paths.GetSelectedPath()) &&
                         !paths.FindGroupOf(paths.GetPath(paths.GetSelectedPath()));
  // What was selected is no longer in the tree, so the first list takes over. The stored group and
  // path are reset too, or the data would name something that has no item; only an ungrouped path
  // is kept.
  if (!selected) {
    selected = GetListItem(0);
    if (!ungrouped) paths.SetSelectedPath(-1);
    paths.SetSelectedGroupId(-1);
    paths.SetSelectedList(0);
  }
  m_tree->expandAll();
  m_tree->DeselectAll();
  m_tree->setCurrentItem(selected);
  selected->setSelected(true);
  // The current path is set before the recalculation and the filling, since both grids below are
  // filled for it.
  paths.SetCurrentPath(paths.GetSelectedPath());
  paths.RecalculateAll();
  AnalysisPath* current = paths.GetCurrentPath();
  // FillTotalsGrid() shows the group when it is given both, so the group is held back while there
  // is a current path.
  FillTotalsGrid(current, current ? nullptr : paths.GetSelectedGroup());
  FillStepsGrid(current);
  // The steps are hidden only when a group is selected without a current path, as a group has no
  // steps of its own.
  ShowStepsPane(paths.GetSelectedGroup() == nullptr || current != nullptr);
  paths.SetTreeDirty(0);
  m_filling = false;
  LightCurrentPath();
}

void AnalysisExplorerDialog::LightCurrentPath() {
  SendMessage(dynamic_cast<MessageTarget*>(m_controller->GetViewWnd()), kMsgShowCurrentPath, 0, 1);
}

// Turns the tree's selection into a list, a group or a path in AnalysisData, then refills both
// grids from there. Changes made while m_filling is set are ignored.
void AnalysisExplorerDialog::OnSelectionChanged() {
  AnalysisData* paths = Paths();
  if (!paths || m_filling) return;
  if (paths->IsWalkActive()) {
    // The path being recorded stays selected.
    MessageBeep();
    // Putting the selection back raises the same signal, which without this flag would beep and
    // come back here again.
    m_filling = true;
    m_tree->DeselectAll();
    if (QTreeWidgetItem* item = FindItem(kPathItem, paths->GetCurrentPathIndex())) {
      m_tree->setCurrentItem(item);
      item->setSelected(true);
    }
    m_filling = false;
    return;
  }
  QTreeWidgetItem* item = m_tree->currentItem();
  if (!item) return;
  // The current item sets just one of these three, and -1 stands for none. A group with ID 7 gives
  // list -1, group 7 and path -1.
  int list = -1;
  int group = -1;
  int path = -1;
  bool steps = true;
  switch (item->data(0, kKindRole).toInt()) {
    case kListItem:
      list = item->data(0, kDataRole).toInt();
      break;
    case kGroupItem:
      group = item->data(0, kDataRole).toInt();
      steps = false;
      break;
    default:
      path = item->data(0, kDataRole).toInt();
      break;
  }
  // The paths of every selected path item take part in merging and play.
  paths->SetSelectedAll(0);
  std::vector<int> selectedPaths;
  for (QTreeWidgetItem* each = m_tree->GetFirstSelectedItem(); each; each = m_tree->GetNextSelectedItem(each)) {
    if (each->data(0, kKindRole).toInt() == kPathItem) selectedPaths.push_back(each->data(0, kDataRole).toInt());
  }
  // With several items there is no single list or group to show, but the current item's path is
  // kept. If paths 3 and 5 are selected and 5 is current, both are marked and the grids show path
  // 5.
  if (m_tree->GetSelectedCount() > 1) {
    list = -1;
    group = -1;
    paths->SetSelectedByIndexes(selectedPaths);
  }
  paths->SetSelectedList(list);
  paths->SetSelectedGroupId(group);
  paths->SetSelectedPath(path);
  paths->SetCurrentPath(path);
  LightCurrentPath();
  ShowStepsPane(steps);
  // The data is asked again instead of using the local numbers, so that the grids show what it has
  // accepted as current.
  FillTotalsGrid(paths->GetCurrentPath(), paths->GetSelectedGroup());
  FillStepsGrid(paths->GetCurrentPath());
  PostMessage(m_controller->GetAnalyzerView(), kMsgPathRecordingEnded);
}

// Selects one item as if the user had clicked it. The callers check that the path data exists,
// because it is used here without a test.
void AnalysisExplorerDialog::SelectItem(int kind, int data) {
  QTreeWidgetItem* item = FindItem(kind, data);
  if (!item) {
    // The tree does not show it yet.
    Paths()->SetTreeDirty(1);
    RebuildTree();
    item = FindItem(kind, data);
  }
  // A path that belongs to no group has no item even after the rebuild, so the selection is left
  // as it is.
  if (!item) return;
  // The tree's own notices of these changes would fill the grids once more
  // for each; they are filled once, below.
  const bool filling = std::exchange(m_filling, true);
  m_tree->DeselectAll();
  m_tree->setCurrentItem(item);
  item->setSelected(true);
  m_filling = filling;
  OnSelectionChanged();
}

void AnalysisExplorerDialog::SelectPath(int index) {
  AnalysisData* paths = Paths();
  if (paths && paths->GetPath(index)) SelectItem(kPathItem, index);
}

// The position is a place within the list's groups, while the items carry group IDs; it is
// translated here. A list or position out of range changes nothing.
void AnalysisExplorerDialog::SelectGroup(int list, int position) {
  AnalysisData* paths = Paths();
  if (!paths || list < 0 || list >= AnalysisPath::kKindCount) return;
  const AnalysisData::GroupList& groups = paths->GetGroupList(list);
  if (position >= 0 && position < static_cast<int>(groups.size()))
    SelectItem(kGroupItem, groups[static_cast<std::size_t>(position)]->GetId());
}

// Takes over a name typed in the tree. Opening or closing a group changes its image and leads here
// as well, which merely sets the name it already has.
void AnalysisExplorerDialog::OnItemChanged(QTreeWidgetItem* item, int) {
  AnalysisData* paths = Paths();
  if (!paths || m_filling || !item) return;
  const QString text = item->text(0);
  const int data = item->data(0, kDataRole).toInt();
  QString old;
  switch (item->data(0, kKindRole).toInt()) {
    case kGroupItem:
      if (PathGroup* group = paths->FindGroupById(data)) {
        old = group->GetName();
        if (!text.isEmpty()) group->SetName(text);
      }
      break;
    case kPathItem:
      if (AnalysisPath* path = paths->GetPath(data)) {
        old = path->GetName();
        if (!text.isEmpty()) path->SetName(text);
        // The totals grid shows path names too, so it has to follow the new one.
        FillTotalsGrid(paths->GetCurrentPath(), paths->GetSelectedGroup());
      }
      break;
    default:
      return;
  }
  // An empty name keeps the old one.
  if (text.isEmpty()) {
    // Setting the text raises this signal again, and the flag keeps that second call from doing
    // anything.
    m_filling = true;
    item->setText(0, old);
    m_filling = false;
  }
}

// Goes by the stored selection and not by the tree's current item. A selected group comes before a
// current path, the same order in which EditDescription() chooses.
QTreeWidgetItem* AnalysisExplorerDialog::SelectionItem() const {
  AnalysisData* paths = Paths();
  if (!paths) return nullptr;
  if (const PathGroup* group = paths->GetSelectedGroup()) return FindItem(kGroupItem, group->GetId());
  return paths->GetCurrentPath() ? FindItem(kPathItem, paths->GetCurrentPathIndex()) : nullptr;
}

// Returns null when there is no group or path to act on, and the caller then shows no menu. The
// caller owns the menu it gets.
std::unique_ptr<QMenu> AnalysisExplorerDialog::CreatePathTreeMenu() {
  AnalysisData* paths = Paths();
  if (!paths || (!paths->GetSelectedGroup() && !paths->GetCurrentPath() && !paths->HasSelectedPaths())) return nullptr;
  const unsigned selected = m_tree->GetSelectedCount();
  auto menu = std::make_unique<QMenu>(this);
  for (const PathTreeMenuItem& item : kPathTreeMenu) {
    QAction* action = menu->addAction(LoadResourceString(item.textId));
    action->setData(item.command);
    // Renaming and describing work on one item, merging needs at least two. The count is of tree
    // items, so selected groups and lists count as well.
    if (item.command == kRenameCommand || item.command == kDescriptionCommand) action->setEnabled(selected <= 1);
    if (item.command == kMergePathsCommand) action->setEnabled(selected >= 2);
    const unsigned command = item.command;
    connect(action, &QAction::triggered, this, [this, command] {
      if (command == kRenameCommand)
        RenameSelection();
      else if (command == kDescriptionCommand)
        EditDescription();
      else  // the document's commands, with their own rules
        PostMessage(ViewController::GetMainWindow(), kMsgCommand, command);
    });
  }
  return menu;
}

// Only opens the editor in the tree; the typed name arrives later through OnItemChanged().
void AnalysisExplorerDialog::RenameSelection() {
  QTreeWidgetItem* item = SelectionItem();
  if (!item) {
    MessageBeep();
    return;
  }
  m_tree->editItem(item);
}

// A runner, when given, takes the place of the dialog and answers whether the text is to be kept.
// Only a positive answer changes the description.
void AnalysisExplorerDialog::EditDescription(const DescriptionRunner& runner) {
  AnalysisData* paths = Paths();
  if (!paths) return;
  PathGroup* group = paths->GetSelectedGroup();
  // A selected group wins, and the current path is used only without one. The caption, the text
  // and the storing below all follow this choice.
  AnalysisPath* path = group ? nullptr : paths->GetCurrentPath();
  QString text = group ? group->GetDescription() : path ? path->GetDescription() : QString();
  const QString caption = LoadResourceString(group ? kGroupDescriptionCaptionId : kPathDescriptionCaptionId);
  const bool ok = runner ? runner(caption, text) : [&] {
    TextEditorSpellDialog dialog(window());
    dialog.SetCaption(caption);
    dialog.SetText(text);
    if (dialog.exec() != QDialog::Accepted) return false;
    text = dialog.GetText();
    return true;
  }();
  // With neither a group nor a path the editor opens empty and keeps nothing.
  if (!ok) return;
  if (group)
    group->SetDescription(text);
  else if (path)
    path->SetDescription(text);
}

// Sends the selected cells of the grid last clicked to a chart window, as a series of messages.
// Nothing happens unless a grid has been clicked and the chart can receive messages.
void AnalysisExplorerDialog::FillInstantChart(QWidget* chart, const QString& documentTitle) {
  AnalysisData* paths = Paths();
  auto* target = dynamic_cast<MessageTarget*>(chart);
  if (!m_focusGrid || !paths || !target) return;
  SendMessage(m_controller->GetAnalyzerView(), kMsgRegisterWindow, 0, reinterpret_cast<LPARAM>(chart));
  const GridCtrl& grid = *m_focusGrid;
  const bool totals = m_focusGrid == m_totals;
  QString title;
  QStringList seriesLabels;
  if (totals) {
    title = LoadResourceString(kChartTotalsTitleId) + u' ';
    // For a group in the first list, named North, this gives "Analysis Path Totals for : North".
    if (const PathGroup* group = paths->GetSelectedGroup())
      title = LoadResourceString(kFirstListTextId + paths->GetCurrentGroupKind()) + u' ' + title + group->GetName();
  } else if (m_totals->GetRowCount() > 1) {
    title = m_totals->GetItemText(1, 1);
  }
  // The grid's data cells only: its title row is no value.
  CellRange range = grid.GetSelectedCellRange();
  // A selection that covers the title row is cut to start at row 1. If only the title row was
  // selected nothing remains, and the range is reset; the loops below test for that.
  range.minRow = std::max(range.minRow, 1);
  if (!range.IsValid()) range = CellRange();
  // The legend carries path names, so it is used for the totals grid only, and there when the
  // steps are hidden or no list is selected.
  const bool labelled = totals && (!m_stepsShown || paths->GetSelectedList() < 0);
  const int fixedColumns = totals ? kTotalsFixedColumns : kStepsFixedColumns;
  const DiagramModel* layer = m_controller->GetModel();
  std::vector<int> kinds;
  for (const DataField* f = layer ? layer->GetDataFields().GetFirstField() : nullptr; f;
       f = DataFieldList::GetNextField(f))
    kinds.push_back(f->GetFormatKind());
  // Grid rows become the chart's series, grid columns its rows.
  ChartDataArray values(range.GetColSpan(), range.GetRowSpan());
  QStringList columnTitles;
  for (int column = range.minCol; column <= range.maxCol && range.IsValid(); ++column) {
    columnTitles << grid.GetItemText(0, column);
    // Both grids put one column per data field after their fixed ones, so subtracting those gives
    // the field's number; it is negative for a fixed column.
    const int field = column - fixedColumns;
    // The fixed columns (ids, counters) read as plain numbers.
    const int kind = field >= 0 && field < static_cast<int>(kinds.size()) ? kinds[field] : 0;
    // The cells hold formatted text, so each column is read back with the format kind of its
    // field.
    const NumberFormatList formats(kind);
    for (int row = range.minRow; row <= range.maxRow; ++row)
      values.SetAt(column - range.minCol + 1, row - range.minRow + 1,
                   formats.ParseValue(kind, grid.GetItemText(row, column)));
  }
  if (labelled) {
    for (int row = range.minRow; row <= range.maxRow && range.IsValid(); ++row)
      seriesLabels << grid.GetItemText(row, 1);
  }
  // The reset goes first, ahead of the messages that give the chart its new contents. The title,
  // values and labels are passed as pointers to local variables, so these messages must be sent
  // and not posted: a posted one would be handled after the variables are gone.
  SendMessage(target, kMsgInstantChart, kChartReset, 0);
  chart->setWindowTitle(chart->windowTitle() + u' ' + documentTitle);
  SendMessage(target, kMsgInstantChart, kChartShowValueLabels, 1);
  SendMessage(target, kMsgInstantChart, kChartTitle, reinterpret_cast<LPARAM>(&title));
  SendMessage(target, kMsgInstantChart, kChartValues, reinterpret_cast<LPARAM>(&values));
  SendMessage(target, kMsgInstantChart, kChartShowLegend, seriesLabels.isEmpty() ? 0 : 1);
  SendMessage(target, kMsgInstantChart, kChartSeriesLabels, reinterpret_cast<LPARAM>(&seriesLabels));
  SendMessage(target, kMsgInstantChart, kChartTitleSize, kExplorerChartTitleSize);
  SendMessage(target, kMsgInstantChart, kChartRowLabels, reinterpret_cast<LPARAM>(&columnTitles));
}

void AnalysisExplorerDialog::CopyClickedGrid() {
  if (m_focusGrid) m_focusGrid->OnEditCopy();
}

// This last click is shared state: the grid menu, Identify(), the copy command and the instant
// chart all rely on it.
void AnalysisExplorerDialog::OnGridClicked(GridCtrl* grid, int row, int column) {
  m_focusGrid = grid;
  m_clickedRow = row;
  m_clickedColumn = column;
}

// Takes over a path name typed in the totals grid. Edits in other columns or in the title row are
// ignored.
void AnalysisExplorerDialog::OnTotalsEdited(int row, int column) {
  AnalysisData* paths = Paths();
  if (!paths || column != 1 || row < 1) return;
  // The row of a sorted group names the path shown there, not the path of
  // that number.
  AnalysisPath* path = paths->GetCurrentPath();
  if (path && row != 1) return;
  // Row 1 shows the first path of the group's present order. In a group of 4, row 3 is path 2
  // counted from 0, while row 5 is the average and names no path.
  if (const PathGroup* group = paths->GetSelectedGroup(); !path && group && row <= group->GetPathCount())
    path = group->GetPaths()[static_cast<std::size_t>(row - 1)];
  if (!path) return;
  const QString text = m_totals->GetItemText(row, column);
  // An empty name keeps the old one.
  if (text.isEmpty()) {
    m_totals->SetItemText(row, column, path->GetName());
    return;
  }
  path->SetName(text);
  if (QTreeWidgetItem* item = FindItem(kPathItem, path->GetIndex())) {
    // Without the flag the tree's signal would refill the totals grid while its own edit is still
    // being handled.
    m_filling = true;
    item->setText(0, text);
    m_filling = false;
  }
}

// Sorts the selected group by the order that belongs to the command, then brings the totals grid
// and the tree into that order. An unknown command or a missing group changes nothing.
void AnalysisExplorerDialog::Identify(unsigned command) {
  AnalysisData* paths = Paths();
  PathGroup* group = paths ? paths->GetSelectedGroup() : nullptr;
  const auto* item = std::find_if(std::begin(kIdentifyMenu), std::end(kIdentifyMenu),
                                  [command](const IdentifyMenuItem& each) { return each.command == command; });
  if (!group || item == std::end(kIdentifyMenu)) return;
  // The orders that need no field keep the group's former field.
  int field = group->GetSortField();
  if (OrdersByField(item->sortKind)) {
    // The field is the one whose column was clicked last in the totals grid. A click on the ID or
    // name column gives a negative number and ends the command here.
    field = m_clickedColumn - kTotalsFixedColumns;
    if (m_focusGrid != m_totals || field < 0 || m_clickedColumn >= m_totals->GetColumnCount()) return;
  }
  // This order gets its averages computed for each path just before the sort.
  if (item->sortKind == PathGroup::kNormalizedSort) {
    for (AnalysisPath* path : group->GetPaths()) path->ComputeAverageProbability();
  }
  group->Sort(item->sortKind, field);
  FillTotalsGrid(paths->GetCurrentPath(), group);
  if (QTreeWidgetItem* groupItem = FindItem(kGroupItem, group->GetId())) ReinsertPathItems(groupItem, *group);
  // The rows now hold other paths, so a selection that stayed in place would mark cells the user
  // did not choose.
  m_totals->SetSelectedRange(CellRange());
}

// Moves the existing items instead of making new ones, so each keeps its texts and data. Items in
// the order 2, 5, 9 for a group sorted 9, 2, 5 are taken out and put back as 9, 2, 5.
void AnalysisExplorerDialog::ReinsertPathItems(QTreeWidgetItem* groupItem, const PathGroup& group) {
  // Taking items out can change the tree's selection, and that must not be handled as a click.
  m_filling = true;
  QList<QTreeWidgetItem*> items = groupItem->takeChildren();
  for (const AnalysisPath* path : group.GetPaths()) {
    const auto found = std::find_if(items.begin(), items.end(), [path](const QTreeWidgetItem* each) {
      return each->data(0, kDataRole).toInt() == path->GetIndex();
    });
    // A path without an item is passed over, and items without a path are added at the end below,
    // so no detached item is lost.
    if (found == items.end()) continue;
    groupItem->addChild(*found);
    items.erase(found);
  }
  groupItem->addChildren(items);
  m_filling = false;
}

// Offers copying while the steps are shown or when a row under the titles was clicked. A click on
// the title row of a group's totals offers the sort orders instead. Null means no menu, which
// includes any click in the steps grid.
std::unique_ptr<QMenu> AnalysisExplorerDialog::CreateGridMenu() {
  AnalysisData* paths = Paths();
  if (!paths || m_focusGrid != m_totals) return nullptr;
  auto menu = std::make_unique<QMenu>(this);
  if (m_stepsShown || m_clickedRow > 0) {
    QAction* copy = menu->addAction(LoadResourceString(kCopyMenuTextId), this, &AnalysisExplorerDialog::CopyClickedGrid);
    copy->setData(kCopyCommand);
    return menu;
  }
  if (!paths->GetSelectedGroup()) return nullptr;
  const bool fieldColumn = m_clickedColumn >= kTotalsFixedColumns;
  for (const IdentifyMenuItem& item : kIdentifyMenu) {
    // On the ID and name columns the orders that need a field are left out, as Identify() would
    // refuse them.
    if (OrdersByField(item.sortKind) && !fieldColumn) continue;
    QAction* action = menu->addAction(LoadResourceString(item.textId));
    action->setData(item.command);
    const unsigned command = item.command;
    connect(action, &QAction::triggered, this, [this, command] { Identify(command); });
  }
  return menu;
}

void AnalysisExplorerDialog::contextMenuEvent(QContextMenuEvent* event) {
  // The tree has a menu of its own.
  if (QWidget* under = childAt(event->pos()); under && (under == m_tree || m_tree->isAncestorOf(under))) return;
  if (std::unique_ptr<QMenu> menu = CreateGridMenu()) menu->exec(event->globalPos());
}

bool AnalysisExplorerDialog::eventFilter(QObject* watched, QEvent* event) {
  // The filter only watches: the event is passed on, so the resize itself goes its usual way.
  if (watched == m_gridSide && event->type() == QEvent::Resize) UpdateCaption();
  return QWidget::eventFilter(watched, event);
}

// The label's size policy lets the layout squeeze it below its text, so the width is compared
// here. A text that needs 300 pixels shows at 300 and hides at 299.
void AnalysisExplorerDialog::UpdateCaption() {
  m_caption->setVisible(m_gridSide->width() >= m_caption->sizeHint().width());
}

// The state is kept in a flag because isVisible() also answers false whenever a parent widget is
// hidden.
void AnalysisExplorerDialog::ShowStepsPane(bool shown) {
  m_stepsShown = shown;
  m_steps->setVisible(shown);
  m_stepsLabel->setVisible(shown);
}

// Empties the grid down to its title row, so callers must set the row count again before they
// write rows. Hidden fields get a column too, which keeps the column number minus the fixed
// columns equal to the field number. Without a controller or a layer only the fixed titles appear.
void AnalysisExplorerDialog::SetTitles(GridCtrl& grid, const QStringList& fixed) {
  QStringList titles = fixed;
  const DiagramModel* layer = m_controller ? m_controller->GetModel() : nullptr;
  if (layer) {
    for (const DataField* f = layer->GetDataFields().GetFirstField(); f; f = DataFieldList::GetNextField(f))
      titles << f->GetName();
  }
  grid.DeleteAllItems();
  grid.SetGridSize(1, static_cast<int>(titles.size()));
  grid.SetFixedRowCount(1);
  for (int column = 0; column < titles.size(); ++column) grid.SetItemText(0, column, titles.at(column));
}

// Writes one row, which must already exist, and makes all its cells read-only. Statistics rows are
// rounded to four decimals and get their own font and background.
void AnalysisExplorerDialog::AddTotalsRow(const NumberFormatList& formats, int row, const QString& id,
                                          const QString& name, const std::vector<double>& values, bool statistic) {
  m_totals->SetItemText(row, 0, id);
  m_totals->SetItemText(row, 1, name);
  const DiagramModel* layer = m_controller->GetModel();
  int column = kTotalsFixedColumns;
  for (const DataField* f = layer ? layer->GetDataFields().GetFirstField() : nullptr;
       f && column < m_totals->GetColumnCount(); f = DataFieldList::GetNextField(f), ++column) {
    const std::size_t i = static_cast<std::size_t>(column - kTotalsFixedColumns);
    // Missing values leave the cell empty instead of ending the row.
    if (i >= values.size()) continue;
    // The deviation row is recognised by its name's text, so callers must pass exactly that
    // resource string.
    const bool dateKind = f->GetFormatKind() >= kFirstDateKind && f->GetFormatKind() <= kLastDateKind;
    const QString text = statistic && dateKind && name == LoadResourceString(kDeviationRowId)
                             ? LoadResourceString(kNotApplicableTextId)
                             : formats.FormatValue(f->GetFormatKind(),
                                                   statistic ? RoundedStatistic(values[i]) : values[i], QString());
    m_totals->SetItemText(row, column, text);
  }
  for (int c = 0; c < m_totals->GetColumnCount(); ++c) {
    // The flag is added to the cell's state, so its other flags remain. AllowRenaming() takes it
    // off the name cells later.
    m_totals->SetItemState(row, c, m_totals->GetItemState(row, c) | GridCtrl::kStateReadOnly);
    if (!statistic) continue;
    m_totals->SetItemBackground(row, c, kStatisticBackground);
    m_totals->SetItemFont(row, c, StatisticFont(m_totals->font()));
  }
}

// Has to run after AddTotalsRow(), which locks the whole row. Only the given number of rows from
// row 1 on is opened, so the statistics rows below stay locked.
void AnalysisExplorerDialog::AllowRenaming(int pathRows) {
  for (int row = 1; row <= pathRows; ++row)
    m_totals->SetItemState(row, 1, m_totals->GetItemState(row, 1) & ~GridCtrl::kStateReadOnly);
}

// The choice is remembered, so later fillings show the same kind of totals until this is called
// again.
void AnalysisExplorerDialog::ShowTotals(bool whatIf) {
  m_whatIf = whatIf;
  if (AnalysisData* paths = Paths()) FillTotalsGrid(paths->GetCurrentPath(), paths->GetSelectedGroup());
}

std::vector<double> AnalysisExplorerDialog::ShownTotals(const AnalysisPath& path) const {
  if (!m_whatIf) return path.GetTotals();
  // A path whose boxes have no what-if values shows its stored totals.
  std::vector<double> totals = path.ComputeWhatIfTotals();
  return totals.empty() ? path.GetTotals() : totals;
}

QString AnalysisExplorerDialog::SortedTotalsLabel(const PathGroup& group) const {
  // Clamping keeps the text ID within the sort labels even if the stored sort kind is out of
  // range.
  const int kind = std::clamp(group.GetSortKind(), 0, static_cast<int>(PathGroup::kIdSort));
  QString label = LoadResourceString(kSortedTotalsLabelId) + u' ' + LoadResourceString(kFirstSortLabelId + kind);
  const DiagramModel* layer = m_controller->GetModel();
  const DataField* field = layer ? layer->GetDataFields().GetField(group.GetSortField()) : nullptr;
  // A field named Cost adds " ( Cost )" to the label; the orders that need no field show their
  // name alone.
  if (OrdersByField(kind) && field) label += QStringLiteral(" ( ") + field->GetName() + QStringLiteral(" )");
  return label;
}

// Shows titles only, a single path, or a whole group with its statistics; given both, it shows the
// group. Each way out adjusts the column widths, because the grid has just been set up anew.
void AnalysisExplorerDialog::FillTotalsGrid(AnalysisPath* path, PathGroup* group) {
  SetTitles(*m_totals, {LoadResourceString(kPathIdTitleId), LoadResourceString(kPathNameTitleId)});
  m_totalsLabel->setText(group ? SortedTotalsLabel(*group) : LoadResourceString(kPathTotalsLabelId));
  if (!path && !group) {
    AdjustFieldColumns();
    return;
  }
  if (path && !group) {
    m_totals->SetRowCount(2);
    AddTotalsRow(NumberFormatList(), 1, QString::number(path->GetId()), path->GetName(), ShownTotals(*path), false);
    AllowRenaming(1);
    AdjustFieldColumns();
    return;
  }
  const std::vector<AnalysisPath*>& members = group->GetPaths();
  const DiagramModel* layer = m_controller->GetModel();
  const int cycles = layer ? layer->GetProperties().analysisSettings.CyclesPerRun : 1;
  // The statistics describe the totals the rows show, what-if or stored.
  std::vector<std::vector<double>> shown;
  shown.reserve(members.size());
  for (const AnalysisPath* member : members) shown.push_back(ShownTotals(*member));
  const PathGroup::Statistics statistics = PathGroup::ComputeStatistics(shown, cycles);
  // The row per cycle appears only for a simulation group whose last path ended on a stop.
  const bool perCycle = !members.empty() && members.back()->GetTermination() == AnalysisPath::kTerminatedOnStop &&
                        Paths()->GetCurrentGroupKind() == AnalysisPath::kSimulationKind;
  // One title row, the paths, then average and deviation: 4 paths make 7 rows, or 8 with the row
  // per cycle.
  const int rows = 1 + static_cast<int>(members.size()) + (perCycle ? 3 : 2);
  m_totals->SetRowCount(rows);
  // A large group's cells are shown once, not cell by cell, and formatted
  // with the locale read once.
  m_totals->BeginBulkUpdate();
  const NumberFormatList formats;
  int row = 1;
  for (std::size_t i = 0; i < members.size(); ++i, ++row)
    AddTotalsRow(formats, row, QString::number(members[i]->GetId()), members[i]->GetName(), shown[i], false);
  AddTotalsRow(formats, row++, QString(), LoadResourceString(kAverageRowId), statistics.mean, true);
  // The rows used from here on must agree with the count above, which is why both test perCycle.
  if (perCycle)
    AddTotalsRow(formats, row++, QString(), LoadResourceString(kPerCycleRowId), statistics.perCycle, true);
  AddTotalsRow(formats, row, QString(), LoadResourceString(kDeviationRowId), statistics.deviation, true);
  AllowRenaming(static_cast<int>(members.size()));
  m_totals->EndBulkUpdate();
  AdjustFieldColumns();
}

// Shows one row for each different box of the path, in the order of the first visits. Without a
// path only the titles remain.
void AnalysisExplorerDialog::FillStepsGrid(AnalysisPath* path) {
  SetTitles(*m_steps, {LoadResourceString(kStepIdTitleId), LoadResourceString(kCounterTitleId),
                       LoadResourceString(kBoxTextTitleId)});
  if (!path) {
    AdjustFieldColumns();
    return;
  }
  const LayerList& layers = m_controller->GetLayerList();
  // A box met again keeps its first row; its counter counts the visits.
  std::map<const Box*, int> rows;
  std::map<const Box*, int> counters;
  std::vector<const Box*> order;
  const bool run = path->GetKind() == AnalysisPath::kSimulationKind;
  for (int step = 0; step < path->GetStepCount(); ++step) {
    const Box* box = path->GetSteps()[static_cast<std::size_t>(step)];
    // emplace() succeeds only on a box's first visit. The steps A, B, A put A on row 1 and B on
    // row 2, with no third row.
    if (rows.emplace(box, static_cast<int>(order.size()) + 1).second) order.push_back(box);
    // A simulation brings its own counts, and a box's last step decides: counts 4, 3, 6 for A, B,
    // A show 6 and 3. The other kinds count the steps, giving 2 and 1.
    if (run) {
      const auto& visits = path->GetVisitCounts();
      counters[box] = step < static_cast<int>(visits.size()) ? visits[static_cast<std::size_t>(step)] : 0;
    } else {
      ++counters[box];
    }
  }
  m_steps->SetRowCount(1 + static_cast<int>(order.size()));
  const NumberFormatList formats(0);
  for (const Box* box : order) {
    const int row = rows[box];
    // The list's index is rebuilt first, ahead of reading the box's position for the step ID.
    if (ObjectList* owner = box->GetOwnerList()) owner->RebuildIndex(0);
    const int layer = layers.PositionOf(box->GetModel());
    // Layers and boxes count from 0 but are shown from 1: layer 0 with box position 4 reads
    // "L1:B5".
    m_steps->SetItemText(row, 0, LoadResourceString(kStepIdTextId).arg(layer + 1).arg(box->GetPosition() + 1));
    m_steps->SetItemText(row, 1, QString::number(counters[box]));
    QString text = box->GetText();
    // Line breaks become spaces so that the text stays on one line of its cell; a break of both
    // characters gives two spaces.
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    m_steps->SetItemText(row, 2, text);
    // The fields come from the box's own model, while the titles come from the controller's. The
    // loop therefore also stops at the grid's last column.
    const DiagramModel* model = box->GetModel();
    const DataValueList& values = box->GetDataValues();
    int column = kStepsFixedColumns;
    int index = 0;
    for (const DataField* f = model ? model->GetDataFields().GetFirstField() : nullptr;
         f && column < m_steps->GetColumnCount(); f = DataFieldList::GetNextField(f), ++column, ++index) {
      // A box may hold fewer values than there are fields; its remaining cells stay empty.
      if (index >= values.GetCount()) break;
      const DataValue& value = values.GetAt(index);
      m_steps->SetItemText(row, column, formats.FormatValueOrText(f->GetFormatKind(), value.GetNumber(), value.GetText()));
    }
    for (int c = 0; c < m_steps->GetColumnCount(); ++c)
      m_steps->SetItemState(row, c, m_steps->GetItemState(row, c) | GridCtrl::kStateReadOnly);
  }
  AdjustFieldColumns();
}

// Sets the field columns of both grids. Width 0 hides a field without removing its column, and
// AnalysisDataDialog::Fill() reads that width as the sign of a hidden column.
void AnalysisExplorerDialog::AdjustFieldColumns() {
  const DiagramModel* layer = m_controller ? m_controller->GetModel() : nullptr;
  if (!layer) return;
  // Room for about 12 characters: an average width of 7 pixels gives 84, and twice that for the
  // box text.
  const int defaultWidth = m_tree->fontMetrics().averageCharWidth() * 12;
  int field = 0;
  for (const DataField* f = layer->GetDataFields().GetFirstField(); f; f = DataFieldList::GetNextField(f), ++field) {
    const int width = f->IsVisible() ? defaultWidth : 0;
    // The grids are set up one after the other, so one of them may still have the columns of an
    // earlier set of fields; each is tested by itself.
    if (kTotalsFixedColumns + field < m_totals->GetColumnCount())
      m_totals->SetColumnWidth(kTotalsFixedColumns + field, width);
    if (kStepsFixedColumns + field < m_steps->GetColumnCount())
      m_steps->SetColumnWidth(kStepsFixedColumns + field, width);
  }
  // The box text gets twice the room of the others.
  m_steps->SetColumnWidth(2, 2 * defaultWidth);
}

}  // namespace vorrel
