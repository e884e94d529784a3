/*
 * Edits the probability and group of each branch leaving the selected box. HandleSelection finds
 * the box's branch record and Fill copies it into m_rows, which edits, Balance and Equalize then
 * change while the grid only mirrors them. Nothing reaches the diagram until Apply, which builds
 * the record anew, checks that it still fits the rows and writes them back. The navigation buttons
 * apply first, then search the layer for another branching box and show it through the same path.
 */
#include "windows/analyzer/probabilities_dialog.h"

#include "engine/analyzer/branching_box_search.h"

#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_format.h"
#include "engine/model/box_list.h"
#include "engine/model/branch_record.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/line_list.h"
#include "engine/model/link_array.h"
#include "engine/model/selection.h"
#include "engine/platform/draw_text_format.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/message_box_notice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace vorrel {

namespace {
constexpr int kProbabilitiesTitleId = 93731;
constexpr int kProbabilitiesCaptionId = 95870;  // "Probabilities & Groups - From Box#%1, %2"
constexpr int kProbabilitiesPlainCaptionId = 95871;
constexpr int kNoBoxSelectedId = 95872;
constexpr int kNoConnectionsId = 95873;
constexpr int kOneConnectionId = 95874;
constexpr int kOnlyDigitsId = 95875;
constexpr int kProbabilityRangeId = 95876;
constexpr int kGroupRangeId = 95877;
constexpr int kBalanceCheckId = 95878;
constexpr int kSumGroupCheckId = 95879;
constexpr int kEditGroupBoxId = 95880;
constexpr int kEqualizeTextId = 95881;
constexpr int kPrevBoxTextId = 95882;
constexpr int kNextBoxTextId = 95883;
constexpr int kNextUnbalancedTextId = 95884;
constexpr int kProbabilitiesApplyId = 95885;
constexpr int kProbabilitiesCloseId = 95886;
// The five column headers have consecutive ids, so column col uses this id plus col.
constexpr int kFirstHeaderId = 95887;  // "To Box" ... "Group"
constexpr int kProbabilitiesColumnCount = 5;
constexpr int kMostPercent = 100;
constexpr int kMostGroup = 255;
// Percentages that add up to this or 100 count as balanced: three rows of
// 33 are accepted.
constexpr int kLeastBalancedSum = 99;
constexpr unsigned kProbabilityTextFormat = kDtLeft | kDtSingleLine | kDtEndEllipsis | kDtNoPrefix;
constexpr unsigned kProbabilityNumberFormat = kDtRight | kDtSingleLine | kDtEndEllipsis | kDtNoPrefix;

// The percentages and groups of every line and link of a layer: building
// a box's branches sets those that do not add up, which an Apply that
// writes nothing must take back.
class LayerPercentages {
 public:
  // Takes the snapshot on construction, so it must be made before the branch record is built. A
  // layer may lack any of these lists.
  explicit LayerPercentages(DiagramModel& layer) {
    for (LineList* list : {layer.GetConnectorLines(), layer.GetGotoLines()}) {
      if (!list) continue;
      for (ConnectorLine* l = list->FirstLine(); l; l = list->NextLine())
        m_lines.push_back({l, l->GetProbability(), l->GetProbabilityGroup()});
    }
    if (BoxList* boxes = layer.GetBoxList())
      for (LinkEntry& entry : boxes->GetLinkToEntries().Entries())
        m_links.push_back({&entry, entry.m_probability, entry.m_group});
  }
  // Writes through the stored pointers, so no line or link entry of the layer may be added or
  // removed between the snapshot and this call.
  void Restore() const {
    for (const auto& [line, probability, group] : m_lines) {
      line->SetProbability(probability);
      line->SetProbabilityGroup(group);
    }
    for (const auto& [entry, probability, group] : m_links) {
      entry->m_probability = probability;
      entry->m_group = group;
    }
  }

