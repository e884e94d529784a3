#include "windows/data/data_view.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/window_messages.h"
#include "engine/util/help_topic.h"
#include "engine/util/search_state.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "windows/data/data_field_grid.h"
#include "windows/widgets/enter_dialog.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/screen_rect.h"

#include <QLineEdit>
#include <QResizeEvent>

namespace vorrel {

namespace {
// Rebuild forms of 0x81C.
constexpr WPARAM kRebuild = 0;
constexpr WPARAM kKeepWidths = 1;
// "All": Find and Replace's choice of every field.
constexpr int kAllFieldsText = 126;

QString FieldToSearch(const QString& field) { return field == LoadResourceString(kAllFieldsText) ? QString() : field; }
}  // namespace

DataView::DataView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  CreateGrid();
}

DataView::~DataView() { DetachMessages(); }

void DataView::CreateGrid() {
  if (m_grid) return;
  m_grid = new DataFieldGrid(this, this);
  m_grid->setObjectName(QStringLiteral("dataGrid"));
  m_grid->SetEditable(true);
  m_grid->SetDragAndDrop(true);
  m_grid->AutoSizeColumns();
  m_grid->show();
  connect(m_grid, &GridCtrl::CellClicked, this, [this](int row, int column) {
    if (row >= 0 && column >= 0) SelectBoxOfCell(row, column);
  });
  connect(m_grid, &GridCtrl::SelectionChangedAt, this, [this](int row, int column) {
    if (row < 0 || column < 0) return;
    m_grid->SetCurrentCell(row, column);
    UpdateEntryBar();
  });
  connect(m_grid, &GridCtrl::EditEnded, this, &DataView::OnGridEndEdit);
  connect(m_grid, &GridCtrl::HeaderClicked, this, [this](int, int) { m_grid->StoreColumnWidths(); });
  m_grid->installEventFilter(this);
}

bool DataView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_grid && event->type() == QEvent::FocusIn && m_controller)
    ReportCell(m_grid->GetCurrentRow(), m_grid->GetCurrentColumn());
  return QWidget::eventFilter(watched, event);
}

void DataView::CreateEntryBar() {
  if (m_entryBar) return;
  m_entryBar = new EnterDialog(this);
  // A strip inside the view, not a dialog of its own: showing it must not
  // take the focus or activate a window as a dialog's showing does.
  m_entryBar->QWidget::setVisible(true);
}

int DataView::GetEntryBarHeight() {
  if (!m_entryBar) return 0;
  m_entryBar->Place();
  return m_entryBar->height();
}

void DataView::SetController(ViewController* controller) {
  m_controller = controller;
  if (m_grid) m_grid->SetController(controller);
}

void DataView::SetUserNotice(UserNotice* notice) {
  m_notice = notice;
  m_grid->SetUserNotice(notice);
}

UserNotice* DataView::Notice() {
  if (m_notice) return m_notice;
  if (!m_boxes) m_boxes = std::make_unique<MessageBoxNotice>(this);
  return m_boxes.get();
}

DiagramModel* DataView::GetModel() const { return m_controller ? m_controller->GetModel() : nullptr; }

MessageTarget* DataView::GetOwnerFrame() const { return m_controller ? m_controller->GetFrame() : nullptr; }

bool DataView::HasFocus() const { return hasFocus() || (m_grid && m_grid->hasFocus()); }

void DataView::SetFocus() { m_grid->setFocus(); }

Rect DataView::GetScreenRect() const { return ScreenRectOf(*this); }

void DataView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_grid) m_grid->FitToParent(GetEntryBarHeight());
}

void DataView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The bar is made when the view first shows: a document window that never
  // shows its Data view keeps the focus handling of its other panes.
  CreateEntryBar();
  m_grid->FitToParent(GetEntryBarHeight());
}

// --- Messages.

