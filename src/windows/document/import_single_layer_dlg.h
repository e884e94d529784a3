#pragma once

// "Import Single Layer": picks one of the layers just read in from another
// document. The list is read-only; the chosen index is the record of the row
// that holds the selection mark, which starts on the last row.

#include "engine/model/layer_list.h"

#include <QDialog>

#include <vector>

namespace vorrel {

class LAYERS_LIST;

class IMPORT_SINGLE_LAYER_DLG : public QDialog {
  Q_OBJECT

 public:
  explicit IMPORT_SINGLE_LAYER_DLG(std::vector<LayerInfo> records, QWidget* parent = nullptr);

  // -1 until OK, and after OK without a selected row.
  int GetChosenIndex() const { return m_chosen; }
  LAYERS_LIST& GetList() { return *m_list; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<LayerInfo> m_records;
  int m_chosen = -1;
  LAYERS_LIST* m_list;
};

}  // namespace vorrel
