/*
 * Shows the rows of the diagram model in a scrolling viewport and keeps them in step with the
 * diagram view's selection. Model and selection are reached through that view's controller at each
 * use, so a null view, controller or model must be expected. A rebuild makes the rows, lays them
 * out, sizes the scroll bars and then follows the selection; painting, hit testing and printing
 * rely on that layout. Rows live in content coordinates: a viewport point needs the scroll offset
 * added, a row rectangle needs it subtracted.
 */
#include "windows/app/outline_view.h"

#include "engine/app/outline_item.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/page_layout.h"
#include "engine/platform/font.h"
#include "engine/platform/memory_dc.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/util/pending_box_reference.h"
#include "engine/util/preferences.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/view/dview_base.h"
#include "windows/view/view_command_ids.h"
#include "windows/widgets/screen_rect.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace vorrel {

namespace {

// A Shift-wheel step scrolls this many pixels sideways.
constexpr int kHorizontalStep = 7;
// The drawing height of the separator without a window.
constexpr int kNoWindowHeight = 3200;

// Shift and Control add up when both are held; other modifiers are dropped.
int KeyFlags(Qt::KeyboardModifiers modifiers) {
  int flags = 0;
  if (modifiers & Qt::ShiftModifier) flags |= DviewBase::kShiftFlag;
  if (modifiers & Qt::ControlModifier) flags |= DviewBase::kControlFlag;
  return flags;
}

}  // namespace

OutlineView::OutlineView(QWidget* parent, DviewBase* diagramView)
    : QAbstractScrollArea(parent), m_diagramView(diagramView) {
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setSingleStep(kHorizontalStep);
}

OutlineView::~OutlineView() { DetachMessages(); }

// The controller belongs to the diagram view, so the pointer is fetched anew each time instead of
// being stored here.
ViewController* OutlineView::GetController() const { return m_diagramView ? &m_diagramView->GetController() : nullptr; }

DiagramModel* OutlineView::GetModel() const {
  ViewController* controller = GetController();
  return controller ? controller->GetModel() : nullptr;
}

Rect OutlineView::GetScreenRect() const { return ScreenRectOf(*this); }

// The contents are painted on the viewport, so the viewport has to be updated, not the scroll area
// around it.
void OutlineView::InvalidateView() { viewport()->update(); }

LRESULT OutlineView::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgRefresh:
      // A nonzero wParam only empties the rows; they stay empty until a refresh with 0 builds them
      // again.
      if (wParam != 0) {
        m_rows.RemoveAll();
        return 1;
      }
      Rebuild();
      // Another view changed the layer: the status bar names this view
      // again while it is the one shown.
      if (isVisible()) SendStatus(0);
      return 1;
    case kMsgToggleCollapse:
      ToggleRow(static_cast<int>(lParam));
      return 1;
    case kMsgRebuildAndRedraw:
      // Sent, not posted, so the rows are new before the repaint is asked for.
      SendMessage(this, kMsgRefresh, 0);
      viewport()->update();
      return 1;
    case kMsgBoxUnderCursor: {
      // Uses where the cursor is now, in screen coordinates, so it must be mapped to the viewport
      // first. The caller's lParam is the address that receives the box, and may be null.
      const QPoint cursor = viewport()->mapFromGlobal(QCursor::pos());
      return BoxTypeAt(Point(cursor.x(), cursor.y()), reinterpret_cast<vorrel::Box**>(lParam));
    }
    case kMsgCommand:
      return RunCommand(static_cast<CommandId>(wParam)) ? 1 : 0;
    default:
      return 0;
  }
}

void OutlineView::OnInitialUpdate() {
  // Only the model is set here; with no rows built there is nothing to scroll, hence the empty
  // ranges.
  m_rows.SetModel(GetModel());
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
}

// --- Building and laying out.