LRESULT DataView::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgRefresh:
      OnRefresh(wParam);
      return 1;
    case kMsgPanelSelectionChanged:
      ShowSelectedBox();
      return 0;
    case kMsgRefreshBoxRow:
      m_grid->RefreshBoxRow(static_cast<int>(wParam));
      return 1;
    case kMsgGetColumnKind:
      if (lParam) *reinterpret_cast<int*>(lParam) = m_grid->GetColumnKind(static_cast<int>(wParam));
      return 1;
    case kMsgLayerSwitched:
      // The grid takes the focus; it still shows the previous layer until
      // the rebuild that follows, so nothing is written into the new one.
      m_grid->setFocus();
      return 1;
    case kMsgEnterCellText:
      OnEnterCellText(reinterpret_cast<const QString*>(lParam));
      return 1;
    case kMsgRestoreEntryBar:
      OnRestoreEntryBar(reinterpret_cast<const QString*>(lParam));
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kHelpTopicId);
      return 1;
    case kMsgCommand:
      return RunCommand(static_cast<CommandId>(wParam)) ? 1 : 0;
    default:
      return 0;
  }
}

void DataView::OnRefresh(WPARAM wParam) {
  if (wParam == kKeepWidths) {
    m_grid->Rebuild(1);
    return;
  }
  // A hidden view is rebuilt when it shows again.
  if (!isVisible() || !m_grid->Rebuild(0)) return;
  ShowSelectedBox();
  if (DiagramModel* model = GetModel()) model->GetDataFields().CheckFormulas(Notice());
  m_grid->RecalculateAll();
  m_grid->RefreshTotals();
  SendMessage(this, kMsgRestoreEntryBar, 0, 0);
}

void DataView::OnEnterCellText(const QString* text) {
  // The cell the bar showed, before the focus moves.
  const int row = m_grid->GetCurrentRow();
  const int column = m_grid->GetCurrentColumn();
  m_grid->setFocus();
  // Without a text the grid only takes the focus.
  if (!text) return;
  m_grid->SetCurrentCell(row, column);
  // Only a data cell of a box row takes a value.
  if (!m_grid->GetBoxOfRow(row) || column < DataFieldGrid::kFirstDataColumn || column >= m_grid->GetColumnCount() ||
      (m_grid->GetItemState(row, column) & GridCtrl::kStateReadOnly))
    return;
  m_grid->SetCellText(row, column, *text);
  OnGridEndEdit(row, column);
}

void DataView::OnRestoreEntryBar(const QString* text) {
  if (!isVisible() || !m_entryBar) return;
  if (!text) {
    UpdateEntryBar();
    return;
  }
  const int row = m_grid->GetCurrentRow();
  const int column = m_grid->GetCurrentColumn();
  m_entryBar->SetPrompt(m_grid->GetCellReference(row, column), *text);
}

// --- The grid and the diagram.

void DataView::ReportCell(int row, int column) {
  SendMessage(GetOwnerFrame(), kMsgStatusText, kStatusTextId,
              static_cast<LPARAM>((row & 0xFFFF) | (static_cast<unsigned>(column) << 16)));
}

void DataView::SelectBoxOfCell(int row, int column) {
  m_grid->SetCurrentCell(row, column);
  UpdateEntryBar();
  DiagramModel* model = GetModel();
  if (!model) return;
  for (Box* box : model->GetBoxList()->GetBoxes()) {
    if (!box->IsVisible() || box->GetId() != row) continue;
    m_controller->GetSelection().SelectObject(box, 0);
    break;
  }
  ReportCell(row, column);
}

void DataView::ShowSelectedBox() {
  if (!isVisible() || !m_controller) return;
  int row = 0;
  if (auto* box = dynamic_cast<Box*>(m_controller->GetSelection().GetCurrentObject())) {
    row = box->GetId();
    if (row >= 1 && row <= m_grid->GetBoxCount()) m_grid->SelectRow(row);
  }
  ReportCell(row, 0);
}

