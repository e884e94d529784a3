/*
 * Lets the user choose the target of a link in three dependent steps: layer, box, label. A change
 * of layer or show mode runs FillBoxes, which rebuilds the rows and passes the first one to
 * ExamineRow; a click reaches ExamineRow through ClickRow. ExamineRow sets the chosen box and the
 * state of the label edit and the two-way check, and UpdateOk follows from these. GetChoice reads
 * the widgets and members as they stand, so it belongs after an accepted run, while the dialog
 * still exists.
 */
#include "windows/dialogs/create_linkto_dialog.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_array.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "windows/widgets/control_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kLinkToTitleText = 6701;
constexpr int kLinkToLabelTextLabel = 42430;
constexpr int kLinkToLayerLabel = 42437;
constexpr int kLinkToBoxLabel = 42438;
constexpr int kLinkToShowAllText = 42439;
constexpr int kLinkToShowLinksText = 42440;
constexpr int kLinkToTwoWayText = 42441;
constexpr int kLinkToBoxTextColumn = 42442;
constexpr int kLinkToLabelColumn = 42443;
constexpr int kLinkToHelpTopic = 42444;
constexpr int kLinkToLabelCell = 2;
// The box's list position, kept with the row's first cell.
constexpr int kLinkToPositionRole = Qt::UserRole;
}  // namespace

CREATE_LINKTO_DLG::CREATE_LINKTO_DLG(LayerList& layers, QWidget* parent)
    : PlacedDialog(parent),
      m_layers(layers),
      m_layer(new QComboBox(this)),
      m_boxes(new QTableWidget(0, 3, this)),
      m_label(new QLineEdit(this)),
      m_twoWay(new QCheckBox(LoadResourceString(kLinkToTwoWayText), this)),
      m_showAll(new QRadioButton(LoadResourceString(kLinkToShowAllText), this)),
      m_showLinks(new QRadioButton(LoadResourceString(kLinkToShowLinksText), this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kLinkToTitleText));
  SetHelpTopic(kLinkToHelpTopic);
  SetControlId(m_label, kLabelEdit);
  SetControlId(m_layer, kLayerCombo);
  SetControlId(m_boxes, kBoxList);
  SetControlId(m_showAll, kShowAllRadio);
  SetControlId(m_showLinks, kShowLinksRadio);
  SetControlId(m_twoWay, kTwoWayCheck);
  m_boxes->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_boxes->setSelectionMode(QAbstractItemView::SingleSelection);
  m_boxes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_boxes->verticalHeader()->hide();
  m_boxes->setHorizontalHeaderLabels(
      {QString(), LoadResourceString(kLinkToBoxTextColumn), LoadResourceString(kLinkToLabelColumn)});
  m_boxes->setMinimumWidth(420);
  m_layer->setMaxVisibleItems(m_layer->maxVisibleItems() + 5);
  m_showAll->setChecked(true);

  // Every layer as "reference / name"; asking for the layers moves the
  // list's cursor, which is put back.
  for (int i = 0; i < layers.GetLayerCount(); ++i)
    if (const DiagramModel* layer = layers.GetAt(i))
      m_layer->addItem(layer->GetReference() + QStringLiteral(" / ") + layer->GetName());
  m_chosenLayer = layers.GetCurrentLayerIndex();
  // Set before the signal is connected below, so the boxes are filled once, by the direct call at
  // the constructor's end.
  m_layer->setCurrentIndex(m_chosenLayer);
  layers.RestoreCurrent();

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kLinkToLayerLabel), m_layer);
  layout->addLayout(form);
  auto* modes = new QHBoxLayout;
  modes->addWidget(m_showAll);
  modes->addWidget(m_showLinks);
  layout->addLayout(modes);
  layout->addWidget(new QLabel(LoadResourceString(kLinkToBoxLabel), this));
  layout->addWidget(m_boxes);
  auto* labelForm = new QFormLayout;
  labelForm->addRow(LoadResourceString(kLinkToLabelTextLabel), m_label);
  layout->addLayout(labelForm);
  layout->addWidget(m_twoWay);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  // Fetched before FillBoxes runs, because UpdateOk skips a null button and the first state of OK
  // would otherwise be lost.
  m_ok = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CREATE_LINKTO_DLG::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { SendToWindow(this, kMsgHelpRequest); });
  layout->addWidget(buttons);

  connect(m_layer, &QComboBox::currentIndexChanged, this, [this](int index) {
    m_chosenLayer = index;
    FillBoxes();
  });
  connect(m_showAll, &QRadioButton::clicked, this, [this] { FillBoxes(); });
  connect(m_showLinks, &QRadioButton::clicked, this, [this] { FillBoxes(); });
  connect(m_boxes, &QTableWidget::cellClicked, this, [this](int row) { ClickRow(row); });
  connect(m_label, &QLineEdit::textChanged, this, [this] { UpdateOk(); });

  FillBoxes();
  m_boxes->setFocus();
}

