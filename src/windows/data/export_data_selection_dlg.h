#pragma once

// Export Selection: which layers a data export covers, the current one, all
// of them or a list of layer numbers and ranges.

#include <QDialog>
#include <QList>

class QLineEdit;
class QRadioButton;

namespace vorrel {

class UserNotice;

class EXPORT_DATA_SELECTION_DLG : public QDialog {
  Q_OBJECT

 public:
  enum ControlId { kCurrentLayer = 2675, kAllLayers = 2676, kSelectedLayers = 2677, kRangeEdit = 2678 };
  static constexpr int kNoChoice = -1;

  // OK with Selected Layers fills the list with zero-based layer numbers.
  EXPORT_DATA_SELECTION_DLG(QList<int>& layers, QWidget* parent = nullptr, UserNotice* notice = nullptr);
  ~EXPORT_DATA_SELECTION_DLG() override;

  // The pressed radio button's id; kNoChoice until one is pressed.
  int GetChoice() const { return m_choice; }
  QRadioButton* Button(int id) const;
  QLineEdit* RangeEdit() const { return m_range; }

  void accept() override;

 private:
  void Choose(int id);

  QList<int>& m_layers;
  UserNotice* m_notice;
  std::unique_ptr<UserNotice> m_ownNotice;
  int m_choice = kNoChoice;
  QRadioButton* m_current;
  QRadioButton* m_all;
  QRadioButton* m_selected;
  QLineEdit* m_range;
};

}  // namespace vorrel
