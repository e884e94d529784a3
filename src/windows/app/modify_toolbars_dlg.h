#pragma once

// The tool-bar switchboard: one check box per tool bar of the main window;
// each click shows or hides its bar at once through the frame's message.
// OK and Cancel only close: what the clicks did stays (the frame's command
// undoes it on Cancel by loading the bar state it saved).

#include "engine/platform/message_target.h"

#include <QDialog>

#include <vector>

class QCheckBox;

namespace vorrel {

class MODIFY_TOOLBARS_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kResourceId = 416;
  static constexpr int kFirstCheckBox = 2600;
  static constexpr int kLastCheckBox = 2610;

  // The frame receives the show and hide requests; the states are one per
  // tool bar of the frame, in its order (1 shown, 0 hidden).
  MODIFY_TOOLBARS_DLG(MessageTarget* frame, int count, const std::vector<int>& states, QWidget* parent = nullptr);

  // The check box of a bar index, null for an index without one.
  QCheckBox* GetCheckBox(int index) const;
  const std::vector<int>& GetStates() const { return m_states; }

 private:
  void OnClicked(int index);

  MessageTarget* m_frame;
  std::vector<int> m_states;
  std::vector<QCheckBox*> m_boxes;  // by index, null where there is none
};

}  // namespace vorrel
