/*
 * Keeps an editable combo box's typed text and its list selection consistent, and tells subclasses
 * when to apply the text. A list choice and a real loss of focus arrive through their own hooks,
 * which by default both end in ApplyText, while Escape and Enter go to OnKey.
 */
#include "windows/widgets/font_combo_base.h"

#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "windows/widgets/message_box_notice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>

namespace vorrel {

namespace {
constexpr int kAppTitleId = 128;
}

FontComboBase::FontComboBase(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // The box completes typed text itself, on leaving it, by its own rules.
  setCompleter(nullptr);
  // activated is sent for the user's choices only, so SetTheText does not apply anything by
  // itself.
  connect(this, &QComboBox::activated, this, [this] { OnListChoice(); });
}

QString FontComboBase::GetTheText() const {
  const int selected = GetCurSel();
  return selected >= 0 ? itemText(selected) : currentText();
}

void FontComboBase::SetTheText(const QString& text, bool exact) {
  const int found = exact ? FindStringExact(text) : FindString(text);
  if (found >= 0) {
    setCurrentIndex(found);
    setEditText(itemText(found));
    return;
  }
  // Clearing the selection also empties the edit field, so the text has to be set afterwards.
  setCurrentIndex(-1);
  setEditText(text);
}

void FontComboBase::LimitText(int length) {
  if (lineEdit()) lineEdit()->setMaxLength(length);
}

// The inner line edit usually holds the focus, so descendants count as well.
bool FontComboBase::HasFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

// The current index can stay on an old entry while the user types, so it counts only if its text
// still equals the edit text.
int FontComboBase::GetCurSel() const {
  const int index = currentIndex();
  return index >= 0 && itemText(index) == currentText() ? index : -1;
}

int FontComboBase::FindString(const QString& text, int after) const { return Find(text, after, false); }

int FontComboBase::FindStringExact(const QString& text, int after) const { return Find(text, after, true); }

int FontComboBase::Find(const QString& text, int after, bool exact) const {
  const int n = count();
  for (int step = 1; step <= n; ++step) {
    // With 5 entries and after = 2 the order is 3, 4, 0, 1, 2, so the starting entry is tried
    // last; after = -1 starts at 0. An empty list never reaches the modulo.
    const int i = ((after < 0 ? -1 : after) + step) % n;
    const QString entry = itemText(i);
    if (exact ? entry.compare(text, Qt::CaseInsensitive) == 0 : entry.startsWith(text, Qt::CaseInsensitive)) return i;
  }
  return -1;
}

void FontComboBase::OnKey(int) {}

bool FontComboBase::PreTranslateKey(int key, Qt::KeyboardModifiers) {
  // An open list needs Escape and Enter itself, to close or to choose.
  if (view()->isVisible()) return false;
  if (key == Qt::Key_Escape) {
    OnKey(kEscapeKey);
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    OnKey(kEnterKey);
    return true;
  }
  return false;
}

bool FontComboBase::event(QEvent* event) {
  // Taken here rather than in keyPressEvent so that Tab and the dialog's
  // shortcuts for Escape and Enter come second.
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
      const int k = key->key();
      // Accepting the override makes Qt deliver the key as an ordinary KeyPress, handled below,
      // instead of firing a shortcut.
      if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Enter) event->accept();
      return QComboBox::event(event);
    }
    if (PreTranslateKey(key->key(), key->modifiers())) {
      event->accept();
      return true;
    }
  }
  return QComboBox::event(event);
}

void FontComboBase::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  // Opening the list moves the focus into it; that is no leaving.
  if (event->reason() != Qt::PopupFocusReason && !HasFocus()) OnKillFocus();
}

void FontComboBase::ShowWarning(const QString& text) {
  if (m_notice) {
    m_notice->ShowMessage(text);
    return;
  }
  QMessageBox::warning(window(), LoadResourceString(kAppTitleId), text);
}

void FontComboBase::ShowInformation(const QString& text) {
  if (m_notice) {
    m_notice->ShowMessage(text);
    return;
  }
  MessageBoxNotice(window()).ShowMessage(text);
}

}  // namespace vorrel
