/*
 * Lists the selected box and everything that can follow it in a grid, and turns a double click on
 * a following row into a step. Refresh rebuilds the grid and m_boxes together, and
 * OnRowDoubleClicked relies on that shared row order to find the box or link behind a row.
 * Messages trigger either a full Refresh or only a change of column widths.
 */
#include "windows/analyzer/path_step_panel.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/number_format_list.h"
#include "engine/model/selection.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "windows/widgets/grid_ctrl.h"

#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kStepBoxTextTitleId = 93844;
constexpr int kThisStepTextId = 95863;
constexpr int kNextStepsTextId = 95864;
// The box text, then one column per data field.
constexpr int kStepTextColumn = 1;
constexpr int kStepFirstFieldColumn = 2;
// The diagram view follows the box's LINKTO reference k for this command
// plus k; the last one of the range opens the list of the further ones.
constexpr WPARAM kFirstFollowLinkCommand = 32925;
constexpr WPARAM kMoreLinksCommand = 32930;
constexpr unsigned kStepTextFormat = kDtLeft | kDtSingleLine | kDtEndEllipsis | kDtNoPrefix;
constexpr unsigned kStepValueFormat = kDtRight | kDtSingleLine | kDtEndEllipsis | kDtNoPrefix;

// A panel without a controller has no layer, and its callers then work without data field columns.
DiagramModel* CurrentLayerOf(const ViewController* controller) {
  return controller ? controller->GetModel() : nullptr;
}
}  // namespace

PathStepPanel::PathStepPanel(QWidget* parent) : QWidget(parent), m_grid(new GridCtrl(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_grid);
  m_grid->SetFixedRowCount(1);
  m_grid->SetFixedColumnCount(1);
  connect(m_grid, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { OnRowDoubleClicked(index.row()); });
}

PathStepPanel::~PathStepPanel() { DetachMessages(); }

int PathStepPanel::DefaultColumnWidth() const { return fontMetrics().averageCharWidth() * 12; }

// Shrinks the grid to its header row and sets one column for the row caption, one for the box text
// and one per data field of the current layer. Refresh adds the other rows afterwards.
void PathStepPanel::RebuildColumns() {
  QStringList headers{QStringLiteral(" "), LoadResourceString(kStepBoxTextTitleId)};
  if (const DiagramModel* layer = CurrentLayerOf(m_controller)) {
    QStringList names;
    layer->GetDataFields().GetNames(names);
    headers << names;
  }
  m_grid->DeleteAllItems();
  m_grid->SetGridSize(1, static_cast<int>(headers.size()));
  m_grid->SetFixedRowCount(1);
  m_grid->SetFixedColumnCount(1);
  for (int col = 0; col < headers.size(); ++col) m_grid->SetItemText(0, col, headers[col]);
}

