/*
 * Keeps a vector of layer records and a table that mirrors it, where after a rebuild the row
 * number equals the index of its record. Accepted edits arrive from the table in ApplyEdit: a name
 * goes straight into its record, while a typed position reorders the vector and posts kMsgRefresh,
 * which OnMessage turns into RebuildList. The arrow buttons go through MoveSelected, which swaps
 * two records and calls RebuildList directly. The notes box follows the current row and writes
 * typed text back into that row's record, with m_showingNotes telling text set by the program from
 * text typed by the user.
 */
#include "windows/document/layer_properties_dlg.h"

#include "engine/platform/build_variant.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/platform/window_messages.h"
#include "engine/util/help_topic.h"
#include "windows/document/layers_list.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorrel {

namespace {

constexpr int kLayerPropertiesTitle = 91603;
constexpr int kNotesGroup = 91604;
constexpr char kBitmapProperty[] = "bitmap";

// The picture number goes into a dynamic property, so GetButtonBitmap can read it back from the
// button alone. The arrow itself comes from setArrowType.
void SetButtonState(QToolButton& button, bool enabled, int enabledBitmap, int disabledBitmap) {
  button.setEnabled(enabled);
  button.setProperty(kBitmapProperty, enabled ? enabledBitmap : disabledBitmap);
}

}  // namespace

LAYER_PROPERTIES_DLG::LAYER_PROPERTIES_DLG(std::vector<LayerInfo> records, QWidget* parent)
    : QDialog(parent),
      m_records(std::move(records)),
      m_list(new LAYERS_LIST(this)),
      m_notesEdit(new QPlainTextEdit(this)),
      m_up(new QToolButton(this)),
      m_down(new QToolButton(this)) {
  setWindowTitle(LoadResourceString(kLayerPropertiesTitle));
  m_notesEdit->setObjectName(QStringLiteral("control2200"));
  m_up->setObjectName(QStringLiteral("control2412"));
  m_down->setObjectName(QStringLiteral("control2388"));
  m_up->setArrowType(Qt::UpArrow);
  m_down->setArrowType(Qt::DownArrow);
  auto* notesGroup = new QGroupBox(LoadResourceString(kNotesGroup), this);
  auto* notesLayout = new QVBoxLayout(notesGroup);
  notesLayout->addWidget(m_notesEdit);
  auto* moves = new QVBoxLayout;
  moves->addWidget(m_up);
  moves->addWidget(m_down);
  moves->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(m_list, 1);
  top->addLayout(moves);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(notesGroup);
  layout->addWidget(buttons);
  resize(460, 380);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_up, &QToolButton::clicked, this, [this] { MoveSelected(-1); });
  connect(m_down, &QToolButton::clicked, this, [this] { MoveSelected(1); });
  connect(m_list, &LAYERS_LIST::EditApplied, this, &LAYER_PROPERTIES_DLG::ApplyEdit);
  // The notes follow the selection however it moves, so that what is typed
  // always belongs to the row shown as selected.
  connect(m_list, &QTableWidget::currentCellChanged, this, [this] {
    ShowSelectedNotes();
    UpdateButtons();
  });
  connect(m_notesEdit, &QPlainTextEdit::textChanged, this, &LAYER_PROPERTIES_DLG::OnNotesChanged);

  // Gives the list its laid-out geometry first, because BuildColumns divides the frame width it
  // finds at that moment.
  layout->activate();
  m_list->BuildColumns();
  // AddRow makes each new row current, so the dialog opens on the last layer, not the first.
  for (size_t i = 0; i < m_records.size(); ++i)
    m_list->AddRow(static_cast<int>(i), m_records[i].reference, m_records[i].name);
  // With no records no cell becomes current and the signal connected above does not fire, so the
  // empty notes and disabled buttons have to be set here.
  ShowSelectedNotes();
  UpdateButtons();
  m_list->setFocus();
  // The viewer shows the layers' order and notes without changing them.
  if (IsViewerBuild()) {
    m_up->hide();
    m_down->hide();
    m_notesEdit->setReadOnly(true);
  }
}

LAYER_PROPERTIES_DLG::~LAYER_PROPERTIES_DLG() { DetachMessages(); }

void LAYER_PROPERTIES_DLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once. Only the first show recomputes the widths, so columns
  // the user has dragged keep their size after a hide.
  if (m_opened) return;
  m_opened = true;
  // The widths follow the list's final size.
  m_list->BuildColumns();
}

// The pointer is kept but not owned, here and in the list, so the notice must outlive its use by
// both. With null, Beep falls back to MessageBeep and the list to its own message box.
void LAYER_PROPERTIES_DLG::SetUserNotice(UserNotice* notice) {
  m_notice = notice;
  m_list->SetUserNotice(notice);
}

