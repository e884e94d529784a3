/*
 * Asks for a label, a target layer and a box on that layer, and packs the answers into a
 * LinkToChoice. The box list depends on the layer list: a change of layer refills it through
 * FillBoxes. The layers are held by reference and read again at each refill, so they must outlive
 * the dialog.
 */
#include "dialogs/ui/create_linkto_dialog.h"

#include "model/box.h"
#include "model/box_list.h"
#include "model/diagram_model.h"
#include "model/layer_list.h"
#include "platform/string_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace vorrel {

namespace {
constexpr int kTitleText = 6701;
constexpr int kLinkToLabelText = 91212;
constexpr int kLinkToLayerText = 91214;
constexpr int kBoxText = 91215;
constexpr int kTwoWayText = 91216;
}  // namespace

CREATE_LINKTO_DLG::CREATE_LINKTO_DLG(LayerList& layers, const QStringList& existing, QWidget* parent)
    : QDialog(parent),
      m_layers(layers),
      m_existing(existing),
      m_label(new QComboBox(this)),
      m_layer(new QComboBox(this)),
      m_box(new QComboBox(this)),
      m_twoWay(new QCheckBox(LoadResourceString(kTwoWayText), this)) {
  setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
  setWindowTitle(LoadResourceString(kTitleText));
  m_label->setEditable(true);
  m_label->addItems(existing);
  m_label->setCurrentIndex(-1);
  for (int i = 0; i < layers.GetLayerCount(); ++i)
    if (const DiagramModel* layer = layers.GetAt(i)) m_layer->addItem(layer->GetName());
  // A negative current index is raised to 0, so that a layer is preselected whenever there is one.
  m_layer->setCurrentIndex(std::max(0, layers.GetCurrentLayerIndex()));
  // Connected only after the layer names are in, so that filling them causes no refills. The first
  // fill therefore needs the direct call that follows.
  connect(m_layer, &QComboBox::currentIndexChanged, this, &CREATE_LINKTO_DLG::FillBoxes);
  FillBoxes(m_layer->currentIndex());
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(LoadResourceString(kLinkToLabelText), m_label);
  form->addRow(LoadResourceString(kLinkToLayerText), m_layer);
  form->addRow(LoadResourceString(kBoxText), m_box);
  layout->addLayout(form);
  layout->addWidget(m_twoWay);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void CREATE_LINKTO_DLG::FillBoxes(int layer) {
  m_box->clear();
  DiagramModel* model = m_layers.GetAt(layer);
  BoxList* boxes = model ? model->GetBoxList() : nullptr;
  // Without a box list the combo box stays empty, and GetChoice then reports box -1.
  if (!boxes) return;
  // The position is kept as item data, because GetChoice must return it and not the row in the
  // combo box.
  for (const Box* box : boxes->GetBoxes()) m_box->addItem(box->GetText(), box->GetPosition());
}

LinkToChoice CREATE_LINKTO_DLG::GetChoice() const {
  LinkToChoice choice;
  const QString text = m_label->currentText();
  // The whole text is compared, before the label is cut from it. With "A1: Costs" in the list,
  // that text gives true and the label "A1", while "A1" alone gives false unless it is listed too.
  choice.pickedExisting = m_existing.contains(text);
  choice.label = text.section(u':', 0, 0).trimmed();
  choice.layer = m_layer->currentIndex();
  choice.box = m_box->currentIndex() >= 0 ? m_box->currentData().toInt() : -1;
  choice.twoWay = m_twoWay->isChecked();
  return choice;
}

}  // namespace vorrel
