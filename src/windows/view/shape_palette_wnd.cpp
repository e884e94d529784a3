/*
 * Shows the shapes of one library group as a scrolling grid and writes the chosen shape's code
 * through a pointer supplied from outside. UpdateScroll derives the columns and the last row from
 * the width and the shape count; HitTest and paintEvent rely on those numbers, so it has to run
 * after a change of size, group or count. The scroll bar's signal is what moves m_scrollRow while
 * the user scrolls. Menu choices and command messages both end in RunCommand.
 */
#include "windows/view/shape_palette_wnd.h"

#include "engine/model/color_resolution.h"
#include "engine/model/fill_painter.h"
#include "engine/model/object_colors.h"
#include "engine/model/object_format.h"
#include "engine/model/shape_library.h"
#include "engine/output/rect_outline.h"
#include "engine/platform/brush.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/pen.h"
#include "engine/platform/string_table.h"
#include "engine/util/palette.h"
#include "windows/widgets/control_messages.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kDefaultFillColour = 9;
constexpr int kDisabledFillColour = kPaletteGrey;
const QColor kDisabledBackground(192, 192, 192);
// A cell's drawing rectangle within it, and the selection frame round that.
constexpr Rect kDrawingInset(4, 5, ShapePaletteWnd::kCellWidth, ShapePaletteWnd::kCellHeight);
constexpr int kFrameOutsetX = 4;
constexpr int kFrameOutsetY = 3;
constexpr int kNoneTextId = 6880;
// The style value of an attribute snapshot that holds the gradient switch.
constexpr int kGradientValue = 13;
constexpr int kShowShapeIdTextId = ShapePaletteWnd::kShowShapeIdCommand;
constexpr int kDeleteShapeTextId = ShapePaletteWnd::kDeleteShapeCommand;
}  // namespace

// Keeps the three pointers without copying the values, so what they point to must live until the
// window goes or SetBindings replaces them. Null is allowed: without a code or colour pointer
// paintEvent draws the background only.
ShapePaletteWnd::ShapePaletteWnd(int* selectedCode, int* fillColour, int* fillPattern, QWidget* parent)
    : QWidget(parent),
      m_selectedCode(selectedCode),
      m_fillColour(fillColour),
      m_fillPattern(fillPattern),
      m_shapeCount(GetShapeLibrary().GetShapeCount()),
      m_scrollBar(new QScrollBar(Qt::Vertical, this)) {
  setFocusPolicy(Qt::StrongFocus);
  m_scrollBar->setSingleStep(1);
  m_scrollBar->setPageStep(1);
  connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int row) {
    m_scrollRow = row;
    update();
  });
  UpdateScroll();
}

ShapePaletteWnd::~ShapePaletteWnd() { DetachMessages(); }

void ShapePaletteWnd::SetBindings(int* selectedCode, int* fillColour, int* fillPattern) {
  m_selectedCode = selectedCode;
  m_fillColour = fillColour;
  m_fillPattern = fillPattern;
  update();
}

void ShapePaletteWnd::SetGroup(int group) {
  m_scrollRow = 0;
  m_group = group;
  UpdateScroll();
  update();
}

void ShapePaletteWnd::RefreshCount() {
  const int count = GetShapeLibrary().GetGroupShapeCount(m_group);
  if (count == m_shapeCount) return;
  m_shapeCount = count;
  UpdateScroll();
  update();
}

// Uses the bar's size hint rather than its geometry, so the result does not depend on resizeEvent
// having placed the bar.
int ShapePaletteWnd::ClientWidth() const { return std::max(0, width() - m_scrollBar->sizeHint().width()); }

void ShapePaletteWnd::UpdateScroll() {
  m_columns = std::max(1, ClientWidth() / kCellWidth);
  const int count = GetShapeLibrary().GetGroupShapeCount(m_group);
  m_shapeCount = count;
  // The index of the last row: 10 shapes in 4 columns give 2, while 8 give 2 - 1 = 1, as their
  // last row is full. No shapes give -1, raised to 0.
  m_lastScrollRow = std::max(0, count / m_columns - (count % m_columns == 0 ? 1 : 0));
  m_scrollRow = std::clamp(m_scrollRow, 0, m_lastScrollRow);
  // m_scrollRow already holds the new row, so the bar's handler need not run.
  const QSignalBlocker quiet(m_scrollBar);
  m_scrollBar->setRange(0, m_lastScrollRow);
  m_scrollBar->setValue(m_scrollRow);
}

