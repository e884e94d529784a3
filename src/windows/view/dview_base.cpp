// The diagram view's drawing, scrolling, zoom, Navigator pick and the
// private messages it answers. Input handlers: dview_base_input.cpp.

#include "windows/view/dview_base.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/analyzer/path_highlight.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_array.h"
#include "engine/model/page_grid.h"
#include "engine/output/diagram_print_job.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/string_table.h"
#include "engine/script/editor_partner.h"
#include "engine/util/file_filter_list.h"
#include "engine/util/help_topic.h"
#include "engine/view/drop_questions.h"
#include "windows/view/dview_drop_questions.h"
#include "windows/widgets/cursor_table.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace vorrel {

namespace {
// The attachment marker shows this one fixed string; tips of the other markers are built from the
// box's links or notes.
constexpr int kAttachmentsTipText = 6130;
// Link tips list this many entries, then "More...".
constexpr int kLinkTipLimit = 5;

}  // namespace

// The controller and its tracker receive raw pointers to this view here, and the destructor takes
// them back.
DviewBase::DviewBase(QWidget* parent) : QAbstractScrollArea(parent) {
  m_controller.SetViewWnd(this);
  m_controller.GetTracker().SetView(this);
  // Without tracking, Qt would report mouse moves only while a button is held.
  viewport()->setMouseTracking(true);
  // paintEvent covers every pixel it is asked for, so Qt need not erase first. Any new path
  // through paintEvent has to fill its whole area too.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  horizontalScrollBar()->setSingleStep(kLineStepX);
  verticalScrollBar()->setSingleStep(kLineStepY);
  // Files dragged from the desktop land on the diagram.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // The view owns this object and the controller only borrows it, which is why the destructor
  // clears the controller's pointer first.
  m_dropQuestions = std::make_unique<DviewDropQuestions>(this);
  m_controller.SetDropQuestions(m_dropQuestions.get());
}

// The borrowed pointers are cleared while the view and its drop questions still exist, so nothing
// run later in the teardown can reach them through the controller.
DviewBase::~DviewBase() {
  m_controller.SetDropQuestions(nullptr);
  DetachMessages();
  m_dataTip.DestroyWindow();
  m_controller.GetTracker().SetView(nullptr);
  m_controller.SetViewWnd(nullptr);
}

// The zoom gets its page grid first, because the scroll size is asked from the zoom right after.
// Without a model the grid is null. The checks on the snapshot file and the tip let this run again
// without opening or creating them twice.
void DviewBase::OnInitialUpdate() {
  m_controller.GetZoom().SetPageGrid(m_controller.GetModel() ? &m_controller.GetModel()->GetPageGrid() : nullptr);
  Size extent;
  m_controller.GetZoom().GetScrollSize(extent);
  SetScrollSizes(extent);
  m_controller.UpdateViewExtent();
  // Edits record their undo steps from now on.
  if (!m_controller.GetUndoManager().IsSnapshotFileAvailable()) m_controller.GetUndoManager().OpenSnapshotFile();
  if (!m_dataTip.IsCreated()) m_dataTip.Create(viewport());
  m_dataTip.Enable(true);
}

void DviewBase::SetUserNotice(UserNotice* notice) {
  m_notice = notice;
  m_controller.SetUserNotice(notice);
}

// --- Drawing.

void DviewBase::OnDraw(CDC* dc) {
  DiagramModel* model = m_controller.GetModel();
  if (!dc || !model) return;
  // Printing leaves before the origin is shifted: the scroll position belongs to the window and
  // must not move the printed page.
  if (dc->IsPrinting()) {
    DrawLayerForPrinting(m_controller, dc);
    return;
  }
  const Point scroll = GetScrollPosition();
  // Drawing is moved back by the scroll position: scrolled to 300, something at 350 in the zoomed
  // drawing lands on pixel 50.
  dc->SetViewportOrg(-scroll.x, -scroll.y);
  const int saved = dc->SaveDC();
  m_controller.Draw(dc, Rect());
  // The state was saved after the shift, so restoring it brings the shifted origin back; the next
  // line then sets it to zero for the caller.
  dc->RestoreDC(saved);
  dc->SetViewportOrg(0, 0);
}

