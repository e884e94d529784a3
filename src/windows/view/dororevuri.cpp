#include "windows/view/dororevuri.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/cursor_table_data.h"
#include "engine/model/default_formats.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/tick_clock.h"
#include "engine/script/structure_request.h"
#include "engine/util/help_topic.h"
#include "engine/util/preferences.h"
#include "engine/view/window_list.h"
#include "windows/layout/style_picker_bar.h"
#include "windows/layout/style_picker_scroll_page.h"
#include "windows/view/structure_chooser.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/cursor_table.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace vorrel {

namespace {

constexpr int kCaptionId = 6881;
constexpr int kTabBarId = 2146;
constexpr int kCountLabelId = 2145;
constexpr char kCountRangeText[] = "1,500,1";
// Constructed with these, until the range text replaces them.
constexpr int kSpinMaximum = 100;
constexpr int kSpinMinimum = 0;
constexpr int kInitialCount = 10;
// The count labels and the help topics, by tab.
constexpr std::array<int, Dororevuri::kTabCount> kCountLabelIds = {6884, 6885, 6886, 6887, 6888, 6887};
constexpr int kFirstHelpTopicId = 299;
// The picture strips of the cluster pages; the loop and fishbone pages show
// two rows, the others four.
constexpr std::array<int, Dororevuri::kTabCount> kPageStrips = {0,
                                                                StylePickerScrollPage::kIfStrip,
                                                                StylePickerScrollPage::kCaseStrip,
                                                                StylePickerScrollPage::kTreeStrip,
                                                                StylePickerScrollPage::kLoopStrip,
                                                                StylePickerScrollPage::kFishboneStrip};
constexpr int kShortPageRows = 2;
// The tab pictures: one strip of six, 20 pixels each.
constexpr char kTabStripPath[] = ":/vorrel/BITMAPS/153";
constexpr int kTabIconWidth = 20;
constexpr int kTabIconHeight = 20;
// Entries of the cursor table that the drag shows.
constexpr int kNoDropCursor = kNotAllowedCursor;
constexpr int kDropCursor = kMarkerCursor;
constexpr int kDropOnBoxCursorIndex = kDropOnBoxCursor;
// Box shapes 39 to 43 are the fishbone heads.
constexpr int kFirstSpecialShape = 39;
constexpr int kLastSpecialShape = 43;
// Answers of a diagram view to the box query that refuse any drop.
constexpr int kDecisionEndAnswer = 3;
constexpr int kBusyAnswer = 8;
constexpr int kNoBoxAnswer = -1;
// The remembered place of the window.
constexpr int kRememberedPlaceKey = 17;
constexpr int kPlaceAfterShowingMs = 1000;

std::array<int, Dororevuri::kTabCount> g_counts{};
bool g_countsFilled = false;

QPixmap TabIcon(int tab) {
  static QImage strip;
  if (strip.isNull()) {
    QSvgRenderer renderer(QString::fromLatin1(kTabStripPath));
    if (!renderer.isValid()) return {};
    strip = QImage(kTabIconWidth * Dororevuri::kTabCount, kTabIconHeight, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    renderer.render(&painter);
  }
  return QPixmap::fromImage(strip.copy(tab * kTabIconWidth, 0, kTabIconWidth, kTabIconHeight));
}

// The drop rules of each tab, over the answer t of the window under the
// pointer, whether there is a box, its shape s and label bit, and the
// dragged item k.
bool TabAllowsDrop(int tab, int t, bool hasBox, int s, bool label, int k) {
  const bool special = s >= kFirstSpecialShape && s <= kLastSpecialShape;
  switch (tab) {
    case Dororevuri::kBoxTab:
    case Dororevuri::kLoopTab:
      return !(t == 0 || t == 2 || special);
    case Dororevuri::kIfTab:
      return !(special || (k == 2 && t != 0) || (k != 2 && t == 0));
    case Dororevuri::kCaseTab:
      if (k == 1 && t != 2 && label) return true;
      if (special) return false;
      if (k == 1 || k == 2) return t == 2;
      return !(t == 0 || t == 2);
    case Dororevuri::kTreeTab:
      return !(special || ((k == 1 || k == 2) && t != 4) || t == 0 || t == 2);
    case Dororevuri::kFishboneTab:
      return !((hasBox && k < 5) || (k == 5 && !special));
    default:
      return false;
  }
}

}  // namespace

void Dororevuri::FillCounts() {
  g_counts[kBoxTab] = 1;
  for (int tab = kIfTab; tab < kTabCount; ++tab) g_counts[tab] = GetDefaultFormats().GetShapeEntry(tab - 1).value;
  g_countsFilled = true;
}

int Dororevuri::GetCount(int tab) {
  if (!g_countsFilled) FillCounts();
  return tab >= 0 && tab < kTabCount ? g_counts[static_cast<std::size_t>(tab)] : 0;
}

Dororevuri::Dororevuri(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_tabs(new QTabBar(this)),
      m_pageArea(new QGridLayout),
      m_count(kInitialCount),
      m_countLabel(new QLabel(this)),
      m_spin(new SPINER(kCountSpinId, &m_count, false, kSpinMaximum, kSpinMinimum, 0, this)) {
  if (!g_countsFilled) FillCounts();
  GetPreferences().general.showDororevuri = 1;
  setWindowTitle(LoadResourceString(kCaptionId));
  SetControlId(m_tabs, kTabBarId);
  SetControlId(m_countLabel, kCountLabelId);
  SetControlId(m_spin, kCountSpinId);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(m_countLabel);
  countRow->addWidget(m_spin);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(m_pageArea);
  layout->addLayout(countRow);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  BuildPages();
  m_tabs->setIconSize(QSize(kTabIconWidth, kTabIconHeight));
  for (int tab = 0; tab < kTabCount; ++tab) m_tabs->addTab(TabIcon(tab), QString());
  m_tabs->setDrawBase(false);
  m_tabs->setExpanding(false);
  connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index != m_currentTab) SelectTab(index);
  });

  m_spin->SetWindowText(QString::fromLatin1(kCountRangeText));
  m_count = GetCount(m_currentTab);
  m_spin->Initialize();
  SelectTab(m_currentTab);

  adjustSize();
  Rect stored;
  if (GetDialogRectMap().Lookup(kRememberedPlaceKey, stored)) {
    move(stored.left, stored.top);
  } else if (QWidget* main = parentWidget() ? parentWidget()->window() : nullptr) {
    move(FirstPlace(*main, frameGeometry().size()));
    MakeRoomBesideDocuments(*main, frameGeometry());
    // Shown but not yet put in place by the window manager (it is at start):
    // the main window still moves, and the place beside it with it.
    if (!main->isVisible() || !main->windowHandle() || !main->windowHandle()->isExposed()) {
      m_placeAfterShowing = main;
      if (main->isVisible())
        QTimer::singleShot(kPlaceAfterShowingMs, this, [this] { m_placeAfterShowing = nullptr; });
    }
  }
  qApp->installEventFilter(this);
}