// Goes through the bar, whose valueChanged handler sets m_scrollRow and repaints; an unchanged row
// does neither.
void ShapePaletteWnd::SetScrollRow(int row) { m_scrollBar->setValue(std::clamp(row, 0, m_lastScrollRow)); }

int ShapePaletteWnd::CodeOfCell(int cell) const {
  const ShapeLibrary& library = GetShapeLibrary();
  if (m_group > 0) return library.GetGroupShapeCode(m_group, cell);
  const int builtIn = library.GetShapeCount();
  // The view without a group lists the built-in shapes first and the user's after them: with 50
  // built in, cell 49 is code 49 and cell 50 is kFirstUserShapeCode.
  return cell < builtIn ? cell : ShapeLibrary::kFirstUserShapeCode + (cell - builtIn);
}

int ShapePaletteWnd::HitTest(const QPoint& point) const {
  // Small negative coordinates would be truncated to 0 by the division and hit the first row or
  // column.
  if (point.x() < 0 || point.y() < 0) return -1;
  const int column = point.x() / kCellWidth;
  // Without this, a point right of the last column would count as a cell of a later row.
  if (column >= m_columns) return -1;
  const int cell = column + (m_scrollRow + point.y() / kCellHeight) * m_columns;
  if (cell >= GetShapeLibrary().GetGroupShapeCount(m_group)) return -1;
  const ShapeLibrary& library = GetShapeLibrary();
  const int code = library.GetGroupShapeCode(m_group, cell);
  const int builtIn = library.GetShapeCount();
  // Codes that run on past the built-in ones are moved to the user range: with 50 built in, 52
  // becomes kFirstUserShapeCode + 2.
  if (code >= builtIn && code < ShapeLibrary::kFirstUserShapeCode)
    return ShapeLibrary::kFirstUserShapeCode + (code - builtIn);
  return code;
}

void ShapePaletteWnd::Select(int code) {
  if (m_selectedCode) *m_selectedCode = code;
  update();
}

void ShapePaletteWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  const int code = HitTest(event->position().toPoint());
  if (code == -1) return;
  Select(code);
  QWidget* owner = parentWidget();
  PostToWindow(owner, kMsgDragStarted);
  if (owner && owner->parentWidget()) PostToWindow(owner->parentWidget(), kMsgSetModified, 1);
}

void ShapePaletteWnd::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // One row for each event, whatever the size of the turn; SetScrollRow keeps the row in range.
  if (delta != 0) SetScrollRow(m_scrollRow + (delta > 0 ? -1 : 1));
  event->accept();
}

bool ShapePaletteWnd::ShowsUserShapes() const {
  if (m_group <= 0 || m_group > GetShapeLibrary().GetGroupCount()) return true;
  // Group numbers start at 1 and the library's list at 0, so group 3 is read at position 2. Group
  // 0 and numbers out of range have already counted as showing user shapes.
  return GetShapeLibrary().GetGroup(m_group - 1).name == QLatin1String(ShapeLibrary::kUserGroupName);
}

QMenu* ShapePaletteWnd::PrepareContextMenu(const QPoint& point) {
  const int code = HitTest(point);
  if (code == -1) return nullptr;
  // Selected first, because the delete command acts on the selected code, not on the place
  // clicked.
  Select(code);
  m_menu = std::make_unique<QMenu>(this);
  const auto add = [this](int command, int textId) {
    QAction* action = m_menu->addAction(LoadResourceString(textId));
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return action;
  };
  QAction* showIds = add(kShowShapeIdCommand, kShowShapeIdTextId);
  showIds->setCheckable(true);
  showIds->setChecked(m_showShapeIds);
  if (ShowsUserShapes()) add(kDeleteShapeCommand, kDeleteShapeTextId);
  return m_menu.get();
}

void ShapePaletteWnd::contextMenuEvent(QContextMenuEvent* event) {
  if (QMenu* menu = PrepareContextMenu(event->pos())) menu->exec(event->globalPos());
}