 private:
  std::vector<std::tuple<ConnectorLine*, int, int>> m_lines;
  std::vector<std::tuple<LinkEntry*, quint8, quint8>> m_links;
};

// The number the leading digits of a cell's text give, as C's atoi reads
// it: blanks and a sign first; no digits give 0; too many give the limit.
long long LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // "12a" gives 12, "-5" gives -5 and "33.7" gives 33. Capping after every digit keeps the next
  // multiplication far from overflowing.
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min<long long>(value * 10 + (text[i].unicode() - u'0'), INT_MAX);
  return negative ? -value : value;
}
}  // namespace

ProbabilitiesDialog::ProbabilitiesDialog(MessageTarget* owner, UserNotice* notice)
    : ToolWindowDialog(owner),
      m_grid(new GridCtrl),
      m_message(new QLabel),
      m_balance(new QCheckBox(LoadResourceString(kBalanceCheckId))),
      m_sumGroup(new QCheckBox(LoadResourceString(kSumGroupCheckId))),
      m_apply(AddButton(kProbabilitiesApplyId, 2169)),
      m_close(AddButton(kProbabilitiesCloseId, 2)),
      m_previous(AddButton(kPrevBoxTextId, 2211)),
      m_next(AddButton(kNextBoxTextId, 2212)),
      m_nextUnbalanced(AddButton(kNextUnbalancedTextId, 2461)),
      m_equalize(AddButton(kEqualizeTextId, 2463)),
      m_notice(notice) {
  // A notice passed in is used but not owned, so it must outlive the dialog. Without one the
  // dialog makes and owns a message box notice.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  setWindowTitle(LoadResourceString(kProbabilitiesTitleId));
  RememberPlace(kRectKey, true);
  m_balance->setChecked(true);
  m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_grid->SetEditable(true);

  auto* group = new QGroupBox(LoadResourceString(kEditGroupBoxId));
  auto* stack = new QStackedLayout(group);
  // Grid and message share the same space; HandleSelection and ShowMessageText hide one and show
  // the other.
  stack->setStackingMode(QStackedLayout::StackAll);
  stack->addWidget(m_grid);
  stack->addWidget(m_message);
  auto* checks = new QHBoxLayout;
  checks->addWidget(m_balance);
  checks->addWidget(m_sumGroup);
  checks->addStretch();
  auto* navigation = new QHBoxLayout;
  navigation->addWidget(m_equalize);
  navigation->addStretch();
  navigation->addWidget(m_previous);
  navigation->addWidget(m_next);
  navigation->addWidget(m_nextUnbalanced);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_apply);
  buttons->addWidget(m_close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(checks);
  layout->addWidget(group, 1);
  layout->addLayout(navigation);
  layout->addLayout(buttons);
  resize(560, 300);

  // Keeps the text from before the edit, so that OnCellEdited can put it back when the entry is
  // refused.
  connect(m_grid, &GridCtrl::EditBegun, this,
          [this](int row, int col) { m_savedText = m_grid->GetItemText(row, col); });
  connect(m_grid, &GridCtrl::EditEnded, this, &ProbabilitiesDialog::OnCellEdited);
  connect(m_apply, &QPushButton::clicked, this, &ProbabilitiesDialog::Apply);
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  connect(m_previous, &QPushButton::clicked, this, &ProbabilitiesDialog::GoToPreviousBox);
  connect(m_next, &QPushButton::clicked, this, &ProbabilitiesDialog::GoToNextBox);
  connect(m_nextUnbalanced, &QPushButton::clicked, this, &ProbabilitiesDialog::GoToNextUnbalancedBox);
  connect(m_equalize, &QPushButton::clicked, this, &ProbabilitiesDialog::Equalize);
  // clicked comes only from the user, unlike toggled, so the setChecked calls in HandleSelection
  // do not enable Apply.
  for (QCheckBox* check : {m_balance, m_sumGroup})
    connect(check, &QCheckBox::clicked, this, [this] { m_apply->setEnabled(true); });
  // Starts in the state for no selected box, with the message showing and the controls disabled.
  HandleSelection(0, nullptr);
}