QPoint Dororevuri::FirstPlace(const QWidget& main, const QSize& size) {
  // Beside the main window when the screen has room there; else in the
  // top right corner of its work area, where a new document window, three
  // quarters of the area, leaves room.
  const QRect frame = main.frameGeometry();
  const QScreen* screen = main.screen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  if (available.isValid() && frame.right() + kFirstPlaceGap + size.width() <= available.right())
    return QPoint(frame.right() + kFirstPlaceGap, frame.top());
  const auto* mainWindow = qobject_cast<const QMainWindow*>(&main);
  const QWidget* area = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : &main;
  const QPoint topRight = area->mapToGlobal(QPoint(area->width(), 0));
  return QPoint(topRight.x() - size.width() - kFirstPlaceGap, topRight.y() + kFirstPlaceGap);
}

void Dororevuri::MakeRoomBesideDocuments(const QWidget& main, const QRect& place) {
  // The corner of the work area is taken when the screen has no room beside
  // the main window; the new document window there is wider than what it
  // leaves free, and its own buttons and right edge would stand under this
  // window.
  const auto* mainWindow = qobject_cast<const QMainWindow*>(&main);
  const auto* area = mainWindow ? qobject_cast<const QMdiArea*>(mainWindow->centralWidget()) : nullptr;
  if (!area) return;
  const QRect inArea(area->viewport()->mapFromGlobal(place.topLeft()), place.size());
  for (QMdiSubWindow* document : area->subWindowList()) {
    if (!document->isVisible() || document->isMaximized() || document->isMinimized()) continue;
    const QRect r = document->geometry();
    if (!r.intersects(inArea)) continue;
    const int width = inArea.left() - kFirstPlaceGap - r.left();
    if (width >= r.width() / 2) document->resize(width, r.height());
  }
}

Dororevuri::~Dororevuri() {
  qApp->removeEventFilter(this);
  if (m_dragging || m_armed) QGuiApplication::restoreOverrideCursor();
  DetachMessages();
  delete m_dragWindow;
}

