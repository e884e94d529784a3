/*
 * Shows the selected box's stored values above trial values that can be edited, and writes the
 * trials into the document on Apply. Target and selection changes both end in HandleSelection,
 * which sets m_document and m_box and refills the grids. The trial numbers live in the layer's
 * BoxList, not in the grid: OnVariationEdited stores them there and FillVariation reads them back.
 * Texts that are no value stay in the grid, with their columns in m_invalid, and hold Apply back.
 * A box can be deleted while m_box still points to it, so the handlers ask IsLiveBox before
 * reading through the pointer.
 */
#include "windows/analyzer/what_if_dialog.h"

#include "engine/analyzer/analyzer_base.h"
#include "engine/analyzer/analyzer_idle.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/analysis_path.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value.h"
#include "engine/model/data_value_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/number_format_list.h"
#include "engine/model/selection.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/view/undo_step.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"
#include "windows/widgets/grid_ctrl.h"
#include "windows/widgets/message_box_notice.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace vorrel {

namespace {
constexpr int kWhatIfTitleId = 93732;
constexpr int kWhatIfBoxTextId = 93844;
constexpr int kOriginalDataId = 95900;
constexpr int kVariationId = 95901;
constexpr int kWhatIfApplyId = 95902;  // then the tool tip
constexpr int kWhatIfPreviousId = 95904;
constexpr int kWhatIfNextId = 95906;
constexpr int kWhatIfRestoreId = 95908;
constexpr int kWhatIfRecalculateId = 95910;
constexpr int kWhatIfRestoreAllId = 95912;
constexpr int kWhatIfCloseId = 95914;
constexpr int kWhatIfInvalidId = 95915;
constexpr int kWhatIfInvalidCellsId = 95916;
// The colour of a Variation cell whose text is no value of its field.
const QColor kInvalidCellColour(255, 200, 200);

// Adds the flag to the state the cell already has, so its other state bits survive.
void MakeReadOnly(GridCtrl& grid, int row, int col) {
  grid.SetItemState(row, col, grid.GetItemState(row, col) | GridCtrl::kStateReadOnly);
}
}  // namespace

WhatIfDialog::WhatIfDialog(MessageTarget* owner, UserNotice* notice)
    : ToolWindowDialog(owner),
      m_original(new GridCtrl),
      m_variation(new GridCtrl),
      m_invalidText(new QLabel(LoadResourceString(kWhatIfInvalidId))),
      m_apply(AddButton(kWhatIfApplyId, 2169)),
      m_previous(AddButton(kWhatIfPreviousId, 2211)),
      m_next(AddButton(kWhatIfNextId, 2212)),
      m_restore(AddButton(kWhatIfRestoreId, 2410)),
      m_recalculate(AddButton(kWhatIfRecalculateId, 2482)),
      m_restoreAll(AddButton(kWhatIfRestoreAllId, 2484)),
      m_close(AddButton(kWhatIfCloseId, 2)),
      m_notice(notice) {
  // As m_notice is a plain pointer, a notice passed in has to live as long as the window.
  if (!m_notice) {
    m_ownNotice = std::make_unique<MessageBoxNotice>(this);
    m_notice = m_ownNotice.get();
  }
  setWindowTitle(LoadResourceString(kWhatIfTitleId));
  // Each button's tool tip is the string after its caption.
  for (const auto& [button, textId] : {std::pair{m_apply, kWhatIfApplyId}, std::pair{m_previous, kWhatIfPreviousId},
                                       std::pair{m_next, kWhatIfNextId}, std::pair{m_restore, kWhatIfRestoreId},
                                       std::pair{m_recalculate, kWhatIfRecalculateId},
                                       std::pair{m_restoreAll, kWhatIfRestoreAllId}})
    button->setToolTip(LoadResourceString(textId + 1));
  RememberPlace(kRectKey);
  // Opens the grid as a whole; FillVariation then locks and unlocks its single cells.
  m_variation->SetEditable(true);
  m_invalidText->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(LoadResourceString(kOriginalDataId)));
  layout->addWidget(m_original);
  layout->addWidget(new QLabel(LoadResourceString(kVariationId)));
  layout->addWidget(m_variation);
  layout->addWidget(m_invalidText);
  auto* buttons = new QGridLayout;
  buttons->addWidget(m_previous, 0, 0);
  buttons->addWidget(m_next, 0, 1);
  buttons->addWidget(m_restore, 0, 2);
  buttons->addWidget(m_restoreAll, 0, 3);
  buttons->addWidget(m_recalculate, 1, 0);
  buttons->addWidget(m_apply, 1, 2);
  buttons->addWidget(m_close, 1, 3);
  layout->addLayout(buttons);
  resize(560, 260);

  connect(m_variation, &GridCtrl::EditEnded, this, &WhatIfDialog::OnVariationEdited);
  connect(m_apply, &QPushButton::clicked, this, &WhatIfDialog::Apply);
  connect(m_previous, &QPushButton::clicked, this, &WhatIfDialog::GoToPreviousBox);
  connect(m_next, &QPushButton::clicked, this, &WhatIfDialog::GoToNextBox);
  connect(m_restore, &QPushButton::clicked, this, &WhatIfDialog::Restore);
  connect(m_recalculate, &QPushButton::clicked, this, &WhatIfDialog::Recalculate);
  connect(m_restoreAll, &QPushButton::clicked, this, &WhatIfDialog::RestoreAll);
  // Goes through closeEvent, so the button drops unapplied values just as the window frame's close
  // does.
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  // Brings the window into its state without a box: headers, no values, controls off. Being called
  // from the constructor, it reaches this class's FindActiveDocument and not an override in a
  // derived class.
  HandleSelection(nullptr);
}

