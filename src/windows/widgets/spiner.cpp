/*
 * Binds an integer to an edit box with arrows, showing it as a plain number, inches, centimetres
 * or points. The integer and its limits are in stored units, while SetValue, Validate and the
 * box's text use the displayed unit; ToDisplay converts one way and SetValue back. Typed text,
 * arrow steps and messages all end in SetValue, the one place that writes the bound integer.
 * Changes reach the owner through kMsgSpinChanged, which the control sends to itself and
 * NotifyParent passes on.
 */
#include "windows/widgets/spiner.h"

#include "engine/platform/message_bus.h"
#include "engine/platform/string_table.h"
#include "engine/util/preferences.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/spin_edit.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace vorrel {

namespace {

constexpr int kInchSuffixId = 6319;
constexpr int kCentimetreSuffixId = 6320;
constexpr int kPointSuffixId = 6321;
// A length is stored in 1/96 inch.
constexpr double kStoredPerInch = 96.0;
constexpr double kCentimetresPerInch = 2.54;

bool IsLengthMode(SPINER::UnitMode mode) { return mode == SPINER::kInches || mode == SPINER::kCentimeters; }

SPINER::UnitMode PreferredUnitMode() {
  switch (GetPreferences().general.units) {
    case kUnitsCentimeters:
      return SPINER::kCentimeters;
    case kUnitsPoints:
      return SPINER::kPoints;
    default:
      return SPINER::kInches;
  }
}

// Halves go up: the ceiling, less one when that is more than half above.
double RoundHalfUp(double x) {
  // For 2.4 the ceiling 3 is 0.6 above, so the result is 2; 2.5 gives 3, and -2.5 gives -2 where
  // std::round would give -3.
  const double up = std::ceil(x);
  return up - x > 0.5 ? up - 1 : up;
}

// The leading integer of a token as the layout's number reader takes it;
// 0 when the token does not start with one.
int LeadingInteger(const QString& token) {
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9]+"));
  const QRegularExpressionMatch match = number.match(token);
  if (!match.hasMatch()) return 0;
  bool ok = false;
  const qlonglong value = match.captured().trimmed().toLongLong(&ok);
  // Too many digits for 64 bits: the sign decides which end of the int range is taken.
  if (!ok) return match.captured().contains(u'-') ? INT_MIN : INT_MAX;
  return static_cast<int>(std::clamp<qlonglong>(value, INT_MIN, INT_MAX));
}

}  // namespace

SPINER::SPINER(int controlId, int* value, bool readOnly, int maximum, int minimum, int flag, QWidget* parent)
    : QAbstractSpinBox(parent),
      m_value(value),
      m_maximum(maximum),
      m_minimum(minimum),
      m_controlId(controlId),
      m_readOnly(readOnly),
      m_applying(flag),
      m_edit(new SpinEdit(this)) {
  setLineEdit(m_edit);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  // A read-only edit from the start is a value picked by the arrows alone.
  m_edit->setReadOnly(readOnly);
}

SPINER::~SPINER() { DetachMessages(); }

// Reads only the number at the start, so the unit suffix that SetValue appends to the text is
// ignored; text without a number counts as 0.
double SPINER::LeadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return 0.0;
  // strtod gives HUGE_VAL for digits beyond the double range, which the
  // range then clamps.
  const QByteArray digits = match.captured().trimmed().toLatin1();
  return std::strtod(digits.constData(), nullptr);
}

// Takes limits and step from the window text, in the order minimum, maximum, step: "10, 500, 5"
// sets 10, 500 and 5. A token that is missing, zero or negative leaves the present value, and text
// of at most two characters changes nothing. Any "pic" in the text turns on the user's preferred
// unit.
void SPINER::Initialize() {
  if (m_windowText.size() > 2) {
    m_unitMode = m_windowText.contains(QStringLiteral("pic")) ? PreferredUnitMode() : kPlainNumber;
    static const QRegularExpression separators(QStringLiteral("[ ,\\n]"));
    const QStringList tokens = m_windowText.split(separators, Qt::SkipEmptyParts);
    if (tokens.size() > 0 && LeadingInteger(tokens[0]) > 0) m_minimum = LeadingInteger(tokens[0]);
    if (tokens.size() > 1 && LeadingInteger(tokens[1]) > 0) m_maximum = LeadingInteger(tokens[1]);
    if (tokens.size() > 2 && LeadingInteger(tokens[2]) > 0) m_step = LeadingInteger(tokens[2]);
    // The limits must be in order, as std::clamp in SetValue is undefined when the lower one is
    // greater.
    if (m_maximum < m_minimum) std::swap(m_minimum, m_maximum);
  }
  ShowBoundValue();
}

// A stored 48 shows as 0.5 inch or 1.27 cm; points and plain numbers show the stored value itself.
double SPINER::ToDisplay(double stored) const {
  switch (m_unitMode) {
    case kInches:
      return stored / kStoredPerInch;
    case kCentimeters:
      return stored * kCentimetresPerInch / kStoredPerInch;
    default:
      return stored;
  }
}

void SPINER::ShowBoundValue() { SetValue(ToDisplay(m_value ? *m_value : m_minimum)); }

