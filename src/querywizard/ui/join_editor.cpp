/*
 * Puts one child window per query table in a scrolling viewport and paints the joins between them
 * as lines. SetTables matches the windows to a table list and then lays them out, and it needs a
 * session set beforehand. The inherited join set draws, selects and changes the joins, and asks
 * back through the hooks for window rectangles, repaints and selection news. Scrolling works in
 * two ways that must agree: the windows are really moved, while the lines are shifted by the
 * scroll bar values when painting and when testing a click.
 */
#include "querywizard/ui/join_editor.h"

#include "engine/platform/painter_dc.h"
#include "querywizard/odbc_session.h"
#include "querywizard/ui/join_properties.h"
#include "querywizard/ui/joins_page.h"
#include "querywizard/ui/table_wnd.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace vorrel {

namespace {
constexpr int kScrollOutOfRangeText = 4102;
constexpr int kFirstTableWndId = 100;
}  // namespace

CJoinEditor::CJoinEditor(QWidget* parent) : QAbstractScrollArea(parent), m_layout(this) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setCursor(Qt::ArrowCursor);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setRange(0, kScrollRange);
  m_scrollTimer.setInterval(kAutoScrollInterval);
  connect(&m_scrollTimer, &QTimer::timeout, this, &CJoinEditor::OnAutoScrollTimer);
}

// The windows go while the editor's own members still exist; left to the base destructor, they
// would die after the window list was gone.
CJoinEditor::~CJoinEditor() {
  m_scrollTimer.stop();
  RemoveTableWnds();
}

// The member list is emptied before the windows are deleted, so a lookup made during their
// destruction cannot return a dying window.
void CJoinEditor::RemoveTableWnds() {
  const QList<CTableWnd*> windows = m_tableWnds;
  m_tableWnds.clear();
  qDeleteAll(windows);
}

void CJoinEditor::SetSession(CODBCSession* session) {
  m_pSession = session;
  SetJoinSession(session);
  SetNotice(session ? session->GetNotice() : nullptr);
}

// Without a page, the list given to the last successful SetTables call is the answer.
CSQLTables CJoinEditor::GetSelectedTables() const { return m_pPage ? m_pPage->GetSelectedTables() : m_lastTables; }