void PathStepPanel::Refresh() {
  m_grid->BeginBulkUpdate();
  RebuildColumns();
  m_boxes.clear();
  // A selected object that is not a box gives null here, which leaves only the header row.
  auto* box = m_controller ? dynamic_cast<Box*>(m_controller->GetSelection().GetCurrentObject()) : nullptr;
  QStringList links;
  if (box) {
    // The order matters: the selected box is entry 0 and lands on row 1, its targets follow from
    // row 2.
    m_boxes.push_back(box);
    for (Box* target : box->GetConnectorTargets()) m_boxes.push_back(target);
    const DiagramModel* layer = box->GetModel();
    if (BoxList* list = layer ? layer->GetBoxList() : nullptr)
      list->GetLinkToEntries().GetLabelsFor(box->GetPosition(), links);
  }
  const int boxCount = static_cast<int>(m_boxes.size());
  // Header, boxes, then links: a box with two targets and three links needs 1 + 3 + 3 = 7 rows,
  // with the targets on rows 2 and 3 and the links on rows 4 to 6.
  m_grid->SetRowCount(1 + boxCount + static_cast<int>(links.size()));
  if (box) m_grid->SetItemText(1, 0, LoadResourceString(kThisStepTextId));
  // Row 2 exists only when there is at least one target or link, and the caption goes on the first
  // of them.
  if (boxCount > 1 || !links.isEmpty()) m_grid->SetItemText(2, 0, LoadResourceString(kNextStepsTextId));
  const DiagramModel* layer = CurrentLayerOf(m_controller);
  const NumberFormatList formats(0);
  for (int i = 0; i < boxCount; ++i) {
    const Box* each = m_boxes[static_cast<std::size_t>(i)];
    const int row = 1 + i;
    QString text = each->GetText();
    // The pair is replaced first, so that a Windows line break becomes one blank and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    m_grid->SetItem(row, kStepTextColumn, text, kStepTextFormat);
    const DataValueList& values = each->GetDataValues();
    int index = 0;
    // Fields and values are walked in step, and the shorter of the two ends the row.
    for (const DataField* f = layer ? layer->GetDataFields().GetFirstField() : nullptr;
         f && index < values.GetCount(); f = DataFieldList::GetNextField(f), ++index) {
      const DataValue& value = values.GetAt(index);
      m_grid->SetItem(row, kStepFirstFieldColumn + index,
                      formats.FormatValueOrText(f->GetFormatKind(), value.GetNumber(), value.GetText()), kStepValueFormat);
    }
  }
  for (int k = 0; k < links.size(); ++k) m_grid->SetItem(1 + boxCount + k, kStepTextColumn, links[k], kStepTextFormat);
  // Adds the read-only bit to every cell below the header while keeping the state bits already
  // there.
  for (int row = 1; row < m_grid->GetRowCount(); ++row)
    for (int col = 0; col < m_grid->GetColumnCount(); ++col)
      m_grid->SetItemState(row, col, m_grid->GetItemState(row, col) | GridCtrl::kStateReadOnly);
  m_grid->EndBulkUpdate();
  m_grid->AutoSizeColumns();
  // Runs after the automatic sizing, so that columns of hidden fields end at width 0 whatever
  // width they were just given.
  AdjustFieldColumns();
}

void PathStepPanel::AdjustFieldColumns() {
  const DiagramModel* layer = CurrentLayerOf(m_controller);
  if (!layer) return;
  int column = kStepFirstFieldColumn;
  for (const DataField* f = layer->GetDataFields().GetFirstField(); f && column < m_grid->GetColumnCount();
       f = DataFieldList::GetNextField(f), ++column) {
    // A visible field gets the default width only when its column stands at 0; any other width is
    // kept.
    if (!f->IsVisible())
      m_grid->SetColumnWidth(column, 0);
    else if (m_grid->GetColumnWidth(column) == 0)
      m_grid->SetColumnWidth(column, DefaultColumnWidth());
  }
  m_grid->viewport()->update();
}

void PathStepPanel::OnRowDoubleClicked(int row) {
  const int boxCount = static_cast<int>(m_boxes.size());
  // Row 0 is the header and row 1 the selected box itself, so neither leads anywhere.
  if (!m_controller || row < 2 || row >= m_grid->GetRowCount()) return;
  if (row <= boxCount) {
    m_controller->AddBoxToPath(m_boxes[static_cast<std::size_t>(row - 1)], 1);
    return;
  }
  // With three boxes, row 4 is link 0 and sends 32925. Link 5 and all later ones send 32930, the
  // command for the list of further links.
  const WPARAM link = static_cast<WPARAM>(row - 1 - boxCount);
  PostMessage(dynamic_cast<MessageTarget*>(m_controller->GetViewWnd()), kMsgCommand,
              std::min(kFirstFollowLinkCommand + link, kMoreLinksCommand));
}

LRESULT PathStepPanel::OnMessage(MessageId id, WPARAM, LPARAM) {
  switch (id) {
    // DiagramPathPlayer sends this same message to the analyzer view after each step it shows.
    case kMsgPathRecordingEnded:
      Refresh();
      break;
    case kMsgDataFieldVisibility:
      AdjustFieldColumns();
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace vorrel
