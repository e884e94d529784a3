#pragma once

// The Analysis Explorer, the Analyzer view's Analysis page: a tree of the
// three group lists with their groups and paths, and beside it the Path
// Totals grid (the selected path, or one row per path of the selected group
// with the group's statistics) and the Path Steps grid (one row per box of
// the selected path). Selecting an item makes its path current and lights
// it; during a walk the selection stays on the path being recorded.

#include "engine/platform/message_target.h"

#include <QWidget>

#include <functional>
#include <memory>

class QContextMenuEvent;
class QLabel;
class QMenu;
class QSplitter;
class QTreeWidgetItem;

namespace vorrel {

class AnalysisData;
class AnalysisPath;
class CTreeCtrlEx;
class GridCtrl;
class NumberFormatList;
class PathGroup;
class ViewController;

class AnalysisExplorerDialog : public QWidget {
  Q_OBJECT

 public:
  // What a tree item stands for, and its data: the list index of a root
  // item, the group id of a group item, the path index of a path item.
  enum ItemKind : int { kListItem = 0, kGroupItem = 1, kPathItem = 2 };
  static constexpr int kKindRole = Qt::UserRole;
  static constexpr int kDataRole = Qt::UserRole + 1;
  // The number of the item's image in the tree's image strip.
  static constexpr int kImageRole = Qt::UserRole + 2;
  // The totals grid's columns before the data fields, and the steps grid's.
  static constexpr int kTotalsFixedColumns = 2;
  static constexpr int kStepsFixedColumns = 3;

  explicit AnalysisExplorerDialog(QWidget* parent = nullptr);

  void SetController(ViewController* controller) { m_controller = controller; }
  // The tree is built again when the data says it changed and no walk is
  // going on; with w = 1 the current path and the marks are dropped first.
  void Refresh(int w);
  // Makes the path current and selects its item.
  void SelectPath(int index);
  void SelectGroup(int list, int position);
  // The data fields' columns follow their visibility.
  void AdjustFieldColumns();
  // The Path Totals grid for the current path and selected group again,
  // totalled with the boxes' what-if values or with their data.
  void ShowTotals(bool whatIf);

  // The image a path item shows: by termination and kind, one more for a
  // path without steps that no longer records.
  static int PathImage(const AnalysisPath& path);

  // The tree's popup menu for the selected items: Rename, Delete, Play,
  // Description and Merge Paths; null without a selected path or group.
  // Rename and Description take one item, Merge Paths at least two.
  std::unique_ptr<QMenu> CreatePathTreeMenu();
  // Starts editing the name of the selected group or current path; beeps
  // without one.
  void RenameSelection();
  // Edits the description of the selected group or current path in the
  // text editor; runner shows the editor and returns true for OK (tests
  // answer in its place).
  using DescriptionRunner = std::function<bool(const QString& caption, QString& text)>;
  void EditDescription(const DescriptionRunner& runner = {});


  // An instant chart asks for data: the grid clicked last registers it with
  // the Analyzer view and fills it with its selected cells, one series per
  // grid row and the column titles as the chart's rows, under the
  // document's title. Nothing before either grid was clicked.
  void FillInstantChart(QWidget* chart, const QString& documentTitle);
  // Copy: the selection of the grid clicked last.
  void CopyClickedGrid();

  // The identifications: the selected group's paths ordered by a field's
  // total (critical: greatest first, optimal: smallest first, on the
  // totals column clicked last), by average probability, by their number
  // of steps or by id. Nothing happens without a selected group, nor for
  // the two by a field without a field's column.
  enum Command : unsigned {
    kOptimalPathCommand = 33138,
    kCriticalPathCommand = 33139,
    kNormalizedPathCommand = 33141,
    kShortestPathCommand = 33160,
    kLongestPathCommand = 33161,
    kSortByIdCommand = 33162,
    kCopyCommand = 57634,
  };
  void Identify(unsigned command);
  // The totals grid's popup menu, offered only after a click on that grid:
  // Copy while a path's steps show or after a click on a data row; after a
  // click on a group's title row, the identifications (those by a field
  // only on a field's column). Copy goes to the main window, which hands it
  // to the focused Analyzer view.
  std::unique_ptr<QMenu> CreateGridMenu();
  // The cell clicked last in either grid; -1 before any.
  int GetClickedRow() const { return m_clickedRow; }
  int GetClickedColumn() const { return m_clickedColumn; }
  // The Explorer's caption above the grids, hidden when the splitter leaves
  // it too little room.
  QLabel* GetCaption() const { return m_caption; }
  QLabel* GetTotalsLabel() const { return m_totalsLabel; }
  QSplitter* GetSplitter() const { return m_splitter; }

  CTreeCtrlEx* GetTree() const { return m_tree; }
  GridCtrl* GetTotalsGrid() const { return m_totals; }
  GridCtrl* GetStepsGrid() const { return m_steps; }
  QTreeWidgetItem* GetListItem(int list) const;
  bool IsStepsPaneShown() const { return m_stepsShown; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The grids' side tells when its width changes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AnalysisData* Paths() const;
  void RebuildTree();
  void OnSelectionChanged();
  void OnItemChanged(QTreeWidgetItem* item, int column);
  void OnGridClicked(GridCtrl* grid, int row, int column);
  // A name typed into the totals grid names the path of that row.
  void OnTotalsEdited(int row, int column);
  // The group's path items again, in the group's order.
  void ReinsertPathItems(QTreeWidgetItem* groupItem, const PathGroup& group);
  void UpdateCaption();
  void ShowStepsPane(bool shown);
  void FillTotalsGrid(AnalysisPath* path, PathGroup* group);
  // The names of the first rows' paths can be typed over.
  void AllowRenaming(int pathRows);
  // "Path Totals:" with the group's order, and the field it orders by.
  QString SortedTotalsLabel(const PathGroup& group) const;
  // A path's totals as the grid shows them.
  std::vector<double> ShownTotals(const AnalysisPath& path) const;
  void FillStepsGrid(AnalysisPath* path);
  void SetTitles(GridCtrl& grid, const QStringList& fixed);
  void AddTotalsRow(const NumberFormatList& formats, int row, const QString& id, const QString& name,
                    const std::vector<double>& values, bool statistic);
  void LightCurrentPath();
  QTreeWidgetItem* FindItem(int kind, int data) const;
  // Selects the item as a click would, building the tree when it lacks it.
  void SelectItem(int kind, int data);
  // The item of the selected group, else of the current path.
  QTreeWidgetItem* SelectionItem() const;

  ViewController* m_controller = nullptr;
  QSplitter* m_splitter;
  QWidget* m_gridSide;
  CTreeCtrlEx* m_tree;
  QLabel* m_caption;
  QLabel* m_totalsLabel;
  GridCtrl* m_totals;
  QLabel* m_stepsLabel;
  GridCtrl* m_steps;
  bool m_stepsShown = true;
  // The grid clicked last; null until one was.
  GridCtrl* m_focusGrid = nullptr;
  int m_clickedRow = -1;
  int m_clickedColumn = -1;
  // The totals grid sums the what-if values until the totals are shown
  // again from the data.
  bool m_whatIf = false;
  // Set while the tree is filled by the program, not the user.
  bool m_filling = false;
};

}  // namespace vorrel
