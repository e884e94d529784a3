#pragma once

// The join editor of the relationships step: a scrolling area in which
// every table of the query stands in a small table window and every join
// is a line between the rows of its two fields. It holds the join set,
// places the windows in rows, paints the lines, selects a join with the
// mouse, changes its kind on a double-click, deletes it with Delete, and
// scrolls itself (its scroll bars, and a timer while a field is dragged out
// of it).

#include "querywizard/join_set.h"
#include "querywizard/ui/join_layout_manager.h"

#include <QAbstractScrollArea>
#include <QTimer>

namespace vorrel {

class CJoinsPage;
class CTableWnd;

// The scroll codes the auto-scroll timer sends.
inline constexpr int kScrollLineUp = 0;  // also line left
inline constexpr int kScrollLineDown = 1;  // also line right
inline constexpr int kScrollPageUp = 2;
inline constexpr int kScrollPageDown = 3;
inline constexpr int kScrollThumbPosition = 4;
inline constexpr int kScrollThumbTrack = 5;
inline constexpr int kScrollTop = 6;
inline constexpr int kScrollBottom = 7;
inline constexpr int kScrollEnd = 8;

class CJoinEditor : public QAbstractScrollArea, public CJoinSet {
  Q_OBJECT

 public:
  // The range both scroll bars cover.
  static constexpr int kScrollRange = 10000;
  static constexpr int kAutoScrollInterval = 150;

  explicit CJoinEditor(QWidget* parent = nullptr);
  ~CJoinEditor() override;

  void SetPage(CJoinsPage* page) { m_pPage = page; }
  virtual void SetSession(CODBCSession* session);
  CODBCSession* GetSession() const { return m_pSession; }
  // Makes the table windows match the tables (by name); false without a
  // list or a connection.
  bool SetTables(const CSQLTables* tables);
  // Closes every table window (another data source's tables come next).
  void RemoveTableWnds();
  // The first table window whose caption is the name, ignoring case.
  CTableWnd* FindTableWnd(const QString& name) const;
  const QList<CTableWnd*>& GetTableWnds() const { return m_tableWnds; }
  virtual void RecalcLayout() { m_layout.Layout(); }
  // The join under a point of the viewport, or null.
  CFieldJoin* HitTestJoin(QPoint client) const;
  virtual void PrepareDC(CDC* dc) const;
  // Moves every table window by (dx, dy).
  virtual void ScrollBy(int dx, int dy);
  // One scroll step as the scroll bar codes give it; thumb for the thumb codes.
  void OnHScroll(int code, int thumb);
  void OnVScroll(int code, int thumb);
  void SetHScrollCode(int code) { m_nHScrollCode = code; }
  void SetVScrollCode(int code) { m_nVScrollCode = code; }
  int GetHScrollCode() const { return m_nHScrollCode; }
  int GetVScrollCode() const { return m_nVScrollCode; }
  // The auto-scroll timer that field-list drags start and stop; a test
  // fires its ticks with OnAutoScrollTimer.
  void StartAutoScroll();
  void StopAutoScroll();
  bool IsAutoScrolling() const { return m_scrollTimer.isActive(); }
  void OnAutoScrollTimer();
  // Kept and stored with the query; Qt draws every widget through a buffer.
  bool SetDoubleBuffer(bool on);
  bool GetDoubleBuffer() const { return m_bDoubleBuffer; }
  // Opens Relationship Properties for the join (selecting it first).
  void EditJoin(CFieldJoin* join);

  // Join-set hooks.
  bool GetTableWindowRect(const CSQLTable* table, Rect& screen) const override;
  bool GetFieldRowRect(const CSQLField* field, Rect& screen) const override;
  Point ScreenToClient(Point screen) const override;
  int GetTableWndCount() const override { return int(m_tableWnds.size()); }
  CSQLTables GetSelectedTables() const override;
  void RepaintJoins() override;
  void OnSelectionChanged(CFieldJoin* join) override;

 signals:
  // The selected join changed (null for none).
  void joinSelected(CFieldJoin* join);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void OnScroll(Qt::Orientation orientation, int code, int thumb);
  void UpdateScrollBars();

  CODBCSession* m_pSession = nullptr;
  bool m_bDoubleBuffer = true;
  CJoinsPage* m_pPage = nullptr;
  CJoinLayoutManager m_layout;
  int m_nHScrollCode = kScrollEnd;
  int m_nVScrollCode = kScrollEnd;
  QList<CTableWnd*> m_tableWnds;
  CSQLTables m_lastTables;
  QTimer m_scrollTimer;
};

}  // namespace vorrel