int LAYER_PROPERTIES_DLG::GetButtonBitmap(const QToolButton& button) {
  return button.property(kBitmapProperty).toInt();
}

void LAYER_PROPERTIES_DLG::Beep() {
  if (m_notice)
    m_notice->Beep();
  else
    MessageBeep();
}

void LAYER_PROPERTIES_DLG::ShowSelectedNotes() {
  const int index = m_list->GetSelectedIndex();
  m_notes = index >= 0 && index < static_cast<int>(m_records.size()) ? m_records[static_cast<size_t>(index)].description
                                                                     : QString();
  // setPlainText emits textChanged before it returns. Without the flag, merely selecting a row
  // would write its notes back and mark the description as changed.
  m_showingNotes = true;
  m_notesEdit->setPlainText(m_notes);
  m_showingNotes = false;
}

void LAYER_PROPERTIES_DLG::OnNotesChanged() {
  if (m_showingNotes) return;
  m_notes = m_notesEdit->toPlainText();
  const int index = m_list->GetSelectedIndex();
  // Without a current record the typed text stays in m_notes only, and the change kind is left
  // alone.
  if (index < 0 || index >= static_cast<int>(m_records.size())) return;
  m_records[static_cast<size_t>(index)].description = m_notes;
  m_changeKind = kDescriptionChanged;
}

// With three rows, row 0 enables only Down, row 2 only Up (2 + 1 equals the count), and row 1
// both. An index of -1 disables both.
void LAYER_PROPERTIES_DLG::UpdateButtons() {
  const int selected = m_list->GetSelectedIndex();
  const int count = m_list->rowCount();
  SetButtonState(*m_down, selected != -1 && selected + 1 != count, kDownBitmap, kDownDisabledBitmap);
  SetButtonState(*m_up, selected != -1 && selected != 0, kUpBitmap, kUpDisabledBitmap);
}

void LAYER_PROPERTIES_DLG::ApplyEdit(int row, int column, const QString& text) {
  const int size = static_cast<int>(m_records.size());
  if (row < 0 || row >= size) {
    Beep();
    return;
  }
  if (column == LAYERS_LIST::kNameColumn) {
    m_records[static_cast<size_t>(row)].name = text;
    m_changeKind = kNameChanged;
  } else if (column == LAYERS_LIST::kPositionColumn) {
    // The user types positions from 1, the vector counts from 0: "3" gives target 2. Text that is
    // not a number converts to 0 and so to target -1, which the next line drops.
    const int target = text.toInt() - 1;
    if (target < 0 || target >= size) return;
    MoveLayerInfo(m_records, row, target);
    // This runs inside the list's own EditApplied signal, and a rebuild removes all the rows, so
    // the refresh is posted with the new row instead of being done here.
    PostMessage(this, kMsgRefresh, static_cast<WPARAM>(target));
  }
}

void LAYER_PROPERTIES_DLG::RebuildList(int row) {
  // Clearing and refilling would fire currentCellChanged again and again with a half-built table.
  // The block lasts to the end of the method, which is why notes and buttons are refreshed
  // explicitly below.
  const QSignalBlocker block(m_list);
  m_list->setRowCount(0);
  for (size_t i = 0; i < m_records.size(); ++i)
    m_list->AddRow(static_cast<int>(i), m_records[i].reference, m_records[i].name);
  // A row out of range is ignored, which leaves the last row selected, as AddRow left it.
  if (row >= 0 && row < m_list->rowCount()) {
    m_list->setCurrentCell(row, LAYERS_LIST::kPositionColumn);
    m_list->selectRow(row);
  }
  ShowSelectedNotes();
  UpdateButtons();
}

void LAYER_PROPERTIES_DLG::MoveSelected(int step) {
  const int selected = m_list->GetSelectedIndex();
  const int target = selected + step;
  if (selected < 0) {
    Beep();
    return;
  }
  // The ends of the list stop a move silently, while a missing selection beeps. Moving row 2 with
  // step -1 swaps records 2 and 1 and then selects row 1, so repeated clicks carry the same layer
  // along.
  if (target < 0 || target >= static_cast<int>(m_records.size())) return;
  std::swap(m_records[static_cast<size_t>(selected)], m_records[static_cast<size_t>(target)]);
  RebuildList(target);
}

LRESULT LAYER_PROPERTIES_DLG::OnMessage(MessageId id, WPARAM wParam, LPARAM /*lParam*/) {
  switch (id) {
    case kMsgRefresh:
      RebuildList(static_cast<int>(wParam));
      return 1;
    case kMsgHelpRequest:
      ShowHelpTopic(kHelpTopic);
      return 1;
    default:
      return 0;
  }
}

}  // namespace vorrel
