/*
 * Lets the user collect start boxes and end boxes in two lists that are a working copy of the
 * pairs kept in the document's analysis data. A change of target or selection goes through
 * HandleSelection, which reloads the copy when the document changed or the window was unavailable
 * in between. Add and Remove touch only the copy, and Apply writes it back as box and layer
 * positions. Row n of a list widget and element n of its box vector are the same entry, so both
 * must change together.
 */
#include "windows/analyzer/start_end_boxes_dialog.h"

#include "engine/analyzer/analyzer_idle.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/analysis_data.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/object_list.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace vorrel {

namespace {
constexpr int kStartEndTitleId = 93730;
constexpr int kStartBoxesLabelId = 93820;  // then "End Boxes"
constexpr int kAddToListTextId = 93822;
constexpr int kRemoveTextId = 93823;
constexpr int kStartEndApplyTextId = 93824;
constexpr int kStartEndCloseTextId = 93825;
constexpr int kStartEndEntryTextId = 93826;  // "%1 : %2"

QPushButton* StartEndButton(int textId) {
  auto* button = new QPushButton(LoadResourceString(textId));
  // Enter presses nothing in this window.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}
}  // namespace

StartEndBoxesDialog::StartEndBoxesDialog(MessageTarget* owner)
    : ToolWindowDialog(owner),
      m_apply(StartEndButton(kStartEndApplyTextId)),
      m_close(StartEndButton(kStartEndCloseTextId)) {
  setWindowTitle(LoadResourceString(kStartEndTitleId));
  RememberPlace(kRectKey, true);
  auto* layout = new QGridLayout(this);
  // The list's number serves as array index, grid column and offset from the first label id, so
  // the start list takes text 93820 and the end list 93821.
  for (int list : {kStartList, kEndList}) {
    const auto i = static_cast<std::size_t>(list);
    m_lists[i] = new QListWidget;
    m_add[i] = StartEndButton(kAddToListTextId);
    m_remove[i] = StartEndButton(kRemoveTextId);
    layout->addWidget(new QLabel(LoadResourceString(kStartBoxesLabelId + list)), 0, list);
    layout->addWidget(m_lists[i], 1, list);
    auto* row = new QHBoxLayout;
    row->addWidget(m_add[i]);
    row->addWidget(m_remove[i]);
    layout->addLayout(row, 2, list);
    connect(m_add[i], &QPushButton::clicked, this, [this, list] { Add(list); });
    connect(m_remove[i], &QPushButton::clicked, this, [this, list] { Remove(list); });
    // This can fire while Remove has taken the entry out of the widget but not yet out of m_boxes.
    // The handler reads only the widgets, so the short mismatch does not matter.
    connect(m_lists[i], &QListWidget::currentRowChanged, this, [this] { UpdateRemoveButtons(); });
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_apply);
  buttons->addWidget(m_close);
  layout->addLayout(buttons, 3, 0, 1, 2);
  connect(m_apply, &QPushButton::clicked, this, &StartEndBoxesDialog::Apply);
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  m_apply->setEnabled(false);
}

CZorbDoc* StartEndBoxesDialog::FindActiveDocument() const {
  // Passed by address in the message for the receiver to fill in; it stays null when nothing does.
  CZorbDoc* document = nullptr;
  SendMessage(ViewController::GetMainWindow(), kMsgGetActiveDocument, 0, reinterpret_cast<LPARAM>(&document));
  return document;
}

void StartEndBoxesDialog::OnTargetChanged() { HandleSelection(GetTarget()); }

void StartEndBoxesDialog::OnSelectionChanged(int, DiagramObject* current) { HandleSelection(current); }

// Needs m_document to be set, so callers test that first.
bool StartEndBoxesDialog::IsAvailable() const {
  const ViewController& controller = m_document->GetViewController();
  // The controller's edit permission is the Analyzer view's walk mode: on
  // while its Analysis tab shows.
  return controller.GetAnalyzerMode() != 0 && controller.GetAnalyzerEditPermission() != 0 && AnalyzerIdle() == 1;
}

void StartEndBoxesDialog::HandleSelection(DiagramObject* current) {
  m_current = current;
  CZorbDoc* document = FindActiveDocument();
  if (document != m_document) {
    m_document = document;
    m_reload = true;
  }
  // While unavailable the window shows no entries, and edits not yet applied are dropped. The
  // reload flag makes the lists come back from the document once the window is available again.
  if (m_document && !IsAvailable()) {
    EmptyLists();
    m_reload = true;
    SetControlsEnabled(false);
    return;
  }
  // This enables the Add and Remove buttons without regard to their own conditions, so the button
  // updates below must come after it. They must also follow Reload, because an Add button depends
  // on what its list holds.
  SetControlsEnabled(true);
  if (m_reload && m_document) {
    Reload();
    m_reload = false;
  }
  UpdateAddButton(kStartList);
  UpdateAddButton(kEndList);
  UpdateRemoveButtons();
  m_apply->setEnabled(false);
}

// The layouts make the lists and buttons direct children of the dialog, so a search one level deep
// finds them. Close is left out so that the window can still be closed.
void StartEndBoxesDialog::SetControlsEnabled(bool enabled) {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child != m_close) child->setEnabled(enabled);
}

void StartEndBoxesDialog::EmptyLists() {
  for (int list : {kStartList, kEndList}) {
    m_lists[static_cast<std::size_t>(list)]->clear();
    m_boxes[static_cast<std::size_t>(list)].clear();
  }
}