// Replaces the whole content of the image, which must not be null. The painter ends with the
// method, so the caller may paint on the image or copy it straight away.
void DviewBase::RenderInto(QImage& image) {
  image.fill(palette().color(QPalette::Base));
  QPainter painter(&image);
  PainterDC dc(painter);
  OnDraw(&dc);
}

void DviewBase::RenderArea(QImage& image, const QRect& area) {
  QPainter painter(&image);
  painter.fillRect(area, palette().color(QPalette::Base));
  PainterDC dc(painter);
  // Only this area was cleared, so the limit has to be set before drawing; elsewhere the old
  // picture would be painted over itself.
  dc.LimitTo(area);
  OnDraw(&dc);
}

bool DviewBase::KeptImageFits() {
  // The image is reusable only for the same view size, scroll position, scale and model. Changed
  // diagram content is not noticed here: whoever changes it must invalidate the area, and the
  // pending paint must run before the image is current.
  return !m_kept.image.isNull() && m_kept.image.size() == viewport()->size() && m_kept.scroll == GetScrollPosition() &&
         m_kept.zoom.SameScale(m_controller.GetZoom()) && m_kept.model == m_controller.GetModel();
}

void DviewBase::KeepWholeImage() {
  // The kept image is painted over where it has the view's size: a new one
  // for every paint of the whole view would cost its allocation and the
  // first touch of every one of its pages on top of the paint.
  if (!m_kept.image.isNull() && m_kept.image.size() == viewport()->size())
    RenderInto(m_kept.image);
  else
    m_kept.image = RenderClientImage();
  // These values describe the picture just drawn, and KeptImageFits compares the view with them.
  // Refreshing the image without them would make a current picture look stale or a stale one look
  // current.
  m_kept.scroll = GetScrollPosition();
  m_kept.zoom = m_controller.GetZoom();
  m_kept.model = m_controller.GetModel();
}

QImage DviewBase::RenderClientImage() {
  QImage image(viewport()->size(), QImage::Format_RGB32);
  // A viewport without width or height gives a null image, which no painter can open. It is
  // returned as it is, and KeptImageFits later refuses it.
  if (image.isNull()) return image;
  RenderInto(image);
  return image;
}

void DviewBase::PaintDragFeedback(QImage& image) {
  QPainter painter(&image);
  PainterDC dc(painter);
  const Point scroll = GetScrollPosition();
  // The tracker's feedback uses the coordinates of the scrolled drawing: with the view scrolled to
  // 200, a line at 250 appears on pixel 50.
  dc.SetWindowOrg(scroll.x, scroll.y);
  m_controller.GetTracker().PaintFeedback(dc);
}

QImage DviewBase::RenderDragFrame() {
  // A deep copy keeps the feedback out of m_dragImage, so each frame starts from the unmarked
  // diagram and old feedback never has to be erased.
  QImage frame = m_dragImage.copy();
  if (!frame.isNull()) PaintDragFeedback(frame);
  return frame;
}

void DviewBase::paintEvent(QPaintEvent* event) {
  QPainter target(viewport());
  // A non-null m_dragImage is what marks a running drag. The diagram is not drawn again in this
  // state, so changes to it show only after a scroll or the end of the drag.
  if (!m_dragImage.isNull()) {
    // During a drag only the feedback changes: the kept diagram image with
    // the feedback over it.
    target.drawImage(0, 0, RenderDragFrame());
    return;
  }
  // The client area is drawn off-screen and copied in one go, so the window
  // never shows a half-drawn diagram. Where only part of it is to be
  // painted again (the marks of a selection, a box's text), the rest of the
  // kept image is what the screen shows already: only that part is drawn.
  const QRect client = viewport()->rect();
  const QRect area = event->rect() & client;
  if (area != client && KeptImageFits()) {
    if (!area.isEmpty()) RenderArea(m_kept.image, area);
  } else {
    // A small area also ends up here when the kept image no longer fits, for example after a
    // scroll. The whole image is renewed, because later partial paints rely on the pixels outside
    // their own area.
    KeepWholeImage();
  }
  // Image and viewport share one coordinate system, so the same rectangle serves as source and
  // destination.
  target.drawImage(area.topLeft(), m_kept.image, area);
}

