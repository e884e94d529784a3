#pragma once

// A splitter of two panes in which one pane can hold several views, of
// which one shows at a time: the document window keeps its diagram in the
// first pane and switches the Editor, Outline, Data and Analyzer views in
// the second. The panes turn between side by side and one above the other,
// and the window holding the splitter hears when the user has moved its bar.

#include <QSplitter>

#include <functional>
#include <map>

class QStackedWidget;

namespace vorrel {

class ViewSwitchSplitter : public QSplitter {
  Q_OBJECT

 public:
  // The control id of pane (0, 0); pane (row, column) has this plus
  // 16 * row + column, a hidden view 0.
  static constexpr int kFirstPaneId = 0xE900;
  // Makes a view as a child of the pane; null when it cannot be made.
  using ViewFactory = std::function<QWidget*(QWidget* pane)>;

  explicit ViewSwitchSplitter(QWidget* parent = nullptr);
  ~ViewSwitchSplitter() override;

  // Creates a view in the pane (row, column) and shows it there in place of
  // the view shown before. Views are numbered 1, 2, 3... in creation order
  // over both panes; -1 when the view could not be made, and the earlier
  // view keeps showing.
  int CreatePaneView(int row, int column, const ViewFactory& create);
  // A view in a pane that is never switched (it gets no id); null when it
  // could not be made.
  QWidget* CreateView(int row, int column, const ViewFactory& create);
  // The view a pane shows now, with or without an id.
  QWidget* GetPaneWidget(int row, int column) const;
  // The pane's view takes the focus.
  void SetActivePane(int row, int column);
  // Shows the view in its own pane; an id never handed out changes nothing.
  void SwitchView(int viewId);
  // The view of an id, null for one never handed out.
  QWidget* GetPaneView(int viewId) const;
  // The id of the view a pane shows, -1 for none.
  int GetShownView(int row, int column) const;
  // 1 when the panes now stand side by side, 2 one above the other. The
  // pane sizes go with the turn: the columns' sizes become the rows'.
  int ToggleOrientation();
  bool IsStacked() const { return m_stacked; }

  // The sizes of the first and second pane along the split.
  std::pair<int, int> GetPaneSizes() const;
  void SetPaneSizes(int first, int second);

 protected:
  QSplitterHandle* createHandle() override;

 private:
  static int PackPane(int row, int column) { return (row & 0xFFFF) | (column << 16); }
  // The stack of a pane: the first, or the second (0, 1) side by side or
  // (1, 0) one above the other; null for any other pane.
  QStackedWidget* StackOf(int row, int column) const;
  void ShowInPane(int row, int column, int viewId);
  int HideViewOfPane(int row, int column);
  void NotifyBarReleased();

  bool m_stacked = false;
  QStackedWidget* m_first;
  QStackedWidget* m_second;
  std::map<int, int> m_homePanes;   // view id -> packed pane
  std::map<int, int> m_shownViews;  // packed pane -> view id
  std::map<int, QWidget*> m_views;  // view id -> view window
  int m_nextViewId = 1;

  friend class ViewSwitchHandle;
};

}  // namespace vorrel