void Dororevuri::BuildPages() {
  m_pages[kBoxTab] = new StructureChooser(this);
  for (int tab = kIfTab; tab < kTabCount; ++tab) {
    auto* page = new StylePickerScrollPage(this, kPageStrips[static_cast<std::size_t>(tab)]);
    if (tab == kLoopTab || tab == kFishboneTab) page->SetVisibleRows(kShortPageRows);
    m_pages[static_cast<std::size_t>(tab)] = page;
  }
  // The cell keeps the size of the largest page, so that the window does
  // not change its size with the tab.
  QSize largest;
  for (QWidget* page : m_pages) {
    largest = largest.expandedTo(page->sizeHint());
    m_pageArea->addWidget(page, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    page->hide();
  }
  m_pageArea->setRowMinimumHeight(0, largest.height());
  m_pageArea->setColumnMinimumWidth(0, largest.width());
  PostMessage(this, kMsgSelectionBroadcast, 1);
}

QWidget* Dororevuri::GetDragWindow() const { return m_dragWindow; }

StructureChooser* Dororevuri::GetBoxPage() const { return static_cast<StructureChooser*>(m_pages[kBoxTab]); }

void Dororevuri::EnablePages(bool enable) {
  for (QWidget* page : m_pages) SendToWindow(page, kMsgEnablePage, enable ? 1 : 0);
}

void Dororevuri::SelectTab(int index) {
  if (index < 0 || index >= kTabCount) return;
  // The page shown keeps what its controls say; the new one shows its own.
  GetBoxPage()->UpdateData(true);
  for (int tab = 0; tab < kTabCount; ++tab) m_pages[static_cast<std::size_t>(tab)]->setVisible(tab == index);
  if (index == kBoxTab) GetBoxPage()->UpdateData(false);
  m_currentTab = index;
  {
    const QSignalBlocker quiet(m_tabs);
    m_tabs->setCurrentIndex(index);
  }
  m_count = g_counts[static_cast<std::size_t>(index)];
  SendMessage(m_spin, kMsgSpinRedisplay);
  m_countLabel->setText(LoadResourceString(kCountLabelIds[static_cast<std::size_t>(index)]));
}

MessageTarget* Dororevuri::TargetOf(QWidget* window) {
  for (QWidget* w = window; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (auto* target = dynamic_cast<MessageTarget*>(w)) return target;
  return nullptr;
}

bool Dororevuri::CanDrop(QWidget* window) {
  m_dropAllowed = false;
  QWidget* ownerWindow = parentWidget() ? parentWidget()->window() : nullptr;
  if (!window || !ownerWindow || window->window() != ownerWindow) return false;
  MessageTarget* target = TargetOf(window);
  if (!target) return false;
  DiagramObject* object = nullptr;
  const int answer = static_cast<int>(SendMessage(target, kMsgBoxUnderCursor, 0, reinterpret_cast<LPARAM>(&object)));
  if (answer == kDecisionEndAnswer || answer == kBusyAnswer) return false;
  if (answer == kNoBoxAnswer) object = nullptr;
  m_targetWindow = window;
  m_target = target->Ref();
  m_targetAnswer = answer;
  m_targetBox = object;
  const BoxFormat* format = object ? object->GetBoxFormat() : nullptr;
  const int shape = format ? format->GetShapeType() : 0;
  // The label bit: byte 5, bit 6 of the box's format.
  const bool label = format && format->IsBranch();
  m_dropAllowed = TabAllowsDrop(m_currentTab, answer, object != nullptr, shape, label, m_draggedIndex);
  return m_dropAllowed;
}

void Dororevuri::PrepareDrag(int index, bool offered) {
  activateWindow();
  setFocus();
  m_draggedIndex = 0;
  if (offered) {
    // The picture is taken here rather than through the page's pointer, so
    // that any page that offers a drag can be used.
    m_dragPicture =
        m_currentTab == kBoxTab
            ? GetBoxPage()->GetDragImage()
            : QPixmap::fromImage(StylePickerBar::GetPicture(
                  StylePickerScrollPage::GetFamilyOf(kPageStrips[static_cast<std::size_t>(m_currentTab)]), index));
    m_dragPrepared = true;
    m_draggedIndex = index;
    grabMouse();
  }
  m_pressTime = GetTickCount();
}

void Dororevuri::StartDrag(const QPoint& globalPos) {
  if (!m_dragWindow) {
    m_dragWindow = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    m_dragWindow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragWindow->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  m_dragWindow->setPixmap(m_dragPicture);
  m_dragWindow->adjustSize();
  m_dragWindow->move(globalPos + QPoint(kDragImageOffsetX, kDragImageOffsetY));
  m_dragWindow->show();
  m_dragging = true;
  QGuiApplication::setOverrideCursor(CursorTable::Global().GetCursor(kArrowCursor));
  m_cursorIndex = kArrowCursor;
}

void Dororevuri::SetDragCursor(int index) {
  if (index == m_cursorIndex) return;
  m_cursorIndex = index;
  QGuiApplication::changeOverrideCursor(CursorTable::Global().GetCursor(index));
}

void Dororevuri::UpdateCursor(const QPoint& globalPos) {
  const bool allowed = CanDrop(QApplication::widgetAt(globalPos));
  if (!allowed)
    SetDragCursor(kNoDropCursor);
  else if (m_targetBox || m_control)
    SetDragCursor(kDropOnBoxCursorIndex);
  else
    SetDragCursor(kDropCursor);
}

void Dororevuri::EndDrag() {
  SendToWindow(m_pages[static_cast<std::size_t>(m_currentTab)], kMsgDragEnded);
  if (m_dragWindow) m_dragWindow->hide();
  if (m_dragging || m_armed) QGuiApplication::restoreOverrideCursor();
  m_cursorIndex = kArrowCursor;
  releaseMouse();
  m_dragging = false;
  m_dragPrepared = false;
  m_control = false;
}

void Dororevuri::mouseMoveEvent(QMouseEvent* event) {
  const QPoint globalPos = event->globalPosition().toPoint();
  if (!m_dragging) {
    if ((event->buttons() & Qt::LeftButton) && m_dragPrepared && GetTickCount() - m_pressTime > kDragDelayMs) {
      StartDrag(globalPos);
      UpdateCursor(globalPos);
    }
  } else {
    m_dragWindow->move(globalPos + QPoint(kDragImageOffsetX, kDragImageOffsetY));
    UpdateCursor(globalPos);
  }
  ToolWindowDialog::mouseMoveEvent(event);
}

void Dororevuri::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    ToolWindowDialog::mouseReleaseEvent(event);
    return;
  }
  if (m_dragging && m_dragPrepared && m_dropAllowed) {
    m_dropPoint = event->globalPosition().toPoint();
    PostMessage(this, kMsgDrop, static_cast<WPARAM>(KeyFlags(event->modifiers())));
  }
  const bool clicked = !m_dragging && m_dragPrepared;
  EndDrag();
  if (clicked) Arm();
}

int Dororevuri::KeyFlags(Qt::KeyboardModifiers modifiers) const {
  int keys = 0;
  if (modifiers & Qt::ShiftModifier) keys |= kShiftKeyFlag;
  if ((modifiers & Qt::ControlModifier) || m_control) keys |= kControlKeyFlag;
  return keys;
}

void Dororevuri::Arm() {
  if (m_armed) return;
  m_armed = true;
  QGuiApplication::setOverrideCursor(CursorTable::Global().GetCursor(kDropCursor));
  m_cursorIndex = kDropCursor;
}

void Dororevuri::Disarm() {
  if (!m_armed) return;
  m_armed = false;
  QGuiApplication::restoreOverrideCursor();
  m_cursorIndex = kArrowCursor;
}

bool Dororevuri::DropArmed(QMouseEvent* press) {
  Disarm();
  const QPoint globalPos = press->globalPosition().toPoint();
  if (!CanDrop(QApplication::widgetAt(globalPos))) return false;
  m_dropPoint = globalPos;
  PostMessage(this, kMsgDrop, static_cast<WPARAM>(KeyFlags(press->modifiers())));
  return true;
}

void Dororevuri::Drop(int keyFlags) {
  MessageTarget* target = m_target.Get();
  if (!m_targetWindow || !target) {
    m_targetBox = nullptr;
    return;
  }
  m_spin->GetValue();
  g_counts[static_cast<std::size_t>(m_currentTab)] = m_count;
  GetBoxPage()->UpdateData(true);
  int variant = -1;
  SendToWindow(m_pages[static_cast<std::size_t>(m_currentTab)], kMsgGetPickedVariant, 0,
               reinterpret_cast<LPARAM>(&variant));
  // The box under the drop point is asked again: the one seen while moving
  // may be gone by now.
  DiagramObject* object = nullptr;
  const int answer = static_cast<int>(SendMessage(target, kMsgBoxUnderCursor, 0, reinterpret_cast<LPARAM>(&object)));
  StructureRequest& request = StructureRequest::Global();
  request.Reset();
  request.boxCount = m_count;
  request.structureType = m_currentTab == kBoxTab ? GetBoxPage()->GetKind() : m_currentTab + 1;
  request.variant = variant;
  request.flags = keyFlags;
  request.coordinateKind = 0;
  request.dropX = m_dropPoint.x();
  request.dropY = m_dropPoint.y();
  request.targetBox = answer >= 0 && answer != kBusyAnswer ? dynamic_cast<Box*>(object) : nullptr;
  m_targetBox = nullptr;
  PostMessage(target, kMsgCommand, kInsertStructureCommand);
  m_targetWindow = nullptr;
  m_target = TargetRef();
}

bool Dororevuri::OnKey(QKeyEvent* event, bool down) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The count field still takes what was typed.
      if (down && m_spin->hasFocus()) m_spin->GetEdit()->ApplyAndNotify();
      return true;
    case Qt::Key_Escape:
      if (down) {
        EndDrag();
        Disarm();
      }
      return true;
    case Qt::Key_Control:
      if (m_dragging) {
        m_control = down;
        UpdateCursor(QCursor::pos());
      } else {
        m_control = false;
      }
      return false;
    default:
      return false;
  }
}