// --- Drag feedback.

void DviewBase::BeginDragFeedback(const Rect& clip) {
  // What the press left to paint (the marks of the selection) is painted
  // first, so that the kept image shows the view as it is now.
  QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
  // Usually the paint just forced has left a fitting image; a view that was not painted gets one
  // here.
  if (!KeptImageFits()) KeepWholeImage();
  // QImage shares its pixels until one side is written to, so this costs no copy, and later
  // painting on the kept image leaves the drag image alone.
  m_dragImage = m_kept.image;
  m_dragClip = clip;
  m_dragClipActive = true;
}

void DviewBase::UpdateDragFeedback() { viewport()->update(); }

void DviewBase::EndDragFeedback() {
  // The null image sends paintEvent back to normal drawing. The full update that follows removes
  // the last feedback from the screen.
  m_dragImage = QImage();
  m_dragClipActive = false;
  viewport()->update();
}

QString DviewBase::ChoosePictureFile() { return FileFilterList(FileFilterList::kPictures).AskOpenFileName(QString()); }

Point DviewBase::ClampToDragClip(Point clientPoint) const {
  if (!m_dragClipActive || m_dragClip.IsRectEmpty()) return clientPoint;
  // Right and bottom are exclusive: in a clip from 0 to 100, 150 becomes 99 and -5 becomes 0.
  // std::clamp needs a lower bound not above the upper one, which is why an empty clip returned
  // earlier.
  return Point(std::clamp(clientPoint.x, m_dragClip.left, m_dragClip.right - 1),
               std::clamp(clientPoint.y, m_dragClip.top, m_dragClip.bottom - 1));
}

// --- The view window.

