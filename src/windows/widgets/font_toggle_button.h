#pragma once

// A push button that toggles one style of the bound font record (bold,
// italic, underline or strike-out) and shows it with its picture. Each
// click tells the dialog two levels up, which enables its Apply button.

#include <QPushButton>

namespace vorrel {

struct LogFont;

class FontToggleButton : public QPushButton {
  Q_OBJECT

 public:
  enum Kind { kNone = 0, kBold = 1, kItalic = 2, kUnderline = 3, kStrikeOut = 4 };
  static constexpr int kBoldWeight = 700;
  static constexpr int kNormalWeight = 400;

  explicit FontToggleButton(QWidget* parent = nullptr);

  void SetLogFont(LogFont* font) { m_logFont = font; }
  void SetKind(int kind) { m_kind = kind; }
  int GetKind() const { return m_kind; }
  // Shows the record's state and the kind's picture.
  void Update();

 private:
  void OnClicked();

  LogFont* m_logFont = nullptr;
  int m_kind = kNone;
};

}  // namespace vorrel