bool Dororevuri::eventFilter(QObject* watched, QEvent* event) {
  if (m_placeAfterShowing && watched == m_placeAfterShowing &&
      (event->type() == QEvent::Show || event->type() == QEvent::Move) && m_placeAfterShowing->isVisible()) {
    // Placed while the main window stood nowhere yet: now that it shows, the
    // place beside it or in its work area's top right corner is known.
    const bool settingUp = m_settingUp;
    m_settingUp = true;
    move(FirstPlace(*m_placeAfterShowing, frameGeometry().size()));
    MakeRoomBesideDocuments(*m_placeAfterShowing, frameGeometry());
    m_settingUp = settingUp;
    // The window manager moves a new window once, right after showing it;
    // moves after that are the user's.
    if (event->type() == QEvent::Move) m_placeAfterShowing = nullptr;
    else QTimer::singleShot(kPlaceAfterShowingMs, this, [this] { m_placeAfterShowing = nullptr; });
  }
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (m_dragging || m_armed || (widget && widget->window() == this))
      return OnKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
  }
  if (m_armed && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* press = static_cast<QMouseEvent*>(event);
    // A press in this window chooses again; elsewhere the choice goes.
    if (static_cast<QWidget*>(watched)->window() == this || press->button() != Qt::LeftButton) {
      Disarm();
      return ToolWindowDialog::eventFilter(watched, event);
    }
    return DropArmed(press);
  }
  return ToolWindowDialog::eventFilter(watched, event);
}