Point DviewBase::GetScrollPosition() const {
  // The scroll bars are the only store of the position. It counts device pixels at the current
  // zoom, not diagram units.
  return Point(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

// The area is in client coordinates. The erase flag is ignored, since painting always refills the
// background, and an area wholly outside the view schedules nothing.
void DviewBase::InvalidateRect(const Rect& area, bool) {
  const Rect client = GetClientRect();
  Rect visible;
  if (!visible.IntersectRect(area, client)) return;
  viewport()->update(QRect(visible.left, visible.top, visible.Width(), visible.Height()));
}

// Qt stacks override cursors, so each call needs exactly one EndWaitCursor.
void DviewBase::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void DviewBase::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

Rect DviewBase::GetClientRect() const { return Rect(0, 0, viewport()->width(), viewport()->height()); }

// The client area as it would be with both scroll bars hidden.
Rect DviewBase::GetUnscrolledClientRect() const {
  const QSize largest = maximumViewportSize();
  return Rect(0, 0, largest.width(), largest.height());
}

Point DviewBase::ScreenToClient(Point screen) const {
  const QPoint client = viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
  return {client.x(), client.y()};
}

// --- Coordinates and scrolling.

void DviewBase::DeviceToDiagram(Point& point) {
  const Point scroll = GetScrollPosition();
  point.x += scroll.x;
  point.y += scroll.y;
  m_controller.GetZoom().PointToLogical(point);
  // Every conversion overwrites the remembered point, including those of the view's centre made by
  // the zoom methods.
  m_lastCursorPoint = point;
}

// Reads the pointer as it is now, not where some event happened. The result may lie outside the
// visible part of the diagram.
Point DviewBase::GetCursorPoint() {
  const QPoint client = viewport()->mapFromGlobal(QCursor::pos());
  Point point(client.x(), client.y());
  DeviceToDiagram(point);
  return point;
}

void DviewBase::SetScrollSizes(Size total) {
  m_totalSize = total;
  UpdateScrollBars();
}

void DviewBase::UpdateScrollBars() {
  QSize client = viewport()->size();
  // A drawing that fits the view without scroll bars gets none: measured
  // against the view less its bars, it would keep them.
  const QSize largest = maximumViewportSize();
  // Take 800 by 600 without bars, 785 by 585 with them, and a drawing of 790 by 590: measured
  // against 785 it would keep a range of 5 and so its bars.
  if (m_totalSize.cx <= largest.width() && m_totalSize.cy <= largest.height()) client = largest;
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setPageStep(std::max(1, client.width()));
  v->setPageStep(std::max(1, client.height()));
  // A drawing 1000 wide in a view 800 wide scrolls from 0 to 200; one that fits gets an empty
  // range. Qt pulls a value beyond the new range back into it.
  h->setRange(0, std::max(0, m_totalSize.cx - client.width()));
  v->setRange(0, std::max(0, m_totalSize.cy - client.height()));
}

// The scroll bars limit the values to their ranges, so callers may pass negative or too large
// positions. The ranges must already suit the current zoom.
void DviewBase::ScrollToPosition(Point position) {
  horizontalScrollBar()->setValue(position.x);
  verticalScrollBar()->setValue(position.y);
}

void DviewBase::ShowDiagramStart() {
  ScrollToFirstBox();
  // The window's panes take their final sizes once shown: the choice is
  // made again then.
  QTimer::singleShot(0, this, [this] { ScrollToFirstBox(); });
}

void DviewBase::ScrollToFirstBox() {
  // An empty diagram, or one without a visible box, stays at this top left position.
  ScrollToPosition(Point());
  DiagramModel* model = m_controller.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  if (!boxes) return;
  const std::vector<vorrel::Box*> all = boxes->GetBoxes();
  // First means first in the list's order, not nearest to the corner.
  const auto first = std::find_if(all.begin(), all.end(), [](const vorrel::Box* box) { return box->IsVisible(); });
  if (first == all.end()) return;
  Rect r = (*first)->GetRect();
  m_controller.GetZoom().ScaleRect(r);
  // A box whose middle is on the first screen is in sight already.
  const QSize client = viewport()->size();
  const Point middle = r.CenterPoint();
  // Each axis is decided alone. In a view 800 wide, a box with its middle at 500 leaves x at 0;
  // one with its left edge at 1200 and middle at 1250 scrolls to one line step before 1200.
  const int x = middle.x < client.width() ? 0 : std::max(0, r.left - kLineStepX);
  const int y = middle.y < client.height() ? 0 : std::max(0, r.top - kLineStepY);
  ScrollToPosition(Point(x, y));
}

void DviewBase::CentreOnPoint(Point diagramPoint) {
  const ViewZoom& zoom = m_controller.GetZoom();
  const Rect client = GetClientRect();
  Point centre = client.CenterPoint();
  // No scroll is added here: the result is half the view's size in diagram units, not a place in
  // the diagram.
  zoom.PointToLogical(centre);
  // The wanted top left corner. At 50 percent in a view 800 wide, half the view is 800 units; to
  // centre 2000 the corner is 1200, which is pixel 600.
  Point wanted(diagramPoint.x - centre.x, diagramPoint.y - centre.y);
  zoom.PointToDevice(wanted);
  const bool hasHorizontal = horizontalScrollBar()->maximum() > 0;
  const bool hasVertical = verticalScrollBar()->maximum() > 0;
  if (!hasHorizontal && !hasVertical) return;
  if (!hasHorizontal) wanted.x = 0;
  if (!hasVertical) wanted.y = 0;
  ScrollToPosition(wanted);
}

// Null stands for the current object of the selection. The result is 1 only when nothing had to
// move; 0 means the view was scrolled or there was no object.
int DviewBase::ScrollToObject(DiagramObject* object) {
  if (!object) object = m_controller.GetSelection().GetCurrentObject();
  if (!object) return 0;
  const Point scroll = GetScrollPosition();
  Rect visible = GetClientRect();
  visible.OffsetRect(scroll.x, scroll.y);
  m_controller.GetZoom().RectToLogical(visible);
  const Point centre = object->GetRect().CenterPoint();
  // The centre alone decides: a large object with its centre in sight stays put even if its edges
  // are cut off.
  if (visible.PtInRect(centre)) return 1;
  CentreOnPoint(centre);
  return 0;
}

void DviewBase::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
  m_controller.UpdateViewExtent();
}

void DviewBase::scrollContentsBy(int, int) {
  // A scroll during a drag moves what the kept image shows: take it again.
  if (!m_dragImage.isNull()) {
    KeepWholeImage();
    m_dragImage = m_kept.image;
  }
  // The whole view is painted again instead of shifting its pixels, as the kept image belongs to
  // the old position.
  viewport()->update();
}

// --- Zoom.

void DviewBase::ZoomBy(int step) {
  m_controller.EnableDrawing(0);
  Point centre = GetClientRect().CenterPoint();
  // The centre has to be converted before the zoom changes; afterwards the same pixel would stand
  // for another diagram point.
  DeviceToDiagram(centre);
  m_controller.ZoomBy(step);
  CentreOnPoint(centre);
  // Drawing is off between the two calls, so the new scale is not drawn at the old position. An
  // early return added in between would leave it off.
  m_controller.EnableDrawing(1);
  viewport()->update();
}

void DviewBase::ZoomAroundCentre(int percent) {
  m_controller.EnableDrawing(0);
  Point centre = GetClientRect().CenterPoint();
  DeviceToDiagram(centre);
  m_controller.GetZoom().SetPercent(percent);
  // The percentage goes straight to the zoom here, so the extent is brought up to date before
  // centring.
  m_controller.UpdateViewExtent();
  CentreOnPoint(centre);
  m_controller.EnableDrawing(1);
  viewport()->update();
}

// --- The Navigator pick mode.

int DviewBase::NavigatorPercent(Size client, Size extent) {
  if (extent.cx <= 0 || extent.cy <= 0) return 1;
  // The product is formed in 64 bits, as a large width times 100 could overflow an int.
  const qint64 across = static_cast<qint64>(client.cx) * 100 / extent.cx;
  const qint64 down = static_cast<qint64>(client.cy) * 100 / extent.cy;
  // The tighter direction wins: a client of 800 by 600 and an extent of 4000 by 2000 give 20 and
  // 30, so 20. Division rounds down, which keeps the whole extent inside.
  const qint64 percent = across < down ? across : down;
  // Very large extents round down to 0, as 800 against 100000 does, and are raised to 1.
  return percent <= 0 ? 1 : static_cast<int>(std::min<qint64>(percent, INT_MAX));
}

void DviewBase::OnNavigatorWindow() {
  DiagramModel* model = m_controller.GetModel();
  // A second start during a pick is refused; it would replace the saved scroll position with the
  // one of the small scale.
  if (!model || !CanUseNavigator() || m_navigatorPick) return;
  m_savedScroll = GetScrollPosition();
  int width = 0;
  int height = 0;
  model->GetPageGrid().GetTotalWidthHeight(&width, &height);
  const Rect client = GetClientRect();
  const int percent = NavigatorPercent(Size(client.Width(), client.Height()), Size(width, height));
  m_controller.EnableDrawing(0);
  m_navigatorPick = 1;
  m_controller.GetZoom().SetPercent(percent);
  m_controller.UpdateViewExtent();
  // The implicit grab keeps the mouse; clicks outside the client area do
  // not reach the view, so the pick point always lies inside it.
  viewport()->grabMouse();
  viewport()->setCursor(CursorTable::Global().GetCursor(kNavigatorCursor));
  m_controller.EnableDrawing(1);
  viewport()->update();
}

void DviewBase::EndNavigatorPick(Point devicePoint) {
  m_controller.EnableDrawing(0);
  Point picked = devicePoint;
  // Converted while the small scale still applies. At 10 percent, pixel 80 means 800 in the
  // diagram; after the zoom is restored it would mean something else.
  DeviceToDiagram(picked);
  m_navigatorPick = 0;
  viewport()->releaseMouse();
  viewport()->unsetCursor();
  m_controller.GetZoom().RestorePrevious();
  m_controller.UpdateViewExtent();
  CentreOnPoint(picked);
  m_controller.EnableDrawing(1);
  viewport()->update();
}

void DviewBase::CancelNavigatorPick() {
  // May be called at any time; without a running pick nothing is released or restored.
  if (!m_navigatorPick) return;
  m_controller.EnableDrawing(0);
  m_navigatorPick = 0;
  viewport()->releaseMouse();
  viewport()->unsetCursor();
  m_controller.GetZoom().RestorePrevious();
  m_controller.UpdateViewExtent();
  // Comes after the zoom is restored, because the position was saved at that scale.
  ScrollToPosition(m_savedScroll);
  m_controller.EnableDrawing(1);
  viewport()->update();
}

int DviewBase::DropFileAtCursor(const QString& path) {
  m_controller.SetActiveWindow(this);
  const Point point = GetCursorPoint();
  m_controller.DropFile(point, path);
  InvalidateRect(kWholeViewRect, true);
  return 1;
}

void DviewBase::DropFilesAt(const QStringList& paths, Point clientPoint) {
  m_controller.SetActiveWindow(this);
  Point point = clientPoint;
  // Converted once, so all files of one drop land on the same diagram point.
  DeviceToDiagram(point);
  for (const QString& path : paths) m_controller.DropFile(point, path);
  InvalidateRect(kWholeViewRect, true);
}

namespace {

// Web addresses are left out, so a drag holding nothing else gives an empty list, which the three
// handlers below refuse.
QStringList LocalFilesOf(const QMimeData* mime) {
  QStringList paths;
  if (!mime || !mime->hasUrls()) return paths;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  return paths;
}

}  // namespace

void DviewBase::dragEnterEvent(QDragEnterEvent* event) {
  if (LocalFilesOf(event->mimeData()).isEmpty()) return event->ignore();
  event->acceptProposedAction();
}

void DviewBase::dragMoveEvent(QDragMoveEvent* event) {
  if (LocalFilesOf(event->mimeData()).isEmpty()) return event->ignore();
  event->acceptProposedAction();
}

void DviewBase::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalFilesOf(event->mimeData());
  if (paths.isEmpty()) return event->ignore();
  event->acceptProposedAction();
  // The scroll area passes on its viewport's drop events, so the position is already in client
  // coordinates.
  const QPoint client = event->position().toPoint();
  DropFilesAt(paths, Point(client.x(), client.y()));
}