WhatIfDialog::~WhatIfDialog() = default;

// The answer comes back through the address passed in lParam, before SendMessage returns; the
// pointer stays null when nobody fills it in.
CZorbDoc* WhatIfDialog::FindActiveDocument() const {
  CZorbDoc* document = nullptr;
  SendMessage(ViewController::GetMainWindow(), kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  return document;
}

void WhatIfDialog::OnTargetChanged() { HandleSelection(GetTarget()); }

void WhatIfDialog::OnSelectionChanged(int, DiagramObject* current) { HandleSelection(current); }

// False without a document. It searches the shown document's layers, so m_document has to be up to
// date before it is asked.
bool WhatIfDialog::IsLiveBox(const Box* box) const {
  return m_document && m_document->GetViewController().GetLayerList().HoldsBox(box);
}

// Asked anew on each selection change, as the analyzer can be switched off or start a run while
// the window is open.
bool WhatIfDialog::IsAvailable() const {
  return m_document && m_document->GetViewController().GetAnalyzerMode() != 0 && AnalyzerIdle() == 1;
}

// Close is left out on purpose of both lists: it has to work while the rest is disabled.
void WhatIfDialog::SetControlsEnabled(bool enabled) {
  for (QWidget* child : {m_original, m_variation})
    child->setEnabled(enabled);
  for (QPushButton* button : {m_apply, m_previous, m_next, m_restore, m_recalculate, m_restoreAll})
    button->setEnabled(enabled);
}

// When this is false the grids keep their headers and the value row stays empty.
bool WhatIfDialog::ShowsValues() const {
  if (!m_box || !m_document) return false;
  return m_document->GetViewController().GetLayerList().GetAnalysisData().GetCurrentGroupKind() !=
         AnalysisPath::kSimulationKind;
}

void WhatIfDialog::HandleSelection(DiagramObject* current) {
  // Comes first because IsLiveBox below searches this document.
  m_document = FindActiveDocument();
  // The kind is tested before the cast; no object, or one that is not a box, gives null.
  auto* box = current && current->GetKind() == kBoxKind ? static_cast<Box*>(current) : nullptr;
  m_box = IsLiveBox(box) ? box : nullptr;
  // The marks are column numbers of the box shown before and mean nothing for the next one.
  m_invalid.clear();
  m_invalidText->hide();
  // Runs even without a box, so that the values of the previous one do not stay in the disabled
  // grids.
  RebuildGrids();
  if (!m_box || !IsAvailable()) {
    SetControlsEnabled(false);
    return;
  }
  FillOriginal();
  FillVariation();
  // Switches everything on; the two lines after it then narrow that down. The step buttons depend
  // on there being a neighbour, and Apply waits for an edit that changes a number.
  SetControlsEnabled(true);
  UpdateNavigationButtons();
  m_apply->setEnabled(false);
}

// Gives both grids the same shape: row 0 holds the headers and row 1 the values, column 0 the
// box's text and column 1 + i the field i. A layer with three fields gives four columns; without a
// box the text column is left alone.
void WhatIfDialog::RebuildGrids() {
  QStringList headers{LoadResourceString(kWhatIfBoxTextId)};
  if (const DiagramModel* layer = m_box ? m_box->GetModel() : nullptr) {
    QStringList names;
    layer->GetDataFields().GetNames(names);
    headers << names;
  }
  for (GridCtrl* grid : {m_original, m_variation}) {
    grid->DeleteAllItems();
    grid->SetGridSize(2, static_cast<int>(headers.size()));
    grid->SetFixedRowCount(1);
    for (int col = 0; col < headers.size(); ++col) grid->SetItemText(0, col, headers[col]);
  }
}

// Needs the grid shape RebuildGrids made. Fields and values are walked in step, the value at i
// belonging to the i-th field, and the loop ends with the shorter of the two.
void WhatIfDialog::FillOriginal() {
  if (!ShowsValues()) return;
  const NumberFormatList formats(0);
  m_original->SetItemText(1, 0, m_box->GetTextWithoutPrefix());
  const DataValueList& values = m_box->GetDataValues();
  int i = 0;
  for (const DataField* f = m_box->GetModel()->GetDataFields().GetFirstField(); f && i < values.GetCount();
       f = DataFieldList::GetNextField(f), ++i) {
    const DataValue& value = values.GetAt(i);
    m_original->SetItemText(1, 1 + i, formats.FormatValueOrText(f->GetFormatKind(), value.GetNumber(), value.GetText()));
  }
  for (int col = 0; col < m_original->GetColumnCount(); ++col) MakeReadOnly(*m_original, 1, col);
}

// Blanks and locks the whole row first and unlocks cells one by one at the end, so each early
// return leaves a row that cannot be edited.
void WhatIfDialog::FillVariation() {
  for (int col = 0; col < m_variation->GetColumnCount(); ++col) {
    m_variation->SetItemText(1, col, QString());
    MakeReadOnly(*m_variation, 1, col);
  }
  if (!ShowsValues()) return;
  const DataValueList& values = m_box->GetDataValues();
  const std::vector<double>* variations = m_box->GetModel()->GetBoxList()->GetVariations(m_box);
  // Trial numbers are matched to columns by position alone. When their count differs from that of
  // the box's values no column could be trusted, so the row stays blank.
  if (!variations || static_cast<int>(variations->size()) != values.GetCount()) return;
  const NumberFormatList formats(0);
  m_variation->SetItemText(1, 0, m_box->GetTextWithoutPrefix());
  int i = 0;
  for (const DataField* f = m_box->GetModel()->GetDataFields().GetFirstField(); f && i < values.GetCount();
       f = DataFieldList::GetNextField(f), ++i) {
    const int col = 1 + i;
    // The value's own text stands only for its own number: a tried number
    // shows itself.
    const double tried = (*variations)[static_cast<std::size_t>(i)];
    const DataValue& value = values.GetAt(i);
    m_variation->SetItemText(
        1, col, formats.FormatValueOrText(f->GetFormatKind(), tried, tried == value.GetNumber() ? value.GetText() : QString()));
    // Calculated fields follow the others.
    const unsigned state = m_variation->GetItemState(1, col) & ~GridCtrl::kStateReadOnly;
    // A calculated cell stays locked because OnVariationEdited would overwrite a number typed
    // there with the formula's result.
    m_variation->SetItemState(1, col, f->HasFormula() ? state | GridCtrl::kStateReadOnly : state);
  }
}

// Takes one edited cell through to the model: checks the text, stores the number, recomputes the
// calculated fields and shows the row again from what was stored.
void WhatIfDialog::OnVariationEdited(int row, int col) {
  // Row 0 is the header and column 0 the box's text; neither holds a trial value.
  if (!m_box || !IsLiveBox(m_box) || row != 1 || col < 1) return;
  BoxList* boxes = m_box->GetModel()->GetBoxList();
  const std::vector<double>* stored = boxes->GetVariations(m_box);
  const DataField* field = m_box->GetModel()->GetDataFields().GetFirstField();
  // Column 1 is the first field, so column 3 takes two steps along the list.
  for (int i = 1; i < col && field; ++i) field = DataFieldList::GetNextField(field);
  if (!stored || !field || col - 1 >= static_cast<int>(stored->size())) return;
  const QString text = m_variation->GetItemText(row, col);
  const NumberFormatList formats(0);
  const int kind = field->GetFormatKind();
  // A text that is no value of the field is kept as typed and marked, so
  // that the user sees what to mend; Apply waits for it.
  if (!formats.IsValueText(kind, text)) {
    // The stored number is left as it was, so the calculated fields still rest on the last valid
    // entry.
    m_invalid.insert(col);
    m_variation->SetItemBackground(row, col, kInvalidCellColour);
    m_invalidText->show();
    return;
  }
  if (m_invalid.erase(col) > 0) m_variation->SetItemBackground(row, col, QColor());
  m_invalidText->setVisible(!m_invalid.empty());
  // Works on a copy, so the BoxList gets the new number and the results that follow from it in one
  // call.
  std::vector<double> values = *stored;
  const double old = values[static_cast<std::size_t>(col - 1)];
  const double parsed = formats.ParseValue(kind, text);
  values[static_cast<std::size_t>(col - 1)] = parsed;
  QList<double> numbers(values.begin(), values.end());
  int i = 0;
  for (const DataField* f = m_box->GetModel()->GetDataFields().GetFirstField(); f && i < numbers.size();
       f = DataFieldList::GetNextField(f), ++i) {
    if (!f->HasFormula()) continue;
    // Each result goes back into the list before the next formula runs, so later formulas build on
    // earlier ones. If the second field is three times the first and the third is the second plus
    // one, changing the first from 2 to 4 gives 12 and then 13.
    numbers[i] = f->EvaluateWithValues(numbers);
    // Both containers must stay equal: the formulas read the QList, SetVariations takes the
    // vector.
    values[static_cast<std::size_t>(i)] = numbers[i];
  }
  boxes->SetVariations(m_box, values);
  // The invalid cells keep their texts while the others are shown again.
  std::map<int, QString> kept;
  // Has to be read before FillVariation, which blanks the row. That method sets no background, so
  // the colour marks need no such care.
  for (int c : m_invalid) kept[c] = m_variation->GetItemText(row, c);
  FillVariation();
  for (const auto& [c, t] : kept) m_variation->SetItemText(row, c, t);
  // Compares numbers, not texts: typing the same value in another notation does not switch Apply
  // on.
  if (parsed != old) {
    m_changed = true;
    m_apply->setEnabled(true);
  }
}

// Makes the shown box's trial numbers equal to its own again; the trials of other boxes are left
// alone.
void WhatIfDialog::Restore() {
  if (!m_box || !IsLiveBox(m_box)) return;
  QList<double> numbers;
  m_box->GetDataValues().GetNumbers(numbers);
  m_box->GetModel()->GetBoxList()->SetVariations(m_box, std::vector<double>(numbers.begin(), numbers.end()));
  m_invalid.clear();
  m_invalidText->hide();
  RebuildGrids();
  FillOriginal();
  FillVariation();
  TellAnalyzer(kMsgTotalsRefresh, 0);
}

// Also runs when the window closes, when the document or the box may be gone; without a live box
// the grids are left as they are.
void WhatIfDialog::RestoreAll() {
  if (!m_document) return;
  // Must come before the refill below, so that the grids show the numbers this leaves behind.
  m_document->GetViewController().GetLayerList().RebuildAllBoxTables();
  m_invalid.clear();
  m_invalidText->hide();
  if (m_box && IsLiveBox(m_box)) {
    RebuildGrids();
    FillOriginal();
    FillVariation();
  }
  TellAnalyzer(kMsgTotalsRefresh, 1);
}

// Has nothing to store: each valid edit has already put its number into the BoxList.
void WhatIfDialog::Recalculate() { TellAnalyzer(kMsgTotalsRefresh, 0); }

// Writes the trials of the layers' boxes, not just those of the shown one, and then brings grids
// and analyzer up to date.
void WhatIfDialog::Apply() {
  if (!m_box || !m_document) return;
  // Applying now would silently use the last valid number in place of the text the user still
  // sees.
  if (!m_invalid.empty()) {
    m_notice->ShowMessage(LoadResourceString(kWhatIfInvalidCellsId));
    return;
  }
  if (m_changed) {
    ViewController& controller = m_document->GetViewController();
    LayerList& layers = controller.GetLayerList();
    // The undo step keeps the current layer's values.
    controller.RecordUndo(kUndoChangeDataField, -1, nullptr, 0, 0, -1, QString());
    // Belongs between its neighbours: the undo step before it must record the old values, and
    // RecalculateAll after it needs the new ones.
    layers.ApplyVariations();
    layers.GetAnalysisData().RecalculateAll();
    m_document->SetModifiedFlag(true);
    // The box's own values have changed too, so both grids are filled again, not just the
    // variation.
    if (IsLiveBox(m_box)) {
      RebuildGrids();
      FillOriginal();
      FillVariation();
    }
    TellAnalyzer(kMsgPathStepShown, 0);
    TellAnalyzer(kMsgTotalsRefresh, 1);
  }
  m_changed = false;
  m_apply->setEnabled(false);
  if (AnalyzerBase* analyzer = m_document->GetViewController().GetAnalyzerView()) analyzer->InvalidateView();
}

// The neighbour comes from the current path when that has steps, otherwise from the order of the
// boxes in the layer. With boxes 1, 2, 3 and a path 1, 3, forward from 1 is 3; without a path it
// is 2. The live check also vouches for m_document, which is used without a test of its own.
Box* WhatIfDialog::StepFrom(bool forward) const {
  if (!m_box || !IsLiveBox(m_box)) return nullptr;
  const AnalysisPath* path = m_document->GetViewController().GetLayerList().GetAnalysisData().GetCurrentPath();
  if (path && path->GetStepCount() > 0) return forward ? path->GetNextStep(m_box) : path->GetPreviousStep(m_box);
  return static_cast<Box*>(forward ? m_box->GetNext() : m_box->GetPrev());
}

// Asks the same method the buttons use, so a button is on exactly when it has a box to go to.
void WhatIfDialog::UpdateNavigationButtons() {
  m_next->setEnabled(StepFrom(true) != nullptr);
  m_previous->setEnabled(StepFrom(false) != nullptr);
}

void WhatIfDialog::SelectBox(Box* box) {
  if (!box || !m_document) return;
  ViewController& controller = m_document->GetViewController();
  controller.GetSelection().SelectObject(box, 0);
  // The view window is passed as another type; if it takes no messages, the scrolling is left out
  // and the selection still changes.
  if (auto* view = dynamic_cast<MessageTarget*>(controller.GetViewWnd()))
    SendMessage(view, kMsgScrollToObject, 0, reinterpret_cast<LPARAM>(box));
  // Called directly, so the grids do not depend on a selection message coming back to this window.
  HandleSelection(box);
}

void WhatIfDialog::GoToPreviousBox() { SelectBox(StepFrom(false)); }

void WhatIfDialog::GoToNextBox() { SelectBox(StepFrom(true)); }

void WhatIfDialog::TellAnalyzer(unsigned id, unsigned wParam) const {
  if (m_document) SendMessage(m_document->GetViewController().GetAnalyzerView(), id, wParam);
}

void WhatIfDialog::closeEvent(QCloseEvent* event) {
  // What was not applied goes with the window.
  RestoreAll();
  ToolWindowDialog::closeEvent(event);
}

void RegisterWhatIfWindow(WindowList& list) {
  // Passes no notice, so a window made by the factory uses its own message box.
  list.RegisterFactory(kWhatIfWindow, [](MessageTarget* owner) { return new WhatIfDialog(owner); });
}

}  // namespace vorrel