ProbabilitiesDialog::~ProbabilitiesDialog() = default;

CZorbDoc* ProbabilitiesDialog::FindActiveDocument() const {
  CZorbDoc* document = nullptr;
  // The answer is written through the pointer while SendMessage waits, so a local variable is
  // enough; without an answer it stays null.
  SendMessage(ViewController::GetMainWindow(), kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  return document;
}

void ProbabilitiesDialog::OnTargetChanged() { HandleSelection(GetTarget() ? 1 : 0, GetTarget()); }

void ProbabilitiesDialog::OnSelectionChanged(int count, DiagramObject* current) { HandleSelection(count, current); }

// m_box is a plain pointer that may outlast its box, so Apply and FindBranchingBox ask this before
// using it.
bool ProbabilitiesDialog::IsLiveBox(const Box* box) const {
  return m_document && m_document->GetViewController().GetLayerList().HoldsBox(box);
}

void ProbabilitiesDialog::ShowMessageText(int textId) {
  m_message->setText(LoadResourceString(textId));
  m_grid->hide();
  m_message->show();
}

// Everything is first reset to the locked state, so each early return leaves a consistent window.
// Controls are then enabled only as far as the box allows.
void ProbabilitiesDialog::HandleSelection(int count, DiagramObject* current) {
  m_apply->setEnabled(false);
  m_document = FindActiveDocument();
  m_box = nullptr;
  m_rows.clear();
  for (QWidget* child : {static_cast<QWidget*>(m_balance), static_cast<QWidget*>(m_sumGroup),
                         static_cast<QWidget*>(m_previous), static_cast<QWidget*>(m_next),
                         static_cast<QWidget*>(m_nextUnbalanced), static_cast<QWidget*>(m_equalize)})
    child->setEnabled(false);
  setWindowTitle(LoadResourceString(kProbabilitiesPlainCaptionId));
  // The kind is checked before the cast, so other diagram objects count as no box.
  auto* box = current && current->GetKind() == kBoxKind ? static_cast<Box*>(current) : nullptr;
  if (!box || count >= 2 || !IsLiveBox(box)) {
    ShowMessageText(kNoBoxSelectedId);
    return;
  }
  // Set before the branches are counted, so that the navigation buttons can search onward from a
  // box with fewer than two connections.
  m_box = box;
  // Numbering the boxes again drops the layer's branch records: first.
  if (ObjectList* owner = box->GetOwnerList()) owner->RebuildIndex(0);
  BranchRecord* record = RecordOf(box);
  const int n = record ? record->GetCount() : 0;
  // Fewer than two branches leave nothing to divide, so only a message shows. m_rows stays empty
  // here.
  if (n < 2) {
    ShowMessageText(n == 0 ? kNoConnectionsId : kOneConnectionId);
    UpdateNavigationButtons();
    return;
  }
  // Positions count from 0 inside the model and from 1 on screen.
  setWindowTitle(LoadResourceString(kProbabilitiesCaptionId).arg(box->GetPosition() + 1).arg(box->GetTextWithoutPrefix()));
  m_balance->setEnabled(true);
  m_equalize->setEnabled(true);
  UpdateNavigationButtons();
  m_message->hide();
  m_grid->show();
  Fill(*record);
  // The check follows the box's stored flag and can be changed only for a plain box; for others it
  // stays off and disabled.
  m_sumGroup->setChecked(false);
  if (box->IsPlainBox()) {
    m_sumGroup->setEnabled(true);
    m_sumGroup->setChecked(box->GetFormat().Get(BoxFormat::Field::AnalyzerFlag) != 0);
  }
}

// Rebuilds the grid and appends one entry to m_rows per grid row, so that entry i always sits on
// grid row i + 1. The caller must have emptied m_rows.
void ProbabilitiesDialog::Fill(BranchRecord& record) {
  m_grid->DeleteAllItems();
  m_grid->SetGridSize(1, kProbabilitiesColumnCount);
  m_grid->SetFixedRowCount(1);
  QStringList headers;
  for (int col = 0; col < kProbabilitiesColumnCount; ++col) headers << LoadResourceString(kFirstHeaderId + col);
  for (int col = 0; col < headers.size(); ++col) m_grid->SetItemText(0, col, headers[col]);
  for (int i = 0; i < record.GetCount(); ++i) {
    Box* target = record.GetTarget(i);
    // A branch without a target gets no row, so a row's place can differ from its branch index in
    // the record.
    if (!target) continue;
    const int row = m_grid->GetRowCount();
    m_grid->SetRowCount(row + 1);
    m_grid->SetItem(row, kToBoxColumn, QString::number(target->GetPosition() + 1), kProbabilityNumberFormat);
    m_grid->SetItem(row, kLineTextColumn, record.GetLineText(i), kProbabilityTextFormat);
    m_grid->SetItem(row, kNextStepColumn, record.GetTargetText(i), kProbabilityTextFormat);
    for (int col : {kToBoxColumn, kLineTextColumn, kNextStepColumn})
      m_grid->SetItemState(row, col, m_grid->GetItemState(row, col) | GridCtrl::kStateReadOnly);
    m_rows.push_back({static_cast<double>(record.GetProbability(i)), record.GetGroup(i), false});
  }
  WriteRows();
  // Splits the visible width evenly, with at least 40 pixels per column: 560 pixels give 111 each.
  const int width = std::max(m_grid->viewport()->width() / kProbabilitiesColumnCount - 1, 40);
  for (int col = 0; col < kProbabilitiesColumnCount; ++col) m_grid->SetColumnWidth(col, width);
}

// Shows two decimals while m_rows keeps the full value, so a third of 100 appears as 33.33.
void ProbabilitiesDialog::WriteRows() {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    m_grid->SetItem(row, kProbabilityColumn, QString::number(m_rows[i].probability, 'f', 2), kProbabilityNumberFormat);
    m_grid->SetItem(row, kGroupColumn, QString::number(m_rows[i].group), kProbabilityNumberFormat);
  }
}