// --- Messages.

void DviewBase::ShowDataTip(int kind, int boxIndex) {
  if (kind == 0) {
    m_dataTip.Hide();
    return;
  }
  DiagramModel* model = m_controller.GetModel();
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  vorrel::Box* box = boxes ? boxes->GetAt(boxIndex) : nullptr;
  // Without such a box, a tip already showing stays as it is; only kind 0 hides it.
  if (!box) return;
  QString text;
  switch (kind) {
    case kAttachmentMarker:
      text = LoadResourceString(kAttachmentsTipText);
      break;
    case kLinkToMarker:
      text = boxes->GetLinkToEntries().GetTipText(box->GetPosition(), kLinkTipLimit);
      break;
    case kLinkLabelMarker:
      text = boxes->GetLinkLabels().GetTipText(box->GetPosition(), kLinkTipLimit);
      break;
    case kNotesMarker:
      text = box->GetNotes();
      break;
    default:
      return;
  }
  const QPoint client = viewport()->mapFromGlobal(QCursor::pos());
  m_dataTip.Set(Point(client.x(), client.y()), text);
}

void DviewBase::ShowCurrentPath(int switchLayer) {
  // Old marks and the selection go first, so having no current path simply leaves the diagram
  // unmarked.
  m_controller.ClearPathMarks();
  m_controller.GetSelection().SelectObject(nullptr, 0);
  AnalysisPath* path = m_controller.GetPathList().GetCurrentPath();
  if (path) {
    HighlightPath(*path, &m_controller.GetLayerList(), this);
    vorrel::Box* first = path->GetSteps().empty() ? nullptr : path->GetSteps().front();
    DiagramModel* firstModel = first ? first->GetModel() : nullptr;
    // The view changes layer only when the caller asks for it and the path starts in another
    // model. A path without steps has no first box and never switches.
    if (switchLayer && firstModel && firstModel != m_controller.GetModel()) {
      m_controller.SwitchToLayerObject(firstModel);
      if (AnalyzerBase* analyzer = m_controller.GetAnalyzerView(); analyzer && analyzer->IsWindowVisible())
        SendMessage(analyzer, kMsgPanelSelectionChanged);
    }
  }
  InvalidateRect(kWholeViewRect, true);
  m_controller.NotifyPanels();
}

