#include "windows/model/connections_dlg.h"

#include "engine/app/dialog_rect_map.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/model/connections_list_ctrl.h"

#include <QHeaderView>
#include <QIcon>
#include <QPushButton>

namespace vorrel {

namespace {

constexpr int kCaptionId = 26100;
constexpr int kCaptionOfBoxId = 26101;
constexpr int kBoxNotSelectedId = 26102;
constexpr int kNoConnectionsId = 26103;
constexpr int kShowHeaderId = 26104;
constexpr int kTypeHeaderId = 26105;
constexpr int kToBoxHeaderId = 26106;
constexpr int kTextHeaderId = 26107;
constexpr int kAutomaticKindId = 26108;
constexpr int kGotoKindId = 26109;
constexpr int kCloseId = 26113;
const char* const kConnectionsIconPath = ":/vorrel/icons/connections.svg";

// The window's layout: the list's corner, the gap the list keeps from the
// Close button when it is full, and the gap below its last row otherwise.
constexpr int kMargin = 10;
constexpr int kGapBelowRows = 2;
constexpr QSize kWindowSize(440, 260);
constexpr QSize kButtonSize(80, 26);

bool Holds(ObjectListBase* list, const ListElement* element) {
  if (!list) return false;
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext())
    if (e == element) return true;
  return false;
}

// The box's number as the user sees it: its position in the box list from 1.
int BoxNumber(DiagramModel* model, Box* box) {
  if (BoxList* boxes = model ? model->GetBoxList() : nullptr) boxes->RebuildIndex(0);
  return box->GetPosition() + 1;
}

}  // namespace

CONNECTIONS_DLG::CONNECTIONS_DLG(MessageTarget* owner)
    : ToolWindowDialog(owner), m_list(new CONNECTIONS_LIST_CTRL(this)), m_close(new QPushButton(this)) {
  setWindowTitle(LoadResourceString(kCaptionId));
  setWindowIcon(QIcon(QString::fromLatin1(kConnectionsIconPath)));
  setFixedSize(kWindowSize);
  m_close->setText(LoadResourceString(kCloseId));
  // Enter must not press it: the window stays open on Enter.
  m_close->setAutoDefault(false);
  m_close->setDefault(false);
  m_close->setGeometry(kWindowSize.width() - kMargin - kButtonSize.width(),
                       kWindowSize.height() - kMargin - kButtonSize.height(), kButtonSize.width(),
                       kButtonSize.height());
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  m_list->setGeometry(kMargin, kMargin, kWindowSize.width() - 2 * kMargin, m_close->y() - 2 * kMargin);
  m_list->SetNotifyTarget(this);
  SetUpColumns();
  // Back where the user left it; otherwise the dialog centres itself over
  // its owner when it shows.
  Rect stored;
  if (GetDialogRectMap().Lookup(DialogRectMap::kConnectionsWindow, stored)) move(stored.left, stored.top);
}

CONNECTIONS_DLG::~CONNECTIONS_DLG() { m_list->SetNotifyTarget(nullptr); }

void CONNECTIONS_DLG::SetUpColumns() {
  m_list->setHeaderLabels({LoadResourceString(kShowHeaderId), LoadResourceString(kTypeHeaderId),
                           LoadResourceString(kToBoxHeaderId), LoadResourceString(kTextHeaderId)});
  const int w = m_list->width();
  const int other = (w - w / 7) / 3 - 5;
  m_list->setColumnWidth(0, w / 7);
  for (int column = 1; column <= 3; ++column) m_list->setColumnWidth(column, other);
}

void CONNECTIONS_DLG::ShowConnectionsOf(DiagramObject* object) {
  m_list->DeleteAllRows();
  m_box = nullptr;
  m_model = nullptr;
  setWindowTitle(LoadResourceString(kCaptionId));
  m_lines.clear();
  if (object && object->GetKind() == kBoxKind && !object->IsHidden()) {
    m_box = static_cast<Box*>(object);
    m_model = m_box->GetModel();
    setWindowTitle(LoadResourceString(kCaptionOfBoxId).arg(BoxNumber(m_model, m_box)).arg(m_box->GetText()));
    FillRows();
    return;
  }
  m_list->SetEmptyText(LoadResourceString(kBoxNotSelectedId));
  FitListToRows();
}

void CONNECTIONS_DLG::FillRows() {
  m_lines.clear();
  m_ready = 0;
  if (m_model) {
    LineList* gotoLines = m_model->GetGotoLines();
    ListLines(m_model->GetConnectorLines(), m_box, false);
    ListLines(gotoLines, m_box, true);
    // The GOTO lines of branches that show no box of their own belong to
    // the decision.
    if (m_box->IsPlainBox()) {
      for (Box* child = m_box->FindFirstHiddenBranchChild(); child; child = child->FindNextHiddenBranchSibling())
        ListLines(gotoLines, child, true);
    }
  }
  m_ready = 1;
  if (m_lines.empty()) m_list->SetEmptyText(LoadResourceString(kNoConnectionsId));
  FitListToRows();
}