void StartEndBoxesDialog::Reload() {
  EmptyLists();
  const LayerList& layers = m_document->GetViewController().GetLayerList();
  const AnalysisData& paths = m_document->GetViewController().GetLayerList().GetAnalysisData();
  for (int list : {kStartList, kEndList}) {
    // Entries are appended in stored order, so an unchanged list is written back by Apply in the
    // same order.
    const auto& pairs = list == kStartList ? paths.GetStartPairs() : paths.GetEndPairs();
    for (const auto& [boxNumber, layerNumber] : pairs) {
      // Pairs whose layer or box is gone are not shown, and go at the next
      // Apply.
      if (layerNumber < 0 || layerNumber >= layers.GetLayerCount()) continue;
      if (Box* box = layers.GetBoxAt(boxNumber, layerNumber))
        Append(list, box, m_lists[static_cast<std::size_t>(list)]->count());
    }
  }
}

// Inserts at the same row in the widget and the vector; row may be at most the current count,
// which appends.
void StartEndBoxesDialog::Append(int list, Box* box, int row) {
  const auto i = static_cast<std::size_t>(list);
  if (ObjectList* owner = box->GetOwnerList()) owner->RebuildIndex(0);
  // Positions count from 0 and are shown from 1, so position 4 reads as 5. The box text is filled
  // in last, so a "%1" typed in a box is not taken for a placeholder.
  const QString text = LoadResourceString(kStartEndEntryTextId).arg(box->GetPosition() + 1).arg(box->GetTextWithoutPrefix());
  m_lists[i]->insertItem(row, text);
  m_boxes[i].insert(m_boxes[i].begin() + row, box);
}

Box* StartEndBoxesDialog::CurrentBox() const {
  // The kind is tested before the cast because static_cast checks nothing itself.
  if (!m_current || m_current->GetKind() != kBoxKind) return nullptr;
  auto* box = static_cast<Box*>(m_current);
  return IsLiveBox(box) ? box : nullptr;
}

bool StartEndBoxesDialog::Lists(int list, const Box* box) const {
  const auto& boxes = m_boxes[static_cast<std::size_t>(list)];
  return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

void StartEndBoxesDialog::UpdateAddButton(int list) {
  const Box* box = CurrentBox();
  // The document test comes first because IsAvailable uses the document without checking it. A box
  // already in the list cannot be added to it again, though it may stand in the other one.
  m_add[static_cast<std::size_t>(list)]->setEnabled(m_document && IsAvailable() && box && !Lists(list, box));
}

void StartEndBoxesDialog::UpdateRemoveButtons() {
  for (int list : {kStartList, kEndList}) {
    const auto i = static_cast<std::size_t>(list);
    // The test of the list widget keeps Remove off while the window's controls are disabled.
    m_remove[i]->setEnabled(m_lists[i]->isEnabled() && m_lists[i]->currentRow() >= 0);
  }
}

bool StartEndBoxesDialog::IsLiveBox(const Box* box) const {
  return m_document && m_document->GetViewController().GetLayerList().HoldsBox(box);
}

void StartEndBoxesDialog::Add(int list) {
  Box* box = CurrentBox();
  // The button's state carries the rules of UpdateAddButton, so a direct call cannot add a
  // duplicate either.
  if (!box || !m_add[static_cast<std::size_t>(list)]->isEnabled()) return;
  QListWidget* entries = m_lists[static_cast<std::size_t>(list)];
  // After the selected entry, else at the top.
  const int row = entries->currentRow() + 1;
  Append(list, box, row);
  // The new entry becomes the current one, so the next box added lands below it.
  entries->setCurrentRow(row);
  m_add[static_cast<std::size_t>(list)]->setEnabled(false);
  UpdateRemoveButtons();
  m_apply->setEnabled(true);
}

void StartEndBoxesDialog::Remove(int list) {
  const auto i = static_cast<std::size_t>(list);
  QListWidget* entries = m_lists[i];
  const int row = entries->currentRow();
  if (row < 0) return;
  // takeItem hands the item over to the caller, which has to delete it.
  delete entries->takeItem(row);
  m_boxes[i].erase(m_boxes[i].begin() + row);
  // Selects the entry that moved up, or the new last one: removing row 2 of three gives min(2, 1)
  // = 1. When the list becomes empty this is -1, which selects nothing.
  entries->setCurrentRow(std::min(row, entries->count() - 1));
  // The removed box may be the one selected in the diagram, which can now be added again.
  UpdateAddButton(list);
  UpdateRemoveButtons();
  m_apply->setEnabled(true);
}

void StartEndBoxesDialog::Apply() {
  if (!m_document) return;
  LayerList& layers = m_document->GetViewController().GetLayerList();
  AnalysisData& paths = layers.GetAnalysisData();
  for (int list : {kStartList, kEndList}) {
    std::vector<BoxLayerPair>& pairs = list == kStartList ? paths.GetStartPairs() : paths.GetEndPairs();
    pairs.clear();
    for (Box* box : m_boxes[static_cast<std::size_t>(list)]) {
      // Checked before the box is used, since it may have left the document after it was listed.
      if (!IsLiveBox(box)) continue;
      if (ObjectList* owner = box->GetOwnerList()) owner->RebuildIndex(0);
      // Box position first, then layer position, the order in which Reload unpacks a pair.
      pairs.push_back({box->GetPosition(), layers.PositionOf(box->GetModel())});
    }
  }
  // The lists are kept with the document, so a change must be saved.
  m_document->SetModifiedFlag(true);
  m_apply->setEnabled(false);
}

void RegisterStartEndBoxesWindow(WindowList& list) {
  // Gives the list a way to make the window and not a window itself; each call of the factory
  // creates a new dialog for the given owner.
  list.RegisterFactory(kStartEndBoxesWindow, [](MessageTarget* owner) { return new StartEndBoxesDialog(owner); });
}

}  // namespace vorrel
