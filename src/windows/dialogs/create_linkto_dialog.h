#pragma once

// "Create LinkTo" on the layer list: a layer, a box of that layer (every
// box, or one row per link label the boxes carry) and the label the LINKTO
// leads to. A box that already carries a label gives that label, read only;
// otherwise the user types a new one and may make the link go both ways.
// OK needs a chosen row and a label.

#include "windows/widgets/placed_dialog.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vorrel {

class LayerList;

// What the dialog answers with OK.
struct LinkToChoice {
  QString label;
  int layer = -1;  // index in the layer list
  int box = -1;    // list position of the box on that layer, -1 for none
  bool twoWay = false;
  bool pickedExisting = false;
};

class CREATE_LINKTO_DLG : public PlacedDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 419;
  static constexpr int kLabelEdit = 2487;
  static constexpr int kLayerCombo = 2488;
  static constexpr int kBoxList = 2620;
  static constexpr int kShowAllRadio = 2622;
  static constexpr int kShowLinksRadio = 2623;
  static constexpr int kTwoWayCheck = 2624;
  enum ShowMode { kShowAllBoxes = 0, kShowExistingLinks = 1 };

  explicit CREATE_LINKTO_DLG(LayerList& layers, QWidget* parent = nullptr);

  LinkToChoice GetChoice() const;

  QComboBox* GetLayerCombo() const { return m_layer; }
  QTableWidget* GetBoxList() const { return m_boxes; }
  QLineEdit* GetLabelEdit() const { return m_label; }
  QCheckBox* GetTwoWayCheck() const { return m_twoWay; }
  QRadioButton* GetShowRadio(int mode) const { return mode == kShowAllBoxes ? m_showAll : m_showLinks; }
  QPushButton* GetOkButton() const { return m_ok; }
  // A click on a row of the box list (-1 outside the rows).
  void ClickRow(int row);

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillBoxes();
  void ExamineRow(int row);
  void UpdateOk();

  LayerList& m_layers;
  int m_chosenLayer = -1;
  int m_chosenBox = -1;
  bool m_labelExists = false;
  QComboBox* m_layer;
  QTableWidget* m_boxes;
  QLineEdit* m_label;
  QCheckBox* m_twoWay;
  QRadioButton* m_showAll;
  QRadioButton* m_showLinks;
  QPushButton* m_ok = nullptr;
};

}  // namespace vorrel