LRESULT DviewBase::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSetScrollSizes:
      SetScrollSizes(Size(static_cast<int>(wParam), static_cast<int>(lParam)));
      return 1;
    case kMsgBoxUnderCursor: {
      // The tool window that drags structures takes this 8 as busy and refuses the drop.
      if (!m_controller.IsIdle()) return 8;
      DiagramModel* model = m_controller.GetModel();
      BoxList* boxes = model ? model->GetBoxList() : nullptr;
      // The pointer is read when the message is answered, so the sender passes no position.
      const Point point = GetCursorPoint();
      // The box the user sees under the pointer, whichever drawing level
      // the last paint left current.
      vorrel::Box* box = boxes ? boxes->FindBoxAt(point.x, point.y) : nullptr;
      // The caller's pointer is left untouched here, so it should be set to null before asking.
      if (!box) return -1;
      if (lParam) *reinterpret_cast<DiagramObject**>(lParam) = box;
      return box->GetBoxType();
    }
    case kMsgDiagramChanged:
      m_controller.RelayoutAndRedraw(nullptr);
      return 1;
    case kMsgDataTip:
      ShowDataTip(static_cast<int>(wParam), static_cast<int>(lParam));
      return 1;
    case kMsgShowCurrentPath:
      ShowCurrentPath(static_cast<int>(lParam));
      return 1;
    case kMsgAfterRebuild: {
      EditorPartner* editor = m_controller.GetEditView();
      // The editor's answer is handed back to the sender; 0 when there is no editor.
      return editor ? SendMessage(editor, kMsgAfterRebuild, wParam, lParam) : 0;
    }
    case kMsgScrollToObject:
    case kMsgScrollBoxIntoView:
      // A null lParam scrolls to the current object. The answer is 1 whether or not the view
      // moved.
      ScrollToObject(reinterpret_cast<DiagramObject*>(lParam));
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kDiagramWindowHelpTopic);
      return 1;
    case kMsgEditObjectText:
      return OnEditObject();
    case kMsgMarkerMenu:
      return OnMarkerMenu();
    case kMsgBeforeChange:
      emit DocumentChanged();
      return 1;
    case kMsgCommand:
      // The view's own commands run here; the others are the business of
      // the window that listens.
      if (IsViewCommand(static_cast<CommandId>(wParam)))
        RunCommand(static_cast<CommandId>(wParam));
      else if (IsPrintCommand(static_cast<CommandId>(wParam)))
        RunPrintCommand(static_cast<CommandId>(wParam));
      // Sent for every command, also those just run here, so listeners must not run the view's own
      // commands a second time.
      emit CommandPosted(static_cast<int>(wParam));
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