// Expects x in the displayed unit. In inches 1.26 shows as "1.26" and is stored as 1.26 * 96 =
// 120.96, rounded to 121.
void SPINER::SetValue(double x) {
  const double low = ToDisplay(m_minimum);
  const double high = ToDisplay(m_maximum);
  x = std::clamp(x, low, high);
  QString text;
  double stored = x;
  if (IsLengthMode(m_unitMode)) {
    text = QString::asprintf("%4.2f", x);
    stored = x * kStoredPerInch;
    if (m_unitMode == kCentimeters) stored /= kCentimetresPerInch;
  }
  // The stored value never leaves the range through the unit's round trip.
  const int rounded =
      static_cast<int>(std::clamp(RoundHalfUp(stored), static_cast<double>(m_minimum), static_cast<double>(m_maximum)));
  // A plain number shows what is stored, rounded rather than cut off.
  if (!IsLengthMode(m_unitMode)) text = QString::number(rounded);
  if (m_value) *m_value = rounded;
  switch (m_unitMode) {
    case kInches:
      text += LoadResourceString(kInchSuffixId);
      break;
    case kCentimeters:
      text += LoadResourceString(kCentimetreSuffixId);
      break;
    case kPoints:
      text += LoadResourceString(kPointSuffixId);
      break;
    case kPlainNumber:
      break;
  }
  m_edit->setText(text);
}

// More than a getter: it parses the box's text, clamps it, stores it in the bound integer and
// rewrites the text. Without a bound integer it returns 0.
int SPINER::GetValue() {
  SetValue(LeadingNumber(m_edit->text()));
  return m_value ? *m_value : 0;
}

// Tells whether x, in the displayed unit, is within the limits. If not, x is dropped and the box
// is settled on its own text instead.
bool SPINER::Validate(double x) {
  double low = ToDisplay(m_minimum);
  double high = ToDisplay(m_maximum);
  if (IsLengthMode(m_unitMode)) {
    // The text has two decimals, so the limits are compared the same way: a minimum of 10 is 0.104
    // inch and shows as 0.10, which must still be accepted.
    low = std::round(low * 100.0) / 100.0;
    high = std::round(high * 100.0) / 100.0;
  }
  // Sums of hundredths are not exact in binary: a value a hair outside a
  // limit still counts as on it.
  constexpr double kTolerance = 1e-9;
  if (x >= low - kTolerance && x <= high + kTolerance) return true;
  GetValue();
  return false;
}

void SPINER::stepBy(int steps) {
  // A locked control still goes through the steps below, but with no movement.
  if (m_locked) steps = 0;
  // One click moves a length by a hundredth of its unit.
  const double step = IsLengthMode(m_unitMode) ? m_step / 100.0 : m_step;
  const double x = LeadingNumber(m_edit->text()) + steps * step;
  // A step past a limit is refused, not shortened: at 90 with a maximum of 100 and a step of 30,
  // the value stays 90.
  if (Validate(x)) SetValue(x);
  SendMessage(this, kMsgSpinChanged);
}

void SPINER::Lock(bool locked) {
  m_locked = locked;
  m_readOnly = locked;
  m_edit->setReadOnly(locked);
}

void SPINER::NotifyParent() {
  // Controls numbered above this limit change their value without telling the owner.
  if (m_controlId > kLastNotifyingControlId) return;
  PostToOwner(this, kMsgSpinChanged, static_cast<WPARAM>(m_controlId), 0);
}

LRESULT SPINER::OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) {
  switch (id) {
    case kMsgSpinSetValue:
      // The message carries a stored value, which must be converted because SetValue takes the
      // displayed unit.
      SetValue(ToDisplay(static_cast<int>(static_cast<LPARAM>(wParam))));
      return 1;
    case kMsgSpinGetValue: {
      const int value = GetValue();
      if (auto* out = reinterpret_cast<int*>(lParam)) *out = value;
      return 1;
    }
    case kMsgSpinReadOnly:
      Lock(wParam != 0);
      return 1;
    case kMsgSpinChanged:
      NotifyParent();
      return 1;
    case kMsgSpinRedisplay:
      // Plain numbers stay plain. The text is then rebuilt from the stored integer, so a stored 96
      // goes from 1.00 inch to 2.54 cm and the old text is not read in the new unit.
      if (m_unitMode != kPlainNumber) m_unitMode = PreferredUnitMode();
      ShowBoundValue();
      return 1;
    default:
      return 0;
  }
}

// Tab is caught here because QWidget::event uses it to move the focus, and it may never arrive in
// keyPressEvent.
bool SPINER::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) m_edit->ApplyAndNotify();
  }
  return QAbstractSpinBox::event(event);
}

void SPINER::keyPressEvent(QKeyEvent* event) {
  // Applied before the base class handles Enter, so whatever reacts to the key finds the new value
  // in place.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) m_edit->ApplyAndNotify();
  QAbstractSpinBox::keyPressEvent(event);
}

void SPINER::focusOutEvent(QFocusEvent* event) {
  m_edit->ApplyAndNotify();
  QAbstractSpinBox::focusOutEvent(event);
}

}  // namespace vorrel
