#pragma once

// The zoom box of the Standard tool bar: fixed percentages and "Fit in
// Window" to choose from, or a whole percent typed with or without a percent
// sign. A new value goes to the bar holding the box (message 0x836, 1 for
// Fit in Window); anything else is refused with a message and the percent
// shown before comes back.

#include <QComboBox>

class QFocusEvent;

namespace vorrel {

class UserNotice;

class ZoomComboBox : public QComboBox {
  Q_OBJECT

 public:
  static constexpr int kControlId = 2294;
  static constexpr int kMinimum = 10;
  static constexpr int kMaximum = 200;
  static constexpr int kFitInWindowIndex = 7;
  // The percent 0x836 carries for Fit in Window.
  static constexpr int kFitInWindowValue = 1;
  static constexpr int kFitInWindowText = 6308;
  static constexpr int kRangeMessage = 6309;

  explicit ZoomComboBox(QWidget* parent = nullptr);
  ~ZoomComboBox() override;

  // Fills the items and widens the drop-down list to its longest text.
  void Init();
  // Shows a percent: its item when there is one, else the text alone.
  void SetZoom(int percent);
  int GetCurrent() const { return m_current; }
  // Takes the text or the chosen item: a new valid percent is shown and
  // reported, an invalid text refused.
  void Apply();
  // The refusal goes here; a message box over the box when none is set.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The chosen item, or -1 once the text was typed over.
  int SelectedIndex() const;
  void OnSelChange(int index);
  // Escape and Enter: Escape restores the shown percent first; both apply.
  void OnKey(int key);
  void Refuse();

  int m_current = 100;
  bool m_typedOver = false;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel
