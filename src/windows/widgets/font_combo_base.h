#pragma once

// The base of the font-name and font-size boxes: an editable combo box bound
// to a font record that its subclass writes, with list lookups by text and
// Escape and Enter taken before the box's own handling, so that the dialog
// around it neither closes nor presses its default button.

#include <QComboBox>

namespace vorrel {

class FontPanel;
class UserNotice;
struct LogFont;

class FontComboBase : public QComboBox {
  Q_OBJECT

 public:
  explicit FontComboBase(QWidget* parent = nullptr);

  void SetOwnerPanel(FontPanel* panel) { m_panel = panel; }
  FontPanel* GetOwnerPanel() const { return m_panel; }
  void SetLogFont(LogFont* font) { m_logFont = font; }
  LogFont* GetLogFont() const { return m_logFont; }
  // Messages go to the notice when one is set, else into a message box.
  void SetNotice(UserNotice* notice) { m_notice = notice; }

  // The selected entry's text, else the edit text.
  QString GetTheText() const;
  // Selects the first entry equal to the text (exact) or beginning with it,
  // ignoring case; without one, nothing is selected and the edit shows text.
  void SetTheText(const QString& text, bool exact);
  void LimitText(int length);
  bool HasFocus() const;

  // The selected entry, -1 when the edit text is not an entry's.
  int GetCurSel() const;
  // The first entry after `after` (wrapping around) that begins with text,
  // or equals it, ignoring case; -1 when none does.
  int FindString(const QString& text, int after = -1) const;
  int FindStringExact(const QString& text, int after = -1) const;

 protected:
  // Escape (27) or Enter (13) while the list is closed.
  virtual void OnKey(int key);
  // A choice in the list or the loss of the focus applies the text.
  virtual void ApplyText() {}
  virtual void OnListChoice() { ApplyText(); }
  virtual void OnKillFocus() { ApplyText(); }
  // A key press before the box handles it; true when it was consumed.
  virtual bool PreTranslateKey(int key, Qt::KeyboardModifiers modifiers);

  void ShowWarning(const QString& text);
  void ShowInformation(const QString& text);

  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int Find(const QString& text, int after, bool exact) const;

  FontPanel* m_panel = nullptr;
  LogFont* m_logFont = nullptr;
  UserNotice* m_notice = nullptr;
};

inline constexpr int kEscapeKey = 27;
inline constexpr int kEnterKey = 13;

}  // namespace vorrel