void CREATE_LINKTO_DLG::showEvent(QShowEvent* event) {
  const int width = m_boxes->viewport()->width();
  m_boxes->setColumnWidth(0, width / 10);
  // The two text columns share what the number column leaves, less 15 pixels each: a viewport of
  // 400 gives 40, 165 and 165.
  m_boxes->setColumnWidth(1, (width - width / 10) / 2 - 15);
  m_boxes->setColumnWidth(2, (width - width / 10) / 2 - 15);
  PlacedDialog::showEvent(event);
}

void CREATE_LINKTO_DLG::FillBoxes() {
  m_boxes->setRowCount(0);
  DiagramModel* layer = m_chosenLayer >= 0 ? m_layers.GetAt(m_chosenLayer) : nullptr;
  m_layers.RestoreCurrent();
  BoxList* boxes = layer ? layer->GetBoxList() : nullptr;
  // Without a layer or a box list the rows stay empty, and examining row -1 clears the label and
  // the chosen box, which disables OK.
  if (!boxes) {
    ExamineRow(-1);
    return;
  }
  const bool linksOnly = m_showLinks->isChecked();
  const LinkArray& labels = boxes->GetLinkLabels();
  m_boxes->setUpdatesEnabled(false);
  for (const Box* box : boxes->GetBoxes()) {
    QStringList found;
    labels.GetLabelsFor(box->GetPosition(), found);
    // Showing all boxes needs exactly one row per box, so the list is cut to its first label or to
    // one empty string. For a box without labels and a box with "A" and "B" this gives one row
    // with an empty label and one with "A"; with links only, the first box gives no row and the
    // second gives two.
    if (!linksOnly) found = QStringList{found.isEmpty() ? QString() : found.front()};
    for (const QString& label : found) {
      const int row = m_boxes->rowCount();
      m_boxes->insertRow(row);
      auto* number = new QTableWidgetItem(QString::number(box->GetNumber()));
      // The number shown is the box's own; the choice answers with the list position instead, so
      // that travels along as item data.
      number->setData(kLinkToPositionRole, box->GetPosition());
      m_boxes->setItem(row, 0, number);
      m_boxes->setItem(row, 1, new QTableWidgetItem(box->GetText()));
      m_boxes->setItem(row, kLinkToLabelCell, new QTableWidgetItem(label));
    }
  }
  m_boxes->setUpdatesEnabled(true);
  // The first row stands selected, and its box is the chosen one until
  // another row is clicked: the box chosen before may be on the rows no
  // more, and OK must never lead to no box.
  if (m_boxes->rowCount() > 0) m_boxes->selectRow(0);
  // Selecting a row from code does not emit cellClicked, so the first row has to be examined here.
  ExamineRow(m_boxes->rowCount() > 0 ? 0 : -1);
}

void CREATE_LINKTO_DLG::ClickRow(int row) {
  if (row >= 0 && row < m_boxes->rowCount()) m_boxes->selectRow(row);
  ExamineRow(row);
}

void CREATE_LINKTO_DLG::ExamineRow(int row) {
  const bool inside = row >= 0 && row < m_boxes->rowCount();
  const QString label = inside ? m_boxes->item(row, kLinkToLabelCell)->text() : QString();
  // A box's existing label is the label; for a box without one the user
  // types it.
  m_label->setText(label);
  m_label->setReadOnly(!label.isEmpty());
  m_chosenBox = inside ? m_boxes->item(row, 0)->data(kLinkToPositionRole).toInt() : -1;
  m_labelExists = !label.isEmpty();
  // For an existing label the check is cleared as well as disabled, so a tick made for an earlier
  // row is not carried into the choice.
  if (m_labelExists) m_twoWay->setChecked(false);
  m_twoWay->setEnabled(!m_labelExists);
  // Setting the label text may already have run UpdateOk through textChanged, but with the
  // previous row's box. This call judges the final state, and also covers an unchanged text, which
  // emits no signal.
  UpdateOk();
}

void CREATE_LINKTO_DLG::UpdateOk() {
  // OK needs a box to lead to and a label.
  if (m_ok) m_ok->setEnabled(m_chosenBox >= 0 && !m_label->text().isEmpty());
}

// Repeats the conditions for calls that do not come from the OK button, and asks for a selected
// row as well; a refusal beeps and leaves the dialog open.
void CREATE_LINKTO_DLG::accept() {
  if (m_chosenBox < 0 || m_boxes->selectedItems().isEmpty() || m_label->text().isEmpty()) {
    MessageBeep();
    return;
  }
  PlacedDialog::accept();
}

LinkToChoice CREATE_LINKTO_DLG::GetChoice() const {
  LinkToChoice choice;
  choice.label = m_label->text();
  choice.layer = m_chosenLayer;
  choice.box = m_chosenBox;
  choice.twoWay = m_twoWay->isChecked();
  // True when the label came from the chosen box; false when the user typed it, the one case in
  // which the two-way check is open to the user.
  choice.pickedExisting = m_labelExists;
  return choice;
}

}  // namespace vorrel