LRESULT Dororevuri::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgDragStarted:
      PrepareDrag(static_cast<int>(wParam), lParam != 0);
      return 1;
    case kMsgDrop:
      Drop(static_cast<int>(wParam));
      return 1;
    case kMsgSelectionBroadcast:
      EnablePages(true);
      return 1;
    case kMsgSpinChanged:
      g_counts[static_cast<std::size_t>(m_currentTab)] = m_count;
      return 1;
    case kMsgReloadDefaults:
      FillCounts();
      m_count = g_counts[static_cast<std::size_t>(m_currentTab)];
      SendMessage(m_spin, kMsgSpinRedisplay);
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kFirstHelpTopicId + m_currentTab);
      return 1;
    default:
      return ToolWindowDialog::OnMessage(id, wParam, lParam);
  }
}

void Dororevuri::showEvent(QShowEvent* event) {
  ToolWindowDialog::showEvent(event);
  // From now on every move is remembered.
  m_settingUp = false;
}

void Dororevuri::moveEvent(QMoveEvent* event) {
  ToolWindowDialog::moveEvent(event);
  if (!m_settingUp) GetDialogRectMap()[kRememberedPlaceKey] = GetWindowRect();
}

void Dororevuri::reject() {
  // The close box: the window is not reopened at the next start.
  GetPreferences().general.showDororevuri = 0;
  ToolWindowDialog::reject();
}

void Dororevuri::closeEvent(QCloseEvent* event) {
  GetPreferences().general.showDororevuri = 0;
  ToolWindowDialog::closeEvent(event);
}

void RegisterDororevuriWindow(WindowList& list) {
  list.RegisterFactory(kDororevuriWindow, [](MessageTarget* owner) { return new Dororevuri(owner); });
}

}  // namespace vorrel