// Checks the new text, stores it in m_rows and lets WriteRows show the result. Edits in the other
// columns are ignored.
void ProbabilitiesDialog::OnCellEdited(int row, int col) {
  if (!m_box || (col != kProbabilityColumn && col != kGroupColumn)) return;
  const QString text = m_grid->GetItemText(row, col);
  const long long value = LeadingNumber(text);
  int refused = 0;
  // LeadingNumber also gives 0 for text without digits, so a zero passes only when written exactly
  // as "0".
  if (value == 0 && text != QStringLiteral("0"))
    refused = kOnlyDigitsId;
  else if (col == kProbabilityColumn && (value < 0 || value > kMostPercent))
    refused = kProbabilityRangeId;
  else if (col == kGroupColumn && (value < 0 || value > kMostGroup))
    refused = kGroupRangeId;
  if (refused) {
    m_notice->ShowMessage(LoadResourceString(refused));
    m_grid->SetItemText(row, col, m_savedText);
    return;
  }
  if (row < 1 || row > static_cast<int>(m_rows.size())) return;
  Row& edited = m_rows[static_cast<std::size_t>(row - 1)];
  if (col == kProbabilityColumn) {
    // An entry equal to the stored value is no change: the cell returns to its normal form, so
    // "50x" over 50 becomes 50.00, and Apply stays as it was.
    if (edited.probability == static_cast<double>(value)) {
      WriteRows();
      return;
    }
    edited.probability = static_cast<double>(value);
    if (m_balance->isChecked()) {
      // Only edits made with the balance check on fix a row, which protects it while later edits
      // spread the rest.
      edited.fixed = true;
      Balance(m_rows, row - 1);
    }
  } else {
    if (edited.group == static_cast<int>(value)) {
      WriteRows();
      return;
    }
    edited.group = static_cast<int>(value);
  }
  WriteRows();
  m_apply->setEnabled(true);
}