// Works in two passes: windows whose table is no longer listed are deleted, then windows are added
// for listed tables that have none. Names are compared without regard to case, and a window that
// stays keeps its place in the list.
bool CJoinEditor::SetTables(const CSQLTables* tables) {
  if (!tables || !m_pSession) return false;
  m_lastTables = *tables;
  const auto selected = [tables](const QString& name) {
    for (const CSQLTable* table : *tables)
      if (table && table->GetName().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  // The index advances when a window is kept; after a removal the next window has already moved
  // into the same place.
  for (qsizetype i = 0; i < m_tableWnds.size();) {
    CTableWnd* window = m_tableWnds.at(i);
    if (selected(window->GetTable()->GetName())) {
      ++i;
      continue;
    }
    m_tableWnds.removeAt(i);
    delete window;
  }
  const QSize client = viewport()->size();
  // Subtracting two rounded thirds leaves the remainder in the size: a client 400 wide gives 400 -
  // 2 * 133 = 134.
  const QRect start(0, 0, client.width() - 2 * (client.width() / 3), client.height() - 2 * (client.height() / 3));
  int attempted = 0;
  for (const CSQLTable* table : *tables) {
    // The window lists the catalog's table, so that any of its columns can
    // be related, not only the ones retrieved.
    CSQLTable* known = table ? LookUpTable(table->GetName()) : nullptr;
    // Tables the session does not know are skipped. The search also covers windows appended
    // earlier in this loop, so a repeated table does not get a second one.
    if (!known || FindTableWnd(known->GetName())) continue;
    // A table whose columns cannot be read still gets its window; the failure ends here and the
    // remaining tables are handled.
    try {
      m_pSession->EnsureColumns(known);
    } catch (const CSQLException&) {
    }
    auto* window = new CTableWnd(known, this, kFirstTableWndId + attempted++);
    window->setGeometry(start);
    window->Create();
    m_tableWnds.append(window);
  }
  RecalcLayout();
  return true;
}

CTableWnd* CJoinEditor::FindTableWnd(const QString& name) const {
  for (CTableWnd* window : m_tableWnds)
    if (window->GetCaption().compare(name, Qt::CaseInsensitive) == 0) return window;
  return nullptr;
}

// Right and bottom lie one past the last pixel: a window at x 100 that is 80 wide gives 100 to
// 180.
bool CJoinEditor::GetTableWindowRect(const CSQLTable* table, Rect& screen) const {
  const CTableWnd* window = table ? FindTableWnd(table->GetName()) : nullptr;
  if (!window) return false;
  const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
  screen = Rect(topLeft.x(), topLeft.y(), topLeft.x() + window->width(), topLeft.y() + window->height());
  return true;
}

bool CJoinEditor::GetFieldRowRect(const CSQLField* field, Rect& screen) const {
  const CTableWnd* window = field && field->GetTable() ? FindTableWnd(field->GetTable()->GetName()) : nullptr;
  return window && window->GetFieldRowRect(field, screen);
}

Point CJoinEditor::ScreenToClient(Point screen) const {
  const QPoint client = viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
  return Point(client.x(), client.y());
}

void CJoinEditor::RepaintJoins() { viewport()->update(); }

void CJoinEditor::OnSelectionChanged(CFieldJoin* join) { emit joinSelected(join); }

// Moves the drawing origin to the scroll position: with the bar at 120, a line point at x 300 is
// painted at 180 in the viewport.
void CJoinEditor::PrepareDC(CDC* dc) const {
  dc->SetWindowOrg(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// Undoes the shift of PrepareDC, so a click at 180 with the bar at 120 is tested at 300. The two
// must change together.
CFieldJoin* CJoinEditor::HitTestJoin(QPoint client) const {
  return HitTestJoinAt(Point(client.x() + horizontalScrollBar()->value(), client.y() + verticalScrollBar()->value()));
}

void CJoinEditor::paintEvent(QPaintEvent*) {
  // A scroll area has to be painted through its viewport; a painter opened on the editor itself
  // would not reach the visible surface.
  QPainter painter(viewport());
  PainterDC dc(painter);
  PrepareDC(&dc);
  DrawJoins(&dc);
}

void CJoinEditor::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CJoinEditor::UpdateScrollBars() {
  // A line is a tenth of the client, a page the whole of it.
  const QSize client = viewport()->size();
  // The lower limit of 1 keeps the bar usable in a tiny viewport, where 7 / 10 would give a step
  // of 0.
  horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
  horizontalScrollBar()->setPageStep(std::max(1, client.width()));
  verticalScrollBar()->setSingleStep(std::max(1, client.height() / 10));
  verticalScrollBar()->setPageStep(std::max(1, client.height()));
}

void CJoinEditor::mousePressEvent(QMouseEvent* event) {
  QAbstractScrollArea::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    CFieldJoin* hit = HitTestJoin(event->position().toPoint());
    // A click on empty ground keeps the present selection, and a click on the selected join causes
    // no repaint.
    if (hit && hit != GetSelectedJoin()) {
      SelectJoin(hit);
      RepaintJoins();
    }
  }
  setFocus(Qt::MouseFocusReason);
}

void CJoinEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    if (CFieldJoin* hit = HitTestJoin(event->position().toPoint())) EditJoin(hit);
  QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CJoinEditor::EditJoin(CFieldJoin* join) {
  if (!join) return;
  if (join != GetSelectedJoin()) {
    SelectJoin(join);
    RepaintJoins();
  }
  const int kind = JoinKindOf(join);
  const CSQLField* first = join->GetFirstField();
  const CSQLField* second = join->GetSecondField();
  CJoinProperties dialog(this);
  dialog.Init(first && first->GetTable() ? first->GetTable()->GetName() : QString(),
              second && second->GetTable() ? second->GetTable()->GetName() : QString(), kind);
  // Cancelling, or accepting the kind the join already has, changes nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.GetKind() == kind) return;
  // The dialog has run its own event loop, so the join is taken from the selection again instead
  // of from the argument.
  if (ChangeJoinType(GetSelectedJoin(), dialog.GetKind(), true)) RepaintJoins();
}

bool CJoinEditor::event(QEvent* event) {
  // The editor takes every key while it has the focus, Tab, Enter and
  // Escape included, so that Delete never reaches the wizard's buttons;
  // Alt with a letter still reaches the page's mnemonics.
  if (event->type() == QEvent::KeyPress) {
    // Called directly because the base event handler would use Tab to move the focus before the
    // key handler saw it.
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  if (event->type() == QEvent::ShortcutOverride &&
      !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
    // Accepting the override makes Qt deliver the key as an ordinary key press instead of firing a
    // shortcut.
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CJoinEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && GetSelectedJoin()) DeleteSelectedJoin();
  // Keys without a function here are accepted too, otherwise Qt would pass them on to the parent
  // widgets.
  event->accept();
}

void CJoinEditor::OnHScroll(int code, int thumb) { OnScroll(Qt::Horizontal, code, thumb); }

void CJoinEditor::OnVScroll(int code, int thumb) { OnScroll(Qt::Vertical, code, thumb); }

// Here d is the movement of the contents, opposite in sign to that of the bar, so scrolling up is
// positive. Code kScrollEnd, like an unknown code, leaves d at 0 and nothing moves.
void CJoinEditor::OnScroll(Qt::Orientation orientation, int code, int thumb) {
  QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
  const int extent = orientation == Qt::Horizontal ? viewport()->width() : viewport()->height();
  const int pos = bar->value();
  const int max = bar->maximum();
  int d = 0;
  switch (code) {
    case kScrollLineUp: d = extent / 10; break;
    case kScrollLineDown: d = -(extent / 10); break;
    case kScrollPageUp: d = extent; break;
    case kScrollPageDown: d = -extent; break;
    case kScrollThumbPosition:
    case kScrollThumbTrack: d = pos - thumb; break;
    case kScrollTop: d = pos; break;
    case kScrollBottom: d = pos - max; break;
    default: break;
  }
  // Cuts the step at the ends of the range: at position 30 with an extent of 400, a line up asks
  // for 40, is cut to 30 and stops at 0.
  if (pos - d < 0) d = pos;
  if (pos - d > max) d = pos - max;
  // Setting the bar is enough, as Qt answers the new value with scrollContentsBy, which moves the
  // windows.
  if (d != 0) bar->setValue(pos - d);
}

void CJoinEditor::scrollContentsBy(int dx, int dy) {
  // A step of the whole range or more is told, and limited.
  for (int* d : {&dx, &dy}) {
    // A bar jumping from 0 to 10000 arrives as -10000 and is reported; a jump of 9999 passes
    // silently.
    if (*d > -kScrollRange && *d < kScrollRange) continue;
    ShowMessage(kScrollOutOfRangeText);
    *d = *d < 0 ? -kScrollRange : kScrollRange;
  }
  ScrollBy(dx, dy);
  // The lines are not widgets and do not move with the windows, so the whole viewport is painted
  // again.
  viewport()->update();
}

void CJoinEditor::ScrollBy(int dx, int dy) {
  // A window brings itself to the top when it moves, which reorders the
  // children: the list is taken first.
  const QObjectList children = viewport()->children();
  for (QObject* child : children)
    if (auto* window = qobject_cast<QWidget*>(child)) window->move(window->pos() + QPoint(dx, dy));
}

void CJoinEditor::StartAutoScroll() {
  // Starting a running timer would begin its interval afresh, and calls closer together than the
  // interval would keep the tick from coming.
  if (!m_scrollTimer.isActive()) m_scrollTimer.start();
}

void CJoinEditor::StopAutoScroll() {
  m_scrollTimer.stop();
  // With both codes at kScrollEnd, a later tick scrolls nothing until a new code is set.
  m_nHScrollCode = m_nVScrollCode = kScrollEnd;
}

void CJoinEditor::OnAutoScrollTimer() {
  // Both directions are served at each tick, so a drag past a corner can scroll diagonally; line
  // and page codes ignore the thumb value 0.
  OnHScroll(m_nHScrollCode, 0);
  OnVScroll(m_nVScrollCode, 0);
}

bool CJoinEditor::SetDoubleBuffer(bool on) {
  // The previous setting is returned so that a caller can restore it.
  const bool old = m_bDoubleBuffer;
  m_bDoubleBuffer = on;
  return old;
}

}  // namespace vorrel
