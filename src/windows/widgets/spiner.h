#pragma once

// The up-down control that dialogs pair with an edit box to edit one integer
// of theirs. The dialog's layout gives its range and step as the control's
// window text ("1,500,1"); lengths are stored in 1/96 inch and shown in the
// user's unit with two decimals and a unit suffix. Every click, focus change,
// Enter or Tab leaves the bound integer up to date.

#include "engine/platform/message_target.h"

#include <QAbstractSpinBox>
#include <QString>

namespace vorrel {

class SpinEdit;

class SPINER : public QAbstractSpinBox, public MessageTarget {
  Q_OBJECT

 public:
  enum UnitMode { kInches = 0, kCentimeters = 1, kPoints = 2, kPlainNumber = 3 };
  // Controls with a higher id change their integer without telling the
  // dialog.
  static constexpr int kLastNotifyingControlId = 2313;

  // readOnly: the edit takes no typing and the arrows alone pick the value
  // (a weight of 1 to 8). kMsgSpinReadOnly locks edit and arrows alike.
  SPINER(int controlId, int* value, bool readOnly, int maximum, int minimum, int flag, QWidget* parent = nullptr);
  ~SPINER() override;

  // The range and step as the dialog's layout writes them: "min,max,step",
  // with "pic" when the value is a length shown in the user's unit.
  void SetWindowText(const QString& text) { m_windowText = text; }
  const QString& GetWindowText() const { return m_windowText; }

  // Binds another integer of the dialog's; the shown value follows at the
  // next redisplay.
  void Bind(int* value) { m_value = value; }
  // Called by the dialog once its controls exist: reads the window text and
  // shows the bound value.
  void Initialize();
  // x in the display unit: clamped to the range, shown, stored.
  void SetValue(double x);
  // Reads the edit box (its leading number, 0 for none), shows and stores
  // it, and gives the bound value.
  int GetValue();
  // True when x (display unit) is within the range; otherwise the shown
  // value is clamped and false.
  bool Validate(double x);

  int GetMinimum() const { return m_minimum; }
  int GetMaximum() const { return m_maximum; }
  double GetStep() const { return m_step; }
  UnitMode GetUnitMode() const { return m_unitMode; }
  int GetControlId() const { return m_controlId; }
  bool IsEditReadOnly() const { return m_readOnly; }
  // Locked by kMsgSpinReadOnly: the arrows change nothing either.
  bool IsLocked() const { return m_locked; }
  bool IsApplyingTypedText() const { return m_applying != 0; }
  SpinEdit* GetEdit() const { return m_edit; }

  // The number at the start of the text; 0 when there is none.
  static double LeadingNumber(const QString& text);

  void stepBy(int steps) override;
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class SpinEdit;
  double ToDisplay(double stored) const;
  void Lock(bool locked);
  void ShowBoundValue();
  // Tells the dialog that the value changed, when this control does.
  void NotifyParent();

  int* m_value;
  int m_maximum;
  int m_minimum;
  UnitMode m_unitMode = kPlainNumber;
  int m_controlId;
  double m_step = 1.0;
  bool m_readOnly;
  bool m_locked = false;
  int m_applying;
  SpinEdit* m_edit;
  QString m_windowText;
};

}  // namespace vorrel