void OutlineView::PrepareDC(CDC& dc) {
  const OutlineAppearance& look = GetPreferences().outline;
  // One saved level is kept in m_savedDc, so each PrepareDC needs its RestoreDC before the next
  // PrepareDC; nested calls would lose the outer level.
  m_savedDc = dc.SaveDC();
  if (m_measure) dc.SetTextMeasure(m_measure);
  dc.SelectObject(Font::FromLogFont(look.font));
  dc.SetTextColor(GetPaletteColor(look.fontColor));
  // The line colour goes to the row list, not into the context, so RestoreDC does not undo it.
  m_rows.SetLineColor(GetPaletteColor(look.lineColor));
}

void OutlineView::RestoreDC(CDC& dc) {
  if (m_savedDc > 0) dc.RestoreDC(m_savedDc);
  m_savedDc = 0;
  // The measure is set back to null, whatever the context had before PrepareDC.
  if (m_measure) dc.SetTextMeasure(nullptr);
}

// The order matters: the layout needs the font selected by PrepareDC, the scroll ranges need the
// bounds from the layout, and FollowSelection sets a scroll position that Qt clamps to those
// ranges.
void OutlineView::Rebuild() {
  m_rows.SetModel(GetModel());
  m_rows.Build();
  // A memory context lets the rows be measured outside a paint event.
  MemoryDC dc;
  PrepareDC(dc);
  m_rows.Layout(&dc);
  RestoreDC(dc);
  UpdateScrollSizes();
  FollowSelection();
  viewport()->update();
}

void OutlineView::UpdateScrollSizes() {
  const Size bounds = m_rows.GetBounds();
  const QSize client = viewport()->size();
  const int line = std::max(1, m_rows.GetLineHeight());
  // The range is the part that does not fit: contents 1000 wide in a viewport of 300 scroll from 0
  // to 700, and contents that fit give 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(0, bounds.cx - client.width()));
  horizontalScrollBar()->setPageStep(std::max(1, client.width()));
  horizontalScrollBar()->setSingleStep(kHorizontalStep);
  verticalScrollBar()->setRange(0, std::max(0, bounds.cy - client.height()));
  verticalScrollBar()->setPageStep(std::max(1, client.height()));
  verticalScrollBar()->setSingleStep(line);
}

