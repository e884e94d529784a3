#pragma once

// The two questions asked when a file is dropped on a box of the diagram:
// a picture (box background or attachment) and a document of this program
// (open it or attach it). Each offers two radio buttons, none chosen at
// first, and OK and Cancel; the caller reads the choice after OK.

#include <QDialog>

class QRadioButton;

namespace vorrel {

class DropQuestionDialog : public QDialog {
  Q_OBJECT

 public:
  // The choice is the control id of the radio button last chosen.
  int GetChoice() const { return m_choice; }
  QRadioButton* GetButton(int controlId) const;

 protected:
  DropQuestionDialog(int noChoice, int textId, int firstId, int firstTextId, QWidget* parent);

 private:
  int m_choice;
  QRadioButton* m_first;
  QRadioButton* m_attach;
  int m_firstId;
};

// A picture dropped on a box: Box Background (2679) or Attach It (2672);
// 0 while neither was chosen.
class ASK_ATTACH_CANVAS_DLG : public DropQuestionDialog {
  Q_OBJECT

 public:
  static constexpr int kBoxBackground = 2679;
  static constexpr int kAttachIt = 2672;
  explicit ASK_ATTACH_CANVAS_DLG(QWidget* parent = nullptr);
};

// A document dropped on a box: Open It (2671) or Attach It (2672); -1 while
// neither was chosen.
class ASK_OPEN_ATTACH_DLG : public DropQuestionDialog {
  Q_OBJECT

 public:
  static constexpr int kOpenIt = 2671;
  static constexpr int kAttachIt = 2672;
  explicit ASK_OPEN_ATTACH_DLG(QWidget* parent = nullptr);
};

}  // namespace vorrel
