#pragma once

// "Layer Properties": the name, description and reference of every layer,
// editable, in an order the user may change. It works on LayerInfo records
// (FromRecords, ToRecords); the document applies them after OK.

#include "document/layer_list.h"

#include <QDialog>

#include <vector>

class QTableWidget;

namespace vorrel {

class LayerPropertiesDialog : public QDialog {
  Q_OBJECT

 public:
  explicit LayerPropertiesDialog(QWidget* parent = nullptr);

  void FromRecords(const std::vector<LayerInfo>& records);
  // The records in the order shown, with the texts as typed.
  std::vector<LayerInfo> ToRecords() const;
  // Whether a text was changed.
  bool IsEdited() const { return m_edited; }
  // Moves the selected layer one place up (-1) or down (1).
  void MoveSelected(int step);
  QTableWidget& GetTable() { return *m_table; }

 private:
  QTableWidget* m_table;
  std::vector<LayerInfo> m_records;
  bool m_filling = false;
  bool m_edited = false;
};

}  // namespace vorrel
