/*
 * Turns a chosen item or typed text into a percent and posts it to the parent window. Choosing an
 * item, pressing Enter and leaving the box lead to Apply, which checks the text and compares it
 * with m_current, so an unchanged percent is not posted. SetZoom alone changes m_current and posts
 * nothing, so the parent can call it without an echo. Init has to run once to fill the items.
 */
#include "windows/widgets/zoom_combo_box.h"

#include "engine/platform/string_table.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/message_box_notice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>

namespace vorrel {

namespace {
// Init adds the Fit in Window text after these seven, which puts it at index 7. Adding or removing
// a percent here means changing kFitInWindowIndex too.
constexpr const char* kPercentItems[] = {"10%", "25%", "50%", "75%", "100%", "150%", "200%"};
}

ZoomComboBox::ZoomComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setCompleter(nullptr);
  SetControlId(this, kControlId);
  lineEdit()->installEventFilter(this);
  view()->installEventFilter(this);
  // textEdited comes from the user's typing only, not from setEditText, so SetZoom does not set
  // the flag.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typedOver = true; });
  connect(this, &QComboBox::activated, this, [this](int index) {
    // Cleared before OnSelChange, or SelectedIndex would return -1 and Apply would read the edit
    // field instead of the item.
    m_typedOver = false;
    OnSelChange(index);
  });
}

ZoomComboBox::~ZoomComboBox() = default;

void ZoomComboBox::Init() {
  for (const char* item : kPercentItems) addItem(QString::fromLatin1(item));
  const QString fit = LoadResourceString(kFitInWindowText);
  addItem(fit);
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  view()->setMinimumWidth(fontMetrics().horizontalAdvance(fit + QStringLiteral("  ")));
  // The first item added to an empty combo box becomes the current one, so the box would show 10%
  // without this.
  SetZoom(m_current);
}

void ZoomComboBox::SetZoom(int percent) {
  m_current = percent;
  m_typedOver = false;
  const QString text = QStringLiteral("%1%").arg(percent);
  const int index = findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // For 75 this selects item 3. For 80 the index is -1, which clears the edit field, so the text
  // has to be set afterwards.
  setCurrentIndex(index);
  setEditText(text);
}

int ZoomComboBox::SelectedIndex() const { return m_typedOver ? -1 : currentIndex(); }

void ZoomComboBox::OnSelChange(int index) {
  if (index == kFitInWindowIndex) {
    // m_current stays as it is, since the percent that fits is not known here.
    PostToWindow(parentWidget(), kMsgZoomTo, kFitInWindowValue, 0);
    return;
  }
  Apply();
}

void ZoomComboBox::Apply() {
  const int selected = SelectedIndex();
  // Fit in Window was posted when it was chosen; leaving the box later must not read its text as a
  // percent.
  if (selected == kFitInWindowIndex) return;
  QString text = selected < 0 ? lineEdit()->text() : itemText(selected);
  if (text.isEmpty()) {
    SetZoom(m_current);
    return;
  }
  bool valid = true;
  // Whatever follows the percent sign is dropped: "75% x" reads as 75, while "%" alone leaves
  // nothing and is refused.
  const qsizetype percentSign = text.indexOf(u'%');
  if (percentSign >= 0) {
    text = text.left(percentSign);
    valid = !text.isEmpty();
  }
  for (const QChar c : text) {
    // Signs, spaces and decimal points fail here, so "12.5" is refused and not rounded.
    if (c < u'0' || c > u'9') valid = false;
  }
  int value = 0;
  if (valid) {
    // More digits than any percent in range are out of range, not an overflow.
    const QString digits = text.size() > 4 ? QStringLiteral("99999") : text;
    // Leading zeros count as digits: "0150" reads as 150, but "00150" has five characters and is
    // refused.
    value = digits.toInt();
    valid = value >= kMinimum && value <= kMaximum;
  }
  if (!valid) {
    Refuse();
    return;
  }
  if (value == m_current) return;
  SetZoom(value);
  PostToWindow(parentWidget(), kMsgZoomTo, static_cast<WPARAM>(value), 0);
}

void ZoomComboBox::Refuse() {
  // Restored before the message appears. If a message box takes the focus, the Apply that follows
  // meets the current percent and not the refused text again.
  SetZoom(m_current);
  // The loaded string is the printf format, so its conversions have to fit two ints, the minimum
  // first.
  const QString message = QString::asprintf(LoadResourceString(kRangeMessage).toUtf8().constData(), kMinimum, kMaximum);
  if (m_notice) {
    m_notice->ShowMessage(message);
  } else {
    MessageBoxNotice(this).ShowMessage(message);
  }
}

void ZoomComboBox::OnKey(int key) {
  if (key == Qt::Key_Escape) {
    if (view()->isVisible()) hidePopup();
    SetZoom(m_current);
  }
  Apply();
}

bool ZoomComboBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool listOpen = view()->isVisible();
    // Enter in an open list is left to the list, which picks the item and so reaches the activated
    // handler.
    if (key == Qt::Key_Escape || ((key == Qt::Key_Return || key == Qt::Key_Enter) && !listOpen)) {
      OnKey(key == Qt::Key_Escape ? Qt::Key_Escape : Qt::Key_Return);
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void ZoomComboBox::keyPressEvent(QKeyEvent* event) {
  // The filter is installed on the edit field and the list only; keys sent to the box itself are
  // passed through it here.
  if (eventFilter(this, event)) return;
  QComboBox::keyPressEvent(event);
}

void ZoomComboBox::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the list moves the focus to it for a while: that is no leaving.
  if (event->reason() == Qt::PopupFocusReason || view()->isVisible() || QApplication::activePopupWidget()) return;
  Apply();
}

}  // namespace vorrel