void DataView::OnGridEndEdit(int row, int column) {
  if (!m_controller) return;
  DiagramModel* model = GetModel();
  const int boxIndex = m_grid->GetBoxIndexOfRow(row);
  if (!model || boxIndex < 0) return;
  m_controller->RecordUndo(kUndoChangeBoxData, boxIndex, model->GetBoxList(), 0, 0,
                           DataFieldGrid::FieldIndexOfColumn(column), QString());
  m_grid->CommitCell(row, column);
  UpdateEntryBar();
  if (auto* box = dynamic_cast<Box*>(m_controller->GetSelection().GetCurrentObject())) {
    box->OnTextChanged();
    box->Invalidate(m_controller->GetViewWnd());
  }
  PostMessage(GetOwnerFrame(), kMsgSelectionChanged);
}

void DataView::SetReadOnly(bool readOnly) {
  if (IsReadOnly() == readOnly) return;
  m_readOnly = readOnly ? 1 : 0;
  // The cells take their editable states again, the widths kept; a
  // hidden view takes them when it shows.
  OnRefresh(kKeepWidths);
  OnRefresh(0);
}

void DataView::UpdateEntryBar() {
  if (!m_entryBar) return;
  QLineEdit* content = m_entryBar->GetContentEdit();
  content->setEnabled(true);
  const unsigned state = m_grid->GetCurrentCellState();
  if (state & (GridCtrl::kStateReadOnly | GridCtrl::kStateFixedRow)) content->setEnabled(false);
  if (m_grid->GetCurrentColumn() == 0) content->setEnabled(false);
  // Nothing can be typed where no box row is, as in a layer without boxes.
  if (!m_grid->GetBoxOfRow(m_grid->GetCurrentRow())) content->setEnabled(false);
  m_entryBar->update();
  const int row = m_grid->GetCurrentRow();
  const int column = m_grid->GetCurrentColumn();
  m_entryBar->SetPrompt(m_grid->GetCellReference(row, column), m_grid->GetCellEditText(row, column));
  m_entryBar->HideButtons();
}

// --- Find and Replace.

int DataView::FindNext(const QString& field) {
  return m_grid->FindNextInField(GetGridSearchState(), FieldToSearch(field));
}

int DataView::FindForReplace(const QString& field, FindHit& hit) {
  return m_grid->FindNextInFieldWithResult(GetGridSearchState(), FieldToSearch(field), hit);
}

void DataView::ReplaceCurrent() { m_grid->ReplaceCurrent(GetGridSearchState()); }

void DataView::ReplaceAll() { m_grid->ReplaceAll(GetGridSearchState()); }

void DataView::SelectCell(int row, int column) {
  m_grid->SelectCell(row, column);
  SelectBoxOfCell(row, column);
}

bool DataView::CanReceiveData() const { return m_grid->CanReceiveData(); }

bool DataView::IsGridReady() const { return GetModel() && m_grid->GetRowCount() > 0; }

// --- Field definitions.

void DataView::CommitFieldList(DataFieldList& working) {
  if (!m_controller) return;
  m_controller->RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
  m_controller->GetLayerList().UpdateDataFields(working);
  SendMessage(this, kMsgRefresh, kRebuild, 0);
  SendMessage(GetOwnerFrame(), kMsgSelectionChanged);
}

void DataView::AddTemplateFields(const DataFieldList& fields, int replace) {
  DiagramModel* model = GetModel();
  if (!model) return;
  bool first = true;
  // One step per template field: each commit starts from the layer's
  // fields as the previous one left them, so a field is never added
  // twice; replacing drops the layer's own fields with the first step.
  for (const DataField* f = fields.GetFirstField(); f; f = DataFieldList::GetNextField(f)) {
    DataFieldList working;
    if (!(first && replace == 1)) working.CopyFrom(model->GetDataFields());
    first = false;
    auto copy = std::make_unique<DataField>(*f);
    copy->SetMark(0);
    working.AddField(std::move(copy));
    working.NumberPositions();
    CommitFieldList(working);
  }
}

}  // namespace vorrel