// Keeps the sum at 100 after an edit by spreading what is left over the rows not fixed. From four
// rows of 25, setting the first to 40 gives 40, 20, 20, 20; setting the second to 30 then gives
// 40, 30, 15, 15.
void ProbabilitiesDialog::Balance(std::vector<Row>& rows, int row) {
  const int count = static_cast<int>(rows.size());
  if (row < 0 || row >= count) return;
  // Computes the value for each loose row. With every row fixed, the rows other than the edited
  // one divide what it leaves; the lower bound of 1 avoids a division by zero for a single row.
  const auto share = [&rows, row, count] {
    double fixedSum = 0;
    int loose = 0;
    for (const Row& r : rows) {
      if (r.fixed) fixedSum += r.probability;
      else ++loose;
    }
    if (loose > 0) return (kMostPercent - fixedSum) / loose;
    return (kMostPercent - rows[static_cast<std::size_t>(row)].probability) / std::max(count - 1, 1);
  };
  // Continuing the example, setting the third row to 50 makes the fixed rows 120 and the share
  // -20. All are released and the other three get 50 / 3, about 16.67 each.
  double s = share();
  if (s < 0) {
    // The fixed rows exceed 100: they all give way, and the others share
    // what the edited row leaves, so that the rows add up to 100.
    for (Row& r : rows) r.fixed = false;
    s = (kMostPercent - rows[static_cast<std::size_t>(row)].probability) / std::max(count - 1, 1);
  }
  // With two rows at 70 and 30, both edited before, setting the second to 20 finds no loose row.
  // The first is released and becomes 80, while the edited one stays fixed.
  const bool allFixed = std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.fixed; });
  for (int i = 0; i < count; ++i) {
    if (i == row) continue;
    Row& r = rows[static_cast<std::size_t>(i)];
    if (allFixed) r.fixed = false;
    if (!r.fixed) r.probability = s;
  }
}

// Also forgets which rows were fixed, so the next edit spreads over all the others again. Three
// rows become 33.33 each.
void ProbabilitiesDialog::Equalize() {
  if (m_rows.size() < 2) return;
  for (Row& r : m_rows) {
    r.fixed = false;
    r.probability = static_cast<double>(kMostPercent) / static_cast<double>(m_rows.size());
  }
  WriteRows();
  m_apply->setEnabled(true);
}

// Returns the record the box already has, or builds those of its whole layer first. The result is
// null without a box, a layer or a box list, and callers must allow for that.
BranchRecord* ProbabilitiesDialog::RecordOf(Box* box) const {
  if (!box) return nullptr;
  if (BranchRecord* record = box->GetBranchRecord()) return record;
  DiagramModel* layer = box->GetModel();
  BoxList* boxes = layer ? layer->GetBoxList() : nullptr;
  if (!boxes) return nullptr;
  boxes->BuildBranchRecords(layer->GetStatements());
  return box->GetBranchRecord();
}