Point OutlineView::ScrollOffset() const { return Point(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

int OutlineView::GetTopRow() const {
  // The division rounds down: at scroll position 40 with lines of 16 the answer is row 2, although
  // its upper half is already out of view. Without a line height the answer is 0.
  const int line = m_rows.GetLineHeight();
  return line > 0 ? verticalScrollBar()->value() / line : 0;
}

// --- Drawing.

void OutlineView::DrawContents(CDC& dc, const Rect& visible, int minHeight) {
  PrepareDC(dc);
  m_rows.Draw(&dc, visible, minHeight);
  RestoreDC(dc);
}

void OutlineView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  const OutlineAppearance& look = GetPreferences().outline;
  const QColor background = ToQColor(GetPaletteColor(look.backgroundColor));
  painter.fillRect(viewport()->rect(), background);
  // Selection changes since the last paint are picked up before the rows are drawn. Updates asked
  // for here lead to a further paint event, which ends once no row is reported as changed.
  RepaintChangedRows();
  PainterDC dc(painter);
  const Point offset = ScrollOffset();
  // With the origin at the scroll offset the rows draw in content coordinates: at offset 40,
  // content y 40 lands on the viewport's top edge.
  dc.SetWindowOrg(offset);
  const Rect visible(offset.x, offset.y, offset.x + viewport()->width(), offset.y + viewport()->height());
  DrawContents(dc, visible, viewport()->height());
}

QImage OutlineView::RenderImage() {
  QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it is filled before anything is rendered into it.
  image.fill(Qt::white);
  viewport()->render(&image);
  return image;
}

void OutlineView::RepaintChangedRows() {
  const Point offset = ScrollOffset();
  for (const int index : m_rows.SyncSelectedStates()) {
    Rect area = m_rows.GetRow(index)->GetRect();
    // The margin is 100 pixels on either side and 2 above and below. A row at (20, 48, 120, 64)
    // grows to (-80, 46, 220, 66), and at a vertical offset of 40 the viewport area is (-80, 6,
    // 220, 26).
    area.InflateRect(100, 2);
    area.OffsetRect(-offset.x, -offset.y);
    viewport()->update(area.left, area.top, area.Width(), area.Height());
  }
}

// --- Mouse and wheel.

void OutlineView::SelectBoxAlone(vorrel::Box* box) {
  if (ViewController* controller = GetController()) controller->GetSelection().SelectObject(box, 0);
}

void OutlineView::mousePressEvent(QMouseEvent* event) {
  ViewController* controller = GetController();
  if (event->button() != Qt::LeftButton || !controller) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  setFocus();
  const QPoint at = event->position().toPoint();
  const Point offset = ScrollOffset();
  const Point point(at.x() + offset.x, at.y() + offset.y);
  Selection& selection = controller->GetSelection();
  const int row = m_rows.RowAtY(point.y);
  if (row >= 0) {
    const OutlineItem* item = m_rows.GetRow(row);
    vorrel::Box* owner = m_rows.GetOwningBox(row);
    const vorrel::Box* rowBox = item->GetBox();
    // The button test asks the row's own box, while selecting uses the owning box, so a row
    // without its own box can still select its owner but never toggles it.
    if (rowBox && rowBox->IsExpandable() && item->GetButtonRect().PtInRect(point)) {
      // An owner that is already selected is first cleared with the rest of the selection, then
      // selected alone.
      if (owner && owner->IsSelected()) selection.Clear();
      SelectBoxAlone(owner);
      // Posted, so this handler is done with the row and its item before the toggle leads to a
      // rebuild. Only the row number travels; ToggleRow looks the box up again.
      PostMessage(this, kMsgToggleCollapse, 0, row);
    } else if (owner) {
      // The diagram scrolls and the rows repaint only when SelectObject returns true.
      if (selection.SelectObject(owner, KeyFlags(event->modifiers()))) {
        if (m_diagramView) m_diagramView->ScrollToObject(owner);
        RepaintChangedRows();
      }
    }
  } else {
    selection.Clear();
    RepaintChangedRows();
  }
  QAbstractScrollArea::mousePressEvent(event);
  // Row numbers are reported from 1; off the rows, row is -1 and 0 is sent.
  SendStatus(row + 1);
}

void OutlineView::wheelEvent(QWheelEvent* event) {
  // The sideways angle counts only when there is no vertical one.
  const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
  event->accept();
  if (delta == 0) return;
  // A positive delta scrolls back towards the start. Only the sign is used, so deltas of 120 and
  // 240 both move one step.
  const int direction = delta > 0 ? -1 : 1;
  if (event->modifiers() & Qt::ShiftModifier) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + direction * kHorizontalStep);
  } else {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + direction * m_rows.GetLineHeight());
  }
}

void OutlineView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new viewport size changes the scroll ranges and page steps, but not the layout of the rows.
  UpdateScrollSizes();
}

// The whole viewport is repainted, since paintEvent reads the new offset from the scroll bars
// itself.
void OutlineView::scrollContentsBy(int /*dx*/, int /*dy*/) { viewport()->update(); }

// --- Boxes.

int OutlineView::BoxTypeAt(Point viewportPoint, vorrel::Box** box) {
  // Only the height decides, so a point to the right of a row's text still hits its box. When the
  // answer is -1, the caller's box pointer is left untouched.
  const Point offset = ScrollOffset();
  const int row = m_rows.RowAtY(viewportPoint.y + offset.y);
  vorrel::Box* owner = row >= 0 ? m_rows.GetOwningBox(row) : nullptr;
  if (!owner || owner->IsHidden()) return -1;
  if (box) *box = owner;
  return owner->GetBoxType();
}

