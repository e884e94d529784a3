#pragma once

// A one-line editor that opens over one cell of a list, starts with the
// cell's text and reports the end of the edit to the list: with its text
// after Enter or when it loses the focus, with none after Escape. It keeps
// Enter and Escape from the dialog that holds the list, widens itself while
// the text grows, and deletes itself once the edit has ended.

#include <QLineEdit>

namespace vorrel {

class InPlaceEdit : public QLineEdit {
  Q_OBJECT

 public:
  // The control id every list gives its cell editor.
  static constexpr int kControlId = 2215;
  // Room after the text when the editor widens.
  static constexpr int kTextMargin = 5;

  // Opens the editor as a child of the list's viewport over rect, with the
  // cell's text selected and the focus.
  InPlaceEdit(int row, int column, const QString& initialText, QWidget* viewport, const QRect& rect,
              Qt::Alignment alignment);

  int GetRow() const { return m_row; }
  int GetColumn() const { return m_column; }
  bool IsCancelled() const { return m_cancelled != 0; }
  const QString& GetInitialText() const { return m_initialText; }

 signals:
  // hasText is false when the edit was cancelled.
  void EditEnded(int row, int column, const QString& text, bool hasText);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void EndEdit();
  void WidenToText();

  int m_row;
  int m_column;
  QString m_initialText;
  int m_cancelled = 0;
  bool m_ended = false;
};

}  // namespace vorrel