void CONNECTIONS_DLG::ListLines(LineList* list, Box* source, bool gotoList) {
  if (!list || !source) return;
  const QString kind = LoadResourceString(gotoList ? kGotoKindId : kAutomaticKindId);
  // Walked by links, not by the list's cursor, which the look-up of a
  // continuing line moves.
  for (ListElement* e = list->GetFirst(); e; e = e->GetNext()) {
    auto* line = static_cast<ConnectorLine*>(e);
    if (line->GetStartBox() != source) continue;
    Box* target = line->GetEndBox();
    if (!target) continue;
    const ConnectorLine* continuing = nullptr;
    if (target->IsHidden()) {
      // A line into a hidden box is shown as the line it runs on as.
      if (!line->IsShown()) continue;
      continuing = list->FindContinuingLine(line);
      if (!continuing || !continuing->GetEndBox()) continue;
      target = continuing->GetEndBox();
    }
    if (!target->IsVisible()) continue;
    // The flow of an expanded decision runs through its branches; its line
    // to the box after it is not one of its connections.
    if (!continuing && source->IsPlainBox() && source->IsExpanded() && target == source->FindChild(0)) continue;
    m_lines.push_back(line);
    m_list->AddRow(line->IsShown(), {QString(), kind, QString::number(BoxNumber(m_model, target)), line->GetText()});
  }
}

void CONNECTIONS_DLG::FitListToRows() {
  // In the list's own coordinates, which start at its outer corner.
  const int headerBottom = m_list->frameWidth() + m_list->header()->sizeHint().height();
  const int closeTop = m_list->mapFrom(this, m_close->geometry().topLeft()).y();
  int bottom = closeTop - kMargin;
  if (const int rows = m_list->GetRowCount(); rows > 0) {
    const QRect last = m_list->visualItemRect(m_list->topLevelItem(rows - 1));
    const int rowsBottom = headerBottom + last.y() + last.height();
    if (rowsBottom < closeTop) bottom = rowsBottom + kGapBelowRows;
  }
  m_list->setGeometry(kMargin, kMargin, m_list->width(), bottom);
}

bool CONNECTIONS_DLG::IsStillThere(const ConnectorLine* line) const {
  if (!m_model || !Holds(m_model->GetBoxList(), m_box)) return false;
  return Holds(m_model->GetConnectorLines(), line) || Holds(m_model->GetGotoLines(), line);
}

void CONNECTIONS_DLG::ToggleLine(int shown, int row) {
  if (m_ready != 1 || !m_box || m_lines.empty() || row < 0 || row >= static_cast<int>(m_lines.size())) return;
  ConnectorLine* line = m_lines[static_cast<std::size_t>(row)];
  if (!IsStillThere(line)) return;
  // The selection changes below may refill the window: what it needs is
  // kept here.
  Box* box = m_box;
  DiagramModel* model = m_model;
  ViewController* controller = box->GetViewController();
  if (!controller) return;
  Selection& selection = controller->GetSelection();
  Box* start = line->GetStartBox();
  LineList* gotoLines = model->GetGotoLines();
  // Lines that come from the script's indentation follow the "!" of their
  // start box; the others are the user's to show or hide one by one.
  const bool direct = line->IsGotoLine() || (gotoLines && gotoLines->FindByStartBox(start)) || !start ||
                      start->IsPlainBox() || start->IsTreeBox() || start->GetChildCount() > 1;
  if (direct) {
    selection.SelectObject(line, 0);
    controller->RecordUndo(kUndoLineProperty, 0, line->GetOwnerList(), 0, 0, 0, QString());
    line->SetShown(shown != 0);
  } else {
    controller->ToggleIncomingLineMarker(start);
  }
  // A refresh of the layer keeps its boxes, but the box must still be there
  // to be selected again.
  const bool boxRemains = Holds(model->GetBoxList(), box);
  if (boxRemains) selection.SelectObject(box, 0);
  if (ViewWindow* view = controller->GetViewWnd()) view->InvalidateRect(kWholeViewRect, true);
  ShowConnectionsOf(boxRemains ? box : nullptr);
}

LRESULT CONNECTIONS_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  if (id == kMsgCheckToggled) {
    ToggleLine(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
  }
  return ToolWindowDialog::OnMessage(id, wParam, lParam);
}

void CONNECTIONS_DLG::OnSelectionChanged(int, DiagramObject* current) { ShowConnectionsOf(current); }

void CONNECTIONS_DLG::showEvent(QShowEvent* event) {
  ToolWindowDialog::showEvent(event);
  FitListToRows();
  // From now on every move is remembered.
  m_keepPosition = 0;
}

void CONNECTIONS_DLG::moveEvent(QMoveEvent* event) {
  ToolWindowDialog::moveEvent(event);
  if (m_keepPosition) return;
  m_windowRect = GetWindowRect();
  GetDialogRectMap()[DialogRectMap::kConnectionsWindow] = m_windowRect;
}

void RegisterConnectionsWindow(WindowList& list) {
  list.RegisterFactory(kConnectionsWindow, [](MessageTarget* owner) { return new CONNECTIONS_DLG(owner); });
}

}  // namespace vorrel