void OutlineView::ToggleRow(int row) {
  ViewController* controller = GetController();
  // The row number may come from a posted message, so the item is looked up now and a missing
  // item, or one without a box of its own, ends the call.
  const OutlineItem* item = m_rows.GetRow(row);
  vorrel::Box* box = item ? item->GetBox() : nullptr;
  DiagramModel* model = GetModel();
  if (!controller || !box || !model) return;
  // The undo step names the box by its list index, as every expand step
  // does, so that undoing it toggles the same box whatever the rows are.
  const int boxIndex = model->GetBoxList()->IndexOf(box);
  // Recorded before the toggle, so the step precedes the change it undoes.
  controller->RecordUndo(kUndoExpandBox, boxIndex, nullptr, 0, 0, 0, QString());
  controller->ToggleCollapse(box);
  // The rebuild is posted while the frame is told directly, so the frame hears of the change
  // before the rows are made anew.
  PostMessage(this, kMsgRebuildAndRedraw);
  SendMessage(controller->GetFrame(), kMsgSelectionChanged);
}

void OutlineView::FollowSelection() {
  ViewController* controller = GetController();
  if (!controller) return;
  Selection& selection = controller->GetSelection();
  // A current object that is not a box becomes null here.
  auto* box = dynamic_cast<vorrel::Box*>(selection.GetCurrentObject());
  const int row = m_rows.GetRowOfBox(box);
  if (row < 0) {
    // Without a row to show, the rows need a repaint only if the previously selected object was a
    // box, as its row may still look selected.
    if (dynamic_cast<vorrel::Box*>(selection.GetPreviousObject())) RepaintChangedRows();
    SendStatus(0);
    return;
  }
  RepaintChangedRows();
  const int line = std::max(1, m_rows.GetLineHeight());
  // Each row is taken to be one line high. With lines of 16, a viewport of 100 and scroll position
  // 0, row 10 spans 160 to 176, so the view scrolls to 76 and the row ends at the bottom edge.
  const int top = row * line;
  QScrollBar* bar = verticalScrollBar();
  const int height = viewport()->height();
  if (top < bar->value()) {
    bar->setValue(top);
  } else if (top + line > bar->value() + height) {
    bar->setValue(std::max(0, top + line - height));
  }
  viewport()->update();
  SendStatus(row + 1);
}

void OutlineView::SelectPendingBox() {
  QString& pending = PendingBoxReference();
  if (pending.isEmpty()) return;
  // Copied and cleared before any check, so a reference that is malformed or finds no model is not
  // tried again.
  const QString reference = pending;
  pending.clear();
  const int equals = static_cast<int>(reference.indexOf(u'='));
  const int colon = static_cast<int>(reference.indexOf(u':'));
  // At least one character must stand between the signs: "a=7:b" has them at 1 and 3 and passes,
  // "a=:b" has them at 1 and 2 and is dropped silently.
  if (equals < 0 || colon < equals + 2) return;
  ViewController* controller = GetController();
  DiagramModel* model = GetModel();
  if (!controller || !model) return;
  const int number = ParseBoxReferenceNumber(reference);
  // References count from 1 and the list from 0, so number 1 is the box at index 0.
  vorrel::Box* box = number >= 1 ? model->GetBoxList()->GetAt(number - 1) : nullptr;
  if (box && box->IsVisible()) {
    controller->GetSelection().SelectObject(box, 0);
    FollowSelection();
    return;
  }
  // A box that is missing or not visible beeps and leaves nothing selected.
  MessageBeep();
  controller->GetSelection().Clear();
  FollowSelection();
}

void OutlineView::SendStatus(int value) {
  if (ViewController* controller = GetController())
    SendMessage(controller->GetFrame(), kMsgStatusText, kStatusTextId, value);
}

// --- Commands.

