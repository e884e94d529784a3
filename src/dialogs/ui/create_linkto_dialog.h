#pragma once

// "Create LinkTo" on the layer list: a label, the layer and the box of that
// layer it leads to, whether the link goes both ways, and whether an
// existing link was picked from the list.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;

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

class CREATE_LINKTO_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 419;

  CREATE_LINKTO_DLG(LayerList& layers, const QStringList& existing, QWidget* parent = nullptr);

  LinkToChoice GetChoice() const;

 private:
  void FillBoxes(int layer);

  LayerList& m_layers;
  QStringList m_existing;
  QComboBox* m_label;
  QComboBox* m_layer;
  QComboBox* m_box;
  QCheckBox* m_twoWay;
};

}  // namespace vorrel
