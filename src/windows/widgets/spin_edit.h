#pragma once

// The edit box of a spin control: only digits, the decimal point and
// backspace get through, and the typed value is applied when the box loses
// the focus or on Enter or Tab.

#include <QLineEdit>

namespace vorrel {

class SPINER;

class SpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit SpinEdit(SPINER* spin);

  SPINER* GetSpin() const { return m_spin; }
  // Takes the typed number into the bound value, clamped to the range.
  void Apply();
  // Applies and tells the spin control (Enter, Tab and focus loss).
  void ApplyAndNotify();
  static bool PassesCharacter(QChar c);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  SPINER* m_spin;
};

}  // namespace vorrel