void ShapePaletteWnd::RunCommand(int command) {
  switch (command) {
    case kShowShapeIdCommand:
      m_showShapeIds = !m_showShapeIds;
      update();
      break;
    case kDeleteShapeCommand: {
      // Without a binding the code is 0, which like any built-in code is refused with a beep.
      const int code = m_selectedCode ? *m_selectedCode : 0;
      if (code < ShapeLibrary::kFirstUserShapeCode) {
        MessageBeep();
        break;
      }
      GetShapeLibrary().RemoveUserShape(code, m_group);
      RefreshCount();
      break;
    }
    default:
      break;
  }
}

LRESULT ShapePaletteWnd::OnMessage(MessageId id, WPARAM wParam, LPARAM) {
  if (id != kMsgCommand) return 0;
  RunCommand(static_cast<int>(wParam));
  return 1;
}

void ShapePaletteWnd::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int bar = m_scrollBar->sizeHint().width();
  m_scrollBar->setGeometry(width() - bar, 0, bar, height());
  UpdateScroll();
}

void ShapePaletteWnd::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) update();
  QWidget::changeEvent(event);
}

void ShapePaletteWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const bool enabled = isEnabled();
  painter.fillRect(QRect(0, 0, ClientWidth(), height()), enabled ? QColor(Qt::white) : kDisabledBackground);
  ShapeLibrary& library = GetShapeLibrary();
  if (!library.HasShapes() || !m_selectedCode || !m_fillColour) return;

  COLORREF colour = GetPaletteColor(kDefaultFillColour);
  int hatch = 0;
  if (enabled) {
    if (m_snapshot) m_gradientOn = m_snapshot->style[kGradientValue] != 0;
    // A snapshot whose first style value is kPaletteBlack supplies its own resolved colour;
    // otherwise the bound palette index decides.
    colour = m_snapshot && m_snapshot->style[0] == kPaletteBlack ? ResolveFillColor(*m_snapshot)
                                                                 : GetPaletteColor(*m_fillColour);
    if (m_fillPattern) hatch = GetPenStyle(*m_fillPattern);
  } else {
    colour = GetPaletteColor(kDisabledFillColour);
  }

  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  painter.setFont(font);
  PainterDC dc(painter);
  dc.SelectObject(hatch != 0 ? Brush::Hatch(static_cast<HatchStyle>(hatch), colour) : Brush::Solid(colour));
  dc.SelectObject(Pen{PenStyle::Solid, 1, RGB(0, 0, 0)});
  dc.SetBkMode(BkMode::Transparent);

  const int count = library.GetGroupShapeCount(m_group);
  // With 4 columns and row 2 at the top, drawing starts at cell 8, and cell 13 falls in column 1
  // of the second visible row.
  const int first = m_scrollRow * m_columns;
  for (int cell = first; cell < count; ++cell) {
    const int column = (cell - first) % m_columns;
    const int row = (cell - first) / m_columns;
    Rect rect = kDrawingInset;
    rect.OffsetRect(column * kCellWidth, row * kCellHeight);
    // Later cells are in this row or lower, so none of them can be visible.
    if (rect.top >= height()) break;
    const QRect area(rect.left, rect.top, rect.Width(), rect.Height());
    // The area is widened by the frame's outset, so a cell is redrawn also when only its frame was
    // exposed.
    if (!event->rect().intersects(area.adjusted(-kFrameOutsetX, -kFrameOutsetY, kFrameOutsetX, kFrameOutsetY)))
      continue;
    const int code = CodeOfCell(cell);
    if (code > 0) {
      if (m_columns > 5 && m_gradientOn && m_snapshot)
        GetFillPainter().SetupFromFormat(m_snapshot->fill, *m_snapshot, true);
      library.DrawShape(&dc, rect, code);
      if (m_showShapeIds) {
        painter.setPen(Qt::black);
        // The number shown is one above the code: code 7 reads 8.
        painter.drawText(area, Qt::AlignCenter, QString::number(code + 1));
      }
    } else {
      DrawRectOutline(&dc, rect);
      painter.setPen(Qt::black);
      painter.drawText(area, Qt::AlignCenter, LoadResourceString(kNoneTextId));
    }
    if (code == *m_selectedCode) {
      Rect frame = rect;
      frame.InflateRect(kFrameOutsetX, kFrameOutsetY);
      // The null brush keeps the frame from filling over the shape; the old brush must come back
      // for the next cell.
      const Brush previous = dc.SelectObject(Brush::Null());
      DrawRectOutline(&dc, frame);
      dc.SelectObject(previous);
    }
  }
}

}  // namespace vorrel
