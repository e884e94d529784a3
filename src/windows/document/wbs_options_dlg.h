#pragma once

// The options of WBS numbers: what a number starts with (nothing, the
// layer's id or its name) and whether it names only the immediate parent.
// The flag is stored inverted: the box is ticked when the flag is 0.

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace vorrel {

class WBS_OPTIONS_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 417;
  static constexpr int kImmediateParentBox = 2614;
  static constexpr int kBoxesOnlyButton = 2615;
  enum Format { kBoxesOnly = 0, kLayerId = 1, kLayerName = 2 };

  explicit WBS_OPTIONS_DLG(QWidget* parent = nullptr);

  void Set(int format, int flag);
  void Get(int& format, int& flag) const;

  QRadioButton* GetFormatButton(int format) const;
  QCheckBox* GetParentBox() const { return m_parentBox; }

  void accept() override;

 private:
  void ShowMembers();

  QRadioButton* m_formatButtons[3];
  QCheckBox* m_parentBox;
  int m_format = kBoxesOnly;
  int m_checked = 0;
};

}  // namespace vorrel