bool OutlineView::IsOutlineCommand(CommandId id) {
  return id == kCmdEditCut || id == kCmdEditCopy || id == kCmdEditPaste || id == kCmdFilePrint ||
         id == kCmdFilePrintDirect || id == kCmdOutlinePrintPreview;
}

bool OutlineView::IsCommandEnabled(CommandId id) const {
  // The editing commands depend on the diagram view alone; the printing commands need a model.
  if (id == kCmdEditCut || id == kCmdEditCopy || id == kCmdEditPaste)
    return m_diagramView && m_diagramView->IsCommandEnabled(id);
  return IsOutlineCommand(id) && GetModel();
}

bool OutlineView::RunCommand(CommandId id) {
  // This check also guarantees a diagram view for the editing commands below, which use the
  // pointer without testing it.
  if (!IsCommandEnabled(id)) return false;
  switch (id) {
    case kCmdEditCut:
    case kCmdEditCopy:
    case kCmdEditPaste:
      return m_diagramView->RunCommand(id);
    case kCmdFilePrint:
      OnFilePrint();
      return true;
    case kCmdFilePrintDirect: {
      // No dialog is shown, so the printer keeps its default settings.
      QPrinter printer(QPrinter::HighResolution);
      return PrintTo(printer);
    }
    case kCmdOutlinePrintPreview:
      OnFilePrintPreview();
      return true;
    default:
      return false;
  }
}

// --- Printing.

Size OutlineView::GetPageBody() const {
  Size body;
  if (ViewController* controller = GetController()) controller->GetLayerList().GetPageLayout().GetBodySize(&body, 0);
  return body;
}

int OutlineView::CountPrintPages() const { return m_rows.CountPages(GetPageBody().cy); }

bool OutlineView::PrintTo(QPrinter& printer) {
  const Size body = GetPageBody();
  // Page offsets and page counts depend on the body size, so an empty body prints nothing.
  if (body.cx <= 0 || body.cy <= 0) return false;
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const int pages = CountPrintPages();
  const int dpi = printer.resolution();
  // An outline without pages still prints one framed page.
  for (int page = 1; page <= std::max(1, pages); ++page) {
    // A new page is started before each page but the first, so no blank sheet follows the last.
    if (page > 1) printer.newPage();
    PainterDC dc(painter, true);
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(body);
    // Body sizes are in units of 1/96 inch: a width of 960 at 600 dpi becomes 6000 device pixels.
    dc.SetViewportExt(Size(body.cx * dpi / 96, body.cy * dpi / 96));
    // Moves the page's slice of the outline to the top: with a body height of 900, page 3 shows
    // 1800 to 2700.
    dc.SetWindowOrg(0, (page - 1) * body.cy);
    const Rect area(0, (page - 1) * body.cy, body.cx, page * body.cy);
    // The null brush leaves just the outline of the page frame.
    const Brush oldBrush = dc.SelectObject(Brush::Null());
    dc.Rectangle(area);
    dc.SelectObject(oldBrush);
    // Clipping comes after the frame and cuts off rows that reach into the neighbouring pages.
    dc.IntersectClipRect(area);
    DrawContents(dc, area, kNoWindowHeight);
  }
  painter.end();
  return true;
}

void OutlineView::OnFilePrint() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

void OutlineView::OnFilePrintPreview() {
  ViewController* controller = GetController();
  if (controller) SendMessage(controller->GetFrame(), kMsgPrintPreview, 1);
  {
    QPrintPreviewDialog preview(this);
    // The preview can ask for painting repeatedly, for instance after a change of page setup, so
    // PrintTo must start from page 1 each time.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) { PrintTo(*printer); });
    preview.exec();
  }
  // Sent once the preview dialog has been closed and destroyed, to match the 1 sent before it.
  if (controller) SendMessage(controller->GetFrame(), kMsgPrintPreview, 0);
}

}  // namespace vorrel
