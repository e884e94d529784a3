#pragma once

// The Data page of Box Information: one row per data field of the box's
// layer with the box's value, edited in place and written back to the box
// and to the Data view when the window applies.

#include "windows/dialogs/box_info_page.h"

class QLabel;
class QPushButton;

namespace vorrel {

class DATA_VALUE_LIST_CTRL;

class DataFieldsPage : public BoxInfoPage {
  Q_OBJECT

 public:
  static constexpr int kGridId = 2227;
  static constexpr int kEditButtonId = 2402;
  // The diagram view's "Edit Data Fields".
  static constexpr int kEditDataFieldsCommand = 32924;

  explicit DataFieldsPage(QWidget* parent = nullptr);

  void Fill(Box* box) override;
  void Apply(Box* box) override;

  DATA_VALUE_LIST_CTRL* GetGrid() const { return m_grid; }
  QLabel* GetNotice() const { return m_notice; }
  QPushButton* GetEditButton() const { return m_edit; }
  // The text a field's value shows in the grid.
  static QString ValueText(const Box& box, int field);

 protected:
  void ApplyReadOnly() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateNotice();

  DATA_VALUE_LIST_CTRL* m_grid;
  QLabel* m_notice;
  QPushButton* m_edit;
};

// The grids of the Box Information pages take the colours and the font of
// the preferences' grid appearance.
void ApplyGridAppearance(QWidget* grid);

}  // namespace vorrel