void ProbabilitiesDialog::Apply() {
  if (!m_box || !IsLiveBox(m_box)) return;
  // The lines as they are now: a box whose connections changed since it
  // was shown is left alone.
  const LayerPercentages before(*m_box->GetModel());
  // Built into a local record, so that the current connections can be compared with the rows
  // without replacing the record kept by the box.
  BranchRecord now;
  m_box->BuildBranchRecord(now);
  // Holds the branch indexes that have a target, in order, so that shown[k] belongs to m_rows[k]
  // just as Fill paired them.
  std::vector<int> shown;
  for (int i = 0; i < now.GetCount(); ++i)
    if (now.GetTarget(i)) shown.push_back(i);
  // The second test also turns away a record in which some branch has no target. The snapshot then
  // undoes whatever building the record changed.
  if (shown.size() != m_rows.size() || now.GetCount() != static_cast<int>(m_rows.size())) {
    before.Restore();
    return;
  }
  // The undo step must come before the flag and the percentages are written.
  if (m_document)
    m_document->GetViewController().RecordUndo(kUndoChangeProbability, -1, nullptr, 0, 0, -1, QString());
  if (m_box->IsPlainBox()) m_box->GetFormat().Set(BoxFormat::Field::AnalyzerFlag, m_sumGroup->isChecked() ? 1 : 0);
  int sum = 0;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    // Whole percentages are stored and fractions are cut: three rows of 33.33 become 33 each, and
    // their sum of 99 still counts as balanced.
    const int percent = static_cast<int>(std::trunc(m_rows[k].probability));
    now.SetProbability(shown[k], percent);
    now.SetGroup(shown[k], m_rows[k].group);
    sum += percent;
  }
  const int unbalanced = now.GetCount() >= 2 && (sum < kLeastBalancedSum || sum > kMostPercent) ? 1 : 0;
  // The layer's record keeps the mark for the search; one not built yet
  // computes its own when it is.
  BranchRecord* kept = m_box->GetBranchRecord();
  // The mark is set only on a kept record with the same number of branches.
  if (kept && kept->GetCount() == now.GetCount()) kept->SetInconsistent(unbalanced);
  m_apply->setEnabled(false);
  // The new mark can change whether an unbalanced box is found, so the buttons are checked again.
  UpdateNavigationButtons();
}

// Searches the current box's layer from that box on, and gives null when the box is gone or has no
// list to search.
Box* ProbabilitiesDialog::FindBranchingBox(bool forward, bool unbalancedOnly, bool wrap) const {
  if (!m_box || !IsLiveBox(m_box)) return nullptr;
  BoxList* boxes = m_box->GetModel() ? m_box->GetModel()->GetBoxList() : nullptr;
  if (!boxes) return nullptr;
  // Builds the layer's branch records when they are missing.
  RecordOf(m_box);
  // The namespace is needed because the member of the same name hides the free function.
  return vorrel::FindBranchingBox(*boxes, m_box, forward, unbalancedOnly, wrap);
}

// Runs each search just to see whether it finds something, with the same arguments as the matching
// GoTo method, so that an enabled button has a box to go to.
void ProbabilitiesDialog::UpdateNavigationButtons() {
  m_next->setEnabled(FindBranchingBox(true, false, false) != nullptr);
  m_previous->setEnabled(FindBranchingBox(false, false, false) != nullptr);
  m_nextUnbalanced->setEnabled(FindBranchingBox(true, true, true) != nullptr);
}

// Selects the box in the document and then loads it here directly. Without a box the current one
// stays and only the buttons are refreshed.
void ProbabilitiesDialog::SelectBox(Box* box) {
  if (!box) {
    UpdateNavigationButtons();
    return;
  }
  if (m_document) m_document->GetViewController().GetSelection().SelectObject(box, 0);
  HandleSelection(1, box);
}

void ProbabilitiesDialog::GoToPreviousBox() {
  // The rows must be written before the move, because HandleSelection empties them for the next
  // box.
  Apply();
  SelectBox(FindBranchingBox(false, false, false));
}

void ProbabilitiesDialog::GoToNextBox() {
  Apply();
  SelectBox(FindBranchingBox(true, false, false));
}

void ProbabilitiesDialog::GoToNextUnbalancedBox() {
  // Apply comes first for a second reason here: it renews the mark on the box being left, which
  // the search for unbalanced boxes depends on.
  Apply();
  SelectBox(FindBranchingBox(true, true, true));
}

void RegisterProbabilitiesWindow(WindowList& list) {
  // Registers only a way to make the dialog; none is created until the factory is called with an
  // owner.
  list.RegisterFactory(kProbabilitiesWindow, [](MessageTarget* owner) { return new ProbabilitiesDialog(owner); });
}

}  // namespace vorrel
